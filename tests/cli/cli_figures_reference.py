#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures that tuning_options_test.cpp pins as texts of their own (not rows
of tuning.tsv), worked out without the program's code:

- Tnu = iv / nu of gear ratios set by hand, one IEEE double division, and
  the root locus's span: from 0 to 10 times the ratio's own value, one
  double multiplication; each written with 15 significant digits;
- the first frequency of the frequency response's grid (400 points spaced
  evenly on a logarithmic axis from 1e-3 to 1e3 rad/s) at which the loop
  cannot be evaluated: the first point when a coefficient of L's
  numerator C3 (s + C4)(mu s^2 + iv s + nu), expanded in powers of s, is
  beyond the largest double (the loop has no value anywhere), else the
  first where the numerator's value |C3 (jw + C4)(mu (jw)^2 + iv jw + nu)|
  is. Both are formed in 80-digit decimal arithmetic, so that no double
  overflows on the way.

Regime 0's designed ratios are those of tests/core/data/design.tsv.

Plain Python 3, no packages: python3 cli_figures_reference.py
Exit status 0: every figure agrees with the tests; 1: one does not.
"""
import sys
from decimal import Context, Decimal

C = (0.762, 15.45, 2.83, 0.841, 0.309)  # regime 0
MU0, IV0, NU0 = 2.673110855031428, 7.933896123074364, 0.6005165975554986
LARGEST = Decimal(sys.float_info.max)


def text15(x):
    """15 significant digits, trailing zeros dropped (no tie occurs here)."""
    return "%.15g" % x


def grid(count=400, lo=-3.0, hi=3.0):
    return [10.0 ** (lo + (hi - lo) * k / (count - 1)) for k in range(count)]


def numerator_beyond_doubles(mu, iv, nu, w):
    ctx = Context(prec=80)
    C1, C2, C3, C4, C5 = (Decimal(c) for c in C)
    mu, iv, nu, w = Decimal(mu), Decimal(iv), Decimal(nu), Decimal(w)
    # |jw + C4|^2 and |nu - mu w^2 + j iv w|^2
    first = ctx.add(ctx.multiply(w, w), ctx.multiply(C4, C4))
    real = ctx.subtract(nu, ctx.multiply(mu, ctx.multiply(w, w)))
    second = ctx.add(ctx.multiply(real, real), ctx.multiply(ctx.multiply(iv, w), ctx.multiply(iv, w)))
    squared = ctx.multiply(ctx.multiply(ctx.multiply(C3, C3), first), second)
    return squared > ctx.multiply(LARGEST, LARGEST)


def coefficients_beyond_doubles(mu, iv, nu):
    ctx = Context(prec=80)
    C1, C2, C3, C4, C5 = (Decimal(c) for c in C)
    mu, iv, nu = Decimal(mu), Decimal(iv), Decimal(nu)
    # s^3, s^2, s, 1
    coefficients = (ctx.multiply(C3, mu), ctx.multiply(C3, ctx.add(iv, ctx.multiply(C4, mu))),
                    ctx.multiply(C3, ctx.add(nu, ctx.multiply(C4, iv))),
                    ctx.multiply(ctx.multiply(C3, C4), nu))
    return any(abs(c) > LARGEST for c in coefficients)


def first_not_evaluated(mu, iv, nu):
    ws = grid()
    if coefficients_beyond_doubles(mu, iv, nu):
        return ws[0], None
    for k, w in enumerate(ws):
        if numerator_beyond_doubles(mu, iv, nu, w):
            return w, ws[k - 1] if k > 0 else None
    return None, None


def main():
    failures = 0

    def check(what, got, expected):
        nonlocal failures
        print("%-52s %s%s" % (what, got, "" if got == expected else "   the test expects " + expected))
        failures += got != expected

    # CliGearRatios: Tnu of the ratios set by hand.
    check("Tnu = 23.8017 / 0.5", text15(23.8017 / 0.5), "47.6034")
    check("Tnu = designed iv / 0.25", text15(IV0 / 0.25), "31.7355844922975")
    check("nuv (designed nu)", text15(NU0), "0.600516597555499")
    check("Tnu = 3.96695 / designed nu", text15(3.96695 / NU0), "6.60589568406289")
    # CliTuningViews: the root locus ends at 10 times the ratio's value.
    check("root locus of nu ends at 10 nu", text15(10.0 * NU0), "6.00516597555499")
    check("root locus of mu ends at 10 mu", text15(10.0 * MU0), "26.7311085503143")
    # CliTuningViews.AFrequencyResponseThatCannotBeEvaluatedIsAnError
    for what, ratios, expected in (("mu = 1e300", (1e300, IV0, NU0), "406.464439570963"),
                                   ("mu = 1e308", (1e308, IV0, NU0), "0.001"),
                                   ("nu = 1e308", (MU0, IV0, 1e308), "0.001")):
        w, before = first_not_evaluated(*ratios)
        check("L not a finite number first at (%s)" % what, text15(w), expected)
        if before is not None:
            print("%-52s %s" % ("  the grid point before it", text15(before)))
    print("all figures agree" if failures == 0 else "%d figures disagree" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
