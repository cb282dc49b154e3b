// SPDX-License-Identifier: GPL-3.0-or-later
// The design report written to the file the user named, as PDF or HTML by
// the name's suffix, whole or not at all (ReplaceFile).
#pragma once

#include "app/report/design_report.h"

#include <QString>

#include <optional>

namespace pitchap {

enum class TReportFormat { Pdf, Html };

// The format that a file name's suffix names (pdf; html or htm; any letter
// case), or nothing.
std::optional<TReportFormat> ReportFormatOfFile(const QString& path);

// Writes the report to path. Raises pitchap::Exception for a suffix that
// names no format or a document that cannot be made, EInOutError for a
// failed write (the file at path is then as it was).
void WriteDesignReport(const QString& path, const TDesignReport& report);

} // namespace pitchap
