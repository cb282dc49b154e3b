#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Euler run of the pitch loop and the figures of its step response,
worked out without the program's code, for the tests that pin those figures
as numbers of their own (they are not rows of the reference tables).

- the run: the explicit Euler step of the loop's four states, one IEEE
  double operation at a time in the grouping of the model (Python's floats
  are those doubles, with no fused multiply-add), 10000 samples 0.01 s
  apart, sample 1 the constant pi/180; a state that leaves the doubles ends
  the run with an overflow at that sample;
- the figures: the largest sample and the time of its first occurrence,
  (peak - 1) * 100 % of overshoot, the first samples at or above 0.1, 0.9
  and 1, and the first sample from which on every sample stays within
  1 +- 5 % (2 %);
- the gear ratios: each regime's design as tests/core/data/design.tsv
  holds it.

The script first replays every row of tests/core/data/simulation.tsv and
must give each listed sample bit for bit (or the overflow at the same
sample); then it prints the figures the tests pin and checks them.

Plain Python 3, no packages: python3 euler_run_reference.py
Exit status 0: every figure agrees; 1: one does not (it says which).
"""
import math
import os
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

REGIMES = [  # C1 ... C5 of the eight flight regimes
    (0.762, 15.45, 2.83, 0.841, 0.309),
    (0.715, 14.51, 2.49, 1.32, 0.29),
    (0.655, 13.75, 3.73, 0.872, 0.275),
    (0.879, 31.55, 6.26, 1.41, 0.356),
    (0.502, 10.05, 3.31, 0.812, 0.201),
    (0.549, 12.25, 3.86, 0.86, 0.22),
    (0.502, 2.645, 1.22, 0.801, 0.192),
    (0.393, 2.278, 0.748, 1.05, 0.15),
]
SAMPLES = 10000


def euler_run(C1, C2, C3, C4, C5, mu, iv, nu, commands=None):
    """Teta[0 .. 9999] (sample k + 1 at t = k H) and the sample at which an
    overflow ended the run (None: it completed). When commands is a list,
    the autopilot's command mu wz + iv x2 + nu x1 at each sample is appended
    to it."""
    H = (10.0 - 0.0) / 1000.0
    Al = math.pi / 180.0
    teta = [0.0] * SAMPLES
    teta[0] = Al
    Wz, X1, X2 = 0.0, 0.0, -1.0
    if commands is not None:
        commands.append(mu * Wz + iv * X2 + nu * X1)
    finite_inputs = all(math.isfinite(v) for v in (C1, C2, C3, C4, C5, mu, iv, nu))
    for i in range(2, SAMPLES + 1):
        WzPr, AlPr, X1Pr, X2Pr = Wz, Al, X1, X2
        Wz = (((((-WzPr) * ((C3 * mu) + (C1 + C5))) - ((C2 - (C4 * C5)) * AlPr))
               - ((C3 * nu) * X1Pr)) - ((C3 * iv) * X2Pr)) * H + WzPr
        X1 = (H * X2Pr) + X1Pr
        Al = ((WzPr - (AlPr * C4)) * H) + AlPr
        X2 = (H * WzPr) + X2Pr
        # With finite inputs a state that is no longer finite went through
        # an overflow (nothing brings an infinity back to a finite value).
        if finite_inputs and not all(math.isfinite(v) for v in (Wz, X1, Al, X2)):
            return teta, i
        teta[i - 1] = X2 + 1.0
        if commands is not None:
            commands.append(mu * Wz + iv * X2 + nu * X1)
    return teta, None


def sample_time(k):
    """Time of sample k (1-based): (k - 1) * H."""
    return float(k - 1) * ((10.0 - 0.0) / 1000.0)


def figures(teta):
    def first_at_or_above(level):
        for k, h in enumerate(teta, 1):
            if h >= level:
                return sample_time(k)
        return None

    def settling(band):
        k = len(teta)
        if not abs(teta[-1] - 1.0) <= band:
            return None
        while k > 1 and abs(teta[k - 2] - 1.0) <= band:
            k -= 1
        return sample_time(k)

    peak = max(h for h in teta if not math.isnan(h))
    start, end = first_at_or_above(0.1), first_at_or_above(0.9)
    return {
        "peak": peak,
        "peak_time": sample_time(teta.index(peak) + 1),
        "overshoot": (peak - 1.0) * 100.0 if peak > 1.0 else 0.0,
        "rise_time": end - start if end is not None else None,
        "reach_time": first_at_or_above(1.0),
        "settling_5": settling(0.05),
        "settling_2": settling(0.02),
        "final": teta[-1],
    }


def designed_ratios():
    """mu, iv, nu of each regime's design, from design.tsv."""
    ratios = {}
    with open(os.path.join(DATA, "design.tsv")) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if line.startswith("#") or fields[5] != "OK":
                continue
            ratios[tuple(float(c) for c in fields[:5])] = tuple(float(v) for v in fields[6:9])
    return [ratios[C] for C in REGIMES]


def replay_simulation_table():
    """Every row of simulation.tsv, bit for bit; the number of rows that differ."""
    wrong = rows = 0
    with open(os.path.join(DATA, "simulation.tsv")) as f:
        header = f.readline()
        indices = [int(w) for w in header.split("Teta at ")[1].split(" (")[0].split()]
        for line in f:
            inputs, result, samples = line.rstrip("\n").split("\t")
            args = [float(w) for w in inputs.split()]
            expected = [float(w) for w in samples.split()]
            teta, failed_at = euler_run(*args)
            if failed_at is not None:  # the store started all 0
                teta = teta[: failed_at - 1] + [0.0] * (SAMPLES - failed_at + 1)
            said = "OK" if failed_at is None else "ERROR Floating point overflow at I=%d" % failed_at
            got = [teta[i - 1] for i in indices]
            same = said == result and all(
                (math.isnan(a) and math.isnan(b)) or (a == b and math.copysign(1, a) == math.copysign(1, b))
                for a, b in zip(got, expected))
            rows += 1
            if not same:
                wrong += 1
                print("simulation.tsv row %s: %s, expected %s" % (inputs, said, result))
    print("simulation.tsv: %d rows replayed, %d differ" % (rows, wrong))
    return wrong


def main():
    failures = replay_simulation_table()

    def check(what, got, expected, tolerance=0.0):
        nonlocal failures
        ok = got is not None and abs(got - expected) <= tolerance
        print("%-58s %r%s" % (what, got, "" if ok else "   expected %r" % expected))
        failures += not ok

    ratios = designed_ratios()
    own = [figures(euler_run(*REGIMES[r], *ratios[r])[0]) for r in range(8)]

    # Regime 0's own design: the figures the command line, the analysis
    # window and the chart's markers show (to the digits they show).
    f = own[0]
    check("regime 0: peak (hmax)", f["peak"], 1.05093750182226, 5e-15)
    check("regime 0: peak time, s", f["peak_time"], 9.35, 1e-12)
    check("regime 0: overshoot, % (shown 5.094)", f["overshoot"], 5.094, 5e-4)
    check("regime 0: rise time 0.1 .. 0.9, s (tн)", f["rise_time"], 2.54, 1e-12)
    check("regime 0: time to reach 1, s", f["reach_time"], 4.57, 1e-12)
    check("regime 0: settling time 5 %, s (tр)", f["settling_5"], 10.47, 1e-12)
    check("regime 0: settling time 2 %, s", f["settling_2"], 23.01, 1e-12)
    check("regime 0: final value (shown 1)", f["final"], 1.0, 5e-4)
    # Every regime's own design overshoots by 5.1 ... 5.6 % and settles.
    for r, f in enumerate(own):
        ok = 5.05 <= f["overshoot"] < 5.65 and f["settling_2"] is not None
        print("regime %d: overshoot %.4f %%, settles within 2 %%: %s"
              % (r, f["overshoot"], "yes" if f["settling_2"] is not None else "no"))
        failures += not ok

    # One regime's gear ratios flown in another regime.
    def flown(design, regime):
        return figures(euler_run(*REGIMES[regime], *ratios[design])[0])

    check("design 7 in regime 0: settling time 5 %, s", flown(7, 0)["settling_5"], 13.71, 1e-12)
    overshoot_3_in_7 = flown(3, 7)["overshoot"]
    print("%-58s %r" % ("design 3 in regime 7: overshoot, % (above 10)", overshoot_3_in_7))
    failures += not overshoot_3_in_7 > 10.0

    # Every regime's designed mu and nu with iv = 1000 set by hand: the runs
    # of regimes 0 ... 5 overflow, those of 6 and 7 complete.
    for r in range(8):
        mu, _, nu = ratios[r]
        failed_at = euler_run(*REGIMES[r], mu, 1000.0, nu)[1]
        print("regime %d with iv = 1000: %s" % (r, "overflow at sample %d" % failed_at
                                                if failed_at else "completes"))
        failures += (failed_at is not None) != (r < 6)

    print("all figures agree" if failures == 0 else "%d figures disagree" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
