// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_window.h"

#include "app/chart/figure_text.h"
#include "app/chart/plane_chart_view.h"
#include "app/program/application.h"
#include "app/program/message_box.h"
#include "app/tuning/coefficient_panel.h"
#include "app/tuning/regimes_panel.h"
#include "app/tuning/requirement_texts.h"
#include "app/tuning/requirements_panel.h"
#include "app/tuning/stored_designs_panel.h"
#include "app/tuning/tuning_chart_tabs.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/no_design_note.h"
#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/files/design_files.h"
#include "core/model/checked_arithmetic.h"
#include "core/model/errors.h"
#include "core/model/step_metrics.h"
#include "core/text/number_text.h"
#include "core/tuning/hand_set_design.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace pitchap {

namespace {

// The tuning's progress bar runs from 0 to this.
constexpr int kTuningProgressSteps = 1000;

// The slider runs over designed * 10^(-1 ... +1).
int SliderPosition(double value, double designed) {
    if (!(designed != 0) || !(value / designed > 0))
        return TTuningWindow::SliderSteps / 2;
    const double exponent = std::log10(value / designed);
    const double position = (exponent + 1) / 2 * TTuningWindow::SliderSteps;
    return static_cast<int>(
        std::lround(std::clamp(position, 0.0, static_cast<double>(TTuningWindow::SliderSteps))));
}

double SliderValue(int position, double designed) {
    const double exponent = 2.0 * position / TTuningWindow::SliderSteps - 1;
    return designed * std::pow(10.0, exponent);
}

// "—" for a figure that does not exist or could not be computed (NaN).
QString Figure(const std::optional<double>& value, const TFormatSettings& format) {
    return value && !std::isnan(*value) ? FigureText(*value, format) : QStringLiteral("—");
}

QString RangesText(const std::vector<TStabilityInterval>& ranges, const TFormatSettings& format) {
    if (ranges.empty())
        return QStringLiteral("нет");
    QStringList parts;
    for (const TStabilityInterval& r : ranges)
        parts
            << QStringLiteral("(%1; %2)").arg(FigureText(r.from, format), FigureText(r.to, format));
    return parts.join(QStringLiteral(" ∪ "));
}

} // namespace

TTuningWindow::TTuningWindow(QWidget* parent) : TForm(parent) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Настройка автопилота"));
    // Room for the charts and the figures side by side, within the screen.
    QSize size(1480, 860);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, [this] { CallEventHandler([this] { Flush(); }); });

    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    no_design_ = new TNoDesignNote(QStringLiteral("Настройка начинается с последнего расчета, в "
                                                  "котором удалось найти передаточные числа."),
                                   pages_);
    pages_->addWidget(no_design_);

    auto* page = new QWidget(pages_);
    auto* page_layout = new QVBoxLayout(page);
    page_layout->setContentsMargins(0, 0, 0, 0);

    // The controls keep their height; the chart and the table take the rest.
    auto* controls_box = new QWidget(page);
    controls_box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* controls = new QGridLayout(controls_box);
    for (TGearRatio g : AllGearRatios) {
        const int row = static_cast<int>(Index(g));
        TRatioRow& r = rows_[Index(g)];
        controls->addWidget(NewPlainLabel(QString::fromLatin1(GearRatioName(g)), controls_box), row,
                            0);
        r.slider = new QSlider(Qt::Horizontal, controls_box);
        r.slider->setRange(0, SliderSteps);
        r.slider->setMinimumWidth(260);
        r.slider->setToolTip(QStringLiteral("От 0,1 до 10 расчетных значений"));
        controls->addWidget(r.slider, row, 1);
        r.field = new QLineEdit(controls_box);
        r.field->setMinimumWidth(200);
        controls->addWidget(r.field, row, 2);
        r.reset = new QPushButton(QStringLiteral("Сбросить"), controls_box);
        controls->addWidget(r.reset, row, 3);
        r.message = NewPlainLabel(controls_box);
        r.message->setStyleSheet(QStringLiteral("color: #b00000"));
        controls->addWidget(r.message, row, 4);
        connect(r.slider, &QSlider::valueChanged, this,
                [this, g](int position) { SliderMoved(g, position); });
        connect(r.field, &QLineEdit::editingFinished, this, [this, g] { FieldEdited(g); });
        connect(r.reset, &QPushButton::clicked, this, [this, g] {
            if (designed_)
                SetRatio(g, Designed(g));
        });
    }
    reset_all_ = new QPushButton(QStringLiteral("Сбросить все"), controls_box);
    controls->addWidget(reset_all_, 3, 3);
    controls->setColumnStretch(1, 1);
    controls->setColumnStretch(4, 1);
    connect(reset_all_, &QPushButton::clicked, this, [this] { ResetAll(); });
    // The stored designs' list lives in a table tab; its "Запомнить" and the
    // save of the tuned design sit with the controls.
    stored_ = new TStoredDesignsPanel(page);
    auto* actions = new QHBoxLayout;
    actions->addWidget(stored_->RememberButton());
    save_ = new QPushButton(QStringLiteral("Сохранить…"), controls_box);
    save_->setToolTip(QStringLiteral("Отчет и точки графика настроенного проекта в выбранную "
                                     "папку, как «Сохранить» главного окна"));
    actions->addWidget(save_);
    // The tuning for all regimes: its button, and a progress bar and
    // "Отменить" while it runs.
    tune_regimes_ = new QPushButton(QStringLiteral("Подобрать для всех режимов"), controls_box);
    tune_regimes_->setToolTip(
        QStringLiteral("Один набор mu, iv, nu для всех восьми режимов полета: наименьшее худшее "
                       "время регулирования 5 % при выполнении требований в каждом режиме"));
    actions->addWidget(tune_regimes_);
    tune_progress_ = new QProgressBar(controls_box);
    tune_progress_->setRange(0, kTuningProgressSteps);
    tune_progress_->setTextVisible(false);
    tune_progress_->setMaximumWidth(120);
    actions->addWidget(tune_progress_);
    tune_cancel_ = new QPushButton(QStringLiteral("Отменить"), controls_box);
    actions->addWidget(tune_cancel_);
    save_note_ = NewPlainLabel(controls_box);
    actions->addWidget(save_note_, 1);
    controls->addLayout(actions, 3, 1, 1, 2);
    connect(save_, &QPushButton::clicked, this,
            [this] { CallEventHandler([this] { AskAndSave(); }); });
    coefficients_ = new TCoefficientPanel(NumberFormat(), controls_box);
    controls->addWidget(coefficients_, 0, 5, 4, 1);
    controls->setColumnStretch(5, 1);
    connect(coefficients_, &TCoefficientPanel::Changed, this, [this] { CoefficientsChanged(); });
    connect(tune_regimes_, &QPushButton::clicked, this,
            [this] { CallEventHandler([this] { TuneForAllRegimes(); }); });
    connect(tune_cancel_, &QPushButton::clicked, this, [this] { CancelRegimeTuning(); });
    tune_poll_ = new QTimer(this);
    tune_poll_->setInterval(100);
    connect(tune_poll_, &QTimer::timeout, this, [this] { PollRegimeTuning(); });
    const int threads = std::max(1, QThread::idealThreadCount());
    tune_settings_.threads = threads;
    robust_settings_->threads = threads;
    ShowTuningRunning(false);
    page_layout->addWidget(controls_box);

    tune_note_ = NewPlainLabel(page);
    tune_note_->setWordWrap(true);
    tune_note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tune_note_->hide();
    page_layout->addWidget(tune_note_);

    euler_note_ = NewPlainLabel(page);
    euler_note_->setWordWrap(true);
    page_layout->addWidget(euler_note_);

    // The charts in tabs on the left, the tables on the right; each side
    // takes the space its tabs need.
    auto* results = new QHBoxLayout;
    charts_ = new QTabWidget(page);
    charts_->setObjectName(QStringLiteral("tuningCharts"));
    response_chart_ = new TPlaneChartView(false, QStringLiteral("t, с"), QStringLiteral("h"),
                                          QStringLiteral("t"), QStringLiteral("с"), charts_);
    response_chart_->setMinimumSize(420, 320);
    charts_->addTab(response_chart_, QStringLiteral("Переходный процесс"));
    chart_tabs_ = new TTuningChartTabs(
        charts_, response_chart_, [this](TGearRatio g, double value) { SetRatio(g, value); },
        [this] { Schedule(); });
    chart_tabs_->SetNumberFormat(NumberFormat());
    side_ = new QTabWidget(page);
    side_->setObjectName(QStringLiteral("tuningTables"));
    // The table keeps the height of its rows; the space below stays empty.
    auto* figures_page = new QWidget(side_);
    auto* table_layout = new QVBoxLayout(figures_page);
    figures_ = new TCopyableTable(0,
                                  {QStringLiteral("Показатель"), QStringLiteral("Значение"),
                                   QStringLiteral("Требование"), QStringLiteral("Выполнено")},
                                  figures_page);
    figures_->setObjectName(QStringLiteral("tuningFigures"));
    table_layout->addWidget(figures_);
    table_layout->addStretch(1);
    side_->addTab(figures_page, QStringLiteral("Показатели"));
    requirements_panel_ = new TRequirementsPanel(NumberFormat(), side_);
    requirements_ = requirements_panel_->Requirements();
    side_->addTab(requirements_panel_, QStringLiteral("Требования"));
    connect(requirements_panel_, &TRequirementsPanel::Changed, this,
            [this] { RequirementsChanged(); });
    side_->addTab(stored_, QStringLiteral("Проекты"));
    for (const TStoredDesign& d : stored_->Designs().Items())
        compared_.push_back({QString::fromStdString(d.name), ComputeStored(d)});
    connect(stored_->RememberButton(), &QPushButton::clicked, this, [this] {
        Remember();
        side_->setCurrentWidget(stored_);
    });
    connect(stored_, &TStoredDesignsPanel::Added, this, [this] {
        const TStoredDesign& d = stored_->Designs().Items().back();
        compared_.push_back({QString::fromStdString(d.name), ComputeStored(d)});
        ShowComparison();
        Schedule();
    });
    connect(stored_, &TStoredDesignsPanel::Removed, this, [this](int index) {
        compared_.erase(compared_.begin() + index);
        ShowComparison();
        Schedule();
    });
    connect(stored_, &TStoredDesignsPanel::Renamed, this, [this](int index) {
        const auto i = static_cast<std::size_t>(index);
        compared_[i].name = QString::fromStdString(stored_->Designs().Items()[i].name);
        ShowComparison();
        Schedule();
    });
    connect(stored_, &TStoredDesignsPanel::PutBack, this, [this](int index) { PutBack(index); });
    ShowComparison();
    auto* regimes_page = new QWidget(side_);
    auto* regimes_layout = new QVBoxLayout(regimes_page);
    regimes_ = new TRegimesPanel(charts_, regimes_page, this);
    regimes_->SetNumberFormat(NumberFormat());
    regimes_->Chart()->setMinimumSize(420, 320);
    // After the charts of the one tuned loop.
    charts_->addTab(regimes_->Chart(), QStringLiteral("Режимы полета"));
    regimes_layout->addWidget(regimes_->Table());
    regimes_layout->addStretch(1);
    side_->addTab(regimes_page, QStringLiteral("Режимы"));
    results->addWidget(charts_, 1);
    side_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    results->addWidget(side_);
    page_layout->addLayout(results, 1);
    pages_->addWidget(page);
}

TTuningWindow::~TTuningWindow() {
    // A run under way is cancelled and its thread waited for, first.
    tune_run_.reset();
}

void TTuningWindow::closeEvent(QCloseEvent* event) {
    CancelRegimeTuning();
    TForm::closeEvent(event);
}

double TTuningWindow::Designed(TGearRatio g) const {
    return designed_ ? GearRatioOf(*designed_, g) : 0.0;
}

void TTuningWindow::SetDesign(const TDesign& design) {
    if (tune_run_) {
        // The sliders start afresh: a tuning under way would land on them.
        tune_run_.reset();
        ShowTuningRunning(false);
        tune_note_->setText(QStringLiteral("Подбор для всех режимов отменен: новый расчет."));
        tune_note_->show();
        emit RegimeTuningFinished();
    }
    designed_ = design;
    tuned_ = design;
    const TClosedLoopAnalysis designed = AnalyseDesign(design);
    designed_exact_ = designed.exact;
    designed_poles_ = designed.poles;
    // The designer's own Tnu, which the report of the design as built holds.
    const double C[5] = {design.C1, design.C2, design.C3, design.C4, design.C5};
    try {
        designed_Tnu_ = DesignWithHandSetRatios(C, {}).Tnu;
    } catch (const Exception&) {
        designed_Tnu_ = design.iv / design.nu;
    }
    coefficients_->SetBuild({design.C1, design.C2, design.C3, design.C4, design.C5});
    save_note_->clear();
    for (TGearRatio g : AllGearRatios) {
        rows_[Index(g)].message->clear();
        ShowRatio(g);
    }
    pages_->setCurrentIndex(1);
    Schedule();
    Flush();
}

void TTuningWindow::SetRatio(TGearRatio g, double value) {
    if (!designed_)
        return;
    GearRatioOf(tuned_, g) = value;
    rows_[Index(g)].message->clear();
    ShowRatio(g);
    Schedule();
}

void TTuningWindow::ResetAll() {
    if (!designed_)
        return;
    for (TGearRatio g : AllGearRatios)
        SetRatio(g, Designed(g));
}

void TTuningWindow::ShowRatio(TGearRatio g) {
    TRatioRow& r = rows_[Index(g)];
    const QSignalBlocker block(r.slider);
    r.slider->setValue(SliderPosition(GearRatioOf(tuned_, g), Designed(g)));
    r.field->setText(NumberText(GearRatioOf(tuned_, g), NumberFormat()));
}

void TTuningWindow::SliderMoved(TGearRatio g, int position) {
    if (!designed_)
        return;
    GearRatioOf(tuned_, g) = SliderValue(position, Designed(g));
    TRatioRow& r = rows_[Index(g)];
    r.message->clear();
    r.field->setText(NumberText(GearRatioOf(tuned_, g), NumberFormat()));
    Schedule();
}

void TTuningWindow::FieldEdited(TGearRatio g) {
    if (!designed_)
        return;
    TRatioRow& r = rows_[Index(g)];
    const QString text = r.field->text().trimmed();
    double value = 0;
    try {
        value = StrToFloat(text.toStdString(), NumberFormat());
    } catch (const EConvertError&) {
        r.message->setText(QStringLiteral("«%1» — не число; оставлено %2")
                               .arg(ElidedText(text, ShownFieldLength),
                                    NumberText(GearRatioOf(tuned_, g), NumberFormat())));
        return;
    }
    if (!std::isfinite(value)) {
        r.message->setText(QStringLiteral("Нужно конечное число; оставлено %1")
                               .arg(NumberText(GearRatioOf(tuned_, g), NumberFormat())));
        return;
    }
    if (value == GearRatioOf(tuned_, g)) {
        r.message->clear();
        return;
    }
    SetRatio(g, value);
}

void TTuningWindow::Schedule() {
    pending_ = true;
    timer_->start();
}

void TTuningWindow::Flush() {
    if (!pending_ || !designed_)
        return;
    pending_ = false;
    Recompute();
}

void TTuningWindow::Recompute() {
    TTuningRequest request;
    request.design.loop = tuned_;
    // Tnu as the main window shows it while the Build's iv and nu fly the
    // Build's aircraft; else iv / nu of the values used.
    const TDesign& b = *designed_;
    const bool as_built = tuned_.C1 == b.C1 && tuned_.C2 == b.C2 && tuned_.C3 == b.C3 &&
                          tuned_.C4 == b.C4 && tuned_.C5 == b.C5 && tuned_.iv == b.iv &&
                          tuned_.nu == b.nu;
    request.design.Tnu = as_built ? designed_Tnu_ : tuned_.iv / tuned_.nu;
    request.design.designed_mu = designed_->mu;
    request.design.designed_iv = designed_->iv;
    request.design.designed_nu = designed_->nu;
    request.design.designed_Tnu = designed_Tnu_;
    request.locus_ratio = chart_tabs_->LocusRatio();
    update_ = std::make_unique<TTuningUpdate>(UpdateTuning(request));
    euler_note_->setText(update_->euler_error
                             ? QStringLiteral("Расчет методом Эйлера прерван: %1")
                                   .arg(QString::fromStdString(*update_->euler_error))
                             : QString());
    euler_note_->setVisible(update_->euler_error.has_value());
    ShowFigures();
    ShowResponse();
    ShowComparison();
    regimes_->SetTuning(tuned_.mu, tuned_.iv, tuned_.nu, requirements_);
}

void TTuningWindow::RequirementsChanged() {
    requirements_ = requirements_panel_->Requirements();
    // The tables are checked again at once; the charts redraw in the next turn.
    if (update_) {
        ShowFigures();
        regimes_->SetTuning(tuned_.mu, tuned_.iv, tuned_.nu, requirements_);
    }
    ShowComparison();
    Schedule();
}

void TTuningWindow::CoefficientsChanged() {
    if (!designed_)
        return;
    const std::array<double, 5>& C = coefficients_->Values();
    tuned_.C1 = C[0], tuned_.C2 = C[1], tuned_.C3 = C[2], tuned_.C4 = C[3], tuned_.C5 = C[4];
    Schedule();
}

TTuningUpdate TTuningWindow::ComputeStored(const TStoredDesign& d) const {
    TTuningRequest request;
    request.design.loop = {d.C[0], d.C[1], d.C[2], d.C[3], d.C[4], d.mu, d.iv, d.nu};
    request.design.Tnu = d.iv / d.nu;
    request.design.designed_mu = d.mu;
    request.design.designed_iv = d.iv;
    request.design.designed_nu = d.nu;
    request.design.designed_Tnu = request.design.Tnu;
    return UpdateTuning(request);
}

void TTuningWindow::ShowComparison() {
    stored_->ShowComparison(update_.get(), compared_, requirements_, NumberFormat());
}

void TTuningWindow::NumberFormatChanged() {
    const TFormatSettings& format = NumberFormat();
    requirements_panel_->SetNumberFormat(format);
    coefficients_->SetNumberFormat(format);
    regimes_->SetNumberFormat(format);
    chart_tabs_->SetNumberFormat(format);
    ShowComparison();
    if (designed_)
        for (TGearRatio g : AllGearRatios)
            ShowRatio(g);
    if (update_)
        ShowFigures();
}

bool TTuningWindow::Remember() {
    if (!designed_)
        return false;
    TStoredDesign d;
    d.name = stored_->FreeName().toStdString();
    const double C[5] = {tuned_.C1, tuned_.C2, tuned_.C3, tuned_.C4, tuned_.C5};
    std::copy(C, C + 5, d.C);
    d.mu = tuned_.mu, d.iv = tuned_.iv, d.nu = tuned_.nu;
    return stored_->Remember(d);
}

void TTuningWindow::PutBack(int index) {
    const auto& items = stored_->Designs().Items();
    if (!designed_ || index < 0 || index >= static_cast<int>(items.size()))
        return;
    const TStoredDesign& d = items[static_cast<std::size_t>(index)];
    tuned_ = {d.C[0], d.C[1], d.C[2], d.C[3], d.C[4], d.mu, d.iv, d.nu};
    coefficients_->SetValues({d.C[0], d.C[1], d.C[2], d.C[3], d.C[4]});
    for (TGearRatio g : AllGearRatios) {
        rows_[Index(g)].message->clear();
        ShowRatio(g);
    }
    Schedule();
}

void TTuningWindow::AskAndSave() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Папка для отчета и точек графика"),
                                          save_folder_.isEmpty() ? QDir::homePath() : save_folder_);
    if (folder.isEmpty())
        return;
    save_folder_ = folder;
    SaveInto(folder);
}

bool TTuningWindow::SaveInto(const QString& folder) {
    if (!designed_)
        return false;
    Flush();
    const TTuningUpdate& u = *update_;
    if (u.euler == nullptr) {
        save_note_->clear();
        ShowMessage(QStringLiteral("Файлы не записаны: расчет методом Эйлера прерван (%1), "
                                   "точек графика нет.")
                        .arg(QString::fromStdString(u.euler_error.value_or(std::string()))));
        return false;
    }
    const TDesign& d = u.design.loop;
    // The report holds Tnu: a hand-set iv and nu whose quotient is not a
    // number (nu = 0, or beyond the doubles) is the designer's arithmetic
    // error, and no file is written.
    double Tnu = u.design.Tnu;
    if (!std::isfinite(Tnu)) {
        try {
            Tnu = checked::Div(d.iv, d.nu);
        } catch (const EMathError& e) {
            save_note_->clear();
            ShowMessage(QStringLiteral("Файлы не записаны: Tnu = iv / nu не вычисляется (%1).")
                            .arg(QString::fromStdString(e.what())));
            return false;
        }
    }
    const TDesignSet set{d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, Tnu};
    try {
        SaveDesignFiles(QFile::encodeName(folder).toStdString(), set, *u.euler, NumberFormat());
    } catch (const std::exception& e) {
        save_note_->clear();
        ShowMessage(QStringLiteral("Не удалось сохранить в папку «%1»: %2.\nНи один файл не "
                                   "изменен.")
                        .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(e.what())));
        return false;
    }
    save_note_->setText(
        QStringLiteral("Сохранено: 123.txt и 456.txt в %1").arg(QDir::toNativeSeparators(folder)));
    return true;
}

void TTuningWindow::TuneForAllRegimes() {
    if (!designed_ || tune_run_)
        return;
    TRegimeTuningSettings s = tune_settings_;
    s.requirements = requirements_;
    tune_result_.reset();
    tune_run_ =
        std::make_unique<TBackgroundRun<TRegimeTuningWork>>(tune_gate_, s, robust_settings_);
    ShowTuningRunning(true);
    tune_note_->setText(QStringLiteral("Идет подбор для всех режимов…"));
    tune_note_->setStyleSheet(QString());
    tune_note_->show();
}

void TTuningWindow::CancelRegimeTuning() {
    if (!tune_run_)
        return;
    // The run ends at its next check; the poll finds it done without a result.
    tune_run_->Cancel();
    tune_cancel_->setEnabled(false);
}

void TTuningWindow::ShowTuningRunning(bool running) {
    tune_regimes_->setEnabled(!running);
    if (running)
        tune_progress_->setValue(0);
    tune_progress_->setVisible(running);
    tune_cancel_->setVisible(running);
    tune_cancel_->setEnabled(running);
    if (running)
        tune_poll_->start();
    else
        tune_poll_->stop();
}

void TTuningWindow::PollRegimeTuning() {
    if (!tune_run_)
        return;
    if (tune_run_->Finished())
        return RegimeTuningDone();
    tune_progress_->setValue(
        static_cast<int>(std::lround(tune_run_->Share() * kTuningProgressSteps)));
    const QString checking = QStringLiteral("Идет проверка устойчивости подобранного набора…");
    if (tune_run_->Work().Stage() == TRegimeTuningStage::Robustness &&
        tune_note_->text() != checking)
        tune_note_->setText(checking);
}

void TTuningWindow::RegimeTuningDone() {
    const std::unique_ptr<TBackgroundRun<TRegimeTuningWork>> run = std::move(tune_run_);
    ShowTuningRunning(false);
    TRegimeTuningOutcome o;
    std::string error; // what the tuning raised
    try {
        o = run->Take();
    } catch (const std::exception& e) {
        error = e.what();
    }
    tune_note_->show();
    if (!o.tuning) {
        tune_note_->setStyleSheet(error.empty() ? QString() : QStringLiteral("color: #b00000"));
        tune_note_->setText(
            error.empty()
                ? QStringLiteral("Подбор для всех режимов отменен.")
                : QStringLiteral("Подбор не удался: %1").arg(QString::fromStdString(error)));
        emit RegimeTuningFinished();
        return;
    }
    tune_result_ = o.tuning;
    const TRegimeTuning& t = *tune_result_;
    if (robust_settings_)
        regimes_->SetRobustness(t.ratios, o.robustness, *robust_settings_);
    SetRatio(TGearRatio::Mu, t.ratios.mu);
    SetRatio(TGearRatio::Iv, t.ratios.iv);
    SetRatio(TGearRatio::Nu, t.ratios.nu);

    // Kept under a name of its own, for comparison.
    TStoredDesign d;
    const QString base = QStringLiteral("Все режимы");
    QString name = base;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const TStoredDesign& kept : stored_->Designs().Items())
            taken = taken || QString::fromStdString(kept.name) == name;
        if (!taken)
            break;
        name = QStringLiteral("%1 %2").arg(base).arg(n);
    }
    d.name = name.toStdString();
    const double C[5] = {tuned_.C1, tuned_.C2, tuned_.C3, tuned_.C4, tuned_.C5};
    std::copy(C, C + 5, d.C);
    d.mu = t.ratios.mu, d.iv = t.ratios.iv, d.nu = t.ratios.nu;
    const bool kept = stored_->Remember(d);

    QString text =
        QStringLiteral("Подбор для всех режимов: mu = %1, iv = %2, nu = %3")
            .arg(NumberText(t.ratios.mu, NumberFormat()), NumberText(t.ratios.iv, NumberFormat()),
                 NumberText(t.ratios.nu, NumberFormat()));
    if (t.meets) {
        text += QStringLiteral("; требования выполнены во всех режимах, худшее время "
                               "регулирования 5 % — %1 с.")
                    .arg(Figure(t.worst_settling_5_s, NumberFormat()));
    } else {
        QStringList failures;
        for (const TRegimeFigures& f : t.figures) {
            if (f.meets)
                continue;
            QStringList missed;
            for (std::size_t i = 0; i < f.checks.size(); ++i)
                if (!f.checks[i].met)
                    missed << RequirementLabel(i);
            failures << QStringLiteral("режим %1 — %2").arg(f.regime).arg(missed.join(", "));
        }
        text += QStringLiteral(". Ни один найденный набор не выполняет требования во всех "
                               "режимах; на ползунках — наименее нарушающий. Не выполнено: %1.")
                    .arg(failures.join(QStringLiteral("; ")));
    }
    if (kept)
        text += QStringLiteral(" Запомнен как «%1».").arg(name);
    else
        text += QStringLiteral(" Не запомнен: список проектов полон.");
    tune_note_->setStyleSheet(t.meets ? QString() : QStringLiteral("color: #b00000"));
    tune_note_->setText(text);
    Flush();
    // The figures in every regime.
    side_->setCurrentIndex(side_->count() - 1);
    emit RegimeTuningFinished();
}

void TTuningWindow::ShowFigures() {
    const TTuningUpdate& u = *update_;
    const TDesignRequirements& q = requirements_;
    const TFormatSettings& format = NumberFormat();
    const bool euler = u.euler != nullptr;
    const std::optional<double> none;
    struct TRow {
        QString name;
        QString value;
        QString requirement; // empty: shown only
        bool met = true;
    };
    const TStepMetrics& e = u.euler_metrics;
    const TStepMetrics& x = u.analysis.exact_metrics;
    const TLoopMargins& m = u.analysis.margins;
    const std::optional<double> zeta = LeastComplexDamping(u.analysis.poles);
    const std::optional<double> ms =
        u.robustness ? std::optional<double>(u.robustness->sensitivity_peak) : none;
    // The Euler run's figures and the loop's against the requirements as the
    // core checks them; the exact response's figures against the same limits.
    const auto checks = CheckRequirements(u, q);
    const auto met = [&](TRequirement r) { return checks[static_cast<std::size_t>(r)].met; };
    const auto at_most = [](const std::optional<double>& v, double limit) {
        return v && *v <= limit;
    };
    const QString le = QStringLiteral("≤ %1");
    const QString ge = QStringLiteral("≥ %1");
    std::vector<TRow> rows = {
        {QStringLiteral("Перерегулирование (Эйлер), %"),
         Figure(euler ? e.overshoot_percent : none, format),
         le.arg(FigureText(q.overshoot_percent_max, format)), met(TRequirement::Overshoot)},
        {QStringLiteral("Перерегулирование (точное), %"), Figure(x.overshoot_percent, format),
         le.arg(FigureText(q.overshoot_percent_max, format)),
         at_most(x.overshoot_percent, q.overshoot_percent_max)},
        {QStringLiteral("Время регулирования 5 % (Эйлер), с"),
         Figure(euler ? e.settling_time_5_s : none, format),
         le.arg(FigureText(q.settling_time_5_s_max, format)), met(TRequirement::SettlingTime)},
        {QStringLiteral("Время регулирования 5 % (точное), с"), Figure(x.settling_time_5_s, format),
         le.arg(FigureText(q.settling_time_5_s_max, format)),
         at_most(x.settling_time_5_s, q.settling_time_5_s_max)},
        {QStringLiteral("Время нарастания (точное), с"), Figure(x.rise_time_s, format), QString(),
         true},
        {QStringLiteral("Наименьшее демпфирование комплексных полюсов"), Figure(zeta, format),
         ge.arg(FigureText(q.damping_ratio_min, format)), met(TRequirement::Damping)},
        {QStringLiteral("Запас по фазе, °"), Figure(m.phase_margin_deg, format),
         ge.arg(FigureText(q.phase_margin_deg_min, format)), met(TRequirement::PhaseMargin)},
        {QStringLiteral("Запас по амплитуде, дБ"), FigureText(m.gain_margin_db, format),
         ge.arg(FigureText(q.gain_margin_db_min, format)), met(TRequirement::GainMargin)},
        {QStringLiteral("Запас по запаздыванию, с"), Figure(m.delay_margin_s, format),
         ge.arg(FigureText(q.delay_margin_s_min, format)), met(TRequirement::DelayMargin)},
        {QStringLiteral("Ms (пик чувствительности)"), Figure(ms, format),
         le.arg(FigureText(q.sensitivity_peak_max, format)), met(TRequirement::SensitivityPeak)},
        {QStringLiteral("Mt (пик дополнительной чувствительности)"),
         Figure(u.robustness ? std::optional<double>(u.robustness->complementary_peak) : none,
                format),
         QString(), true},
        {QStringLiteral("Дисковый запас α"),
         Figure(u.robustness ? std::optional<double>(u.robustness->disk_margin) : none, format),
         QString(), true},
        {QStringLiteral("Пиковая команда (Эйлер)"), Figure(u.peak_command, format),
         le.arg(FigureText(q.peak_command_max, format)), met(TRequirement::PeakCommand)},
    };
    for (TGearRatio g : AllGearRatios)
        rows.push_back(
            {QStringLiteral("Устойчиво при %1 ∈").arg(QString::fromLatin1(GearRatioName(g))),
             RangesText(u.RangesOf(g), format), QString(), true});
    figures_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TRow& r = rows[static_cast<std::size_t>(i)];
        figures_->SetCell(i, 0, r.name);
        figures_->SetCell(i, 1, r.value);
        figures_->SetCell(i, 2, r.requirement);
        const bool checked = !r.requirement.isEmpty();
        figures_->SetCell(i, 3,
                          !checked ? QString()
                          : r.met  ? QStringLiteral("✓ да")
                                   : QStringLiteral("✗ нет"));
        figures_->SetCellMarked(i, 3, checked && !r.met);
    }
    figures_->FitToContents();
}

void TTuningWindow::ShowResponse() {
    TTuningChartsInput in;
    in.update = update_.get();
    in.designed_exact = designed_exact_.get();
    in.designed_poles = &designed_poles_;
    in.designed_locus_value = Designed(chart_tabs_->LocusRatio());
    in.compared = &compared_;
    in.requirements = &requirements_;
    chart_tabs_->Show(in);
}

} // namespace pitchap
