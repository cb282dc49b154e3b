// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/parameter_spread_section.h"

#include "app/analysis/parameter_spread_charts.h"
#include "app/chart/figure_text.h"
#include "app/chart/plane_chart_view.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"
#include "core/model/errors.h"
#include "core/text/number_text.h"

#include <QChart>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

namespace pitchap {

namespace {

// Every sample keeps two figures for the histograms: 16 MB at the most.
constexpr std::uint64_t MaxSamples = 1'000'000;
// The progress bar runs from 0 to this value. Poll multiplies the run's Share() by it.
constexpr int ProgressSteps = 1000;
// Often enough for a smooth bar, seldom enough to cost nothing.
constexpr int PollIntervalMs = 50;

// Shown in a cell when there is no value for it.
const QString None = QStringLiteral("—");

// The trimmed text must parse in full as an unsigned decimal. An empty string, a sign, trailing
// characters, or a value beyond the range of std::uint64_t all give nullopt.
std::optional<std::uint64_t> WholeNumber(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// The text is read with the separators of the given format. A conversion error, a non-finite value
// or a negative value gives nullopt, and zero is accepted.
std::optional<double> Percent(const QString& text, const TFormatSettings& format) {
    try {
        const double value = StrToFloat(text.trimmed().toStdString(), format);
        if (std::isfinite(value) && value >= 0)
            return value;
    } catch (const EConvertError&) {
    }
    return std::nullopt;
}

QLineEdit* NewField(const QString& text, int width, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setMaximumWidth(width);
    return field;
}

// A histogram chart counts samples along its y axis. Its legend is hidden because there is only
// one column.
TPlaneChartView* NewHistogram(const QString& title, const QString& x_title, const QString& x_unit,
                              QWidget* parent) {
    auto* view = new TPlaneChartView(false, x_title,
                                     QCoreApplication::translate("AnalysisWindow", "образцов"),
                                     x_title, x_unit, parent);
    view->chart()->setTitle(title);
    view->chart()->legend()->hide();
    return view;
}

} // namespace

TParameterSpreadSection::TParameterSpreadSection(const TFormatSettings& format, QWidget* parent)
    : QWidget(parent), format_(format) {
    // The timer calls Poll while a run is going. Start starts it, and every path through Stop
    // stops it.
    poll_timer_ = new QTimer(this);
    poll_timer_->setInterval(PollIntervalMs);
    connect(poll_timer_, &QTimer::timeout, this, [this] { Poll(); });

    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    layout->addLayout(controls);
    controls->addWidget(
        NewPlainLabel(QCoreApplication::translate("AnalysisWindow", "Разброс C1 … C5, ± %"), this));
    // The default of 20 % is written in the current format, so that Percent reads it back under
    // the same format.
    spread_ = NewField(NumberText(20.0, format_), 70, this);
    controls->addWidget(spread_);
    controls->addWidget(
        NewPlainLabel(QCoreApplication::translate("AnalysisWindow", "Число образцов"), this));
    samples_ = NewField(QStringLiteral("10000"), 90, this);
    controls->addWidget(samples_);
    controls->addWidget(
        NewPlainLabel(QCoreApplication::translate("AnalysisWindow", "Начальное число"), this));
    seed_ = NewField(QStringLiteral("1"), 170, this);
    controls->addWidget(seed_);
    start_ = new QPushButton(QCoreApplication::translate("AnalysisWindow", "Запустить"), this);
    controls->addWidget(start_);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, ProgressSteps);
    progress_->setValue(0);
    controls->addWidget(progress_, 1);
    cancel_ = new QPushButton(QCoreApplication::translate("AnalysisWindow", "Отменить"), this);
    cancel_->setEnabled(false);
    controls->addWidget(cancel_);
    // Pressing Enter in any of the three fields starts a run, just as the button does.
    for (QLineEdit* field : {spread_, samples_, seed_}) {
        connect(field, &QLineEdit::returnPressed, this, [this] { Start(); });
        connect(field, &QLineEdit::textChanged, this, &TParameterSpreadSection::FieldsChanged);
    }
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    layout->addWidget(status_);

    auto* results = new QHBoxLayout;
    layout->addLayout(results, 1);
    auto* tables = new QVBoxLayout;
    results->addLayout(tables);
    // The rows follow the order in which ShowResult writes them: samples, seed, spread, settled,
    // not settled, then one row for each of the three math errors.
    counts_ =
        new TCopyableTable(8, {QCoreApplication::translate("AnalysisWindow", "Значение")}, this);
    counts_->setVerticalHeaderLabels(
        {QCoreApplication::translate("AnalysisWindow", "Образцов"),
         QCoreApplication::translate("AnalysisWindow", "Начальное число"),
         QCoreApplication::translate("AnalysisWindow", "Разброс, ± %"),
         QCoreApplication::translate("AnalysisWindow", "Установились (±5 %)"),
         QCoreApplication::translate("AnalysisWindow", "Не установились"),
         QString::fromUtf8(MathErrorMessage(TMathError::InvalidOp)),
         QString::fromUtf8(MathErrorMessage(TMathError::ZeroDivide)),
         QString::fromUtf8(MathErrorMessage(TMathError::Overflow))});
    tables->addWidget(counts_);
    // Four figures, each with its count followed by min, 5 %, 50 %, 95 % and max, in the column
    // order that ShowResult fills.
    figures_ =
        new TCopyableTable(4,
                           {QCoreApplication::translate("AnalysisWindow", "Образцов"),
                            QCoreApplication::translate("AnalysisWindow", "Мин."),
                            QStringLiteral("5 %"), QStringLiteral("50 %"), QStringLiteral("95 %"),
                            QCoreApplication::translate("AnalysisWindow", "Макс.")},
                           this);
    figures_->setVerticalHeaderLabels(
        {QCoreApplication::translate("AnalysisWindow", "Перерегулирование, %"),
         QCoreApplication::translate("AnalysisWindow", "Время установления (±5 %), с"),
         QCoreApplication::translate("AnalysisWindow", "Время установления (±2 %), с"),
         QCoreApplication::translate("AnalysisWindow", "Время максимума, с")});
    tables->addWidget(NewPlainLabel(
        QCoreApplication::translate("AnalysisWindow", "По установившимся образцам"), this));
    tables->addWidget(figures_);
    // The sample with the largest overshoot: its index, its overshoot and its C1 … C5.
    worst_ = new TCopyableTable(
        7, {QCoreApplication::translate("AnalysisWindow", "Худший по перерегулированию")}, this);
    worst_->setVerticalHeaderLabels(
        {QCoreApplication::translate("AnalysisWindow", "Номер образца"),
         QCoreApplication::translate("AnalysisWindow", "Перерегулирование, %"),
         QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"),
         QStringLiteral("C5")});
    tables->addWidget(worst_);
    tables->addStretch(1);
    // The tables take the room their cells need; the charts the rest.
    for (TCopyableTable* table : {counts_, figures_, worst_}) {
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    auto* charts = new QVBoxLayout;
    results->addLayout(charts, 1);
    envelope_chart_ = new TPlaneChartView(
        false, QCoreApplication::translate("AnalysisWindow", "t, с"), QStringLiteral("h(t)"),
        QStringLiteral("t"), QCoreApplication::translate("AnalysisWindow", "с"), this);
    envelope_chart_->chart()->setTitle(
        QCoreApplication::translate("AnalysisWindow", "Огибающая h(t) по образцам"));
    charts->addWidget(envelope_chart_, 3);
    auto* histograms = new QHBoxLayout;
    charts->addLayout(histograms, 2);
    overshoot_chart_ =
        NewHistogram(QCoreApplication::translate("AnalysisWindow", "Перерегулирование"),
                     QStringLiteral("σ, %"), QStringLiteral("%"), this);
    settling_chart_ =
        NewHistogram(QCoreApplication::translate("AnalysisWindow", "Установление (±5 %)"),
                     QCoreApplication::translate("AnalysisWindow", "tу, с"),
                     QCoreApplication::translate("AnalysisWindow", "с"), this);
    histograms->addWidget(overshoot_chart_);
    histograms->addWidget(settling_chart_);
    for (TPlaneChartView* chart : {overshoot_chart_, settling_chart_, envelope_chart_})
        chart->SetNumberFormat(format_);

    poll_timer_->setObjectName(QStringLiteral("spread_poll_timer"));
    figures_->setObjectName(QStringLiteral("spread_figures_table"));
    spread_->setObjectName(QStringLiteral("spread_field"));
    samples_->setObjectName(QStringLiteral("spread_samples_field"));
    seed_->setObjectName(QStringLiteral("spread_seed_field"));
    start_->setObjectName(QStringLiteral("spread_start_button"));
    cancel_->setObjectName(QStringLiteral("spread_cancel_button"));
    progress_->setObjectName(QStringLiteral("spread_progress"));
    status_->setObjectName(QStringLiteral("spread_status"));
    counts_->setObjectName(QStringLiteral("spread_counts_table"));
    worst_->setObjectName(QStringLiteral("spread_worst_table"));
    overshoot_chart_->setObjectName(QStringLiteral("spread_overshoot_chart"));
    settling_chart_->setObjectName(QStringLiteral("spread_settling_chart"));
    envelope_chart_->setObjectName(QStringLiteral("spread_envelope_chart"));
    // This comes last because ClearResult writes into every table, chart and the status label, so
    // they must all exist first.
    ClearResult();
}

TParameterSpreadSection::~TParameterSpreadSection() = default;

// A new design drops any run and any result made for the old one.
void TParameterSpreadSection::SetDesign(const TDesign& design) {
    // This is read before run_ is reset, so the note about the interruption appears only when a
    // run was actually going.
    const bool was_running = Running();
    run_.reset();
    design_ = design;
    // An empty status here still leaves the hint unwritten, because result_ is not yet cleared.
    // ClearResult then finds the status empty and calls Stop again, which now writes the hint.
    Stop(was_running ? QCoreApplication::translate("AnalysisWindow",
                                                   "Расчет прерван новым расчетом в главном окне.")
                     : QString());
    ClearResult();
}

std::optional<double> TParameterSpreadSection::SpreadPercent() const {
    return Percent(spread_->text(), format_);
}

// Zero samples, or more than MaxSamples, count as invalid input.
std::optional<std::uint64_t> TParameterSpreadSection::Samples() const {
    const std::optional<std::uint64_t> samples = WholeNumber(samples_->text());
    if (!samples || *samples == 0 || *samples > MaxSamples)
        return std::nullopt;
    return samples;
}

// Any value of std::uint64_t is accepted, zero included.
std::optional<std::uint64_t> TParameterSpreadSection::Seed() const {
    return WholeNumber(seed_->text());
}

void TParameterSpreadSection::SetFields(double spread_percent, std::uint64_t samples,
                                        std::uint64_t seed) {
    // The spread is written in the current format, so SpreadPercent can read it back.
    spread_->setText(ExactNumberText(spread_percent, format_));
    samples_->setText(QString::number(samples));
    seed_->setText(QString::number(seed));
}

// Without a design there is nothing to vary, and the click does nothing.
void TParameterSpreadSection::Start() {
    if (!design_)
        return;
    const std::optional<double> spread = SpreadPercent();
    const std::optional<std::uint64_t> samples = Samples();
    const std::optional<std::uint64_t> seed = Seed();
    // The fields are checked in the order spread, samples, seed, so only the first bad one is
    // reported. A failed check goes through Stop and leaves the result on show.
    if (!spread)
        return Stop(
            QCoreApplication::translate("AnalysisWindow", "Разброс: введите число не меньше 0."));
    if (!samples)
        return Stop(QCoreApplication::translate(
            "AnalysisWindow", "Число образцов: введите целое число от 1 до 1000000."));
    if (!seed)
        return Stop(QCoreApplication::translate(
            "AnalysisWindow",
            "Начальное число: введите целое число от 0 до 18446744073709551615."));

    // A run that is still going is dropped before the settings are read into a new one.
    run_.reset();
    ClearResult(); // they belong to other settings
    const TDesign& d = *design_;
    TMonteCarloSettings s;
    // Only C1 … C5 are varied around these nominal values. mu, iv and nu are taken from the design
    // as they are.
    const double nominal[5] = {d.C1, d.C2, d.C3, d.C4, d.C5};
    std::copy(nominal, nominal + 5, s.nominal);
    s.mu = d.mu, s.iv = d.iv, s.nu = d.nu;
    s.spread_percent = *spread;
    s.seed = *seed;
    s.samples = *samples;
    // At least one thread is used, even if Qt reports fewer.
    s.threads = std::max(1, QThread::idealThreadCount());
    run_ = std::make_unique<TBackgroundRun<TSpreadWork>>(gate_, s);
    // The controls switch to their running state: Start is disabled, Cancel is enabled, and the
    // bar restarts from 0.
    progress_->setValue(0);
    start_->setEnabled(false);
    cancel_->setEnabled(true);
    status_->setText(QCoreApplication::translate("AnalysisWindow", "Идет расчет…"));
    poll_timer_->start();
}

// Cancel does nothing when no run is going. Otherwise the run is dropped, and the section is left
// without a result, because Start has already cleared it.
void TParameterSpreadSection::Cancel() {
    if (!Running())
        return;
    run_.reset();
    Stop(QCoreApplication::translate("AnalysisWindow", "Расчет отменен."));
}

// Each tick moves the bar. Once the run has finished, its result is taken once and run_ is
// released.
void TParameterSpreadSection::Poll() {
    if (!run_)
        return;
    progress_->setValue(static_cast<int>(run_->Share() * ProgressSteps));
    if (!run_->Finished())
        return;
    std::optional<TSpreadResult> result;
    try {
        result = run_->Take();
    } catch (const std::exception& e) {
        run_.reset();
        return Stop(QCoreApplication::translate("AnalysisWindow", "Расчет не удался: %1")
                        .arg(QString::fromUtf8(e.what())));
    }
    run_.reset();
    // result_ is set before Stop, so Stop with an empty status does not put the hint over the
    // result. ShowResult then writes the status "done".
    result_ = std::move(result);
    Stop(QString());
    progress_->setValue(ProgressSteps);
    ShowResult();
}

// Every way a run ends comes through here. An empty status with no result on show becomes the hint
// on how to start.
void TParameterSpreadSection::Stop(const QString& status) {
    poll_timer_->stop();
    start_->setEnabled(true);
    cancel_->setEnabled(false);
    status_->setText(status);
    if (status.isEmpty() && !result_)
        status_->setText(QCoreApplication::translate(
            "AnalysisWindow", "Нажмите «Запустить»: коэффициенты C1 … C5 каждого "
                              "образца берутся случайно в пределах разброса, "
                              "передаточные числа — последнего расчета."));
}

// The field is read under the old format before format_ changes, because the new separators might
// not parse it. Text that does not parse is left as typed.
void TParameterSpreadSection::SetNumberFormat(const TFormatSettings& format) {
    // A spread the field reads under the old format is written under the new.
    if (const std::optional<double> spread = Percent(spread_->text(), format_))
        spread_->setText(ExactNumberText(*spread, format));
    format_ = format;
    for (TPlaneChartView* chart : {overshoot_chart_, settling_chart_, envelope_chart_})
        chart->SetNumberFormat(format_);
    // A result is shown again under the new format only when no new run is going.
    if (result_ && !run_)
        ShowResult();
}

// The tables are emptied, and the charts show a default result and empty value lists.
// HistogramData then gives a single column with no points, and EnvelopeData gives a 0 … 1 y axis.
void TParameterSpreadSection::ClearResult() {
    result_.reset();
    progress_->setValue(0);
    for (TCopyableTable* table : {counts_, figures_, worst_}) {
        table->clearContents();
        table->FitToContents();
    }
    envelope_chart_->Show(EnvelopeData(TSpreadResult{}));
    overshoot_chart_->Show(
        HistogramData({}, QCoreApplication::translate("AnalysisWindow", "Образцов")));
    settling_chart_->Show(
        HistogramData({}, QCoreApplication::translate("AnalysisWindow", "Образцов")));
    // A status that is already set, such as a cancel or error message, is kept. Otherwise the hint
    // is written.
    if (status_->text().isEmpty())
        Stop(QString());
}

// Requires result_ to be set. Both callers check for this first.
void TParameterSpreadSection::ShowResult() {
    const TSpreadResult& r = *result_;
    const TMonteCarloSummary& s = r.summary;
    const std::uint64_t errors = s.invalid_op + s.zero_divide + s.overflow;
    const std::uint64_t counts[] = {s.samples, r.settings.seed};
    for (int row = 0; row < 2; ++row)
        counts_->SetCell(row, 0, QString::number(counts[row]));
    counts_->SetCell(2, 0, NumberText(r.settings.spread_percent, format_));
    // The samples that did not settle are those left over after the settled samples and the
    // errors. For example, 10 000 samples with 9 500 settled and 30 errors give 470.
    const std::uint64_t outcomes[] = {s.settled, s.samples - s.settled - errors, s.invalid_op,
                                      s.zero_divide, s.overflow};
    for (int row = 0; row < 5; ++row)
        counts_->SetCell(row + 3, 0, QString::number(outcomes[row]));

    const TFigureSpread* spreads[] = {&s.overshoot, &s.settling_5, &s.settling_2, &s.peak_time};
    for (int row = 0; row < 4; ++row) {
        const TFigureSpread& f = *spreads[row];
        figures_->SetCell(row, 0, QString::number(f.count));
        const double values[] = {f.min, f.p5, f.p50, f.p95, f.max};
        for (int column = 0; column < 5; ++column)
            figures_->SetCell(row, column + 1,
                              f.count > 0 ? FigureText(values[column], format_) : None);
    }

    // Without a worst sample, every one of the seven rows shows a dash.
    if (s.worst) {
        worst_->SetCell(0, 0, QString::number(s.worst->index));
        worst_->SetCell(1, 0, FigureText(*s.worst->metrics.overshoot_percent, format_));
        for (int k = 0; k < 5; ++k)
            worst_->SetCell(k + 2, 0, NumberText(s.worst->C[k], format_));
    } else {
        for (int row = 0; row < 7; ++row)
            worst_->SetCell(row, 0, None);
    }
    for (TCopyableTable* table : {counts_, figures_, worst_})
        table->FitToContents();

    // The histograms use the overshoot and the ±5 % settling time of each sample that produced
    // them.
    envelope_chart_->Show(EnvelopeData(r));
    overshoot_chart_->Show(HistogramData(
        r.overshoot_percent, QCoreApplication::translate("AnalysisWindow", "Образцов")));
    settling_chart_->Show(HistogramData(r.settling_time_5_s,
                                        QCoreApplication::translate("AnalysisWindow", "Образцов")));
    // The status gives both the number of samples drawn and the number that went into the
    // envelope.
    status_->setText(QCoreApplication::translate(
                         "AnalysisWindow", "Готово: %1 образцов, в огибающей %2 (без ошибок).")
                         .arg(s.samples)
                         .arg(r.envelope.samples));
}

} // namespace pitchap
