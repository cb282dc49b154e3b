// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_window.h"
#include "app/program/number_format.h"

#include "app/analysis/analysis_chart_view.h"
#include "app/analysis/figure_text.h"
#include "app/chart/axis_scaling.h"
#include "app/program/application.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/number_qtext.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/model/errors.h"
#include "core/model/step_metrics.h"
#include "core/text/number_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {
namespace {

constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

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

QString Figure(const std::optional<double>& value) {
    return value ? FigureText(*value) : QStringLiteral("—");
}

QString RangesText(const std::vector<TStabilityInterval>& ranges) {
    if (ranges.empty())
        return QStringLiteral("нет");
    QStringList parts;
    for (const TStabilityInterval& r : ranges)
        parts << QStringLiteral("(%1; %2)").arg(FigureText(r.from), FigureText(r.to));
    return parts.join(QStringLiteral(" ∪ "));
}

} // namespace

TTuningWindow::TTuningWindow(QWidget* parent) : TForm(parent) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Настройка автопилота"));
    resize(1100, 760);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, [this] { CallEventHandler([this] { Flush(); }); });

    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    no_design_ = new QLabel(
        QStringLiteral("Настройка начинается с последнего расчета, в котором удалось найти "
                       "передаточные числа.\nВведите коэффициенты C1 … C5 (или выберите режим "
                       "полета) и нажмите «Построить» в главном окне."),
        pages_);
    no_design_->setAlignment(Qt::AlignCenter);
    no_design_->setWordWrap(true);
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
        controls->addWidget(new QLabel(QString::fromLatin1(GearRatioName(g)), controls_box), row,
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
        r.message = new QLabel(controls_box);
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
    page_layout->addWidget(controls_box);

    euler_note_ = new QLabel(page);
    euler_note_->setWordWrap(true);
    page_layout->addWidget(euler_note_);

    auto* results = new QHBoxLayout;
    response_chart_ = new TAnalysisChartView(false, QStringLiteral("t, с"), QStringLiteral("h"),
                                             QStringLiteral("t"), QStringLiteral("с"), page);
    response_chart_->setMinimumSize(420, 320);
    // The table keeps the height of its rows; the chart takes the rest.
    auto* table_layout = new QVBoxLayout;
    figures_ = new TCopyableTable(0,
                                  {QStringLiteral("Показатель"), QStringLiteral("Значение"),
                                   QStringLiteral("Требование"), QStringLiteral("Выполнено")},
                                  page);
    table_layout->addWidget(figures_);
    table_layout->addStretch(1);
    results->addWidget(response_chart_, 1);
    results->addLayout(table_layout);
    page_layout->addLayout(results, 1);
    pages_->addWidget(page);
}

TTuningWindow::~TTuningWindow() = default;

double TTuningWindow::Designed(TGearRatio g) const {
    return designed_ ? GearRatioOf(*designed_, g) : 0.0;
}

void TTuningWindow::SetDesign(const TLoopDesign& design) {
    designed_ = design;
    tuned_ = design;
    designed_exact_ = AnalyseDesign(design).exact;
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
    r.field->setText(NumberText(GearRatioOf(tuned_, g)));
}

void TTuningWindow::SliderMoved(TGearRatio g, int position) {
    if (!designed_)
        return;
    GearRatioOf(tuned_, g) = SliderValue(position, Designed(g));
    TRatioRow& r = rows_[Index(g)];
    r.message->clear();
    r.field->setText(NumberText(GearRatioOf(tuned_, g)));
    Schedule();
}

void TTuningWindow::FieldEdited(TGearRatio g) {
    if (!designed_)
        return;
    TRatioRow& r = rows_[Index(g)];
    const QString text = r.field->text().trimmed();
    double value = 0;
    try {
        value = StrToFloat(text.toStdString(), FormatSettings);
    } catch (const EConvertError&) {
        r.message->setText(QStringLiteral("«%1» — не число; оставлено %2")
                               .arg(text, NumberText(GearRatioOf(tuned_, g))));
        return;
    }
    if (!std::isfinite(value)) {
        r.message->setText(QStringLiteral("Нужно конечное число; оставлено %1")
                               .arg(NumberText(GearRatioOf(tuned_, g))));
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
    request.design.Tnu = tuned_.iv / tuned_.nu;
    request.design.designed_mu = designed_->mu;
    request.design.designed_iv = designed_->iv;
    request.design.designed_nu = designed_->nu;
    request.design.designed_Tnu = designed_->iv / designed_->nu;
    update_ = std::make_unique<TTuningUpdate>(UpdateTuning(request));
    euler_note_->setText(update_->euler_error
                             ? QStringLiteral("Расчет методом Эйлера прерван: %1")
                                   .arg(QString::fromStdString(*update_->euler_error))
                             : QString());
    euler_note_->setVisible(update_->euler_error.has_value());
    ShowFigures();
    ShowResponse();
}

void TTuningWindow::ShowFigures() {
    const TTuningUpdate& u = *update_;
    const TDesignRequirements& q = requirements_;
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
        {QStringLiteral("Перерегулирование (Эйлер), %"), Figure(euler ? e.overshoot_percent : none),
         le.arg(FigureText(q.overshoot_percent_max)), met(TRequirement::Overshoot)},
        {QStringLiteral("Перерегулирование (точное), %"), Figure(x.overshoot_percent),
         le.arg(FigureText(q.overshoot_percent_max)),
         at_most(x.overshoot_percent, q.overshoot_percent_max)},
        {QStringLiteral("Время регулирования 5 % (Эйлер), с"),
         Figure(euler ? e.settling_time_5_s : none), le.arg(FigureText(q.settling_time_5_s_max)),
         met(TRequirement::SettlingTime)},
        {QStringLiteral("Время регулирования 5 % (точное), с"), Figure(x.settling_time_5_s),
         le.arg(FigureText(q.settling_time_5_s_max)),
         at_most(x.settling_time_5_s, q.settling_time_5_s_max)},
        {QStringLiteral("Время нарастания (точное), с"), Figure(x.rise_time_s), QString(), true},
        {QStringLiteral("Наименьшее демпфирование комплексных полюсов"), Figure(zeta),
         ge.arg(FigureText(q.damping_ratio_min)), met(TRequirement::Damping)},
        {QStringLiteral("Запас по фазе, °"), Figure(m.phase_margin_deg),
         ge.arg(FigureText(q.phase_margin_deg_min)), met(TRequirement::PhaseMargin)},
        {QStringLiteral("Запас по амплитуде, дБ"), FigureText(m.gain_margin_db),
         ge.arg(FigureText(q.gain_margin_db_min)), met(TRequirement::GainMargin)},
        {QStringLiteral("Запас по запаздыванию, с"), Figure(m.delay_margin_s),
         ge.arg(FigureText(q.delay_margin_s_min)), met(TRequirement::DelayMargin)},
        {QStringLiteral("Ms (пик чувствительности)"), Figure(ms),
         le.arg(FigureText(q.sensitivity_peak_max)), met(TRequirement::SensitivityPeak)},
        {QStringLiteral("Mt (пик дополнительной чувствительности)"),
         Figure(u.robustness ? std::optional<double>(u.robustness->complementary_peak) : none),
         QString(), true},
        {QStringLiteral("Дисковый запас α"),
         Figure(u.robustness ? std::optional<double>(u.robustness->disk_margin) : none), QString(),
         true},
        {QStringLiteral("Пиковая команда (Эйлер)"), Figure(u.peak_command),
         le.arg(FigureText(q.peak_command_max)), met(TRequirement::PeakCommand)},
    };
    for (TGearRatio g : AllGearRatios)
        rows.push_back(
            {QStringLiteral("Устойчиво при %1 ∈").arg(QString::fromLatin1(GearRatioName(g))),
             RangesText(u.RangesOf(g)), QString(), true});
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
    const TTuningUpdate& u = *update_;
    const TSampleArray& exact = *u.analysis.exact;
    const TSampleArray* euler = u.euler.get();
    TChartData data;
    TChartColumn exact_h{QStringLiteral("точное решение"), QPen(Qt::blue, 2.5), {}};
    TChartColumn euler_h{QStringLiteral("метод Эйлера"), QPen(Qt::red, 1), {}};
    QPen dashed(Qt::darkGray, 1.5, Qt::DashLine);
    TChartColumn designed_h{QStringLiteral("по расчету"), dashed, {}};
    // Every sample: the readout and the CSV export hold the whole run, and the
    // chart's lines draw only what each pixel column shows.
    for (int k = 1; k <= TSampleArray::Count; ++k) {
        data.x.push_back(SampleTime(k));
        exact_h.y.push_back(exact[k]);
        euler_h.y.push_back(euler != nullptr ? (*euler)[k] : NoValue);
        designed_h.y.push_back(designed_exact_ ? (*designed_exact_)[k] : NoValue);
    }
    data.x_range = AxisRangeFor(0.0, data.x.back());
    std::vector<double> all;
    for (const auto* column : {&exact_h.y, &euler_h.y, &designed_h.y})
        for (double v : *column)
            if (std::fabs(v) <= 10) // a diverging run does not hide the others
                all.push_back(v);
    data.y_range = AxisRangeForData(all);
    data.columns.push_back(std::move(designed_h));
    data.columns.push_back(std::move(exact_h));
    if (euler != nullptr)
        data.columns.push_back(std::move(euler_h));
    response_chart_->Show(std::move(data));
}

} // namespace pitchap
