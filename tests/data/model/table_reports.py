#!/usr/bin/python3
"""The expected text reports of the KL and SDKL hypotheses of OVHypothesisTableTest, computed independently of
the program.

Run by hand when the test's hypotheses change:
    /usr/bin/python3 table_reports.py kl > kl_report.txt
    /usr/bin/python3 table_reports.py sdkl > sdkl_report.txt
Sums and shares are exact fractions; the entropies use natural logarithms; Kendall's tau-b counts concordant,
discordant and tied pairs of single observations; Cramer's V is sqrt(chi-square / (N * (min(rows, cols) - 1))).
"""
from fractions import Fraction
import math
import sys

NAN = float("nan")
TAB = "\t"


def trim(x, decimals):
    """A number as the reports print it: fixed decimals, a lone last digit after five zeros dropped, no trailing
    zeros or point; "undef." for a missing value."""
    if isinstance(x, float) and math.isnan(x):
        return "undef."
    text = "%.*f" % (decimals, x)
    if "." not in text:
        return text
    if text[-1] in "123456789":
        decimals_before = text[text.index(".") + 1:-1]
        if len(decimals_before) - len(decimals_before.rstrip("0")) >= 5:
            text = text[:-1]
    text = text.rstrip("0")
    return text.rstrip(".")


def percent(part, whole):
    return "N/A" if whole == 0 else "%.1f" % float(Fraction(part) * 100 / Fraction(whole))


def entropy(counts):
    n = sum(counts)
    return -sum(c / n * math.log(c / n) for c in counts if c) / math.log(2)


def tau_b(t):
    """Kendall's tau-b of the observations behind the table: every cell stands for as many (row, col) pairs."""
    obs = [(i, j) for i, row in enumerate(t) for j, x in enumerate(row) for _ in range(x)]
    concordant = discordant = tie_rows = tie_cols = 0
    for k in range(len(obs)):
        for m in range(k + 1, len(obs)):
            di = obs[k][0] - obs[m][0]
            dj = obs[k][1] - obs[m][1]
            if di == 0 and dj == 0:
                continue
            if di == 0:
                tie_rows += 1
            elif dj == 0:
                tie_cols += 1
            elif di * dj > 0:
                concordant += 1
            else:
                discordant += 1
    d = math.sqrt((concordant + discordant + tie_rows) * (concordant + discordant + tie_cols))
    return NAN if d == 0 else (concordant - discordant) / d


def kl_values(t):
    a = [sum(row) for row in t]
    b = [sum(col) for col in zip(*t)]
    n = sum(a)
    cells = [x for row in t for x in row]
    if n == 0:
        return [0, min(cells), max([0] + cells)] + [NAN] * 14
    chi = float(sum(Fraction((t[i][j] * n - a[i] * b[j]) ** 2, a[i] * b[j] * n)
                    for i in range(len(a)) for j in range(len(b)) if a[i] and b[j]))
    fncs = float(Fraction(sum(max(row) for row in t), n))
    fncr = float(Fraction(sum(max(row) * a[i] for i, row in enumerate(t)), n * n))
    hc, hr = entropy(b), entropy(a)
    hcr = sum(a[i] / n * entropy(row) for i, row in enumerate(t) if a[i])
    mi = (hc - hcr) / min(hc, hr) if min(hc, hr) else NAN
    inf_dep = 1 - hcr / hc if hc else NAN
    e = n * math.log(n) - sum(x * math.log(x) for x in b if x)
    u = sum(x * math.log(x) for x in a if x)
    w = sum(x * math.log(x) for x in cells if x)
    aic = 1 - (u - w) / e if e else NAN
    k = min(len(a), len(b)) - 1
    cramer = math.sqrt(chi / n / k) if k else NAN
    return [n, min(cells), max(cells), chi, fncs, fncr, hc, hr, hcr, mi, inf_dep, aic, tau_b(t), cramer,
            NAN, NAN, NAN]


KL_TEXTS = [
    ("Sum", "Sum of all frequencies from table"),
    ("Min", "The minimal value of all frequencies from table"),
    ("Max", "The maximal value of all frequencies from table"),
    ("ChiSq", "Chi-square test"),
    ("FncS", "Value of function-type KL-Quantifier (sum)"),
    ("FncR", "Value of function-type KL-Quantifier (rows)"),
    ("H(C)", "Unconditional entropy H(C)"),
    ("H(R)", "Unconditional entropy H(R)"),
    ("H(C|R)", "Conditional entropy H(C|R)"),
    ("MI", "Mutual information MI(C,R) normalized"),
    ("ID", "Information dependence ID(R,C)"),
    ("AIC", "Asymetric information coefficient AIC(R,C)"),
    ("TauB", "Kendall's TauB coefficient of ordinal correlation"),
    ("CramerV", "Cramer's V coefficient of association of nominal atributes"),
    ("PDSum", "Sum of absolute values of differences of frequencies in the contingency table and a given pattern"),
    ("PDMin", "The minimal of absolute values of differences of frequencies in the contingency table and a given "
              "pattern"),
    ("PDMax", "The maximal of absolute values of differences of frequencies in the contingency table and a given "
              "pattern"),
]

DK_TEXTS = [
    ("DA-Sum", "Sum of absolute differences of all frequencies between first and second set"),
    ("DA-Min", "Minimal absolute difference of corresponding frequencies from first and second set"),
    ("DA-Max", "Maximal absolute difference of correspondint frequencies from first and second set"),
    ("D%-Sum", "Sum of differences of relative frequencies between first and second set"),
    ("D%-Min", "Minimal difference of relative frequencies from first and second set"),
    ("D%-Max", "Maximal difference of relative frequencies from first and second set"),
    ("RA-Sum", "Sum of ratios of absolute frequencies between first and second set"),
    ("RA-Min", "Minimal ratio of absolute frequencies from first and second set"),
    ("RA-Max", "Maximal ratio of absolute frequencies from first and second set"),
]


def value_line(name, value, description):
    return TAB + TAB.join([name, trim(value, 2), trim(value, 10), description])


def value_section(caption, values, texts):
    return ["", caption] + [value_line(texts[k][0], v, texts[k][1]) for k, v in enumerate(values)]


def table_sections(t, rows, cols, indent):
    """The table, its row sums and its column sums, each followed by an empty line."""
    a = [sum(row) for row in t]
    b = [sum(col) for col in zip(*t)]
    n = sum(a)
    largest = max([0] + [x for row in t for x in row])
    lines = [TAB * indent + "Contingency table", TAB + "Row\tCol\tFrequency\t% of Sum\t% of Max\t% of RowSum\t% of ColSum"]
    for i, row in enumerate(t):
        for j, x in enumerate(row):
            lines.append(TAB + TAB.join([rows[i], cols[j], trim(x, 1), percent(x, n), percent(x, largest),
                                         percent(x, a[i]), percent(x, b[j])]))
    lines += ["", TAB * indent + "Contingency table -- row sum", TAB + "Row\tFrequency\t% of Sum"]
    lines += [TAB + TAB.join([rows[i], trim(x, 1), percent(x, n)]) for i, x in enumerate(a)]
    lines += ["", TAB * indent + "Contingency table -- col sum", TAB + "Col\tFrequency\t% of Sum"]
    lines += [TAB + TAB.join([cols[j], trim(x, 1), percent(x, n)]) for j, x in enumerate(b)]
    return lines + [""]


def cramer_v(t):
    return kl_values(t)[13]


def kl_report():
    t = [[10, 2], [3, 7], [0, 8]]
    rows, cols = ["low", "mid", "high"], ["north", "south"]
    n = sum(map(sum, t))
    # The largest row percentage in the first column of the last two rows.
    row_percent = [float(Fraction(t[i][0] * 100, sum(t[i]))) for i in (1, 2)]
    quantifiers = [
        ("SUM Abs all", n, "Sum of frequencies from given part of contingency table"),
        ("CRAMV Abs all", cramer_v(t),
         "Cramer's V (association of two nominal variables) in <0;1> (the farther is value from 0 the more dependant)"),
        ("MAX %Row 2:1..3:1", max(row_percent), "Maximal frequency from given part of contingency table"),
    ]
    lines = ["*** Hypothesis ID: 1", "", "\tRow attribute\tIncome", "\tColumn attribute\tRegion", "",
             "\tAggregate function\tfrequencies", "", "\tCondition", "\t  C\tConjunction", "\t\t  Sex\tm", "",
             "Quantifiers values:"]
    lines += [value_line(*q) for q in quantifiers]
    lines += value_section("Various interest measures from the contingency table:", kl_values(t), KL_TEXTS)
    lines += [""] + table_sections(t, rows, cols, 0)
    return lines


def dk_values(t1, t2):
    n1, n2 = sum(map(sum, t1)), sum(map(sum, t2))
    pairs = [(x, y) for r1, r2 in zip(t1, t2) for x, y in zip(r1, r2)]
    absolute = [abs(x - y) for x, y in pairs]
    relative = [1 if n1 == 0 or n2 == 0 else abs(float((Fraction(x, n1) - Fraction(y, n2)) * 100)) for x, y in pairs]
    ratio = [0 if y == 0 else float(Fraction(x, y)) for x, y in pairs]
    return [f(v) for v in (absolute, relative, ratio) for f in (sum, min, max)]


def sdkl_report():
    t1, t2 = [[10, 0], [0, 10]], [[5, 5], [5, 5]]
    rows, cols = ["m", "f"], ["north", "south"]
    n1, n2 = sum(map(sum, t1)), sum(map(sum, t2))
    absolute = [[abs(x - y) for x, y in zip(r1, r2)] for r1, r2 in zip(t1, t2)]
    relative = [[abs(Fraction(x, n1) - Fraction(y, n2)) * 100 for x, y in zip(r1, r2)] for r1, r2 in zip(t1, t2)]
    chi1, chi2 = kl_values(t1)[3], kl_values(t2)[3]
    quantifiers = [
        ("Sum of frequencies FreqDeltaAbs all", sum(map(sum, absolute)),
         "Delta of absolute frequencies values: Sum of frequencies"),
        ("Chi-square test DiffVal all", chi1 - chi2, "Difference of interest-measures: Chi-square test"),
    ]
    lines = ["*** Hypothesis ID: 4", "", "\tRow attribute\tSex", "\tColumn attribute\tRegion", "", "\tFirst set",
             "\t  F\tConjunction", "\t\t  Age\tyoung", "\tSecond set", "\t  G\tConjunction", "\t\t  Age\told", "",
             "Quantifiers values:"]
    lines += [value_line(*q) for q in quantifiers]
    lines += value_section("Various interest measures from the contingency table:", dk_values(t1, t2), DK_TEXTS)
    lines += value_section("Values from FIRST SET:", kl_values(t1), KL_TEXTS)
    lines += value_section("Values from SECOND SET:", kl_values(t2), KL_TEXTS)
    lines += [""]
    for caption, t in [("Differences of absolute frequencies", absolute), ("Differences of relative frequencies", relative),
                       ("First Set Summary", t1), ("Second Set Summary", t2)]:
        lines += ["-" * 58, caption, ""] + table_sections(t, rows, cols, 1)
    return lines


if __name__ == "__main__":
    report = {"kl": kl_report, "sdkl": sdkl_report}[sys.argv[1]]
    sys.stdout.write("".join(line + "\n" for line in report()))
