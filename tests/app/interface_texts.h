// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a window shows, gathered for the check that a window reads
// wholly in English: its widgets' texts, titles and tooltips, the items of
// its lists and the headers of its tables and tabs, its actions and menus at
// any depth (also the context menus it holds), its charts' titles, axes
// and legends, the cells of its lists and tables, and its spin boxes' units.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace pitchap::testing {

// Every text the window and what it holds show, each as "where: text".
QStringList ShownTexts(const QWidget* window);

// Those of the texts that hold a Cyrillic letter.
QStringList CyrillicTexts(const QStringList& texts);

} // namespace pitchap::testing
