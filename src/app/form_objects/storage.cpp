// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_objects/storage.h"

#include "core/files/output_folder.h"
#include "core/files/report_file.h"
#include "core/model/design.h"

namespace pitchap {

void TStorage::SaveData(double& CSS1, double& CSS2, double& CSS3, double& CSS4, double& CSS5,
                        double& MUVSS, double& IVSS, double& NUVSS, double& TNUSS,
                        const TFormatSettings& format) {
    // The nine values are packed into one design record and written in the caller's number format.
    WriteReportFile(ReportFilePath(),
                    TDesign{CSS1, CSS2, CSS3, CSS4, CSS5, MUVSS, IVSS, NUVSS, TNUSS}, format);
}

void TStorage::ConnectController(TController*& AController) {
    // Counter N is shared by every TStorage, so only the first call in the process sets the
    // controller link; later calls only warn.
    if (CountConnectCall(connect_counters::N, "Контроллер уже подключен"))
        SetCon(AController);
}

} // namespace pitchap
