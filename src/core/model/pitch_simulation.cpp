// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/pitch_simulation.h"

#include "core/model/checked_arithmetic.h"
#include "core/model/euler_step.h"
#include "core/model/sample_array.h"

#include <cmath>

namespace pitchap {

// One Euler step, every operation checked, in the order of the formulas:
//   Wz = ((((((-WzPr) * ((C3*mu) + (C1+C5))) - ((C2 - (C4*C5)) * AlPr))
//          - ((C3*nu) * X1Pr)) - ((C3*iv) * X2Pr)) * H) + WzPr
//   X1 = (H * X2Pr) + X1Pr
//   Al = ((WzPr - (AlPr * C4)) * H) + AlPr
//   X2 = (H * WzPr) + X2Pr
TEulerState CheckedEulerStep(const TDesign& d, double H, const TEulerState& pr) {
    using namespace checked;
    TEulerState s;
    double t = Mul(-pr.Wz, Add(Mul(d.C3, d.mu), Add(d.C1, d.C5)));
    t = Sub(t, Mul(Sub(d.C2, Mul(d.C4, d.C5)), pr.Al));
    t = Sub(t, Mul(Mul(d.C3, d.nu), pr.X1));
    t = Sub(t, Mul(Mul(d.C3, d.iv), pr.X2));
    s.Wz = Add(Mul(t, H), pr.Wz);
    s.X1 = Add(Mul(H, pr.X2), pr.X1);
    s.Al = Add(Mul(Sub(pr.Wz, Mul(pr.Al, d.C4)), H), pr.Al);
    s.X2 = Add(Mul(H, pr.Wz), pr.X2);
    return s;
}

namespace {

// The run; on_sample(s) sees the state of every sample, in order.
template <class OnSample>
void RunEuler(const TDesign& d, TSampleArray& Teta, OnSample&& on_sample) {
    using namespace checked;

    const double H = SimulationStep;
    const double C1 = d.C1, C2 = d.C2, C3 = d.C3, C4 = d.C4, C5 = d.C5;
    const double mu = d.mu, iv = d.iv, nu = d.nu;

    // Initial state: one degree of angle of attack, x2 = -1 (unit step of the
    // commanded pitch angle). The first sample is the constant pi/180.
    TEulerState s{0.0, FirstSampleValue, 0.0, -1.0};
    Teta[1] = FirstSampleValue;
    on_sample(s);

    // The factors that depend on the arguments alone; the same bits at every
    // step. Formed unchecked: a step whose result is not finite is redone
    // with every operation checked, which raises the error where it arises.
    const double damping = (C3 * mu) + (C1 + C5);
    const double stiffness = C2 - (C4 * C5);
    const double integral_gain = C3 * nu;
    const double angle_gain = C3 * iv;

    for (int I = 2; I <= TSampleArray::Count; ++I) {
        const TEulerState pr = s;
        s.Wz = (((((((-pr.Wz) * damping) - (stiffness * pr.Al)) - (integral_gain * pr.X1)) -
                  (angle_gain * pr.X2)) *
                 H) +
                pr.Wz);
        s.X1 = (H * pr.X2) + pr.X1;
        s.Al = ((pr.Wz - (pr.Al * C4)) * H) + pr.Al;
        s.X2 = (H * pr.Wz) + pr.X2;
        // A non-finite intermediate can only lead to a non-finite state, so
        // finite states prove that no operation of the step raised an error.
        if (!(std::isfinite(s.Wz) && std::isfinite(s.X1) && std::isfinite(s.Al) &&
              std::isfinite(s.X2))) [[unlikely]] {
            s = CheckedEulerStep(d, H, pr);
            Teta[I] = Add(s.X2, 1.0);
            on_sample(s);
            continue;
        }
        Teta[I] = s.X2 + 1.0;
        on_sample(s);
    }
}

} // namespace

void SimulateStepResponse(const TDesign& d, TSampleArray& Teta) {
    RunEuler(d, Teta, [](const TEulerState&) {});
}

void SimulateStepResponse(const TDesign& d, TSampleArray& Teta, double& peak_command) {
    const double mu = d.mu, iv = d.iv, nu = d.nu;
    double peak = 0.0;
    RunEuler(d, Teta, [&](const TEulerState& s) {
        // A NaN command makes the peak NaN: it cannot be told apart from a large one.
        const double command = std::fabs(mu * s.Wz + iv * s.X2 + nu * s.X1);
        peak = command > peak || std::isnan(command) ? command : peak;
    });
    peak_command = peak;
}

} // namespace pitchap
