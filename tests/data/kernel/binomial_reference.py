#!/usr/bin/python3
"""Reference tails of the binomial distribution, computed independently of the program.

Run by hand when the list of cases changes:
    /usr/bin/python3 binomial_reference.py > binomial_reference.txt
Each output line: "upper" (at least x successes) or "lower" (at most x), the trials m, the successes x, p as the
program's double holds it, then the tail. Everything is summed in decimal arithmetic of 60 digits: ln k! exactly
for small k and by Stirling's series beyond, then the terms from the first one outwards in the direction in which
they fall, each from the one before, until they no longer count.
"""
from decimal import Decimal, getcontext

getcontext().prec = 60

PI = Decimal("3.14159265358979323846264338327950288419716939937510582097494459")
# B(2k) / (2k (2k - 1)) for k = 1 .. 8: the terms of Stirling's series.
STIRLING = [Decimal(n) / Decimal(d) for n, d in [
    (1, 12), (-1, 360), (1, 1260), (-1, 1680), (1, 1188), (-691, 360360), (1, 156), (-3617, 122400)]]
SMALL = 3000
LN_FACT_SMALL = [Decimal(0)]
for i in range(1, SMALL + 1):
    LN_FACT_SMALL.append(LN_FACT_SMALL[-1] + Decimal(i).ln())


def ln_fact(n):
    if n <= SMALL:
        return LN_FACT_SMALL[n]
    n = Decimal(n)
    value = (n + Decimal("0.5")) * n.ln() - n + (2 * PI).ln() / 2
    power = n
    for coefficient in STIRLING:
        value += coefficient / power
        power *= n * n
    return value


def term(m, k, p):
    q = 1 - p
    ln = ln_fact(m) - ln_fact(k) - ln_fact(m - k)
    if k:
        ln += k * p.ln()
    if m - k:
        ln += (m - k) * q.ln()
    return ln.exp()


def falling_sum(m, start, step, p):
    """The terms from start on, step +1 or -1, while they stay inside 0..m; they must fall all the way."""
    q = 1 - p
    k = start
    t = term(m, k, p)
    total = Decimal(0)
    while 0 <= k <= m:
        total += t
        if t < total * Decimal("1e-55"):
            break
        if step > 0:
            t = t * (m - k) * p / ((k + 1) * q)
        else:
            t = t * k * q / ((m - k + 1) * p)
        k += step
    return total


def lower(m, x, p):
    """P(X <= x), summed on the side of x where the terms fall away from the mode."""
    if x >= m:
        return Decimal(1)
    if x < int((m + 1) * p):
        return falling_sum(m, x, -1, p)
    return 1 - falling_sum(m, x + 1, +1, p)


def upper(m, x, p):
    """P(X >= x), the same way."""
    if x <= 0:
        return Decimal(1)
    if x > int((m + 1) * p):
        return falling_sum(m, x, +1, p)
    return 1 - falling_sum(m, x - 1, -1, p)


CASES = [
    # tiny tables and the tails at their ends
    ("upper", 1, 0, 0.9), ("upper", 1, 1, 0.9), ("lower", 1, 0, 0.9), ("lower", 1, 1, 0.9),
    ("upper", 10, 9, 0.9), ("lower", 10, 9, 0.9), ("upper", 10, 3, 0.5), ("lower", 20, 2, 0.01),
    # a thousand trials: near 1, in the middle, and far out in both tails
    ("upper", 1000, 850, 0.9), ("upper", 1000, 900, 0.9), ("upper", 1000, 950, 0.9), ("upper", 1000, 1000, 0.9),
    ("lower", 1000, 850, 0.9), ("lower", 1000, 700, 0.9), ("lower", 1000, 999, 0.9), ("upper", 1000, 30, 0.01),
    # a million and ten million trials, where summing terms made from ln k! near 1e7 loses digits
    ("upper", 1000000, 898000, 0.9), ("upper", 1000000, 900100, 0.9), ("upper", 1000000, 902000, 0.9),
    ("upper", 1000000, 905000, 0.9), ("lower", 1000000, 891000, 0.9), ("lower", 1000000, 899000, 0.9),
    ("lower", 1000000, 901000, 0.9), ("upper", 1000000, 10600, 0.01),
    ("upper", 10000000, 8998000, 0.9), ("upper", 10000000, 9006000, 0.9), ("upper", 10000000, 9020000, 0.9),
    ("lower", 10000000, 8994000, 0.9), ("lower", 10000000, 9000500, 0.9), ("upper", 10000000, 5005000, 0.5),
    ("lower", 10000000, 4990000, 0.5), ("lower", 10000000, 9999999, 0.9),
    # at the mean and a few deviations from it, where the tail costs most to evaluate, for 300 to ten million
    # trials; a success probability near 0.5 and one near 0
    ("upper", 300, 270, 0.9), ("lower", 300, 272, 0.9), ("upper", 10000, 9000, 0.9), ("lower", 10000, 8950, 0.9),
    ("upper", 100000, 90000, 0.9), ("lower", 100000, 90100, 0.9), ("upper", 1000000, 900000, 0.9),
    ("lower", 1000000, 899700, 0.9), ("upper", 10000000, 9000000, 0.9), ("lower", 10000000, 9001000, 0.9),
    ("upper", 10000000, 5000000, 0.5), ("lower", 10000000, 5000000, 0.5), ("upper", 10000000, 1000, 0.0001),
    ("lower", 10000000, 950, 0.0001),
]


for kind, m, x, p in CASES:
    value = (upper if kind == "upper" else lower)(m, x, Decimal(p))
    print(f"{kind} {m} {x} {p!r} {value:.20e}")
