// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows cannot show of a background run: an error of its work
// reaches the window's thread, and a cancel reaches the Monte Carlo loops
// (a cancelled run there ends without a result instead of running on).
#include "app/analysis/parameter_spread_work.h"
#include "app/work/background_run.h"
#include "app/work/run_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace pitchap {
namespace {

struct TFailingWork {
    int Run(const TRunControl&) { throw std::runtime_error("no way"); }
    double Share() const { return 0; }
};

TEST(BackgroundRun, TakeRethrowsWhatTheWorkThrew) {
    TBackgroundRun<TFailingWork> run(nullptr);
    EXPECT_THROW(run.Take(), std::runtime_error);
    EXPECT_TRUE(run.Finished());
}

TEST(BackgroundRun, CancelledSpreadEndsWithoutResult) {
    TMonteCarloSettings s;
    const double nominal[5] = {-1.2, -0.8, -3.0, 0.02, -2.5};
    std::copy(nominal, nominal + 5, s.nominal);
    s.spread_percent = 20;
    s.samples = 20'000;
    s.threads = 2;
    // Held before its first sample until the cancel lets it go on.
    TBackgroundRun<TSpreadWork> run(std::make_shared<TRunGate>(), s);
    run.Cancel();
    EXPECT_FALSE(run.Take().has_value());
}

} // namespace
} // namespace pitchap
