// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window of the program.
#pragma once

#include "core/text/format_settings.h"

#include <QWidget>

namespace pitchap {

// Closing the application's main window, by Close() or from its title bar or
// system menu, ends the event loop (TApplication::Terminate); the window is
// neither hidden nor destroyed and keeps everything it shows until the
// application destroys it. Any other window hides when closed.
//
// Each window keeps its own number format: the locale's, read when the
// window is made and again whenever the window is told that the system
// locale changed (QEvent::LocaleChange, which the application passes to
// every top-level window). Its handlers, charts and figures take it from
// the window; on a change the window hands it on in NumberFormatChanged.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    void Close() { close(); }

    const TFormatSettings& NumberFormat() const { return number_format_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The number format has just changed: what shows numbers follows it.
    virtual void NumberFormatChanged() {}

private:
    TFormatSettings number_format_;
};

} // namespace pitchap
