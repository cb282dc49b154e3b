// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/project/project_messages.h"

#include "app/widgets/user_text.h"
#include "core/tuning/stored_designs.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace pitchap {
namespace {

QString FromFile(const std::string& text) {
    return ElidedText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).simplified(), 120);
}

// The reader says what it expected in English; the windows say it in
// Russian. A phrase this table does not know is shown as the reader wrote
// it, in quotes, rather than not at all.
QString ExpectedInRussian(const std::string& expected) {
    const QString english =
        QString::fromUtf8(expected.data(), static_cast<qsizetype>(expected.size()));
    static const std::array<std::pair<const char*, const char*>, 0> phrases{};
    for (const auto& [from, to] : phrases)
        if (english == QLatin1String(from))
            return QString::fromUtf8(to);
    return QStringLiteral("«%1»").arg(FromFile(expected));
}

} // namespace

QString RefusedProjectText(const QString& file_name, const TProjectReadError& error) {
    const QString head =
        QStringLiteral("Файл «%1» не открыт: ").arg(ElidedText(file_name, ShownNameLength));
    const QString path = FromFile(error.path);
    const QString detail = FromFile(error.detail);
    const QString at = path.isEmpty() ? QString() : path + QStringLiteral(" — ");
    const QString expected = error.expected.empty() ? QString() : ExpectedInRussian(error.expected);
    QString what;
    switch (error.problem) {
    case TProjectProblem::CannotRead:
        what = QStringLiteral("его не удалось прочитать");
        if (!detail.isEmpty())
            what += QStringLiteral(" (%1)").arg(detail);
        break;
    case TProjectProblem::TooLarge:
        what = QStringLiteral("он больше %1 КБ, а файл проекта намного меньше")
                   .arg(ProjectFileMaxBytes / 1024);
        break;
    case TProjectProblem::NotJson:
        what = QStringLiteral("это не документ JSON");
        if (!detail.isEmpty())
            what += QStringLiteral(" (%1)").arg(detail);
        break;
    case TProjectProblem::NotProject:
        what = QStringLiteral("это не проект pitchap (ключ format не «%1»)")
                   .arg(QLatin1String(ProjectFormatName));
        break;
    case TProjectProblem::UnknownVersion:
        what = QStringLiteral("версия проекта %1 этой программе не известна (она читает версию %2)")
                   .arg(detail.isEmpty() ? QStringLiteral("?") : detail)
                   .arg(ProjectFormatVersion);
        break;
    case TProjectProblem::MissingKey:
        what = QStringLiteral("нет ключа %1").arg(path);
        break;
    case TProjectProblem::WrongType:
        what = at + QStringLiteral("ожидалось %1")
                        .arg(expected.isEmpty() ? QStringLiteral("другое значение") : expected);
        break;
    case TProjectProblem::NotFinite:
        what = at + QStringLiteral("ожидалось конечное число");
        break;
    case TProjectProblem::OutOfRange:
        what = at + (expected.isEmpty() ? QStringLiteral("значение вне допустимых")
                                        : QStringLiteral("ожидалось %1").arg(expected));
        break;
    case TProjectProblem::NameTooLong:
        what = at + QStringLiteral("ожидалось имя не длиннее %1 символов")
                        .arg(TStoredDesigns::NameMaxLength);
        break;
    case TProjectProblem::ControlCharacter:
        what = at + QStringLiteral("ожидалось имя без управляющих символов");
        break;
    case TProjectProblem::TooManyDesigns:
        what = at + QStringLiteral("ожидалось не больше %1 запомненных проектов")
                        .arg(TStoredDesigns::Capacity);
        break;
    }
    return head + what + QLatin1Char('.');
}

QString UnsavedProjectText(const QString& file_name, const QString& why) {
    return QStringLiteral("Проект не сохранен в файл «%1»: %2.\nФайл не изменен.")
        .arg(ElidedText(file_name, ShownNameLength), why);
}

} // namespace pitchap
