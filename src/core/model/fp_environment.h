// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point environment every computation runs under.
#pragma once

namespace pitchap {

// Round to nearest, subnormal results and operands kept (no flush-to-zero,
// no denormals-are-zero), no exception flags raised. Arithmetic errors are
// raised by checked_arithmetic.h, not by hardware traps, so Qt's own
// drawing code is unaffected. Called first thing at start-up and first
// thing on every thread that computes: a new thread starts with whatever
// environment the thread that created it had at that moment.
void SetUpFloatingPointEnvironment();

} // namespace pitchap
