#!/usr/bin/env python3
"""Writes function_references.inc: inputs and the correctly rounded 80-bit
results of the calculator's functions, from mpmath at 400 bits. Run it
again only to change the cases: python3 make_function_references.py > function_references.inc"""
import random
from fractions import Fraction
import mpmath
from mpmath import mp, mpf

mp.prec = 400
BIAS = 16383


def to_bits(x):
    """The 80-bit real nearest to the mpf x (ties to even), as (se, m)."""
    if mpmath.isnan(x):
        return 0xFFFF, 0xC000000000000000
    sign = 0x8000 if x < 0 else 0
    if mpmath.isinf(x):
        return sign | 0x7FFF, 1 << 63
    man, exp = mpf(x).man_exp
    f = abs(Fraction(int(man)) * Fraction(2) ** int(exp)) if man else Fraction(0)
    if f == 0:
        return sign, 0
    e = f.numerator.bit_length() - f.denominator.bit_length()
    while Fraction(2) ** e > f:
        e -= 1
    while Fraction(2) ** (e + 1) <= f:
        e += 1
    e = max(e, 1 - BIAS)  # subnormals share the least exponent
    m = f / Fraction(2) ** (e - 63)
    q, r = divmod(m.numerator, m.denominator)
    r = Fraction(r, m.denominator)
    if r > Fraction(1, 2) or (r == Fraction(1, 2) and q & 1):
        q += 1
    if q == 1 << 64:
        q >>= 1
        e += 1
    field = e + BIAS if q >> 63 else 0
    if field >= 0x7FFF:
        return sign | 0x7FFF, 1 << 63
    return sign | field, q


def from_bits(se, m):
    v = mpf(m) * mpf(2) ** (max(se & 0x7FFF, 1) - BIAS - 63)
    return -v if se & 0x8000 else v


def real(v):
    return from_bits(*to_bits(mpf(v)))


rng = random.Random(24)


def rand(lo, hi, log=False):
    if log:
        return real(mpf(10) ** (rng.uniform(lo, hi)) * rng.choice([1, -1]))
    return real(rng.uniform(lo, hi))


pi = mp.pi
cases = {
    'Ln': [real(2), real(1), real(mpf(1) + mpf(2) ** -63), real(mpf(1) - mpf(2) ** -64), real(mpf('1e-4940')),
           real(mpf('1e4932')), real(4250)] + [abs(rand(-4000, 4000, True)) for _ in range(12)],
    'Log10': [real(4250), real(1000), real(mpf('1e-4950')), real(mpf('0.972'))] + [abs(rand(-4000, 4000, True)) for _ in range(12)],
    'Exp': [real(1), real(-1), real(mpf('11356.5')), real(mpf('-11355')), real(mpf('-11398')), real(mpf('1e-30')),
            real(mpf('-11400'))] + [rand(-11000, 11000) for _ in range(12)],
    'Sin': [real(pi), real(pi / 2), real(mpf('1e22')), real(mpf('1e4000')), real(mpf('1e-4940')),
            real(mpf('3.14159265359'))] + [rand(-30, 30) for _ in range(10)] + [rand(0, 4900, True) for _ in range(4)],
    'Cos': [real(pi / 2), real(pi), real(mpf('1e22')), real(mpf('1e4000')), real(mpf('1.5707963267949'))]
           + [rand(-30, 30) for _ in range(10)] + [rand(0, 4900, True) for _ in range(4)],
    'Tan': [real(pi / 2), real(mpf(90) * real(mpf('0.0174532925199'))), real(mpf('1e22')), real(mpf('1e4000'))]
           + [rand(-30, 30) for _ in range(10)] + [rand(0, 4900, True) for _ in range(4)],
    'Asin': [real(1), real(mpf('0.5')), real(mpf('1e-30')), real(mpf(1) - mpf(2) ** -64)] + [rand(-1, 1) for _ in range(10)],
    'Acos': [real(-1), real(mpf('0.5')), real(mpf(1) - mpf(2) ** -64), real(mpf('1e-30'))] + [rand(-1, 1) for _ in range(10)],
    'Atan': [real(1), real(mpf('1e30')), real(mpf('1e-30'))] + [rand(-300, 300, True) for _ in range(10)],
    'Sinh': [real(1), real(mpf('11357')), real(mpf('1e-20'))] + [rand(-11000, 11000) for _ in range(10)],
    'Cosh': [real(1), real(mpf('11357')), real(mpf('1e-20'))] + [rand(-11000, 11000) for _ in range(10)],
    'Tanh': [real(1), real(mpf('25')), real(mpf('1e-20'))] + [rand(-30, 30) for _ in range(10)],
    'Asinh': [real(1), real(mpf('1e4000')), real(mpf('1e-20'))] + [rand(-4000, 4000, True) for _ in range(10)],
    'Acosh': [real(1), real(mpf('1e4000')), real(mpf(1) + mpf(2) ** -63)] + [abs(rand(0, 4000, True)) + 1 for _ in range(10)],
    'Atanh': [real(mpf('0.5')), real(mpf(1) - mpf(2) ** -64), real(mpf('1e-20'))] + [rand(-1, 1) for _ in range(10)],
}
cases['Acosh'] = [real(v) for v in cases['Acosh']]
funcs = {'Ln': mpmath.ln, 'Log10': mpmath.log10, 'Exp': mpmath.exp, 'Sin': mpmath.sin, 'Cos': mpmath.cos,
         'Tan': mpmath.tan, 'Asin': mpmath.asin, 'Acos': mpmath.acos, 'Atan': mpmath.atan, 'Sinh': mpmath.sinh,
         'Cosh': mpmath.cosh, 'Tanh': mpmath.tanh, 'Asinh': mpmath.asinh, 'Acosh': mpmath.acosh, 'Atanh': mpmath.atanh}
pairs = {
    'Pow': [(real(10), real(mpf('0.5'))), (real(2), real(mpf('-16445'))), (real(mpf('1.0000001')), real(mpf('1e9'))),
            (real(-8), real(3)), (real(10), real(mpf('4931.5'))), (real(mpf('0.972')), real(mpf('-300.25')))]
           + [(abs(rand(-50, 50, True)), rand(-60, 60)) for _ in range(12)],
    'Atan2': [(real(1), real(-1)), (real(mpf('1e-30')), real(-1)), (real(-3), real(4))] + [(rand(-10, 10), rand(-10, 10)) for _ in range(8)],
    'Hypot': [(real(3), real(4)), (real(mpf('1e4932')), real(mpf('1e4932'))), (real(mpf('1e-4940')), real(mpf('1e-4940')))]
             + [(rand(-100, 100, True), rand(-100, 100, True)) for _ in range(8)],
}
pfuncs = {'Pow': mpmath.power, 'Atan2': mpmath.atan2, 'Hypot': mpmath.hypot}


def hexes(v):
    se, m = to_bits(v)
    return '0x%04X, 0x%016XULL' % (se, m)


print('// Made by make_function_references.py: {function, x, y, result} as 80-bit')
print('// sign-exponent and significand, the result the exact value rounded to nearest.')
for name, xs in cases.items():
    for x in xs:
        print('{"%s", %s, 0, 0, %s},' % (name, hexes(x), hexes(funcs[name](x))))
for name, ps in pairs.items():
    for x, y in ps:
        print('{"%s", %s, %s, %s},' % (name, hexes(x), hexes(y), hexes(pfuncs[name](x, y))))
