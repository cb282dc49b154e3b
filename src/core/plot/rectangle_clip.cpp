// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plot/rectangle_clip.h"

#include <cmath>

namespace pitchap {

namespace {

bool Finite(const TPlotPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Narrows [from, to], the part of a segment a + t (b - a) on the inner side
// of one border: p t <= q there. False when nothing is left.
bool Narrow(double p, double q, double& from, double& to) {
    if (p == 0.0)
        return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
        if (t > to)
            return false;
        if (t > from)
            from = t;
    } else {
        if (t < from)
            return false;
        if (t < to)
            to = t;
    }
    return true;
}

TPlotPoint Along(const TPlotPoint& a, const TPlotPoint& b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// One border of the box for the polygon's clip: which side is inside, and
// where a segment crosses it (exactly on the border).
struct TBorder {
    bool vertical; // x = at, else y = at
    double at;
    bool keep_above; // inside where the coordinate is at least at

    bool Inside(const TPlotPoint& p) const {
        const double v = vertical ? p.x : p.y;
        return keep_above ? v >= at : v <= at;
    }
    TPlotPoint Crossing(const TPlotPoint& a, const TPlotPoint& b) const {
        if (vertical) {
            const double t = (at - a.x) / (b.x - a.x);
            return {at, a.y + t * (b.y - a.y)};
        }
        const double t = (at - a.y) / (b.y - a.y);
        return {a.x + t * (b.x - a.x), at};
    }
};

} // namespace

std::vector<std::vector<TPlotPoint>> CutLine(const std::vector<TPlotPoint>& points,
                                             const TPlotBox& box) {
    std::vector<std::vector<TPlotPoint>> pieces;
    std::vector<TPlotPoint> piece;
    auto close = [&] {
        if (piece.size() >= 2)
            pieces.push_back(std::move(piece));
        piece.clear();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPlotPoint& a = points[i - 1];
        const TPlotPoint& b = points[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        double from = 0.0, to = 1.0;
        if (!Finite(a) || !Finite(b) || !Narrow(-dx, a.x - box.x_min, from, to) ||
            !Narrow(dx, box.x_max - a.x, from, to) || !Narrow(-dy, a.y - box.y_min, from, to) ||
            !Narrow(dy, box.y_max - a.y, from, to)) {
            close();
            continue;
        }
        const TPlotPoint start = from > 0.0 ? Along(a, b, from) : a;
        const TPlotPoint end = to < 1.0 ? Along(a, b, to) : b;
        if (start == end && !(a == b)) {
            // The segment only touches the border.
            close();
            continue;
        }
        if (piece.empty() || !(piece.back() == start)) {
            close();
            piece.push_back(start);
        }
        piece.push_back(end);
        if (to < 1.0)
            close();
    }
    close();
    return pieces;
}

std::vector<TPlotPoint> ClipPolygon(const std::vector<TPlotPoint>& polygon, const TPlotBox& box) {
    for (const TPlotPoint& p : polygon)
        if (!Finite(p))
            return {};
    std::vector<TPlotPoint> shape = polygon;
    std::vector<TPlotPoint> clipped;
    for (const TBorder& border :
         {TBorder{true, box.x_min, true}, TBorder{true, box.x_max, false},
          TBorder{false, box.y_min, true}, TBorder{false, box.y_max, false}}) {
        clipped.clear();
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const TPlotPoint& before = shape[i == 0 ? shape.size() - 1 : i - 1];
            const TPlotPoint& point = shape[i];
            const bool in = border.Inside(point);
            if (in != border.Inside(before))
                clipped.push_back(border.Crossing(before, point));
            if (in)
                clipped.push_back(point);
        }
        shape.swap(clipped);
    }
    if (shape.size() < 3)
        shape.clear();
    return shape;
}

} // namespace pitchap
