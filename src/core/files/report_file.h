// SPDX-License-Identifier: GPL-3.0-or-later
// TStorage, the report writer: writes the design set (C1 … C5, mu, iv, nu,
// Tnu) to the report file "123.txt".
#pragma once

#include "core/model/design.h"
#include "core/model/object_links.h"
#include "core/text/format_settings.h"

#include <string>

namespace pitchap {

class TStorage {
public:
    // Writes the report file at its fixed place (ReportFilePath()); only reads
    // its arguments. Raises EInOutError at the first step that fails.
    void SaveData(double& CSS1, double& CSS2, double& CSS3, double& CSS4, double& CSS5,
                  double& MUVSS, double& IVSS, double& NUVSS, double& TNUSS,
                  const TFormatSettings& format);

    void ConnectController(TController*& AController);

private:
    friend class TBorder;
    friend class TController;
    friend class TController2;
    friend class TStorage2;

    TController* GetCon() const { return FCon; }
    void SetCon(TController* Value) { FCon = Value; }

    TController* FCon = nullptr;
};

// The report file of a design: eleven lines, two Cyrillic headings and nine
// labelled values ("c1 = 0.762" …, "muv = …", "iv = …", "nuv = …", "Tnu = …").
// Written whole or not at all (ReplaceFile): after a failure the file at
// path is as it was.
void WriteReportFile(const std::string& path, const TDesign& design, const TFormatSettings& format);

} // namespace pitchap
