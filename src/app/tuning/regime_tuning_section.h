// SPDX-License-Identifier: GPL-3.0-or-later
// "Подобрать для всех режимов" in the tuning window: tunes mu, iv and nu for
// the regimes of Settings under the given requirements on a thread of its
// own (TBackgroundRun); Finished follows, with a result or without
// (cancelled, failed, or ended by a new Build). Meanwhile the bar shows how
// far it has come, read every tenth of a second: the search's share first,
// then the robustness check's, and "Отменить" ends it. The result goes to
// the window (TKeep), which puts it on the sliders and keeps it among the
// stored designs; a set that misses requirements is kept all the same, and
// the note says which requirements fail in which regimes.
// Beside the button (in the room of the bar and "Отменить", which show
// instead while it runs), the choice of how it tunes (TProjectTuningChoice):
// for the nominal aircraft or robustly (the spread of C1 … C5 and the
// draws per regime), one set for all the regimes or one per regime. The
// nominal tuning of one set runs as described above. The others run the
// robust tuning's designs (regime_tuning_work.h): one set, whose note then
// also gives its least share of fresh draws that meet every requirement and
// whether that reaches the required share; and per regime also the
// schedule and the closed form, kept for the regimes' tab.
// The button, the choice, the bar and "Отменить" are this widget; the note
// sits where the window puts it.
#pragma once

#include "app/tuning/regime_tuning_work.h"
#include "app/work/background_run.h"
#include "core/project/project.h"
#include "core/project/project_tuning.h"
#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/regime_tuning.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class QPushButton;
class QTimer;
QT_END_NAMESPACE

namespace pitchap {

class TRegimeTuningSection : public QWidget {
    Q_OBJECT

public:
    // Puts a result on the sliders and keeps it; returns the name it is kept
    // under, none when the list of stored designs is full. robustness is per
    // regime, empty when not measured (settings absent).
    using TKeep = std::function<std::optional<QString>(
        const TRegimeTuning& tuning, const std::vector<TRegimeRobustness>& robustness,
        const std::optional<TRegimeRobustnessSettings>& settings)>;

    // The note is a child of note_parent.
    TRegimeTuningSection(const TFormatSettings& format, TKeep keep, QWidget* note_parent,
                         QWidget* parent);
    // The run's thread ends before anything it calls back into goes.
    ~TRegimeTuningSection() override;

    // Starts a run under requirements unless one is under way.
    void Start(const TDesignRequirements& requirements);
    // The run ends at its next check and calls back without a result.
    void Cancel();
    // A new Build: a run under way ends at once, without a result, and the
    // note says why.
    void Abandon();
    bool Running() const { return run_ != nullptr; }
    void SetNumberFormat(const TFormatSettings& format) { format_ = format; }

    // What the next run uses (its requirements are given at the start);
    // robustness settings absent leave the robustness out.
    TRegimeTuningSettings& Settings() { return settings_; }
    std::optional<TRegimeRobustnessSettings>& RobustnessSettings() { return robust_settings_; }
    // How the next run tunes; SetChoice shows it in the controls.
    const TProjectTuningChoice& Choice() const { return choice_; }
    void SetChoice(const TProjectTuningChoice& choice);
    // Tests hold the next runs there, before each TRegimeTuningStage.
    void SetGate(std::shared_ptr<TRunGate> gate) { gate_ = std::move(gate); }
    // The last run's result; absent before one, while one runs, or after a
    // cancel.
    const std::optional<TRegimeTuning>& Result() const { return result_; }
    // The robustness check of that result, per regime, and its settings;
    // empty and absent where none was made.
    const std::vector<TRegimeRobustness>& ResultRobustness() const { return result_robustness_; }
    const std::optional<TRegimeRobustnessSettings>& ResultRobustnessSettings() const {
        return result_robust_settings_;
    }
    // Of a robust result: its shares on the draws it was tuned for, per
    // regime (empty otherwise).
    const std::vector<TRegimeRobustness>& ResultTuningRobustness() const {
        return result_tuning_robustness_;
    }
    // Of a result per regime: the schedule and the closed form, in the
    // order of the regimes (empty otherwise).
    const std::vector<TProjectScheduledSet>& ResultSchedule() const { return schedule_; }
    const std::vector<TProjectScheduledSet>& ResultClosedForm() const { return closed_form_; }
    // The regimes, the choice and the result (with the schedule and the
    // closed form) as a project keeps them; the robustness settings without
    // the run's threads.
    TProjectRegimeTuning Record() const;
    // A result of an earlier run (a project's) as if a run had just given
    // it under the current choice: the note says what it found. Nothing
    // goes onto the sliders or into the stored designs. A run under way
    // ends first.
    void ShowResult(const TRegimeTuning& result, std::vector<TRegimeRobustness> robustness,
                    const std::optional<TRegimeRobustnessSettings>& settings,
                    std::vector<TRegimeRobustness> tuning_robustness = {},
                    std::vector<TProjectScheduledSet> schedule = {},
                    std::vector<TProjectScheduledSet> closed_form = {});
    // No result, and no note of one.
    void ClearResult();

    QPushButton* Button() const { return button_; }
    QPushButton* CancelButton() const { return cancel_; }
    QProgressBar* Progress() const { return progress_; }
    QLabel* Note() const { return note_; }
    QComboBox* RobustChoice() const { return robust_box_; }
    QComboBox* SetsChoice() const { return sets_box_; }
    QDoubleSpinBox* SpreadField() const { return spread_; }
    QSpinBox* SamplesField() const { return samples_; }

signals:
    // The button asks for a run; the window starts it.
    void StartAsked();
    void Finished();

private:
    void Done();
    void ShowRunning(bool running);
    void Poll();
    // The note of a result, which a run just put on the sliders or not;
    // KeptText follows it where the run just ended.
    QString ResultText(const TRegimeTuning& t, bool on_sliders) const;
    // The result kept under name, or (none) not kept.
    static QString KeptText(const std::optional<QString>& name);
    // Of a result under a choice other than nominal one set: its least fresh
    // share, and the schedule's comparison.
    QString ChosenText() const;
    void ShowNote(bool on_sliders, const QString& tail);
    void ShowChoice();

    TFormatSettings format_;
    TKeep keep_;
    QPushButton* button_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* note_ = nullptr;
    QComboBox* robust_box_ = nullptr;
    QDoubleSpinBox* spread_ = nullptr;
    QSpinBox* samples_ = nullptr;
    QComboBox* sets_box_ = nullptr;
    QTimer* poll_ = nullptr; // reads the run's progress into the bar, and its end
    TRegimeTuningSettings settings_;
    std::optional<TRegimeRobustnessSettings> robust_settings_ = TRegimeRobustnessSettings{};
    std::shared_ptr<TRunGate> gate_;
    std::unique_ptr<TBackgroundRun<TRegimeTuningWork>> run_;
    std::optional<TRegimeTuning> result_;
    std::vector<TRegimeRobustness> result_robustness_;
    std::optional<TRegimeRobustnessSettings> result_robust_settings_;
    TProjectTuningChoice choice_;
    // The choice of the run under way, or of the result.
    TProjectTuningChoice result_choice_;
    std::vector<TRegimeRobustness> result_tuning_robustness_;
    std::vector<TProjectScheduledSet> schedule_;
    std::vector<TProjectScheduledSet> closed_form_;
};

} // namespace pitchap
