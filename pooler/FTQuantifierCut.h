#pragma once

// How the pooler tests a four-fold table by one of the task's 4ft quantifiers, and the least a-frequency a rule
// needs to pass that test, below which the generation cuts a branch. The cut is never stricter than the test: a
// share of the rows (support, a relative BASE, a frequency in percent of the condition) is a share of the
// condition's rows, so the a-frequency it needs is counted on them too.

class CFTCetnost;
class COVFTQuantifierSettings;

// Whether the rule of the table, of that value of the quantifier, satisfies the quantifier. The statistical tests
// (the binomial bounds, Fisher, chi-square, simple deviation) decide by their definition at their level alpha
// (delta for the simple deviation), whatever the compare type; the average dependences compare the lift itself;
// every other kind compares its value with its threshold as its compare type asks. An undefined value satisfies
// nothing.
bool FTQuantifierHolds(const COVFTQuantifierSettings& quantifier, const CFTCetnost& table, double dValue);

// The least a-frequency with which the quantifier can hold on a condition of that many rows (all rows of the data
// table for a task without a condition); 0 where it does not bound a from below. It never shrinks as the
// condition's rows grow, so with 0 rows it is the least a-frequency under any condition.
long FTQuantifierLeastA(const COVFTQuantifierSettings& quantifier, long nConditionRows);
