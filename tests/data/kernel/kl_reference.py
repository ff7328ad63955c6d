#!/usr/bin/python3
"""Reference values of the KL contingency table, computed independently of the program.

Run by hand (after `scripts/install-deps.sh --reference`) when the list of tables changes:
    /usr/bin/python3 kl_reference.py > kl_reference.txt
Each output line: the table (rows separated by "/", cells by ","), "K" and a value kind 0..13, then the value;
"nan" marks a value the table does not define. The chi-square, Cramer's V, the entropies and Kendall's tau-b
come from scipy (tau-b over the table's rows expanded one observation each, so the last two tables stand for
10^6 rows); the measures scipy does not have are exact fractions of their definitions.
"""
from fractions import Fraction
import math

import numpy
from scipy import stats
from scipy.stats import contingency

TABLES = [
    [[10, 0], [0, 10]],
    [[5, 5], [5, 5]],
    [[0, 0], [0, 0]],
    [[3, 1, 4]],
    [[1], [5], [9]],
    [[2, 7, 1], [8, 2, 8], [1, 8, 2]],
    [[4, 0, 3, 1], [0, 6, 2, 2], [5, 1, 0, 7]],
    [[12, 3], [0, 0], [4, 9]],
    [[1, 2, 3, 4, 5], [5, 4, 3, 2, 1], [0, 0, 7, 0, 0], [2, 2, 2, 2, 2]],
    [[250000, 150000], [100000, 500000]],
    [[120000, 30000, 50000, 0], [60000, 200000, 40000, 100000], [10000, 90000, 150000, 150000]],
]

NAN = float("nan")


def entropy(parts):
    return float(stats.entropy(parts, base=2)) if sum(parts) else 0.0


def tau_b(t):
    # Only the statistic is used; the p-value's variance overflows on 10^6 observations.
    numpy.seterr(over="ignore")
    rows = numpy.repeat(numpy.arange(len(t)), [sum(row) for row in t])
    cols = numpy.concatenate([numpy.repeat(numpy.arange(len(row)), row) for row in t])
    return float(stats.kendalltau(rows, cols, variant="b").statistic)


def without_empty_lines(t):
    rows = [row for row in t if sum(row)]
    keep = [j for j in range(len(t[0])) if any(row[j] for row in t)]
    return [[row[j] for j in keep] for row in rows]


def chi_square(t):
    table = without_empty_lines(t)
    if len(table) < 2 or len(table[0]) < 2:
        return 0.0
    return float(stats.chi2_contingency(table, correction=False).statistic)


def cramer(t, chi, n):
    k = min(len(t), len(t[0])) - 1
    if k == 0:
        return NAN
    table = without_empty_lines(t)
    if min(len(table), len(table[0])) - 1 == k:
        return float(contingency.association(table, method="cramer", correction=False))
    return math.sqrt(chi / n / k)


def values(t):
    a = [sum(row) for row in t]
    b = [sum(col) for col in zip(*t)]
    n = sum(a)
    cells = [x for row in t for x in row]
    if n == 0:
        return [0, min(cells), max([0] + cells)] + [NAN] * 11
    chi = chi_square(t)
    fncs = Fraction(sum(max(row) for row in t), n)
    fncr = Fraction(sum(max(row) * a[i] for i, row in enumerate(t)), n * n)
    hc, hr = entropy(b), entropy(a)
    hcr = sum(float(Fraction(a[i], n)) * entropy(row) for i, row in enumerate(t) if a[i])
    mi = NAN if min(hc, hr) == 0 else (hc - hcr) / min(hc, hr)
    idep = NAN if hc == 0 else 1 - hcr / hc
    xlnx = lambda xs: sum(x * math.log(x) for x in xs if x)
    e = n * math.log(n) - xlnx(b)
    aic = NAN if abs(e) < 1e-9 else 1 - (xlnx(a) - xlnx(cells)) / e
    return [n, min(cells), max([0] + cells), chi, float(fncs), float(fncr), hc, hr, hcr, mi, idep, aic,
            tau_b(t), cramer(t, chi, n)]


for table in TABLES:
    text = "/".join(",".join(str(x) for x in row) for row in table)
    for kind, value in enumerate(values(table)):
        print(text, "K", kind, "nan" if isinstance(value, float) and math.isnan(value) else repr(float(value)))
