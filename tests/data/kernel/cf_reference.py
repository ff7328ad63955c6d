#!/usr/bin/python3
"""Reference values of the CF histogram, computed independently of the program.

Run by hand when the list of histograms changes:
    /usr/bin/python3 cf_reference.py > cf_reference.txt
Each output line: the frequencies, the category values (both comma-separated, "-" for none), "V" and a value
index 0..11 or "C" and a cardinal index 0..5, then the value; "nan" marks a value the histogram does not define.
Shares are exact fractions; only the logarithms, roots and the exponential are floating point. Frequencies are
whole numbers, so a step of 1 is an exact comparison here.
"""
from fractions import Fraction
import math

HISTOGRAMS = [
    ([1, 1, 1, 1], [1, 2, 3, 4]),
    ([3, 5, 5, 2, 8], [1, 2, 4, 8, 16]),
    ([1, 2, 3, 1], [10, 20, 30, 40]),
    ([0, 0, 0], [1, 2, 3]),
    ([7], [0.1]),
    ([], []),
    ([2, 6, 2], [1, 2, 3]),
    ([10, 0, 5], [-1, 0, 1]),
    ([0, 4, 6], [0, 2, 5]),
    ([0, 4, 6, 9, 9, 3], [1, 2, 3, 4, 5, 6]),
    ([5, 5, 0, 5, 12, 1, 1], [1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5]),
]


def steps(f, up, longest):
    count = run = best = 0
    for prev, cur in zip(f, f[1:]):
        if (cur >= prev + 1) if up else (cur <= prev - 1):
            count += 1
            run += 1
            best = max(best, run)
        else:
            run = 0
    return best if longest else count


def median_index(f):
    half = Fraction(sum(f), 2)
    cumulative = 0
    for i, x in enumerate(f):
        cumulative += x
        if cumulative >= half:
            return i + 1
    return len(f)


def values(f):
    k, n = len(f), sum(f)
    p = [Fraction(x, n) for x in f] if n else [0] * k
    cumulative = [sum(p[: i + 1]) for i in range(k)]
    several = k > 1 and n > 0
    return [
        n,
        min(f) if f else 0,
        max([0] + f),
        1 - Fraction(max(f), n) if n else 0,
        (1 - sum(x * x for x in p)) * Fraction(k, k - 1) if several else 0,
        4 * sum(c * (1 - c) for c in cumulative) / (k - 1) if several else 0,
        median_index(f),
        Fraction(median_index(f) - 1, k) if k else 0,
        steps(f, True, False),
        steps(f, False, False),
        steps(f, True, True),
        steps(f, False, True),
    ]


def log(x):
    """The logarithm as floating point has it: -inf at 0, not a number below."""
    return math.log(x) if x > 0 else (-math.inf if x == 0 else math.nan)


def cardinal(f, v):
    n = sum(f)
    if n == 0:
        return [0, 0, 0, 0, 0, 0 if not f else math.nan]
    w = [Fraction(x, n) for x in f]
    mean = sum(wi * Fraction(vi) for wi, vi in zip(w, v))
    geometric = math.exp(sum(float(wi) * log(vi) for wi, vi in zip(w, v) if wi))
    variance = sum(wi * (Fraction(vi) - mean) ** 2 for wi, vi in zip(w, v))
    deviation = math.sqrt(variance)
    third = sum(wi * (Fraction(vi) - mean) ** 3 for wi, vi in zip(w, v))
    skew = 0 if deviation == 0 else float(third) / deviation ** 3
    above = sum(x for x, vi in zip(f, v) if Fraction(vi) > mean)
    below = sum(x for x, vi in zip(f, v) if Fraction(vi) < mean)
    return [mean, geometric, variance, deviation, skew, Fraction(above - below, n)]


def text(items):
    return ",".join(str(x) for x in items) if items else "-"


for f, v in HISTOGRAMS:
    head = text(f) + " " + text(v)
    for i, x in enumerate(values(f)):
        print(head, "V", i, repr(float(x)))
    for i, x in enumerate(cardinal(f, v)):
        print(head, "C", i, repr(float(x)))
