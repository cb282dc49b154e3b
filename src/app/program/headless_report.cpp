// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program/headless_report.h"

#include "app/language/interface_language.h"
#include "app/report/design_report.h"
#include "app/report/report_file.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/project/project_file.h"
#include "core/text/format_settings.h"
#include "core/tuning/gear_ratio.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pitchap {

namespace {

constexpr std::string_view ReportOption = "--report";

// A failure of the command line or of the write, told on standard error.
struct TRefusal {
    std::string message;
};

double NumberArgument(std::string_view option, const char* text) {
    bool ok = false;
    const double value = QString::fromLocal8Bit(text).toDouble(&ok);
    if (!ok)
        throw TRefusal{std::string(option) + " expects a number, not '" + text + "'"};
    return value;
}

// The report's input from the command line.
TReportInput InputOf(int argc, const char* const* argv, QString& out) {
    std::vector<double> coefficients;
    std::optional<int> preset;
    std::optional<std::string> project_path;
    // Indexed by the TGearRatio value, which gives one slot for each of the three hand-set ratios.
    // An empty slot keeps the project's ratio.
    std::array<std::optional<double>, 3> hand{};
    for (int i = 1; i < argc; ++i) {
        // The interface language was read before: it chooses the report's texts.
        if (const int length = LanguageOptionLength(argc, argv, i)) {
            i += length - 1;
            continue;
        }
        const std::string_view a = argv[i];
        // Takes the argument after the option and advances i past it. An option given as the last
        // argument is refused.
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                throw TRefusal{std::string(a) + " expects a value"};
            return argv[++i];
        };
        if (a == ReportOption) {
            // A repeated --report replaces the earlier file name.
            out = QString::fromLocal8Bit(value());
        } else if (a == "--preset") {
            const double n = NumberArgument(a, value());
            // The test accepts only whole numbers from 0 up to one below the number of regimes.
            // For example, 2.5 fails because its int value 2 differs from it, and NaN fails the
            // first comparison.
            if (!(n >= 0 && n < static_cast<double>(FlightRegimes.size())) ||
                n != static_cast<int>(n))
                throw TRefusal{"--preset expects a flight regime 0 ... 7"};
            preset = static_cast<int>(n);
        } else if (const auto g = a.size() > 2 ? GearRatioNamed(a.substr(2)) : std::nullopt;
                   g && a.starts_with("--")) {
            hand[static_cast<std::size_t>(*g)] = NumberArgument(a, value());
        } else if (a.ends_with(".pitchap")) {
            project_path = std::string(a);
        } else {
            // Any other argument must be a number and is taken as the next coefficient. This is
            // why a negative value such as "-0.5" is not mistaken for an unknown option.
            bool ok = false;
            const double c = QString::fromLocal8Bit(argv[i]).toDouble(&ok);
            if (!ok)
                throw TRefusal{"unknown argument '" + std::string(a) + "'"};
            coefficients.push_back(c);
        }
    }
    // The count is of the kinds of source given, not of values. A preset together with a project
    // file, for example, is refused.
    const int sources = (preset ? 1 : 0) + (project_path ? 1 : 0) + (coefficients.empty() ? 0 : 1);
    if (sources > 1)
        throw TRefusal{"give one design: --preset N, C1 ... C5 or a project file"};
    // The count is checked only when coefficients are given, and it must then be exactly five.
    if (!coefficients.empty() && coefficients.size() != 5)
        throw TRefusal{"expected five coefficients C1 ... C5"};

    TProject project;
    if (project_path) {
        TProjectRead read = ReadProjectFile(*project_path);
        if (const auto* error = std::get_if<TProjectReadError>(&read))
            throw TRefusal{ProjectReadErrorText(*project_path, *error)};
        project = std::move(std::get<TProject>(read));
    } else {
        // With neither a project nor coefficients, the preset's coefficients are used, or regime
        // 0's when no preset is given, and that regime is recorded. Coefficients given by hand
        // leave project.regime as default-constructed.
        if (coefficients.empty()) {
            const int regime = preset.value_or(0);
            const auto& r = FlightRegimes[static_cast<std::size_t>(regime)];
            coefficients.assign(std::begin(r.C), std::end(r.C));
            project.regime = regime;
        }
        project.coefficients = TCoefficients{coefficients[0], coefficients[1], coefficients[2],
                                             coefficients[3], coefficients[4]};
    }
    // The design starts from the project's ratios through its TGearRatios base. Only the ratios
    // given on the command line are overwritten and marked as set by hand.
    TDesign ratios;
    static_cast<TGearRatios&>(ratios) = project.ratios;
    for (TGearRatio g : AllGearRatios)
        if (const std::optional<double>& v = hand[static_cast<std::size_t>(g)]) {
            GearRatioOf(ratios, g) = *v;
            project.set_by_hand[static_cast<std::size_t>(g)] = true;
        }
    project.ratios = ratios;
    TReportInput input = ReportInputOf(project);
    // completeBaseName drops only the last suffix, so "wing.v2.pitchap" gives "wing.v2".
    if (project_path)
        input.project_name =
            QFileInfo(QString::fromLocal8Bit(project_path->c_str())).completeBaseName();
    // The date and the number format are those of the moment the report is written.
    input.date = QDate::currentDate();
    input.format = ReadFormatSettings();
    return input;
}

// Qt's warning that the session has no runtime folder, which a shell
// without a desktop session (cron, ssh, CI) lacks; the offscreen platform
// does without one, so the report's run leaves it out. Every other message
// goes where it went.
QtMessageHandler previous_handler = nullptr;

void WithoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    // Only warnings that begin with this text are dropped. Every other message, including other
    // warnings, passes on.
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    // Without an earlier handler, the message is formatted with Qt's log message pattern and
    // printed on standard error.
    if (previous_handler != nullptr)
        previous_handler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

bool PrepareHeadlessReport(int argc, const char* const* argv) {
    // Only the exact argument "--report" counts, anywhere on the command line. A form such as
    // "--report=x" is not recognised here.
    for (int i = 1; i < argc; ++i)
        if (argv[i] == ReportOption) {
            // An unset or empty QT_QPA_PLATFORM is replaced by offscreen, so a platform the user
            // chose is kept.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
            // The earlier handler is kept so that the filter can pass every other message on to
            // it.
            previous_handler = qInstallMessageHandler(WithoutRuntimeFolderWarning);
            return true;
        }
    return false;
}

int RunHeadlessReport(int argc, const char* const* argv) {
    try {
        QString out;
        const TReportInput input = InputOf(argc, argv, out);
        // The suffix is checked only after the whole command line has been read. Errors in the
        // arguments are therefore told first.
        if (!ReportFormatOfFile(out))
            throw TRefusal{"the report's file name must end in .pdf or .html"};
        WriteDesignReport(out, MakeDesignReport(input));
        return 0;
    } catch (const TRefusal& r) {
        // A TRefusal is not a std::exception, so the two handlers are separate. Errors from
        // reading the project or writing the report reach the second one.
        std::fprintf(stderr, "pitchap: %s\n", r.message.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pitchap: %s\n", e.what());
    }
    // Every refusal and every error ends with the exit code 1.
    return 1;
}

} // namespace pitchap
