// SPDX-License-Identifier: GPL-3.0-or-later
// Random coefficient sets from several distributions through the design and
// the simulation: each ends normally or with exactly one of the three
// arithmetic errors, with its partial results in place. Run it in the
// sanitizer build to prove the absence of undefined behaviour as well.
//
// PITCHAP_RANDOM_DESIGNS sets the number of sets (default 20000); the test
// prints how many ended in each way.
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/model/sample_array.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <random>

namespace pitchap {
namespace {

enum Outcome { kNormal, kInvalid, kZeroDivide, kOverflow, kOutcomes };
const char* const kOutcomeNames[kOutcomes] = {"normal end", "invalid operation", "division by zero",
                                              "overflow"};

template <class Run> Outcome OutcomeOf(Run run) {
    try {
        run();
        return kNormal;
    } catch (const EInvalidOp&) {
        return kInvalid;
    } catch (const EZeroDivide&) {
        return kZeroDivide;
    } catch (const EOverflow&) {
        return kOverflow;
    }
}

// A marker of "not written": a NaN payload the random sets never hold.
constexpr std::uint64_t kMarkerBits = 0x7ff8'0000'dead'beefULL;
const double kMarker = std::bit_cast<double>(kMarkerBits);
bool IsMarker(double x) {
    return std::bit_cast<std::uint64_t>(x) == kMarkerBits;
}
bool HoldsMarkerPayload(double x) {
    return (std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63)) == kMarkerBits;
}

class Sets {
public:
    explicit Sets(std::uint64_t seed) : rng_(seed) {}

    // Five coefficients; the distribution changes with the set's number.
    std::array<double, 5> Next(long n) {
        std::array<double, 5> c{};
        const auto& preset = FlightRegimes[static_cast<std::size_t>(n % 8)].C;
        switch (n % 5) {
        case 0: // near a flight regime: each coefficient within +-50 %
            for (int i = 0; i < 5; ++i)
                c[i] = preset[i] * Uniform(0.5, 1.5);
            break;
        case 1: // uniform over a wide range
            for (double& x : c)
                x = Uniform(-1e3, 1e3);
            break;
        case 2: // any magnitude, any sign, subnormals included
            for (double& x : c)
                x = Sign() * std::pow(10.0, Uniform(-322, 308));
            break;
        case 3: // a regime with special values in some places
            for (int i = 0; i < 5; ++i)
                c[i] = Coin(0.3) ? Special() : preset[i];
            break;
        case 4: // any bit pattern, signaling NaNs included
            for (double& x : c) {
                do
                    x = std::bit_cast<double>(rng_());
                while (HoldsMarkerPayload(x));
            }
            break;
        }
        return c;
    }

private:
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    double Sign() { return Coin(0.5) ? -1.0 : 1.0; }
    bool Coin(double p) { return std::bernoulli_distribution(p)(rng_); }
    double Special() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        static const double specials[] = {0.0,
                                          -0.0,
                                          inf,
                                          -inf,
                                          std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::max(),
                                          -std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::min(),
                                          std::numeric_limits<double>::denorm_min(),
                                          1.0,
                                          -1.0,
                                          1e200,
                                          -1e200,
                                          1e-200};
        return specials[std::uniform_int_distribution<std::size_t>(0,
                                                                   std::size(specials) - 1)(rng_)];
    }

    std::mt19937_64 rng_;
};

long SetCount() {
    const char* text = std::getenv("PITCHAP_RANDOM_DESIGNS");
    return text ? std::atol(text) : 20000;
}

TEST(RandomDesigns, EndNormallyOrWithOneArithmeticErrorAndTheirPartialResults) {
    Sets sets(20261215);
    long design_outcomes[kOutcomes] = {}, simulation_outcomes[kOutcomes] = {};
    TSampleArray Teta;
    const long count = SetCount();
    for (long n = 0; n < count; ++n) {
        auto c = sets.Next(n);
        double out[4] = {kMarker, kMarker, kMarker, kMarker};
        const Outcome design = OutcomeOf([&] {
            TGearRatios g{out[0], out[1], out[2], out[3]};
            try {
                DesignGearRatiosInto(TCoefficients{c[0], c[1], c[2], c[3], c[4]}, g);
            } catch (...) {
                out[0] = g.mu, out[1] = g.iv, out[2] = g.nu, out[3] = g.Tnu;
                throw;
            }
            out[0] = g.mu, out[1] = g.iv, out[2] = g.nu, out[3] = g.Tnu;
        });
        ++design_outcomes[design];
        // The outputs written are a prefix of mu, iv, nu, Tnu: all of them on a normal end.
        int written = 0;
        while (written < 4 && !IsMarker(out[written]))
            ++written;
        for (int i = written; i < 4; ++i)
            ASSERT_TRUE(IsMarker(out[i])) << "set " << n;
        if (design != kNormal)
            continue;
        ASSERT_EQ(written, 4) << "set " << n;

        for (int k = 1; k <= TSampleArray::Count; ++k)
            Teta[k] = kMarker;
        const Outcome simulation = OutcomeOf([&] {
            SimulateStepResponse({c[0], c[1], c[2], c[3], c[4], out[0], out[1], out[2]}, Teta);
        });
        ++simulation_outcomes[simulation];
        // The samples written are a prefix of Teta: all of them on a normal end.
        ASSERT_EQ(Teta[1], std::numbers::pi / 180.0);
        int k = 2;
        while (k <= TSampleArray::Count && !IsMarker(Teta[k]))
            ++k;
        for (int j = k; j <= TSampleArray::Count; ++j)
            ASSERT_TRUE(IsMarker(Teta[j])) << "set " << n;
        ASSERT_EQ(simulation == kNormal, k == TSampleArray::Count + 1) << "set " << n;
    }
    std::printf("%ld random sets\n", count);
    for (int o = 0; o < kOutcomes; ++o)
        std::printf("  design     %-18s %8ld\n", kOutcomeNames[o], design_outcomes[o]);
    for (int o = 0; o < kOutcomes; ++o)
        std::printf("  simulation %-18s %8ld\n", kOutcomeNames[o], simulation_outcomes[o]);
}

} // namespace
} // namespace pitchap
