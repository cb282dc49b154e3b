// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/uncertainty/percentiles.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

namespace pitchap {

namespace {

// The first pass counts 2^20 buckets by the top key bits and keeps up to 2 * kKeepLimit values.
constexpr int kFirstBits = 20;
constexpr std::uint64_t kFirstKept = TRankSelector::kKeepLimit * 2;
constexpr int kLaterBits = 16;

// A key that sorts like the doubles (negative ones below positive ones).
std::uint64_t OrderKey(double x) {
    // For a non-negative value, setting the sign bit puts it above every negative. For a negative
    // value, inverting all bits turns a larger magnitude into a smaller key, so -0.0 sorts just
    // below +0.0.
    const auto bits = std::bit_cast<std::uint64_t>(x);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return (bits & sign) ? ~bits : bits | sign;
}

// This inverts OrderKey: a key with its top bit set came from a non-negative value, and any other
// key came from a negative one.
double FromOrderKey(std::uint64_t key) {
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return std::bit_cast<double>((key & sign) ? key & ~sign : ~key);
}

// atomic_ref lets concurrent Add calls count into the plain calloc'd arrays.
void CountOne(std::uint64_t& counter) {
    std::atomic_ref<std::uint64_t>(counter).fetch_add(1, std::memory_order_relaxed);
}

} // namespace

// For n 250 and percent 95, the result is 2 * 95 + (50 * 95 + 99) / 100 = 238, which is
// ceil(237.5). The floor of 1 covers percent 0.
std::uint64_t NearestRank(std::uint64_t n, int percent) {
    const auto p = static_cast<std::uint64_t>(percent);
    // ceil(p * n / 100) without overflow for any n.
    const std::uint64_t rank = (n / 100) * p + ((n % 100) * p + 99) / 100;
    return std::max<std::uint64_t>(rank, 1);
}

// percents must ascend. Each nth_element then searches only from the previous position, because
// everything after that position already compares at or above it.
std::vector<double> PercentileValues(std::deque<double>& values, const std::vector<int>& percents) {
    std::vector<double> result;
    auto from = values.begin();
    for (int p : percents) {
        // The ranks ascend, so each lies at or after the one before.
        const auto at =
            values.begin() + static_cast<std::ptrdiff_t>(NearestRank(values.size(), p) - 1);
        std::nth_element(from, at, values.end(),
                         [](double a, double b) { return OrderKey(a) < OrderKey(b); });
        result.push_back(*at);
        from = at;
    }
    return result;
}

void TIndexHistogram::Merge(const TIndexHistogram& other) {
    for (std::size_t i = 0; i < counts_.size(); ++i)
        counts_[i] += other.counts_[i];
}

std::uint64_t TIndexHistogram::total_from_counts() const {
    std::uint64_t total = 0;
    for (std::uint64_t c : counts_)
        total += c;
    return total;
}

// This walks the cumulative counts to the first index whose running total reaches rank. A rank
// above Total() yields the last index.
int TIndexHistogram::IndexOfRank(std::uint64_t rank) const {
    std::uint64_t below = 0;
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        below += counts_[i];
        if (below >= rank)
            return static_cast<int>(i);
    }
    return static_cast<int>(counts_.size()) - 1;
}

void TRankSelector::FreeCounts::operator()(std::uint64_t* p) const {
    std::free(p);
}

// calloc returns zeroed memory; a null result throws bad_alloc.
TRankSelector::Counts TRankSelector::ZeroCounts(int bits) {
    auto* p =
        static_cast<std::uint64_t*>(std::calloc(std::size_t{1} << bits, sizeof(std::uint64_t)));
    if (!p)
        throw std::bad_alloc();
    return Counts(p);
}

struct TRankSelector::Target {
    std::uint64_t rank = 0;
    std::uint64_t prefix = 0; // the top `bits` bits of the keys in the bucket
    int bits = 0;
    std::uint64_t below = 0;     // values with a key below the bucket
    std::uint64_t in_bucket = 0; // values in the bucket
    bool done = false;
    double value = 0;
    // One of the two, for the current pass:
    Counts counts; // by the next bits
    std::mutex kept_mutex;
    std::vector<double> kept; // the bucket's values
    // The width is capped at the bits left, so widths go 20, 36, 52 and then 64.
    int next_bits() const { return std::min(kLaterBits, 64 - bits); }
    // bits == 0 matches every key and also avoids a shift by 64.
    bool in(std::uint64_t key) const { return bits == 0 || (key >> (64 - bits)) == prefix; }
};

TRankSelector::TRankSelector(std::vector<int> percents)
    : percents_(std::move(percents)), first_counts_(ZeroCounts(kFirstBits)),
      first_values_(new double[kFirstKept]) {}

TRankSelector::~TRankSelector() = default;

void TRankSelector::Add(double x) {
    const std::uint64_t key = OrderKey(x);
    if (first_pass_) {
        CountOne(first_counts_[key >> (64 - kFirstBits)]);
        // Every value is counted, but only the first kFirstKept claimed slots store their value.
        const std::uint64_t slot = first_count_.fetch_add(1, std::memory_order_relaxed);
        if (slot < kFirstKept)
            first_values_[slot] = x;
        return;
    }
    for (const auto& t : targets_) {
        if (t->done || !t->in(key))
            continue;
        if (t->counts) {
            // This selects the next_bits bits just below the prefix; with bits 20, the shift is 28
            // and the mask keeps 16 bits.
            const int shift = 64 - t->bits - t->next_bits();
            const std::uint64_t mask = (std::uint64_t{1} << t->next_bits()) - 1;
            CountOne(t->counts[(key >> shift) & mask]);
        } else {
            // Concurrent Add calls append to the same kept vector, so the mutex serializes them.
            const std::lock_guard lock(t->kept_mutex);
            t->kept.push_back(x);
        }
    }
}

// Moves t into the sub-bucket of its rank among counts (width bits), and
// chooses how the next pass treats it.
void TRankSelector::Settle(Target& t, const std::uint64_t* counts, int width) {
    // The loop walks the sub-bucket counts until the running total reaches rank. For rank 50,
    // below 10 and counts 30 and 25, bucket 1 is chosen with below 40 and in_bucket 25.
    std::uint64_t below = t.below;
    for (std::uint64_t b = 0; b < (std::uint64_t{1} << width); ++b) {
        const std::uint64_t c = counts[b];
        if (below + c >= t.rank) {
            t.prefix = (t.bits == 0 ? 0 : t.prefix << width) | b;
            t.bits += width;
            t.below = below;
            t.in_bucket = c;
            break;
        }
        below += c;
    }
    // With all 64 bits fixed, the key itself is the value, so no further pass is needed.
    if (t.bits == 64) { // every value in the bucket has the same key
        t.done = true;
        t.value = FromOrderKey(t.prefix);
    } else if (t.in_bucket <= kKeepLimit) {
        t.kept.reserve(t.in_bucket);
    } else {
        t.counts = ZeroCounts(t.next_bits());
    }
}

bool TRankSelector::EndPass() {
    if (first_pass_) {
        first_pass_ = false;
        count_ = first_count_.load();
        // When every value was kept, sorting them gives each rank directly and no further pass is
        // needed.
        if (count_ > 0 && count_ <= kFirstKept) {
            // All values were kept: their ranks are known now.
            std::sort(first_values_.get(), first_values_.get() + count_,
                      [](double a, double b) { return OrderKey(a) < OrderKey(b); });
            for (int p : percents_) {
                auto t = std::make_unique<Target>();
                t->rank = NearestRank(count_, p);
                t->value = first_values_[t->rank - 1];
                t->done = true;
                targets_.push_back(std::move(t));
            }
        } else if (count_ > 0) {
            for (int p : percents_) {
                auto t = std::make_unique<Target>();
                t->rank = NearestRank(count_, p);
                Settle(*t, first_counts_.get(), kFirstBits);
                targets_.push_back(std::move(t));
            }
        }
        // First-pass memory is released whether or not targets were made.
        first_counts_.reset();
        first_values_.reset();
    } else {
        for (const auto& t : targets_) {
            if (t->done)
                continue;
            if (t->counts) {
                // The counts are moved out so that t->counts is empty before Settle decides
                // whether to allocate a narrower set or switch to keeping values.
                const auto counts = std::move(t->counts);
                Settle(*t, counts.get(), t->next_bits());
            } else {
                std::sort(t->kept.begin(), t->kept.end(),
                          [](double a, double b) { return OrderKey(a) < OrderKey(b); });
                // The bucket's sorted values follow below smaller values, so rank r sits at
                // position r - below - 1.
                t->value = t->kept[t->rank - t->below - 1];
                t->done = true;
                std::vector<double>().swap(t->kept);
            }
        }
    }
    // With no values there are no targets, and all_of reports completion.
    return std::all_of(targets_.begin(), targets_.end(), [](const auto& t) { return t->done; });
}

double TRankSelector::Value(std::size_t k) const {
    return targets_[k]->value;
}

} // namespace pitchap
