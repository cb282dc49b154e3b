// SPDX-License-Identifier: GPL-3.0-or-later
// Reducing a line to what a raster of pixel columns shows: the points kept
// per column, the points just outside the range, points that cannot be
// drawn, and random lines whose every column keeps its entry, exit and
// extremes.
#include "core/plot/line_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace pitchap {
namespace {

struct TLine {
    std::vector<double> x;
    std::vector<double> y;
};

// Runs ReduceLine over the line through index accessors; indices starts as {-1}, so a stale entry
// would show in the result.
std::vector<int> Reduce(const TLine& line, const TPixelColumns& columns) {
    std::vector<int> indices{-1}; // what was in the vector before goes
    ReduceLine(
        static_cast<int>(line.x.size()), [&](int i) { return line.x[static_cast<std::size_t>(i)]; },
        [&](int i) { return line.y[static_cast<std::size_t>(i)]; }, columns, indices);
    return indices;
}

// x = 0, 1, …, count - 1.
TLine Line(std::vector<double> y) {
    TLine line{std::vector<double>(y.size()), std::move(y)};
    for (std::size_t i = 0; i < line.x.size(); ++i)
        line.x[i] = static_cast<double>(i);
    return line;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(LineReduction, KeepsWhatEachColumnShows) {
    struct TCase {
        const char* what;
        std::vector<double> y;
        TPixelColumns columns;
        std::vector<int> expected;
    };
    // Columns of four points each: x 0-3 in pixel 10, 4-7 in pixel 11, ….
    const TPixelColumns four_per_pixel{0.0, 12.0, 10.0, 3.0, false};
    // With the x range 0 to 12 on 3 pixels from 10, the column is floor(10 + x / 12 · 3): x = 3
    // gives 10.75, column 10, and x = 4 gives 11. With the range 4 to 8 on one pixel, x = 4 to 7
    // fall in column 0 and x = 8, on the right edge, alone in column 1. So 4, 7 and 8 remain, with
    // 3 and 9 as the outside neighbours.
    const std::vector<TCase> cases{
        {"a rising line: first and last of each column",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         four_per_pixel,
         {0, 3, 4, 7, 8, 11}},
        {"up and down within a column: first, lowest, highest, last in order",
         {5, 9, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4},
         four_per_pixel,
         {0, 1, 2, 3, 4, 7, 8, 11}},
        {"the lowest before the highest the other way round",
         {5, 1, 9, 4, 4, 4, 4, 4, 4, 4, 4, 4},
         four_per_pixel,
         {0, 1, 2, 3, 4, 7, 8, 11}},
        {"points that cannot be drawn are left out",
         {0, NaN, 2, 3, Inf, 5, -Inf, 7, 8, 9, NaN, NaN},
         four_per_pixel,
         {0, 3, 5, 7, 8, 9}},
        {"beyond the range only the nearest point on either side",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {4.0, 8.0, 0.0, 1.0, false},
         {3, 4, 7, 8, 9}},
        {"the nearest drawable point outside the range",
         {0, 1, NaN, 3, 4, 5, 6, 7, 8, NaN, 10, 11},
         {3.0, 8.0, 0.0, 1.0, false},
         {1, 3, 7, 8, 10}},
        {"no raster: every point", {0, 1, 2, 3}, {0.0, 3.0, 0.0, 0.0, false}, {0, 1, 2, 3}},
        {"an empty range: every point", {0, 1, 2, 3}, {2.0, 2.0, 0.0, 100.0, false}, {0, 1, 2, 3}},
        {"a range too narrow to divide by: every point",
         {0, 1, 2, 3},
         {0.0, 4.9e-324, 0.0, 100.0, false},
         {0, 1, 2, 3}},
        {"a range too wide to measure: every point",
         {0, 1, 2, 3},
         {-1.7e308, 1.7e308, 0.0, 100.0, false},
         {0, 1, 2, 3}},
        {"a raster beyond 10^15 pixels: every point",
         {0, 1, 2, 3},
         {0.0, 3.0, 2e15, 100.0, false},
         {0, 1, 2, 3}},
        {"a point on a column's left edge is in that column",
         {0, 1, 2, 3},
         {0.0, 4.0, 0.0, 2.0, false},
         {0, 1, 2, 3}},
    };
    // In the range 3 to 8, the points at x = 2 and x = 9 are NaN, so the outside neighbours kept
    // are 1 and 10. In the left-edge case, two pixels over 0 to 4 put x = 2 at 0 + 2 / 4 · 2 =
    // 1.0, which is column 1.
    for (const TCase& c : cases)
        EXPECT_EQ(Reduce(Line(c.y), c.columns), c.expected) << c.what;
}

TEST(LineReduction, LogarithmicAxisHasColumnsOfEqualRatio) {
    // x = 1, 2, …, 1000 on three decades, one pixel per decade: the
    // columns are 1-9, 10-99, 100-999 and 1000 at the right edge.
    TLine line;
    for (int i = 1; i <= 1000; ++i) {
        line.x.push_back(i);
        line.y.push_back(i);
    }
    // log10 x over 0 to 3 on three pixels puts x in column floor(log10 x). The rising line keeps
    // the first and last index of each column, and x = 1000 (index 999) lands alone at the right
    // edge.
    EXPECT_EQ(Reduce(line, {1.0, 1000.0, 0.0, 3.0, true}),
              (std::vector<int>{0, 8, 9, 98, 99, 998, 999}));
    // x <= 0 has no place on it.
    line.x[0] = 0.0;
    // x = 0 has no logarithm, so index 0 is neither drawn nor kept as an outside neighbour; index
    // 1, at x = 2, comes first.
    EXPECT_EQ(Reduce(line, {0.5, 1000.0, 0.0, 3.0, true}).front(), 1);
}

// On random lines, each pixel column keeps its first and last point and
// the line's lowest and highest value in it; far fewer points remain.
TEST(LineReduction, RandomLinesKeepEveryColumnsEntryExitAndExtremes) {
    // A fixed seed keeps the lines, and so any failure, reproducible.
    std::mt19937 random(13);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int trial = 0; trial < 20; ++trial) {
        TLine line;
        double x = 0.0;
        for (int i = 0; i < 10000; ++i) {
            // Steps between 0.001 and 0.021 keep x strictly increasing with uneven spacing.
            x += 0.001 + 0.01 * (value(random) + 1.0);
            line.x.push_back(x);
            // Even trials give noise, and odd trials a sine whose frequency grows with the trial
            // number.
            line.y.push_back(trial % 2 == 0 ? value(random) : std::sin(i * 0.001 * trial));
        }
        // The range runs from 20 % to 70 % of the line's extent, so points lie on both sides of
        // it; a left edge of 40.3 makes the columns start off pixel boundaries.
        const TPixelColumns columns{x * 0.2, x * 0.7, 40.3, 333.0, false};
        const std::vector<int> kept = Reduce(line, columns);
        ASSERT_TRUE(std::is_sorted(kept.begin(), kept.end()));
        ASSERT_TRUE(std::adjacent_find(kept.begin(), kept.end()) == kept.end());
        // floor(40.3) to floor(373.3) is 334 columns, each keeping at most its first, lowest,
        // highest and last point, plus one outside neighbour on each side.
        EXPECT_LE(kept.size(), 4u * 334u + 2u);

        // The reference column of a point: its x mapped linearly onto the pixels, then floored.
        auto column_of = [&](std::size_t i) {
            return std::floor(columns.left + (line.x[i] - columns.x_min) /
                                                 (columns.x_max - columns.x_min) * columns.width);
        };
        struct TColumn {
            std::size_t first, last;
            double low, high;
        };
        // Groups the in-range indices into runs of equal column. Because x increases, each column
        // is one run, recorded with its first and last index and its lowest and highest y.
        auto columns_of = [&](const std::vector<std::size_t>& indices) {
            std::vector<std::pair<double, TColumn>> result;
            for (const std::size_t i : indices) {
                if (line.x[i] < columns.x_min || line.x[i] > columns.x_max)
                    continue;
                const double c = column_of(i);
                if (result.empty() || result.back().first != c)
                    result.push_back({c, {i, i, line.y[i], line.y[i]}});
                TColumn& column = result.back().second;
                column.last = i;
                column.low = std::min(column.low, line.y[i]);
                column.high = std::max(column.high, line.y[i]);
            }
            return result;
        };
        std::vector<std::size_t> all(line.x.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        const std::vector<std::size_t> kept_indices(kept.begin(), kept.end());
        const auto expected = columns_of(all);
        const auto actual = columns_of(kept_indices);
        // Reducing must lose no column and must keep, for each, the same entry, exit and extremes
        // as the full line; the extremes are the same stored values, so they compare exactly.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t c = 0; c < expected.size(); ++c) {
            EXPECT_EQ(actual[c].first, expected[c].first);
            EXPECT_EQ(actual[c].second.first, expected[c].second.first);
            EXPECT_EQ(actual[c].second.last, expected[c].second.last);
            EXPECT_EQ(actual[c].second.low, expected[c].second.low);
            EXPECT_EQ(actual[c].second.high, expected[c].second.high);
        }
        // The line enters and leaves the range from its neighbours outside.
        EXPECT_LT(line.x[static_cast<std::size_t>(kept.front())], columns.x_min);
        EXPECT_GT(line.x[static_cast<std::size_t>(kept.back())], columns.x_max);
    }
}

} // namespace
} // namespace pitchap
