// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis/analysis_charts.h"

#include "app/chart/figure_text.h"
#include "app/language/regime_name.h"
#include "core/model/step_metrics.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pitchap {

namespace {

// Stands where a column has no point, such as sample 1 of the Euler difference.
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();
const QColor ReferenceColor(128, 128, 128);
const QColor CrossoverColor(0, 140, 0);
// Margin marks are drawn 3 wide in this colour, set apart from the dashed crossovers.
const QColor MarginColor(200, 90, 0);
const QColor DifferenceColor(0, 140, 0);
// One colour for each regime, told apart also in print.
const QColor RegimeColors[] = {{31, 119, 180},  {255, 127, 14}, {44, 160, 44},   {214, 39, 40},
                               {148, 103, 189}, {140, 86, 75},  {227, 119, 194}, {90, 90, 90}};

// A one-pixel dashed pen, used for the reference lines and the crossover marks.
QPen Dashed(const QColor& color) {
    QPen pen(color, 1);
    pen.setStyle(Qt::DashLine);
    return pen;
}

// extra is taken by value and the columns are appended to it, so values passed in extra, such as 0
// dB, always fall inside the range.
TAxisRange RangeOf(const std::vector<const std::vector<double>*>& columns,
                   std::vector<double> extra = {}) {
    for (const std::vector<double>* column : columns)
        extra.insert(extra.end(), column->begin(), column->end());
    return AxisRangeForData(extra);
}

// The log-axis range of the Bode diagram: its grid, whole decades.
TAxisRange FrequencyRange(const std::vector<TBodePoint>& bode) {
    // Reads the first and last points, so bode must be non-empty and run in rising ω.
    return {bode.front().omega_rad_s, bode.back().omega_rad_s, 0};
}

// The value of a Bode curve at omega, interpolated along log omega.
double ValueAt(const std::vector<double>& omegas, const std::vector<double>& values, double omega) {
    // Finds the first grid ω at or above omega and interpolates linearly in ln ω between it and
    // the point before. Example: ω 1 and 100 with values 0 and −40; at ω = 10, share = ln 10 / ln
    // 100 = 0.5, giving −20. An omega below the first point extrapolates from the first pair; one
    // past the last returns the last value.
    for (std::size_t i = 1; i < omegas.size(); ++i)
        if (omegas[i] >= omega) {
            const double x0 = std::log(omegas[i - 1]), x1 = std::log(omegas[i]);
            const double share = (std::log(omega) - x0) / (x1 - x0);
            return values[i - 1] + share * (values[i] - values[i - 1]);
        }
    return values.back();
}

// The x column shared by both Bode charts and by ValueAt.
std::vector<double> Omegas(const std::vector<TBodePoint>& bode) {
    std::vector<double> omegas;
    for (const TBodePoint& point : bode)
        omegas.push_back(point.omega_rad_s);
    return omegas;
}

// A vertical mark from one value to another at omega.
TChartMark Vertical(const QString& name, const QPen& pen, double omega, double from, double to) {
    // A two-point mark from (omega, from) to (omega, to).
    return {name, pen, {{omega, from}, {omega, to}}};
}

} // namespace

// x holds Re λ and the one column holds Im λ, drawn as points; the colour is blue for a stable
// loop and red otherwise.
TPlaneChartData PoleMapData(const TClosedLoopPoles& poles) {
    TPlaneChartData data;
    TChartColumn im{QStringLiteral("Im λ"), QPen(poles.stable ? Qt::blue : Qt::red), {}};
    im.points = true;
    // Both lists start with 0, so the origin, and with it the stability boundary, is always in
    // range.
    std::vector<double> re_values{0.0}, im_values{0.0};
    for (const TPole& pole : poles.poles) {
        data.x.push_back(pole.re);
        im.y.push_back(pole.im);
        re_values.push_back(pole.re);
        im_values.push_back(pole.im);
    }
    // Room on both sides of the imaginary axis, also when every pole lies
    // on one side of it.
    double widest = 0.0;
    for (double re : re_values)
        widest = std::max(widest, std::fabs(re));
    // For poles at −2 and −5, widest is 5, so ±0.5 are added and the range reaches 0.5 to the
    // right of the axis. When every pole lies at Re 0, both added values are 0.
    re_values.push_back(0.1 * widest);
    re_values.push_back(-0.1 * widest);
    data.x_range = AxisRangeForData(re_values);
    data.y_range = AxisRangeForData(im_values);
    data.columns.push_back(std::move(im));
    // Built after y_range, so the boundary spans the whole height.
    data.marks.push_back(
        Vertical(QCoreApplication::translate("AnalysisWindow", "граница устойчивости Re λ = 0"),
                 Dashed(ReferenceColor), 0.0, data.y_range.Min, data.y_range.Max));
    return data;
}

TPlaneChartData BodeMagnitudeData(const TBuildAnalysis& analysis, const TFormatSettings& format) {
    // Both overloads for a build pass its Bode points and its loop margins to the general form.
    return BodeMagnitudeData(analysis.bode, analysis.loop.margins, format);
}

TPlaneChartData BodePhaseData(const TBuildAnalysis& analysis, const TFormatSettings& format) {
    return BodePhaseData(analysis.bode, analysis.loop.margins, format);
}

// Example: a first phase of 170° gives −360, so the curve starts at −190°. A phase of 90° or less
// is left as it is.
double BodePhaseShift(double first_phase_deg) {
    return first_phase_deg > 90.0 ? -360.0 : 0.0;
}

TPlaneChartData BodeMagnitudeData(const std::vector<TBodePoint>& bode, const TLoopMargins& margins,
                                  const TFormatSettings& format) {
    TPlaneChartData data;
    data.x = Omegas(bode);
    TChartColumn magnitude{
        QCoreApplication::translate("AnalysisWindow", "|L(jω)|, дБ"), QPen(Qt::blue, 1.5), {}};
    for (const TBodePoint& point : bode)
        magnitude.y.push_back(point.magnitude_db);
    data.x_range = FrequencyRange(bode);
    // 0 is added so the 0 dB line always lies within the range.
    data.y_range = RangeOf({&magnitude.y}, {0.0});
    const double from = data.x.front(), to = data.x.back();
    data.marks.push_back({QCoreApplication::translate("AnalysisWindow", "0 дБ"),
                          Dashed(ReferenceColor),
                          {{from, 0.0}, {to, 0.0}}});
    // The gain crossover mark spans the full height of the chart.
    if (margins.gain_crossover_rad_s)
        data.marks.push_back(Vertical(
            QCoreApplication::translate("AnalysisWindow", "ωср = %1")
                .arg(FigureText(*margins.gain_crossover_rad_s,
                                QCoreApplication::translate("AnalysisWindow", "рад/с"), format)),
            Dashed(CrossoverColor), *margins.gain_crossover_rad_s, data.y_range.Min,
            data.y_range.Max));
    // The gain margin is drawn from the magnitude curve at the phase crossover up to 0 dB, so its
    // length is the margin.
    if (margins.phase_crossover_rad_s) {
        const double omega = *margins.phase_crossover_rad_s;
        data.marks.push_back(Vertical(
            QCoreApplication::translate("AnalysisWindow", "запас по амплитуде %1 при ω = %2")
                .arg(FigureText(margins.gain_margin_db,
                                QCoreApplication::translate("AnalysisWindow", "дБ"), format),
                     FigureText(omega, QCoreApplication::translate("AnalysisWindow", "рад/с"),
                                format)),
            QPen(MarginColor, 3), omega, ValueAt(data.x, magnitude.y, omega), 0.0));
    }
    // Moved only after ValueAt has read magnitude.y for the margin mark.
    data.columns.push_back(std::move(magnitude));
    return data;
}

TPlaneChartData BodePhaseData(const std::vector<TBodePoint>& bode, const TLoopMargins& margins,
                              const TFormatSettings& format) {
    TPlaneChartData data;
    data.x = Omegas(bode);
    // The shift comes from the first point alone and is added to every point, so the curve keeps
    // its shape.
    const double shift = BodePhaseShift(bode.front().phase_deg);
    TChartColumn phase{QStringLiteral("arg L(jω), °"), QPen(Qt::blue, 1.5), {}};
    for (const TBodePoint& point : bode)
        phase.y.push_back(point.phase_deg + shift);
    // The -180° line that the margins are measured from, nearest the curve
    // at the gain crossover (or at its start).
    const double near = margins.gain_crossover_rad_s
                            ? ValueAt(data.x, phase.y, *margins.gain_crossover_rad_s)
                            : phase.y.front();
    // The odd multiple of 180° nearest to near. Example: near = −530 gives round(−350/360) = −1,
    // so the reference is −540; near = −200 gives 0, so the reference is −180.
    const double reference = -180.0 + 360.0 * std::round((near + 180.0) / 360.0);
    data.x_range = FrequencyRange(bode);
    // The reference is added so its line always lies within the range.
    data.y_range = RangeOf({&phase.y}, {reference});
    const double from = data.x.front(), to = data.x.back();
    data.marks.push_back({QStringLiteral("%1°").arg(FigureText(reference, format)),
                          Dashed(ReferenceColor),
                          {{from, reference}, {to, reference}}});
    if (margins.phase_crossover_rad_s)
        data.marks.push_back(
            Vertical(QStringLiteral("ωπ = %1").arg(FigureText(
                         *margins.phase_crossover_rad_s,
                         QCoreApplication::translate("AnalysisWindow", "рад/с"), format)),
                     Dashed(CrossoverColor), *margins.phase_crossover_rad_s, data.y_range.Min,
                     data.y_range.Max));
    // The mark runs from the curve at the gain crossover down by the margin. At −130° with a 50°
    // margin it spans −180° to −130°.
    if (margins.gain_crossover_rad_s && margins.phase_margin_deg) {
        const double omega = *margins.gain_crossover_rad_s;
        const double at = ValueAt(data.x, phase.y, omega);
        data.marks.push_back(Vertical(
            QCoreApplication::translate("AnalysisWindow", "запас по фазе %1 при ωср = %2")
                .arg(FigureText(*margins.phase_margin_deg, QStringLiteral("°"), format),
                     FigureText(omega, QCoreApplication::translate("AnalysisWindow", "рад/с"),
                                format)),
            QPen(MarginColor, 3), omega, at - *margins.phase_margin_deg, at));
    }
    // Moved only after ValueAt has read phase.y.
    data.columns.push_back(std::move(phase));
    return data;
}

TPlaneChartData EulerAndExactData(const TBuildAnalysis& analysis) {
    // The exact response is dereferenced, so it must be present; the Euler run may be null when it
    // did not complete.
    const TSampleArray& exact = *analysis.loop.exact;
    const TSampleArray* euler = analysis.euler.get();
    // A diverging response is shown until a little after it leaves the band
    // |h| <= DivergedLevel: beyond that its scale would hide how it began.
    int last = TSampleArray::Count;
    // Samples are indexed 1 … Count. A NaN also counts as leaving the band, because the test is
    // written as !(|h| ≤ level). Example: leaving at k = 400 shows samples up to 400 + 100 + 1 =
    // 501, capped at Count.
    for (int k = 1; k <= TSampleArray::Count; ++k)
        if (!(std::fabs(exact[k]) <= DivergedLevel) ||
            (euler != nullptr && !(std::fabs((*euler)[k]) <= DivergedLevel))) {
            last = std::min(TSampleArray::Count, k + k / 4 + 1);
            break;
        }
    TPlaneChartData data;
    // The exact response broad underneath, the Euler run (red, as in the
    // main window) thin on top: where they part, both show.
    TChartColumn exact_h{
        QCoreApplication::translate("AnalysisWindow", "точное решение"), QPen(Qt::blue, 2.5), {}};
    TChartColumn euler_h{
        QCoreApplication::translate("AnalysisWindow", "метод Эйлера"), QPen(Qt::red, 1), {}};
    TChartColumn difference{
        QCoreApplication::translate("AnalysisWindow", "Эйлер − точное (правая ось)"),
        QPen(DifferenceColor, 1),
        {},
        true};
    for (int k = 1; k <= last; ++k) {
        data.x.push_back(SampleTime(k));
        exact_h.y.push_back(exact[k]);
        if (euler != nullptr) {
            euler_h.y.push_back((*euler)[k]);
            // Sample 1 of the Euler run is not h(0): the difference starts at sample 2.
            difference.y.push_back(k == 1 ? NoValue : (*euler)[k] - exact[k]);
        }
    }
    // The axis starts at t = 0, although the first point is at SampleTime(1).
    data.x_range = AxisRangeFor(0.0, SampleTime(last));
    // Without an Euler run, euler_h.y stays empty and adds nothing to the range.
    data.y_range = RangeOf({&exact_h.y, &euler_h.y});
    data.columns.push_back(std::move(exact_h));
    // The exact column is pushed first, so it is drawn beneath; the right axis is given only when
    // there is a difference to show.
    if (euler != nullptr) {
        data.right_range = RangeOf({&difference.y});
        data.columns.push_back(std::move(euler_h));
        data.columns.push_back(std::move(difference));
    }
    return data;
}

// Each regime's response is dereferenced, so all must be present. RegimeColors holds eight
// colours, indexed by the regime number.
TPlaneChartData RegimeResponsesData(const TRegimeCrossTable& table) {
    TPlaneChartData data;
    for (int k = 1; k <= TSampleArray::Count; ++k)
        data.x.push_back(SampleTime(k));
    std::vector<const std::vector<double>*> all;
    for (int i = 0; i < RegimeCount; ++i) {
        const TSampleArray& h = *table.regimes[static_cast<std::size_t>(i)].response;
        const std::string_view name = FlightRegimes[static_cast<std::size_t>(i)].name;
        data.columns.push_back({QStringLiteral("%1: %2").arg(i).arg(ShownRegimeName(name)),
                                QPen(RegimeColors[i], 1.5),
                                std::vector<double>(h.begin(), h.end())});
    }
    // The pointers are taken only after every column is pushed, because a later push_back could
    // reallocate the vector and leave them dangling.
    for (const TChartColumn& column : data.columns)
        all.push_back(&column.y);
    data.x_range = AxisRangeFor(data.x.front(), data.x.back());
    data.y_range = RangeOf(all);
    return data;
}

} // namespace pitchap
