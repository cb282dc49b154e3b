// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monte_carlo/samples_file_reader.h"

#include "cli/monte_carlo/samples_file.h"
#include "core/model/errors.h"
#include "core/model/flight_regimes.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/model/step_metrics.h"
#include "core/text/safe_text.h"
#include "core/uncertainty/coefficient_draws.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace pitchap::cli {

namespace {

const char* const kDesignKeys[] = {"C1", "C2", "C3", "C4", "C5", "mu", "iv", "nu", "Tnu"};
const char* const kHeadKeys[] = {"seed", "spread_percent", "samples", "shard", "preset"};

// Row cells, by column.
enum Column : std::size_t {
    kIndex = 0,
    kC1 = 1,
    kPeak = 6,
    kPeakTime,
    kOvershoot,
    kRiseTime,
    kReachTime,
    kSettling5,
    kSettling2,
    kFinalValue,
    kError,
    kColumns
};

std::string Quoted(const std::string& text) {
    return "\"" + SafeText(text) + "\"";
}

std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == sep)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// A whole number as the writer writes it: decimal digits, no sign, no
// leading zero.
std::optional<std::uint64_t> Whole(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || std::to_string(value) != text)
        return std::nullopt;
    return value;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// The last sample's time, 99.99 s.
const double kLastTime = SampleTime(TSampleArray::Count);

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The 0-based index of a sample time (checked to be one).
long SampleIndex(double t) {
    return std::lround(t * 100);
}

// Outside the band around the target value, as the settling times take it.
bool OutsideBand(double h, double band) {
    return !(std::fabs(h - TargetValue) <= band);
}

} // namespace

TSamplesFileReader::TSamplesFileReader(std::FILE* file, const std::string& name)
    : file_(file), name_(SafeText(name)) {
    ReadHead();
}

void TSamplesFileReader::Fail(const std::string& field, const std::string& what) const {
    throw ESamplesFile("pitchap-cli: " + name_ + ":" + std::to_string(line_number_) + ": " +
                       (field.empty() ? std::string() : field + ": ") + what);
}

bool TSamplesFileReader::ReadLine() {
    line_.clear();
    bool any = false;
    for (int c; (c = getc_unlocked(file_)) != EOF;) {
        if (!any)
            ++line_number_;
        any = true;
        if (c == '\n')
            break;
        if (line_.size() == kMaxLine)
            Fail("", "the line is longer than " + std::to_string(kMaxLine) + " characters");
        line_ += static_cast<char>(c);
    }
    if (std::ferror(file_))
        throw ESamplesFile("pitchap-cli: " + name_ + ": " + std::strerror(errno));
    if (!line_.empty() && line_.back() == '\r')
        line_.pop_back();
    return any;
}

double TSamplesFileReader::Number(const std::string& field, const std::string& text) const {
    double x = 0;
    if (text == "Nan")
        x = std::numeric_limits<double>::quiet_NaN();
    else if (text == "+Inf" || text == "-Inf")
        x = text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    else {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
        if (ec != std::errc() || end != text.data() + text.size())
            Fail(field, Quoted(text) + " is not a number");
    }
    // Only the writer's own form: any other text was not written by a run.
    if (ExactNumber(x) != text)
        Fail(field, Quoted(text) + " is not a number as a samples file writes it");
    return x;
}

void TSamplesFileReader::ReadHead() {
    const bool any = ReadLine();
    // A UTF-8 byte-order mark, which some editors put first, is passed over.
    if (line_.starts_with(kUtf8ByteOrderMark))
        line_.erase(0, kUtf8ByteOrderMark.size());
    if (!any || !line_.starts_with(SamplesFileMark))
        Fail("", "not a samples file of pitchap-cli --monte-carlo");
    const std::string items = line_.substr(std::strlen(SamplesFileMark));
    if (!items.starts_with(' '))
        Fail("", "no run after \"" + std::string(SamplesFileMark) + "\"");
    std::map<std::string, std::string> fields;
    for (const std::string& item : Split(items.substr(1), ' ')) {
        const auto eq = item.find('=');
        const std::string key = item.substr(0, eq);
        bool known = false;
        for (const char* k : kHeadKeys)
            known |= key == k;
        for (const char* k : kDesignKeys)
            known |= key == k;
        if (eq == std::string::npos || !known)
            Fail("", Quoted(item) + " is not one of the run's fields (key=value)");
        if (!fields.emplace(key, item.substr(eq + 1)).second)
            Fail(key, "given twice");
    }
    for (const char* key : kHeadKeys)
        if (!fields.contains(key))
            Fail(key, "missing from the first line");
    for (const char* key : kDesignKeys)
        if (!fields.contains(key))
            Fail(key, "missing from the first line");

    auto whole = [&](const char* key, std::uint64_t low, std::uint64_t high) {
        const auto v = Whole(fields[key]);
        if (!v || *v < low || *v > high)
            Fail(key, Quoted(fields[key]) + " is not a whole number from " + std::to_string(low) +
                          " to " + std::to_string(high));
        return *v;
    };
    settings_.seed = whole("seed", 0, std::numeric_limits<std::uint64_t>::max());
    settings_.samples = whole("samples", 1, MaxMonteCarloSamples);
    settings_.spread_percent = Number("spread_percent", fields["spread_percent"]);
    if (!(settings_.spread_percent >= 0) || std::isinf(settings_.spread_percent))
        Fail("spread_percent", "not a percentage of at least 0");
    const std::string& shard = fields["shard"];
    const auto slash = shard.find('/');
    const auto index = Whole(shard.substr(0, slash));
    const auto count = slash == std::string::npos ? std::nullopt : Whole(shard.substr(slash + 1));
    if (!index || !count || *count == 0 || *index >= *count)
        Fail("shard", Quoted(shard) + " is not I/N with 0 <= I < N");
    settings_.shard_index = *index, settings_.shard_count = *count;
    const std::string& preset = fields["preset"];
    if (preset != "-1") {
        const auto p = Whole(preset);
        if (!p || *p >= FlightRegimes.size())
            Fail("preset", Quoted(preset) + " is neither -1 (coefficients) nor a flight regime " +
                               "0 ... " + std::to_string(FlightRegimes.size() - 1));
        preset_ = static_cast<int>(*p);
    }
    double design[9];
    for (int k = 0; k < 9; ++k)
        design[k] = Number(kDesignKeys[k], fields[kDesignKeys[k]]);
    std::copy(design, design + 5, settings_.nominal);
    settings_.mu = design[5], settings_.iv = design[6], settings_.nu = design[7];
    settings_.Tnu = design[8];
    for (int k = 0; preset_ >= 0 && k < 5; ++k)
        if (!SameBits(design[k], FlightRegimes[static_cast<std::size_t>(preset_)].C[k]))
            Fail(kDesignKeys[k], "not the coefficient of flight regime " + preset);
    // The gear ratios are those the program designs for the nominal coefficients.
    TGearRatios designed;
    try {
        designed = DesignGearRatios({design[0], design[1], design[2], design[3], design[4]});
    } catch (const Exception& e) {
        Fail("C1 ... C5", "no design: " + e.Message());
    }
    const double ratios[4] = {designed.mu, designed.iv, designed.nu, designed.Tnu};
    for (int k = 0; k < 4; ++k)
        if (!SameBits(ratios[k], design[5 + k]))
            Fail(kDesignKeys[5 + k], "not the gear ratio designed for C1 ... C5");

    if (!ReadLine() || Split(line_, SamplesFileFormat.ThousandSeparator) != SamplesFileColumns())
        Fail("", "not the samples' column header");
}

bool TSamplesFileReader::Next(TSampleResult& r) {
    const std::uint64_t count = ShardSampleCount(settings_);
    if (!ReadLine()) {
        if (rows_ != count)
            Fail("", "the file ends after " + std::to_string(rows_) + " of the shard's " +
                         std::to_string(count) + " samples");
        return false;
    }
    const std::vector<std::string> cells = Split(line_, SamplesFileFormat.ThousandSeparator);
    const std::vector<std::string> names = SamplesFileColumns();
    if (cells.size() != kColumns)
        Fail("", "expected " + std::to_string(kColumns) + " fields, got " +
                     std::to_string(cells.size()));
    if (rows_ == count)
        Fail("", "a row after the shard's " + std::to_string(count) + " samples");
    // rows_ < count, so this is a sample index below the sample count.
    const std::uint64_t expected = settings_.shard_index + rows_ * settings_.shard_count;
    const auto index = Whole(cells[kIndex]);
    if (!index || *index != expected)
        Fail("index",
             Quoted(cells[kIndex]) + " where sample " + std::to_string(expected) + " belongs");
    r = TSampleResult{};
    r.index = expected;

    const std::string& error = cells[kError];
    if (!error.empty()) {
        for (TMathError e : {TMathError::InvalidOp, TMathError::ZeroDivide, TMathError::Overflow})
            if (error == MathErrorMessage(e))
                r.error = e;
        if (r.error == TMathError::None)
            Fail("error", Quoted(error) + " is not an arithmetic error of a run");
        for (std::size_t i = kPeak; i < kError; ++i)
            if (!cells[i].empty())
                Fail(names[i], "a figure in a row with an error");
    } else {
        ReadFigures(cells, r);
    }

    double draws[5];
    DrawCoefficients(settings_.nominal, settings_.spread_percent, settings_.seed, r.index, draws);
    for (std::size_t k = 0; k < 5; ++k) {
        r.C[k] = Number(names[kC1 + k], cells[kC1 + k]);
        if (!SameBits(r.C[k], draws[k]))
            Fail(names[kC1 + k], "not the draw of sample " + std::to_string(r.index));
    }
    ++rows_;
    return true;
}

void TSamplesFileReader::ReadFigures(const std::vector<std::string>& cells,
                                     TSampleResult& r) const {
    const std::vector<std::string> names = SamplesFileColumns();
    // No figure is -0: a sample is pi/180 or x + 1, a time (k - 1) * 0.01 s,
    // a rise time the difference of two such times, an overshoot 0 or above.
    auto number = [&](std::size_t i) {
        const double x = Number(names[i], cells[i]);
        if (x == 0 && std::signbit(x))
            Fail(names[i], Quoted(cells[i]) + " is not a figure of a run (none is -0)");
        return x;
    };
    auto optional = [&](std::size_t i) -> std::optional<double> {
        if (cells[i].empty())
            return std::nullopt;
        return number(i);
    };
    // A time of a sample of the run: (k - 1) * 0.01 s, k = 1 … 10000.
    auto time = [&](std::size_t i) -> std::optional<double> {
        const std::optional<double> t = optional(i);
        if (t && !(*t >= 0 && *t <= kLastTime &&
                   SampleTime(static_cast<int>(std::llround(*t * 100)) + 1) == *t))
            Fail(names[i], Quoted(cells[i]) +
                               " is not the time of a sample of the run ((k - 1) * 0.01 s for "
                               "k = 1 ... 10000, as the run computes it: the last is " +
                               ExactNumber(kLastTime) + ")");
        return t;
    };
    TStepMetrics& m = r.metrics;
    m.peak_value = optional(kPeak);
    m.peak_time_s = time(kPeakTime);
    m.overshoot_percent = optional(kOvershoot);
    m.rise_time_s = optional(kRiseTime);
    m.reach_time_s = time(kReachTime);
    m.settling_time_5_s = time(kSettling5);
    m.settling_time_2_s = time(kSettling2);
    if (cells[kFinalValue].empty())
        Fail(names[kFinalValue], "empty in a row without an error");
    m.final_value = number(kFinalValue);

    // What the figures imply of each other, from how they are taken
    // (step_metrics.h) and from the run's first two samples, h(0) = pi/180
    // and h(0.01 s) = 0 (pitch_simulation.h), both below 0.1 and outside
    // both bands. Each is a fact of every run, so a row that breaks one was
    // not written by a run.
    //
    // The peak is the largest sample and the time of its first occurrence,
    // finite in a run without an error; it is never below h(0), lies at 0 s
    // exactly when it is h(0), and never at 0.01 s. Its overshoot comes with it.
    if (!m.peak_value || !m.peak_time_s || !m.overshoot_percent)
        Fail(names[kPeak], "peak, peak_time_s and overshoot_percent are never empty in a row "
                           "without an error");
    const double peak = *m.peak_value;
    const long peak_index = SampleIndex(*m.peak_time_s);
    if (!std::isfinite(peak))
        Fail(names[kPeak], Quoted(cells[kPeak]) + " is not finite");
    if (!(peak >= FirstSampleValue))
        Fail(names[kPeak], Quoted(cells[kPeak]) + " is below the first sample, pi/180");
    if ((peak_index == 0) != (peak == FirstSampleValue) || peak_index == 1)
        Fail(names[kPeakTime], Quoted(cells[kPeakTime]) +
                                   " is not the peak's time: the peak is at 0 s exactly when it "
                                   "is the first sample, pi/180, and never at 0.01 s");
    const double overshoot = peak > TargetValue ? (peak - TargetValue) * 100.0 : 0.0;
    if (!SameBits(*m.overshoot_percent, overshoot))
        Fail(names[kOvershoot], "not the overshoot of the peak " + cells[kPeak]);
    // The last sample is no greater than the peak; it is not infinite (an
    // overflow ends a run with an error) but may be NaN.
    if (std::isinf(m.final_value))
        Fail(names[kFinalValue], Quoted(cells[kFinalValue]) + " in a row without an error");
    if (m.final_value > peak)
        Fail(names[kFinalValue], Quoted(cells[kFinalValue]) + " is above the peak");

    // The rise runs from the first sample at or above 0.1 (at 0.02 s or
    // later) to the first at or above 0.9, which the reach (1), the peak and
    // a settled sample (0.95 or above) are not before: each lies at least
    // 0.02 s + the rise time into the run. The levels are reached exactly
    // when the peak reaches them; the reach is not after the peak.
    if (m.rise_time_s.has_value() != (peak >= RiseEndLevel))
        Fail(names[kRiseTime], m.rise_time_s ? "a rise, but the peak is below 0.9"
                                             : "no rise, but the peak reaches 0.9");
    if (m.reach_time_s.has_value() != (peak >= TargetValue))
        Fail(names[kReachTime], m.reach_time_s ? "reached, but the peak is below 1"
                                               : "not reached, but the peak reaches 1");
    if (m.rise_time_s && !(*m.rise_time_s >= 0 && *m.rise_time_s <= kLastTime))
        Fail(names[kRiseTime], Quoted(cells[kRiseTime]) + " is not a time within the run");
    const long rise_end = m.rise_time_s ? 2 + SampleIndex(*m.rise_time_s) : 0; // at the earliest
    if (peak_index < rise_end)
        Fail(names[kRiseTime], "the rise ends after the peak time");
    if (m.reach_time_s && SampleIndex(*m.reach_time_s) < rise_end)
        Fail(names[kReachTime], "before the rise ends");
    if (m.reach_time_s && SampleIndex(*m.reach_time_s) > peak_index)
        Fail(names[kReachTime], "after the peak time");

    // Settled within a band exactly when the last sample lies within it;
    // within 2 % is within 5 %, so the 2 % settling is no earlier; a peak
    // outside the band lies before the settling.
    const struct {
        const std::optional<double>& settled;
        double band;
        std::size_t column;
    } settlings[] = {{m.settling_time_5_s, SettlingBand5, kSettling5},
                     {m.settling_time_2_s, SettlingBand2, kSettling2}};
    for (const auto& [settled, band, column] : settlings) {
        if (settled.has_value() == OutsideBand(m.final_value, band))
            Fail(names[column], settled ? "settled, but the final value lies outside the band"
                                        : "not settled, but the final value lies within the band");
        if (!settled)
            continue;
        const long index = SampleIndex(*settled);
        if (index < rise_end)
            Fail(names[column], Quoted(cells[column]) + " is before the rise ends");
        if (OutsideBand(peak, band) && index <= peak_index)
            Fail(names[column],
                 Quoted(cells[column]) + " is not after the peak, which lies outside the band");
    }
    if (m.settling_time_2_s && *m.settling_time_2_s < *m.settling_time_5_s)
        Fail(names[kSettling2], "before the 5 % settling time");
}

} // namespace pitchap::cli
