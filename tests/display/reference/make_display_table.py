#!/usr/bin/env python3
"""Writes display_table.txt: extended reals and the decimal-base display text
of each in FIX 1 to 9, ALL, SCI 0 to 7 and SHOW (python3 make_display_table.py
> display_table.txt).

Each line: the mode (F1..F9, A, S0..S7, W for SHOW), the value as an exact
hexadecimal float (m * 2^e with a 64-bit m, as strtold reads it) and the text.
The digits are rounded in exact rational arithmetic, half to even, and laid
out in the 13 cells of the LCD as the user sees them: a cell for the sign,
none for the point, the separators or the '+' of the exponent, at least two
exponent digits. FIX n shows n decimals or as many as fit, the exponent form
(at most 7 decimals) when the integer digits do not fit or below 1e-12; ALL
the fixed form while its last digit is as fine as the exponent form's, each
without trailing zeros; SCI n the exponent form, SCI 0 with the mantissa's
own decimals; SHOW as FIX 13."""
import random
from fractions import Fraction

import mpmath

random.seed(20270104)
mpmath.mp.prec = 64  # the extended real's significand
CELLS = 12  # the 13 cells less the sign's


def round_half_even(q):
    n, r = divmod(q.numerator, q.denominator)
    twice = 2 * r
    if twice > q.denominator or (twice == q.denominator and n % 2 == 1):
        n += 1
    return n


def fixed(a, d):
    """(integer text, decimals text, cells) of a >= 0 at d decimals."""
    s = str(round_half_even(a * 10**d)).rjust(d + 1, "0")
    return (s[: len(s) - d], s[len(s) - d :] if d else "", len(s))


def power_of(a):
    """e with 10^e <= a < 10^(e+1), a > 0."""
    e = len(str(a.numerator // a.denominator)) - 1 if a >= 1 else 0
    while Fraction(10) ** e > a:
        e -= 1
    while Fraction(10) ** (e + 1) <= a:
        e += 1
    return e


def exponent(a, d):
    """(mantissa digits, power, cells) of a >= 0 with d decimals."""
    if a == 0:
        e, n = 0, 0
    else:
        e = power_of(a)
        n = round_half_even(a / Fraction(10) ** (e - d))
        if n == 10 ** (d + 1):
            e, n = e + 1, n // 10
    digits = str(n).rjust(d + 1, "0")
    return digits, e, (d + 1) + 1 + (1 if e < 0 else 0) + max(2, len(str(abs(e))))


def fit_fixed(a, want):
    whole = len(str(a.numerator // a.denominator))  # the integer digits before rounding
    if whole > CELLS:
        return None
    d = min(want, CELLS - whole)
    while fixed(a, d)[2] > CELLS:
        if d == 0:
            return None
        d -= 1
    return fixed(a, d)


def fit_exponent(a, want):
    d = want
    while exponent(a, d)[2] > CELLS and d > 0:
        d -= 1
    return exponent(a, d)


def fixed_text(parts, strip):
    whole, decimals, _ = parts
    if strip:
        decimals = decimals.rstrip("0")
    grouped = ""
    for i, c in enumerate(whole):
        grouped += c
        if (len(whole) - 1 - i) % 3 == 0 and i != len(whole) - 1:
            grouped += ","
    return grouped + ("." + decimals if decimals else ""), -len(decimals)


def exponent_text(parts, strip):
    digits, e, _ = parts
    mantissa, decimals = digits[0], digits[1:]
    if strip:
        decimals = decimals.rstrip("0")
    sign = "-" if e < 0 else "+"
    body = mantissa + ("." + decimals if decimals else "") + "E" + sign + str(abs(e)).rjust(2, "0")
    return body, e - len(decimals)


def display(x, mode):
    man, exp = x.man_exp
    a = abs(Fraction(int(man)) * Fraction(2) ** int(exp))
    sign = "-" if mpmath.sign(x) < 0 else "+"
    if mode[0] == "S":
        n = int(mode[1:])
        want = n if n else CELLS
        return sign + exponent_text(fit_exponent(a, min(want, 7) if n else want), n == 0)[0]
    n = 13 if mode == "W" else 0 if mode == "A" else int(mode[1:])
    if n == 0:
        f = fit_fixed(a, 13)
        if f is not None:
            body, place = fixed_text(f, True)
            if a == 0:
                return sign + body
            e_body, e_place = exponent_text(fit_exponent(a, CELLS), True)
            return sign + (body if place <= e_place else e_body)
        return sign + exponent_text(fit_exponent(a, CELLS), True)[0]
    f = fit_fixed(a, n) if (a == 0 or a >= Fraction(1, 10**12)) else None
    if f is not None:
        return sign + fixed_text(f, False)[0]
    return sign + exponent_text(fit_exponent(a, min(n, 7)), False)[0]


def hexfloat(x):
    m, e = mpmath.frexp(x)  # x = m * 2^e, 0.5 <= |m| < 1
    if x == 0:
        return "0x0p0"
    mant = int(mpmath.ldexp(abs(m), 64))
    return ("-" if x < 0 else "") + "0x%xp%d" % (mant, int(e) - 64)


def step(x, direction):
    """The extended real next to x > 0."""
    m, e = mpmath.frexp(x)
    return mpmath.ldexp(int(mpmath.ldexp(m, 64)) + direction, int(e) - 64)


def nearest(text):
    return mpmath.mpf(text)  # rounded to the 64-bit significand


def values():
    out = [mpmath.mpf(0), mpmath.mpf("0.5"), mpmath.mpf("2.5"), mpmath.mpf("1.25"), mpmath.mpf(1) / 3,
           mpmath.mpf(2000) / 3, nearest("855131373.53"), nearest("12345678901.76"), nearest("601732176.4455")]
    # Both sides of every width limit and of the rounding carries there.
    for k in range(-14, 15):
        p = nearest("1e%d" % k)
        out += [p, step(p, -1), step(p, 1)]
        out.append(nearest("9.9999999999995e%d" % k))
        out.append(nearest("9.99999995e%d" % k))
    for text in ["999999999999.5", "999999999999.4", "99999999999.95", "0.999999999995", "0.0000123456789",
                 "1.234567e-9", "5e-12", "1e-7", "9.9999999e99", "9.99999999e-100", "1e-100", "1.5e-999",
                 "1.2345678e-4930", "9.99e305", "123456789012", "1.23456789012e11"]:
        out.append(nearest(text))
    # Subnormals: whole multiples of the smallest one.
    out += [mpmath.ldexp(mpmath.mpf(m), -16445) for m in (1, 12345, 2**62 + 1)]
    for _ in range(40):
        out.append(mpmath.ldexp(mpmath.mpf(random.getrandbits(64) | (1 << 63)),
                                random.choice([-60, -40, -10, 0, 10, 40]) - 63 + random.randint(-8, 8)))
    return out


def main():
    modes = ["F%d" % n for n in range(1, 10)] + ["A"] + ["S%d" % n for n in range(8)] + ["W"]
    seen = set()
    for v in values():
        for x in (v, -v):
            h = hexfloat(x)
            if h in seen or abs(x) > mpmath.mpf("1e306"):
                continue
            seen.add(h)
            for mode in modes:
                print(mode, h, display(x, mode))


main()
