#!/usr/bin/env python3
"""Writes examples/loans.txt: the demo's table of loan applicants, one row per loan.

Run once; the file is committed. A fixed linear congruential generator makes the same file on every machine
and Python version. Repayment depends on the monthly burden of the loan against the income, on age, education,
purpose and region, so a 4ft task finds rules about who defaults.
"""

import math
import os

ROWS = 3000


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def uniform(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 11) / float(1 << 53)

    def pick(self, weighted):
        u = self.uniform() * sum(weight for _, weight in weighted)
        for value, weight in weighted:
            u -= weight
            if u < 0:
                return value
        return weighted[-1][0]

    def normal(self):
        return math.sqrt(-2.0 * math.log(1.0 - self.uniform())) * math.cos(2.0 * math.pi * self.uniform())


REGIONS = [("Capital", 25), ("North", 20), ("South", 20), ("East", 15), ("West", 20)]
PURPOSES = {
    "Car": (8000, 30000),
    "Consumer": (1000, 8000),
    "House": (60000, 200000),
    "Business": (10000, 80000),
    "Education": (3000, 15000),
}
BASE_INCOME = {"Basic": 1400, "Secondary": 2100, "University": 3200}


def applicant(rng):
    age = 19 + int(56 * rng.uniform() ** 1.3)
    sex = rng.pick([("F", 50), ("M", 50)])
    region = rng.pick(REGIONS)
    university = 40 if region == "Capital" else 20
    education = rng.pick([("Basic", 30), ("Secondary", 45), ("University", university)])
    age_factor = 0.7 + 0.6 * min(age, 50) / 50.0
    income = round(BASE_INCOME[education] * age_factor * math.exp(0.25 * rng.normal()), -1)
    young = 30 if age < 30 else 5
    purpose = rng.pick([("Car", 30), ("Consumer", 30), ("House", 15), ("Business", 10), ("Education", young)])
    low, high = PURPOSES[purpose]
    amount = round(low + (high - low) * rng.uniform() ** 1.5, -2)
    duration = 60 if purpose == "House" else rng.pick([(12, 30), (24, 30), (36, 20), (48, 10), (60, 10)])
    burden = amount / duration / income
    risk = (-2.6 + 2.5 * burden + (0.9 if age < 25 else 0.0) + (0.7 if education == "Basic" else 0.0)
            - (0.6 if education == "University" else 0.0) + (0.8 if purpose == "Business" else 0.0)
            + (0.4 if region == "East" else 0.0))
    status = "Default" if rng.uniform() < 1.0 / (1.0 + math.exp(-risk)) else "Paid"
    return [age, sex, region, education, int(income), purpose, int(amount), duration, status]


def main():
    rng = Lcg(20261215)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "loans.txt")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("Age;Sex;Region;Education;Income;Purpose;Amount;Duration;Status\n")
        for _ in range(ROWS):
            out.write(";".join(str(value) for value in applicant(rng)) + "\n")


if __name__ == "__main__":
    main()
