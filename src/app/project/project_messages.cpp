// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/project/project_messages.h"

#include "app/language/translation.h"
#include "app/widgets/user_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <utility>

namespace pitchap {
namespace {

// A text from the file or the reader, on one line and not too long to show.
QString FromReader(const std::string& text) {
    // simplified() turns newlines and runs of spaces into single spaces, and the result is cut to
    // at most 240 characters for the message box.
    return ElidedText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).simplified(), 240);
}

// The reader says in English what it expected; the Russian interface says
// it in Russian, the English one as the reader wrote it. A literal value (a
// quoted text, a number) stays as it is; a phrase neither table knows is
// shown as the reader wrote it, in quotes, rather than not at all.
QString ExpectedShown(const std::string& expected) {
    // Matching is done on the simplified text, so the tables compare with what the user would see.
    const QString english = FromReader(expected);
    if (InstalledLanguage() == TInterfaceLanguage::English)
        return english;
    // Exact phrases first; the comparison is a linear search of this table.
    static const std::array<std::pair<const char*, const char*>, 15> phrases{{
        {"a number", "число"},
        {"a finite number", "конечное число"},
        {"a number or null", "число или null"},
        {"true or false", "true или false"},
        {"an object", "объект"},
        {"an object or null", "объект или null"},
        {"an array", "массив"},
        {"a text", "текст"},
        {"a name without control characters", "имя без управляющих символов"},
        {"a regime not listed before", "режим, которого еще нет в списке"},
        {"a JSON document", "документ JSON"},
        {"UTF-8 text", "текст в UTF-8"},
        {"a readable file", "файл, который можно прочитать"},
        {"an object whose \"format\" is \"pitchap-project\"",
         "объект с ключом format, равным \"pitchap-project\""},
        {"the integer 1", "целое число 1"},
    }};
    for (const auto& [from, to] : phrases)
        if (english == QLatin1String(from))
            return QString::fromUtf8(to);
    // Phrases with numbers in them.
    static const std::array<std::pair<QRegularExpression, const char*>, 7> patterns{{
        {QRegularExpression(QStringLiteral("^an integer (\\d+) … (\\d+)$")),
         "целое число от %1 до %2"},
        {QRegularExpression(QStringLiteral("^an integer (\\d+) … (\\d+) or null$")),
         "целое число от %1 до %2 или null"},
        {QRegularExpression(QStringLiteral("^at most (\\d+) characters$")),
         "не больше %1 символов"},
        {QRegularExpression(QStringLiteral("^at most (\\d+) stored designs$")),
         "не больше %1 запомненных проектов"},
        {QRegularExpression(QStringLiteral("^at most (\\d+) regimes$")), "не больше %1 режимов"},
        {QRegularExpression(QStringLiteral("^at most (\\d+) levels of nesting$")),
         "не больше %1 уровней вложенности"},
        {QRegularExpression(QStringLiteral("^at most (\\d+) bytes$")), "не больше %1 байт"},
    }};
    // The patterns are anchored at both ends, so "an integer 0 … 10 or null" matches only the
    // second one.
    for (const auto& [pattern, russian] : patterns) {
        const QRegularExpressionMatch match = pattern.match(english);
        if (!match.hasMatch())
            continue;
        QString text = QString::fromUtf8(russian);
        // Captures fill the markers in order: "an integer 0 … 10" becomes "целое число от 0 до
        // 10".
        for (int i = 1; i <= pattern.captureCount(); ++i)
            text = text.arg(match.captured(i));
        return text;
    }
    // A quoted text or a number such as "abc", -3.5 or 1.2 is shown as it stands.
    static const QRegularExpression literal(QStringLiteral("^(\".*\"|-?\\d[\\d.]*)$"));
    if (literal.match(english).hasMatch())
        return english;
    // Unknown phrases are put in «» so they read as quoted.
    return QStringLiteral("«%1»").arg(english);
}

} // namespace

// The result is head + what + '.', with every part from the file simplified and elided first.
QString RefusedProjectText(const QString& file_name, const TProjectReadError& error) {
    const QString head = QCoreApplication::translate("ProjectMessages", "Файл «%1» не открыт: ")
                             .arg(ElidedText(file_name, ShownNameLength));
    const QString path = FromReader(error.path);
    const QString detail = FromReader(error.detail);
    // When the reader gave no expectation, a generic "another value" takes its place.
    const QString expected = error.expected.empty()
                                 ? QCoreApplication::translate("ProjectMessages", "другое значение")
                                 : ExpectedShown(error.expected);
    // With a key path the detail reads "path — ожидалось X"; without one it reads "ожидалось X".
    const QString at = path.isEmpty() ? QString() : path + QStringLiteral(" — ");
    QString what;
    switch (error.problem) {
    case TProjectProblem::CannotRead:
        what = QCoreApplication::translate("ProjectMessages", "его не удалось прочитать");
        if (!detail.isEmpty())
            what += QStringLiteral(" (%1)").arg(detail);
        break;
    case TProjectProblem::TooLarge:
        // Integer division: the limit is shown in whole kilobytes, rounded down.
        what = QCoreApplication::translate("ProjectMessages",
                                           "он больше %1 КБ, а файл проекта намного меньше")
                   .arg(ProjectFileMaxBytes / 1024);
        break;
    case TProjectProblem::NotJson: {
        // The reader's expectation tells a bad encoding apart from bad JSON.
        const bool utf8 = error.expected == "UTF-8 text";
        what = utf8 ? QCoreApplication::translate("ProjectMessages", "это не текст в UTF-8")
                    : QCoreApplication::translate("ProjectMessages", "это не документ JSON");
        QStringList notes;
        // For an encoding or syntax error the path is only where it happened ("ключ path");
        // otherwise it is shown with what was expected there.
        if (!path.isEmpty())
            notes << (utf8 || error.expected == "a JSON document"
                          ? QCoreApplication::translate("ProjectMessages", "ключ %1").arg(path)
                          : QCoreApplication::translate("ProjectMessages", "%1ожидалось %2")
                                .arg(at, expected));
        if (!detail.isEmpty())
            notes << detail;
        // The notes are joined with ": " inside a single pair of brackets.
        if (!notes.isEmpty())
            what += QStringLiteral(" (%1)").arg(notes.join(QStringLiteral(": ")));
        break;
    }
    case TProjectProblem::NotProject:
        what = QCoreApplication::translate(
                   "ProjectMessages",
                   "это не проект pitchap (ожидался ключ format со значением \"%1\")")
                   .arg(QLatin1String(ProjectFormatName));
        break;
    case TProjectProblem::UnknownVersion:
        what = QCoreApplication::translate(
                   "ProjectMessages",
                   "версия проекта %1 этой программе не известна (она читает версию %2)")
                   .arg(detail.isEmpty() ? QStringLiteral("?") : detail,
                        QString::number(ProjectFormatVersion));
        break;
    case TProjectProblem::MissingKey:
        what = QCoreApplication::translate("ProjectMessages", "нет ключа %1ожидалось %2")
                   .arg(at, expected);
        break;
    // Each of these problems is told the same way: where it happened and what was expected there.
    case TProjectProblem::WrongType:
    case TProjectProblem::NotFinite:
    case TProjectProblem::OutOfRange:
    case TProjectProblem::NameTooLong:
    case TProjectProblem::ControlCharacter:
    case TProjectProblem::TooManyDesigns:
        what = QCoreApplication::translate("ProjectMessages", "%1ожидалось %2").arg(at, expected);
        break;
    }
    return head + what + QLatin1Char('.');
}

QString UnsavedProjectText(const QString& file_name, const QString& why) {
    // The reason is shown as given; the file's name is elided like the other names shown.
    return QCoreApplication::translate("ProjectMessages",
                                       "Проект не сохранен в файл «%1»: %2.\nФайл не изменен.")
        .arg(ElidedText(file_name, ShownNameLength), why);
}

} // namespace pitchap
