#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How many drawn samples around a regime regime 0's design meets the
requirements in, worked out without the program's code, for
regime_tuning_test.cpp (RegimeRobustness.CountsTheDrawnSamplesThatMeet...):
80 samples around regime 0 and 80 around regime 7, seed 5, spread 20 %.

- sample i draws C_k (k = 0 ... 4) as nominal * ((u * 2 - 1) * 0.2 + 1),
  u the uniform draw of output 5i + k + 1 of SplitMix64 started at the seed
  (tests/core/uncertainty/draws_and_ranks_reference.py);
- each sample flies with regime 0's designed gear ratios and is checked
  against the default requirements, the settling time only required to
  exist, by tests/core/tuning/requirement_verdicts_reference.py.

The test expects all 80 samples around regime 0 to meet, and fewer than 80
around regime 7.

Plain Python 3, no packages: python3 regime_robustness_reference.py
(about 10 s; not among the ctest checks for that reason).
Exit status 0: the counts agree with the test; 1: they do not.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # import the sibling scripts without leaving caches
sys.path[:0] = [HERE, os.path.join(HERE, "..", "uncertainty"), os.path.join(HERE, "..", "model")]
import draws_and_ranks_reference as draws  # noqa: E402
import euler_run_reference as euler  # noqa: E402
import requirement_verdicts_reference as requirements  # noqa: E402

SEED, SPREAD, SAMPLES = 5, 20.0, 80


def drawn(nominal, i):
    outputs = draws.splitmix64(SEED, 5 * i + 5)[5 * i:]
    spread = SPREAD / 100.0
    return tuple(c * ((((z >> 11) * 2.0 ** -53) * 2.0 - 1.0) * spread + 1.0)
                 for c, z in zip(nominal, outputs))


def main():
    mu, iv, nu = euler.designed_ratios()[0]
    counts = {}
    for regime in (0, 7):
        meeting = 0
        for i in range(SAMPLES):
            met, _ = requirements.verdicts(drawn(euler.REGIMES[regime], i) + (mu, iv, nu),
                                           settling_max=math.inf)
            meeting += met == "11111111"
        counts[regime] = meeting
        print("regime 0's design around regime %d: %d of %d samples meet" % (regime, meeting, SAMPLES))
    ok = counts[0] == SAMPLES and counts[7] < SAMPLES
    print("the counts agree" if ok else "the counts disagree with the test")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
