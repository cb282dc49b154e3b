// SPDX-License-Identifier: GPL-3.0-or-later
// TStorage, the report writer: writes the design set (C1 … C5, mu, iv, nu,
// Tnu) to the report file "123.txt" at its fixed place.
#pragma once

#include "app/form_objects/object_links.h"
#include "core/text/format_settings.h"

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

} // namespace pitchap
