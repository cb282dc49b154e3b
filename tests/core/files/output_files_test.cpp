// SPDX-License-Identifier: GPL-3.0-or-later
// Both output files, byte for byte: the report of the design set and the
// points of the transient, under "." and "," settings, at their fixed places
// in the home folder.
#include "core/files/output_folder.h"
#include "core/files/points_file.h"
#include "core/files/report_file.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/text/number_text.h"
#include "reference_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace pitchap {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;

// The two settings the reference files were made under; the first character is the decimal
// separator, as PrintTo and the expected texts show.
const TFormatSettings kDot{'.', ','};
const TFormatSettings kComma{',', ' '};

// One case: a preset's five coefficients as typed, the settings to write them under, and the names
// of its reference report and points files.
struct PresetFiles {
    int preset;
    double c[5];
    TFormatSettings format;
    std::string report_file, points_file;
};

// Used by PrintToString in SCOPED_TRACE, so a failure names the preset and its separator.
void PrintTo(const PresetFiles& p, std::ostream* os) {
    *os << "preset " << p.preset << " with '" << p.format.DecimalSeparator << "'";
}

// What the window does: the preset's coefficients shown as text in the
// fields, Build (which reads the fields and shows the ratios as text), Save
// (which reads all nine fields back).
TEST(OutputFiles, DesignThroughTheFieldsGivesTheReferenceFiles) {
    const PresetFiles cases[] = {
        {0,
         {0.762, 15.45, 2.83, 0.841, 0.309},
         kDot,
         "preset0_dot_report.txt",
         "preset0_dot_points.txt"},
        {0,
         {0.762, 15.45, 2.83, 0.841, 0.309},
         kComma,
         "preset0_comma_report.txt",
         "preset0_comma_points.txt"},
        {7,
         {0.393, 2.278, 0.748, 1.05, 0.15},
         kDot,
         "preset7_dot_report.txt",
         "preset7_dot_points.txt"},
        {7,
         {0.393, 2.278, 0.748, 1.05, 0.15},
         kComma,
         "preset7_comma_report.txt",
         "preset7_comma_points.txt"},
    };
    for (const PresetFiles& p : cases) {
        SCOPED_TRACE(::testing::PrintToString(p));
        const TFormatSettings& f = p.format;
        // A value as a window field holds it: written as text under f and read back, so under
        // kComma 0.762 becomes "0,762" before it is parsed again.
        auto through_field = [&](double x) { return StrToFloat(FloatToStr(x, f), f); };
        double CC[5];
        for (int i = 0; i < 5; ++i)
            CC[i] = through_field(p.c[i]);
        // The ratios are designed from the coefficients after their trip through the fields, not
        // from the preset's raw values.
        const auto [MUV, IV, NUV, TNU] =
            DesignGearRatios(TCoefficients{CC[0], CC[1], CC[2], CC[3], CC[4]});
        TSampleArray Teta;
        // The step response takes the ratios as computed; only the report below sees them after a
        // further trip through text.
        SimulateStepResponse({CC[0], CC[1], CC[2], CC[3], CC[4], MUV, IV, NUV}, Teta);

        TempFolder folder;
        // Save reads all nine fields back, so every value, coefficients included, passes through
        // text once more before it is written.
        WriteReportFile(folder.File("123.txt"),
                        {through_field(CC[0]), through_field(CC[1]), through_field(CC[2]),
                         through_field(CC[3]), through_field(CC[4]), through_field(MUV),
                         through_field(IV), through_field(NUV), through_field(TNU)},
                        f);
        WritePointsFile(folder.File("456.txt"), Teta, f);
        // Compared byte for byte, so separators, line endings and number texts must all match the
        // reference.
        EXPECT_EQ(ReadFileBytes(folder.File("123.txt")),
                  ReadFileBytes(testing::DataPath(p.report_file)));
        EXPECT_EQ(ReadFileBytes(folder.File("456.txt")),
                  ReadFileBytes(testing::DataPath(p.points_file)));
    }
}

TEST(OutputFiles, SpecialValuesAreWrittenAsTheirTexts) {
    TempFolder folder;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Nine values in report order c1 to c5, muv, iv, nuv, Tnu: -0.0 is written as "0" without its
    // sign, 1e3 as "1000", 1.5e-6 as "1,5E-6" and 1e15 as "1E15".
    WriteReportFile(folder.File("123.txt"), {1.5, 1e3, inf, -inf, nan, -0.0, 1.5e-6, 1e15, 0.3},
                    kComma);
    EXPECT_EQ(ReadFileBytes(folder.File("123.txt")),
              "Коэффициенты линейной модели ЛА:\r\nc1 = 1,5\r\nc2 = 1000\r\nc3 = +Inf\r\n"
              "c4 = -Inf\r\nc5 = Nan\r\nПередаточные числа АП:\r\nmuv = 0\r\niv = 1,5E-6\r\n"
              "nuv = 1E15\r\nTnu = 0,3\r\n");
    // Entries never set are written as 0, as the third line shows; index 10000 is the last line of
    // the file.
    TSampleArray Teta;
    Teta[1] = nan;
    Teta[2] = -inf;
    Teta[10000] = -2.5;
    WritePointsFile(folder.File("456.txt"), Teta, kComma);
    const std::string points = ReadFileBytes(folder.File("456.txt"));
    const std::string head = "Точки графика:\r\n1    Nan\r\n2    -Inf\r\n3    0\r\n";
    // Only the head and the tail are checked, since the file has one line per index up to 10000.
    EXPECT_EQ(points.substr(0, head.size()), head);
    EXPECT_TRUE(points.ends_with("\r\n9999    0\r\n10000    -2,5\r\n"));
}

} // namespace
} // namespace pitchap
