// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_run.h"

#include "cli/nan_response.h"
#include "cli/progress_bar.h"
#include "cli/result_text.h"
#include "cli/standard_output.h"
#include "core/model/errors.h"
#include "core/model/gear_ratio_design.h"
#include "core/model/pitch_simulation.h"
#include "core/text/number_text.h"
#include "core/text/safe_text.h"
#include "core/uncertainty/ordered_work.h"
#include "core/uncertainty/simd_simulation.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace pitchap::cli {

namespace {

// One input line that asks for a design, and what became of it.
struct Line {
    std::uint64_t number = 0;
    std::string text;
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
    // The next line without its line end; false at the end.
    bool Next(std::string& line) {
        char* text = nullptr;
        std::size_t capacity = 0;
        const ssize_t n = ::getline(&text, &capacity, file_);
        const std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
        if (std::ferror(file_))
            Fail();
        if (n <= 0)
            return false;
        line.assign(text, static_cast<std::size_t>(n));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        return true;
    }

private:
    [[noreturn]] void Fail() const {
        throw std::runtime_error("pitchap-cli: cannot read " + SafeText(name_) + ": " +
                                 std::strerror(errno));
    }
    std::string name_;
    std::FILE* file_;
};

// Reads the coefficients and designs; leaves the simulation to the lanes.
void Design(Line& line, const TFormatSettings& f) {
    const std::vector<std::string> fields = BatchLineFields(line.text, f);
    try {
        if (fields.size() != 5)
            throw Exception("expected five coefficients, got " + std::to_string(fields.size()));
        double C[5];
        for (int k = 0; k < 5; ++k)
            C[k] = StrToFloat(fields[static_cast<std::size_t>(k)], f);
        std::copy(C, C + 5, line.result.C);
        line.coefficients_read = true;
        TDesignResult& r = line.result;
        TController().CalcParam(C[0], C[1], C[2], C[3], C[4], r.mu, r.iv, r.nu, r.Tnu);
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
        const TDesignResult& r = designed[lane < designed.size() ? lane : 0]->result;
        args.Set(l, r.C, r.mu, r.iv, r.nu);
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
            thread_local const auto Teta = std::make_unique<TSampleArray>();
            SimulateStepResponse(r.C[0], r.C[1], r.C[2], r.C[3], r.C[4], r.mu, r.iv, r.nu, *Teta);
            NoteNanResponse(r, *Teta);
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

std::vector<std::string> BatchLineFields(const std::string& line, const TFormatSettings& f) {
    const std::string text = line.substr(0, line.find('#'));
    const bool semicolons = f.DecimalSeparator == ',';
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (c == ' ' || c == '\t' || (semicolons && c == ';')) {
            if (!field.empty())
                fields.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty())
        fields.push_back(std::move(field));
    return fields;
}

std::string BatchRow(std::uint64_t number, const std::string& text, const TFormatSettings& f) {
    std::vector<Line> lines(1);
    lines[0].number = number;
    lines[0].text = text;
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
        while (chunk.lines.size() < static_cast<std::size_t>(kSimdLanes) && input.Next(text)) {
            ++line_number;
            // Blank and comment-only lines ask for nothing and give no row.
            if (BatchLineFields(text, f).empty())
                continue;
            Line line;
            line.number = line_number;
            line.text = std::move(text);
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
