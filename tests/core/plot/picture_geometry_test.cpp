// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of a vector picture's lines and fills: a line cut where it
// leaves and enters the plot's rectangle, a polygon clipped to it, and a
// line simplified so that no sample lies farther than the tolerance from
// what is drawn.
#include "core/plot/line_simplification.h"
#include "core/plot/rectangle_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace pitchap {
namespace {

using TLinePoints = std::vector<TPlotPoint>;

const TPlotBox Unit{0.0, 0.0, 1.0, 1.0};

TEST(PictureGeometry, CutsALineAtTheBorder) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    struct TCase {
        const char* what;
        TLinePoints line;
        std::vector<TLinePoints> pieces;
    };
    const std::vector<TCase> cases{
        {"inside: as it is",
         {{0.1, 0.1}, {0.5, 0.9}, {0.9, 0.2}},
         {{{0.1, 0.1}, {0.5, 0.9}, {0.9, 0.2}}}},
        {"out over the top and back: two pieces, cut on the border",
         {{0.2, 0.5}, {0.4, 1.5}, {0.6, 1.5}, {0.8, 0.5}},
         {{{0.2, 0.5}, {0.3, 1.0}}, {{0.7, 1.0}, {0.8, 0.5}}}},
        {"across from outside to outside", {{-1.0, 0.5}, {2.0, 0.5}}, {{{0.0, 0.5}, {1.0, 0.5}}}},
        {"passing by outside, and touching a corner",
         {{-1.0, 2.0}, {2.0, 2.0}, {1.0, 1.0}, {3.0, -1.0}},
         {}},
        {"a point that is not finite breaks the line",
         {{0.1, 0.1}, {0.2, 0.2}, {NaN, 0.5}, {0.3, 0.3}, {0.4, 0.4}},
         {{{0.1, 0.1}, {0.2, 0.2}}, {{0.3, 0.3}, {0.4, 0.4}}}},
    };
    for (const TCase& c : cases) {
        const std::vector<TLinePoints> pieces = CutLine(c.line, Unit);
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            ASSERT_EQ(pieces[p].size(), c.pieces[p].size()) << c.what;
            for (std::size_t i = 0; i < pieces[p].size(); ++i) {
                EXPECT_NEAR(pieces[p][i].x, c.pieces[p][i].x, 1e-12) << c.what;
                EXPECT_NEAR(pieces[p][i].y, c.pieces[p][i].y, 1e-12) << c.what;
            }
        }
    }
}

// The area of a polygon (shoelace): that of the clip must be that of the
// part inside.
double Area(const TLinePoints& polygon) {
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const TPlotPoint& a = polygon[i];
        const TPlotPoint& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

TEST(PictureGeometry, ClipsAPolygonToTheBox) {
    struct TCase {
        const char* what;
        TLinePoints polygon;
        double area; // of what lies inside
    };
    const std::vector<TCase> cases{
        {"far larger than the box: the box",
         {{-1e4, -1e4}, {1e4, -1e4}, {1e4, 1e4}, {-1e4, 1e4}},
         1.0},
        {"a wedge from inside out across three sides",
         {{0.25, 0.5}, {4.25, -3.5}, {4.25, 4.5}},
         0.5},
        {"outside", {{2.0, 2.0}, {3.0, 2.0}, {3.0, 3.0}}, 0.0},
    };
    for (const TCase& c : cases) {
        const TLinePoints clipped = ClipPolygon(c.polygon, Unit);
        for (const TPlotPoint& p : clipped) {
            EXPECT_GE(p.x, 0.0) << c.what;
            EXPECT_LE(p.x, 1.0) << c.what;
            EXPECT_GE(p.y, 0.0) << c.what;
            EXPECT_LE(p.y, 1.0) << c.what;
        }
        EXPECT_NEAR(Area(clipped), c.area, 1e-12) << c.what;
    }
}

// The distance of p from the segment a-b.
double Distance(TPlotPoint p, TPlotPoint a, TPlotPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0;
    t = std::fmin(1.0, std::fmax(0.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(PictureGeometry, SimplifiesALineWithinTheTolerance) {
    // A damped oscillation of 10000 samples with noise, on a chart's scale.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-0.02, 0.02);
    TLinePoints line;
    for (int i = 0; i < 10000; ++i) {
        const double t = i * 0.06;
        line.push_back(
            {t, 200.0 - 150.0 * std::exp(-t / 100.0) * std::cos(t / 8.0) + noise(random)});
    }
    // A turn back along itself: the point where it turns stays.
    line.push_back({line.back().x + 50.0, line.back().y});
    line.push_back({line.back().x - 40.0, line.back().y});
    const double tolerance = 0.1;
    std::vector<int> kept;
    SimplifyLine(
        static_cast<int>(line.size()), [&](int i) { return line[static_cast<std::size_t>(i)].x; },
        [&](int i) { return line[static_cast<std::size_t>(i)].y; }, tolerance, kept);
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept.front(), 0);
    EXPECT_EQ(kept.back(), static_cast<int>(line.size()) - 1);
    EXPECT_LT(kept.size(), line.size() / 10);
    EXPECT_EQ(kept[kept.size() - 2], static_cast<int>(line.size()) - 2);
    for (std::size_t k = 1; k < kept.size(); ++k)
        for (int i = kept[k - 1]; i <= kept[k]; ++i)
            ASSERT_LE(Distance(line[static_cast<std::size_t>(i)],
                               line[static_cast<std::size_t>(kept[k - 1])],
                               line[static_cast<std::size_t>(kept[k])]),
                      tolerance)
                << "sample " << i;
}

} // namespace
} // namespace pitchap
