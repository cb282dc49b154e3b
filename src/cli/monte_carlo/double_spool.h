// SPDX-License-Identifier: GPL-3.0-or-later
// Doubles kept for reading again, in the order given, without growing the
// memory with their number: the first ones in memory, the rest in a
// temporary file that no other program sees and that is gone when the
// spool is (or the process ends, however it ends).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace pitchap::cli {

class TDoubleSpool {
public:
    // Keeps up to memory_limit values in memory.
    explicit TDoubleSpool(std::size_t memory_limit);
    ~TDoubleSpool();
    TDoubleSpool(const TDoubleSpool&) = delete;
    TDoubleSpool& operator=(const TDoubleSpool&) = delete;

    // Raises std::runtime_error when the temporary file fails.
    void Add(double x);
    // Calls visit with every value added, in order; may be called again.
    void ForEach(const std::function<void(double)>& visit);

private:
    [[noreturn]] void Fail() const;

    std::size_t memory_limit_;
    std::vector<double> values_;
    std::FILE* file_ = nullptr;
    std::string folder_;
};

} // namespace pitchap::cli
