// SPDX-License-Identifier: GPL-3.0-or-later
// The one design that pitchap-cli's plain run, --monte-carlo and the tuning
// views take: five coefficients, a flight regime (--preset N) or a project
// (--project FILE), with the gear ratios set by hand.
#pragma once

#include "cli/options/command_line.h"
#include "core/model/design.h"
#include "core/project/project.h"
#include "core/text/format_settings.h"
#include "core/tuning/hand_set_design.h"

namespace pitchap::cli {

struct TOneDesign {
    TCoefficients coefficients;
    // The flight regime whose coefficients these are, or -1.
    int preset = -1;
    // What the designer's ratios give way to: the ratios the project has
    // set by hand, each replaced by --mu, --iv or --nu where given.
    THandSetRatios set;
};

// The design of the command line: project is the one --project named, read
// (null without --project). Coefficient texts are read under format, in
// field order (raising EConvertError as the window's fields do). A project's
// regime is kept only while its coefficients are that regime's, to the bit.
TOneDesign OneDesignOf(const TCommandLine& cl, const TProject* project,
                       const TFormatSettings& format);

} // namespace pitchap::cli
