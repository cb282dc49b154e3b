// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the tuning window's settings share: the design of
// regime 0 as the window tunes it, and user settings in a folder of their
// own for each case.
#pragma once

#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_window.h"
#include "core/model/design.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace pitchap::testing {

// Starts the program, builds regime 0 and takes the design the tuning
// window tunes; the window is closed again. False when the window shows no
// design.
[[nodiscard]] inline bool StartWithRegimeZeroTuned(TStartedProgram& p, TDesign& designed) {
    p = StartProgram(*TApplication::Instance());
    p.KB->ComboBox1->setCurrentIndex(0);
    p.KB->Button1->click();
    auto* launcher = p.KB->findChild<TTuningLauncher*>();
    launcher->OpenAction()->trigger();
    if (launcher->Window()->Update() == nullptr)
        return false;
    designed = launcher->Window()->Update()->design.loop;
    launcher->Window()->close();
    return true;
}

// While it lives, the user's settings (native and INI) are in a new empty
// folder.
class TSettingsFolder {
public:
    TSettingsFolder() {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, folder_.path());
    }
    QString Path() const { return folder_.path(); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

} // namespace pitchap::testing
