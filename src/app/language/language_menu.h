// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "Язык интерфейса / Interface language": the user's choice of the
// language of the windows, stored for the next start (language_setting.h).
// Its title names the choice in both languages, so that a user who reads
// only one of them finds it.
#pragma once

#include "app/language/interface_language.h"

#include <QMenu>

class QAction;

namespace pitchap {

class TLanguageMenu : public QMenu {
    Q_OBJECT

public:
    explicit TLanguageMenu(QWidget* parent = nullptr);

    QAction* RussianAction() const { return russian_; }
    QAction* EnglishAction() const { return english_; }

private:
    // Stores the choice and tells the user that it takes effect at the next
    // start (or that it could not be stored).
    void Choose(TInterfaceLanguage language);

    QAction* russian_ = nullptr;
    QAction* english_ = nullptr;
    TInterfaceLanguage chosen_ = TInterfaceLanguage::Russian; // what the menu shows checked
};

} // namespace pitchap
