#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whether the closed loop is stable, decided in exact rational arithmetic on
the doubles of each design, for the designs whose verdict the tests pin
without a row of tuning.tsv: gear ratios at 1e-16, 1e-320, 0 and beyond the
doubles' products, and a hand-set integral gain far out of its range.

The closed loop's characteristic polynomial
    s^4 + a3 s^3 + a2 s^2 + a1 s + a0,
    a3 = C1 + C4 + C5 + C3 mu,    a2 = C1 C4 + C2 + C3 (iv + C4 mu),
    a1 = C3 (nu + C4 iv),         a0 = C3 C4 nu,
follows from the state equations
    wz' = -(C1 + C5) wz - (C2 - C4 C5) alpha - C3 (mu wz + iv x2 + nu x1),
    alpha' = wz - C4 alpha,  x2' = wz,  x1' = x2.
Its roots lie in the open left half-plane exactly when every coefficient is
positive and a3 a2 a1 - a1^2 - a3^2 a0 > 0 (Hurwitz). Each coefficient is
formed from the exact values of the doubles, so no rounding decides a
verdict.

The regime-0 design's gear ratios are those of tests/core/data/design.tsv.

Plain Python 3, no packages: python3 stability_verdicts_reference.py
Exit status 0: every verdict agrees with the tests; 1: one does not.
"""
import sys
from fractions import Fraction

REGIME0 = (0.762, 15.45, 2.83, 0.841, 0.309)
MU0, IV0, NU0 = 2.673110855031428, 7.933896123074364, 0.6005165975554986


def coefficients(C, mu, iv, nu):
    C1, C2, C3, C4, C5 = (Fraction(c) for c in C)
    mu, iv, nu = Fraction(mu), Fraction(iv), Fraction(nu)
    return (C1 + C4 + C5 + C3 * mu, C1 * C4 + C2 + C3 * (iv + C4 * mu), C3 * (nu + C4 * iv),
            C3 * C4 * nu)


def stable(C, mu, iv, nu):
    a3, a2, a1, a0 = coefficients(C, mu, iv, nu)
    return min(a3, a2, a1, a0) > 0 and a3 * a2 * a1 - a1 * a1 - a3 * a3 * a0 > 0


def nu_boundary(C, mu, iv):
    """The largest nu that keeps the loop stable, the others as given: the
    Hurwitz determinant is linear in nu through a1 and a0, so its root."""
    lo, hi = Fraction(0), Fraction(10 ** 6)
    for _ in range(200):
        mid = (lo + hi) / 2
        if stable(C, mu, iv, mid):
            lo = mid
        else:
            hi = mid
    return float(lo)


# (what, C, mu, iv, nu, the verdict the tests expect)
CASES = [
    # StabilityVerdict.IsTheSameInEveryViewOfTheLoop, CliAnalysis.FiguresAtTheEdges...
    ("regime 0, nu = 1e-16", REGIME0, MU0, IV0, 1e-16, True),
    ("regime 0, nu = 1e-320", REGIME0, MU0, IV0, 1e-320, True),
    ("regime 0, nu = 0", REGIME0, MU0, IV0, 0.0, False),
    ("regime 0, nu = -1e-16", REGIME0, MU0, IV0, -1e-16, False),
    ("regime 0, nu = -1e-320", REGIME0, MU0, IV0, -1e-320, False),
    # StabilityVerdict.RatiosWhoseCoefficientsOverflow...
    ("regime 0, mu = 1.7e307", REGIME0, 1.7e307, IV0, NU0, True),
    # CliAnalysis.FiguresAtTheEdges..., DesignRequirements (mu = 1e308)
    ("regime 0, mu = 1e308", REGIME0, 1e308, IV0, NU0, True),
    # RobustnessPeaks.NoneForAnUnstableLoop, DesignRequirements "nu x300"
    ("regime 0 rounded, nu = 180.155", REGIME0, 2.67311, 7.9339, 180.155, False),
    ("regime 0, nu = 180.155", REGIME0, MU0, IV0, 180.155, False),
    # RequirementScreen, LoopMargins: the loop that crosses 0 dB three times
    ("three crossovers", (0.412089, 11.0267, 3.59755, 1.1626, 0.360347), 2.43195, 1.04798,
     0.538995, True),
    # RegimeFigures.AgreeWithATuningUpdateOfEachRegime: -3, 5, 0.5, unstable
    # in every regime
] + [("regime %d, mu -3, iv 5, nu 0.5" % r, C, -3.0, 5.0, 0.5, False) for r, C in enumerate([
    (0.762, 15.45, 2.83, 0.841, 0.309), (0.715, 14.51, 2.49, 1.32, 0.29),
    (0.655, 13.75, 3.73, 0.872, 0.275), (0.879, 31.55, 6.26, 1.41, 0.356),
    (0.502, 10.05, 3.31, 0.812, 0.201), (0.549, 12.25, 3.86, 0.86, 0.22),
    (0.502, 2.645, 1.22, 0.801, 0.192), (0.393, 2.278, 0.748, 1.05, 0.15)])]


def main():
    failures = 0
    for what, C, mu, iv, nu, expected in CASES:
        got = stable(C, mu, iv, nu)
        print("%-36s %-9s%s" % (what, "stable" if got else "unstable",
                                "" if got == expected else "   the tests expect the other"))
        failures += got != expected
    # The mu = 1.7e307 design's other coefficients stay finite as doubles,
    # but a3 a2 a1 does not: the verdict needs more than doubles.
    a3, a2, a1, _ = coefficients(REGIME0, 1.7e307, IV0, NU0)
    print("mu = 1.7e307: a3 a2 a1 = %.3e (beyond the doubles: %s)"
          % (float(a3) * float(a2) * float(a1), float(a3) * float(a2) * float(a1) == float("inf")))
    # nu's stability range for regime 0's design, against tuning.tsv's
    # (computed another way): the bisection's check on this script itself.
    boundary = nu_boundary(REGIME0, MU0, IV0)
    print("regime 0: nu stable up to %r (tuning.tsv: 118.43891089639817)" % boundary)
    failures += not abs(boundary - 118.43891089639817) <= 1e-12 * 118.44
    print("all verdicts agree" if failures == 0 else "%d verdicts disagree" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
