// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside (arguments, field texts, paths) made safe to print on a
// terminal or a log line: control characters, invisible format characters
// and bytes that are not UTF-8 are shown as escapes, and a long text is
// shortened in the middle.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pitchap {

// Characters of a safe text at most; a longer one keeps its first and last
// halves around an ellipsis.
inline constexpr std::size_t SafeTextLength = 300;

// The text with \t, \n, \r, \e (escape), \0 for their control characters and
// \xNN for any other control character (C0, DEL and C1) and for every byte
// that is not part of well-formed UTF-8, \uNNNN (\UNNNNNNNN beyond U+FFFF)
// for a character that shows nothing yet changes what is shown (the format
// characters, such as U+200B zero width space, the direction marks and
// embeddings U+200E, U+202A … U+202E, U+2066 … U+2069, U+FEFF byte-order
// mark; and U+2028, U+2029, which break lines); then shortened to
// SafeTextLength characters (an escape counts as one), with "…" in place of
// the middle.
std::string SafeText(std::string_view text);

} // namespace pitchap
