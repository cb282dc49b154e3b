// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design/robustness_text.h"

#include "core/text/number_text.h"

#include <cmath>

namespace pitchap::cli {

namespace {

// Pairs the text-table label of a robustness figure with its CSV column name, so that the rows and
// the CSV header come from one list.
struct TFigure {
    const char* label;
    const char* csv_name;
};

// The order here must be the order in which Values pushes its cells (the seven peak figures, then
// the peak command); RobustnessRows pairs them by index and the CSV header relies on it too.
const TFigure kFigures[] = {
    {"sensitivity peak Ms", "sensitivity_peak"},
    {"Ms at, rad/s", "sensitivity_peak_rad_s"},
    {"complementary peak Mt", "complementary_peak"},
    {"Mt at, rad/s", "complementary_peak_rad_s"},
    {"disk margin", "disk_margin"},
    {"disk gain margin, dB", "disk_gain_margin_db"},
    {"disk phase margin, deg", "disk_phase_margin_deg"},
    {"peak command per unit step", "peak_command"},
};

// Number text, except that an infinite value reads "inf" (number text
// would give "+Inf").
std::string Value(double x, const TFormatSettings& f) {
    // Both signs are handled, so minus infinity reads "-inf".
    if (std::isinf(x))
        return x > 0 ? "inf" : "-inf";
    return FloatToStr(x, f);
}

// Always gives eight cells, one per entry of kFigures, whichever parts exist; absent is the text
// for a part that does not exist.
TTextRow Values(const TRobustnessFigures& r, const TFormatSettings& f, const char* absent) {
    TTextRow values;
    // The peaks and the peak command are optional apart, so a stable loop without a completed run
    // still shows its seven peak figures.
    if (r.peaks) {
        const TRobustnessPeaks& p = *r.peaks;
        for (double x : {p.sensitivity_peak, p.sensitivity_peak_rad_s, p.complementary_peak,
                         p.complementary_peak_rad_s, p.disk_margin, p.disk_gain_margin_db,
                         p.disk_phase_margin_deg})
            values.push_back(Value(x, f));
    } else {
        // Seven, the number of peak figures in the loop above.
        values.assign(7, absent);
    }
    values.push_back(r.peak_command ? Value(*r.peak_command, f) : std::string(absent));
    return values;
}

} // namespace

std::vector<TTextRow> RobustnessRows(const TRobustnessFigures& r, const TFormatSettings& f) {
    // In the table, a figure that does not exist reads "none"; the CSV cells use an empty string
    // instead.
    const TTextRow values = Values(r, f, "none");
    std::vector<TTextRow> rows;
    // values.size() is always 8, the size of kFigures, so the index stays within the table.
    for (std::size_t i = 0; i < values.size(); ++i)
        rows.push_back({kFigures[i].label, values[i]});
    return rows;
}

TTextRow RobustnessCsvHeader() {
    TTextRow names;
    for (const TFigure& figure : kFigures)
        names.push_back(figure.csv_name);
    return names;
}

TTextRow RobustnessCsvCells(const TRobustnessFigures& r, const TFormatSettings& f) {
    return Values(r, f, "");
}

} // namespace pitchap::cli
