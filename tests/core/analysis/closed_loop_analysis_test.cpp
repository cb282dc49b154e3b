// SPDX-License-Identifier: GPL-3.0-or-later
// The closed-loop analysis of a design: the model against the simulated
// system, poles, margins, the exact response and the Euler error against
// independently computed reference values, and the designs that test its
// edges (an unstable loop, a stable loop whose Euler run overflows, a loop
// that crosses 0 dB three times).
#include "core/analysis/closed_loop_analysis.h"
#include "core/analysis/closed_loop_model.h"
#include "core/analysis/exact_response.h"
#include "core/analysis/loop_margins.h"
#include "core/analysis/state_matrix.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/pitch_simulation.h"
#include "designed_response.h"
#include "reference_data.h"

#include <Eigen/LU>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace pitchap {
namespace {

using testing::ParseDouble;

// Regime 0 with the elevator's sign reversed: designed, but the loop is unstable.
constexpr double kUnstableLoop[5] = {0.762, 15.45, -2.83, 0.841, 0.309};
// A stable loop too fast for the Euler step: the Euler run overflows.
constexpr double kEulerUnstable[5] = {0.879, 12620, 2504, 1.41, 0.356};

// ---------------------------------------------------------------- model

TEST(ClosedLoopModel, OnePlusLoopTransferIsTheCharacteristicPolynomial) {
    std::vector<TDesign> designs = {testing::DesignedLoop(kUnstableLoop),
                                    testing::DesignedLoop(kEulerUnstable),
                                    {1.0, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 0.09}};
    for (const TFlightRegime& regime : FlightRegimes)
        designs.push_back(testing::DesignedLoop(regime.C));
    const std::complex<double> points[] = {{0.5, 0.0}, {-1.3, 2.0}, {0.0, 7.0}, {3.0, -11.0}};
    for (const TDesign& d : designs) {
        const TLoopTransfer L = LoopTransfer(d);
        for (const std::complex<double> s : points) {
            const Eigen::Matrix4cd sI_A =
                s * Eigen::Matrix4cd::Identity() - StateMatrix(d).cast<std::complex<double>>();
            const std::complex<double> det = sI_A.determinant();
            const std::complex<double> d_plus_n =
                Evaluate(L.denominator, s) + Evaluate(L.numerator, s);
            EXPECT_LE(std::abs(d_plus_n - det), 1e-12 * std::max(1.0, std::abs(det)))
                << "C3 = " << d.C3 << ", s = " << s;
        }
    }
}

TEST(ClosedLoopModel, ExactResponseMatchesTheEulerRunForASmallStep) {
    // The Euler run converges to the continuous response: over the first
    // second its error is of the order of the step.
    const double* C = FlightRegimes[7].C;
    const testing::TDesignedResponse r = testing::DesignAndSimulate(FlightRegimes[7].C);
    TSampleArray exact;
    ExactStepResponse({C[0], C[1], C[2], C[3], C[4], r.mu, r.iv, r.nu}, exact);
    EXPECT_EQ(exact[1], 0.0);
    for (int k = 2; k <= 101; ++k)
        EXPECT_NEAR((*r.Teta)[k], exact[k], 0.02) << "k = " << k;
}

// ------------------------------------------------------------ reference

// One line of analysis.tsv; an empty field is an absent value.
struct AnalysisCase {
    TDesign design;
    double poles[4][2];
    std::optional<double> gain_margin_db, phase_crossover, phase_margin_deg, gain_crossover,
        delay_margin_s;
    double euler_growth;
    std::optional<double> euler_max_error;
    double exact_h_100, exact_h_1000;
    std::string name; // the coefficients (the regime where they are one)
};

void PrintTo(const AnalysisCase& c, std::ostream* os) {
    *os << "C = " << c.design.C1 << ' ' << c.design.C2 << ' ' << c.design.C3 << ' ' << c.design.C4
        << ' ' << c.design.C5;
}

std::optional<double> Field(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    return ParseDouble(text);
}

std::vector<AnalysisCase> LoadAnalysisCases() {
    std::vector<AnalysisCase> cases;
    for (const auto& row : testing::ReadTable("analysis.tsv")) {
        std::vector<double> v;
        for (int i = 0; i < 16; ++i)
            v.push_back(ParseDouble(row.at(static_cast<std::size_t>(i))));
        AnalysisCase c{};
        c.design = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
        for (int p = 0; p < 4; ++p)
            c.poles[p][0] = v[8 + 2 * p], c.poles[p][1] = v[9 + 2 * p];
        c.gain_margin_db = Field(row.at(16));
        c.phase_crossover = Field(row.at(17));
        c.phase_margin_deg = Field(row.at(18));
        c.gain_crossover = Field(row.at(19));
        c.delay_margin_s = Field(row.at(20));
        c.euler_growth = ParseDouble(row.at(21));
        c.euler_max_error = Field(row.at(22));
        c.exact_h_100 = ParseDouble(row.at(23));
        c.exact_h_1000 = ParseDouble(row.at(24));
        const double coefficients[5] = {v[0], v[1], v[2], v[3], v[4]};
        c.name = testing::CoefficientsName(coefficients);
        cases.push_back(c);
    }
    testing::MakeNamesUnique(cases);
    return cases;
}

void ExpectClose(std::optional<double> actual, std::optional<double> expected, double relative,
                 const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (!expected)
        return;
    if (std::isinf(*expected)) {
        EXPECT_EQ(*actual, *expected) << what;
        return;
    }
    EXPECT_NEAR(*actual, *expected, relative * std::fabs(*expected)) << what;
}

class AnalysisReference : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisReference, MatchesTheReferenceValues) {
    const AnalysisCase& c = GetParam();
    std::optional<TSampleArray> euler(std::in_place);
    const TDesign& d = c.design;
    try {
        SimulateStepResponse(d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, *euler);
    } catch (const EMathError&) {
        euler.reset();
    }
    const TClosedLoopAnalysis a = AnalyseDesign(d, euler ? &*euler : nullptr);

    for (int p = 0; p < 4; ++p) {
        const TPole& pole = a.poles.poles[static_cast<std::size_t>(p)];
        const double size = std::hypot(c.poles[p][0], c.poles[p][1]);
        EXPECT_NEAR(pole.re, c.poles[p][0], 1e-9 * size) << "pole " << p + 1;
        EXPECT_NEAR(pole.im, c.poles[p][1], 1e-9 * size) << "pole " << p + 1;
        EXPECT_NEAR(pole.wn_rad_s, size, 1e-9 * size);
        EXPECT_NEAR(pole.zeta, -c.poles[p][0] / size, 1e-9);
    }
    EXPECT_EQ(a.poles.stable, c.poles[3][0] < 0.0);

    ExpectClose(a.margins.gain_margin_db, c.gain_margin_db, 1e-6, "gain margin");
    ExpectClose(a.margins.phase_crossover_rad_s, c.phase_crossover, 1e-6, "phase crossover");
    ExpectClose(a.margins.phase_margin_deg, c.phase_margin_deg, 1e-6, "phase margin");
    ExpectClose(a.margins.gain_crossover_rad_s, c.gain_crossover, 1e-6, "gain crossover");
    ExpectClose(a.margins.delay_margin_s, c.delay_margin_s, 1e-6, "delay margin");

    EXPECT_NEAR(a.euler_growth, c.euler_growth, 1e-9 * c.euler_growth);
    ExpectClose(a.euler_max_error, c.euler_max_error, 1e-9, "largest Euler error");
    EXPECT_NEAR((*a.exact)[101], c.exact_h_100, 1e-9 * std::fabs(c.exact_h_100));
    EXPECT_NEAR((*a.exact)[1001], c.exact_h_1000, 1e-9 * std::fabs(c.exact_h_1000));
}

INSTANTIATE_TEST_SUITE_P(Designs, AnalysisReference, ::testing::ValuesIn(LoadAnalysisCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------- edge designs

TEST(ClosedLoopAnalysis, UnstableLoopHasANegativePhaseMarginAndNoDelayMargin) {
    const testing::TDesignedResponse r = testing::DesignAndSimulate(kUnstableLoop);
    const TClosedLoopAnalysis a = AnalyseDesign(testing::DesignedLoop(kUnstableLoop), r.Teta.get());
    EXPECT_FALSE(a.poles.stable);
    ASSERT_TRUE(a.margins.phase_margin_deg);
    EXPECT_LT(*a.margins.phase_margin_deg, 0.0);
    EXPECT_FALSE(a.margins.delay_margin_s);
    EXPECT_TRUE(std::isfinite(a.margins.gain_margin_db));
    EXPECT_FALSE(a.exact_metrics.settling_time_5_s); // it grows away
    EXPECT_TRUE(a.euler_max_error);
}

TEST(ClosedLoopAnalysis, StableLoopWhoseEulerRunOverflowsIsStillAnalysed) {
    const TDesign d = testing::DesignedLoop(kEulerUnstable);
    TSampleArray euler;
    EXPECT_THROW(SimulateStepResponse(d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, euler),
                 EOverflow);

    const TClosedLoopAnalysis a = AnalyseDesign(d);
    EXPECT_TRUE(a.poles.stable);
    EXPECT_GT(a.euler_growth, 1.0);
    EXPECT_FALSE(a.euler_max_error);
    ASSERT_TRUE(a.exact_metrics.settling_time_5_s);
    EXPECT_NEAR(a.exact_metrics.final_value, 1.0, 1e-6);
}

TEST(LoopMargins, BodeDiagramMeetsTheMarginsAtTheCrossovers) {
    const TDesign d = testing::DesignedLoop(FlightRegimes[0].C);
    const TLoopMargins m = ComputeLoopMargins(d, true);
    ASSERT_TRUE(m.gain_crossover_rad_s && m.phase_margin_deg);
    const double wc = *m.gain_crossover_rad_s;
    const std::vector<TBodePoint> bode = BodeDiagram(d, wc / 100.0, wc, 201);
    ASSERT_EQ(bode.size(), 201u);
    EXPECT_DOUBLE_EQ(bode.front().omega_rad_s, wc / 100.0);
    EXPECT_EQ(bode.back().omega_rad_s, wc);
    EXPECT_NEAR(bode.back().magnitude_db, 0.0, 1e-9);
    for (std::size_t i = 1; i < bode.size(); ++i) {
        EXPECT_GT(bode[i].omega_rad_s, bode[i - 1].omega_rad_s);
        EXPECT_LT(std::fabs(bode[i].phase_deg - bode[i - 1].phase_deg), 180.0);
    }
    // The phase margin is the distance of the crossover's phase from -180 degrees.
    EXPECT_NEAR(std::remainder(bode.back().phase_deg + 180.0 - *m.phase_margin_deg, 360.0), 0.0,
                1e-9);
}

TEST(LoopMargins, DelayMarginIsTheLeastOverEveryGainCrossover) {
    // GIVEN a stable hand-set design whose |L| crosses 1 three times: at
    // 0.42 rad/s with 92.4 degrees of phase to spare (the phase margin, least
    // in size), at 0.86 rad/s with 172.1 and at 9.76 rad/s with 93.4, which
    // allow delays of 3.82, 3.49 and 0.167 s. The values come from
    // delay_margin_reference.py beside this file, which finds the crossovers
    // by bisection and checks the margin with a simulation of the loop with
    // a pure delay on the elevator: it decays at 0.165 s and grows at 0.169 s.
    const TDesign d{0.412089, 11.0267, 3.59755, 1.1626, 0.360347, 2.43195, 1.04798, 0.538995};
    // WHEN it is analysed
    const TClosedLoopAnalysis a = AnalyseDesign(d);
    // THEN the phase margin is that of the first crossover, and the delay
    // margin that of the last
    ASSERT_TRUE(a.poles.stable);
    ExpectClose(a.margins.phase_margin_deg, 92.4038653429528, 1e-9, "phase margin");
    ExpectClose(a.margins.gain_crossover_rad_s, 0.4221394179121739, 1e-9, "gain crossover");
    ExpectClose(a.margins.delay_margin_s, 0.16694755153801324, 1e-9, "delay margin");
    ExpectClose(a.margins.delay_crossover_rad_s, 9.7621945643462, 1e-9, "its crossover");
}

} // namespace
} // namespace pitchap
