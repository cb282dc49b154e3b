// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tuning/regime_tuning_run.h"

#include "cli/output/progress_bar.h"
#include "cli/output/standard_output.h"
#include "cli/output/text_table.h"
#include "cli/project/project_files.h"
#include "cli/project/saved_project.h"
#include "cli/tuning/robust_tuning_run.h"
#include "core/model/flight_regimes.h"
#include "core/tuning/requirement_table.h"

#include <cstdio>

namespace pitchap::cli {

// RegimeTuningCsvRows splits this at commas to build the first CSV row. The eight names between nu
// and meets must keep the order Figures returns.
const char* const RegimeTuningCsvHeader =
    "regime,mu,iv,nu,overshoot_percent,settling_time_5_s,settling_time_2_s,phase_margin_deg,"
    "gain_margin_db,delay_margin_s,sensitivity_peak,peak_command,meets";

namespace {

// The figures of a regime in the order of the CSV columns after nu.
std::vector<std::optional<double>> Figures(const TRegimeFigures& r) {
    // When the Euler run failed, the figures that come from it (overshoot, both settling times and
    // peak command) are dropped. The margins and the sensitivity peak are kept either way.
    const bool ran = r.error == TMathError::None;
    auto euler = [&](const std::optional<double>& x) { return ran ? x : std::nullopt; };
    return {euler(r.metrics.overshoot_percent),
            euler(r.metrics.settling_time_5_s),
            euler(r.metrics.settling_time_2_s),
            r.margins.phase_margin_deg,
            r.margins.gain_margin_db,
            r.margins.delay_margin_s,
            r.robustness ? std::optional<double>(r.robustness->sensitivity_peak) : std::nullopt,
            euler(r.peak_command)};
}

// Regime numbers in figure order, for example "7, 3, 12"; empty when there are no figures.
std::string RegimeList(const std::vector<TRegimeFigures>& figures) {
    std::string list;
    for (const TRegimeFigures& r : figures)
        list += (list.empty() ? "" : ", ") + std::to_string(r.regime);
    return list;
}

} // namespace

// Per regime that misses, the parts are joined with ", ": instability, a failed run, then each
// unmet check. Regimes are joined with "; ". Example: "regime 7: damping ratio 0.42 (at least
// 0.5)".
std::string UnmetRequirementsText(const TRegimeTuning& t, const TFormatSettings& f) {
    std::string text;
    for (const TRegimeFigures& r : t.figures) {
        if (r.meets)
            continue;
        std::string misses;
        if (!r.poles.stable)
            misses = "unstable loop";
        if (r.error != TMathError::None)
            misses += std::string(misses.empty() ? "" : ", ") +
                      "Euler run failed: " + MathErrorMessage(r.error);
        for (const TRequirementCheck& c : r.checks) {
            // A settling check with no value is skipped when the run failed, because the failure
            // is already named above.
            if (c.met || (c.requirement == TRequirement::SettlingTime && !c.value &&
                          r.error != TMathError::None))
                continue;
            std::string item = RequirementInfo(c.requirement).english_name;
            // An unmet settling check is always worded this way, with no value and no bound.
            if (c.requirement == TRequirement::SettlingTime)
                item = "no settling within 5 %";
            else if (!c.value)
                item += " none";
            else
                item += " " + NumberCell(*c.value, f);
            if (c.requirement != TRequirement::SettlingTime)
                item += std::string(c.at_most ? " (at most " : " (at least ") +
                        NumberCell(c.limit, f) + ")";
            misses += (misses.empty() ? "" : ", ") + item;
        }
        text += (text.empty() ? "" : "; ") + ("regime " + std::to_string(r.regime) + ": ") + misses;
    }
    return text;
}

// Row 0 holds the header names, then one row per regime in figure order. mu, iv and nu repeat on
// every row because the set is shared by all regimes.
std::vector<TTextRow> RegimeTuningCsvRows(const TRegimeTuning& t, const TFormatSettings& f) {
    std::vector<TTextRow> rows(1);
    const std::string names = RegimeTuningCsvHeader;
    for (std::size_t from = 0;;) {
        const std::size_t comma = names.find(',', from);
        // For the last name, comma is npos and substr(from, npos) takes the rest. "regime,mu"
        // gives "regime", then "mu".
        rows.front().push_back(names.substr(from, comma == names.npos ? comma : comma - from));
        if (comma == names.npos)
            break;
        from = comma + 1;
    }
    for (const TRegimeFigures& r : t.figures) {
        TTextRow row = {std::to_string(r.regime), NumberCell(t.ratios.mu, f),
                        NumberCell(t.ratios.iv, f), NumberCell(t.ratios.nu, f)};
        for (const std::optional<double>& x : Figures(r))
            row.push_back(FigureCell(x, f, ""));
        row.push_back(r.meets ? "yes" : "no");
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string RegimeTuningHeading(const TRegimeTuning& t, const TFormatSettings& f) {
    std::string out = "one set of gear ratios for regimes " + RegimeList(t.figures) + " (" +
                      std::to_string(t.evaluations) + " sets flown):\n";
    out += AlignColumns({{"mu", NumberCell(t.ratios.mu, f)},
                         {"iv", NumberCell(t.ratios.iv, f)},
                         {"nu", NumberCell(t.ratios.nu, f)}});
    // When present, the worst time is found again among the regimes. Ties go to the last match,
    // and figures.front() assumes at least one regime.
    if (t.worst_settling_5_s) {
        int worst_regime = t.figures.front().regime;
        for (const TRegimeFigures& r : t.figures)
            if (r.metrics.settling_time_5_s == t.worst_settling_5_s)
                worst_regime = r.regime;
        out += "worst 5 % settling time: " + NumberCell(*t.worst_settling_5_s, f) + " s (regime " +
               std::to_string(worst_regime) + ")\n";
    } else {
        out += "worst 5 % settling time: none (a regime does not settle)\n";
    }
    out += t.meets ? "every requirement met in every regime\n"
                   : "requirements not met (the least violation found): " +
                         UnmetRequirementsText(t, f) + "\n";
    return out;
}

// 11 columns: regime, the eight figures with damping inserted after the 2 % settling time, and
// meets. The header row must match this count.
std::vector<TTextRow> RegimeTuningRows(const TRegimeTuning& t, const TFormatSettings& f) {
    std::vector<TTextRow> rows;
    rows.push_back({"regime", "overshoot, %", "settling 5 %, s", "settling 2 %, s", "damping",
                    "phase margin, deg", "gain margin, dB", "delay margin, s", "Ms", "peak command",
                    "meets"});
    for (const TRegimeFigures& r : t.figures) {
        TTextRow row = {std::to_string(r.regime)};
        const auto figures = Figures(r);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            // In a regime whose run failed, every absent figure reads "run failed"; in the others
            // it reads "none".
            row.push_back(
                FigureCell(figures[i], f, r.error != TMathError::None ? "run failed" : "none"));
            if (i == 2) // after the settling times
                row.push_back(FigureCell(LeastComplexDamping(r.poles), f, "real poles"));
        }
        row.push_back(r.meets ? "yes" : "no");
        rows.push_back(std::move(row));
    }
    return rows;
}

// robustness, when present, is indexed like t.figures: its k-th entry goes to row k + 1, after the
// header. It needs at least as many entries as there are regimes.
std::string FormatRegimeTuning(const TRegimeTuning& t,
                               const std::optional<std::vector<TRegimeRobustness>>& robustness,
                               bool csv, const TFormatSettings& f) {
    std::string out;
    if (csv) {
        std::vector<TTextRow> rows = RegimeTuningCsvRows(t, f);
        if (robustness) {
            rows.front().push_back("robust_share_percent");
            for (std::size_t k = 0; k < t.figures.size(); ++k)
                rows[k + 1].push_back(NumberCell((*robustness)[k].share_percent, f));
        }
        for (const TTextRow& row : rows)
            out += CsvLine(row, f);
        return out;
    }

    out += RegimeTuningHeading(t, f);
    out += "\n";
    std::vector<TTextRow> rows = RegimeTuningRows(t, f);
    if (robustness) {
        for (const char* name :
             {"robust, %", "worst overshoot of all, %", "worst settling 5 % of all, s"})
            rows.front().push_back(name);
        for (std::size_t k = 0; k < t.figures.size(); ++k) {
            const TRegimeRobustness& rb = (*robustness)[k];
            TTextRow& row = rows[k + 1];
            row.push_back(NumberCell(rb.share_percent, f));
            row.push_back(FigureCell(rb.worst_overshoot_percent, f, "none"));
            row.push_back(FigureCell(rb.worst_settling_5_s, f, "none"));
        }
    }
    out += AlignColumns(rows);
    if (robustness) {
        // The note takes the sample count of the first regime, as the line speaks of one count per
        // regime.
        const TRegimeRobustness& first = robustness->front();
        out += "\nrobust: the share of " + std::to_string(first.samples) +
               " samples per regime with C1 ... C5 drawn within the spread that meet every "
               "requirement; worst ... of all: over all those samples, those that miss "
               "included\n";
    }
    return out;
}

// Requirements start from the project's (or the defaults). Each limit given on the command line
// then overwrites just its own field through the table's pointer to member, so the two sources
// merge per requirement.
TRegimeTuningSettings RegimeTuningSettingsOf(const TCommandLine& cl, const TProject* project) {
    const TRegimeTuningOptions& o = cl.regime_tuning;
    TRegimeTuningSettings s;
    // The options given, else the project's, else the defaults.
    if (o.regimes)
        s.regimes = *o.regimes;
    else if (project)
        s.regimes = project->regime_tuning.regimes;
    if (project)
        s.requirements = project->requirements;
    for (const TRequirementInfo& r : RequirementTable)
        if (const auto& limit = o.limits[static_cast<std::size_t>(r.requirement)])
            s.requirements.*r.limit = *limit;
    s.threads = RunThreads(cl.run);
    return s;
}

// With --robust or --schedule all the work goes to the robust run, which reads its own settings.
int RunRegimeTuningCommand(const TCommandLine& cl, const TProject* project,
                           const TFormatSettings& f) {
    if (cl.regime_tuning.robust || cl.regime_tuning.schedule)
        return RunRobustTuningCommand(cl, project, f);
    const TRegimeTuningOptions& o = cl.regime_tuning;
    const TRegimeTuningSettings s = RegimeTuningSettingsOf(cl, project);
    // On a terminal, a progress line for each stage: the sets flown of the
    // search's budget (it may end early), then the samples of the check.
    std::optional<TRegimeTuning> tuned;
    {
        // The inner block limits this bar's lifetime to the search, before the check stage makes
        // its own bar. The budget is an upper bound, because the search may stop early.
        std::atomic<std::uint64_t> flown{0};
        const std::atomic<std::uint64_t> budget{RegimeTuningBudget(s)};
        const TProgressBar bar(flown, budget, "sets");
        tuned = TuneForRegimes(s, nullptr, &flown);
    }
    const TRegimeTuning& t = *tuned;

    std::optional<TRegimeRobustnessSettings> checked_with;
    std::optional<std::vector<TRegimeRobustness>> robustness;
    // The robustness check runs only when one of its three options is given; the others keep the
    // defaults of TRegimeRobustnessSettings.
    if (cl.run.spread_percent || cl.run.seed || o.samples_per_regime) {
        TRegimeRobustnessSettings r;
        r.spread_percent = cl.run.spread_percent.value_or(r.spread_percent);
        r.seed = cl.run.seed.value_or(r.seed);
        r.samples_per_regime = o.samples_per_regime.value_or(r.samples_per_regime);
        r.threads = s.threads;
        std::atomic<std::uint64_t> checked{0};
        // The check bar's total is samples per regime times the number of regimes, for example 500
        // × 4 = 2000.
        const std::atomic<std::uint64_t> samples{r.samples_per_regime * s.regimes.size()};
        const TProgressBar bar(checked, samples, "samples");
        robustness = RegimeRobustness(t.ratios, s.regimes, s.requirements, r, nullptr, &checked);
        // checked_with records the check's settings so that the saved project holds them alongside
        // the result.
        checked_with = r;
    }
    // The set found is saved also when it misses the requirements: the
    // project says so, as the window's tuning does.
    if (cl.save_project_file)
        WriteProjectOption(
            *cl.save_project_file,
            RegimeTuningProject(t, s.regimes, s.requirements, checked_with, robustness, project));
    WriteToStandardOutput(FormatRegimeTuning(t, robustness, cl.csv, f));
    // Exit status 0 only when every regime meets; otherwise the misses go to standard error after
    // the result is printed.
    if (t.meets)
        return 0;
    std::fprintf(stderr,
                 "pitchap-cli: no gear ratios meet the requirements in every regime; "
                 "the least violation found misses %s\n",
                 UnmetRequirementsText(t, f).c_str());
    return 1;
}

} // namespace pitchap::cli
