// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tuning/robust_tuning_run.h"

#include "cli/options/run_options.h"
#include "cli/output/progress_bar.h"
#include "cli/output/standard_output.h"
#include "cli/output/text_table.h"
#include "cli/project/project_files.h"
#include "cli/project/saved_project.h"
#include "cli/tuning/regime_tuning_run.h"
#include "core/tuning/requirement_table.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace pitchap::cli {

namespace {

// The requirement the samples miss most, as a short name ("damping
// ratio", "delay margin"); absent when none misses any.
std::optional<std::string> MostMissedName(const TRegimeRobustness& r) {
    // The name is cut at its first ", "; a name without one is kept whole, because find returns
    // npos and substr(0, npos) takes all of it.
    const std::optional<TRequirement> q = MostMissed(r);
    if (!q)
        return std::nullopt;
    const std::string name = RequirementInfo(*q).english_name;
    return name.substr(0, name.find(", "));
}

// The draws, the lines after the tables.
std::string DrawsText(const TRobustTuningSettings& s, const TFormatSettings& f) {
    const std::string spread = NumberCell(s.spread_percent, f);
    std::string out;
    // The tuning-draws line appears only with robust tuning. The fresh-draws line always appears,
    // and its seed comes from CheckSeed().
    if (s.robust)
        out += "tuning draws: " + std::to_string(s.samples_per_regime) +
               " aircraft per regime with C1 ... C5 drawn within +-" + spread + " % (seed " +
               std::to_string(s.seed) + ")\n";
    out += "fresh draws: " + std::to_string(s.check_samples_per_regime) +
           " aircraft per regime with C1 ... C5 drawn within +-" + spread + " % (seed " +
           std::to_string(s.CheckSeed()) + "); their share decides whether a set meets\n";
    return out;
}

// "least fresh share: 93.5 % (regime 7), below the required 95 %".
std::string LeastShareText(const std::vector<TRegimeRobustness>& fresh,
                           const TRobustTuningSettings& s, const TFormatSettings& f) {
    // Needs a non-empty fresh. With strict '<', the first regime with the least share wins ties. A
    // share equal to the required one "reaches".
    const TRegimeRobustness* least = &fresh.front();
    for (const TRegimeRobustness& r : fresh)
        if (r.share_percent < least->share_percent)
            least = &r;
    const bool reaches = least->share_percent >= s.required_share_percent;
    return "least fresh share: " + NumberCell(least->share_percent, f) + " % (regime " +
           std::to_string(least->regime) + "), " + (reaches ? "reaches" : "below") +
           " the required " + NumberCell(s.required_share_percent, f) + " %\n";
}

// Past the end of shares, the cell is empty instead of an out-of-range read.
std::string ShareCell(const std::vector<TRegimeRobustness>& shares, std::size_t k,
                      const TFormatSettings& f) {
    return k < shares.size() ? NumberCell(shares[k].share_percent, f) : std::string();
}

} // namespace

// Each setting is taken from the command line, else from the project's tuning choice, else from a
// default-constructed TProjectTuningChoice. The search's regimes and requirements come from
// RegimeTuningSettingsOf.
TRobustTuningSettings RobustTuningSettingsOf(const TCommandLine& cl, const TProject* project) {
    const TRegimeTuningOptions& o = cl.regime_tuning;
    const TProjectTuningChoice choice =
        project ? project->regime_tuning.choice : TProjectTuningChoice{};
    TRobustTuningSettings s;
    s.search = RegimeTuningSettingsOf(cl, project);
    s.robust = o.robust;
    s.spread_percent = cl.run.spread_percent.value_or(choice.spread_percent);
    s.samples_per_regime = o.samples_per_regime.value_or(choice.samples_per_regime);
    s.seed = cl.run.seed.value_or(choice.seed);
    s.check_seed = o.check_seed ? o.check_seed : choice.check_seed;
    s.check_samples_per_regime = o.check_samples.value_or(choice.check_samples_per_regime);
    s.required_share_percent = o.min_share_percent.value_or(choice.required_share_percent);
    return s;
}

// The CSV always has the tuning-share column, empty when no tuning shares exist; the text table
// adds it only when robust. fresh_shares[k] is indexed directly, so it needs an entry for every
// regime.
std::string FormatRobustFixedSet(const TRobustSet& set, const TRobustTuningSettings& s, bool csv,
                                 const TFormatSettings& f) {
    const TRegimeTuning& t = set.tuning;
    std::string out;
    if (csv) {
        std::vector<TTextRow> rows = RegimeTuningCsvRows(t, f);
        for (const char* name : {"tuning_share_percent", "fresh_share_percent", "most_missed"})
            rows.front().push_back(name);
        for (std::size_t k = 0; k < t.figures.size(); ++k) {
            TTextRow& row = rows[k + 1];
            row.push_back(ShareCell(set.tuning_shares, k, f));
            row.push_back(ShareCell(set.fresh_shares, k, f));
            row.push_back(MostMissedName(set.fresh_shares[k]).value_or(""));
        }
        for (const TTextRow& row : rows)
            out += CsvLine(row, f);
        return out;
    }
    out += RegimeTuningHeading(t, f);
    out += "\n";
    std::vector<TTextRow> rows = RegimeTuningRows(t, f);
    if (s.robust)
        rows.front().push_back("tuning draws, %");
    rows.front().push_back("fresh draws, %");
    rows.front().push_back("most missed");
    for (std::size_t k = 0; k < t.figures.size(); ++k) {
        TTextRow& row = rows[k + 1];
        if (s.robust)
            row.push_back(ShareCell(set.tuning_shares, k, f));
        row.push_back(ShareCell(set.fresh_shares, k, f));
        row.push_back(MostMissedName(set.fresh_shares[k]).value_or("none"));
    }
    out += AlignColumns(rows);
    out += "\n";
    out += DrawsText(s, f);
    out += LeastShareText(set.fresh_shares, s, f);
    return out;
}

std::string FormatSchedule(const std::vector<TRobustSet>& schedule,
                           const TDesignSummary& closed_form, const TDesignSummary& fixed_set,
                           const TRobustTuningSettings& s, bool csv, const TFormatSettings& f) {
    // Each compared design carries its text label and its CSV label together, so both outputs list
    // them in the same order.
    const struct {
        const char* text;
        const char* csv;
        const TDesignSummary* summary;
    } designs[] = {{"closed form per regime", "closed_form", &closed_form},
                   {"one set for all regimes", "fixed_set", &fixed_set}};
    const TDesignSummary scheduled = Summarise(schedule);
    auto design_cells = [&](const char* name, const TDesignSummary& d, const char* absent) {
        return TTextRow{name, FigureCell(d.worst_settling_5_s, f, absent),
                        NumberCell(d.least_fresh_share_percent, f), d.meets ? "yes" : "no"};
    };

    std::vector<TTextRow> rows;
    if (csv)
        rows.push_back({"regime", "mu", "iv", "nu", "overshoot_percent", "settling_time_5_s",
                        "meets", "tuning_share_percent", "fresh_share_percent", "most_missed"});
    else
        rows.push_back({"regime", "mu", "iv", "nu", "overshoot, %", "settling 5 %, s", "meets"});
    if (!csv && s.robust)
        rows.front().push_back("tuning draws, %");
    if (!csv) {
        rows.front().push_back("fresh draws, %");
        rows.front().push_back("most missed");
    }
    // flown sums the evaluations of every per-regime set; it is the count printed in the text
    // heading.
    std::uint64_t flown = 0;
    for (const TRobustSet& set : schedule) {
        const TRegimeTuning& t = set.tuning;
        // Each set of the schedule is tuned for a single regime, so only its first figure is used.
        const TRegimeFigures& r = t.figures.front();
        flown += static_cast<std::uint64_t>(t.evaluations);
        const bool ran = r.error == TMathError::None;
        // Absent figures are empty in CSV; in text they read "none", or "run failed" when the
        // Euler run failed.
        const char* absent = csv ? "" : ran ? "none" : "run failed";
        TTextRow row = {std::to_string(r.regime),
                        NumberCell(t.ratios.mu, f),
                        NumberCell(t.ratios.iv, f),
                        NumberCell(t.ratios.nu, f),
                        FigureCell(ran ? r.metrics.overshoot_percent : std::nullopt, f, absent),
                        FigureCell(ran ? r.metrics.settling_time_5_s : std::nullopt, f, absent),
                        r.meets ? "yes" : "no"};
        // In CSV the tuning share is always written, to match the fixed header; in text only when
        // robust, to match the optional column.
        if (csv || s.robust)
            row.push_back(ShareCell(set.tuning_shares, 0, f));
        row.push_back(ShareCell(set.fresh_shares, 0, f));
        row.push_back(MostMissedName(set.fresh_shares.front()).value_or(csv ? "" : "none"));
        rows.push_back(std::move(row));
    }

    std::string out;
    if (csv) {
        for (const TTextRow& row : rows)
            out += CsvLine(row, f);
        // An empty line separates the per-regime table from the design comparison in the CSV
        // output.
        out += "\n";
        out +=
            CsvLine({"design", "worst_settling_time_5_s", "least_fresh_share_percent", "meets"}, f);
        for (const auto& d : designs)
            out += CsvLine(design_cells(d.csv, *d.summary, ""), f);
        // The schedule's summary row comes last, after closed form and fixed set, in both output
        // forms.
        out += CsvLine(design_cells("schedule", scheduled, ""), f);
        return out;
    }
    out += std::string("one set of gear ratios per regime, ") + (s.robust ? "robust" : "nominal") +
           " (" + std::to_string(flown) + " sets flown):\n";
    out += AlignColumns(rows);
    out += "\n";
    std::vector<TTextRow> compared = {
        {"design", "worst settling 5 %, s", "least fresh share, %", "meets"}};
    for (const auto& d : designs)
        compared.push_back(design_cells(d.text, *d.summary, "none"));
    compared.push_back(design_cells("one set per regime", scheduled, "none"));
    out += AlignColumns(compared);
    out += "\n";
    out += DrawsText(s, f);
    out += "meets: in the table on the nominal aircraft; in the comparison also with at least " +
           NumberCell(s.required_share_percent, f) + " % of the fresh draws in every regime\n";
    return out;
}

// The nominal misses come first, then each regime whose fresh share is below the required one.
// Example: "regime 7: 93.5 % of 1000 fresh draws meet every requirement (at least 95 %), most miss
// the delay margin".
std::string RobustMissesText(const TRobustSet& set, const TRobustTuningSettings& s,
                             const TFormatSettings& f) {
    std::string text = UnmetRequirementsText(set.tuning, f);
    for (const TRegimeRobustness& r : set.fresh_shares) {
        if (r.share_percent >= s.required_share_percent)
            continue;
        std::string item = "regime " + std::to_string(r.regime) + ": " +
                           NumberCell(r.share_percent, f) + " % of " + std::to_string(r.samples) +
                           " fresh draws meet every requirement (at least " +
                           NumberCell(s.required_share_percent, f) + " %)";
        if (const auto most = MostMissedName(r))
            item += ", most miss the " + *most;
        text += (text.empty() ? "" : "; ") + item;
    }
    return text;
}

int RunRobustTuningCommand(const TCommandLine& cl, const TProject* project,
                           const TFormatSettings& f) {
    const TRobustTuningSettings s = RobustTuningSettingsOf(cl, project);
    // On a terminal, a progress line for each design: the aircraft flown
    // of the most it may fly (it may end early).
    auto run = [&s](TDesignKind kind, auto tune) {
        std::atomic<std::uint64_t> flown{0};
        const std::atomic<std::uint64_t> budget{RobustTuningBudget(s, kind)};
        const TProgressBar bar(flown, budget, "aircraft");
        return tune(s, nullptr, &flown).value();
    };

    // Without --schedule, only the fixed set is tuned, saved when asked, printed, and then judged.
    if (!cl.regime_tuning.schedule) {
        const TRobustSet fixed = run(TDesignKind::FixedSet, TuneFixedSet);
        if (cl.save_project_file)
            WriteProjectOption(*cl.save_project_file,
                               RobustTuningProject(s, fixed, {}, {}, project));
        WriteToStandardOutput(FormatRobustFixedSet(fixed, s, cl.csv, f));
        if (fixed.meets)
            return 0;
        std::fprintf(stderr, "pitchap-cli: the set does not meet the requirements: %s\n",
                     RobustMissesText(fixed, s, f).c_str());
        return 1;
    }

    // The three designs run one after another, each with its own progress line: closed form, the
    // single set, then the schedule.
    const std::vector<TRobustSet> closed = run(TDesignKind::ClosedForm, ClosedFormSchedule);
    const TRobustSet fixed = run(TDesignKind::FixedSet, TuneFixedSet);
    const std::vector<TRobustSet> schedule = run(TDesignKind::Schedule, TuneSchedule);
    if (cl.save_project_file)
        WriteProjectOption(*cl.save_project_file,
                           RobustTuningProject(s, fixed, schedule, closed, project));
    WriteToStandardOutput(
        FormatSchedule(schedule, Summarise(closed), Summarise(fixed), s, cl.csv, f));
    // The exit status depends only on the schedule's sets; the closed-form and fixed-set designs
    // appear only in the comparison.
    std::string misses;
    for (const TRobustSet& set : schedule)
        if (!set.meets)
            misses += (misses.empty() ? "" : "; ") + RobustMissesText(set, s, f);
    if (misses.empty())
        return 0;
    std::fprintf(stderr, "pitchap-cli: the schedule does not meet the requirements: %s\n",
                 misses.c_str());
    return 1;
}

} // namespace pitchap::cli
