// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report/design_report.h"

#include "app/analysis/parameter_spread_charts.h"
#include "app/analysis/parameter_spread_section.h"
#include "app/chart/figure_text.h"
#include "app/chart/plane_chart_view.h"
#include "app/language/regime_name.h"
#include "app/language/translation.h"
#include "app/tuning/compared_design.h"
#include "app/tuning/regimes_panel.h"
#include "app/tuning/requirement_texts.h"
#include "app/tuning/tuning_charts.h"
#include "app/tuning/tuning_figures.h"
#include "app/widgets/copyable_table.h"
#include "core/analysis/closed_loop_analysis.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/tuning/gear_ratio.h"
#include "core/tuning/hand_set_design.h"
#include "core/tuning/regime_robustness.h"
#include "core/tuning/tuning_update.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QTableWidgetItem>

#include <memory>
#include <optional>
#include <utility>

namespace pitchap {

namespace {

// The report's texts, in one place.
namespace text {
// Each text is translated when called, under the context "DesignReport", so a report made after a
// language change uses the translators installed at that moment.
QString Title() {
    return QCoreApplication::translate("DesignReport", "Отчет о проекте автопилота тангажа");
}
QString NoName() {
    return QCoreApplication::translate("DesignReport", "без имени");
}
QString Project() {
    return QCoreApplication::translate("DesignReport", "Проект");
}
QString Program() {
    return QCoreApplication::translate("DesignReport", "Программа");
}
QString Date() {
    return QCoreApplication::translate("DesignReport", "Дата");
}
QString Regime() {
    return QCoreApplication::translate("DesignReport", "Режим полета");
}
QString NoRegime() {
    return QCoreApplication::translate("DesignReport", "не выбран");
}
QString Coefficients() {
    return QCoreApplication::translate("DesignReport", "Коэффициенты");
}
// This has the same context and source text as Project, so both always get the same translation.
// The two names only tell the section heading from the row label.
QString TitleSection() {
    return QCoreApplication::translate("DesignReport", "Проект");
}
QString RatiosSection() {
    return QCoreApplication::translate("DesignReport", "Передаточные числа");
}
QString Designed() {
    return QCoreApplication::translate("DesignReport", "рассчитанные");
}
QString InUse() {
    return QCoreApplication::translate("DesignReport", "используемые");
}
QString FiguresSection() {
    return QCoreApplication::translate("DesignReport", "Требования и показатели");
}
QString ChartsSection() {
    return QCoreApplication::translate("DesignReport", "Графики");
}
QString Response() {
    return QCoreApplication::translate(
        "DesignReport", "Переходный процесс (точный и по Эйлеру), запретные области требований");
}
QString PoleMap() {
    return QCoreApplication::translate("DesignReport", "Полюса и корневой годограф по mu");
}
QString BodeMagnitude() {
    return QCoreApplication::translate("DesignReport", "ЛАЧХ с запасом по амплитуде");
}
QString BodePhase() {
    return QCoreApplication::translate("DesignReport", "ФЧХ с запасом по фазе");
}
QString Nyquist() {
    return QCoreApplication::translate("DesignReport", "Годограф Найквиста с окружностью 1/Ms");
}
QString Regimes() {
    return QCoreApplication::translate("DesignReport",
                                       "Переходные процессы во всех восьми режимах полета");
}
QString RegimesSection() {
    return QCoreApplication::translate("DesignReport", "Режимы полета");
}
QString StoredSection() {
    return QCoreApplication::translate("DesignReport", "Сохраненные варианты");
}
QString RobustnessSection() {
    return QCoreApplication::translate("DesignReport", "Робастность по режимам");
}
// All four placeholders are filled by one multi-argument arg call in RobustnessSection: the three
// ratios, then MetAll or NotMetAll.
QString TunedSet() {
    return QCoreApplication::translate(
        "DesignReport",
        "Подбор для всех режимов: mu = %1, iv = %2, nu = %3; требования в номинальных режимах %4.");
}
QString MetAll() {
    return QCoreApplication::translate("DesignReport", "выполнены");
}
QString NotMetAll() {
    return QCoreApplication::translate("DesignReport", "не выполнены");
}
// The placeholders are filled by chained arg calls with the spread percent, the samples per regime
// and the seed, in that order.
QString Check() {
    return QCoreApplication::translate(
        "DesignReport", "Проверка: C1 … C5 в пределах ±%1 %, %2 выборок на режим, зерно %3.");
}
QString Share() {
    return QCoreApplication::translate("DesignReport",
                                       "Доля выборок, где выполнены все требования, %");
}
QString Meeting() {
    return QCoreApplication::translate("DesignReport", "Выполнены / выборок");
}
QString Errors() {
    return QCoreApplication::translate("DesignReport", "Ошибок расчета");
}
QString TuningShare() {
    return QCoreApplication::translate("DesignReport", "На подборе, %");
}
QString MonteCarloSection() {
    return QCoreApplication::translate("DesignReport", "Метод Монте-Карло");
}
QString MonteCarloNote() {
    return QCoreApplication::translate(
        "DesignReport",
        "Расчет окна анализа для коэффициентов и передаточных чисел последнего построения.");
}
QString Envelope() {
    return QCoreApplication::translate("DesignReport", "Огибающая h(t) по образцам");
}
QString Figure() {
    return QCoreApplication::translate("DesignReport", "Показатель");
}
QString Value() {
    return QCoreApplication::translate("DesignReport", "Значение");
}
QString Requirement() {
    return QCoreApplication::translate("DesignReport", "Требование");
}
QString Met() {
    return QCoreApplication::translate("DesignReport", "Выполнено");
}
// %1 takes the message of the tuning update's euler_error.
QString EulerFailed() {
    return QCoreApplication::translate("DesignReport", "Расчет методом Эйлера прерван: %1");
}
} // namespace text

// Every number in the report goes through FigureText with the report's format, so all figures
// share one notation.
QString Number(double value, const TFormatSettings& format) {
    return FigureText(value, format);
}

// The number shown is the index into FlightRegimes itself: regime 3 reads "3: " followed by the
// shown name of FlightRegimes[3].
QString RegimeName(int regime) {
    return QStringLiteral("%1: %2").arg(regime).arg(
        ShownRegimeName(FlightRegimes[static_cast<std::size_t>(regime)].name));
}

QString CoefficientsText(const TCoefficients& c, const TFormatSettings& format) {
    // The coefficients are copied into an array so that one loop can number them C1 to C5.
    const double values[] = {c.C1, c.C2, c.C3, c.C4, c.C5};
    QStringList parts;
    for (int i = 0; i < 5; ++i)
        parts << QStringLiteral("C%1 = %2").arg(i + 1).arg(Number(values[i], format));
    return parts.join(QStringLiteral(", "));
}

// The request the tuning window makes for the same design.
TTuningRequest RequestFor(const TReportInput& input) {
    TTuningRequest request;
    // TunedFromBuild combines the built design, its designed Tnu and the coefficients and ratios
    // in use. The locus is taken along mu, matching the PoleMap caption.
    request.design = TunedFromBuild(input.built, DesignedTnu(input.built), input.in_use);
    request.locus_ratio = TGearRatio::Mu;
    return request;
}

TReportSection TitleSection(const TReportInput& input) {
    TReportTable table;
    const auto row = [&](const QString& name, const QString& value) {
        table.rows.push_back({name, value});
    };
    // An empty project name reads as NoName. The date is written in ISO 8601 form.
    row(text::Project(), input.project_name.isEmpty() ? text::NoName() : input.project_name);
    row(text::Program(), QStringLiteral("pitchap %1").arg(QString::fromLatin1(Version)));
    row(text::Date(), input.date.toString(Qt::ISODate));
    row(text::Regime(), input.regime ? RegimeName(*input.regime) : text::NoRegime());
    row(text::Coefficients(), CoefficientsText(input.in_use, input.format));
    return {text::TitleSection(), {std::move(table)}};
}

// There are two rows, designed then in use. The caller passes their Tnu from different sources:
// the update's design for the row in use and the request's designed design for the other.
TReportSection RatiosSection(const TReportInput& input, double Tnu_in_use, double Tnu_designed) {
    TReportTable table;
    table.headings = {QString(), QStringLiteral("mu"), QStringLiteral("iv"), QStringLiteral("nu"),
                      QStringLiteral("Tnu")};
    const auto row = [&](const QString& name, const TDesign& d, double Tnu) {
        table.rows.push_back({name, Number(d.mu, input.format), Number(d.iv, input.format),
                              Number(d.nu, input.format), Number(Tnu, input.format)});
    };
    row(text::Designed(), input.built, Tnu_designed);
    row(text::InUse(), input.in_use, Tnu_in_use);
    return {text::RatiosSection(), {std::move(table)}};
}

TReportSection FiguresSection(const TTuningUpdate& u, const TReportInput& input) {
    TReportSection section{text::FiguresSection(), {}};
    // An interrupted Euler run becomes a text block ahead of the table, and the table is still
    // built from the rest of the update.
    if (u.euler_error)
        section.blocks.push_back(
            TReportText{text::EulerFailed().arg(QString::fromStdString(*u.euler_error))});
    TReportTable table;
    table.headings = {text::Figure(), text::Value(), text::Requirement(), text::Met()};
    for (const TFigureRow& r : FigureRows(u, input.requirements, input.format)) {
        // A row with no requirement text is not checked: its Met cell stays empty and it is never
        // listed as failed.
        const bool checked = !r.requirement.isEmpty();
        // The failed index is taken before the push, so it is the index the row is about to get:
        // the third row added is recorded as 2.
        if (checked && !r.met)
            table.failed_rows.push_back(static_cast<int>(table.rows.size()));
        table.rows.push_back(
            {r.name, r.value, r.requirement, checked ? MetText(r.met) : QString()});
    }
    section.blocks.push_back(std::move(table));
    return section;
}

// A table widget's headings and cells, without the columns empty in every
// row (the robustness of a tuning that has not run).
TReportTable TableOf(const QTableWidget& widget, const QString& row_heading = {}) {
    // A column is kept as soon as one row has non-empty text in it. The break stops scanning that
    // column's remaining rows.
    std::vector<int> columns;
    for (int c = 0; c < widget.columnCount(); ++c)
        for (int r = 0; r < widget.rowCount(); ++r)
            if (const QTableWidgetItem* item = widget.item(r, c); item && !item->text().isEmpty()) {
                columns.push_back(c);
                break;
            }
    // The rows' headings first, where the table has them.
    bool row_headed = false;
    // A heading column is added only when at least one vertical header item has text, and
    // row_heading names that column.
    for (int r = 0; r < widget.rowCount(); ++r)
        if (const QTableWidgetItem* item = widget.verticalHeaderItem(r);
            item && !item->text().isEmpty())
            row_headed = true;
    TReportTable table;
    if (row_headed)
        table.headings << row_heading;
    for (int c : columns)
        table.headings << widget.horizontalHeaderItem(c)->text();
    for (int r = 0; r < widget.rowCount(); ++r) {
        QStringList row;
        if (row_headed) {
            const QTableWidgetItem* item = widget.verticalHeaderItem(r);
            row << (item ? item->text() : QString());
        }
        for (int c : columns) {
            const QTableWidgetItem* item = widget.item(r, c);
            row << (item ? item->text() : QString());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The current design and the stored ones side by side, as the tuning
// window's table of stored designs sets them.
TReportSection StoredSection(const TTuningUpdate& current,
                             const std::vector<TComparedDesign>& compared,
                             const TReportInput& input) {
    // A scratch table is filled by ShowDesignComparison, and TableOf reads it back into report
    // cells. The table is destroyed when the function returns.
    TCopyableTable table(0, {});
    ShowDesignComparison(table, &current, compared, input.requirements, input.format);
    // A check that fails says so in its cell ("✗").
    return {text::StoredSection(), {TableOf(table)}};
}

// The shares of drawn aircraft that meet every requirement with the
// tuned set, per regime; nothing when no check was made.
std::optional<TReportSection> RobustnessSection(const TReportInput& input) {
    // A section needs a kept result, its check settings and at least one regime's robustness; when
    // any is missing there is no section.
    if (!input.regime_tuning || !input.regime_tuning->robustness_settings ||
        input.regime_tuning->robustness.empty())
        return std::nullopt;
    const TProjectRegimeTuningResult& r = *input.regime_tuning;
    const TRegimeRobustnessSettings& settings = *r.robustness_settings;
    const TFormatSettings& format = input.format;
    TReportSection section{text::RobustnessSection(), {}};
    section.blocks.push_back(TReportText{text::TunedSet().arg(
        Number(r.ratios.mu, format), Number(r.ratios.iv, format), Number(r.ratios.nu, format),
        r.meets ? text::MetAll() : text::NotMetAll())});
    section.blocks.push_back(TReportText{text::Check()
                                             .arg(Number(settings.spread_percent, format))
                                             .arg(settings.samples_per_regime)
                                             .arg(settings.seed)});
    TReportTable table;
    table.headings = {text::RegimesSection(), text::Share(), text::Meeting(), text::Errors()};
    // The tuning share column appears only when both lists have one entry per row, so index i can
    // be read from each. Otherwise the column is left out.
    const bool tuned = r.tuning_robustness.size() == r.robustness.size();
    if (tuned)
        table.headings << text::TuningShare();
    for (std::size_t i = 0; i < r.robustness.size(); ++i) {
        const TRegimeRobustness& x = r.robustness[i];
        QStringList row{RegimeName(x.regime), Number(x.share_percent, format),
                        QStringLiteral("%1 / %2").arg(x.meeting).arg(x.samples),
                        QString::number(x.errors)};
        if (tuned)
            row << Number(r.tuning_robustness[i].share_percent, format);
        table.rows.push_back(std::move(row));
    }
    section.blocks.push_back(std::move(table));
    return section;
}

} // namespace

std::optional<TReportSection> MonteCarloSection(const TParameterSpreadSection& section) {
    // No result means the analysis has not run, and there is no section.
    const TSpreadResult* result = section.Result();
    if (result == nullptr)
        return std::nullopt;
    TReportSection report{text::MonteCarloSection(), {}};
    report.blocks.push_back(TReportText{text::MonteCarloNote()});
    // Each result table goes through TableOf, which drops its columns that are empty in every row.
    for (const TCopyableTable* table : section.ResultTables())
        report.blocks.push_back(TableOf(*table));
    report.blocks.push_back(TReportChart{text::Envelope(),
                                         false,
                                         QCoreApplication::translate("DesignReport", "t, с"),
                                         QStringLiteral("h(t)"),
                                         {},
                                         EnvelopeData(*result)});
    return report;
}

TReportInput ReportInputOf(const TProject& project) {
    TReportInput input;
    input.regime = project.regime;
    input.requirements = project.requirements;
    input.stored_designs = project.stored_designs;
    input.regime_tuning = project.regime_tuning.result;
    // built is the design computed from the project's coefficients. in_use starts as a copy, then
    // its TCoefficients base takes the tuned coefficients when kept, or else the plain ones.
    input.built = DesignFor(project.coefficients);
    input.in_use = input.built;
    static_cast<TCoefficients&>(input.in_use) =
        project.tuned_coefficients.value_or(project.coefficients);
    TDesign ratios;
    // The ratios are held in a TDesign so that GearRatioOf can read them as it reads in_use.
    static_cast<TGearRatios&>(ratios) = project.ratios;
    // Only ratios marked as set by hand replace the built ones: with only iv set by hand, in_use
    // keeps the built mu and nu and takes the project's iv.
    for (TGearRatio g : AllGearRatios)
        if (project.SetByHand(g))
            GearRatioOf(input.in_use, g) = GearRatioOf(ratios, g);
    return input;
}

TDesignReport MakeDesignReport(const TReportInput& input) {
    const TTuningRequest request = RequestFor(input);
    // The update is computed for the design in use, while the closed-loop analysis is of the built
    // design, whose exact response and poles are drawn beside it.
    const TTuningUpdate u = UpdateTuning(request);
    const TClosedLoopAnalysis designed = AnalyseDesign(input.built);
    // The stored designs are drawn beside the design, as in the tuning window.
    std::vector<TComparedDesign> compared;
    // The stored designs are converted in stored order, and the one list feeds both the charts and
    // the stored section.
    for (const TStoredDesign& stored : input.stored_designs)
        compared.push_back(ComparedDesignOf(stored));
    const TFormatSettings& format = input.format;

    TDesignReport report;
    // The report is tagged with the code of the installed language, the one its texts were
    // translated into.
    report.language = QString::fromLatin1(LanguageCode(InstalledLanguage()));
    report.title = text::Title();
    report.sections.push_back(TitleSection(input));
    report.sections.push_back(RatiosSection(input, u.design.Tnu, request.design.designed.Tnu));
    report.sections.push_back(FiguresSection(u, input));

    // The tuned ratios in the eight regimes, as the regimes panel shows them.
    TRegimesPanel regimes(nullptr, nullptr);
    const std::unique_ptr<QWidget> regimes_chart(regimes.Chart());
    const std::unique_ptr<QWidget> regimes_table(regimes.Table());
    // The format, tuning and robustness are all set before Compute, which fills the chart and
    // table that are read further down.
    regimes.SetNumberFormat(format);
    regimes.SetTuning(input.in_use.mu, input.in_use.iv, input.in_use.nu, input.requirements);
    // This condition is the one RobustnessSection tests, so the panel and that section agree on
    // whether a check exists.
    if (const auto& r = input.regime_tuning; r && r->robustness_settings && !r->robustness.empty())
        regimes.SetRobustness(r->ratios, r->robustness, *r->robustness_settings,
                              r->tuning_robustness);
    regimes.Compute();

    TReportSection charts{text::ChartsSection(), {}};
    const QString t = QCoreApplication::translate("DesignReport", "t, с"),
                  omega = QCoreApplication::translate("DesignReport", "ω, рад/с");
    charts.blocks.push_back(TReportChart{
        text::Response(),
        false,
        t,
        QStringLiteral("h"),
        {},
        TunedResponseData(u, designed.exact.get(), compared, input.requirements, format)});
    charts.blocks.push_back(
        TReportChart{text::PoleMap(),
                     false,
                     QStringLiteral("Re λ"),
                     QStringLiteral("Im λ"),
                     {},
                     TuningPoleMapData(u, designed.poles, input.built.mu,
                                       input.requirements.damping_ratio_min, format)});
    // The Bode charts need at least two frequency points; with fewer, both are left out. These two
    // are the only charts whose flag is true.
    if (u.frequency_response.size() >= 2) {
        charts.blocks.push_back(TReportChart{text::BodeMagnitude(),
                                             true,
                                             omega,
                                             QCoreApplication::translate("DesignReport", "дБ"),
                                             {},
                                             TuningBodeMagnitudeData(u, compared, false, format)});
        charts.blocks.push_back(TReportChart{text::BodePhase(),
                                             true,
                                             omega,
                                             QStringLiteral("°"),
                                             {},
                                             TuningBodePhaseData(u, compared, format)});
    }
    charts.blocks.push_back(TReportChart{text::Nyquist(),
                                         false,
                                         QStringLiteral("Re L"),
                                         QStringLiteral("Im L"),
                                         {},
                                         NyquistData(u, compared, format)});
    // The regimes chart takes the data that Compute left in the panel's chart, with the same axis
    // titles as the response chart.
    charts.blocks.push_back(
        TReportChart{text::Regimes(), false, t, QStringLiteral("h"), {}, regimes.Chart()->Data()});
    report.sections.push_back(std::move(charts));

    // The rows' numbers, as the chart's legend names the regimes.
    report.sections.push_back(
        {text::RegimesSection(), {TableOf(*regimes.Table(), QStringLiteral("№"))}});
    // The optional sections follow in a fixed order: stored designs when there are any, robustness
    // when a check was made, and Monte Carlo when the caller supplied one in input.monte_carlo.
    if (!input.stored_designs.empty())
        report.sections.push_back(StoredSection(u, compared, input));
    if (std::optional<TReportSection> robustness = RobustnessSection(input))
        report.sections.push_back(std::move(*robustness));
    if (input.monte_carlo)
        report.sections.push_back(*input.monte_carlo);
    return report;
}

} // namespace pitchap
