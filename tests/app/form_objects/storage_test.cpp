// SPDX-License-Identifier: GPL-3.0-or-later
// The report writer and the sample store write their files at the fixed
// places in the home folder, each on its own: the report stays whole when
// the points file fails after it.
#include "app/form_objects/storage.h"
#include "app/form_objects/storage2.h"
#include "core/files/output_folder.h"
#include "file_fault_support.h"
#include "reference_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pitchap {
namespace {

using testing::CodeOf;
using testing::ReadFileBytes;
using testing::TempFolder;

const TFormatSettings kDot{'.', ','};

TEST(Storages, SaveBeforeAnyBuildWritesZeros) {
    // GIVEN a fresh store, an old longer points file and the home folder redirected
    TempFolder home;
    testing::ScopedHome scoped_home(home.path());
    std::ofstream(home.File("456.txt")) << std::string(400000, 'x');
    double c1 = 0.762, c2 = 15.45, c3 = 2.83, c4 = 0.841, c5 = 0.309, zero = 0;
    // WHEN Save writes both files at their fixed places
    TStorage().SaveData(c1, c2, c3, c4, c5, zero, zero, zero, zero, kDot);
    TStorage2().SaveMassiv(kDot);
    // THEN the report holds the zeros of the untouched ratio fields
    const std::string report = ReadFileBytes(home.File("123.txt"));
    EXPECT_EQ(report,
              "Коэффициенты линейной модели ЛА:\r\nc1 = 0.762\r\nc2 = 15.45\r\nc3 = 2.83\r\n"
              "c4 = 0.841\r\nc5 = 0.309\r\nПередаточные числа АП:\r\nmuv = 0\r\niv = 0\r\n"
              "nuv = 0\r\nTnu = 0\r\n");
    // AND the points file replaced the old one: 10001 lines, every value "0"
    std::string expected = "Точки графика:\r\n";
    for (int k = 1; k <= 10000; ++k)
        expected += std::to_string(k) + "    0\r\n";
    EXPECT_EQ(ReadFileBytes(home.File("456.txt")), expected);
    EXPECT_EQ(ReportFilePath(), home.File("123.txt"));
}

TEST(Storages, ReportStaysCompleteWhenOnlyThePointsFileFails) {
    // GIVEN a home folder reached through a symbolic link, whose points file is a full disk
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "real-home");
    std::filesystem::create_directory_symlink(folder.path() / "real-home", folder.path() / "home");
    std::filesystem::create_symlink("/dev/full", folder.path() / "real-home" / "456.txt");
    testing::ScopedHome home(folder.path() / "home");
    // WHEN Save writes the report, then the points
    double c1 = 0.762, c2 = 15.45, c3 = 2.83, c4 = 0.841, c5 = 0.309, zero = 0;
    TStorage().SaveData(c1, c2, c3, c4, c5, zero, zero, zero, zero, kDot);
    EXPECT_EQ(CodeOf([] { TStorage2().SaveMassiv(kDot); }), 101);
    // THEN the report is complete
    const std::string report = ReadFileBytes((folder.path() / "real-home" / "123.txt").string());
    EXPECT_TRUE(report.starts_with("Коэффициенты линейной модели ЛА:\r\nc1 = 0.762\r\n"));
    EXPECT_TRUE(report.ends_with("Tnu = 0\r\n"));
}

} // namespace
} // namespace pitchap
