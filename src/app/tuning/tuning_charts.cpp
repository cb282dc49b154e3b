// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuning/tuning_charts.h"

#include "app/analysis/analysis_charts.h"
#include "app/chart/axis_scaling.h"
#include "app/chart/figure_text.h"
#include "core/model/step_metrics.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numeric>

namespace pitchap {

namespace {

// A quiet NaN fills the samples of a curve that is absent and the parameter of single-point marks,
// so that every column keeps one value per sample time.
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();
constexpr double Pi = 3.14159265358979323846;
// The forbidden regions reach this many spans of the shown range beyond it,
// so that they stay filled after zooming out.
constexpr double AreaReach = 50.0;

// Alpha 38 of 255 keeps the forbidden regions translucent enough for the curves under them to stay
// visible.
const QColor ForbiddenColor(220, 0, 0, 38);
const QColor EnvelopeColor(31, 119, 180, 80);
// The grey of the reference marks: the Nyquist clip circle, the Re λ = 0 line and the Nichols 0 dB
// line.
const QColor ReferenceColor(128, 128, 128);
// The stored designs, told apart from the tuned one (blue, red) and each other.
const QColor ComparedColors[] = {{255, 127, 14},  {44, 160, 44},  {148, 103, 189}, {140, 86, 75},
                                 {227, 119, 194}, {23, 190, 207}, {188, 189, 34},  {90, 90, 90},
                                 {31, 119, 180},  {214, 39, 40}};

// The index wraps over the ten colours, so the eleventh stored design (i = 10) takes the first
// colour again, and i = 12 takes the third.
QPen ComparedPen(std::size_t i) {
    return QPen(ComparedColors[i % std::size(ComparedColors)], 1.2);
}

QPen Dashed(const QColor& color, double width = 1) {
    QPen pen(color, width);
    pen.setStyle(Qt::DashLine);
    return pen;
}

// The Bode points of a frequency response.
std::vector<TBodePoint> BodeOf(const std::vector<TFrequencyPoint>& f) {
    // One Bode point per frequency point, in the same order, holding ω with the magnitude and
    // phase of L.
    std::vector<TBodePoint> bode;
    bode.reserve(f.size());
    for (const TFrequencyPoint& p : f)
        bode.push_back({p.omega_rad_s, p.l_mag_db, p.l_phase_deg});
    return bode;
}

// Sets the chart's value range to one that holds all its curves; the
// vertical marks that spanned the old range reach over the new one.
void SetValueRange(TPlaneChartData& data, const TAxisRange& range) {
    // A mark counts as full height only if it has exactly two points with the same x whose y equal
    // the old range's Min and Max exactly; those are stretched to the new range and all other
    // marks stay as they are.
    for (TChartMark& mark : data.marks)
        if (mark.points.size() == 2 && mark.points[0].x() == mark.points[1].x() &&
            mark.points[0].y() == data.y_range.Min && mark.points[1].y() == data.y_range.Max)
            mark.points = {{mark.points[0].x(), range.Min}, {mark.points[0].x(), range.Max}};
    // Assigned only after the loop, because the loop compares the marks with the old range.
    data.y_range = range;
}

// A column of a stored design over the tuned one's grid, where the grids agree.
bool SameGrid(const std::vector<TFrequencyPoint>& a, const std::vector<TFrequencyPoint>& b) {
    // Only the count and the first and last ω are compared, not the points between; two empty
    // grids never match.
    return a.size() == b.size() && !a.empty() && a.front().omega_rad_s == b.front().omega_rad_s &&
           a.back().omega_rad_s == b.back().omega_rad_s;
}

// The phase of a curve as the Bode diagram shows it.
std::vector<double> ShownPhase(const std::vector<TFrequencyPoint>& f) {
    std::vector<double> phase;
    if (f.empty())
        return phase;
    // One constant shift, taken from the first point's phase, moves the whole curve, so its shape
    // is kept and each design is shifted by its own first phase.
    const double shift = BodePhaseShift(f.front().l_phase_deg);
    for (const TFrequencyPoint& p : f)
        phase.push_back(p.l_phase_deg + shift);
    return phase;
}

double Far(const TAxisRange& range) {
    // For a range from 0 to 10 this gives 500, so a region drawn out to Far beyond an edge still
    // covers the view after a zoom out.
    return AreaReach * (range.Max - range.Min);
}

// The poles of each locus point in the order of their branches: each pole
// stays with the branch it is nearest to from the point before.
std::vector<std::array<TPole, 4>> LocusBranches(const TRootLocus& locus) {
    std::vector<std::array<TPole, 4>> branches;
    // Carried from one locus point to the next: the first point keeps the poles in their own
    // order, and the chosen order stays if no permutation gives a finite total.
    std::array<int, 4> order{0, 1, 2, 3};
    for (const TLocusPoint& point : locus.points) {
        const std::array<TPole, 4>& poles = point.poles.poles;
        if (!branches.empty()) {
            const std::array<TPole, 4>& before = branches.back();
            std::array<int, 4> candidate{0, 1, 2, 3};
            double best = std::numeric_limits<double>::infinity();
            // Tries all 24 orders of the four poles and keeps the one whose total distance to the
            // previous point's branches is least; on a tie the first order tried wins, because the
            // comparison is strict.
            do {
                double moved = 0;
                for (std::size_t b = 0; b < 4; ++b) {
                    const TPole& p = poles[static_cast<std::size_t>(candidate[b])];
                    moved += std::hypot(p.re - before[b].re, p.im - before[b].im);
                }
                if (moved < best) {
                    best = moved;
                    order = candidate;
                }
            } while (std::next_permutation(candidate.begin(), candidate.end()));
        }
        // Branch b of this point gets the pole that the chosen order puts at b, so each curve
        // drawn from one branch index follows one pole.
        std::array<TPole, 4> ordered;
        for (std::size_t b = 0; b < 4; ++b)
            ordered[b] = poles[static_cast<std::size_t>(order[b])];
        branches.push_back(ordered);
    }
    return branches;
}

// The part of a Nyquist curve within the clip radius: its pieces inside,
// cut where the curve crosses the circle.
struct TClippedCurve {
    // Each piece runs without a break inside the clip circle; a cut point both ends the piece that
    // leaves and starts the piece that enters.
    std::vector<TChartCurve> pieces;
    QList<QPointF> cuts;
    // Runs parallel to cuts: one ω for each cut point, at the same index.
    std::vector<double> cut_omegas;
};

TClippedCurve ClipNyquist(const std::vector<TFrequencyPoint>& f, const QString& name,
                          const QPen& pen) {
    TClippedCurve clipped;
    const double r = NyquistClipRadius;
    TChartCurve piece{name, pen, {}, {}, false};
    // Stores the piece only if it has points, then empties it for the next one; after the first
    // stored piece the name stays cleared, so later pieces add no legend entry.
    auto close_piece = [&] {
        if (!piece.points.isEmpty()) {
            // Only the first piece names the curve in the legend.
            if (!clipped.pieces.empty())
                piece.name.clear();
            clipped.pieces.push_back(piece);
        }
        piece.points.clear();
        piece.parameter.clear();
    };
    // Where the segment from a to b crosses |z| = r, as a share of the way.
    auto crossing = [r](std::complex<double> a, std::complex<double> b) {
        // Solves |a + t·d|² = r² as qa·t² + qb·t + qc = 0 and returns the smaller root within [0,
        // 1]; for example a = 0 and b = 2r give t = 0.5, the point at distance r.
        const std::complex<double> d = b - a;
        const double qa = std::norm(d);
        const double qb = 2 * (a.real() * d.real() + a.imag() * d.imag());
        const double qc = std::norm(a) - r * r;
        // A slightly negative discriminant, from rounding, is treated as zero rather than giving a
        // NaN root.
        const double root = std::sqrt(std::max(0.0, qb * qb - 4 * qa * qc));
        for (double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)})
            if (t >= 0 && t <= 1)
                return t;
        // If neither root falls within the segment, the midpoint is used.
        return 0.5;
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        const std::complex<double> z = f[i].L;
        // A non-finite point is skipped; the point after it gets no cut either, since its
        // predecessor has no finite crossing.
        if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
            continue;
        // A point exactly on the circle counts as inside.
        const bool inside = std::abs(z) <= r;
        if (i > 0) {
            const std::complex<double> before = f[i - 1].L;
            const bool was_inside = std::abs(before) <= r;
            if (inside != was_inside && std::isfinite(std::abs(before))) {
                const double t = crossing(before, z);
                const std::complex<double> at = before + t * (z - before);
                // ω at the cut is interpolated on a log scale: from ω = 1 to ω = 100 with t = 0.5
                // the cut gets ω = 10.
                const double omega =
                    f[i - 1].omega_rad_s * std::pow(f[i].omega_rad_s / f[i - 1].omega_rad_s, t);
                // The cut point is added before a leaving piece is closed and before an entering
                // piece's first inside point, so both pieces meet the circle.
                piece.points.append(QPointF(at.real(), at.imag()));
                piece.parameter.push_back(omega);
                clipped.cuts.append(QPointF(at.real(), at.imag()));
                clipped.cut_omegas.push_back(omega);
                if (was_inside)
                    close_piece();
            }
        }
        if (inside) {
            piece.points.append(QPointF(z.real(), z.imag()));
            piece.parameter.push_back(f[i].omega_rad_s);
        }
    }
    // Stores the last piece when the curve ends inside the circle.
    close_piece();
    return clipped;
}

QList<QPointF> Circle(double cx, double cy, double radius) {
    QList<QPointF> points;
    // 180 steps of 2° each, with k = 180 repeating the first point so the outline closes.
    constexpr int Steps = 180;
    for (int k = 0; k <= Steps; ++k) {
        const double a = 2 * Pi * k / Steps;
        points.append(QPointF(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    return points;
}

// The value of a curve along log ω at omega.
double ValueAlong(const std::vector<TFrequencyPoint>& f, const std::vector<double>& values,
                  double omega) {
    // Interpolates linearly in log ω on the first segment whose upper end is at or above omega.
    // Past the last grid point it returns the last value; below the first, the first segment's
    // line is extended. values must be as long as f and must not be empty.
    for (std::size_t i = 1; i < f.size(); ++i)
        if (f[i].omega_rad_s >= omega) {
            const double x0 = std::log(f[i - 1].omega_rad_s), x1 = std::log(f[i].omega_rad_s);
            const double share = (std::log(omega) - x0) / (x1 - x0);
            // On grid 1, 10 with values 0, 20, omega = √10 gives share 0.5 and the value 10.
            return values[i - 1] + share * (values[i] - values[i - 1]);
        }
    return values.back();
}

} // namespace

TPlaneChartData TunedResponseData(const TTuningUpdate& u, const TSampleArray* designed,
                                  const std::vector<TComparedDesign>& compared,
                                  const TDesignRequirements& q, const TFormatSettings& format,
                                  const TEnvelopeBand& band) {
    // The exact response must be present; the Euler run and the designed response may be absent.
    const TSampleArray& exact = *u.analysis.exact;
    const TSampleArray* euler = u.euler.get();
    TPlaneChartData data;
    TChartColumn exact_h{
        QCoreApplication::translate("TuningWindow", "точное решение"), QPen(Qt::blue, 2.5), {}};
    TChartColumn euler_h{
        QCoreApplication::translate("TuningWindow", "метод Эйлера"), QPen(Qt::red, 1), {}};
    TChartColumn designed_h{
        QCoreApplication::translate("TuningWindow", "по расчету"), Dashed(Qt::darkGray, 1.5), {}};
    // Every sample: the readout and the CSV export hold the whole run, and the
    // chart's lines draw only what each pixel column shows.
    for (int k = 1; k <= TSampleArray::Count; ++k) {
        // Samples run from 1 to Count, so the x column and every y column hold Count values.
        data.x.push_back(SampleTime(k));
        exact_h.y.push_back(exact[k]);
        // A missing run still fills its column with NaN, which keeps the columns the same length
        // as x.
        euler_h.y.push_back(euler != nullptr ? (*euler)[k] : NoValue);
        designed_h.y.push_back(designed != nullptr ? (*designed)[k] : NoValue);
    }
    std::vector<TChartColumn> stored;
    for (std::size_t i = 0; i < compared.size(); ++i) {
        // Copies the whole stored exact response, one value per sample, into that design's column.
        const TSampleArray& h = *compared[i].update.analysis.exact;
        stored.push_back({compared[i].name, ComparedPen(i), {h.begin(), h.end()}});
    }
    data.x_range = AxisRangeFor(0.0, data.x.back());
    // A maximum overshoot of 10 % gives a level of 1.1.
    const double overshoot_level = 1 + q.overshoot_percent_max / 100;
    // Seeded so that zero, the overshoot limit and the top of the 5 % band always fall within the
    // value range, even when every response stays below them.
    std::vector<double> all{0.0, overshoot_level, TargetValue + SettlingBand5};
    // Values beyond DivergedLevel are left out of the range, and so are NaN samples, because a NaN
    // fails the comparison.
    auto add = [&all](const std::vector<double>& column) {
        for (double v : column)
            if (std::fabs(v) <= DivergedLevel) // a diverging run does not hide the others
                all.push_back(v);
    };
    for (const auto* column : {&exact_h.y, &euler_h.y, &designed_h.y})
        add(*column);
    for (const TChartColumn& column : stored)
        add(column.y);
    // The envelope is used only if both of its bounds have one value per sample time; otherwise it
    // is treated as absent.
    const TResponseEnvelope* envelope = band.envelope != nullptr &&
                                                band.envelope->lowest.size() == data.x.size() &&
                                                band.envelope->highest.size() == data.x.size()
                                            ? band.envelope
                                            : nullptr;
    if (envelope != nullptr) {
        add(envelope->lowest);
        add(envelope->highest);
    }
    data.y_range = AxisRangeForData(all);

    // Where the response must not go.
    const double t_end = data.x.back() + Far(data.x_range);
    // The forbidden regions reach Far beyond the value range at the top and bottom and beyond the
    // last time on the right.
    const double top = data.y_range.Max + Far(data.y_range);
    const double bottom = data.y_range.Min - Far(data.y_range);
    // Clamped to [0, last sample time], so a settling limit beyond the run puts the step of the
    // region at the chart's end.
    const double settle = std::clamp(q.settling_time_5_s_max, 0.0, data.x.back());
    // After settling, the upper edge is the lower of the overshoot level and the top of the 5 %
    // band; for example, 1.1 against a lower band top gives the band top.
    const double upper_band = std::min(overshoot_level, TargetValue + SettlingBand5);
    // With the switch on, the envelope area is added even when no usable envelope exists; it then
    // has a name but no points.
    if (band.on) {
        // Short: the legend of the window's default size has no room for more
        // beside the regions' name; the switch over the chart says the rest.
        TChartArea area{
            QCoreApplication::translate("TuningWindow", "огибающая"), EnvelopeColor, {}, {}};
        // The envelope's bounds are clamped to the regions' reach, so a diverging drawn aircraft
        // cannot stretch the filled band without limit.
        for (std::size_t i = 0; envelope != nullptr && i < data.x.size(); ++i) {
            area.upper.append(QPointF(data.x[i], std::clamp(envelope->highest[i], bottom, top)));
            area.lower.append(QPointF(data.x[i], std::clamp(envelope->lowest[i], bottom, top)));
        }
        data.areas.push_back(std::move(area));
    }
    // The upper region is everything above the overshoot level until settle, then everything above
    // upper_band; the lower edge steps down at settle.
    data.areas.push_back(
        {QCoreApplication::translate("TuningWindow", "запрет: σ выше %1 %, ±5 % после %2 с")
             .arg(FigureText(q.overshoot_percent_max, format),
                  FigureText(q.settling_time_5_s_max, format)),
         ForbiddenColor,
         {{0.0, top}, {settle, top}, {t_end, top}},
         {{0.0, overshoot_level},
          {settle, overshoot_level},
          {settle, upper_band},
          {t_end, upper_band}}});
    // The lower region, below the 5 % band after settling, has no name, so the two regions share
    // one legend entry.
    data.areas.push_back(
        {QString(),
         ForbiddenColor,
         {{settle, TargetValue - SettlingBand5}, {t_end, TargetValue - SettlingBand5}},
         {{settle, bottom}, {t_end, bottom}}});

    // Order of the columns: the designed response first, the stored designs next, then the exact
    // tuned response, with the Euler run last and only when one exists.
    data.columns.push_back(std::move(designed_h));
    for (TChartColumn& column : stored)
        data.columns.push_back(std::move(column));
    data.columns.push_back(std::move(exact_h));
    if (euler != nullptr)
        data.columns.push_back(std::move(euler_h));
    return data;
}

TPlaneChartData TuningPoleMapData(const TTuningUpdate& u, const TClosedLoopPoles& designed,
                                  double designed_value, double damping_min,
                                  const TFormatSettings& format) {
    TPlaneChartData data;
    const TRootLocus& locus = u.root_locus;
    // Each locus point's parameter is a value of this ratio, so a point picked on the chart maps
    // back to a ratio value.
    const QString ratio = QString::fromLatin1(GearRatioName(locus.ratio));
    data.parameter_name = ratio;
    // Seeded with the origin, so the imaginary axis and the real axis are always inside the
    // ranges.
    std::vector<double> re{0.0}, im{0.0};
    const std::vector<std::array<TPole, 4>> branches = LocusBranches(locus);
    // Four branch curves in one colour; only the first carries the legend name with the locus'
    // range of values.
    for (std::size_t b = 0; b < 4; ++b) {
        TChartCurve curve{b == 0
                              ? QCoreApplication::translate("TuningWindow", "годограф %1 = 0 … %2")
                                    .arg(ratio, FigureText(locus.end, format))
                              : QString(),
                          QPen(QColor(90, 120, 200), 1.5),
                          {},
                          {},
                          false};
        for (std::size_t i = 0; i < branches.size(); ++i) {
            curve.points.append(QPointF(branches[i][b].re, branches[i][b].im));
            // Every point of a branch carries the ratio value of its locus point.
            curve.parameter.push_back(locus.points[i].value);
            re.push_back(branches[i][b].re);
            im.push_back(branches[i][b].im);
        }
        data.curves.push_back(std::move(curve));
    }
    // The poles on the imaginary axis where the loop changes stability.
    TChartCurve boundary{QCoreApplication::translate("TuningWindow", "граница устойчивости"),
                         QPen(QColor(200, 90, 0), 8),
                         {},
                         {},
                         true};
    // Only locus points flagged as boundary contribute, and only their poles whose real part is
    // within a relative tolerance of zero; at |λ| = 100 that tolerance is about 1e-4. These poles
    // do not widen the ranges.
    for (const TLocusPoint& point : locus.points)
        if (point.boundary)
            for (const TPole& p : point.poles.poles)
                if (std::fabs(p.re) <= 1e-6 * (1 + std::hypot(p.re, p.im))) {
                    boundary.points.append(QPointF(p.re, p.im));
                    boundary.parameter.push_back(point.value);
                }
    TChartCurve at_design{QCoreApplication::translate("TuningWindow", "по расчету"),
                          QPen(Qt::darkGray, 9),
                          {},
                          {},
                          true};
    // The designed poles are all tagged with the Build's value of the locus' ratio.
    for (const TPole& p : designed.poles) {
        at_design.points.append(QPointF(p.re, p.im));
        at_design.parameter.push_back(designed_value);
        re.push_back(p.re);
        im.push_back(p.im);
    }
    const TClosedLoopPoles& poles = u.analysis.poles;
    TChartCurve tuned{QCoreApplication::translate("TuningWindow", "настройка"),
                      QPen(poles.stable ? QColor(0, 0, 220) : QColor(220, 0, 0), 9),
                      {},
                      {},
                      true};
    // The tuned poles are tagged with the tuned loop's own value of the locus' ratio.
    const double tuned_value = GearRatioOf(u.design.loop, locus.ratio);
    for (const TPole& p : poles.poles) {
        tuned.points.append(QPointF(p.re, p.im));
        tuned.parameter.push_back(tuned_value);
        re.push_back(p.re);
        im.push_back(p.im);
    }
    // Room on both sides of the imaginary axis.
    double widest = 0.0;
    // Adds ±10 % of the widest |Re| to the range, so some of each half-plane shows; poles at Re =
    // −5 add ±0.5.
    for (double x : re)
        if (std::isfinite(x))
            widest = std::max(widest, std::fabs(x));
    re.push_back(0.1 * widest);
    re.push_back(-0.1 * widest);
    data.x_range = AxisRangeForData(re);
    data.y_range = AxisRangeForData(im);

    // Too little damping: |Im| > tan(acos ζmin) * (-Re) in the left
    // half-plane, and the whole right half-plane.
    const double zeta = std::clamp(damping_min, 0.0, 1.0);
    // slope = tan(acos ζ): ζ = 0.5 gives about 1.732, and ζ = 1 gives 0, which makes every point
    // off the real axis forbidden.
    const double slope = std::tan(std::acos(zeta));
    const double far_x =
        std::max(std::fabs(data.x_range.Min), std::fabs(data.x_range.Max)) + Far(data.x_range);
    const double far_y =
        std::max(std::fabs(data.y_range.Min), std::fabs(data.y_range.Max)) + Far(data.y_range);
    // The left end of the damping ray, at whichever of the box's side or top it meets first; for
    // example far_x = 100, far_y = 50 and slope 1.732 give from ≈ −28.9 and edge = 50.
    const double from = slope > 0 ? std::max(-far_x, -far_y / slope) : -far_x;
    // As ζ nears 0 the slope grows huge, from goes to about 0 and edge to far_y, so the region
    // shrinks to the right half-plane.
    const double edge = slope > 0 ? std::min(far_y, -from * slope) : 0.0;
    const QString name = QCoreApplication::translate("TuningWindow", "ζ ниже %1")
                             .arg(FigureText(damping_min, format));
    // The upper region lies above the damping ray and, right of the origin, above the positive
    // real axis; the second region mirrors it below.
    data.areas.push_back({name,
                          ForbiddenColor,
                          {{from, far_y}, {far_x, far_y}},
                          {{from, edge}, {0.0, 0.0}, {far_x, 0.0}}});
    data.areas.push_back({QString(),
                          ForbiddenColor,
                          {{from, -edge}, {0.0, 0.0}, {far_x, 0.0}},
                          {{from, -far_y}, {far_x, -far_y}}});
    // The Re λ = 0 line spans the full reach of the regions.
    data.marks.push_back(
        {QStringLiteral("Re λ = 0"), Dashed(ReferenceColor), {{0.0, -far_y}, {0.0, far_y}}});
    // The designed and tuned poles are added after the locus, with the boundary poles last and
    // only when there are any.
    data.curves.push_back(std::move(at_design));
    data.curves.push_back(std::move(tuned));
    if (!boundary.points.isEmpty())
        data.curves.push_back(std::move(boundary));
    return data;
}

TPlaneChartData TuningBodeMagnitudeData(const TTuningUpdate& u,
                                        const std::vector<TComparedDesign>& compared,
                                        bool sensitivities, const TFormatSettings& format) {
    const std::vector<TFrequencyPoint>& f = u.frequency_response;
    TPlaneChartData data = BodeMagnitudeData(BodeOf(f), u.analysis.margins, format);
    // Seeded with 0 dB so that the 0 dB level always shows, and then extended with every column's
    // values.
    std::vector<double> all{0.0};
    auto add_column = [&](TChartColumn column) {
        all.insert(all.end(), column.y.begin(), column.y.end());
        data.columns.push_back(std::move(column));
    };
    for (const TChartColumn& column : data.columns)
        all.insert(all.end(), column.y.begin(), column.y.end());
    // |S| and |T| are added only on request, on the tuned design's frequency grid.
    if (sensitivities) {
        TChartColumn s{QCoreApplication::translate("TuningWindow", "|S(jω)|, дБ"),
                       QPen(QColor(200, 0, 0), 1.5),
                       {}};
        TChartColumn t{QCoreApplication::translate("TuningWindow", "|T(jω)|, дБ"),
                       QPen(QColor(0, 150, 0), 1.5),
                       {}};
        for (const TFrequencyPoint& p : f) {
            s.y.push_back(p.s_mag_db);
            t.y.push_back(p.t_mag_db);
        }
        add_column(std::move(s));
        add_column(std::move(t));
    }
    for (std::size_t i = 0; i < compared.size(); ++i) {
        const std::vector<TFrequencyPoint>& g = compared[i].update.frequency_response;
        // A stored design on a different grid is left out, because its columns share the tuned
        // design's ω column.
        if (!SameGrid(f, g))
            continue;
        TChartColumn column{compared[i].name, ComparedPen(i), {}};
        for (const TFrequencyPoint& p : g)
            column.y.push_back(p.l_mag_db);
        add_column(std::move(column));
    }
    // Also stretches full-height vertical marks to the new range.
    SetValueRange(data, AxisRangeForData(all));
    return data;
}

TPlaneChartData TuningBodePhaseData(const TTuningUpdate& u,
                                    const std::vector<TComparedDesign>& compared,
                                    const TFormatSettings& format) {
    const std::vector<TFrequencyPoint>& f = u.frequency_response;
    TPlaneChartData data = BodePhaseData(BodeOf(f), u.analysis.margins, format);
    // Seeded with the current range, so adding the stored designs can only widen it.
    std::vector<double> all{data.y_range.Min, data.y_range.Max};
    for (std::size_t i = 0; i < compared.size(); ++i) {
        const std::vector<TFrequencyPoint>& g = compared[i].update.frequency_response;
        if (!SameGrid(f, g))
            continue;
        TChartColumn column{compared[i].name, ComparedPen(i), ShownPhase(g)};
        all.insert(all.end(), column.y.begin(), column.y.end());
        data.columns.push_back(std::move(column));
    }
    SetValueRange(data, AxisRangeForData(all));
    return data;
}

std::optional<double> NyquistClippedBelow(const TTuningUpdate& u) {
    std::optional<double> below;
    // The negated comparison also counts a NaN |L| as clipped. The result is the ω of the last
    // such point in grid order, or nothing when the whole curve lies within the radius.
    for (const TFrequencyPoint& p : u.frequency_response)
        if (!(std::abs(p.L) <= NyquistClipRadius))
            below = p.omega_rad_s;
    return below;
}

TPlaneChartData NyquistData(const TTuningUpdate& u, const std::vector<TComparedDesign>& compared,
                            const TFormatSettings& format) {
    TPlaneChartData data;
    data.parameter_name = QStringLiteral("ω");
    data.parameter_unit = QCoreApplication::translate("TuningWindow", "рад/с");
    const double r = NyquistClipRadius;
    // The marks are the clip circle, the unit circle and, when robustness is known, the circle of
    // radius 1/Ms about −1; Ms = 2 gives radius 0.5.
    data.marks.push_back(
        {QCoreApplication::translate("TuningWindow", "обрезка |L| = %1").arg(FigureText(r, format)),
         Dashed(ReferenceColor), Circle(0, 0, r)});
    data.marks.push_back({QStringLiteral("|L| = 1"), Dashed(QColor(0, 150, 0)), Circle(0, 0, 1)});
    if (u.robustness)
        data.marks.push_back({QCoreApplication::translate("TuningWindow", "круг 1/Ms = %1")
                                  .arg(FigureText(1 / u.robustness->sensitivity_peak, format)),
                              QPen(QColor(200, 90, 0), 1.5),
                              Circle(-1, 0, 1 / u.robustness->sensitivity_peak)});
    // The stored designs are clipped in the same way; only the tuned curve's cuts are marked.
    for (std::size_t i = 0; i < compared.size(); ++i)
        for (TChartCurve& piece :
             ClipNyquist(compared[i].update.frequency_response, compared[i].name, ComparedPen(i))
                 .pieces)
            data.curves.push_back(std::move(piece));
    TClippedCurve tuned =
        ClipNyquist(u.frequency_response, QStringLiteral("L(jω)"), QPen(Qt::blue, 2));
    for (TChartCurve& piece : tuned.pieces)
        data.curves.push_back(std::move(piece));
    if (!tuned.cuts.isEmpty())
        data.curves.push_back({QCoreApplication::translate("TuningWindow", "обрезано"),
                               QPen(QColor(120, 120, 120), 8), tuned.cuts, tuned.cut_omegas, true});
    // The critical point has no ω, so its parameter is NaN.
    data.curves.push_back(
        {QStringLiteral("−1"), QPen(Qt::red, 10), {{-1.0, 0.0}}, {NoValue}, true});
    // The view is fixed to the clip disk, whatever the curves reach.
    data.x_range = AxisRangeFor(-r, r);
    data.y_range = AxisRangeFor(-r, r);
    return data;
}

TPlaneChartData NicholsData(const TTuningUpdate& u, const std::vector<TComparedDesign>& compared,
                            const TFormatSettings& format) {
    TPlaneChartData data;
    data.parameter_name = QStringLiteral("ω");
    data.parameter_unit = QCoreApplication::translate("TuningWindow", "рад/с");
    const std::vector<TFrequencyPoint>& f = u.frequency_response;
    // With no frequency points the chart keeps only its parameter's name and unit and gets no
    // ranges.
    if (f.empty())
        return data;
    // gains is seeded with 0 dB so that the critical point's row always shows.
    std::vector<double> phases, gains{0.0};
    // The home range: the gain within ±GainShown dB, where the margins are
    // read; the curve goes on beyond it.
    constexpr double GainShown = 40.0;
    auto curve_of = [&](const std::vector<TFrequencyPoint>& g, const QString& name,
                        const QPen& pen) {
        TChartCurve curve{name, pen, {}, {}, false};
        const std::vector<double> phase = ShownPhase(g);
        for (std::size_t i = 0; i < g.size(); ++i) {
            curve.points.append(QPointF(phase[i], g[i].l_mag_db));
            curve.parameter.push_back(g[i].omega_rad_s);
            // Only points within ±40 dB feed the ranges, while the curve keeps all its points; far
            // low- and high-frequency ends then do not shrink the region around the margins.
            if (std::fabs(g[i].l_mag_db) <= GainShown) {
                phases.push_back(phase[i]);
                gains.push_back(g[i].l_mag_db);
            }
        }
        return curve;
    };
    for (std::size_t i = 0; i < compared.size(); ++i)
        data.curves.push_back(
            curve_of(compared[i].update.frequency_response, compared[i].name, ComparedPen(i)));
    data.curves.push_back(curve_of(f, QStringLiteral("L(jω)"), QPen(Qt::blue, 2)));
    // The critical point nearest the tuned curve where |L| = 1.
    const std::vector<double> phase = ShownPhase(f);
    const std::optional<double>& crossover = u.analysis.margins.gain_crossover_rad_s;
    // The tuned curve's shown phase at the gain crossover, interpolated on log ω, or its first
    // phase when there is no crossover.
    const double near = crossover ? ValueAlong(f, phase, *crossover) : phase.front();
    // Rounds to the nearest odd multiple of 180°: near = −530 gives round(−0.97) = −1 and a
    // critical point at −540°.
    const double critical = -180.0 + 360.0 * std::round((near + 180.0) / 360.0);
    phases.push_back(critical);
    data.curves.push_back(
        {QCoreApplication::translate("TuningWindow", "критическая точка %1°, 0 дБ")
             .arg(FigureText(critical, format)),
         QPen(Qt::red, 10),
         {{critical, 0.0}},
         {NoValue},
         true});
    data.x_range = AxisRangeForData(phases);
    data.y_range = AxisRangeForData(gains);
    // The 0 dB line reaches Far beyond the phase range on both sides.
    const double from = data.x_range.Min - Far(data.x_range);
    const double to = data.x_range.Max + Far(data.x_range);
    data.marks.push_back({QCoreApplication::translate("TuningWindow", "0 дБ"),
                          Dashed(ReferenceColor),
                          {{from, 0.0}, {to, 0.0}}});
    return data;
}

} // namespace pitchap
