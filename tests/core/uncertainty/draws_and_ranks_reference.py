#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The numbers the Monte Carlo tests pin, worked out without the program's
code: the SplitMix64 stream behind the coefficient draws
(monte_carlo_test.cpp) and the nearest-rank percentiles
(percentiles_test.cpp).

- SplitMix64: state += 0x9E3779B97F4A7C15, then the output
  z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9, z = (z ^ z >> 27) *
  0x94D049BB133111EB, z ^ z >> 31, all modulo 2^64 (Python's integers are
  exact); a uniform draw in [0, 1) is its top 53 bits times 2^-53;
- nearest rank: the p-th percentile of n values is the value of rank
  ceil(n p / 100), at least 1, in ascending order (exact integers);
- the small set by hand: the 20 values sorted, picked at those ranks.

Plain Python 3, no packages: python3 draws_and_ranks_reference.py
Exit status 0: every value agrees with the tests; 1: one does not.
"""
import sys

MASK = (1 << 64) - 1


def splitmix64(state, count):
    out = []
    for _ in range(count):
        state = (state + 0x9E3779B97F4A7C15) & MASK
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        out.append(z ^ (z >> 31))
    return out


def nearest_rank(n, percent):
    return max(1, -(-n * percent // 100))


# percentiles_test.cpp, NearestRankIsTheCeilingAtLeastOne: n, percent, rank.
RANKS = [(1, 0, 1), (1, 50, 1), (1, 100, 1), (20, 5, 1), (20, 50, 10), (20, 95, 19), (21, 5, 2),
         (21, 50, 11), (21, 95, 20), (100, 95, 95), (101, 95, 96), (7, 0, 1),
         (18446744073709551615, 100, 18446744073709551615)]

# percentiles_test.cpp, SmallSetByHand: the values, the percents and what the test expects.
SMALL_SET = [7, -3, 12, 0.5, 9, 1, 15, -0.0, 4, 2, 11, 8, 6, 3, 13, 10, 5, 14, 16, 100]
SMALL_SET_EXPECTED = {5: -3, 50: 7, 95: 16, 0: -3, 100: 100}


def main():
    failures = 0
    first = splitmix64(0, 1)[0]
    print("SplitMix64 from state 0, first output: 0x%016X" % first)
    failures += first != 0xE220A8397B1DCDAF
    print("its uniform draw: %r" % ((first >> 11) * 2.0 ** -53))
    for n, percent, rank in RANKS:
        got = nearest_rank(n, percent)
        if got != rank:
            print("nearest rank of %d %% of %d: %d, the test expects %d" % (percent, n, got, rank))
            failures += 1
    print("nearest ranks: %d cases checked" % len(RANKS))
    ordered = sorted(SMALL_SET)
    for percent, expected in SMALL_SET_EXPECTED.items():
        got = ordered[nearest_rank(len(ordered), percent) - 1]
        print("small set, %3d %%: %r" % (percent, got))
        failures += got != expected
    print("all values agree" if failures == 0 else "%d values disagree" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
