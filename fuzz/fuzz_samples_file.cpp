// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a samples file read by --merge: the reader takes the run and
// its rows, and the summary is built from them; or it refuses the file with
// one line that names the file and shows no raw control character. It never
// crashes and never uses a figure it has not checked (a time outside the
// run as an index, a settled row without a peak).
#include "cli/monte_carlo/samples_file_reader.h"
#include "core/model/fp_environment.h"
#include "core/uncertainty/monte_carlo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

void CheckMessage(const std::string& message) {
    if (!message.starts_with("pitchap-cli: name\\e]0;x\\x07.csv:"))
        Fail("the message does not name the file, made safe");
    if (message.size() > 2048)
        Fail("the message is not short");
    for (char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            Fail("the message holds a control character");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (pitchap::SetUpFloatingPointEnvironment(), true);
    (void)ready;
    // fmemopen takes no empty buffer; an empty file is the one-byte file's case.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty())
        bytes = "\n";
    std::FILE* file = ::fmemopen(bytes.data(), bytes.size(), "rb");
    if (!file)
        return 0;
    try {
        pitchap::cli::TSamplesFileReader reader(file, "name\x1b]0;x\a.csv");
        pitchap::TSummaryBuilder builder(1);
        for (pitchap::TSampleResult r; reader.Next(r);)
            builder.Add(0, r);
        // An input this short holds too few rows to need a further pass.
        if (!builder.EndPass())
            Fail("a further pass over a short file");
        (void)builder.Summary();
    } catch (const pitchap::cli::ESamplesFile& e) {
        CheckMessage(e.what());
    }
    std::fclose(file);
    return 0;
}
