#!/usr/bin/python3
"""Reference values of the four-fold table, computed independently of the program.

Run by hand (after `scripts/install-deps.sh --reference`) when the list of tables changes:
    /usr/bin/python3 four_fold_reference.py > four_fold_reference.txt
Each output line: a b c d index value, one line per table and value index 0..26; "nan" marks a
value the table does not define. Ratios and the chi-square come from exact rational arithmetic, the
tails and the Beta integrals from scipy's distributions.
"""
from fractions import Fraction
import math
import random

from scipy import stats

P = 0.9


def ratio(num, den, empty):
    return empty if den == 0 else Fraction(num, den)


def values(a, b, c, d):
    n = a + b + c + d
    r, s = a + b, a + c
    lift = None if r * s == 0 else Fraction(a * n, r * s)
    avg = 0 if lift is None else max(lift - 1, -1)
    chi_den = (a + b) * (c + d) * (a + c) * (b + d)
    alpha, beta = a + 1, b + 1
    return [
        a, b, c, d, r, n,
        ratio(a, r, math.nan),
        ratio(a, a + b + c, 0),
        ratio(a + d, n, 0),
        ratio(a, n, 0),
        ratio(a, s, 0),
        avg,
        avg + 1,
        stats.binom.sf(a - 1, r, P),
        stats.binom.cdf(a, r, P),
        stats.binom.sf(a + d - 1, n, P),
        stats.binom.cdf(a + d, n, P),
        stats.binom.sf(a - 1, a + b + c, P),
        stats.binom.cdf(a, a + b + c, P),
        stats.hypergeom.sf(a - 1, n, r, s) if n > 0 else 1.0,
        0 if chi_den == 0 else Fraction(n * (a * d - b * c) ** 2, chi_den),
        b + c + d if a == 0 else Fraction(b + c, a) - 1,
        stats.beta.mean(alpha, beta),
        stats.beta.var(alpha, beta),
        stats.beta.std(alpha, beta),
        stats.beta.sf(0.9, alpha, beta),
        stats.beta.sf(0.95, alpha, beta),
    ]


TABLES = [
    (0, 0, 0, 0),
    (10, 0, 0, 10),
    (0, 5, 3, 2),
    (9, 1, 0, 0),
    (3, 0, 0, 3),
    (1, 0, 0, 0),
    (0, 0, 0, 7),
    (25, 3, 40, 120),
    (180, 20, 300, 500),
    # A million rows: near independence, a strong rule, and an a-cell far below and above its
    # expectation, where the table's own hypergeometric probability is far below the smallest double.
    (400000, 100000, 200000, 300000),
    (900500, 99500, 0, 0),
    (899000, 100000, 500, 500),
    (10, 499990, 499990, 10),
    (5200, 4800, 494800, 495200),
    (250000, 250000, 250000, 250000),
]

rng = random.Random(7)
TABLES += [tuple(rng.randint(0, 60) for _ in range(4)) for _ in range(12)]
TABLES += [tuple(rng.randint(0, 300000) for _ in range(4)) for _ in range(4)]

for table in TABLES:
    for index, value in enumerate(values(*table)):
        text = "nan" if isinstance(value, float) and math.isnan(value) else repr(float(value))
        print(*table, index, text)
