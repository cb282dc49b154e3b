// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/project/window_project.h"

#include "app/analysis/analysis_launcher.h"
#include "app/analysis/analysis_window.h"
#include "app/analysis/parameter_spread_section.h"
#include "app/main_window/main_window.h"
#include "app/tuning/regime_tuning_section.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/stored_designs_panel.h"
#include "app/tuning/tuning_launcher.h"
#include "app/tuning/tuning_settings.h"
#include "app/tuning/tuning_window.h"
#include "app/widgets/number_qtext.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/text/number_text.h"
#include "core/tuning/regime_tuning.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>

namespace pitchap {
namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::array<QLineEdit*, TCoefficients::Count> CoefficientFields(const TBorder& w) {
    return {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5};
}

// The number a field holds under format, or none for text that is not a
// finite number.
std::optional<double> FieldNumber(const QLineEdit& field, const TFormatSettings& format) {
    try {
        const double value = StrToFloat(field.text().toStdString(), format);
        if (std::isfinite(value))
            return value;
    } catch (const EConvertError&) {
    }
    return std::nullopt;
}

double RatioOf(const TGearRatios& r, TGearRatio g) {
    return g == TGearRatio::Mu ? r.mu : g == TGearRatio::Iv ? r.iv : r.nu;
}

TStoredDesigns StoredDesignsOf(const std::vector<TStoredDesign>& items) {
    TStoredDesigns designs;
    for (const TStoredDesign& d : items)
        designs.Add(d);
    return designs;
}

// A kept result as the tuning for all regimes gives it: what it found in
// each regime is computed again (the note names the regimes it misses).
TRegimeTuning TuningResultOf(const TProjectRegimeTuningResult& kept,
                             const std::vector<int>& regimes,
                             const TDesignRequirements& requirements) {
    TRegimeTuning t;
    if (!kept.meets) {
        try {
            t = RegimeTuningOf(kept.ratios, regimes, requirements);
        } catch (const std::exception&) {
            t.figures.clear(); // the note then names no regime
        }
    }
    t.ratios = {kept.ratios.mu, kept.ratios.iv, kept.ratios.nu, 0};
    t.meets = kept.meets;
    t.worst_settling_5_s = kept.worst_settling_5_s;
    t.evaluations = 0;
    return t;
}

bool AreRegimeCoefficients(const TCoefficients& c, std::size_t regime) {
    for (std::size_t i = 0; i < TCoefficients::Count; ++i)
        if (!SameBits(c[i], FlightRegimes[regime].C[i]))
            return false;
    return true;
}

} // namespace

TWindowProject::TWindowProject(TBorder* main_window)
    : QObject(main_window), main_window_(main_window),
      tuning_launcher_(main_window->findChild<TTuningLauncher*>()),
      analysis_launcher_(main_window->findChild<TAnalysisLauncher*>()),
      no_regime_text_(main_window->ComboBox1->currentText()) {
    for (QLineEdit* field : CoefficientFields(*main_window))
        connect(field, &QLineEdit::textChanged, this, &TWindowProject::Touch);
    connect(main_window->ComboBox1, &QComboBox::currentIndexChanged, this, &TWindowProject::Touch);
    connect(main_window->ComboBox1, &QComboBox::editTextChanged, this, &TWindowProject::Touch);
    connect(main_window, &TBorder::Designed, this, [this](const TDesign& design) {
        held_.coefficients = design;
        held_.ratios = {design.mu, design.iv, design.nu, 0};
        held_.set_by_hand = {};
        Touch();
    });
    if (tuning_launcher_ != nullptr)
        connect(tuning_launcher_, &TTuningLauncher::Created, this, [this](QWidget* window) {
            TuningWindowCreated(static_cast<TTuningWindow*>(window));
        });
    if (analysis_launcher_ != nullptr)
        connect(analysis_launcher_, &TAnalysisLauncher::Created, this,
                &TWindowProject::AnalysisWindowCreated);
}

TParameterSpreadSection* TWindowProject::SpreadSection() const {
    const TAnalysisWindow* window =
        analysis_launcher_ != nullptr ? analysis_launcher_->Window() : nullptr;
    return window != nullptr ? window->SpreadSection() : nullptr;
}

// The Monte Carlo settings a project gave before the window existed.
void TWindowProject::AnalysisWindowCreated(QWidget* window) {
    if (TParameterSpreadSection* section = static_cast<TAnalysisWindow*>(window)->SpreadSection()) {
        const TProjectMonteCarlo& m = held_.monte_carlo;
        section->SetFields(m.spread_percent, m.samples, m.seed);
        connect(section, &TParameterSpreadSection::FieldsChanged, this, &TWindowProject::Touch);
    }
}

TTuningWindow* TWindowProject::TuningWindow() const {
    return tuning_launcher_ != nullptr ? tuning_launcher_->Window() : nullptr;
}

void TWindowProject::TuningWindowCreated(TTuningWindow* window) {
    // Apply gives the window the project's list itself.
    if (designs_own_ && !applying_)
        window->StoredDesigns()->ReplaceDesigns(StoredDesignsOf(held_.stored_designs));
    connect(window, &TTuningWindow::Changed, this, &TWindowProject::Touch);
}

void TWindowProject::Touch() {
    if (!applying_)
        emit Changed();
}

TProject TWindowProject::Capture() const {
    TProject project = held_;
    // The coefficients the fields hold; a field that holds no number keeps
    // the last known value.
    const auto fields = CoefficientFields(*main_window_);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (const std::optional<double> value =
                FieldNumber(*fields[i], main_window_->NumberFormat()))
            project.coefficients[i] = *value;
    // The regime picked, while the fields hold its coefficients.
    project.regime.reset();
    const QComboBox& combo = *main_window_->ComboBox1;
    const int index = combo.currentIndex();
    if (index >= 0 && index < static_cast<int>(FlightRegimes.size()) &&
        combo.currentText() == combo.itemText(index) &&
        AreRegimeCoefficients(project.coefficients, static_cast<std::size_t>(index)))
        project.regime = index;

    if (const TTuningWindow* window = TuningWindow()) {
        // A ratio counts as set by hand where it differs from the designed
        // one: the window keeps no other mark of it.
        if (const std::optional<TDesign>& designed = window->Design()) {
            const TDesign& tuned = window->Tuned();
            project.ratios = {tuned.mu, tuned.iv, tuned.nu, 0};
            for (TGearRatio g : AllGearRatios)
                project.set_by_hand[static_cast<std::size_t>(g)] =
                    !SameBits(GearRatioOf(tuned, g), GearRatioOf(*designed, g));
            // The coefficients beside the ratios, where they were moved.
            project.tuned_coefficients.reset();
            for (std::size_t i = 0; i < TCoefficients::Count; ++i)
                if (!SameBits(tuned[i], (*designed)[i]))
                    project.tuned_coefficients = static_cast<const TCoefficients&>(tuned);
        }
        project.requirements = window->Requirements();
        project.stored_designs = window->StoredDesigns()->Designs().Items();
        project.regime_tuning = window->RegimeTuning()->Record();
    } else if (!designs_own_) {
        // The user's settings hold them until the window reads them.
        project.stored_designs = LoadStoredDesigns().value.Items();
    }
    // The Monte Carlo fields; one that holds no value a run takes keeps the
    // last value applied.
    if (const TParameterSpreadSection* section = SpreadSection()) {
        project.monte_carlo.spread_percent =
            section->SpreadPercent().value_or(held_.monte_carlo.spread_percent);
        project.monte_carlo.samples = section->Samples().value_or(held_.monte_carlo.samples);
        project.monte_carlo.seed = section->Seed().value_or(held_.monte_carlo.seed);
    }
    return project;
}

void TWindowProject::Apply(const TProject& project) {
    applying_ = true;
    held_ = project;
    designs_own_ = true;
    ApplyCoefficients(project);
    // The Build, as its button runs it; a design that fails is reported as
    // the main window reports it.
    bool designed = false;
    const QMetaObject::Connection watch =
        connect(main_window_, &TBorder::Designed, this, [&designed] { designed = true; });
    main_window_->Button1->click();
    disconnect(watch);
    if (tuning_launcher_ != nullptr) {
        tuning_launcher_->Open();
        if (TTuningWindow* window = TuningWindow())
            ApplyTuning(*window, project, designed);
    }
    // The analysis window takes them when it is first opened.
    if (TParameterSpreadSection* section = SpreadSection())
        section->SetFields(project.monte_carlo.spread_percent, project.monte_carlo.samples,
                           project.monte_carlo.seed);
    applying_ = false;
    emit Changed();
}

void TWindowProject::ApplyCoefficients(const TProject& project) {
    QComboBox& combo = *main_window_->ComboBox1;
    if (project.regime && *project.regime >= 0 &&
        *project.regime < static_cast<int>(FlightRegimes.size())) {
        // Picked as from the list; the selector puts its coefficients into
        // the fields.
        combo.setCurrentIndex(*project.regime);
        if (combo.currentText() != combo.itemText(*project.regime))
            combo.setEditText(combo.itemText(*project.regime));
    } else {
        combo.setCurrentIndex(-1);
        combo.setEditText(no_regime_text_);
        combo.lineEdit()->setCursorPosition(0);
    }
    // Each field then holds text that reads back to the project's value.
    const TFormatSettings& format = main_window_->NumberFormat();
    const auto fields = CoefficientFields(*main_window_);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<double> shown = FieldNumber(*fields[i], format);
        if (shown && SameBits(*shown, project.coefficients[i]))
            continue;
        fields[i]->setText(ExactNumberText(project.coefficients[i], format));
        fields[i]->setCursorPosition(0);
    }
}

void TWindowProject::ApplyTuning(TTuningWindow& window, const TProject& project, bool designed) {
    if (!designed) {
        // The window would tune an older design otherwise.
        window.ClearDesign();
    } else {
        for (TGearRatio g : AllGearRatios)
            if (project.SetByHand(g))
                window.SetRatio(g, RatioOf(project.ratios, g));
        if (project.tuned_coefficients)
            window.SetCoefficients(*project.tuned_coefficients);
    }
    window.RequirementsPanel()->SetRequirements(project.requirements);
    window.StoredDesigns()->ReplaceDesigns(StoredDesignsOf(project.stored_designs));
    // The tuning for all regimes after the ratios: its result stays off the
    // sliders.
    const TProjectRegimeTuning& tuning = project.regime_tuning;
    window.RegimeTuning()->Settings().regimes = tuning.regimes;
    window.RegimeTuning()->SetChoice(tuning.choice);
    std::optional<TRegimeTuning> result;
    std::vector<TRegimeRobustness> robustness, tuning_robustness;
    std::optional<TRegimeRobustnessSettings> robustness_settings;
    if (const std::optional<TProjectRegimeTuningResult>& kept = tuning.result) {
        result = TuningResultOf(*kept, tuning.regimes, project.requirements);
        robustness = kept->robustness;
        tuning_robustness = kept->tuning_robustness;
        robustness_settings = kept->robustness_settings;
    }
    window.ShowRegimeTuning(result, std::move(robustness), robustness_settings,
                            std::move(tuning_robustness), tuning.schedule, tuning.closed_form);
    window.Flush();
}

void TWindowProject::OwnStoredDesigns() {
    if (const TTuningWindow* window = TuningWindow()) {
        window->StoredDesigns()->MakeProjectOwn();
    } else if (!designs_own_) {
        held_.stored_designs = LoadStoredDesigns().value.Items();
    }
    designs_own_ = true;
}

} // namespace pitchap
