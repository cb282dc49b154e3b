#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The delay margin of a loop that crosses 0 dB three times, worked out
without the program's code, for closed_loop_analysis_test.cpp.

- stability: the Hurwitz conditions of the closed loop's quartic in exact
  rational arithmetic on the doubles of the design;
- the gain crossovers: |L(jw)| = 1 bracketed on a dense logarithmic grid
  and bisected to the last bit;
- the delay margin: the least over the crossovers of
  ((180 + arg L) mod 360) degrees in radians over w;
- a simulation of the closed loop with a pure delay on the elevator
  (classic Runge-Kutta, step 1 ms, the delayed command interpolated), which
  must decay just below the margin and grow just above it.

Plain Python 3, no packages: python3 delay_margin_reference.py
"""
import cmath
import math
from fractions import Fraction

C = (0.412089, 11.0267, 3.59755, 1.1626, 0.360347)  # C1 ... C5
MU, IV, NU = 2.43195, 1.04798, 0.538995


def loop(w):
    """L(jw) = C3 (s + C4)(mu s^2 + iv s + nu) / (s^2 (s^2 + (C1+C4+C5) s + C1 C4 + C2))."""
    C1, C2, C3, C4, C5 = C
    s = 1j * w
    return (C3 * (s + C4) * (MU * s * s + IV * s + NU)
            / (s * s * (s * s + (C1 + C4 + C5) * s + (C1 * C4 + C2))))


def hurwitz_stable():
    C1, C2, C3, C4, C5 = (Fraction(c) for c in C)
    mu, iv, nu = Fraction(MU), Fraction(IV), Fraction(NU)
    a3 = C1 + C4 + C5 + C3 * mu
    a2 = C1 * C4 + C2 + C3 * (iv + C4 * mu)
    a1 = C3 * (nu + C4 * iv)
    a0 = C3 * C4 * nu
    return min(a0, a1, a2, a3) > 0 and a3 * a2 * a1 - a1 * a1 - a3 * a3 * a0 > 0


def gain_crossovers(lo=-5.0, hi=5.0, n=200000):
    f = lambda w: abs(loop(w)) - 1.0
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


def delayed_run_grows(tau, t_end=60.0, h=1e-3):
    """The largest |pitch rate| over the last 10 s against the 10 s before."""
    C1, C2, C3, C4, C5 = C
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


if __name__ == "__main__":
    print("stable:", hurwitz_stable())
    margin = None
    for w in gain_crossovers():
        lag_deg = (180.0 + math.degrees(cmath.phase(loop(w)))) % 360.0
        delay = math.radians(lag_deg) / w
        print("crossover %r rad/s: (180 + arg L) mod 360 = %r deg, delay %r s" % (w, lag_deg, delay))
        margin = delay if margin is None else min(margin, delay)
    print("delay margin %r s" % margin)
    for tau in (0.165, 0.169):
        print("with a delay of %g s the run %s" % (tau, "grows" if delayed_run_grows(tau) else "decays"))
