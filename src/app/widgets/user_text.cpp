// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/user_text.h"

#include <QLabel>

namespace pitchap {

QString ElidedText(const QString& text, qsizetype max_length) {
    if (text.size() <= max_length)
        return text;
    // With 70 units and a max_length of 64, head is 32 and tail_start is 38, which gives 32 units,
    // "…", and 32 units.
    qsizetype head = max_length / 2;
    qsizetype tail_start = text.size() - max_length / 2;
    // Moving the cut off a surrogate pair keeps the pair whole, so the result may be one unit
    // shorter.
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    if (tail_start < text.size() && text.at(tail_start).isLowSurrogate())
        ++tail_start;
    return text.left(head) + QStringLiteral("…") + text.mid(tail_start);
}

QLabel* NewPlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* NewPlainLabel(QWidget* parent) {
    return NewPlainLabel(QString(), parent);
}

QString RichTextShowing(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    // The no-break spaces keep each blank, which rich text would otherwise collapse.
    escaped.replace(QLatin1Char(' '), QChar(0x00A0)); // no-break space
    return escaped;
}

} // namespace pitchap
