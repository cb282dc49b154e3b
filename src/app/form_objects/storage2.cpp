// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_objects/storage2.h"

#include "core/files/output_folder.h"
#include "core/files/points_file.h"

namespace pitchap {

void TStorage2::SaveMassiv(const TFormatSettings& format) {
    // Writes whatever Teta holds, so saving before any simulation writes zeros.
    WritePointsFile(PointsFilePath(), Teta, format);
}

void TStorage2::ConnectController2(TController2*& AController2) {
    // Counter P is shared by all TStorage2 objects; only the first call links.
    if (CountConnectCall(connect_counters::P, "Контроллер2 уже подключен"))
        SetCon2(AController2);
}

} // namespace pitchap
