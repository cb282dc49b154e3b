// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: it owns the program's windows, runs the event loop
// until the main window is closed, and shows the standard error report for an
// error raised by an event handler.
#pragma once

#include <QApplication>

#include <exception>
#include <vector>

namespace pitchap {

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    // Destroys the windows it owns, the last created first.
    ~TApplication() override;

    // The one application object of the process, or null before it exists.
    static TApplication* Instance();

    // Keeps the event loop running while message boxes close and shows the
    // link warnings in a modal message box. (Each window reads the number
    // format itself: TForm.)
    void Initialize();

    // Creates a window of class Form, owned by the application, and stores it
    // into Reference. The first window so created is the main window. The
    // window is not shown yet.
    template <class Form> void CreateForm(Form*& Reference) {
        auto* form = new Form;
        forms_.push_back(form);
        Reference = form;
    }

    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    // Shows the main window (moved where it fits on its screen,
    // window_placement.h) and dispatches events until Terminate is called.
    void Run();

    // Ends the event loop once the event being handled has been handled.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Shows the error report for an error raised by an event handler. When the
    // user chooses to end the program, the event loop ends and
    // EndedFromErrorReport() becomes true: the program then ends at once.
    void HandleException(const std::exception& error);
    bool EndedFromErrorReport() const { return ended_from_error_report_; }

private:
    std::vector<QWidget*> forms_;
    bool terminated_ = false;
    bool ended_from_error_report_ = false;
};

// Runs an event handler of a window. An error raised in it ends the handler
// there and is shown by the application's error report; nothing escapes into
// the event loop.
template <class Handler> void CallEventHandler(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        TApplication::Instance()->HandleException(error);
    }
}

} // namespace pitchap
