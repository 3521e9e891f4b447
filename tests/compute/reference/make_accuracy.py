#!/usr/bin/env python3
"""Writes accuracy.txt: random extended reals and what the new functions of
the calculator give for them, computed once with mpmath at 256 bits (python3
make_accuracy.py > accuracy.txt).

Each line: a function name, its arguments as exact hexadecimal floats
(m * 2^e with a 64-bit m, as strtold reads them) and the exact result to 30
significant digits. The hour conversions round the scaled fraction of the
hours to an integer as the calculator defines them (the H.MMSS digits to 12
decimals, the seconds to 1e-8), in exact rational arithmetic."""
import random
from fractions import Fraction

import mpmath

mpmath.mp.prec = 256
random.seed(20240615)
COUNT = 300


def extended(lo_exp, hi_exp, signed=True):
    """A random extended real with a full 64-bit mantissa, |x| in [2^lo, 2^hi)."""
    m = random.getrandbits(64) | (1 << 63)
    e = random.randint(lo_exp, hi_exp - 1) - 63
    if signed and random.random() < 0.5:
        m = -m
    return m, e


def text(m, e):
    return ("-" if m < 0 else "") + "0x%xp%d" % (abs(m), e)


def value(m, e):
    return mpmath.mpf(m) * mpmath.mpf(2) ** e


def exact(m, e):
    return Fraction(m) * Fraction(2) ** e


def out(name, args, result):
    print(name, " ".join(text(*a) for a in args), mpmath.nstr(result, 30, min_fixed=-1, max_fixed=-1))


def hours_split(x, scale, per_hour):
    a = abs(x)
    h = a.numerator // a.denominator
    units = int((a - h) * scale + Fraction(1, 2))
    if units >= per_hour:
        h, units = h + 1, units - per_hour
    return h, units


def to_hours(x):
    h, digits = hours_split(x, 10**12, 10**12)
    seconds = (digits // 10**10) * 6 * 10**9 + digits % 10**10
    r = h + Fraction(seconds, 36 * 10**10)
    return -r if x < 0 else r


def to_hms(x):
    h, seconds = hours_split(x, 36 * 10**10, 36 * 10**10)
    digits = (seconds // (6 * 10**9)) * 10**10 + seconds % (6 * 10**9)
    r = h + Fraction(digits, 10**12)
    return -r if x < 0 else r


def fraction_mpf(f):
    return mpmath.mpf(f.numerator) / f.denominator


one = [
    ("sinh", mpmath.sinh, -30, 13),
    ("cosh", mpmath.cosh, -30, 13),
    ("tanh", mpmath.tanh, -30, 5),
    ("asinh", mpmath.asinh, -30, 100),
    ("atanh", mpmath.atanh, -30, 0),
    ("degrees", lambda x: x * 180 / mpmath.pi, -30, 30),
    ("radians", lambda x: x * mpmath.pi / 180, -30, 30),
]
for name, f, lo, hi in one:
    for _ in range(COUNT):
        m, e = extended(lo, hi)
        out(name, [(m, e)], f(value(m, e)))
for _ in range(COUNT):
    # 1 + d, d from tiny to huge, exactly representable
    m, e = extended(-62, 100, signed=False)
    x = 1 + exact(m, e)
    mm, ee = mpmath.frexp(fraction_mpf(x))
    m2, e2 = int(mpmath.floor(mm * 2**64)), ee - 64
    out("acosh", [(m2, e2)], mpmath.acosh(value(m2, e2)))
for name, f in [("hours", to_hours), ("hms", to_hms)]:
    for _ in range(COUNT):
        m, e = extended(-8, 14)
        out(name, [(m, e)], fraction_mpf(f(exact(m, e))))
for _ in range(COUNT):
    a, b = extended(-20, 20), extended(-20, 20)
    x, y = value(*a), value(*b)
    out("polar_r", [a, b], mpmath.hypot(x, y))
    out("polar_rad", [a, b], mpmath.atan2(y, x))
    out("polar_deg", [a, b], mpmath.atan2(y, x) * 180 / mpmath.pi)
for _ in range(COUNT):
    r, t = extended(-20, 20), extended(-10, 10)
    out("rect_x_rad", [r, t], value(*r) * mpmath.cos(value(*t)))
    out("rect_y_rad", [r, t], value(*r) * mpmath.sin(value(*t)))
    d = extended(-10, 10)
    out("rect_x_deg", [r, d], value(*r) * mpmath.cos(value(*d) * mpmath.pi / 180))
    out("rect_y_deg", [r, d], value(*r) * mpmath.sin(value(*d) * mpmath.pi / 180))
