// SPDX-License-Identifier: GPL-3.0-or-later
// Where the two output files go. The program writes "123.txt" and "456.txt"
// into the folder that stands for the root of drive C:, which on Linux and
// other systems without drive letters is the user's home folder ($HOME).
#pragma once

#include <string>

namespace pitchap {

std::string OutputFolder();
std::string ReportFilePath(); // <home>/123.txt
std::string PointsFilePath(); // <home>/456.txt

} // namespace pitchap
