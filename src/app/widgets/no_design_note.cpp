// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/no_design_note.h"

#include <QCoreApplication>

namespace pitchap {

// The instruction starts with a line end, so it stands on a line below the starts_from sentence.
TNoDesignNote::TNoDesignNote(const QString& starts_from, QWidget* parent)
    : QLabel(starts_from + QCoreApplication::translate(
                               "NoDesignNote",
                               "\nВведите коэффициенты C1 … C5 (или выберите режим полета) и "
                               "нажмите «Построить» в главном окне."),
             parent) {
    // Plain text, so a starts_from sentence that looks like markup is shown as written.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

} // namespace pitchap
