#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Which of the eight default requirements a design meets, worked out
without the program's code, for design_requirements_test.cpp: each regime's
own design, and regime 0's with iv tripled, with nu x300 (unstable) and the
loop too fast for the Euler step.

The figures and their limits (a figure that does not exist meets nothing,
and an unstable loop meets none of the four margin requirements, phase,
gain, delay and Ms, whatever its crossovers give):
- overshoot <= 10 %, 5 % settling time <= 15 s, peak command
  max|mu wz + iv x2 + nu x1| <= 10.4: from the Euler run of
  tests/core/model/euler_run_reference.py (none when the run overflows);
- damping ratio -Re p / |p| of the complex closed-loop poles >= 0.5 (met
  where every pole is real): the roots of s^4 + a3 s^3 + a2 s^2 + a1 s + a0
  (coefficients as in stability_verdicts_reference.py) by the Durand-Kerner
  iteration;
- phase margin >= 45 deg and delay margin >= 0.1 s (a stable loop's only):
  the gain crossovers of tests/core/analysis/delay_margin_reference.py;
- gain margin >= 6 dB: -20 log10 |L| at the phase crossovers (Im L = 0 with
  Re L < 0, bracketed on a dense logarithmic grid and bisected), the least
  in size; +infinity without one;
- Ms = sup |1 / (1 + L(jw))| <= 2 (a stable loop's only): the largest over
  a dense logarithmic grid, with 1 as w -> infinity.

The peak command is first checked against every row of tuning.tsv.

Plain Python 3, no packages: python3 requirement_verdicts_reference.py
Exit status 0: every verdict agrees with the tests; 1: one does not.
"""
import cmath
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # import the sibling scripts without leaving caches
sys.path[:0] = [os.path.join(HERE, "..", "model"), os.path.join(HERE, "..", "analysis")]
import delay_margin_reference as margins  # noqa: E402
import euler_run_reference as euler  # noqa: E402

DATA = os.path.join(HERE, "..", "data")


def poles(d):
    C1, C2, C3, C4, C5, mu, iv, nu = d
    a = [1.0, C1 + C4 + C5 + C3 * mu, C1 * C4 + C2 + C3 * (iv + C4 * mu), C3 * (nu + C4 * iv),
         C3 * C4 * nu]
    p = lambda z: (((a[0] * z + a[1]) * z + a[2]) * z + a[3]) * z + a[4]
    scale = 1.0 + max(abs(c) for c in a[1:])
    roots = [scale * (0.4 + 0.9j) ** k for k in range(4)]
    for _ in range(2000):
        new = []
        for i, r in enumerate(roots):
            denominator = 1.0
            for j, q in enumerate(roots):
                if i != j:
                    denominator *= r - q
            new.append(r - p(r) / denominator)
        done = max(abs(x - y) for x, y in zip(new, roots)) <= 1e-15 * scale
        roots = new
        if done:
            break
    return roots


def phase_crossovers(d, lo=-5.0, hi=5.0, n=20000):
    crossings = margins.sign_changes(lambda w: margins.loop(d, w).imag, lo, hi, n)
    return [w for w in crossings if margins.loop(d, w).real < 0]


def sensitivity_peak(d, lo=-5.0, hi=5.0, n=20000):
    return max([1.0] + [1.0 / abs(1.0 + margins.loop(d, 10 ** (lo + (hi - lo) * k / n)))
                        for k in range(n + 1)])


def verdicts(d, settling_max=15.0):
    """The eight verdicts as a string of 0 and 1, and the figures."""
    commands = []
    teta, failed_at = euler.euler_run(*d, commands=commands)
    f = {}
    if failed_at is None:
        fig = euler.figures(teta)
        f["overshoot"], f["settling_5"] = fig["overshoot"], fig["settling_5"]
        f["peak_command"] = max(abs(c) for c in commands)
    complex_poles = [p for p in poles(d) if abs(p.imag) > 1e-9 * abs(p)]
    if complex_poles:
        f["damping"] = min(-p.real / abs(p) for p in complex_poles)
    stable = margins.hurwitz_stable(d)
    crossovers = margins.gain_crossovers(d, n=20000)
    if crossovers:
        wrapped = []
        for w in crossovers:
            arg = math.degrees(cmath.phase(margins.loop(d, w)))
            wrapped.append((180.0 + arg if arg <= 0.0 else arg - 180.0, w))
        f["phase_margin"] = min(wrapped, key=lambda m: abs(m[0]))[0]
        if stable:
            f["delay_margin"] = min(math.radians((m + 360.0) % 360.0) / w for m, w in wrapped)
    gains = [-20.0 * math.log10(abs(margins.loop(d, w))) for w in phase_crossovers(d)]
    f["gain_margin"] = min(gains, key=abs) if gains else math.inf
    if stable:
        f["sensitivity_peak"] = sensitivity_peak(d)
    limits = [("overshoot", 10.0, True), ("settling_5", settling_max, True), ("damping", 0.5, False),
              ("phase_margin", 45.0, False), ("gain_margin", 6.0, False),
              ("delay_margin", 0.1, False), ("sensitivity_peak", 2.0, True),
              ("peak_command", 10.4, True)]
    met = ""
    for name, limit, at_most in limits:
        v = f.get(name)
        if name == "damping" and not complex_poles:
            met += "1"
        elif name in ("phase_margin", "gain_margin", "delay_margin", "sensitivity_peak") and \
                not stable:
            met += "0"
        else:
            met += "1" if v is not None and (v <= limit if at_most else v >= limit) else "0"
    return met, f


def check_peak_commands():
    """The peak command against every row of tuning.tsv; the rows that differ."""
    wrong = 0
    with open(os.path.join(DATA, "tuning.tsv")) as table:
        next(table)
        for line in table:
            fields = line.rstrip("\n").split("\t")
            d = [float(v) for v in fields[1:9]]
            commands = []
            euler.euler_run(*d, commands=commands)
            got, expected = max(abs(c) for c in commands), float(fields[17])
            if not abs(got - expected) <= 1e-14 * expected:
                print("tuning.tsv %s: peak command %r, expected %r" % (fields[:9], got, expected))
                wrong += 1
    print("tuning.tsv: peak commands checked, %d differ" % wrong)
    return wrong


def main():
    failures = check_peak_commands()
    ratios = euler.designed_ratios()
    mu0, iv0, nu0 = ratios[0]
    C0 = euler.REGIMES[0]
    cases = [("regime 0's own design", C0 + (mu0, iv0, nu0), "11111111"),
             ("iv tripled", C0 + (mu0, 3.0 * iv0, nu0), "11011010"),
             ("unstable: nu x300", C0 + (mu0, iv0, 180.155), "00000000"),
             ("Euler run fails", (0.879, 12620.0, 2504.0, 1.41, 0.356, 0.0897955584684689,
                                  5.167042803734471, 0.6556977317939043), "00111010")]
    cases += [("regime %d's own design" % r, euler.REGIMES[r] + ratios[r], "11111111")
              for r in range(1, 8)]
    for what, d, expected in cases:
        got, f = verdicts(d)
        shown = ", ".join("%s %.4g" % (k, v) for k, v in sorted(f.items()) if v is not None)
        print("%-24s %s%s\n    %s" % (what, got, "" if got == expected else
                                      "   the test expects " + expected, shown))
        failures += got != expected
    print("all verdicts agree" if failures == 0 else "%d verdicts disagree" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
