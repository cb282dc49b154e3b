// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two output files that the program should leave after a regime
// with the coefficients C1 … C5 (written with a decimal point) was picked,
// under the number format of the current locale:
//   expected_files FOLDER C1 C2 C3 C4 C5
// The end-to-end test compares the program's files with these.
#include "core/text/number_text.h"
#include "expected_output.h"

#include <array>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: expected_files FOLDER C1 C2 C3 C4 C5\n");
        return 2;
    }
    try {
        std::array<double, 5> C;
        for (std::size_t i = 0; i < C.size(); ++i)
            C[i] = pitchap::StrToFloat(argv[i + 2], pitchap::TFormatSettings{'.', ','});
        pitchap::testing::WriteExpectedFiles(argv[1], C, pitchap::ReadFormatSettings());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "expected_files: %s\n", error.what());
        return 1;
    }
    return 0;
}
