#!/usr/bin/env python3
"""Writes sequences.txt beside this script: the key sequences of the identity
test, one per line as `qkt keys` tokens, each group under a comment. The
table is committed; run this again only to change it. Usage: make_table.py"""
import os
import random

rng = random.Random(24)


def num(text):
    """The keys that type a decimal such as '-1.5e-3'."""
    text = text.lower()
    mantissa, _, exponent = text.partition('e')
    negative = mantissa.startswith('-')
    keys = list(mantissa.lstrip('-+'))
    if negative:
        keys.append('chs')
    if exponent:
        keys += ['blue', 'chs'] + list(exponent.lstrip('-+'))
        if exponent.startswith('-'):
            keys.append('chs')
    return keys


def seq(*parts):
    """A sequence from the calculator switched on: numbers as text in a list
    of their own (['4.35']), keys as words."""
    keys = ['c']
    for p in parts:
        keys += num(p[0]) if isinstance(p, list) else p.split()
    return ' '.join(keys)


def big(exponent, mantissa='1'):
    """A sequence part that makes mantissa E exponent beyond the three digits
    that E takes, by factors of 1E999 (or 1E-999)."""
    step = 999 if exponent > 0 else -999
    parts = []
    while abs(exponent) > 999:
        parts += [[f'1e{step}'], '*']
        exponent -= step
    return parts + [[f'{mantissa}e{exponent}'], '=']


ANGLES = {'deg': 'yellow sin', 'rad': 'yellow cos', 'grd': 'yellow tan'}
# Display forms: the default FIX 4, all digits (ALL), and SCI 7.
FORMS = ['', 'yellow )', 'yellow ( 7']

# Unary functions: name -> keys after the operand.
UNARY = {
    'sqrt': 'sqrt', 'square': 'blue sqrt', 'exp': 'exp', 'exp10': 'blue exp', 'ln': 'ln', 'log': 'blue ln',
    'inv': 'inv', 'sin': 'sin', 'cos': 'cos', 'tan': 'tan', 'asin': 'blue sin', 'acos': 'blue cos',
    'atan': 'blue tan', 'sinh': 'blue rcl sin', 'cosh': 'blue rcl cos', 'tanh': 'blue rcl tan',
    'asinh': 'blue rcl blue sin', 'acosh': 'blue rcl blue cos', 'atanh': 'blue rcl blue tan',
    'abs': 'blue 9', 'rnd': 'yellow 9', 'ip': 'blue /', 'fp': 'yellow /', 'hr': 'blue 6', 'hms': 'yellow 6',
    'todeg': 'blue *', 'torad': 'yellow *', 'fact': 'yellow =', 'not': 'blue 3', 'chs': 'chs',
}
# Binary operators: name -> the key between the operands.
BINARY = {
    'add': '+', 'sub': '-', 'mul': '*', 'div': '/', 'pow': 'pow', 'percent': 'blue pow', 'pctchg': 'blue inv',
    'mod': 'blue 1', 'or': 'blue 2', 'and': 'yellow 1', 'xor': 'yellow 2', 'lsh': 'blue -', 'rsh': 'yellow -',
    'comb': 'yellow 0', 'perm': 'yellow .',
}

ARGS = ['0', '1', '-1', '0.5', '3', '0.1', '-0.1', '1e-5', '12.5', '-7.25', '1.5e-300', '3.14159265358979', '1e300']


def unary_tables(out):
    out.append('# every one-operand function at a spread of arguments, in each display form')
    for name, keys in UNARY.items():
        if name == 'fact':
            out.append(seq('yellow )', ['170'], keys))
            out.append(seq('yellow )', ['1754'], keys))
        args = ARGS[:3] + rng.sample(ARGS[3:], 5)
        for i, a in enumerate(args):
            if name == 'fact' and a not in ('0', '1', '3', '12.5', '-1', '0.5'):
                continue
            form = FORMS[i % len(FORMS)]
            out.append(seq(form, [a], keys))


def binary_tables(out):
    out.append('# every two-operand function')
    pairs = [('2', '3'), ('-2.5', '7'), ('0.1', '0.2'), ('1e10', '3'), ('7', '-0.5'), ('1e-300', '1e-20'),
             ('5', '0'), ('-8', '0.333333333333')]
    for name, key in BINARY.items():
        for i, (a, b) in enumerate(pairs[:2] + rng.sample(pairs[2:], 4)):
            out.append(seq(FORMS[i % len(FORMS)], [a], key, [b], '='))


def arithmetic(out):
    out.append('# arithmetic with precedence and parentheses on random operands')
    ops = ['+', '-', '*', '/']
    for i in range(40):
        parts = [FORMS[i % 3]]
        for j in range(rng.randint(2, 5)):
            if j:
                parts.append(rng.choice(ops))
            if rng.random() < 0.2:
                parts += ['(', [f'{rng.uniform(-99, 99):.{rng.randint(0, 9)}f}'], rng.choice(ops),
                          [f'{rng.uniform(0.1, 50):.{rng.randint(1, 6)}f}'], ')']
            else:
                mant = f'{rng.uniform(0.001, 999):.{rng.randint(0, 7)}f}'
                parts.append([mant + (f'e{rng.randint(-30, 30)}' if rng.random() < 0.3 else '')])
        parts.append('=')
        out.append(seq(*parts))


def cancellations(out):
    out.append('# cancellations: what is left of nearly equal numbers')
    for a in ['.972', '0.1', '1.1', '123.456', '2.675', '1e-10', '9.99999999999']:
        out.append(seq('yellow )', [a], '-', [a if 'e' in a else a + 'e0'], '='))
        out.append(seq('yellow )', [a], '*', ['3'], '/', ['3'], '-', [a], '='))
        out.append(seq('yellow )', [a], '+', ['1e15'], '-', ['1e15'], '-', [a], '='))
    for x in ['3', '7', '0.3', '49', '1e-7']:
        out.append(seq('yellow )', [x], 'inv', '*', [x], '-', ['1'], '='))
        out.append(seq('yellow )', [x], 'sqrt', 'blue sqrt', '-', [x], '='))
        out.append(seq('yellow )', [x], 'ln', 'exp', '-', [x], '='))
        out.append(seq('yellow )', [x], 'blue ln', 'blue exp', '-', [x], '='))
    out.append(seq('yellow ( 4', ['4250'], 'blue ln', '-', ['2.39794000867'], '='))
    out.append(seq('yellow )', ['1'], '+', ['1e-19'], '-', ['1'], '='))
    out.append(seq('yellow )', ['1'], '+', ['1e-20'], '-', ['1'], '='))


def trig_poles(out):
    out.append('# trigonometry at its poles and zeros, in each angle unit')
    for unit, angles in (('deg', ['90', '270', '-90', '180', '720', '89.9999999', '1e10', '30']),
                         ('grd', ['100', '300', '200', '50', '99.9999999']),
                         ('rad', ['1.5707963267949', '3.14159265358979', '1e10', '1e-10', '6.28318530717959'])):
        for a in angles:
            for f in ('sin', 'cos', 'tan'):
                out.append(seq(ANGLES[unit], 'yellow )', [a], f))
    for f in ('sin', 'cos', 'tan'):
        out.append(seq(ANGLES['rad'], 'yellow )', 'yellow rcl', f))
        out.append(seq(ANGLES['rad'], 'yellow )', 'yellow rcl', '/', ['2'], '=', f))
    for unit in ANGLES:
        for a in ['1', '-1', '0.5', '-0.5', '2']:
            out.append(seq(ANGLES[unit], 'yellow )', [a], 'blue sin'))
            out.append(seq(ANGLES[unit], 'yellow )', [a], 'blue cos'))
        out.append(seq(ANGLES[unit], 'yellow )', ['1e30'], 'blue tan'))


def integer_boundaries(out):
    out.append('# IP and FP at integer boundaries')
    for a, b in [('4.35', '100'), ('1.005', '1000'), ('0.1', '30'), ('2.675', '100'), ('1.15', '100'),
                 ('8.2', '10'), ('0.7', '10'), ('1e16', '1'), ('-4.35', '100'), ('0.29', '100'), ('9.95', '10')]:
        out.append(seq('yellow )', [a], '*', [b], '=', 'blue /'))
        out.append(seq('yellow )', [a], '*', [b], '=', 'yellow /'))
    for a in ['1', '3', '1e18', '9223372036854775807']:
        out.append(seq('yellow )', [a], '-', ['1e-18'], '=', 'blue /'))
        out.append(seq('yellow )', [a], '+', ['1e-15'], '=', 'yellow /'))
    for a in ['0.3', '2.5', '3.5', '-2.5', '0.125', '1e-10']:
        out.append(seq('yellow )', [a], '*', ['3'], '/', ['3'], '=', 'yellow 9'))


def bitwise(out):
    out.append('# bitwise work on negative fractions and their integer displays')
    values = ['-0.1', '-0.5', '-1.5', '-0.9999', '-1e-19', '-255.75', '3.99999']
    for v in values:
        out.append(seq([v], 'blue 3'))
        out.append(seq([v], 'yellow 1', ['7'], '='))
        out.append(seq([v], 'blue 2', ['1'], '='))
        out.append(seq([v], 'blue -', ['3'], '='))
        out.append(seq([v], 'yellow -', ['2'], '='))
        out.append(seq([v], 'blue 4'))
        out.append(seq([v], 'yellow 4'))
        out.append(seq([v], 'yellow 5'))


def statistics(out):
    out.append('# statistics: sums, means, deviations, the line and its estimates')
    sets = [(['1', '2', '3', '4'], ['2', '4.1', '5.9', '8.2']),
            (['0.1', '0.2', '0.3'], ['1e10', '1.000001e10', '9.99999e9']),
            (['1e8', '1.00000001e8', '0.99999999e8'], ['3', '3', '3']),
            (['-5', '7.25', '1e-3', '42', '3.333333333'], ['1', '-1', '1', '-1', '0.5'])]
    results = ['yellow sqrt', 'yellow exp', 'blue chs', 'yellow ln', 'yellow sum', 'yellow pow', 'yellow inv']
    for xs, ys in sets:
        data = []
        for x, y in zip(xs, ys):
            data += [[y], 'input', [x], 'sum']
        for r in results:
            out.append(seq('yellow )', *data, r))
            out.append(seq('yellow )', *data, r, 'blue input'))
        out.append(seq('yellow )', *data, [xs[0]], 'blue sum', 'yellow sqrt'))
        out.append(seq('yellow )', *data, ['2'], 'yellow pow'))


def program(loop, start, stop_test):
    """A program that counts in R0 how often loop runs on R1 until stop_test
    (keys leaving x) is true, R1 starting at start."""
    return seq('yellow )', [start], 'sto 1 0 sto 0 blue rs yellow xeq 1 rcl 1', loop, 'sto 1 1 sto + 0',
               stop_test, 'rs blue xeq 1 blue rs yellow rs rs')


def programs(out):
    out.append('# programs whose loop counts depend on the last bits')
    for start in ['1', '3', '0.1', '1e-999', '7e-999']:
        out.append(program('/ 2 =', start, 'rcl 1 yellow 8'))
    for start in ['1', '1.5', '1e300']:
        # Halves the step until adding it changes nothing.
        out.append(program('/ 2 =', start, 'rcl 1 + 1 = - 1 = yellow 8'))
    for start in ['2', '10', '1e100', '1e999']:
        out.append(program('sqrt', start, 'rcl 1 - 1 = yellow 8'))
    for step in ['0.1', '0.01', '1e-3', '0.7']:
        # Adds step until 1 <= R1.
        out.append(seq('yellow )', '0 sto 1 0 sto 0 blue rs yellow xeq 1', [step], 'sto + 1 1 sto + 0 1 input rcl 1',
                       'yellow 7 rs blue xeq 1 blue rs yellow rs rs'))


def extremes(out):
    out.append('# numbers near 1E+-4932 and 1E+-308, in all their digits')
    # Results stop at the overflow; typed numbers and tiny results do not.
    for e, m in [(-4932, '1'), (-4950, '3.6'), (-4951, '3.6'), (-4951, '1'), (-4940, '1'), (-4000, '7.5')]:
        out.append(seq('yellow ( 7', *big(e, m)))
        out.append(seq('yellow )', *big(e, m), '*', ['2'], '='))
        out.append(seq('yellow )', *big(e, m), '/', ['3'], '='))
    out.append(seq('yellow )', *big(4932, '1.18')))
    for a in ['1e999', '9.99e999', '1e-999']:
        for keys in ('sqrt', 'blue sqrt', 'inv', 'ln', 'sto 1 rcl 1', '* 1 ='):
            out.append(seq('yellow )', [a], keys))
    # Seven digits of mantissa leave the display no cell for the exponent's minus.
    for a in ['1.797693e308', '1.797694e308', '2.22507e-308', '4.94066e-324', '1e308', '1e-308']:
        out.append(seq('yellow ( 7', [a]))
        for keys in ('* 1 0 =', '* 1 . 0 0 0 0 0 1 =', '/ 1 0 =', 'sqrt', 'blue sqrt', 'inv'):
            out.append(seq('yellow )', [a], keys))


def conversions(out):
    out.append('# polar and rectangular, hours and degrees')
    for unit in ANGLES:
        for y, x in [('1', '1'), ('0', '-1'), ('-1', '0'), ('3', '4'), ('1e-20', '1'), ('0', '0')]:
            out.append(seq(ANGLES[unit], 'yellow )', [y], 'input', [x], 'blue sto'))
            out.append(seq(ANGLES[unit], 'yellow )', [y], 'input', [x], 'blue sto', 'blue input'))
        for theta, r in [('90', '1'), ('45', '2'), ('180', '1'), ('-30', '5')]:
            out.append(seq(ANGLES[unit], 'yellow )', [theta], 'input', [r], 'yellow sto', 'blue input'))


def main():
    out = []
    for part in (unary_tables, binary_tables, arithmetic, cancellations, trig_poles, integer_boundaries, bitwise,
                 statistics, programs, extremes, conversions):
        part(out)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'sequences.txt')
    with open(path, 'w') as f:
        f.write('# qkt keys sequences whose results must be the same bits on every target\n'
                '# (tests/identity/make_table.py wrote this table)\n')
        f.write('\n'.join(out) + '\n')
    print(f'{sum(1 for line in out if not line.startswith("#"))} sequences in {path}')


if __name__ == '__main__':
    main()
