// SPDX-License-Identifier: GPL-3.0-or-later
// TStorage2, the sample store: holds the 10000 samples of the latest
// simulation and writes them to the points file "456.txt".
#pragma once

#include "core/model/object_links.h"
#include "core/model/sample_array.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap {

class TStorage2 {
public:
    // The samples; all 0 until the first simulation.
    TSampleArray Teta;

    // Writes the points file at its fixed place (PointsFilePath()) from Teta.
    // Raises EInOutError at the first step that fails.
    void SaveMassiv(const TFormatSettings& format);

    void ConnectController2(TController2*& AController2);

private:
    friend class TBorder;
    friend class TController;
    friend class TController2;
    friend class TStorage;

    TController2* GetCon2() const { return FCon2; }
    void SetCon2(TController2* Value) { FCon2 = Value; }

    TController2* FCon2 = nullptr;
};

// The points file: the heading "Точки графика:", then one line per sample,
// "<k>    <Teta[k]>", every line ending in CR LF. Written whole or not at
// all (ReplaceFile): after a failure the file at path is as it was.
void WritePointsFile(const std::string& path, const TSampleArray& Teta,
                     const TFormatSettings& format);

} // namespace pitchap
