// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/state_matrix.h"

#include <numbers>

namespace pitchap {

Eigen::Matrix4d StateMatrix(const TDesign& d) {
    Eigen::Matrix4d A;
    A << -(d.C3 * d.mu + d.C1 + d.C5), -d.C3 * d.nu, -(d.C2 - d.C4 * d.C5), -d.C3 * d.iv, //
        0, 0, 0, 1,                                                                       //
        1, 0, -d.C4, 0,                                                                   //
        1, 0, 0, 0;
    return A;
}

Eigen::Vector4d InitialState() {
    return {0.0, 0.0, std::numbers::pi / 180.0, -1.0};
}

} // namespace pitchap
