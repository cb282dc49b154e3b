/*
 * Each public function draws one chart of the analysis window on a QChart it is given. It first
 * calls Clear, then builds axes scaled to the data and adds series attached to those axes. Values
 * that are not finite are dropped from the plotted points, and the scales come from the values
 * that remain. ResponsePoints cuts a response at its first non-finite sample. BodeValueAt reads a
 * Bode curve between its points, and DrawnPhase moves the phase curve by a whole turn. Every
 * series is added to the chart before it is attached to axes that the chart already holds.
 */
#include "analysis_charts.h"

#include "axis_scaling.h"
#include "exact_response.h"
#include "figure_text.h"
#include "step_metrics.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QList>
#include <QLogValueAxis>
#include <QPen>
#include <QPointF>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pitchap {

namespace {

// The shared colours: grey dashed for reference lines, green for crossover lines and the Euler
// difference curve, and orange thick bars for the margins.
const QColor ReferenceColor(128, 128, 128);
const QColor CrossoverColor(0, 140, 0);
const QColor MarginColor(200, 90, 0);
// A step response beyond this has left any sensible scale.
constexpr double DivergedLevel = 10.0;
// One colour for each regime, told apart also in print.
const QColor RegimeColors[] = {{31, 119, 180}, {255, 127, 14}, {44, 160, 44},  {214, 39, 40},
                               {148, 103, 189}, {140, 86, 75}, {227, 119, 194}, {90, 90, 90}};

// QChart::removeAxis gives the axis back to the caller, so each removed axis is deleted here. The
// legend is reset to visible at the bottom because ShowRegimeResponses moves it to the right, and
// the next chart drawn on the same QChart must start from the default.
void Clear(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

// The axis joins the chart before it is returned, so callers can attach series to it and read its
// min() and max() at once.
QValueAxis* ValueAxis(QChart* chart, const QString& title, Qt::Alignment alignment,
                      const TAxisRange& range) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setRange(range.Min, range.Max);
    axis->setTickCount(range.TickCount);
    chart->addAxis(axis, alignment);
    return axis;
}

// The range runs from the first to the last Bode point, so analysis.bode must hold at least one
// point. With base 10, eight minor ticks fall at 2 through 9 of each decade.
QLogValueAxis* FrequencyAxis(QChart* chart, const TBuildAnalysis& analysis) {
    auto* axis = new QLogValueAxis;
    axis->setTitleText(QStringLiteral("ω, рад/с"));
    axis->setBase(10.0);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setMinorTickCount(8);
    axis->setRange(analysis.bode.front().omega_rad_s, analysis.bode.back().omega_rad_s);
    chart->addAxis(axis, Qt::AlignBottom);
    return axis;
}

// The series is added to the chart before attachAxis, and both axes must already belong to the
// chart, or the attach has nothing to bind to.
QLineSeries* AddLine(QChart* chart, const QString& name, const QList<QPointF>& points,
                     const QPen& pen, QAbstractAxis* x_axis, QAbstractAxis* y_axis) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    series->replace(points);
    chart->addSeries(series);
    series->attachAxis(x_axis);
    series->attachAxis(y_axis);
    return series;
}

QPen Dashed(const QColor& color) {
    QPen pen(color, 1);
    pen.setStyle(Qt::DashLine);
    return pen;
}

// The points (t, h) of samples first … last, up to the first value that is
// not finite: an unstable loop grows without bound.
QList<QPointF> ResponsePoints(const TSampleArray& h, int first = 1,
                              int last = TSampleArray::Count) {
    QList<QPointF> points;
    // Samples after the first non-finite one are never drawn, even if they are finite again.
    points.reserve(last - first + 1);
    for (int k = first; k <= last && std::isfinite(h[k]); ++k)
        points.append(QPointF(SampleTime(k), h[k]));
    return points;
}

// Only the y values of all lines feed one range, so the lines share a single vertical axis.
TAxisRange RangeOfValues(const std::vector<const QList<QPointF>*>& lines) {
    std::vector<double> values;
    for (const QList<QPointF>* line : lines)
        for (const QPointF& point : *line)
            values.push_back(point.y());
    return AxisRangeForData(values);
}

// The value of a Bode curve at omega, interpolated along log omega.
double BodeValueAt(const std::vector<TBodePoint>& bode, double omega, double TBodePoint::*value) {
    // The loop finds the first point whose ω is at or above omega and interpolates linearly in ln
    // ω from the point before it. For example, with points at ω 1 and 10 holding 0 and −20, omega
    // √10 gives a share of 0.5 and a result of −10. An omega below the first point extrapolates
    // from the first pair, and one above the last point returns the last value.
    for (std::size_t i = 1; i < bode.size(); ++i)
        if (bode[i].omega_rad_s >= omega) {
            const double x0 = std::log(bode[i - 1].omega_rad_s);
            const double x1 = std::log(bode[i].omega_rad_s);
            const double share = (std::log(omega) - x0) / (x1 - x0);
            return bode[i - 1].*value + share * (bode[i].*value - bode[i - 1].*value);
        }
    return bode.back().*value;
}

// The phase as drawn: arg L starts at its principal value, but a loop with
// two integrators starts at -180°, not +180°, the way an engineer reads it.
std::vector<double> DrawnPhase(const std::vector<TBodePoint>& bode) {
    std::vector<double> phase;
    // If the curve starts above 90°, the whole curve is moved down one turn, so a start at 179.9°
    // is drawn at −180.1°.
    const double shift = !bode.empty() && bode.front().phase_deg > 90.0 ? -360.0 : 0.0;
    for (const TBodePoint& point : bode)
        phase.push_back(point.phase_deg + shift);
    return phase;
}

} // namespace

void ShowPoleMap(QChart* chart, const TClosedLoopPoles& poles) {
    Clear(chart);
    // Seeding both lists with 0 keeps the origin, and with it the stability line, inside the axes
    // even when no pole is finite.
    std::vector<double> re{0.0}, im{0.0};
    QList<QPointF> points;
    for (const TPole& pole : poles.poles)
        if (std::isfinite(pole.re) && std::isfinite(pole.im)) {
            points.append(QPointF(pole.re, pole.im));
            re.push_back(pole.re);
            im.push_back(pole.im);
        }
    auto* re_axis =
        ValueAxis(chart, QStringLiteral("Re λ, 1/с"), Qt::AlignBottom, AxisRangeForData(re));
    auto* im_axis =
        ValueAxis(chart, QStringLiteral("Im λ, рад/с"), Qt::AlignLeft, AxisRangeForData(im));
    // The line spans the imaginary axis as that axis was finally scaled, so it reaches from edge
    // to edge.
    AddLine(chart, QStringLiteral("граница устойчивости Re λ = 0"),
            {{0.0, im_axis->min()}, {0.0, im_axis->max()}}, Dashed(ReferenceColor), re_axis,
            im_axis);
    auto* scatter = new QScatterSeries;
    scatter->setName(QStringLiteral("полюса"));
    scatter->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    scatter->setMarkerSize(9.0);
    // One colour is used for every marker: all poles show red when the loop is unstable.
    scatter->setColor(poles.stable ? QColor(Qt::blue) : QColor(Qt::red));
    scatter->replace(points);
    chart->addSeries(scatter);
    scatter->attachAxis(re_axis);
    scatter->attachAxis(im_axis);
}

void ShowBodeMagnitude(QChart* chart, const TBuildAnalysis& analysis) {
    Clear(chart);
    const std::vector<TBodePoint>& bode = analysis.bode;
    QList<QPointF> magnitude;
    for (const TBodePoint& point : bode)
        if (std::isfinite(point.magnitude_db))
            magnitude.append(QPointF(point.omega_rad_s, point.magnitude_db));
    std::vector<double> values;
    for (const QPointF& point : magnitude)
        values.push_back(point.y());
    // A 0 is added to the values so the 0 dB line always lies inside the dB axis.
    values.push_back(0.0);
    QLogValueAxis* omega_axis = FrequencyAxis(chart, analysis);
    QValueAxis* db_axis =
        ValueAxis(chart, QStringLiteral("|L|, дБ"), Qt::AlignLeft, AxisRangeForData(values));
    const double omega_from = bode.front().omega_rad_s, omega_to = bode.back().omega_rad_s;
    AddLine(chart, QStringLiteral("|L(jω)|"), magnitude, QPen(Qt::blue, 1.5), omega_axis, db_axis);
    AddLine(chart, QStringLiteral("0 дБ"), {{omega_from, 0.0}, {omega_to, 0.0}},
            Dashed(ReferenceColor), omega_axis, db_axis);
    const TLoopMargins& margins = analysis.loop.margins;
    if (margins.gain_crossover_rad_s) {
        const double omega = *margins.gain_crossover_rad_s;
        AddLine(chart,
                QStringLiteral("ωср = %1").arg(FigureText(omega, QStringLiteral("рад/с"))),
                {{omega, db_axis->min()}, {omega, db_axis->max()}}, Dashed(CrossoverColor),
                omega_axis, db_axis);
    }
    if (margins.phase_crossover_rad_s) {
        const double omega = *margins.phase_crossover_rad_s;
        // The magnitude at the phase crossover is interpolated, and the orange bar runs from the
        // curve to the 0 dB line.
        const double at = BodeValueAt(bode, omega, &TBodePoint::magnitude_db);
        AddLine(chart,
                QStringLiteral("запас по амплитуде %1 при ω = %2")
                    .arg(FigureText(margins.gain_margin_db, QStringLiteral("дБ")),
                         FigureText(omega, QStringLiteral("рад/с"))),
                {{omega, at}, {omega, 0.0}}, QPen(MarginColor, 3), omega_axis, db_axis);
    }
}

void ShowBodePhase(QChart* chart, const TBuildAnalysis& analysis) {
    Clear(chart);
    const std::vector<TBodePoint>& bode = analysis.bode;
    const std::vector<double> drawn = DrawnPhase(bode);
    QList<QPointF> phase;
    for (std::size_t i = 0; i < bode.size(); ++i)
        if (std::isfinite(drawn[i]))
            phase.append(QPointF(bode[i].omega_rad_s, drawn[i]));
    // The -180° line that the margins are measured from, nearest the curve
    // at the gain crossover (or at its start).
    const TLoopMargins& margins = analysis.loop.margins;
    // A copy holding the drawn phase lets BodeValueAt interpolate the values as they are shown,
    // not the principal values.
    std::vector<TBodePoint> drawn_bode = bode;
    for (std::size_t i = 0; i < bode.size(); ++i)
        drawn_bode[i].phase_deg = drawn[i];
    const double reference_at =
        margins.gain_crossover_rad_s
            ? BodeValueAt(drawn_bode, *margins.gain_crossover_rad_s, &TBodePoint::phase_deg)
            : drawn.front();
    // This rounds to the nearest odd multiple of 180°. For example, reference_at −520 gives
    // (−520+180)/360 ≈ −0.94, which rounds to −1 and yields −540°.
    const double reference = -180.0 + 360.0 * std::round((reference_at + 180.0) / 360.0);
    // The reference is added to the values so its line stays inside the degree axis.
    std::vector<double> values(drawn.begin(), drawn.end());
    values.push_back(reference);
    QLogValueAxis* omega_axis = FrequencyAxis(chart, analysis);
    QValueAxis* deg_axis =
        ValueAxis(chart, QStringLiteral("arg L, °"), Qt::AlignLeft, AxisRangeForData(values));
    const double omega_from = bode.front().omega_rad_s, omega_to = bode.back().omega_rad_s;
    AddLine(chart, QStringLiteral("arg L(jω)"), phase, QPen(Qt::blue, 1.5), omega_axis, deg_axis);
    AddLine(chart, QStringLiteral("%1°").arg(FigureText(reference)),
            {{omega_from, reference}, {omega_to, reference}}, Dashed(ReferenceColor), omega_axis,
            deg_axis);
    if (margins.phase_crossover_rad_s) {
        const double omega = *margins.phase_crossover_rad_s;
        AddLine(chart,
                QStringLiteral("ωπ = %1").arg(FigureText(omega, QStringLiteral("рад/с"))),
                {{omega, deg_axis->min()}, {omega, deg_axis->max()}}, Dashed(CrossoverColor),
                omega_axis, deg_axis);
    }
    // The bar is drawn only when both the gain crossover and the phase margin exist. It hangs from
    // the interpolated phase at ωср down by the margin.
    if (margins.gain_crossover_rad_s && margins.phase_margin_deg) {
        const double omega = *margins.gain_crossover_rad_s;
        const double at = BodeValueAt(drawn_bode, omega, &TBodePoint::phase_deg);
        AddLine(chart,
                QStringLiteral("запас по фазе %1 при ωср = %2")
                    .arg(FigureText(*margins.phase_margin_deg, QStringLiteral("°")),
                         FigureText(omega, QStringLiteral("рад/с"))),
                {{omega, at - *margins.phase_margin_deg}, {omega, at}}, QPen(MarginColor, 3),
                omega_axis, deg_axis);
    }
}

void ShowEulerAndExact(QChart* chart, const TBuildAnalysis& analysis) {
    Clear(chart);
    const TSampleArray& exact_h = *analysis.loop.exact;
    // A diverging response is shown until a little after it leaves the band
    // |h| <= DivergedLevel: beyond that its scale would hide how it began.
    int last = TSampleArray::Count;
    // A sample counts as diverged when |h| exceeds 10 or is not finite, because NaN fails the <=
    // test. The cut then falls a quarter further on: k = 40 gives last = 51, capped at Count.
    for (int k = 1; k <= TSampleArray::Count; ++k) {
        const bool diverged = !(std::fabs(exact_h[k]) <= DivergedLevel) ||
                              (analysis.euler && !(std::fabs((*analysis.euler)[k]) <= DivergedLevel));
        if (diverged) {
            last = std::min(TSampleArray::Count, k + k / 4 + 1);
            break;
        }
    }
    const QList<QPointF> exact = ResponsePoints(exact_h, 1, last);
    QList<QPointF> euler, difference;
    if (analysis.euler) {
        euler = ResponsePoints(*analysis.euler, 1, last);
        // Sample 1 of the Euler run is not h(0): the difference starts at sample 2.
        for (int k = 2; k <= last; ++k) {
            // The difference stops at its first non-finite value, so it can end before last.
            const double d = (*analysis.euler)[k] - exact_h[k];
            if (!std::isfinite(d))
                break;
            difference.append(QPointF(SampleTime(k), d));
        }
    }
    // The time axis follows last, so a cut-short response is drawn across the full width.
    const TAxisRange time_range = AxisRangeFor(0.0, SampleTime(last));
    auto* time_axis = ValueAxis(chart, QStringLiteral("t, с"), Qt::AlignBottom, time_range);
    auto* h_axis = ValueAxis(chart, QStringLiteral("h(t)"), Qt::AlignLeft,
                             RangeOfValues({&exact, &euler}));
    // The exact response broad underneath, the Euler run (red, as in the
    // main window) thin on top: where they part, both show.
    AddLine(chart, QStringLiteral("точное решение"), exact, QPen(Qt::blue, 2.5), time_axis, h_axis);
    if (analysis.euler)
        AddLine(chart, QStringLiteral("метод Эйлера"), euler, QPen(Qt::red, 1), time_axis,
                h_axis);
    // The right axis exists only when there is a difference to draw. It is absent when there is no
    // Euler run or when sample 2 already gives a non-finite difference.
    if (!difference.isEmpty()) {
        auto* difference_axis = ValueAxis(chart, QStringLiteral("Эйлер − точное"),
                                          Qt::AlignRight, RangeOfValues({&difference}));
        AddLine(chart, QStringLiteral("разность (правая ось)"), difference,
                QPen(CrossoverColor, 1), time_axis, difference_axis);
    }
}

void ShowRegimeResponses(QChart* chart, const TRegimeCrossTable& table) {
    Clear(chart);
    // Eight named curves fit better in a legend at the right. Clear restores the bottom position
    // for the next chart.
    chart->legend()->setAlignment(Qt::AlignRight);
    std::vector<QList<QPointF>> lines;
    for (const TRegimeDesign& regime : table.regimes)
        lines.push_back(ResponsePoints(*regime.response));
    std::vector<const QList<QPointF>*> all;
    // The pointers point into lines, which is not resized after this loop, so they stay valid
    // through RangeOfValues.
    for (const QList<QPointF>& line : lines)
        all.push_back(&line);
    const TAxisRange time_range = AxisRangeFor(0.0, SampleTime(TSampleArray::Count));
    auto* time_axis = ValueAxis(chart, QStringLiteral("t, с"), Qt::AlignBottom, time_range);
    auto* h_axis = ValueAxis(chart, QStringLiteral("h(t)"), Qt::AlignLeft, RangeOfValues(all));
    // lines[i] requires table.regimes to hold at least RegimeCount entries, and RegimeColors holds
    // eight colours, one for each regime.
    for (int i = 0; i < RegimeCount; ++i) {
        const std::string_view name = FlightRegimes[static_cast<std::size_t>(i)].name;
        auto* series = new QLineSeries;
        // Each legend entry reads as the regime's index, a colon, then its name taken from
        // FlightRegimes as UTF-8.
        series->setName(QStringLiteral("%1: %2").arg(i).arg(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
        series->setPen(QPen(RegimeColors[i], 1.5));
        series->replace(lines[static_cast<std::size_t>(i)]);
        chart->addSeries(series);
        series->attachAxis(time_axis);
        series->attachAxis(h_axis);
    }
}

} // namespace pitchap
