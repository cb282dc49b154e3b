#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The phase and delay margins of the loops whose margins the tests pin as
numbers of their own, worked out without the program's code: the loop that
crosses 0 dB three times (closed_loop_analysis_test.cpp, and
tests/cli/analysis_options_test.cpp) and regime 0's design with nu = 1e-16
(tests/cli/analysis_options_test.cpp); regime 0's own design is checked
against analysis.tsv, which was computed another way.

- stability: the Hurwitz conditions of the closed loop's quartic in exact
  rational arithmetic on the doubles of the design;
- the gain crossovers: |L(jw)| = 1 bracketed on a dense logarithmic grid
  and bisected to the last bit;
- the phase margin: 180 + arg L in degrees, wrapped into (-180, 180], at
  the crossover where it is least in size;
- the delay margin: the least over the crossovers of
  ((180 + arg L) mod 360) degrees in radians over w;
- for the loop with three crossovers, a simulation of the closed loop with a
  pure delay on the elevator (classic Runge-Kutta, step 1 ms, the delayed
  command interpolated), which must decay just below the margin and grow
  just above it.

Plain Python 3, no packages: python3 delay_margin_reference.py
Exit status 0: every margin agrees with the tests (to 1e-9 relative);
1: one does not (it says which).
"""
import cmath
import math
import sys
from fractions import Fraction

# C1 ... C5, mu, iv, nu
THREE_CROSSOVERS = (0.412089, 11.0267, 3.59755, 1.1626, 0.360347, 2.43195, 1.04798, 0.538995)
REGIME0 = (0.762, 15.45, 2.83, 0.841, 0.309, 2.673110855031428, 7.933896123074364,
           0.6005165975554986)
REGIME0_NU_1E_16 = REGIME0[:7] + (1e-16,)

# The design, and the phase margin, its crossover, the delay margin and its
# crossover the tests (or analysis.tsv) expect.
CASES = [
    ("three crossovers (LoopMargins, CliAnalysis)", THREE_CROSSOVERS,
     (92.4038653429528, 0.4221394179121739, 0.16694755153801324, 9.7621945643462)),
    ("regime 0, nu = 1e-16 (CliAnalysis)", REGIME0_NU_1E_16,
     (81.33770527874732, 9.434429687984608, 0.15047128550217342, None)),
    ("regime 0 (analysis.tsv)", REGIME0,
     (81.29254391178982, 9.419511191350226, 0.1506259210016846, None)),
]


def loop(d, w):
    """L(jw) = C3 (s + C4)(mu s^2 + iv s + nu) / (s^2 (s^2 + (C1+C4+C5) s + C1 C4 + C2))."""
    C1, C2, C3, C4, C5, MU, IV, NU = d
    s = 1j * w
    return (C3 * (s + C4) * (MU * s * s + IV * s + NU)
            / (s * s * (s * s + (C1 + C4 + C5) * s + (C1 * C4 + C2))))


def hurwitz_stable(d):
    C1, C2, C3, C4, C5, mu, iv, nu = (Fraction(c) for c in d)
    a3 = C1 + C4 + C5 + C3 * mu
    a2 = C1 * C4 + C2 + C3 * (iv + C4 * mu)
    a1 = C3 * (nu + C4 * iv)
    a0 = C3 * C4 * nu
    return min(a0, a1, a2, a3) > 0 and a3 * a2 * a1 - a1 * a1 - a3 * a3 * a0 > 0


def sign_changes(f, lo, hi, n):
    """The points in [10^lo, 10^hi] where f changes sign, found on a grid of
    n steps even in log w and bisected down to adjacent doubles."""
    found = []
    w0 = 10 ** lo
    f0 = f(w0)
    for k in range(1, n + 1):
        w1 = 10 ** (lo + (hi - lo) * k / n)
        f1 = f(w1)
        if (f0 < 0) != (f1 < 0):
            a, b, fa = w0, w1, f0
            while True:
                m = 0.5 * (a + b)
                if m in (a, b):
                    break
                fm = f(m)
                if (fa < 0) == (fm < 0):
                    a, fa = m, fm
                else:
                    b = m
            found.append(0.5 * (a + b))
        w0, f0 = w1, f1
    return found


def gain_crossovers(d, lo=-5.0, hi=5.0, n=200000):
    return sign_changes(lambda w: abs(loop(d, w)) - 1.0, lo, hi, n)


def delayed_run_grows(d, tau, t_end=60.0, h=1e-3):
    """The largest |pitch rate| over the last 10 s against the 10 s before."""
    C1, C2, C3, C4, C5, MU, IV, NU = d
    lag = round(tau / h)
    x = [0.0, 0.0, math.pi / 180.0, -1.0]  # wz, x1 (integral of x2), alpha, x2
    command = lambda s: MU * s[0] + IV * s[3] + NU * s[1]
    history = []
    before = command(x)

    def delayed(step):
        i = step - lag
        if i < 0:
            return before
        k = int(math.floor(i))
        if i == k or k + 1 >= len(history):
            return history[k]
        return (k + 1 - i) * history[k] + (i - k) * history[k + 1]

    def rate(s, delta):
        wz, x1, alpha, x2 = s
        return [-(C1 + C5) * wz - (C2 - C4 * C5) * alpha - C3 * delta, x2, wz - C4 * alpha, wz]

    early = late = 0.0
    steps = round(t_end / h)
    for n in range(steps):
        history.append(command(x))
        u0, u_half, u1 = delayed(n), delayed(n + 0.5), delayed(n + 1)
        k1 = rate(x, u0)
        k2 = rate([x[i] + 0.5 * h * k1[i] for i in range(4)], u_half)
        k3 = rate([x[i] + 0.5 * h * k2[i] for i in range(4)], u_half)
        k4 = rate([x[i] + h * k3[i] for i in range(4)], u1)
        x = [x[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]) for i in range(4)]
        t = (n + 1) * h
        if t > t_end - 10:
            late = max(late, abs(x[0]))
        elif t > t_end - 20:
            early = max(early, abs(x[0]))
    return late > early


def margins(d):
    """Phase margin, its crossover, delay margin, its crossover."""
    phase = delay = None
    for w in gain_crossovers(d):
        arg = math.degrees(cmath.phase(loop(d, w)))
        margin = 180.0 + arg if arg <= 0.0 else arg - 180.0  # wrapped into (-180, 180]
        lag_deg = (180.0 + arg) % 360.0
        print("  crossover %r rad/s: 180 + arg L = %r deg, delay %r s"
              % (w, margin, math.radians(lag_deg) / w))
        if phase is None or abs(margin) < abs(phase[0]):
            phase = (margin, w)
        if delay is None or math.radians(lag_deg) / w < delay[0]:
            delay = (math.radians(lag_deg) / w, w)
    return phase + delay


def main():
    failures = 0
    for what, d, expected in CASES:
        print(what)
        stable = hurwitz_stable(d)
        print("  stable:", stable)
        failures += not stable
        got = margins(d)
        names = ("phase margin, deg", "its crossover, rad/s", "delay margin, s",
                 "its crossover, rad/s")
        for name, g, e in zip(names, got, expected):
            ok = e is None or abs(g - e) <= 1e-9 * abs(e)
            print("  %-22s %r%s" % (name, g, "" if ok else "   expected %r" % e))
            failures += not ok
    for tau, grows in ((0.165, False), (0.169, True)):
        got = delayed_run_grows(THREE_CROSSOVERS, tau)
        print("three crossovers with a delay of %g s: the run %s" % (tau, "grows" if got else "decays"))
        failures += got != grows
    print("all margins agree" if failures == 0 else "%d figures disagree" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
