// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/analysis_window.h"

#include "app/analysis/analysis_charts.h"
#include "app/analysis/parameter_spread_section.h"
#include "app/chart/figure_text.h"
#include "app/chart/plane_chart_view.h"
#include "app/language/regime_name.h"
#include "app/program/application.h"
#include "app/widgets/copyable_table.h"
#include "app/widgets/no_design_note.h"
#include "app/widgets/number_qtext.h"
#include "app/widgets/user_text.h"
#include "core/analysis/exact_response.h"
#include "core/model/flight_regimes.h"

#include <QChart>
#include <QCoreApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace pitchap {

namespace {

// A response overshooting by more than this, in percent, is marked in the
// cross table, as is one that does not settle.
constexpr double MarkedOvershootPercent = 10.0;

// Translated unit and absent-figure words shared by the tables and notes.
QString Seconds() {
    return QCoreApplication::translate("AnalysisWindow", "с");
}
QString NotReached() {
    return QCoreApplication::translate("AnalysisWindow", "не достигнуто");
}
QString NotSettled() {
    return QCoreApplication::translate("AnalysisWindow", "не установился");
}
// What the cross table shows where a response has no figure.
const QString NoFigure = QStringLiteral("–");

// The same "i: name" form the regime chart's legend uses.
QString RegimeName(int i) {
    const std::string_view name = FlightRegimes[static_cast<std::size_t>(i)].name;
    return QStringLiteral("%1: %2").arg(i).arg(ShownRegimeName(name));
}

// A wrapped label whose text the user can select and copy.
QLabel* NewNote(QWidget* parent) {
    QLabel* label = NewPlainLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A chart over time t or, on a logarithmic axis, frequency ω.
TPlaneChartView* NewTimeChart(const QString& title, QWidget* parent) {
    // The frequency chart passes true where this one passes false.
    auto* view = new TPlaneChartView(false, QCoreApplication::translate("AnalysisWindow", "t, с"),
                                     QStringLiteral("h(t)"), QStringLiteral("t"),
                                     QCoreApplication::translate("AnalysisWindow", "с"), parent);
    view->chart()->setTitle(title);
    return view;
}
TPlaneChartView* NewFrequencyChart(const QString& title, const QString& y_title, QWidget* parent) {
    auto* view = new TPlaneChartView(
        true, QCoreApplication::translate("AnalysisWindow", "ω, рад/с"), y_title,
        QStringLiteral("ω"), QCoreApplication::translate("AnalysisWindow", "рад/с"), parent);
    view->chart()->setTitle(title);
    return view;
}

TCopyableTable* NewTable(int rows, const QStringList& columns, const QStringList& row_headings,
                         QWidget* parent) {
    auto* table = new TCopyableTable(rows, columns, parent);
    table->setVerticalHeaderLabels(row_headings);
    return table;
}

// A figure text, or the given words where the figure is absent.
QString OrElse(std::optional<double> value, const QString& unit, const QString& absent,
               const TFormatSettings& format) {
    // Shows absent in place of the figure when value is empty.
    return value ? FigureText(value, unit, format) : absent;
}

// The figures column of one response.
QStringList FigureColumn(const TStepMetrics& m, const TFormatSettings& format) {
    // Eight entries in the order of figures_'s row headings; the two must change together.
    return {FigureText(m.peak_value, QString(), format),
            FigureText(m.peak_time_s, Seconds(), format),
            FigureText(m.overshoot_percent, QStringLiteral("%"), format),
            OrElse(m.rise_time_s, Seconds(), NotReached(), format),
            OrElse(m.reach_time_s, Seconds(), NotReached(), format),
            OrElse(m.settling_time_5_s, Seconds(), NotSettled(), format),
            OrElse(m.settling_time_2_s, Seconds(), NotSettled(), format),
            FigureText(m.final_value, format)};
}

// What the analysis says about the Euler run at the simulation's step.
QString EulerNoteText(const TBuildAnalysis& analysis, const TFormatSettings& format) {
    const QString step = FigureText(SimulationStep, Seconds(), format);
    const double growth = analysis.loop.euler_growth;
    QStringList lines;
    // The line about an interrupted Euler run comes first, when there was one.
    if (!analysis.euler_error.empty())
        lines << QCoreApplication::translate("AnalysisWindow", "Расчет методом Эйлера прерван: %1.")
                     .arg(QString::fromStdString(analysis.euler_error));
    // A growth factor above 1 with stable poles means Euler diverges although the system does not;
    // otherwise only the factor is stated.
    if (growth > 1.0 && analysis.loop.poles.stable) {
        lines << QCoreApplication::translate(
                     "AnalysisWindow",
                     "Шаг метода Эйлера H = %1 слишком велик для этой системы: "
                     "max|1 + λH| = %2 > 1, и расчет методом Эйлера расходится, хотя "
                     "сама система устойчива.")
                     .arg(step, FigureText(growth, format));
    } else {
        lines << QCoreApplication::translate(
                     "AnalysisWindow", "Множитель роста метода Эйлера max|1 + λH| = %1 при H = %2.")
                     .arg(FigureText(growth, format), step);
    }
    // An unstable loop adds a line that the exact response diverges too.
    if (!analysis.loop.poles.stable)
        lines << QCoreApplication::translate("AnalysisWindow",
                                             "Система неустойчива: расходится и точное решение.");
    if (analysis.loop.euler_max_error)
        lines << QCoreApplication::translate(
                     "AnalysisWindow",
                     "Наибольшее отклонение |Эйлер − точное| на отсчетах 2 … 10000: %1.")
                     .arg(FigureText(*analysis.loop.euler_max_error, format));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The window is built once and its contents filled on each Refresh.
TAnalysisWindow::TAnalysisWindow(QWidget* parent) : TForm(parent) {
    // Makes the widget a window of its own even though it has a parent.
    setWindowFlag(Qt::Window);
    setWindowTitle(QCoreApplication::translate("AnalysisWindow", "Анализ системы"));
    resize(980, 720);

    // A zero-interval single-shot timer moves the refresh to the event loop. Starting it again
    // restarts it, so several SetDesign calls in one pass give a single Refresh.
    refresh_timer_ = new QTimer(this);
    refresh_timer_->setSingleShot(true);
    refresh_timer_->setInterval(0);
    connect(refresh_timer_, &QTimer::timeout, this, [this] {
        // Checked when the timer fires: a window hidden by then is refreshed by showEvent instead.
        if (stale_ && isVisible())
            CallEventHandler([this] { Refresh(); });
    });

    auto* layout = new QVBoxLayout(this);
    // Page 0 is the no-design note and page 1 is the analysis, as Refresh's setCurrentIndex(1)
    // expects.
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    no_design_ = new TNoDesignNote(
        QCoreApplication::translate("AnalysisWindow", "Анализ строится по последнему расчету, в "
                                                      "котором удалось найти передаточные числа."),
        pages_);
    pages_->addWidget(no_design_);

    auto* analysis_page = new QWidget(pages_);
    auto* analysis_layout = new QVBoxLayout(analysis_page);
    analysis_layout->setContentsMargins(0, 0, 0, 0);
    heading_ = NewNote(analysis_page);
    analysis_layout->addWidget(heading_);
    sections_ = new QTabWidget(analysis_page);
    analysis_layout->addWidget(sections_, 1);
    pages_->addWidget(analysis_page);

    // The figures.
    auto* figures_page = new QWidget(sections_);
    auto* figures_layout = new QVBoxLayout(figures_page);
    // Eight rows, filled by FigureColumn in the same order.
    figures_ = NewTable(8,
                        {QCoreApplication::translate("AnalysisWindow", "Метод Эйлера"),
                         QCoreApplication::translate("AnalysisWindow", "Точное решение")},
                        {QCoreApplication::translate("AnalysisWindow", "Максимум h"),
                         QCoreApplication::translate("AnalysisWindow", "Время максимума"),
                         QCoreApplication::translate("AnalysisWindow", "Перерегулирование"),
                         QCoreApplication::translate("AnalysisWindow", "Время нарастания 10–90 %"),
                         QCoreApplication::translate("AnalysisWindow", "Время достижения 1"),
                         QCoreApplication::translate("AnalysisWindow", "Время установления (±5 %)"),
                         QCoreApplication::translate("AnalysisWindow", "Время установления (±2 %)"),
                         QCoreApplication::translate("AnalysisWindow", "h в конце расчета")},
                        figures_page);
    figures_layout->addWidget(figures_, 0, Qt::AlignLeft);
    euler_note_ = NewNote(figures_page);
    figures_layout->addWidget(euler_note_);
    figures_layout->addStretch(1);
    sections_->addTab(figures_page, QCoreApplication::translate("AnalysisWindow", "Показатели"));

    // The poles.
    auto* poles_page = new QWidget(sections_);
    auto* poles_layout = new QVBoxLayout(poles_page);
    // Four rows, one for each pole ShowPoles reads.
    poles_ = NewTable(
        4,
        {QCoreApplication::translate("AnalysisWindow", "Re λ, 1/с"),
         QCoreApplication::translate("AnalysisWindow", "Im λ, рад/с"), QStringLiteral("ζ"),
         QCoreApplication::translate("AnalysisWindow", "ωn, рад/с")},
        {QStringLiteral("λ1"), QStringLiteral("λ2"), QStringLiteral("λ3"), QStringLiteral("λ4")},
        poles_page);
    poles_layout->addWidget(poles_, 0, Qt::AlignLeft);
    verdict_ = NewNote(poles_page);
    poles_layout->addWidget(verdict_);
    pole_map_ = new TPlaneChartView(
        false, QCoreApplication::translate("AnalysisWindow", "Re λ, 1/с"),
        QCoreApplication::translate("AnalysisWindow", "Im λ, рад/с"), QStringLiteral("Re λ"),
        QCoreApplication::translate("AnalysisWindow", "1/с"), poles_page);
    pole_map_->chart()->setTitle(
        QCoreApplication::translate("AnalysisWindow", "Полюса замкнутой системы"));
    poles_layout->addWidget(pole_map_, 1);
    sections_->addTab(poles_page, QCoreApplication::translate("AnalysisWindow", "Полюса"));

    // The Bode diagram and the margins.
    auto* bode_page = new QWidget(sections_);
    auto* bode_layout = new QVBoxLayout(bode_page);
    magnitude_chart_ = NewFrequencyChart(
        QCoreApplication::translate("AnalysisWindow", "ЛАЧХ разомкнутого контура"),
        QCoreApplication::translate("AnalysisWindow", "|L|, дБ"), bode_page);
    phase_chart_ =
        NewFrequencyChart(QCoreApplication::translate("AnalysisWindow", "ФЧХ разомкнутого контура"),
                          QStringLiteral("arg L, °"), bode_page);
    // Rows for the gain, phase and delay margins, filled by ShowMargins.
    margins_ = NewTable(3,
                        {QCoreApplication::translate("AnalysisWindow", "Запас"),
                         QCoreApplication::translate("AnalysisWindow", "Частота, рад/с")},
                        {QCoreApplication::translate("AnalysisWindow", "Запас по амплитуде"),
                         QCoreApplication::translate("AnalysisWindow", "Запас по фазе"),
                         QCoreApplication::translate("AnalysisWindow", "Запас по запаздыванию")},
                        bode_page);
    bode_layout->addWidget(magnitude_chart_, 1);
    bode_layout->addWidget(phase_chart_, 1);
    bode_layout->addWidget(margins_, 0, Qt::AlignLeft);
    sections_->addTab(bode_page, QCoreApplication::translate("AnalysisWindow", "ЛАЧХ и ФЧХ"));

    // Both responses, and again what the Euler run is worth.
    auto* responses_page = new QWidget(sections_);
    auto* responses_layout = new QVBoxLayout(responses_page);
    responses_note_ = NewNote(responses_page);
    responses_layout->addWidget(responses_note_);
    responses_chart_ =
        NewTimeChart(QCoreApplication::translate(
                         "AnalysisWindow", "Переходной процесс: метод Эйлера и точное решение"),
                     responses_page);
    // The right axis carries the Euler-minus-exact column.
    responses_chart_->SetRightTitle(
        QCoreApplication::translate("AnalysisWindow", "Эйлер − точное"));
    responses_layout->addWidget(responses_chart_, 1);
    sections_->addTab(responses_page,
                      QCoreApplication::translate("AnalysisWindow", "Эйлер и точное"));

    // The regimes.
    regimes_chart_ = NewTimeChart(
        QCoreApplication::translate(
            "AnalysisWindow",
            "Переходные процессы в восьми режимах (каждый со своими передаточными числами)"),
        sections_);
    regimes_chart_->chart()->legend()->setAlignment(Qt::AlignRight);
    sections_->addTab(regimes_chart_,
                      QCoreApplication::translate("AnalysisWindow", "Режимы полета"));

    auto* cross_page = new QWidget(sections_);
    auto* cross_layout = new QVBoxLayout(cross_page);
    auto* cross_note = NewNote(cross_page);
    cross_note->setText(QCoreApplication::translate(
        "AnalysisWindow",
        "Строка — режим, для которого рассчитаны передаточные числа; столбец — режим, в котором "
        "с ними летят. Отмечены процессы с перерегулированием больше 10 % и неустановившиеся "
        "(–)."));
    cross_layout->addWidget(cross_note);
    QStringList columns, rows;
    // Columns are numbered and rows named, one for each regime.
    for (int i = 0; i < RegimeCount; ++i) {
        columns << QString::number(i);
        rows << RegimeName(i);
    }
    cross_layout->addWidget(NewPlainLabel(
        QCoreApplication::translate("AnalysisWindow", "Перерегулирование, %"), cross_page));
    overshoot_ = NewTable(RegimeCount, columns, rows, cross_page);
    cross_layout->addWidget(overshoot_, 0, Qt::AlignLeft);
    cross_layout->addWidget(NewPlainLabel(
        QCoreApplication::translate("AnalysisWindow", "Время установления (±5 %), с"), cross_page));
    settling_ = NewTable(RegimeCount, columns, rows, cross_page);
    cross_layout->addWidget(settling_, 0, Qt::AlignLeft);
    cross_layout->addStretch(1);
    sections_->addTab(cross_page,
                      QCoreApplication::translate("AnalysisWindow", "Перекрестная таблица"));
    // Kept so that IsRegimeSection can recognise the cross table's tab.
    cross_page_ = cross_page;

    spread_ = new TParameterSpreadSection(NumberFormat(), sections_);
    sections_->addTab(spread_, QCoreApplication::translate("AnalysisWindow", "Разброс параметров"));

    // Object names let each widget be found by name.
    sections_->setObjectName(QStringLiteral("sections"));
    figures_->setObjectName(QStringLiteral("figures_table"));
    spread_->setObjectName(QStringLiteral("spread_section"));
    no_design_->setObjectName(QStringLiteral("no_design_note"));
    euler_note_->setObjectName(QStringLiteral("euler_note"));
    poles_->setObjectName(QStringLiteral("poles_table"));
    verdict_->setObjectName(QStringLiteral("stability_verdict"));
    margins_->setObjectName(QStringLiteral("margins_table"));
    magnitude_chart_->setObjectName(QStringLiteral("magnitude_chart"));
    phase_chart_->setObjectName(QStringLiteral("phase_chart"));
    responses_note_->setObjectName(QStringLiteral("responses_note"));
    responses_chart_->setObjectName(QStringLiteral("responses_chart"));
    regimes_chart_->setObjectName(QStringLiteral("regimes_chart"));
    overshoot_->setObjectName(QStringLiteral("overshoot_table"));
    settling_->setObjectName(QStringLiteral("settling_table"));

    // The cross table is computed only when a regime tab is first chosen.
    connect(sections_, &QTabWidget::currentChanged, this, [this](int index) {
        if (IsRegimeSection(index))
            CallEventHandler([this] { ShowRegimes(); });
    });
    // Every chart starts with the current number format.
    for (TPlaneChartView* chart : Charts())
        chart->SetNumberFormat(NumberFormat());
    // Until a design arrives, only the note is shown.
    pages_->setCurrentWidget(no_design_);
}

TAnalysisWindow::~TAnalysisWindow() = default;

// The five chart views, all of which follow the number format.
std::vector<TPlaneChartView*> TAnalysisWindow::Charts() const {
    return {pole_map_, magnitude_chart_, phase_chart_, responses_chart_, regimes_chart_};
}

// Only rewrites texts in the new format and computes nothing again. The analysis is shown only
// when there is one, and the cross table only when it has been computed.
void TAnalysisWindow::NumberFormatChanged() {
    for (TPlaneChartView* chart : Charts())
        chart->SetNumberFormat(NumberFormat());
    spread_->SetNumberFormat(NumberFormat());
    if (analysis_ && design_)
        ShowAnalysis();
    if (cross_table_)
        ShowCrossTable();
}

// The spread section gets the design at once; the analysis waits until the window is visible,
// either through the timer or through showEvent.
void TAnalysisWindow::SetDesign(const TDesign& design) {
    design_ = design;
    stale_ = true;
    spread_->SetDesign(design);
    if (isVisible())
        refresh_timer_->start();
}

// True while a refresh is queued and has not yet run.
bool TAnalysisWindow::RefreshPending() const {
    return refresh_timer_->isActive();
}

// Refreshes before the base shows the window, so a stale analysis does not show.
void TAnalysisWindow::showEvent(QShowEvent* event) {
    if (stale_)
        CallEventHandler([this] { Refresh(); });
    TForm::showEvent(event);
}

// stale_ is cleared first. Without a design the note page is shown. Otherwise the build is
// analysed anew on every refresh.
void TAnalysisWindow::Refresh() {
    stale_ = false;
    if (!design_) {
        pages_->setCurrentWidget(no_design_);
        return;
    }
    analysis_ = std::make_unique<TBuildAnalysis>(AnalyseBuild(*design_));
    ShowAnalysis();
    // The cross table takes no design and is kept once made, so it is computed at most once for
    // the window.
    if (IsRegimeSection(sections_->currentIndex()))
        ShowRegimes();
    pages_->setCurrentIndex(1);
}

void TAnalysisWindow::ShowAnalysis() {
    // Requires both design_ and analysis_ to be set.
    const TDesign& d = *design_;
    const TFormatSettings& format = NumberFormat();
    heading_->setText(
        QCoreApplication::translate(
            "AnalysisWindow", "Последний расчет: C1 = %1; C2 = %2; C3 = %3; C4 = %4; C5 = %5; "
                              "mu = %6; iv = %7; nu = %8")
            .arg(NumberText(d.C1, format), NumberText(d.C2, format), NumberText(d.C3, format),
                 NumberText(d.C4, format), NumberText(d.C5, format), NumberText(d.mu, format),
                 NumberText(d.iv, format), NumberText(d.nu, format)));
    ShowFigures();
    ShowPoles();
    ShowMargins();
    magnitude_chart_->Show(BodeMagnitudeData(*analysis_, format));
    phase_chart_->Show(BodePhaseData(*analysis_, format));
    responses_chart_->Show(EulerAndExactData(*analysis_));
}

// Without Euler metrics, the Euler column shows a dash in each of the same number of rows.
void TAnalysisWindow::ShowFigures() {
    const TFormatSettings& format = NumberFormat();
    const QStringList exact = FigureColumn(analysis_->loop.exact_metrics, format);
    const QStringList euler = analysis_->euler_metrics
                                  ? FigureColumn(*analysis_->euler_metrics, format)
                                  : QStringList(exact.size(), QStringLiteral("—"));
    for (int row = 0; row < exact.size(); ++row) {
        figures_->SetCell(row, 0, euler[row]);
        figures_->SetCell(row, 1, exact[row]);
    }
    figures_->FitToContents();
    euler_note_->setText(EulerNoteText(*analysis_, format));
    // The responses tab repeats the same note.
    responses_note_->setText(euler_note_->text());
}

void TAnalysisWindow::ShowPoles() {
    const TFormatSettings& format = NumberFormat();
    const TClosedLoopPoles& poles = analysis_->loop.poles;
    // The four closed-loop poles, in the table's rows λ1 … λ4.
    for (int row = 0; row < 4; ++row) {
        const TPole& pole = poles.poles[static_cast<std::size_t>(row)];
        poles_->SetCell(row, 0, FigureText(pole.re, format));
        poles_->SetCell(row, 1, FigureText(pole.im, format));
        poles_->SetCell(row, 2, FigureText(pole.zeta, format));
        poles_->SetCell(row, 3, FigureText(pole.wn_rad_s, format));
    }
    poles_->FitToContents();
    pole_map_->Show(PoleMapData(poles));
    verdict_->setText(
        poles.stable
            ? QCoreApplication::translate("AnalysisWindow",
                                          "Замкнутая система устойчива: все полюса лежат в левой "
                                          "полуплоскости (Re λ < 0).")
            : QCoreApplication::translate(
                  "AnalysisWindow", "Замкнутая система неустойчива: есть полюса с Re λ ≥ 0."));
    // A stable verdict is green, an unstable one dark red and bold.
    verdict_->setStyleSheet(poles.stable ? QStringLiteral("color: darkgreen")
                                         : QStringLiteral("color: darkred; font-weight: bold"));
}

// The gain margin is always written; each other cell shows a dash where its figure is absent.
void TAnalysisWindow::ShowMargins() {
    const TFormatSettings& format = NumberFormat();
    const TLoopMargins& m = analysis_->loop.margins;
    const QString none = QStringLiteral("—");
    margins_->SetCell(
        0, 0,
        FigureText(m.gain_margin_db, QCoreApplication::translate("AnalysisWindow", "дБ"), format));
    margins_->SetCell(0, 1, OrElse(m.phase_crossover_rad_s, QString(), none, format));
    margins_->SetCell(1, 0, OrElse(m.phase_margin_deg, QStringLiteral("°"), none, format));
    margins_->SetCell(1, 1, OrElse(m.gain_crossover_rad_s, QString(), none, format));
    margins_->SetCell(2, 0, OrElse(m.delay_margin_s, Seconds(), none, format));
    margins_->SetCell(2, 1, OrElse(m.delay_crossover_rad_s, QString(), none, format));
    margins_->FitToContents();
}

// True for the regime chart's tab and the cross table's tab, the two that need the cross table.
bool TAnalysisWindow::IsRegimeSection(int index) const {
    QWidget* section = sections_->widget(index);
    return section == regimes_chart_ || section == cross_page_;
}

// Returns at once once the table exists, so later calls only show it.
void TAnalysisWindow::ShowRegimes() {
    if (cross_table_)
        return;
    cross_table_ = std::make_unique<TRegimeCrossTable>(ComputeRegimeCrossTable());
    regimes_chart_->Show(RegimeResponsesData(*cross_table_));
    ShowCrossTable();
}

// Row i is the regime the design was made for, column j the regime it is flown in.
void TAnalysisWindow::ShowCrossTable() {
    const TFormatSettings& format = NumberFormat();
    for (int i = 0; i < RegimeCount; ++i)
        for (int j = 0; j < RegimeCount; ++j) {
            const TRegimeFlight& flight =
                cross_table_->flights[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            const std::optional<TStepMetrics>& m = flight.metrics;
            overshoot_->SetCell(i, j,
                                m ? FigureText(m->overshoot_percent, QString(), format) : NoFigure);
            settling_->SetCell(i, j,
                               m && m->settling_time_5_s ? FigureText(*m->settling_time_5_s, format)
                                                         : NoFigure);
            // A flight is marked when it has no metrics, does not settle within ±5 %, has no
            // overshoot figure, or overshoots by more than 10 %.
            const bool marked = !m || !m->settling_time_5_s || !m->overshoot_percent ||
                                *m->overshoot_percent > MarkedOvershootPercent;
            overshoot_->SetCellMarked(i, j, marked);
            settling_->SetCellMarked(i, j, marked);
            if (!flight.error.empty()) {
                // A tool tip reads a text that looks like markup as rich text.
                const QString error =
                    Qt::convertFromPlainText(QString::fromStdString(flight.error));
                overshoot_->item(i, j)->setToolTip(error);
                settling_->item(i, j)->setToolTip(error);
            }
        }
    // Sized after every cell is set, so the widths fit the final text.
    overshoot_->FitToContents();
    settling_->FitToContents();
}

} // namespace pitchap
