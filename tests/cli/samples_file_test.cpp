// SPDX-License-Identifier: GPL-3.0-or-later
// Samples files read back for --merge: what a run writes reads back as the
// same results, the same whatever the locale; a file that a run did not
// write as it stands (a field out of range, of the wrong kind, at odds with
// its row or the first line) is refused, naming the file, line and field.
#include "cli/monte_carlo/samples_file.h"
#include "cli/monte_carlo/samples_file_reader.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratio_design.h"
#include "core/uncertainty/monte_carlo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace pitchap::cli {
namespace {

// A run of regime 0 with a wide spread: rows that settle, rows that do not,
// and rows with an error.
TMonteCarloSettings WideRun() {
    TMonteCarloSettings s;
    double c[5];
    std::copy(FlightRegimes[0].C, FlightRegimes[0].C + 5, c);
    std::copy(c, c + 5, s.nominal);
    TController().CalcParam(c[0], c[1], c[2], c[3], c[4], s.mu, s.iv, s.nu, s.Tnu);
    s.spread_percent = 200, s.seed = 3, s.samples = 40, s.threads = 1;
    return s;
}

std::vector<TSampleResult> Results(const TMonteCarloSettings& s) {
    std::vector<TSampleResult> all;
    TMonteCarloProgress progress;
    RunMonteCarlo(s, progress, [&](std::span<const TSampleResult> chunk) {
        all.insert(all.end(), chunk.begin(), chunk.end());
    });
    return all;
}

std::string File(const TMonteCarloSettings& s, const std::vector<TSampleResult>& results) {
    std::string text = SamplesFileHead(s, 0);
    for (const TSampleResult& r : results)
        text += SamplesFileRow(r);
    return text;
}

// Reads the whole text as the samples file "run.csv"; the results, or the
// message that refused it.
std::vector<TSampleResult> Read(std::string text, std::string* refused) {
    std::vector<TSampleResult> rows;
    std::FILE* file = ::fmemopen(text.data(), text.size(), "rb");
    try {
        TSamplesFileReader reader(file, "run.csv");
        for (TSampleResult r; reader.Next(r);)
            rows.push_back(r);
    } catch (const ESamplesFile& e) {
        *refused = e.what();
    }
    std::fclose(file);
    return rows;
}

// The row of the first sample with (or without) an error and a 5 % settling time.
std::size_t FirstRow(const std::vector<TSampleResult>& results, bool error, bool settled) {
    for (std::size_t i = 0; i < results.size(); ++i)
        if ((results[i].error != TMathError::None) == error &&
            results[i].metrics.settling_time_5_s.has_value() == settled)
            return i;
    ADD_FAILURE() << "no such row";
    return 0;
}

// The first row of a sample without an error for which is(figures) holds.
template <class Predicate>
std::size_t FirstRowWhere(const std::vector<TSampleResult>& results, Predicate is) {
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].error == TMathError::None && is(results[i].metrics))
            return i;
    ADD_FAILURE() << "no such row";
    return 0;
}

// The file with cell `column` of the row of sample i set to value.
std::string WithCell(std::string text, std::size_t i, std::size_t column,
                     const std::string& value) {
    std::size_t begin = 0;
    for (std::size_t line = 0; line < i + 2; ++line)
        begin = text.find('\n', begin) + 1;
    for (std::size_t c = 0; c < column; ++c)
        begin = text.find(',', begin) + 1;
    const std::size_t end = text.find_first_of(",\n", begin);
    return text.replace(begin, end - begin, value);
}

// The file with the first occurrence of from replaced.
std::string WithHead(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(SamplesFile, WhatARunWritesReadsBackAsTheSameResults) {
    const TMonteCarloSettings s = WideRun();
    const std::vector<TSampleResult> results = Results(s);
    std::string refused;
    const std::vector<TSampleResult> rows = Read(File(s, results), &refused);
    ASSERT_EQ(refused, "");
    ASSERT_EQ(rows.size(), results.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(SamplesFileRow(rows[i]), SamplesFileRow(results[i])) << i;
    // The run holds every kind of row the checks below change.
    for (const bool error : {false, true})
        for (const bool settled : {false, !error})
            FirstRow(results, error, settled);
    // Numbers are written with '.' whatever the program's locale.
    EXPECT_EQ(ExactNumber(0.57 + 1e-16), "0.5700000000000001");
    EXPECT_EQ(ExactNumber(1e-5), "1E-05");
}

TEST(SamplesFile, AFieldThatARunDidNotWriteIsRefusedWithFileLineAndField) {
    const TMonteCarloSettings s = WideRun();
    const std::vector<TSampleResult> results = Results(s);
    const std::string good = File(s, results);
    const std::size_t settled = FirstRow(results, false, true);
    const std::size_t unsettled = FirstRow(results, false, false);
    const std::size_t failed = FirstRow(results, true, false);
    const std::string at_settled = "run.csv:" + std::to_string(settled + 3) + ": ";
    const std::string at_failed = "run.csv:" + std::to_string(failed + 3) + ": ";
    enum {
        kIndex = 0,
        kC1 = 1,
        kPeak = 6,
        kPeakTime,
        kOvershoot,
        kRise,
        kReach,
        kSettling5,
        kSettling2,
        kFinal,
        kError
    };
    struct Case {
        std::string text;
        std::string message; // what the refusal holds
    };
    const Case cases[] = {
        // times outside the run, used as indices before
        {WithCell(good, settled, kSettling5, "1000"), at_settled + "settling_time_5_s: \"1000\""},
        {WithCell(good, settled, kSettling5, "1E+08"), at_settled + "settling_time_5_s:"},
        {WithCell(good, settled, kSettling5, "-1000000000"), at_settled + "settling_time_5_s:"},
        {WithCell(good, settled, kSettling5, "-1"), at_settled + "settling_time_5_s:"},
        {WithCell(good, settled, kPeakTime, "1E+06"), at_settled + "peak_time_s:"},
        {WithCell(good, settled, kSettling2, "100"), at_settled + "settling_time_2_s:"},
        {WithCell(good, settled, kReach, "0.005"), at_settled + "reach_time_s:"},
        // no number where a figure belongs, or not in the writer's form
        {WithCell(good, settled, kOvershoot, "Nan"), at_settled + "overshoot_percent:"},
        {WithCell(good, settled, kPeak, "+Inf"), at_settled + "peak:"},
        {WithCell(good, settled, kPeakTime, ""), at_settled + "peak:"},
        {WithCell(good, settled, kFinal, ""), at_settled + "final_value: empty"},
        {WithCell(good, settled, kFinal, "1,0"), at_settled + "expected 15 fields"},
        {WithCell(good, settled, kFinal, "1.00"), at_settled + "final_value: \"1.00\""},
        {WithCell(good, settled, kRise, "nan"), at_settled + "rise_time_s: \"nan\""},
        {WithCell(good, settled, kRise, "-3"), at_settled + "rise_time_s:"},
        // at odds with the rest of the row
        {WithCell(good, settled, kOvershoot, "0"), at_settled + "overshoot_percent:"},
        {WithCell(good, unsettled, kSettling5, "3"),
         "run.csv:" + std::to_string(unsettled + 3) + ": settling_time_5_s:"},
        {WithCell(good, settled, kFinal, "0.5"), at_settled + "settling_time_5_s:"},
        {WithCell(good, settled, kSettling2, "0"), at_settled + "settling_time_2_s:"},
        {WithCell(good, settled, kError, "Floating point overflow"), at_settled + "peak:"},
        {WithCell(good, failed, kError, "Disk Full"), at_failed + "error: \"Disk Full\""},
        {WithCell(good, failed, kFinal, "1"), at_failed + "final_value:"},
        {WithCell(good, settled, kC1, "0.762"), at_settled + "C1: not the draw of sample"},
        {WithCell(good, settled, kIndex, std::to_string(settled + 1)), at_settled + "index:"},
        {WithCell(good, settled, kIndex, "0" + std::to_string(settled)), at_settled + "index:"},
        // the first line: each key once, in range, the run it claims
        {WithHead(good, "seed=3", "seed=3 seed=4"), "run.csv:1: seed: given twice"},
        {WithHead(good, "seed=3", "seed=3 colour=red"), "run.csv:1: \"colour=red\""},
        {WithHead(good, " seed=3", ""), "run.csv:1: seed: missing"},
        {WithHead(good, "preset=0", "preset=1000000"), "run.csv:1: preset: \"1000000\""},
        {WithHead(good, "preset=0", "preset=9"), "run.csv:1: preset: \"9\""},
        {WithHead(good, "preset=0", "preset=1"), "run.csv:1: C1: not the coefficient"},
        {WithHead(good, "samples=40", "samples=0"), "run.csv:1: samples:"},
        {WithHead(good, "samples=40", "samples=18446744073709551615"), "run.csv:1: samples:"},
        {WithHead(good, "samples=40", "samples=39"), "run.csv:42: a row after"},
        {WithHead(good, "samples=40", "samples=41"), "run.csv:42: the file ends after 40"},
        {WithHead(good, "shard=0/1", "shard=1/1"), "run.csv:1: shard:"},
        {WithHead(good, "spread_percent=200", "spread_percent=-5"), "run.csv:1: spread_percent:"},
        {WithHead(good, "mu=", "mu=1"), "run.csv:1: mu: not the gear ratio"},
        {WithHead(good, "Tnu=", "Tnu=-"), "run.csv:1: Tnu: not the gear ratio"},
        {WithHead(good, "index,C1", "index;C1"), "run.csv:2: not the samples' column header"},
        {"index,C1\n", "run.csv:1: not a samples file"},
        {good.substr(0, good.find('\n') + 1) + std::string(5000, 'x'),
         "run.csv:2: the line is longer"},
    };
    for (const Case& c : cases) {
        std::string refused;
        Read(c.text, &refused);
        EXPECT_NE(refused.find("pitchap-cli: " + c.message), std::string::npos)
            << "expected: " << c.message << "\n     got: " << refused;
    }
}

TEST(SamplesFile, FiguresAtOddsWithEachOtherAreRefused) {
    const TMonteCarloSettings s = WideRun();
    const std::vector<TSampleResult> results = Results(s);
    const std::string good = File(s, results);
    enum { kPeak = 6, kPeakTime, kOvershoot, kRise, kReach, kSettling5, kSettling2, kFinal };
    // A settled response whose peak lies outside the 5 % band, and one that
    // does not settle and stays below 1.
    const std::size_t high = FirstRowWhere(
        results, [](const TStepMetrics& m) { return m.settling_time_5_s && *m.peak_value > 1.05; });
    const std::size_t low = FirstRowWhere(
        results, [](const TStepMetrics& m) { return !m.settling_time_5_s && *m.peak_value < 1; });
    const TStepMetrics& h = results[high].metrics;
    auto at = [](std::size_t row, const std::string& field) {
        return "run.csv:" + std::to_string(row + 3) + ": " + field + ": ";
    };
    // The time of the sample `steps` samples after time t, as a run writes it.
    auto time = [](double t, long steps) {
        return ExactNumber(SampleTime(static_cast<int>(std::lround(t * 100) + steps) + 1));
    };
    const struct {
        std::string text;
        std::string message; // what the refusal holds
    } cases[] = {
        // settling at, or before, a peak outside the band; before the rise
        {WithCell(good, high, kSettling5, time(*h.peak_time_s, 0)), at(high, "settling_time_5_s")},
        {WithCell(good, high, kSettling5, time(*h.peak_time_s, -50)),
         at(high, "settling_time_5_s")},
        {WithCell(good, high, kSettling5, "0"), at(high, "settling_time_5_s")},
        {WithCell(good, high, kSettling2, time(*h.settling_time_5_s, -1)),
         at(high, "settling_time_2_s")},
        // not settled, yet the last sample lies within the band
        {WithCell(WithCell(good, high, kSettling2, ""), high, kSettling5, ""),
         at(high, "settling_time_5_s") + "not settled"},
        // -0 refused like 0.0: no figure of a run is -0
        {WithCell(good, high, kSettling5, "-0"), at(high, "settling_time_5_s") + "\"-0\""},
        {WithCell(good, high, kSettling5, "0.0"), at(high, "settling_time_5_s") + "\"0.0\""},
        {WithCell(good, low, kPeakTime, "-0"), at(low, "peak_time_s") + "\"-0\""},
        {WithCell(good, low, kFinal, "-0"), at(low, "final_value") + "\"-0\""},
        {WithCell(good, high, kRise, "-0"), at(high, "rise_time_s") + "\"-0\""},
        // the peak time and the overshoot: 0 s holds only the first sample, pi/180
        {WithCell(good, high, kPeakTime, "0"), at(high, "peak_time_s")},
        {WithCell(good, low, kPeakTime, "0"), at(low, "peak_time_s")},
        {WithCell(good, low, kPeakTime, "0.01"), at(low, "peak_time_s")},
        {WithCell(WithCell(good, low, kPeak, "0.01"), low, kOvershoot, "0"), at(low, "peak")},
        {WithCell(WithCell(WithCell(good, low, kPeak, ""), low, kPeakTime, ""), low, kOvershoot,
                  ""),
         at(low, "peak")},
        // the levels, reached in order and exactly when the peak reaches them
        {WithCell(good, high, kRise, ""), at(high, "rise_time_s") + "no rise"},
        {WithCell(good, high, kReach, ""), at(high, "reach_time_s") + "not reached"},
        {WithCell(good, low, kReach, "50"), at(low, "reach_time_s") + "reached"},
        {WithCell(good, high, kRise, time(*h.peak_time_s, 0)), at(high, "rise_time_s")},
        {WithCell(good, high, kReach, time(*h.peak_time_s, 1)), at(high, "reach_time_s")},
        {WithCell(good, high, kReach, "0.02"), at(high, "reach_time_s")},
        // the last sample is no more than the peak
        {WithCell(good, low, kFinal, "1.5"), at(low, "final_value")},
        {WithCell(good, low, kFinal, "-Inf"), at(low, "final_value")},
    };
    for (const auto& c : cases) {
        std::string refused;
        Read(c.text, &refused);
        EXPECT_NE(refused.find("pitchap-cli: " + c.message), std::string::npos)
            << "expected: " << c.message << "\n     got: " << refused;
    }
}

TEST(SamplesFile, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
    const TMonteCarloSettings s = WideRun();
    const std::vector<TSampleResult> results = Results(s);
    std::string refused;
    EXPECT_EQ(Read("\xEF\xBB\xBF" + File(s, results), &refused).size(), results.size());
    EXPECT_EQ(refused, "");
    // Only there: a second one is not.
    Read("\xEF\xBB\xBF\xEF\xBB\xBF" + File(s, results), &refused);
    EXPECT_TRUE(refused.starts_with("pitchap-cli: run.csv:1: not a samples file")) << refused;
}

} // namespace
} // namespace pitchap::cli
