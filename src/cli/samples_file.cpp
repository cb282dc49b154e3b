// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/samples_file.h"

#include "cli/result_text.h"
#include "cli/whole_number.h"
#include "core/files/samples_csv.h"
#include "core/model/errors.h"
#include "core/text/number_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace pitchap::cli {

namespace {

// Prefix of the first line; the reader checks it with starts_with and cuts exactly strlen(kMark)
// characters before splitting the rest into key=value items.
const char* const kMark = "# pitchap-cli samples:";
const char* const kCoefficientNames[5] = {"C1", "C2", "C3", "C4", "C5"};

// The header shared by writer and reader: index, C1 … C5, the CSV names from the eleventh on, and
// error, which gives the 15 fields each row must have. Next relies on this order: figures at cells
// 6 to 13, the error last.
std::vector<std::string> ColumnNames() {
    std::vector<std::string> names = {"index", "C1", "C2", "C3", "C4", "C5"};
    const std::vector<std::string> csv = CsvColumnNames();
    names.insert(names.end(), csv.begin() + 10, csv.end()); // the figures: peak … final_value
    names.push_back("error");
    return names;
}

// An absent figure becomes an empty cell, which Next reads back as nullopt.
std::string Optional(const std::optional<double>& x, const TFormatSettings& f) {
    return x ? ExactNumber(*x, f) : std::string();
}

// Cuts at every sep with no quote handling. n separators give n + 1 cells, so an empty line is one
// empty cell. Example: "a,,b" gives "a", "", "b".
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

} // namespace

// std::to_chars with no format or precision writes the shortest text that parses back to the same
// double, so --merge rebuilds bit-equal values. Example: 0.1 with ',' as separator gives "0,1",
// and 1e-7 gives "1E-07". The buffer of 32 holds any such text.
std::string ExactNumber(double x, const TFormatSettings& f) {
    if (!std::isfinite(x))
        return FloatToStr(x, f);
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, x).ptr;
    for (char* p = text; p != end; ++p) {
        if (*p == '.')
            *p = f.DecimalSeparator;
        if (*p == 'e')
            *p = 'E';
    }
    return std::string(text, end);
}

// The first line is blank-separated key=value items, so no value may contain a blank. ExactNumber
// and to_string never write one. The CSV header follows on the second line.
std::string SamplesFileHead(const TMonteCarloSettings& s, int preset, const TFormatSettings& f) {
    std::string head = kMark;
    head += " seed=" + std::to_string(s.seed);
    head += " spread_percent=" + ExactNumber(s.spread_percent, f);
    head += " samples=" + std::to_string(s.samples);
    head += " shard=" + std::to_string(s.shard_index) + "/" + std::to_string(s.shard_count);
    head += " preset=" + std::to_string(preset);
    for (int k = 0; k < 5; ++k)
        head += std::string(" ") + kCoefficientNames[k] + "=" + ExactNumber(s.nominal[k], f);
    head += " mu=" + ExactNumber(s.mu, f) + " iv=" + ExactNumber(s.iv, f) +
            " nu=" + ExactNumber(s.nu, f) + " Tnu=" + ExactNumber(s.Tnu, f) + "\n";
    return head + CsvLine(ColumnNames(), f);
}

// Each row has 15 cells, the same count as ColumnNames, whether the Euler run succeeded or not.
std::string SamplesFileRow(const TSampleResult& r, const TFormatSettings& f) {
    std::vector<std::string> cells = {std::to_string(r.index)};
    for (double c : r.C)
        cells.push_back(ExactNumber(c, f));
    if (r.error == TMathError::None) {
        const TStepMetrics& m = r.metrics;
        for (const auto* x : {&m.peak_value, &m.peak_time_s, &m.overshoot_percent, &m.rise_time_s,
                              &m.reach_time_s, &m.settling_time_5_s, &m.settling_time_2_s})
            cells.push_back(Optional(*x, f));
        cells.push_back(ExactNumber(m.final_value, f));
        cells.emplace_back();
    } else {
        // Eight empty cells stand in for the seven optional figures and final_value, so the error
        // message lands in the last column.
        cells.resize(cells.size() + 8);
        cells.push_back(MathErrorMessage(r.error));
    }
    return CsvLine(cells, f);
}

// After construction the first two lines are consumed and checked, line_number_ is 2, and Next
// continues with the rows.
TSamplesFileReader::TSamplesFileReader(const std::string& path, const TFormatSettings& format)
    : path_(path), format_(format), file_(std::fopen(path.c_str(), "rb"), &std::fclose) {
    if (!file_)
        throw ESamplesFile("pitchap-cli: " + path + ": " + std::strerror(errno));
    if (!ReadLine() || !line_.starts_with(kMark))
        Fail("not a samples file of pitchap-cli --monte-carlo");
    std::map<std::string, std::string> fields;
    // The text after the mark starts with a blank, so the first item is empty; it has no '=' and
    // is skipped. For a key given twice, the later value wins.
    for (const std::string& item : Split(line_.substr(std::strlen(kMark)), ' ')) {
        const auto eq = item.find('=');
        if (eq != std::string::npos)
            fields[item.substr(0, eq)] = item.substr(eq + 1);
    }
    // A missing key makes fields.at throw, and a bad number throws from StrToFloat; both become
    // Fail. Because Fail is [[noreturn]], the lambda's only returned type is double.
    auto number = [&](const char* key) {
        try {
            return StrToFloat(fields.at(key), format_);
        } catch (const std::exception&) {
            Fail(std::string("no number ") + key + " in the first line");
        }
    };
    auto whole = [&](const std::string& key) {
        const auto v = ReadWholeNumber<std::uint64_t>(fields[key]);
        if (!v)
            Fail("no whole number " + key + " in the first line");
        return *v;
    };
    settings_.seed = whole("seed");
    settings_.spread_percent = number("spread_percent");
    settings_.samples = whole("samples");
    // The shard must read "I/N" with N > 0 and I < N. "2/4" is accepted, while "4/4", "0/0" and a
    // value with no slash are rejected.
    const std::string shard = fields["shard"];
    const auto slash = shard.find('/');
    const auto index = ReadWholeNumber<std::uint64_t>(shard.substr(0, slash));
    const auto count = slash == std::string::npos
                           ? std::nullopt
                           : ReadWholeNumber<std::uint64_t>(shard.substr(slash + 1));
    if (!index || !count || *count == 0 || *index >= *count)
        Fail("no shard I/N in the first line");
    settings_.shard_index = *index, settings_.shard_count = *count;
    const auto preset = ReadWholeNumber<int>(fields["preset"]);
    if (!preset)
        Fail("no preset in the first line");
    preset_ = *preset;
    for (int k = 0; k < 5; ++k)
        settings_.nominal[k] = number(kCoefficientNames[k]);
    settings_.mu = number("mu"), settings_.iv = number("iv"), settings_.nu = number("nu");
    settings_.Tnu = number("Tnu");
    // The header is split with the separator that the given format implies. A file written under
    // another decimal separator uses the other field separator, splits into one cell and is
    // rejected here.
    if (!ReadLine() || Split(line_, CsvFieldSeparator(format_)) != ColumnNames())
        Fail("the second line is not the samples' column header");
}

// line_number_ is the number of the last line read, so the message points at the line that failed.
void TSamplesFileReader::Fail(const std::string& what) const {
    throw ESamplesFile("pitchap-cli: " + path_ + ":" + std::to_string(line_number_) + ": " + what);
}

// POSIX getline allocates the buffer; owner frees it on every path, including the throw. ferror is
// checked before n, so a read error is reported instead of being taken as the end of the file.
bool TSamplesFileReader::ReadLine() {
    char* text = nullptr;
    std::size_t capacity = 0;
    const ssize_t n = ::getline(&text, &capacity, file_.get());
    const std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
    if (std::ferror(file_.get()))
        throw ESamplesFile("pitchap-cli: " + path_ + ": " + std::strerror(errno));
    if (n <= 0)
        return false;
    line_.assign(text, static_cast<std::size_t>(n));
    // One '\n' and then one '\r' are removed, so files with CRLF line ends read the same as LF
    // ones.
    if (!line_.empty() && line_.back() == '\n')
        line_.pop_back();
    if (!line_.empty() && line_.back() == '\r')
        line_.pop_back();
    ++line_number_;
    return true;
}

// When the field count or the index is bad, Fail throws before r is touched. Otherwise r is reset
// first, so no field of a previous row survives.
bool TSamplesFileReader::Next(TSampleResult& r) {
    if (!ReadLine())
        return false;
    const std::vector<std::string> cells = Split(line_, CsvFieldSeparator(format_));
    if (cells.size() != ColumnNames().size())
        Fail("expected " + std::to_string(ColumnNames().size()) + " fields");
    const auto index = ReadWholeNumber<std::uint64_t>(cells[0]);
    if (!index)
        Fail("the index is not a whole number");
    r = TSampleResult{};
    r.index = *index;
    try {
        for (int k = 0; k < 5; ++k)
            r.C[k] = StrToFloat(cells[static_cast<std::size_t>(k) + 1], format_);
        const std::string& error = cells.back();
        if (!error.empty()) {
            // Only these three kinds are recognised; a cell naming any other text, including
            // None's message, leaves r.error at None and fails below.
            for (TMathError e :
                 {TMathError::InvalidOp, TMathError::ZeroDivide, TMathError::Overflow})
                if (error == MathErrorMessage(e))
                    r.error = e;
            // Fail throws ESamplesFile, which the EConvertError handler below does not catch, so
            // it leaves Next unchanged. The figures of an error row stay at their defaults.
            if (r.error == TMathError::None)
                Fail("unknown error \"" + error + "\"");
            return true;
        }
        auto optional = [&](std::size_t i) -> std::optional<double> {
            if (cells[i].empty())
                return std::nullopt;
            return StrToFloat(cells[i], format_);
        };
        TStepMetrics& m = r.metrics;
        m.peak_value = optional(6);
        m.peak_time_s = optional(7);
        m.overshoot_percent = optional(8);
        m.rise_time_s = optional(9);
        m.reach_time_s = optional(10);
        m.settling_time_5_s = optional(11);
        m.settling_time_2_s = optional(12);
        // final_value, unlike the seven figures before it, must be present. Any conversion failure
        // in this block becomes Fail with the path and line number.
        m.final_value = StrToFloat(cells[13], format_);
    } catch (const EConvertError& e) {
        Fail(e.Message());
    }
    return true;
}

} // namespace pitchap::cli
