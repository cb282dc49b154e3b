// SPDX-License-Identifier: GPL-3.0-or-later
// The two output files as they must be after the user picked a regime, Build
// and Save, compared with the reference (computed independently of the
// program, in tests/core/data): line by line where the reference file itself
// is there (regimes 0 and 7), else by its SHA-256 in SHA256SUMS.
#pragma once

#include "core/text/format_settings.h"

#include <QString>

namespace pitchap::testing {

enum class TOutputFile { Report, Points }; // 123.txt, 456.txt

// The reference file's name: "preset3_comma_points.txt".
QString ReferenceFileName(int regime, const TFormatSettings& format, TOutputFile file);

// Where the file at actual differs from the reference, in words; empty when
// it is the same.
QString ReferenceDifference(const QString& actual, int regime, const TFormatSettings& format,
                            TOutputFile file);

// The reference file's bytes; empty when only its SHA-256 is kept.
QByteArray ReferenceBytes(int regime, const TFormatSettings& format, TOutputFile file);

} // namespace pitchap::testing

#define PITCHAP_COMPARE_WITH_REFERENCE(actual, regime, format, file)                               \
    do {                                                                                           \
        const QString difference =                                                                 \
            pitchap::testing::ReferenceDifference(actual, regime, format, file);                   \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                    \
    } while (false)
