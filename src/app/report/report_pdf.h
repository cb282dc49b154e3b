// SPDX-License-Identifier: GPL-3.0-or-later
// The design report as a PDF document: A4 portrait, a page number at the
// foot of every page, each section's heading kept with what follows it, no
// chart split across pages, tables as wide as the page at most (a long cell
// wraps; a table longer than a page goes on with its headings repeated).
// Qt embeds the fonts it uses.
#pragma once

#include "app/report/design_report.h"

#include <QByteArray>

namespace pitchap {

// The PDF file's content; nothing is written anywhere. Raises
// pitchap::Exception when the document cannot be made.
QByteArray ReportPdf(const TDesignReport& report);

} // namespace pitchap
