// SPDX-License-Identifier: GPL-3.0-or-later
// TStorage2, the sample store: holds the 10000 samples of the latest
// simulation and writes them to the points file "456.txt" at its fixed place.
#pragma once

#include "app/form_objects/object_links.h"
#include "core/model/sample_array.h"
#include "core/text/format_settings.h"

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

} // namespace pitchap
