// SPDX-License-Identifier: GPL-3.0-or-later
// The Euler simulation of the pitch step response against independently
// computed reference samples, and what a failing run leaves in the store.
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "designed_response.h"
#include "reference_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace pitchap {
namespace {

using testing::ParseDouble;
using testing::SameDouble;
using testing::SplitSpaces;

// The store indices checked against each reference row, in the order of its sixteen sample
// columns: sc.samples[i] is compared with Teta[kSampledIndices[i]].
constexpr int kSampledIndices[] = {1,   2,   3,    4,    10,   100,  457,  458,
                                   935, 936, 1000, 5000, 7596, 7597, 9999, 10000};

// One row of simulation.tsv: the eight simulation inputs, the expected outcome and the sixteen
// expected samples.
struct SimulationCase {
    double args[8]; // C1 … C5, mu, iv, nu
    std::optional<std::string> error;
    // The step at which the run is expected to fail; it stays 0 on an OK row, and
    // FailingSimulation never receives such a row.
    int failing_index = 0;
    double samples[16];
    std::string text;
    std::string name; // the coefficients (the regime where they are one) and ok or fails
};

// gtest prints a parameter through this overload, so a failing case shows its table row rather
// than raw bytes.
void PrintTo(const SimulationCase& sc, std::ostream* os) {
    *os << sc.text;
}

// Column 0 holds the eight space-separated inputs, column 1 either OK or an error, and column 2
// the sixteen samples.
std::vector<SimulationCase> LoadSimulationCases() {
    std::vector<SimulationCase> cases;
    for (const auto& row : testing::ReadTable("simulation.tsv")) {
        SimulationCase sc{};
        const auto args = SplitSpaces(row.at(0));
        for (int i = 0; i < 8; ++i)
            sc.args[i] = ParseDouble(args.at(i));
        // Example: "ERROR Floating point overflow at I=458" gives the message from offset 6, just
        // past "ERROR ", up to the last " at I=", and 458 as failing_index from the text after
        // those six characters.
        if (row.at(1) != "OK") {
            // "ERROR <message> at I=<index>"
            const std::string& r = row.at(1);
            const auto at = r.rfind(" at I=");
            sc.error = r.substr(6, at - 6);
            sc.failing_index = std::stoi(r.substr(at + 6));
        }
        const auto samples = SplitSpaces(row.at(2));
        for (int i = 0; i < 16; ++i)
            sc.samples[i] = ParseDouble(samples.at(i));
        sc.text = row.at(0) + " | " + row.at(1);
        const double c[5] = {sc.args[0], sc.args[1], sc.args[2], sc.args[3], sc.args[4]};
        sc.name = testing::CoefficientsName(c) + (sc.error ? "_fails" : "_ok");
        cases.push_back(sc);
    }
    // Rows with equal coefficients and the same outcome build equal names, and gtest needs each
    // parameter name to be distinct.
    testing::MakeNamesUnique(cases);
    return cases;
}

// Turns the arithmetic error into its message, so a case compares one optional string; whatever
// the run stored before throwing stays in Teta.
std::optional<std::string> Simulate(const double (&a)[8], TSampleArray& Teta) {
    try {
        SimulateStepResponse({a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}, Teta);
    } catch (const EMathError& e) {
        return e.what();
    }
    return std::nullopt;
}

class SimulationReference : public ::testing::TestWithParam<SimulationCase> {};

TEST_P(SimulationReference, GivesTheReferenceSamples) {
    const SimulationCase& sc = GetParam();
    TSampleArray Teta; // all 0, as the reference store
    // Both whether an error occurs and its text must match. The samples below are checked even on
    // a failing row, so they cover what was stored before the error.
    EXPECT_EQ(Simulate(sc.args, Teta), sc.error);
    for (int i = 0; i < 16; ++i) {
        const int k = kSampledIndices[i];
        EXPECT_TRUE(SameDouble(Teta[k], sc.samples[i])) << "Teta[" << k << "]";
    }
}

class FailingSimulation : public ::testing::TestWithParam<SimulationCase> {};

TEST_P(FailingSimulation, KeepsTheOldSamplesFromTheFailingStepOn) {
    const SimulationCase& sc = GetParam();
    // GIVEN a store holding the samples of an earlier run (marked 7)
    TSampleArray Teta;
    // The store is indexed 1 to Count; filling it with 7.0 lets the checks tell written samples
    // from untouched ones.
    for (int k = 1; k <= TSampleArray::Count; ++k)
        Teta[k] = 7.0;
    // WHEN the run overflows at step I
    EXPECT_EQ(Simulate(sc.args, Teta), sc.error);
    // THEN samples 1 … I-1 are new and I … 10000 are the earlier ones
    EXPECT_TRUE(SameDouble(Teta[1], std::numbers::pi / 180.0));
    // ASSERT stops at the first wrong sample instead of reporting up to ten thousand of them.
    for (int k = 2; k < sc.failing_index; ++k)
        ASSERT_NE(Teta[k], 7.0) << "k = " << k;
    for (int k = sc.failing_index; k <= TSampleArray::Count; ++k)
        ASSERT_EQ(Teta[k], 7.0) << "k = " << k;
}

std::vector<SimulationCase> LoadFailingCases() {
    auto cases = LoadSimulationCases();
    // Keeps only the rows that expect an error, the ones with a failing step to check.
    std::erase_if(cases, [](const SimulationCase& sc) { return !sc.error; });
    return cases;
}

auto CaseName = [](const auto& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(ReferenceTable, SimulationReference,
                         ::testing::ValuesIn(LoadSimulationCases()), CaseName);
// Same instantiation prefix as above but a different suite, so the generated test names do not
// clash.
INSTANTIATE_TEST_SUITE_P(ReferenceTable, FailingSimulation, ::testing::ValuesIn(LoadFailingCases()),
                         CaseName);

// peak starts at minus infinity, so the first comparable sample replaces it; first_reach_time_s
// stays -1 if no sample reaches 1.
struct Response {
    double peak = -std::numeric_limits<double>::infinity();
    double peak_time_s = 0;
    double first_reach_time_s = -1;
};

// Sample k is at t = (k - 1) · 0.01 s, so k = 458 gives 4.57 s and k = 936 gives 9.35 s. NaN
// samples fail both comparisons and are skipped, and the strict > keeps the earliest time among
// equal peaks.
Response Measure(const TSampleArray& Teta) {
    Response r;
    for (int k = 1; k <= TSampleArray::Count; ++k) {
        const double t = (k - 1) * 0.01;
        if (Teta[k] > r.peak)
            r.peak = Teta[k], r.peak_time_s = t;
        if (r.first_reach_time_s < 0 && Teta[k] >= 1.0)
            r.first_reach_time_s = t;
    }
    return r;
}

TEST(Simulation, EveryPresetOvershootsByFiveToSixPercentAndSettles) {
    for (const TFlightRegime& regime : FlightRegimes) {
        SCOPED_TRACE(regime.name);
        const auto response = testing::DesignAndSimulate(regime.C);
        const TSampleArray& Teta = *response.Teta;
        const Response r = Measure(Teta);
        // Sample 1 must hold exactly pi/180, one degree in radians, and sample 2 must be exactly
        // 0.
        EXPECT_EQ(Teta[1], std::numbers::pi / 180.0);
        EXPECT_EQ(Teta[2], 0.0);
        EXPECT_GE(r.peak, 1.05);
        EXPECT_LE(r.peak, 1.06);
        EXPECT_NEAR(Teta[10000], 1.0, 1e-4);
    }
}

TEST(Simulation, FirstPresetReachesOneNear4_57sAndPeaksNear9_35s) {
    const Response r = Measure(*testing::DesignAndSimulate(FlightRegimes[0].C).Teta);
    EXPECT_NEAR(r.first_reach_time_s, 4.57, 0.01);
    EXPECT_NEAR(r.peak_time_s, 9.35, 0.01);
    EXPECT_NEAR(r.peak, 1.05, 0.005);
}

TEST(Simulation, QuietNaNSpreadsWithoutError) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TSampleArray Teta;
    // NaN in C1 and in all three gains must spread through the samples without any EMathError,
    // while samples 1 and 2 keep their fixed values.
    SimulateStepResponse({nan, 15.45, 2.83, 0.841, 0.309, nan, nan, nan}, Teta);
    EXPECT_EQ(Teta[1], std::numbers::pi / 180.0);
    EXPECT_EQ(Teta[2], 0.0);
    EXPECT_TRUE(std::all_of(Teta.begin() + 2, Teta.end(), [](double h) { return std::isnan(h); }));
}

TEST(Simulation, InfiniteGainRaisesInvalidOperationBeforeTheSecondSample) {
    // (-0) * inf in the first step: an invalid operation, not a silent NaN.
    TSampleArray Teta;
    for (int k = 1; k <= TSampleArray::Count; ++k)
        Teta[k] = 7.0;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(SimulateStepResponse({0.762, 15.45, 2.83, 0.841, 0.309, inf, 1, 1}, Teta),
                 EInvalidOp);
    // Sample 1 is written before the failing step and sample 2 keeps its marker, so the error is
    // raised before the second sample is stored.
    EXPECT_EQ(Teta[1], std::numbers::pi / 180.0);
    EXPECT_EQ(Teta[2], 7.0);
}

} // namespace
} // namespace pitchap
