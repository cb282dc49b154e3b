/*
 * Sets up floating-point handling before creating the Qt application, then shows a notice.
 */
#include "fp_environment.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    pitchap::SetUpFloatingPointEnvironment();
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "pitchap", "The window is not built yet.");
    return 0;
}
