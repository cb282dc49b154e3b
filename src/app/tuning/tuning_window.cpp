// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_window.h"

#include "app/chart/plane_chart_view.h"
#include "app/program/application.h"
#include "app/program/message_box.h"
#include "app/tuning/coefficient_panel.h"
#include "app/tuning/ratio_rows.h"
#include "app/tuning/regime_tuning_section.h"
#include "app/tuning/regimes_panel.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/schedule_panel.h"
#include "app/tuning/stored_designs_panel.h"
#include "app/tuning/tuning_chart_tabs.h"
#include "app/tuning/tuning_figures.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/no_design_note.h"
#include "app/widgets/user_text.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/files/design_files.h"
#include "core/model/checked_arithmetic.h"
#include "core/model/errors.h"
#include "core/tuning/hand_set_design.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pitchap {

// The window has two pages: index 0 is the note shown without a design and index 1 is the tuning
// page. SetDesign and ClearDesign switch between them by these indices.
TTuningWindow::TTuningWindow(QWidget* parent) : TForm(parent) {
    // With this flag the widget opens as a window of its own even though it has a parent.
    setWindowFlag(Qt::Window);
    setWindowTitle(QCoreApplication::translate("TuningWindow", "Настройка автопилота"));
    // Room for the charts and the figures side by side, within the screen.
    QSize size(1480, 860);
    // When there is no primary screen, the size stays 1480×860. Otherwise it is clipped to the
    // available area, so on a 1366×768 screen it becomes 1366×768.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);

    // The single-shot timer with zero interval runs Flush once control returns to the event loop.
    // Several changes made in one turn therefore lead to one recomputation, because start()
    // restarts a timer that is already running.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, [this] { CallEventHandler([this] { Flush(); }); });

    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    auto* no_design = new TNoDesignNote(
        QCoreApplication::translate("TuningWindow", "Настройка начинается с последнего расчета, "
                                                    "в котором удалось найти передаточные числа."),
        pages_);
    no_design->setObjectName(QStringLiteral("noDesignNote"));
    pages_->addWidget(no_design);

    auto* page = new QWidget(pages_);
    auto* page_layout = new QVBoxLayout(page);
    page_layout->setContentsMargins(0, 0, 0, 0);

    // The controls keep their height; the chart and the table take the rest.
    // One grid: the ratios' rows, their actions under them, C1 … C5 beside.
    auto* controls_box = new QWidget(page);
    // The fixed vertical policy keeps the controls at their own height; the results below take the
    // rest.
    controls_box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* controls = new QGridLayout(controls_box);
    ratios_ = new TRatioRows(controls, controls_box, NumberFormat());
    // Columns 1 and 4 share the spare width of the ratios' rows, and column 5, stretched below,
    // gives some of it to the coefficients.
    controls->setColumnStretch(1, 1);
    controls->setColumnStretch(4, 1);
    // Moved only updates tuned_ and schedules a recomputation, while Set also writes the value
    // back to the rows.
    connect(ratios_, &TRatioRows::Moved, this, &TTuningWindow::RatioMoved);
    connect(ratios_, &TRatioRows::Set, this, &TTuningWindow::SetRatio);
    connect(ratios_, &TRatioRows::ResetAll, this, &TTuningWindow::ResetAll);
    // The stored designs' list lives in a table tab; its "Запомнить" and the
    // save of the tuned design sit with the controls.
    stored_ = new TStoredDesignsPanel(page);
    stored_->setObjectName(QStringLiteral("tuningStoredDesigns"));
    auto* actions = new QHBoxLayout;
    actions->addWidget(stored_->RememberButton());
    save_ =
        new QPushButton(QCoreApplication::translate("TuningWindow", "Сохранить…"), controls_box);
    save_->setObjectName(QStringLiteral("tuningSave"));
    save_->setToolTip(QCoreApplication::translate(
        "TuningWindow", "Отчет и точки графика настроенного проекта в выбранную "
                        "папку, как «Сохранить» главного окна"));
    actions->addWidget(save_);
    // The section calls this lambda with a finished result, so KeepRegimeTuning puts the tuned
    // ratios on the sliders and stores them.
    regime_tuning_ = new TRegimeTuningSection(
        NumberFormat(),
        [this](const TRegimeTuning& t, const std::vector<TRegimeRobustness>& robustness,
               const std::optional<TRegimeRobustnessSettings>& s) {
            return KeepRegimeTuning(t, robustness, s);
        },
        page, controls_box);
    actions->addWidget(regime_tuning_);
    save_note_ = NewPlainLabel(controls_box);
    actions->addWidget(save_note_, 1);
    // The actions take row 3 under the ratios' rows and span columns 1 and 2.
    controls->addLayout(actions, 3, 1, 1, 2);
    connect(save_, &QPushButton::clicked, this,
            [this] { CallEventHandler([this] { AskAndSave(); }); });
    coefficients_ = new TCoefficientPanel(NumberFormat(), controls_box);
    coefficients_->setObjectName(QStringLiteral("tuningCoefficients"));
    // The coefficients take column 5 over rows 0 to 3, beside all the ratios' rows.
    controls->addWidget(coefficients_, 0, 5, 4, 1);
    controls->setColumnStretch(5, 1);
    connect(coefficients_, &TCoefficientPanel::Changed, this, [this] { CoefficientsChanged(); });
    connect(regime_tuning_, &TRegimeTuningSection::StartAsked, this, [this] {
        CallEventHandler([this] {
            // A start without a design is ignored. After starting, the schedule is shown again
            // because the earlier record no longer stands.
            if (designed_) {
                regime_tuning_->Start(requirements_);
                ShowSchedule();
                emit Changed(); // the last result is gone
            }
        });
    });
    connect(regime_tuning_, &TRegimeTuningSection::Finished, this,
            &TTuningWindow::RegimeTuningEnded);
    page_layout->addWidget(controls_box);
    page_layout->addWidget(regime_tuning_->Note());

    euler_note_ = NewPlainLabel(page);
    euler_note_->setObjectName(QStringLiteral("eulerNote"));
    euler_note_->setWordWrap(true);
    page_layout->addWidget(euler_note_);

    // The charts in tabs on the left, the tables on the right; each side
    // takes the space its tabs need.
    auto* results = new QHBoxLayout;
    charts_ = new QTabWidget(page);
    charts_->setObjectName(QStringLiteral("tuningCharts"));
    // The regimes' table goes into its tab on the side below.
    regimes_ = new TRegimesPanel(charts_, nullptr, this);
    regimes_->setObjectName(QStringLiteral("tuningRegimes"));
    regimes_->SetNumberFormat(NumberFormat());
    // The chart tabs can set a ratio through SetRatio and ask for a redraw through Schedule.
    chart_tabs_ = new TTuningChartTabs(
        charts_, regimes_, [this](TGearRatio g, double value) { SetRatio(g, value); },
        [this] { Schedule(); });
    chart_tabs_->setObjectName(QStringLiteral("tuningChartTabs"));
    // The envelope draws within the spread of the robustness check.
    chart_tabs_->SetEnvelopeSpread([this] {
        const std::optional<TRegimeRobustnessSettings>& s = regime_tuning_->RobustnessSettings();
        // Without robustness settings, the envelope uses a spread of 20 %.
        return s ? s->spread_percent : 20.0;
    });
    chart_tabs_->SetNumberFormat(NumberFormat());
    side_ = new QTabWidget(page);
    side_->setObjectName(QStringLiteral("tuningTables"));
    figures_ = new TTuningFigures(side_);
    side_->addTab(figures_, QCoreApplication::translate("TuningWindow", "Показатели"));
    requirements_panel_ = new TRequirementsPanel(NumberFormat(), side_);
    requirements_panel_->setObjectName(QStringLiteral("tuningRequirements"));
    // requirements_ is a copy of the panel's values; RequirementsChanged takes a new copy on each
    // change.
    requirements_ = requirements_panel_->Requirements();
    side_->addTab(requirements_panel_, QCoreApplication::translate("TuningWindow", "Требования"));
    connect(requirements_panel_, &TRequirementsPanel::Changed, this,
            [this] { RequirementsChanged(); });
    side_->addTab(stored_, QCoreApplication::translate("TuningWindow", "Проекты"));
    // compared_ is kept in the same order as the stored designs, so the indices that Removed,
    // Renamed and PutBack give apply to both lists.
    for (const TStoredDesign& d : stored_->Designs().Items())
        compared_.push_back(ComparedDesignOf(d));
    connect(stored_->RememberButton(), &QPushButton::clicked, this, [this] {
        Remember();
        side_->setCurrentWidget(stored_);
    });
    connect(stored_, &TStoredDesignsPanel::Added, this, [this] {
        // Assumes the added design was appended at the end of the list.
        const TStoredDesign& d = stored_->Designs().Items().back();
        compared_.push_back(ComparedDesignOf(d));
        ShowComparison();
        Schedule();
    });
    connect(stored_, &TStoredDesignsPanel::Removed, this, [this](int index) {
        // Removes the entry at the same index the panel removed.
        compared_.erase(compared_.begin() + index);
        ShowComparison();
        Schedule();
    });
    connect(stored_, &TStoredDesignsPanel::Renamed, this, [this](int index) {
        const auto i = static_cast<std::size_t>(index);
        // Only the name changes; the compared design's figures stay as they are.
        compared_[i].name = QString::fromStdString(stored_->Designs().Items()[i].name);
        ShowComparison();
        Schedule();
    });
    connect(stored_, &TStoredDesignsPanel::PutBack, this, [this](int index) { PutBack(index); });
    connect(stored_, &TStoredDesignsPanel::Replaced, this, [this] {
        // A replaced list is rebuilt from scratch, so compared_ matches it again.
        compared_.clear();
        for (const TStoredDesign& d : stored_->Designs().Items())
            compared_.push_back(ComparedDesignOf(d));
        ShowComparison();
        Schedule();
    });
    ShowComparison();
    auto* regimes_page = new QWidget(side_);
    auto* regimes_layout = new QVBoxLayout(regimes_page);
    regimes_layout->addWidget(regimes_->Table());
    schedule_ = new TSchedulePanel(regimes_page);
    schedule_->SetNumberFormat(NumberFormat());
    regimes_layout->addWidget(schedule_, 10); // before the stretch under it
    // Each SetRatio call schedules a recomputation; Flush then recomputes at once. When the timer
    // fires later, Flush finds nothing pending and returns.
    connect(schedule_, &TSchedulePanel::PutOnSliders, this, [this](const TGearRatios& r) {
        // The coefficients stay: which aircraft flies the set is the user's choice.
        SetRatio(TGearRatio::Mu, r.mu);
        SetRatio(TGearRatio::Iv, r.iv);
        SetRatio(TGearRatio::Nu, r.nu);
        Flush();
    });
    regimes_layout->addStretch(1);
    // Set once the widgets exist; ShowSchedule sets the order again each time it refreshes the
    // schedule.
    OrderRegimesTab();
    side_->addTab(regimes_page, QCoreApplication::translate("TuningWindow", "Режимы"));
    results->addWidget(charts_, 1);
    // With the Maximum horizontal policy the side tabs grow no wider than they need, and the
    // charts, with stretch 1, take the rest of the width.
    side_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    results->addWidget(side_);
    page_layout->addLayout(results, 1);
    pages_->addWidget(page);
}

TTuningWindow::~TTuningWindow() = default;

void TTuningWindow::AddMenu(QMenu* menu) {
    // The menu bar is created on the first menu; the layout places it above the pages.
    if (menu_bar_ == nullptr) {
        menu_bar_ = new QMenuBar(this);
        menu_bar_->setObjectName(QStringLiteral("tuningMenuBar"));
        layout()->setMenuBar(menu_bar_);
    }
    menu_bar_->addMenu(menu);
}

void TTuningWindow::closeEvent(QCloseEvent* event) {
    // Stops the regimes' tuning and the envelope's computation before the window closes.
    regime_tuning_->Cancel();
    chart_tabs_->StopEnvelope();
    TForm::closeEvent(event);
}

double TTuningWindow::Designed(TGearRatio g) const {
    // Without a design this returns 0, which ShowResponse relies on after ClearDesign.
    return designed_ ? GearRatioOf(*designed_, g) : 0.0;
}

// Both designed_ and tuned_ start from the new design. Schedule sets pending_, so the Flush that
// follows recomputes at once instead of waiting for the timer.
void TTuningWindow::SetDesign(const TDesign& design) {
    // The sliders start afresh: a tuning under way would land on them.
    regime_tuning_->Abandon();
    designed_ = design;
    tuned_ = design;
    const TClosedLoopAnalysis designed = AnalyseDesign(design);
    // The Build's exact response and poles are kept separately, so the charts can show them beside
    // the tuned design.
    designed_exact_ = designed.exact;
    designed_poles_ = designed.poles;
    // The designer's own Tnu, which the report of the design as built holds.
    designed_Tnu_ = DesignedTnu(design);
    coefficients_->SetBuild(design);
    save_note_->clear();
    ratios_->SetDesigned(design);
    for (TGearRatio g : AllGearRatios)
        ratios_->Show(g, GearRatioOf(tuned_, g));
    pages_->setCurrentIndex(1);
    Schedule();
    Flush();
}

// update_ is reset before ShowResponse and ShowComparison so that they receive a null update.
// Clearing pending_ together with designed_ makes a pending timer's Flush do nothing.
void TTuningWindow::ClearDesign() {
    regime_tuning_->Abandon();
    designed_.reset();
    update_.reset();
    pending_ = false;
    save_note_->clear();
    pages_->setCurrentIndex(0);
    // The charts and the table let go of the update.
    ShowResponse();
    ShowComparison();
    emit Changed();
}

void TTuningWindow::SetRatio(TGearRatio g, double value) {
    // Without a design, changes to ratios and coefficients are ignored.
    if (!designed_)
        return;
    GearRatioOf(tuned_, g) = value;
    ratios_->Show(g, value);
    Schedule();
}

void TTuningWindow::SetCoefficients(const TCoefficients& C) {
    if (!designed_)
        return;
    // The cast to the TCoefficients base assigns only the coefficient part of tuned_ and leaves
    // the ratios alone.
    static_cast<TCoefficients&>(tuned_) = C;
    coefficients_->SetValues(C);
    Schedule();
}

// Returns only the ratios to the Build's values; the coefficients keep what they hold.
void TTuningWindow::ResetAll() {
    if (!designed_)
        return;
    for (TGearRatio g : AllGearRatios)
        SetRatio(g, Designed(g));
}

// Unlike SetRatio, this does not write the value back to the rows.
void TTuningWindow::RatioMoved(TGearRatio g, double value) {
    if (!designed_)
        return;
    GearRatioOf(tuned_, g) = value;
    Schedule();
}

// Every change of what the window tunes goes through here, so this is
// where the change is told.
void TTuningWindow::Schedule() {
    // Changed is emitted on every change, before the recomputation that the timer runs.
    pending_ = true;
    timer_->start();
    emit Changed();
}

void TTuningWindow::Flush() {
    // Does nothing unless a change is pending and there is a design.
    if (!pending_ || !designed_)
        return;
    pending_ = false;
    Recompute();
}

void TTuningWindow::Recompute() {
    TTuningRequest request;
    // The request combines the Build, the designer's Tnu and the tuned values, and asks for the
    // locus of the ratio chosen on the chart tabs.
    request.design = TunedFromBuild(*designed_, designed_Tnu_, tuned_);
    request.locus_ratio = chart_tabs_->LocusRatio();
    update_ = std::make_unique<TTuningUpdate>(UpdateTuning(request));
    euler_note_->setText(
        update_->euler_error
            ? QCoreApplication::translate("TuningWindow", "Расчет методом Эйлера прерван: %1")
                  .arg(QString::fromStdString(*update_->euler_error))
            : QString());
    // The Euler note is visible only while the Euler run has failed.
    euler_note_->setVisible(update_->euler_error.has_value());
    figures_->Show(*update_, requirements_, NumberFormat());
    ShowResponse();
    ShowComparison();
    regimes_->SetTuning(tuned_.mu, tuned_.iv, tuned_.nu, requirements_);
}

void TTuningWindow::RequirementsChanged() {
    requirements_ = requirements_panel_->Requirements();
    // The tables are checked again at once; the charts redraw in the next turn.
    if (update_) {
        figures_->Show(*update_, requirements_, NumberFormat());
        regimes_->SetTuning(tuned_.mu, tuned_.iv, tuned_.nu, requirements_);
    }
    ShowComparison();
    Schedule();
}

void TTuningWindow::CoefficientsChanged() {
    if (!designed_)
        return;
    static_cast<TCoefficients&>(tuned_) = coefficients_->Values();
    Schedule();
}

void TTuningWindow::ShowComparison() {
    // update_ may be null, both before the first recomputation and after ClearDesign.
    stored_->ShowComparison(update_.get(), compared_, requirements_, NumberFormat());
}

void TTuningWindow::NumberFormatChanged() {
    const TFormatSettings& format = NumberFormat();
    requirements_panel_->SetNumberFormat(format);
    coefficients_->SetNumberFormat(format);
    regimes_->SetNumberFormat(format);
    chart_tabs_->SetNumberFormat(format);
    regime_tuning_->SetNumberFormat(format);
    schedule_->SetNumberFormat(format);
    ShowComparison();
    ratios_->SetNumberFormat(format);
    // The figures are shown again under the new format only when an update exists.
    if (update_)
        figures_->Show(*update_, requirements_, format);
}

bool TTuningWindow::Remember() {
    // Fails without a design; otherwise the design is stored under the first free name.
    return designed_ && Keep(stored_->FreeName());
}

bool TTuningWindow::Keep(const QString& name) {
    TStoredDesign d;
    d.name = name.toStdString();
    // Stores the whole tuned_ together with its three ratios, and returns whether the panel kept
    // it.
    d.design = {tuned_, {tuned_.mu, tuned_.iv, tuned_.nu}};
    return stored_->Remember(d);
}

void TTuningWindow::PutBack(int index) {
    const auto& items = stored_->Designs().Items();
    // Ignores a call without a design or with an index outside the stored list.
    if (!designed_ || index < 0 || index >= static_cast<int>(items.size()))
        return;
    const TStoredDesign& d = items[static_cast<std::size_t>(index)];
    const TDesign& kept = d.design;
    // Replaces all of tuned_, coefficients and ratios alike, with the stored design, then shows it
    // on the panel and the rows.
    tuned_ = kept;
    coefficients_->SetValues(kept);
    for (TGearRatio g : AllGearRatios)
        ratios_->Show(g, GearRatioOf(tuned_, g));
    Schedule();
}

void TTuningWindow::AskAndSave() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QCoreApplication::translate("TuningWindow", "Папка для отчета и точек графика"),
        save_folder_.isEmpty() ? QDir::homePath() : save_folder_);
    if (folder.isEmpty())
        return;
    save_folder_ = folder;
    SaveInto(folder);
}

bool TTuningWindow::SaveInto(const QString& folder) {
    if (!designed_)
        return false;
    // Flush brings update_ up to date with tuned_. update_ is never null here, because SetDesign
    // recomputes whenever it sets designed_ and ClearDesign resets both together.
    Flush();
    const TTuningUpdate& u = *update_;
    // Without an Euler run there are no points for the chart file, so nothing is written.
    if (u.euler == nullptr) {
        save_note_->clear();
        ShowMessage(QCoreApplication::translate(
                        "TuningWindow", "Файлы не записаны: расчет методом Эйлера прерван (%1), "
                                        "точек графика нет.")
                        .arg(QString::fromStdString(u.euler_error.value_or(std::string()))));
        return false;
    }
    const TDesign& d = u.design.loop;
    // The report holds Tnu: a hand-set iv and nu whose quotient is not a
    // number (nu = 0, or beyond the doubles) is the designer's arithmetic
    // error, and no file is written.
    double Tnu = u.design.Tnu;
    // Tnu is derived from iv / nu only when the update's own Tnu is not finite: iv = 2 and nu =
    // 0.5 give Tnu = 4, while a quotient that cannot be computed throws EMathError.
    if (!std::isfinite(Tnu)) {
        try {
            Tnu = checked::Div(d.iv, d.nu);
        } catch (const EMathError& e) {
            save_note_->clear();
            ShowMessage(QCoreApplication::translate(
                            "TuningWindow", "Файлы не записаны: Tnu = iv / nu не вычисляется (%1).")
                            .arg(QString::fromStdString(e.what())));
            return false;
        }
    }
    const TDesign set{d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, Tnu};
    try {
        // The folder is put in the file system's encoding before being passed as a std::string.
        SaveDesignFiles(QFile::encodeName(folder).toStdString(), set, *u.euler, NumberFormat());
    } catch (const std::exception& e) {
        save_note_->clear();
        ShowMessage(QCoreApplication::translate(
                        "TuningWindow", "Не удалось сохранить в папку «%1»: %2.\nНи один файл не "
                                        "изменен.")
                        .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(e.what())));
        return false;
    }
    // The success note stays until the next SetDesign, ClearDesign or failed save clears it.
    save_note_->setText(
        QCoreApplication::translate("TuningWindow", "Сохранено: 123.txt и 456.txt в %1")
            .arg(QDir::toNativeSeparators(folder)));
    return true;
}

std::optional<QString>
TTuningWindow::KeepRegimeTuning(const TRegimeTuning& t,
                                const std::vector<TRegimeRobustness>& robustness,
                                const std::optional<TRegimeRobustnessSettings>& s) {
    // The regimes' robustness is shown only when the tuning came with robustness settings.
    if (s)
        regimes_->SetRobustness(t.ratios, robustness, *s, regime_tuning_->ResultTuningRobustness());
    SetRatio(TGearRatio::Mu, t.ratios.mu);
    SetRatio(TGearRatio::Iv, t.ratios.iv);
    SetRatio(TGearRatio::Nu, t.ratios.nu);
    // Kept under a name of its own, for comparison: the sliders hold the
    // tuned ratios now.
    const QString name =
        stored_->FreeName(QCoreApplication::translate("TuningWindow", "Все режимы"), false);
    // Returns the name the design was stored under, or nothing when the panel did not keep it.
    return Keep(name) ? std::optional<QString>(name) : std::nullopt;
}

void TTuningWindow::ShowRegimeTuning(const std::optional<TRegimeTuning>& result,
                                     std::vector<TRegimeRobustness> robustness,
                                     const std::optional<TRegimeRobustnessSettings>& settings,
                                     std::vector<TRegimeRobustness> tuning_robustness,
                                     std::vector<TProjectScheduledSet> schedule,
                                     std::vector<TProjectScheduledSet> closed_form) {
    // With no result, the section's result and the regimes' robustness are both cleared.
    if (!result) {
        regime_tuning_->ClearResult();
        regimes_->ClearRobustness();
        ShowSchedule();
        return;
    }
    if (settings)
        regimes_->SetRobustness(result->ratios, robustness, *settings, tuning_robustness);
    else
        regimes_->ClearRobustness();
    // The vectors are moved into the section, which keeps them with its result.
    regime_tuning_->ShowResult(*result, std::move(robustness), settings,
                               std::move(tuning_robustness), std::move(schedule),
                               std::move(closed_form));
    ShowSchedule();
}

void TTuningWindow::RegimeTuningEnded() {
    ShowSchedule();
    emit Changed();
    // Without a result the sliders stay where they are. With one, Flush applies the ratios that
    // KeepRegimeTuning set, and the last tab, "Режимы", is brought forward.
    if (!regime_tuning_->Result())
        return;
    Flush();
    // The figures in every regime.
    side_->setCurrentIndex(side_->count() - 1);
}

void TTuningWindow::ShowSchedule() {
    schedule_->Show(regime_tuning_->Record());
    OrderRegimesTab();
}

void TTuningWindow::OrderRegimesTab() {
    // Tab reaches the regimes' chart last, just before their table: the
    // chart goes after the schedule, then the table after the chart.
    QWidget::setTabOrder(schedule_->Designs(), regimes_->Chart());
    QWidget::setTabOrder(regimes_->Chart(), regimes_->Table());
}

void TTuningWindow::ShowResponse() {
    TTuningChartsInput in;
    in.update = update_.get();
    in.designed_exact = designed_exact_.get();
    in.designed_poles = &designed_poles_;
    // Gives 0 when there is no design, while the update and the Build's exact response are null.
    in.designed_locus_value = Designed(chart_tabs_->LocusRatio());
    in.compared = &compared_;
    in.requirements = &requirements_;
    chart_tabs_->Show(in);
}

} // namespace pitchap
