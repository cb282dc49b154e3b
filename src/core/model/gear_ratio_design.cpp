// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/gear_ratio_design.h"

#include "core/model/gear_ratios.h"
#include "core/model/object_links.h"

namespace pitchap {

void TController::CalcParam(double& CP1, double& CP2, double& CP3, double& CP4, double& CP5,
                            double& MUP, double& IP, double& NUP, double& TNUP) {
    // Inputs and current outputs are copied before the design runs, so writing MUP … TNUP cannot
    // alter an input passed as the same variable.
    const TCoefficients c{CP1, CP2, CP3, CP4, CP5};
    TGearRatios ratios{MUP, IP, NUP, TNUP};
    // The outputs computed before a failed step keep their new values.
    auto hand_back = [&] { MUP = ratios.mu, IP = ratios.iv, NUP = ratios.nu, TNUP = ratios.Tnu; };
    // hand_back runs on both paths; after a throw it writes the ratios done so far, then the error
    // is rethrown unchanged.
    try {
        DesignGearRatiosInto(c, ratios);
    } catch (...) {
        hand_back();
        throw;
    }
    hand_back();
}

void TController::ConnectBorder(TBorder*& ABorder) {
    // SetBor runs only when CountConnectCall returns true for counter K.
    if (CountConnectCall(connect_counters::K, "Бордер уже подключен"))
        SetBor(ABorder);
}

void TController::ConnectStorage(TStorage*& AStorage) {
    if (CountConnectCall(connect_counters::M, "Сторэдж уже подключен"))
        SetStor(AStorage);
}

} // namespace pitchap
