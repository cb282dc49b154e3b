// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/exact_response.h"

#include "core/analysis/state_matrix.h"

#include <unsupported/Eigen/MatrixFunctions>

namespace pitchap {

void ExactStepResponse(const TDesign& d, TSampleArray& h) {
    // exp(A (k - 1) H) x(0), taken as (k - 1) steps of the one-step
    // transition exp(A H): one 4 x 4 product per sample.
    const Eigen::Matrix4d A = StateMatrix(d);
    const Eigen::Matrix4d Phi = (A * SimulationStep).exp();
    Eigen::Vector4d x = InitialState();
    h[1] = x[3] + 1.0;
    for (int k = 2; k <= TSampleArray::Count; ++k) {
        x = Phi * x;
        h[k] = x[3] + 1.0;
    }
}

} // namespace pitchap
