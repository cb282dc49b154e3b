// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report/report_file.h"

#include "app/report/report_html.h"
#include "app/report/report_pdf.h"
#include "core/files/replace_file.h"
#include "core/model/errors.h"

#include <QFile>
#include <QFileInfo>

#include <string_view>

namespace pitchap {

// The suffix is what follows the last dot of the file's name, lowered, so "Plan.PDF" gives Pdf and
// "plan.Htm" gives Html, while "plan" or "plan.txt" gives nothing.
std::optional<TReportFormat> ReportFormatOfFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return TReportFormat::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return TReportFormat::Html;
    return std::nullopt;
}

void WriteDesignReport(const QString& path, const TDesignReport& report) {
    const std::optional<TReportFormat> format = ReportFormatOfFile(path);
    // The suffix is checked before the document is made, so an unknown one costs no drawing and
    // leaves any file at path untouched.
    if (!format)
        throw Exception("The report's file name must end in .pdf or .html");
    const QByteArray bytes = *format == TReportFormat::Pdf ? ReportPdf(report) : ReportHtml(report);
    // The path goes in the file system's own encoding of names; the bytes are passed as a view of
    // the document's whole length.
    ReplaceFile(QFile::encodeName(path).toStdString(),
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace pitchap
