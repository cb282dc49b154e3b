// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch/batch_run.h"

#include "cli/design/nan_response.h"
#include "cli/design/result_text.h"
#include "cli/output/progress_bar.h"
#include "cli/output/standard_output.h"
#include "core/model/errors.h"
#include "core/model/gear_ratios.h"
#include "core/model/pitch_simulation.h"
#include "core/text/number_text.h"
#include "core/text/safe_text.h"
#include "core/uncertainty/ordered_work.h"
#include "core/uncertainty/simd_simulation.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pitchap::cli {

namespace {

// One input line that asks for a design, and what became of it.
struct Line {
    std::uint64_t number = 0;
    std::string text; // before the comment
    bool too_long = false;
    TDesignResult result;
    bool coefficients_read = false;
    std::string error; // empty when the design and its run succeeded
};

// Lines are taken a lane group at a time: rows appear in groups of that
// many lines (or at the end of the input).
struct Chunk {
    std::vector<Line> lines;
    std::string rows;
};

class TInput {
public:
    explicit TInput(const std::string& path)
        : name_(path == "-" ? "standard input" : path),
          file_(path == "-" ? stdin : std::fopen(path.c_str(), "rb")) {
        if (!file_)
            Fail();
    }
    ~TInput() {
        if (file_ && file_ != stdin)
            std::fclose(file_);
    }
    // The next line's text before its comment ('#') and line end, at most
    // BatchLineLimit bytes (too_long: there was more, passed over), with a
    // UTF-8 byte-order mark at the start of the input left out; false at
    // the end. Claims come one at a time, so nothing else reads the file.
    bool Next(std::string& text, bool& too_long) {
        text.clear();
        too_long = false;
        bool any = false, comment = false;
        for (int c; (c = getc_unlocked(file_)) != EOF;) {
            any = true;
            if (c == '\n')
                break;
            if (c == '#')
                comment = true;
            if (comment || too_long)
                continue;
            // One byte more only for the '\r' of a CR LF line end.
            if (text.size() > BatchLineLimit || (text.size() == BatchLineLimit && c != '\r')) {
                too_long = true;
                continue;
            }
            text += static_cast<char>(c);
            if (at_start_ && text.size() == kByteOrderMark.size()) {
                at_start_ = false;
                if (text == kByteOrderMark)
                    text.clear();
            }
        }
        at_start_ = false;
        if (std::ferror(file_))
            Fail();
        while (!text.empty() && text.back() == '\r')
            text.pop_back();
        too_long = too_long || text.size() > BatchLineLimit;
        return any;
    }

private:
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    [[noreturn]] void Fail() const {
        throw std::runtime_error("pitchap-cli: cannot read " + SafeText(name_) + ": " +
                                 std::strerror(errno));
    }
    std::string name_;
    std::FILE* file_;
    bool at_start_ = true;
};

// Reads the coefficients and designs; leaves the simulation to the lanes.
void Design(Line& line, const TFormatSettings& f) {
    try {
        if (line.too_long)
            throw Exception("the line is longer than " + std::to_string(BatchLineLimit) +
                            " bytes (a comment not counted)");
        const TBatchLineFields fields = BatchLineFields(line.text, f);
        if (fields.count != 5)
            throw Exception("expected five coefficients, got " + std::to_string(fields.count));
        TDesign& d = line.result.design;
        for (std::size_t k = 0; k < TCoefficients::Count; ++k)
            d[k] = StrToFloat(fields.first[k], f);
        line.coefficients_read = true;
        DesignGearRatiosInto(d, d);
    } catch (const Exception& e) {
        line.error = e.Message();
    }
}

void Simulate(std::vector<Line>& lines) {
    std::vector<Line*> designed;
    for (Line& line : lines)
        if (line.error.empty())
            designed.push_back(&line);
    if (designed.empty())
        return;
    TLaneArguments args;
    for (int l = 0; l < kSimdLanes; ++l) {
        // Unused lanes repeat the first design.
        const auto lane = static_cast<std::size_t>(l);
        const TDesign& d = designed[lane < designed.size() ? lane : 0]->result.design;
        const double C[5] = {d.C1, d.C2, d.C3, d.C4, d.C5};
        args.Set(l, C, d.mu, d.iv, d.nu);
    }
    TLaneOutcome out[kSimdLanes];
    SimulateLanes(args, out);
    for (std::size_t l = 0; l < designed.size(); ++l) {
        if (out[l].error != TMathError::None)
            designed[l]->error = MathErrorMessage(out[l].error);
        else
            designed[l]->result.metrics = out[l].metrics;
        // A response that turns into NaN stays NaN to its end; the lanes keep
        // no samples, so such a (rare) line runs once more with them to find
        // where the NaN begins.
        TDesignResult& r = designed[l]->result;
        if (out[l].error == TMathError::None && std::isnan(r.metrics.final_value)) {
            thread_local const auto samples = std::make_unique<TSampleArray>();
            const TDesign& d = r.design;
            SimulateStepResponse(d.C1, d.C2, d.C3, d.C4, d.C5, d.mu, d.iv, d.nu, *samples);
            NoteNanResponse(r, *samples);
        }
    }
}

std::string Row(const Line& line, const TFormatSettings& f) {
    std::vector<std::string> cells = {std::to_string(line.number)};
    if (line.error.empty()) {
        for (std::string& cell : CsvCells(line.result, f))
            cells.push_back(std::move(cell));
        cells.push_back(line.result.nan_from_s ? FloatToStr(*line.result.nan_from_s, f) : "");
        cells.emplace_back();
    } else {
        // The coefficients as read, when they were; no figures.
        std::vector<std::string> all = CsvCells(line.result, f);
        all.resize(line.coefficients_read ? 6 : 1);
        all.resize(CsvColumnNames().size() + 1); // and no nan_from_s
        for (std::string& cell : all)
            cells.push_back(std::move(cell));
        // The message may quote the input: made safe and short like every message.
        cells.push_back(CsvText(SafeText(line.error), f));
    }
    return CsvLine(cells, f);
}

} // namespace

TBatchLineFields BatchLineFields(std::string_view line, const TFormatSettings& f) {
    const std::string_view text = line.substr(0, line.find('#'));
    const bool semicolons = f.DecimalSeparator == ',';
    auto separator = [&](char c) { return c == ' ' || c == '\t' || (semicolons && c == ';'); };
    TBatchLineFields fields;
    for (std::size_t i = 0; i < text.size();) {
        if (separator(text[i])) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text.size() && !separator(text[i]))
            ++i;
        if (fields.count < std::size(fields.first))
            fields.first[fields.count] = text.substr(begin, i - begin);
        ++fields.count;
    }
    return fields;
}

std::string BatchRow(std::uint64_t number, const std::string& text, const TFormatSettings& f) {
    std::vector<Line> lines(1);
    lines[0].number = number;
    lines[0].text = text.substr(0, text.find('#'));
    lines[0].too_long = lines[0].text.size() > BatchLineLimit;
    if (lines[0].too_long)
        lines[0].text.resize(BatchLineLimit);
    Design(lines[0], f);
    Simulate(lines);
    return Row(lines[0], f);
}

void RunBatchCommand(const TCommandLine& cl, const TFormatSettings& f) {
    TInput input(*cl.run.batch_file);
    std::vector<std::string> header = {"line"};
    for (const std::string& name : CsvColumnNames())
        header.push_back(name);
    header.push_back("nan_from_s");
    header.push_back("error");
    WriteToStandardOutput(CsvLine(header, f));

    const int threads = RunThreads(cl.run);
    const std::uint64_t window = 8 * static_cast<std::uint64_t>(threads);
    std::vector<Chunk> slots(window);
    std::uint64_t line_number = 0;
    std::atomic<std::uint64_t> done{0}, total{0};
    const TProgressBar bar(done, total, "lines");

    TOrderedWork w;
    w.claim = [&](std::uint64_t n) {
        Chunk& chunk = slots[n % window];
        chunk.lines.clear();
        std::string text;
        bool too_long = false;
        while (chunk.lines.size() < static_cast<std::size_t>(kSimdLanes) &&
               input.Next(text, too_long)) {
            ++line_number;
            // Blank and comment-only lines ask for nothing and give no row.
            if (!too_long && BatchLineFields(text, f).count == 0)
                continue;
            Line line;
            line.number = line_number;
            line.text = std::move(text);
            line.too_long = too_long;
            chunk.lines.push_back(std::move(line));
        }
        return !chunk.lines.empty();
    };
    w.work = [&](std::uint64_t n, int) {
        Chunk& chunk = slots[n % window];
        for (Line& line : chunk.lines)
            Design(line, f);
        Simulate(chunk.lines);
        chunk.rows.clear();
        for (const Line& line : chunk.lines)
            chunk.rows += Row(line, f);
        done.fetch_add(chunk.lines.size(), std::memory_order_relaxed);
    };
    w.emit = [&](std::uint64_t n) { WriteToStandardOutput(slots[n % window].rows); };
    RunOrderedWork(w, threads, window);
}

} // namespace pitchap::cli
