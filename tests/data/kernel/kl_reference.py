#!/usr/bin/python3
"""Reference values of the KL contingency table, computed independently of the program.

Run by hand when the list of tables changes:
    /usr/bin/python3 kl_reference.py > kl_reference.txt
Each output line: the table (rows separated by "/", cells by ","), "K" and a value kind 0..13, then the value;
"nan" marks a value the table does not define. Sums and shares are exact fractions; Kendall's tau-b counts the
concordant and discordant pairs of rows one pair at a time.
"""
from fractions import Fraction
import math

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
]

NAN = float("nan")


def entropy(parts, n):
    return -sum(float(Fraction(x, n)) * math.log2(Fraction(x, n)) for x in parts if x)


def tau_b(t, n, a, b):
    d = math.sqrt((n * n - sum(x * x for x in a)) * (n * n - sum(x * x for x in b)))
    if d == 0:
        return NAN
    cells = [(i, j, x) for i, row in enumerate(t) for j, x in enumerate(row)]
    p = sum(x * y for i, j, x in cells for k, l, y in cells if k > i and l > j)
    q = sum(x * y for i, j, x in cells for k, l, y in cells if k > i and l < j)
    return 2 * (p - q) / d


def values(t):
    a = [sum(row) for row in t]
    b = [sum(col) for col in zip(*t)]
    n = sum(a)
    cells = [x for row in t for x in row]
    if n == 0:
        return [0, min(cells), max([0] + cells)] + [NAN] * 11
    chi = sum(Fraction((t[i][j] - Fraction(a[i] * b[j], n)) ** 2, 1) / Fraction(a[i] * b[j], n)
              for i in range(len(a)) for j in range(len(b)) if a[i] and b[j])
    fncs = Fraction(sum(max(row) for row in t), n)
    fncr = Fraction(sum(max(row) * a[i] for i, row in enumerate(t)), n * n)
    hc, hr = entropy(b, n), entropy(a, n)
    hcr = sum(float(Fraction(a[i], n)) * entropy(row, a[i]) for i, row in enumerate(t) if a[i])
    mi = NAN if min(hc, hr) == 0 else (hc - hcr) / min(hc, hr)
    idep = NAN if hc == 0 else 1 - hcr / hc
    xlnx = lambda xs: sum(x * math.log(x) for x in xs if x)
    e = n * math.log(n) - xlnx(b)
    aic = NAN if abs(e) < 1e-9 else 1 - (xlnx(a) - xlnx(cells)) / e
    k = min(len(a), len(b)) - 1
    cramer = NAN if k == 0 else math.sqrt(chi / n / k)
    return [n, min(cells), max([0] + cells), float(chi), float(fncs), float(fncr), hc, hr, hcr, mi, idep, aic,
            tau_b(t, n, a, b), cramer]


for table in TABLES:
    text = "/".join(",".join(str(x) for x in row) for row in table)
    for kind, value in enumerate(values(table)):
        print(text, "K", kind, "nan" if isinstance(value, float) and math.isnan(value) else repr(float(value)))
