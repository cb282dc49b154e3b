// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_objects/controller2.h"

#include "app/form_objects/storage2.h"
#include "core/model/design.h"
#include "core/model/pitch_simulation.h"

namespace pitchap {

void TController2::Table(double& CP1, double& CP2, double& CP3, double& CP4, double& CP5,
                         double& MUP, double& IP, double& NUP) {
    // The inputs are packed into one design value, and the samples go straight into the linked
    // store's Teta, so a store must be linked before the first call.
    SimulateStepResponse(TDesign{CP1, CP2, CP3, CP4, CP5, MUP, IP, NUP}, GetStor2()->Teta);
}

void TController2::ConnectBorder(TBorder*& ABorder) {
    // Counter L is shared by every TController2, so only the first call in the process sets the
    // link.
    if (CountConnectCall(connect_counters::L, "Бордер уже подключен"))
        SetBor(ABorder);
}

void TController2::ConnectStorage2(TStorage2*& AStorage2) {
    if (CountConnectCall(connect_counters::O, "Сторэдж2 уже подключен"))
        SetStor2(AStorage2);
}

} // namespace pitchap
