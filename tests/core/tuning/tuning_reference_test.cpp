// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning computations against independently computed reference values
// (tuning.tsv): designs with the ratios as designed and set by hand, stable
// and unstable; the robustness peaks and the disk margin, the peak command
// of the Euler run and the stability range of each ratio.
#include "core/analysis/closed_loop_poles.h"
#include "core/analysis/hurwitz_stability.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/tuning/robustness_peaks.h"
#include "core/tuning/stability_ranges.h"
#include "reference_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pitchap {
namespace {

using testing::ParseDouble;

struct TuningCase {
    TDesign d;
    bool stable = false;
    // Ms, its frequency, Mt, its frequency, alpha, its gain and phase margins.
    std::vector<double> peaks;
    double peak_command = 0;
    std::vector<std::vector<TStabilityInterval>> ranges; // mu, iv, nu
    std::string text;
    std::string name; // the regime and the three ratios
};

void PrintTo(const TuningCase& tc, std::ostream* os) {
    *os << tc.text;
}

std::vector<TStabilityInterval> ParseRanges(const std::string& text) {
    std::vector<TStabilityInterval> ranges;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string range = text.substr(start, end - start);
        const std::size_t dots = range.find("..");
        ranges.push_back({ParseDouble(range.substr(0, dots)), ParseDouble(range.substr(dots + 2))});
        start = end + 1;
    }
    return ranges;
}

std::vector<TuningCase> LoadTuningCases() {
    std::vector<TuningCase> cases;
    for (const auto& row : testing::ReadTable("tuning.tsv")) {
        if (row.at(0) == "regime")
            continue; // the header
        TuningCase tc;
        double v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = ParseDouble(row.at(static_cast<std::size_t>(i) + 1));
        tc.d = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
        tc.stable = row.at(9) == "yes";
        if (tc.stable)
            for (std::size_t i = 10; i < 17; ++i)
                tc.peaks.push_back(ParseDouble(row.at(i)));
        tc.peak_command = ParseDouble(row.at(17));
        for (std::size_t i = 18; i < 21; ++i)
            tc.ranges.push_back(ParseRanges(i < row.size() ? row[i] : ""));
        tc.text =
            "regime " + row.at(0) + ", mu " + row.at(6) + ", iv " + row.at(7) + ", nu " + row.at(8);
        tc.name = "regime_" + testing::CaseName(row.at(0)) + "_mu_" + testing::CaseName(row.at(6)) +
                  "_iv_" + testing::CaseName(row.at(7)) + "_nu_" + testing::CaseName(row.at(8));
        cases.push_back(tc);
    }
    testing::MakeNamesUnique(cases);
    return cases;
}

// a within tolerance of b relative to |b|; infinities and zeros exactly.
::testing::AssertionResult Near(double a, double b, double relative) {
    if (std::isinf(b) || b == 0.0 ? a == b : std::fabs(a - b) <= relative * std::fabs(b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a << " is not " << b << " (relative error " << std::fabs(a - b) / std::fabs(b) << ")";
}

class TuningReference : public ::testing::TestWithParam<TuningCase> {};

TEST_P(TuningReference, StabilityAndRobustnessPeaks) {
    const TuningCase& tc = GetParam();
    EXPECT_EQ(HurwitzStable(CharacteristicPolynomial(tc.d)), tc.stable);
    EXPECT_EQ(ClosedLoopPoles(tc.d).stable, tc.stable);
    const auto peaks = RobustnessPeaks(tc.d);
    ASSERT_EQ(peaks.has_value(), tc.stable);
    if (!peaks)
        return;
    const double got[7] = {peaks->sensitivity_peak,     peaks->sensitivity_peak_rad_s,
                           peaks->complementary_peak,   peaks->complementary_peak_rad_s,
                           peaks->disk_margin,          peaks->disk_gain_margin_db,
                           peaks->disk_phase_margin_deg};
    const char* names[7] = {
        "Ms", "Ms at", "Mt", "Mt at", "disk margin", "its gain margin", "its phase margin"};
    // The peaks' values to 1e-9; their frequencies to 1e-6, as a maximum is
    // flat and the reference's search places it to about 1e-7.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_TRUE(Near(got[i], tc.peaks[i], i == 1 || i == 3 ? 1e-6 : 1e-9)) << names[i];
}

TEST_P(TuningReference, PeakCommandOfTheEulerRun) {
    const TuningCase& tc = GetParam();
    const TDesign& d = tc.d;
    TSampleArray Teta;
    double peak = 0;
    SimulateStepResponse(d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, Teta, peak);
    EXPECT_TRUE(Near(peak, tc.peak_command, 1e-14));
}

TEST_P(TuningReference, StabilityRangeOfEachRatio) {
    const TuningCase& tc = GetParam();
    for (TGearRatio g : AllGearRatios) {
        SCOPED_TRACE(std::string(GearRatioName(g)));
        const auto ranges = StabilityRanges(tc.d, g);
        const auto& expected = tc.ranges[static_cast<std::size_t>(g)];
        ASSERT_EQ(ranges.size(), expected.size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_TRUE(Near(ranges[i].from, expected[i].from, 1e-12));
            EXPECT_TRUE(Near(ranges[i].to, expected[i].to, 1e-12));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, TuningReference, ::testing::ValuesIn(LoadTuningCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace pitchap
