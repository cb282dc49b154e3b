// SPDX-License-Identifier: GPL-3.0-or-later
// The page a window that follows the Builds shows before the first Build
// whose design succeeded: what the window starts from, and what to do in
// the main window to get there.
#pragma once

#include <QLabel>

namespace pitchap {

class TNoDesignNote : public QLabel {
    Q_OBJECT

public:
    // starts_from: the sentence that says what the window starts from (the
    // last Build whose gear ratios were found); the way to a Build follows.
    explicit TNoDesignNote(const QString& starts_from, QWidget* parent = nullptr);
};

} // namespace pitchap
