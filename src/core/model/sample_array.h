// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch transient: 10000 samples h(t), indexed 1 … 10000; sample k
// belongs to time (k - 1) * H, H = 0.01 s.
#pragma once

#include <array>
#include <cassert>

namespace pitchap {

// The step H of the simulation and the time between samples: (T2 - T1) / N
// with T1 = 0 s, T2 = 10 s and N = 1000, the double nearest 0.01.
inline constexpr double SimulationStep = (10.0 - 0.0) / 1000.0;
static_assert(SimulationStep == 0.01);

class TSampleArray {
public:
    static constexpr int Count = 10000;

    double& operator[](int k) {
        assert(k >= 1 && k <= Count);
        return values_[static_cast<std::size_t>(k - 1)];
    }
    double operator[](int k) const {
        assert(k >= 1 && k <= Count);
        return values_[static_cast<std::size_t>(k - 1)];
    }

    const double* begin() const { return values_.data(); }
    const double* end() const { return values_.data() + Count; }

private:
    std::array<double, Count> values_{}; // all 0 at creation
};

} // namespace pitchap
