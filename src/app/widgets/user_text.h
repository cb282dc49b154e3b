// SPDX-License-Identifier: GPL-3.0-or-later
// Text that comes from the user or a file (names, field texts, file names,
// settings) as the windows show it: as it is, never read as markup, and cut
// to a length a window can lay out.
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QLabel;
class QWidget;
QT_END_NAMESPACE

namespace pitchap {

// A name (a stored design's) shows at most this many characters in a
// message or a chart's legend, where a long one would push the rest aside.
inline constexpr qsizetype ShownNameLength = 64;
// A field's text quoted in a message shows at most this many characters.
inline constexpr qsizetype ShownFieldLength = 40;

// The text, or, when it has more than max_length characters (UTF-16 units),
// its first and last max_length / 2 around "…" (a character of two units is
// never cut in two).
QString ElidedText(const QString& text, qsizetype max_length);

// A label that shows its text as plain text: QLabel on its own reads a text
// that looks like markup as rich text (and loads the images it names).
QLabel* NewPlainLabel(const QString& text, QWidget* parent);
QLabel* NewPlainLabel(QWidget* parent);

// The text as rich text that shows it as it is, for what reads only rich
// text (a chart's legend and title): markup characters escaped, and every
// blank kept (rich text would join a run of them into one).
QString RichTextShowing(const QString& text);

} // namespace pitchap
