#include "errors.h"

#include <array>
#include <cstdio>

namespace pitchap {

std::string InOutErrorMessage(int code) {
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "Access denied";
    case 6: return "Invalid file handle";
    case 15: return "Invalid drive specified";
    case 101: return "Disk Full";
    default: break;
    }
    // "%3.3d": at least three digits, zeros in front.
    std::string digits = std::to_string(code < 0 ? -code : code);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return "Unknown Run-Time error : " + std::string(code < 0 ? "-" : "") + digits;
}

EInOutError::EInOutError(int code) : Exception(InOutErrorMessage(code)), code_(code) {}

} // namespace pitchap
