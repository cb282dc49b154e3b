// SPDX-License-Identifier: GPL-3.0-or-later
// The project the windows hold: what a saved project file keeps, read from
// the main window, the tuning window and the analysis window (Capture), and
// put into them (Apply) as if the user had entered it. One object per main
// window, its child, found by the object name "window_project".
#pragma once

#include "core/project/project.h"

#include <QObject>
#include <QString>

namespace pitchap {

class TAnalysisLauncher;
class TBorder;
class TParameterSpreadSection;
class TTuningLauncher;
class TTuningWindow;

class TWindowProject : public QObject {
    Q_OBJECT

public:
    explicit TWindowProject(TBorder* main_window);

    // The windows' state as a project. The unknown keys of the project last
    // applied go with it, so that a save writes them back.
    TProject Capture() const;

    // Puts the project into the windows: the main window's fields and
    // regime, a Build, then the tuning window (opened and brought to the
    // front) with the ratios in use, the requirements, the stored designs
    // and the tuning for all regimes, and the analysis window's Monte Carlo
    // fields. From then on the stored designs are the project's own: they
    // no longer go to the user's settings.
    void Apply(const TProject& project);

    // Makes the stored designs the project's own from now on, as Apply
    // does (a first "save as" of work that had no project).
    void OwnStoredDesigns();

signals:
    // Something a project keeps may have changed (emitted generously: the
    // listener compares what it saved with Capture()).
    void Changed();

private:
    // Null before the tuning window is first opened.
    TTuningWindow* TuningWindow() const;
    void TuningWindowCreated(TTuningWindow* window);
    // The analysis window's Monte Carlo section; null before the window is
    // first opened.
    TParameterSpreadSection* SpreadSection() const;
    void AnalysisWindowCreated(QWidget* window);
    void ApplyCoefficients(const TProject& project);
    void ApplyTuning(TTuningWindow& window, const TProject& project, bool designed);
    // Changed, except while Apply runs: it tells once at its end.
    void Touch();

    TBorder* main_window_;
    TTuningLauncher* tuning_launcher_ = nullptr;
    TAnalysisLauncher* analysis_launcher_ = nullptr;
    // What the regime selector shows before a regime is picked.
    QString no_regime_text_;
    bool applying_ = false;
    // The stored designs are a project's: held_ has them until the tuning
    // window is created.
    bool designs_own_ = false;
    // What Capture gives for what no window holds (yet): the last project
    // applied, with the coefficients and ratios of the last Build whose
    // design succeeded since.
    TProject held_;
};

} // namespace pitchap
