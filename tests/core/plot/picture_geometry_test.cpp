// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of a vector picture's lines and fills: a line cut where it
// leaves and enters the plot's rectangle, and a polygon clipped to it.
#include "core/plot/rectangle_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

} // namespace
} // namespace pitchap
