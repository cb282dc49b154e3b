// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart/chart_export.h"

#include "core/files/replace_file.h"

#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <string_view>

namespace pitchap {

namespace {

// QFile::encodeName turns the path into the bytes the local file system expects, so names with
// non-ASCII letters reach ReplaceFile intact.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

// The picture is encoded whole in memory before the file is touched, so an encoding failure raises
// before anything is written. "Report.PNG" gives PNG, since the suffix is matched in any letter
// case; "report.jpg" gives fallback.
void SaveChartPicture(QChartView* view, const QString& path, TPictureFormat fallback) {
    const QByteArray bytes = ChartPicture(view, PictureFormatOfFile(path).value_or(fallback));
    ReplaceFile(LocalPath(path),
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void SaveChartPoints(const QString& path, const std::string& text) {
    ReplaceFile(LocalPath(path), text);
}

void CopyChartPoints(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace pitchap
