// SPDX-License-Identifier: GPL-3.0-or-later
// A flight regime's name as the windows show it: the core's name, its units
// in the interface language ("км", "м/c" in Russian; "km", "m/s" in English).
#pragma once

#include <QString>

#include <string_view>

namespace pitchap {

QString ShownRegimeName(std::string_view name);

} // namespace pitchap
