// SPDX-License-Identifier: GPL-3.0-or-later
// Gear ratios set by hand in place of the designed ones, and the peak
// command of the Euler run: the same samples as the plain run, and the
// commands of the very states the run steps through.
#include "core/model/errors.h"
#include "core/model/euler_step.h"
#include "core/model/flight_regimes.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"
#include "core/tuning/hand_set_design.h"
#include "designed_response.h"
#include "reference_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace pitchap {
namespace {

using testing::SameDouble;

TEST(HandSetDesign, UsesTheValuesSetAndTheDesignedOnesElse) {
    const TCoefficients C = TCoefficients::Of(FlightRegimes[0].C);
    const testing::TDesignedResponse designed = testing::DesignAndSimulate(C);
    struct Case {
        THandSetRatios set;
        double mu, iv, nu, Tnu;
    };
    const double d_mu = designed.mu, d_iv = designed.iv, d_nu = designed.nu;
    const Case cases[] = {
        {{}, d_mu, d_iv, d_nu, designed.Tnu},
        {{1.5, {}, {}}, 1.5, d_iv, d_nu, designed.Tnu}, // Tnu does not involve mu
        {{{}, 3.0 * d_iv, {}}, d_mu, 3.0 * d_iv, d_nu, 3.0 * d_iv / d_nu},
        {{{}, {}, -0.25}, d_mu, d_iv, -0.25, d_iv / -0.25},
        {{0.0, 0.0, 0.0}, 0.0, 0.0, 0.0, NAN},              // 0 / 0
        {{{}, {}, 0.0}, d_mu, d_iv, 0.0, INFINITY},         // no error: Tnu is not simulated
        {{{}, d_iv, d_nu}, d_mu, d_iv, d_nu, designed.Tnu}, // the designed values again
    };
    for (const Case& c : cases) {
        const TTunedDesign t = DesignWithHandSetRatios(C, c.set);
        EXPECT_TRUE(SameDouble(t.loop.mu, c.mu));
        EXPECT_TRUE(SameDouble(t.loop.iv, c.iv));
        EXPECT_TRUE(SameDouble(t.loop.nu, c.nu));
        EXPECT_TRUE(SameDouble(t.Tnu, c.Tnu));
        EXPECT_EQ(t.designed.mu, d_mu);
        EXPECT_EQ(t.designed.iv, d_iv);
        EXPECT_EQ(t.designed.nu, d_nu);
        EXPECT_EQ(t.loop.C1, C[0]);
        EXPECT_EQ(t.loop.C5, C[4]);
    }
}

TEST(HandSetDesign, TnuShownOrSavedIsFormedByCheckedArithmetic) {
    const TCoefficients C = TCoefficients::Of(FlightRegimes[0].C);
    const double designed_Tnu = DesignWithHandSetRatios(C, {}).Tnu;
    // Finite quotients and the designer's own Tnu pass as they are.
    for (const THandSetRatios& set :
         {THandSetRatios{}, THandSetRatios{1.5, {}, {}}, THandSetRatios{{}, {}, -0.25}}) {
        const TTunedDesign t = DesignWithHandSetRatios(C, set);
        EXPECT_TRUE(SameDouble(CheckedTnu(t, set), t.Tnu));
    }
    EXPECT_EQ(CheckedTnu(DesignWithHandSetRatios(C, {}), {}), designed_Tnu);
    // A quotient that is no finite number is the design's arithmetic error.
    const THandSetRatios zero{{}, {}, 0.0}, minus_zero{{}, {}, -0.0}, both{{}, 0.0, 0.0},
        huge{{}, 1e300, 1e-300};
    EXPECT_THROW(CheckedTnu(DesignWithHandSetRatios(C, zero), zero), EZeroDivide);
    EXPECT_THROW(CheckedTnu(DesignWithHandSetRatios(C, minus_zero), minus_zero), EZeroDivide);
    EXPECT_THROW(CheckedTnu(DesignWithHandSetRatios(C, both), both), EInvalidOp);
    EXPECT_THROW(CheckedTnu(DesignWithHandSetRatios(C, huge), huge), EOverflow);
}

TEST(HandSetDesign, AFailingDesignFailsWhateverIsSet) {
    // C1*C4 + C2 < 0: the designer's model check.
    const TCoefficients C{0.762, -15.45, 2.83, 0.841, 0.309};
    EXPECT_THROW(DesignWithHandSetRatios(C, {1.0, 2.0, 3.0}), EInvalidOp);
}

TEST(PeakCommand, SameSamplesAndTheCommandsOfTheStatesSteppedThrough) {
    for (const TFlightRegime& regime : FlightRegimes) {
        for (double iv_factor : {1.0, 3.0, 30.0}) { // stable to unstable
            const TTunedDesign t = DesignWithHandSetRatios(
                TCoefficients::Of(regime.C),
                {{}, iv_factor * testing::DesignAndSimulate(regime.C).iv, {}});
            const TDesign& d = t.loop;
            auto plain = std::make_unique<TSampleArray>(), with = std::make_unique<TSampleArray>();
            SimulateStepResponse(d, *plain);
            double peak = -1.0;
            SimulateStepResponse(d, *with, peak);
            EXPECT_EQ(std::memcmp(plain->begin(), with->begin(), sizeof(double) * 10000), 0);

            // The states again, through the checked step (the same operations).
            const double H = 10.0 / 1000.0;
            TEulerState s{0.0, std::numbers::pi / 180.0, 0.0, -1.0};
            double expected = std::fabs(d.iv); // x2 = -1 at the first sample
            for (int k = 2; k <= TSampleArray::Count; ++k) {
                s = CheckedEulerStep(d, H, s);
                ASSERT_EQ(s.X2 + 1.0, (*with)[k]);
                expected = std::max(expected, std::fabs(d.mu * s.Wz + d.iv * s.X2 + d.nu * s.X1));
            }
            EXPECT_EQ(peak, expected) << regime.name << " iv x" << iv_factor;
            EXPECT_GE(peak, d.iv);
        }
    }
}

TEST(PeakCommand, NotWrittenWhenTheRunFails) {
    // A stable loop too fast for the Euler step: the run overflows.
    const TTunedDesign t = DesignWithHandSetRatios({0.879, 12620, 2504, 1.41, 0.356}, {});
    const TDesign& d = t.loop;
    auto Teta = std::make_unique<TSampleArray>();
    double peak = -1.0;
    EXPECT_THROW(SimulateStepResponse(d, *Teta, peak), EOverflow);
    EXPECT_EQ(peak, -1.0);
}

} // namespace
} // namespace pitchap
