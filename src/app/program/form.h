// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window of the program.
#pragma once

#include <QWidget>

namespace pitchap {

// Closing the application's main window, by Close() or from its title bar or
// system menu, ends the event loop (TApplication::Terminate); the window is
// neither hidden nor destroyed and keeps everything it shows until the
// application destroys it. Any other window hides when closed.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr) : QWidget(parent) {}

    void Close() { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace pitchap
