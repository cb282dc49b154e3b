// SPDX-License-Identifier: GPL-3.0-or-later
// A design whose gear ratios may be set by hand: each of mu, iv and nu is
// either the one the designer computes for the coefficients or a value the
// user gives. Everything downstream (the simulation, the analysis, the
// files) takes the values used.
#pragma once

#include "core/analysis/closed_loop_model.h"
#include "core/model/design.h"
#include "core/tuning/gear_ratio.h"

#include <optional>

namespace pitchap {

// The values the user set; an absent one is left to the designer.
struct THandSetRatios {
    std::optional<double> mu, iv, nu;

    bool Any() const { return mu || iv || nu; }
    std::optional<double>& operator[](TGearRatio g) {
        return g == TGearRatio::Mu ? mu : g == TGearRatio::Iv ? iv : nu;
    }
    const std::optional<double>& operator[](TGearRatio g) const {
        return g == TGearRatio::Mu ? mu : g == TGearRatio::Iv ? iv : nu;
    }
};

struct TTunedDesign {
    // C1 ... C5 and the ratios used.
    TDesign loop;
    // iv / nu of the ratios used: the designer's own Tnu when neither iv nor
    // nu is set by hand; else the IEEE quotient (infinite or NaN for nu = 0,
    // never an error: the views of the loop do not use Tnu). A design that
    // is shown or saved with its Tnu takes CheckedTnu.
    double Tnu = 0;
    // What the designer computed for the coefficients.
    TGearRatios designed;
};

// Tnu of a design shown or saved with its gear ratios: the designer's own
// when neither iv nor nu is set by hand; else iv / nu by the designer's
// checked arithmetic, which raises EZeroDivide for nu = +-0 (EInvalidOp when
// iv is 0 too) and EOverflow for a quotient beyond the doubles, so that no
// infinite Tnu is shown or saved.
double CheckedTnu(const TTunedDesign& t, const THandSetRatios& set);

// Runs the designer (DesignGearRatios) on C1 ... C5 and puts the hand-set values in
// place of its ratios. Raises the designer's error when it fails, whatever
// is set by hand.
TTunedDesign DesignWithHandSetRatios(const TCoefficients& C, const THandSetRatios& set);

// The same with the designer's results given (no design run): the window
// tunes the design of its last Build.
TTunedDesign WithHandSetRatios(const TCoefficients& C, const TGearRatios& designed,
                               const THandSetRatios& set);

// The designer's own Tnu of a Build's design; iv / nu where the designer
// fails on its coefficients.
double DesignedTnu(const TDesign& built);

// The Build's design tuned to the values used (C1 ... C5 moved, ratios set
// by hand): its Tnu as the main window shows it while the Build's iv and nu
// fly the Build's aircraft (designed_Tnu, from DesignedTnu), else iv / nu
// of the values used.
TTunedDesign TunedFromBuild(const TDesign& built, double designed_Tnu, const TDesign& used);

} // namespace pitchap
