// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows say, in Russian, about a project file they could not
// open or write: the file's name, the key path and what was expected there.
// Every text from the file (the name, a key path, the reader's detail) is
// meant to be shown as plain text.
#pragma once

#include "core/project/project_file.h"

#include <QString>

namespace pitchap {

// "Файл «x.pitchap» не открыт: stored_designs[3].mu — ожидалось число."
// file_name is the file's name as the user knows it (without its folder).
QString RefusedProjectText(const QString& file_name, const TProjectReadError& error);

// "Проект не сохранен в файл «x.pitchap»: <why>.\nФайл не изменен."
QString UnsavedProjectText(const QString& file_name, const QString& why);

} // namespace pitchap
