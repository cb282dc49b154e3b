// SPDX-License-Identifier: GPL-3.0-or-later
// TController, the gear-ratio designer: from the five coefficients C1 … C5 of
// the aircraft's linear pitch model it computes the autopilot's gear ratios
// mu, iv, nu and Tnu (DesignGearRatiosInto) into the caller's variables.
#pragma once

#include "app/form_objects/object_links.h"

namespace pitchap {

class TController {
public:
    // Reads CP1 … CP5; writes MUP, IP, NUP, TNUP once each, in that order.
    // Raises EInvalidOp, EZeroDivide or EOverflow at the step that fails; the
    // outputs written before the error keep their new values, the others keep
    // the caller's.
    void CalcParam(double& CP1, double& CP2, double& CP3, double& CP4, double& CP5, double& MUP,
                   double& IP, double& NUP, double& TNUP);

    void ConnectBorder(TBorder*& ABorder);
    void ConnectStorage(TStorage*& AStorage);

private:
    friend class TBorder;
    friend class TController2;
    friend class TStorage;
    friend class TStorage2;

    void SetBor(TBorder* Value) { FBor = Value; }
    TStorage* GetStor() const { return FStor; }
    void SetStor(TStorage* Value) { FStor = Value; }

    TBorder* FBor = nullptr;
    TStorage* FStor = nullptr;
};

} // namespace pitchap
