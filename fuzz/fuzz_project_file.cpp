// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a project file: the reader either refuses them with a key
// path and what was expected there, or reads a project whose text reads
// back to the same project, so that writing it again gives the same text
// (the round trip is a fixed point, unknown keys included). Neither raises
// an error.
#include "core/model/fp_environment.h"
#include "core/project/project_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (pitchap::SetUpFloatingPointEnvironment(), true);
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pitchap::TProjectRead read = pitchap::ParseProject(bytes);
    if (const auto* e = std::get_if<pitchap::TProjectReadError>(&read)) {
        if (e->expected.empty())
            Fail("a refusal that does not say what was expected");
        if (pitchap::ProjectReadErrorText("f", *e).rfind("f: ", 0) != 0)
            Fail("a refusal's text that does not name the file");
        return 0;
    }
    std::string text;
    try {
        text = pitchap::ProjectText(std::get<pitchap::TProject>(read));
    } catch (...) {
        Fail("a project that was read cannot be written");
    }
    const pitchap::TProjectRead again = pitchap::ParseProject(text);
    if (!std::holds_alternative<pitchap::TProject>(again))
        Fail("a written project is refused");
    if (pitchap::ProjectText(std::get<pitchap::TProject>(again)) != text)
        Fail("writing what was read back changes the text");
    return 0;
}
