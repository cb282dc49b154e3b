// SPDX-License-Identifier: GPL-3.0-or-later
// A report's chart with its areas and marks clipped to the axes' ranges by
// geometry, for a picture format that keeps no clip (Qt's SVG generator
// writes none): Qt Charts draws them clipped to the plot area on a page or
// a screen, but in an SVG file a requirement's region, drawn far beyond the
// axes so that it fills any range, would cover the margins, the axes and
// the legend. The lines of columns and curves cut themselves at the plot's
// border in an SVG file (TLineSeriesItem).
#pragma once

#include "app/report/design_report.h"

namespace pitchap {

// Each area intersected with the rectangle of the x axis' and the left
// axis' ranges (on a logarithmic x axis, in the logarithm of x, where Qt
// Charts draws straight); each mark cut at it (a mark on the right axis at
// that axis' range), its further pieces added after it as marks without a
// name, which the report's legend leaves out.
void ClipAreasAndMarks(TReportChart& chart);

} // namespace pitchap
