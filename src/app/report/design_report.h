// SPDX-License-Identifier: GPL-3.0-or-later
// The design report as data: what the report of one design holds, section
// by section in the order it prints them, each a list of blocks (text, a
// table, a chart). Computed by the same functions as the tuning window's
// figures table, charts and regimes panel; the writers (report_pdf,
// report_html) lay it out. Every text is made here, in the interface
// language (Russian unless English is chosen).
#pragma once

#include "app/chart/plane_chart_data.h"
#include "core/model/design.h"
#include "core/project/project.h"
#include "core/text/format_settings.h"
#include "core/tuning/design_requirements.h"
#include "core/tuning/stored_designs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace pitchap {

class TParameterSpreadSection;

struct TReportText {
    QString text;
};

struct TReportTable {
    QStringList headings;
    std::vector<QStringList> rows; // each as long as headings
    std::vector<int> failed_rows;  // rows whose check failed, drawn marked
};

struct TReportChart {
    QString title;
    bool log_x = false;
    QString x_title, y_title;
    QString right_title; // empty: no right axis
    TPlaneChartData data;
};

using TReportBlock = std::variant<TReportText, TReportTable, TReportChart>;

struct TReportSection {
    QString heading;
    std::vector<TReportBlock> blocks;
};

// What the report is made from.
struct TReportInput {
    QString project_name;      // empty: the work has no name
    std::optional<int> regime; // the flight regime of the coefficients, if one was picked
    TDesign built;             // the Build's coefficients with the designed ratios
    TDesign in_use;            // the coefficients flown and the ratios in use
    TDesignRequirements requirements;
    std::vector<TStoredDesign> stored_designs;
    // The tuning for all regimes, if it ran, with its robustness check.
    std::optional<TProjectRegimeTuningResult> regime_tuning;
    // The analysis window's Monte Carlo run, if one is there
    // (MonteCarloSection).
    std::optional<TReportSection> monte_carlo;
    QDate date;
    TFormatSettings format;
};

struct TDesignReport {
    QString language; // "ru" or "en": the language of its texts
    QString title;
    std::vector<TReportSection> sections;
};

// The Monte Carlo run of the analysis window's section as it shows it: its
// tables and the envelope of the responses; nothing while it has no result.
std::optional<TReportSection> MonteCarloSection(const TParameterSpreadSection& section);

// What a project holds for the report: its coefficients designed afresh,
// the ratios it sets by hand in their place, flown on its tuned
// coefficients where it moved them; its regime, requirements and stored
// designs. The name, date and format are left for the caller. Raises
// EMathError where the design fails.
TReportInput ReportInputOf(const TProject& project);

// The report of the input's design. Raises nothing for a design whose loop
// is unstable or whose Euler run fails: those show as in the windows.
TDesignReport MakeDesignReport(const TReportInput& input);

} // namespace pitchap
