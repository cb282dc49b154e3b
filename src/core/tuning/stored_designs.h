// SPDX-License-Identifier: GPL-3.0-or-later
// The designs an engineer keeps to compare with the current tuning: up to
// ten, each under a name, and their text form for the user's settings.
#pragma once

#include "core/model/design.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pitchap {

// A design kept under a name: its coefficients and the ratios used (Tnu is
// not kept).
struct TStoredDesign {
    std::string name;
    TDesign design;
};

class TStoredDesigns {
public:
    static constexpr std::size_t Capacity = 10;
    // A name keeps at most this many characters (Unicode code points); the
    // rest of a longer one is cut off wherever a name comes in.
    static constexpr std::size_t NameMaxLength = 200;

    const std::vector<TStoredDesign>& Items() const { return items_; }

    // Keeps the design last in the list, its name made one line (control
    // characters become blanks, blanks at the ends go) of at most
    // NameMaxLength characters; false, and nothing kept, when the list is
    // full.
    bool Add(TStoredDesign design);
    // An index beyond the list changes nothing.
    void Remove(std::size_t index);
    // The name made one line and cut as Add does.
    void Rename(std::size_t index, std::string_view name);

private:
    std::vector<TStoredDesign> items_;
};

// One line per design: the name, then C1 ... C5, mu, iv, nu, separated by
// tabs; numbers as the shortest text that reads back as the same double
// (nan, inf, -inf), whatever the locale.
std::string StoredDesignsText(const TStoredDesigns& designs);

// The designs of such a text; a line that is not one (a wrong number of
// fields, a number that is not one or not finite) is left out, and so is
// every design beyond the tenth. Names longer than NameMaxLength are cut.
TStoredDesigns ParseStoredDesigns(std::string_view text);

} // namespace pitchap
