#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The hand-picked cases of number_text_test.cpp beyond the reference tables,
worked out without the program's code in exact decimal arithmetic.

- writing: the exact decimal value of the double (or the single), rounded
  to 15 (7) significant digits with ties away from zero; the digits and
  the decimal exponent must be those of the test's text;
- reading: the text's exact decimal value, rounded to 19 significant
  digits with ties to even, then to the nearest double (ties to even;
  beyond the largest double, infinity; below the least, zero).

Plain Python 3, no packages: python3 number_text_reference.py
Exit status 0: every case agrees with the tests; 1: one does not.
"""
import struct
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

# FloatToStr.ExactTieRoundsAwayFromZero and FloatToStr.SinglePrecisionForm:
# the value, whether it is a single, and the test's text.
WRITTEN = [
    (100000000000000.5, False, "100000000000001"),
    (-100000000000000.5, False, "-100000000000001"),
    (2.0 ** -22, False, "2.38418579101563E-7"),
    (-(2.0 ** -22), False, "-2.38418579101563E-7"),
    (1000000000000025.0, False, "1.00000000000003E15"),
    (10000000000000250.0, False, "1.00000000000003E16"),
    (6557.0 / 65536.0, False, "0.100051879882813"),
    (-1.0 / 3.0, True, "-0.3333333"),
    (2.0 ** -11, True, "0.0004882813"),
    (16777216.0, True, "1.677722E7"),
    (0.1, True, "0.1"),
]

# StrToFloat.HugeExponentsSaturate and StrToFloat.MantissaRoundedTo19Digits.
READ = [
    ("-1e99999999999999999999", float("-inf")),
    ("-1e-99999999999999999999", -0.0),
    ("0e99999999999999999999", 0.0),
    ("1e00000000000000000000000000000002", 100.0),
    ("0.000001e99999999999999999999", float("inf")),
    ("1000000e-2147483648", 0.0),
    ("1e2147483648", float("inf")),
    ("1e-324", 0.0),
    ("2.4e-324", 0.0),
    ("2.5e-324", 5e-324),
    ("1.7976931348623158e308", 1.7976931348623157e308),
    ("1.7976931348623159e308", float("inf")),
    ("4611686018427388416", 4611686018427387904.0),
    ("4611686018427388416.5", 4611686018427387904.0),
    ("4611686018427388416.50001", 4611686018427388928.0),
    ("4611686018427388417", 4611686018427388928.0),
    ("0.0004611686018427388416500000000001e22", 4611686018427388928.0),
    ("4611686018427389439.9", 4611686018427389952.0),
    ("9999999999999999999.5", 1e19),
]


def significant(value, digits):
    """The digits and the decimal exponent of value rounded to digits
    significant digits, ties away from zero, trailing zeros dropped."""
    exact = Decimal(value)  # every double and single is an exact decimal
    rounded = Context(prec=digits, rounding=ROUND_HALF_UP).plus(exact)
    sign, ds, exponent = rounded.as_tuple()
    text = "".join(map(str, ds)).rstrip("0") or "0"
    return ("-" if sign else "") + text, len(ds) + exponent - 1


def digits_of_text(text):
    """The same for the test's text: its digits and the exponent of the first."""
    d = Decimal(text.replace("E", "e"))
    sign, ds, exponent = d.normalize().as_tuple()
    return ("-" if sign else "") + "".join(map(str, ds)), len(ds) + exponent - 1


def read(text):
    mantissa, _, exponent = text.lower().partition("e")
    negative = mantissa.startswith("-")
    whole, _, fraction = mantissa.lstrip("+-").partition(".")
    m = int(whole + fraction)
    e = int(exponent or "0") - len(fraction)  # the value is m * 10^e exactly
    if m == 0:
        return -0.0 if negative else 0.0
    # 19 significant digits, ties to even, in integers.
    excess = len(str(m)) - 19
    if excess > 0:
        q, r = divmod(m, 10 ** excess)
        half = 5 * 10 ** (excess - 1)
        m = q + (r > half or (r == half and q % 2 == 1))
        e += excess
    # Far beyond the doubles either way, then the nearest double (Python's
    # float() of a decimal text is correctly rounded).
    lead = len(str(m)) - 1 + e
    if lead > 400:
        value = float("inf")
    elif lead < -400:
        value = 0.0
    else:
        value = float("%de%d" % (m, e))
    return -value if negative else value


def same(a, b):
    return a == b and struct.pack("<d", a) == struct.pack("<d", b)


def main():
    failures = 0
    for value, single, text in WRITTEN:
        if single:
            value = struct.unpack("<f", struct.pack("<f", value))[0]
        got = significant(value, 7 if single else 15)
        ok = got == digits_of_text(text)
        print("%-26r -> digits %s, exponent %d%s" % (value, got[0], got[1],
                                                    "" if ok else "   the test writes " + text))
        failures += not ok
    for text, expected in READ:
        got = read(text)
        ok = same(got, expected)
        print("%-42s reads as %r%s" % (text, got, "" if ok else "   the test expects %r" % expected))
        failures += not ok
    print("all cases agree" if failures == 0 else "%d cases disagree" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
