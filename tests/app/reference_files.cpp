// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_files.h"

#include "window_test_support.h"

#include <QCryptographicHash>
#include <QFile>

namespace pitchap::testing {

namespace {

// Joins the name to the test data directory fixed at build time; it does not check that the file
// exists.
QString DataFile(const QString& name) {
    return QStringLiteral(PITCHAP_TEST_DATA_DIR "/") + name;
}

// The SHA-256 that SHA256SUMS gives for the file name, in hex; empty when
// none is given.
QByteArray ReferenceSha256(const QString& name) {
    // SHA256SUMS is read again on each call, and a missing SHA256SUMS gives the same empty result
    // as a missing entry.
    const std::optional<QByteArray> sums = FileBytes(DataFile(QStringLiteral("SHA256SUMS")));
    if (!sums)
        return {};
    for (const QByteArray& line : sums->split('\n')) {
        // simplified() collapses runs of whitespace, so a "hash  name" line splits into exactly
        // two fields; other lines are skipped and the first match wins.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2 && fields[1] == name.toUtf8())
            return fields[0];
    }
    return {};
}

} // namespace

QString ReferenceFileName(int regime, const TFormatSettings& format, TOutputFile file) {
    // For example, regime 0, separator '.' and Report give "preset0_dot_report.txt"; any separator
    // but ',' gives "dot".
    return QStringLiteral("preset%1_%2_%3.txt")
        .arg(regime)
        .arg(format.DecimalSeparator == ',' ? QStringLiteral("comma") : QStringLiteral("dot"))
        .arg(file == TOutputFile::Report ? QStringLiteral("report") : QStringLiteral("points"));
}

QByteArray ReferenceBytes(int regime, const TFormatSettings& format, TOutputFile file) {
    return FileBytes(DataFile(ReferenceFileName(regime, format, file))).value_or(QByteArray());
}

QString ReferenceDifference(const QString& actual, int regime, const TFormatSettings& format,
                            TOutputFile file) {
    const QString name = ReferenceFileName(regime, format, file);
    // A reference file on disk takes precedence over its checksum.
    if (QFile::exists(DataFile(name)))
        return FileDifference(actual, DataFile(name));
    const QByteArray expected = ReferenceSha256(name);
    if (expected.isEmpty())
        return QStringLiteral("no reference for %1").arg(name);
    const std::optional<QByteArray> bytes = FileBytes(actual);
    if (!bytes)
        return QStringLiteral("%1 does not exist").arg(actual);
    // toHex() yields lowercase hex and the comparison is byte-exact, so uppercase digests in
    // SHA256SUMS never match.
    const QByteArray sha256 = QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex();
    if (sha256 == expected)
        return {};
    return QStringLiteral("%1 is not the reference %2: SHA-256 %3, expected %4")
        .arg(actual, name, QString::fromLatin1(sha256), QString::fromLatin1(expected));
}

} // namespace pitchap::testing
