// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/fp_environment.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace pitchap {

void SetUpFloatingPointEnvironment() {
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    // MXCSR bits: 0x8000 is flush-to-zero, 0x0040 denormals-are-zero; clearing both keeps
    // subnormals and leaves the other bits untouched.
    constexpr unsigned flush_to_zero = 0x8000;
    constexpr unsigned denormals_are_zero = 0x0040;
    _mm_setcsr(_mm_getcsr() & ~(flush_to_zero | denormals_are_zero));
#elif defined(__aarch64__)
    // On AArch64, FPCR bit 24 (FZ) is read, cleared and written back; other targets keep their
    // default.
    unsigned long fpcr;
    __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
    fpcr &= ~(1UL << 24); // FZ
    __asm__ volatile("msr fpcr, %0" : : "r"(fpcr));
#endif
}

} // namespace pitchap
