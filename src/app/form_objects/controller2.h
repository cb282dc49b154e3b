// SPDX-License-Identifier: GPL-3.0-or-later
// TController2, the simulator: the pitch step response of the closed loop
// (SimulateStepResponse) into the sample store it is linked to.
#pragma once

#include "app/form_objects/object_links.h"

namespace pitchap {

class TController2 {
public:
    // Simulates 10000 samples, 0.01 s apart, of h(t) for the coefficients
    // CP1 … CP5 and the gear ratios MUP (mu), IP (iv), NUP (nu) into the
    // store reached through the link FStor2. Each sample is stored as soon as
    // it is computed; an arithmetic error ends the run at the operation where
    // it arises, leaving the earlier samples new and the later ones as they were.
    void Table(double& CP1, double& CP2, double& CP3, double& CP4, double& CP5, double& MUP,
               double& IP, double& NUP);

    void ConnectBorder(TBorder*& ABorder);
    void ConnectStorage2(TStorage2*& AStorage2);

private:
    friend class TBorder;
    friend class TController;
    friend class TStorage;
    friend class TStorage2;

    void SetBor(TBorder* Value) { FBor = Value; }
    TStorage2* GetStor2() const { return FStor2; }
    void SetStor2(TStorage2* Value) { FStor2 = Value; }

    TBorder* FBor = nullptr;
    TStorage2* FStor2 = nullptr;
};

} // namespace pitchap
