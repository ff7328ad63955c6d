// Built-in rows of the quantifier tables of Ra4ze and RI4vi.

#include "persist/codes/CodeRows.h"

namespace {

// The first value of a row is its ID, the fifth a number that rises down the list. The two are
// independent: ID 28 stands between 4 and 5 with 48, ID 29 between 6 and 7 with 62. The IDs 1 to
// 29 occur once each, so a new row needs an unused one. For a=30, b=10, c=20, d=40, p-Implication
// gives 30/40 = 0.75. S holds for 50 of 100 objects, so Average Difference gives 0.75/0.5-1 = 0.5,
// and Above Average holds for p up to 0.5.
constexpr CodeRowDef kAFQuantifierTypeRows[] = {
    {1, "Sum", "Sum of frequencies", "SUM", 10, "Sum of frequencies from source contingency table"},
    {2, "Min", "Min frequency", "MIN", 20, "Minimal frequency from source contingency table"},
    {3, "Max", "Max frequency", "MAX", 30, "Maximal frequency from source contingency table"},
    {4, "PImplication", "p-Implication", "PIM", 40,
     "a/(a+b) >= p ... at least 100*p [%] of objects satisfying A satisfy also S"},
    {28, "AverageDifference", "Average Difference Dependence", "ADF", 48,
     "Relative difference in number of objects satisfying S among objects satisfying A to number objects saysfying S "
     "in the whole data matrix. Paramater p in <-1;inf), similar to the Lift(X->Y)= P(Y|X)/P(Y). It holds p= "
     "P(Y|X)/P(Y)-1."},
    {5, "AboveAverage", "Above Average Dependence", "AAD", 50,
     "Among objects satisfying A, there are at least 100*p [%] more objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;inf)."},
    {6, "BelowAverage", "Below Average Dependence", "BAD", 60,
     "Among objects satisfying A, there are at least 100*p [%] less objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;1>."},
    {29, "OAD", "Outside Average Dependence", "OAD", 62,
     "Among objects satisfying A, there is at least 100*p [%] more or less objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;1>."},
    {7, "LowerCriticalImplication", "Lower Critical Implication", "LCI", 70, "-"},
    {8, "UpperCriticalImplication", "Upper Critical Implication", "UCI", 80, "-"},
    {9, "DoublePImplication", "Double p-Implication", "DPIM", 90, "-"},
    {10, "DoubleLowerCriticalImplication", "Double Lower Critical Implication", "DLCI", 100, "-"},
    {11, "DoubleUpperCriticalImplication", "Double Upper Critical Implication", "DUCI", 110, "-"},
    {12, "FoundedEquivalence", "p-Equivalence", "PEQ", 120, "-"},
    {13, "LowerCriticalEquivalence", "Lower Critical Equivalence", "LCE", 130, "-"},
    {14, "UpperCriticalEquivalence", "Upper Critical Equivalence", "UCE", 140, "-"},
    {15, "SimpleDeviation", "Simple Deviation", "SID", 150, "-"},
    {16, "Fisher", "Fisher quantifier", "FSH", 160, "-"},
    {17, "ChiSq", "Chi-Squared quantifier", "CHI", 170, "-"},
    {18, "AQ", "A-quantifier", "A-Q", 180, "-"},
    {19, "EQ", "E-quantifier", "E-Q", 190, "-"},
    {20, "afrequency", "a-frequency", "a (BASE)", 9000, "a-frequency (BASE) from source contingency table"},
    {21, "bfrequency", "b-frequency", "b", 9010, "b-frequency from source contingency table"},
    {22, "cfrequency", "c-frequency", "c", 9020, "c-frequency from source contingency table"},
    {23, "dfrequency", "d-frequency", "d", 9030, "d-frequency from source contingency table"},
    {24, "rfrequency", "r-frequency", "r", 9040, "r-frequency (a+ b) from source contingency table"},
    {25, "sfrequency", "s-frequency", "s", 9050, "s-frequency (c+ d) from source contingency table"},
    {26, "kfrequency", "k-frequency", "k", 9060, "k-frequency (a+ c) from source contingency table"},
    {27, "lfrequency", "l-frequency", "l", 9070, "l-frequency (b+ d) from source contingency table"},
};

// Each row says how a given threshold becomes the number to compare with. Take a threshold of 10,
// a contingency table with the sum 200 and the highest frequency 80, and a data matrix of 1000
// rows: Abs leaves 10, %Cond gives 10*200/100 = 20, %All gives 10*1000/100 = 100 and %Max gives
// 10*80/100 = 8. The relative kinds take percent, so a tenth is entered as 10 and not as 0.1. ID 4
// stands first because the list follows the fifth value, not the ID.
constexpr CodeRowDef kAFQuantifierValueTypeRows[] = {
    {4, "Abs", "Absolute number", "Abs", 9, "Absolute number. Threshold value is left as given."},
    {1, "RelCondition", "Relative [%] to sum of frequencies (i.e. condition in conjunction with a state)", "%Cond", 19,
     "Relative to sum of frequencies in the source contingency table. Threshold value [%] is multiplied by 'sum of "
     "frequencies'/100"},
    {2, "RelAll", "Relative [%] to all objects", "%All", 29,
     "Relative to number of all rows in the data matrix. Threshold value [%] is multiplied by 'number of rows in the "
     "whole matrix'/100"},
    {3, "RelMax", "Relative [%] to max frequency", "%Max", 39,
     "Relative to maximal value in the source contingency table. Threshold value [%] is multiplied by 'the highest "
     "frequency'/100"},
};

constexpr CodeRowDef kACQuantifierSourceTypeRows[] = {
    {1, "Before", "'State before' frequencies", "Before", 10,
     "Quantifier test applied to the state-before set data only"},
    {2, "After", "'State after' frequencies", "After", 20, "Quantifier test applied to the state-after set data only"},
    {3, "DiffAbs", "Delta of absolute frequencies values", "FreqDeltaAbs", 30,
     "Quantifier test applied to the 4ft-table computed by substracting of corresponding frequencies"},
    {4, "DiffRel", "Delta of relative frequencies values", "FreqDeltaRel", 40,
     "Quantifier test applied to the 4ft-table computed by substracting of corresponding relative frequencies"},
    {5, "ValDiff", "Difference of interest-measures", "DiffVal", 50,
     "Test applied to the difference of interest-measures computed separately from each frequency table"},
    {6, "ValDiffAbs", "Absolute difference of interest-measures", "DiffValAbs", 60,
     "Test applied to the absolute difference of interest-measures computed separately from each frequency table"},
    {7, "ValRatio", "Ratio of interest-measures", "RatioVal", 70,
     "Test applied to the ratio of interest-measures computed separately from each frequency table"},
    {8, "ValRatioMax", "Higher of two ratios of interest-measures", "RatioValMax", 80,
     "Test applied to the higher of two ratios of interest-measures (after/before or before/after)"},
};

// IDs, labels, short names and fifth values equal those of kAFQuantifierTypeRows, row by row; a
// change to one list has to be weighed for the other. The second value of ID 12 differs,
// PEquivalence here and FoundedEquivalence there, so rows of the two lists correspond by ID and
// not by that text. The notes here give more formulas. For a=30, b=10, c=20, d=40, Double
// p-Implication gives 30/60 = 0.5 and p-Equivalence 70/100 = 0.7. Simple Deviation compares 1200
// with exp(sigma)*200, so it holds while sigma is below ln 6, about 1.79.
constexpr CodeRowDef kDFQuantifierTypeRows[] = {
    {1, "Sum", "Sum of frequencies", "SUM", 10, "Sum of frequencies from source contingency table"},
    {2, "Min", "Min frequency", "MIN", 20, "Minimal frequency from source contingency table"},
    {3, "Max", "Max frequency", "MAX", 30, "Maximal frequency from source contingency table"},
    {4, "PImplication", "p-Implication", "PIM", 40,
     "a/(a+b) >= p ... at least 100*p [%] of objects satisfying A satisfy also S"},
    {28, "AverageDifference", "Average Difference Dependence", "ADF", 48,
     "Relative difference in number of objects satisfying S among objects satisfying A to number objects saysfying S "
     "in the whole data matrix. Paramater p in <-1;inf), similar to the Lift(X->Y)= P(Y|X)/P(Y). It holds p= "
     "P(Y|X)/P(Y)-1."},
    {5, "AboveAverage", "Above Average Dependence", "AAD", 50,
     "Among objects satisfying A there are at least 100*p [%] more objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;inf)."},
    {6, "BelowAverage", "Below Average Dependence", "BAD", 60,
     "Among objects satisfying A there are at least 100*p [%] less objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;1>."},
    {29, "OAD", "Outside Average Dependence", "OAD", 62,
     "Among objects satisfying A, there is at least 100*p [%] more or less objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;1>."},
    {7, "LowerCriticalImplication", "Lower Critical Implication", "LCI", 70,
     "The binomical test rejects on the level alpha the null hypothesis P(S|A)<=p in favour of alternative P(S|A)>p"},
    {8, "UpperCriticalImplication", "Upper Critical Implication", "UCI", 80,
     "The binomical test does not reject on the level alpha the null hypothesis P(S|A)<=p in favour of alternative "
     "P(S|A)>p"},
    {9, "DoublePImplication", "Double p-Implication", "DPIM", 90,
     "a/(a+b+c) >= p ... at least 100*p [%] of objects satisfying A or S satisfy both A and S"},
    {10, "DoubleLowerCriticalImplication", "Double Lower Critical Implication", "DLCI", 100,
     "The binomical test rejects on the level alpha the null hypothesis P(AandS|AorS)<=p in favour of alternative "
     "P(AandS|AorS)>p"},
    {11, "DoubleUpperCriticalImplication", "Double Upper Critical Implication", "DUCI", 110,
     "The binomical test does not reject on the level alpha the null hypothesis P(AandS|AorS)<=p in favour of "
     "alternative P(AandS|AorS)>p"},
    {12, "PEquivalence", "p-Equivalence", "PEQ", 120,
     "(a+d)/n >= p ... at least 100*p [%] objects have the same truth value for A and S"},
    {13, "LowerCriticalEquivalence", "Lower Critical Equivalence", "LCE", 130,
     "The binomical test rejects on the level alpha the null hypothesis P(A and S have the same truth value)<=p in "
     "favour of alternative P(A and S have the same truth value)>p"},
    {14, "UpperCriticalEquivalence", "Upper Critical Equivalence", "UCE", 140,
     "The binomical test does not reject on the level alpha the null hypothesis P(A and S have the same truth "
     "value)<=p in favour of alternative P(A and S have the same truth value)>p"},
    {15, "SimpleDeviation", "Simple Deviation", "SID", 150, "a*d > exp(sigma)*b*c"},
    {16, "Fisher", "Fisher quantifier", "FSH", 160,
     "The one-sided Fisher test rejects on the level alpha the null hypothesis of independence of A and S in favour of "
     "the alternative of their positive logarithmic interaction"},
    {17, "ChiSq", "Chi-Squared quantifier", "CHI", 170,
     "The one-sided Fisher test asymptotically rejects on the level alpha the null hypothesis of independence of A and "
     "S in favour of the alternative of their positive logarithmic interaction"},
    {18, "AQ", "A-quantifier", "A-Q", 180, "-"},
    {19, "EQ", "E-quantifier", "E-Q", 190, "-"},
    {20, "afrequency", "a-frequency", "a (BASE)", 9000, "a-frequency (BASE) from source contingency table"},
    {21, "bfrequency", "b-frequency", "b", 9010, "b-frequency from source contingency table"},
    {22, "cfrequency", "c-frequency", "c", 9020, "c-frequency from source contingency table"},
    {23, "dfrequency", "d-frequency", "d", 9030, "d-frequency from source contingency table"},
    {24, "rfrequency", "r-frequency", "r", 9040, "r-frequency (a+ b) from source contingency table"},
    {25, "sfrequency", "s-frequency", "s", 9050, "s-frequency (c+ d) from source contingency table"},
    {26, "kfrequency", "k-frequency", "k", 9060, "k-frequency (a+ c) from source contingency table"},
    {27, "lfrequency", "l-frequency", "l", 9070, "l-frequency (b+ d) from source contingency table"},
};

// IDs and fifth values match kAFQuantifierValueTypeRows, but ID 3 is named RelFrequencyMax here
// and RelMax there, so a lookup by name cannot serve both. The base of the percentage matters: for
// a contingency table with the sum 80 and the highest frequency 50 in a matrix of 2000 rows, a
// threshold of 5 becomes 4 with %Cond, 100 with %All and 2.5 with %Max. The %All result exceeds
// the sum of the whole table, and the %Max result shows that a converted threshold need not be an
// integer.
constexpr CodeRowDef kDFQuantifierValueTypeRows[] = {
    {4, "Abs", "Absolute number", "Abs", 9, "Absolute number. Threshold value is left as given."},
    {1, "RelCondition", "Relative [%] to sum of frequencies (i.e. condition in conjunction with a set)", "%Cond", 19,
     "Relative to sum of frequencies in the source contingency table. Threshold value [%] is multiplied by 'sum of "
     "frequencies'/100"},
    {2, "RelAll", "Relative [%] to all objects", "%All", 29,
     "Relative to number of all rows in the data matrix. Threshold value [%] is multiplied by 'number of rows in the "
     "whole matrix'/100"},
    {3, "RelFrequencyMax", "Relative [%] to max frequency", "%Max", 39,
     "Relative to maximal value in the source contingency table. Threshold value [%] is multiplied by 'the highest "
     "frequency'/100"},
};

} // namespace

namespace CodeRows {

// Each span takes its length from its array, so a row added above needs no count changed here. The
// arrays have static storage, which keeps the spans valid for the whole run. With constinit the
// build fails if a span would need initialising at run time, and this is what lets other static
// initialisers read the lists. A const object at namespace scope is local to its file by default;
// the extern declarations in CodeRows.h give these names external linkage, so name and type must
// agree with them.
constinit const std::span<const CodeRowDef> tsAFQuantifierType = kAFQuantifierTypeRows;
constinit const std::span<const CodeRowDef> tsAFQuantifierValueType = kAFQuantifierValueTypeRows;
// This list has no counterpart among the DF tables below, which bring only quantifier types and
// value types.
constinit const std::span<const CodeRowDef> tsACQuantifierSourceType = kACQuantifierSourceTypeRows;
// The DF names refer to arrays of their own although most rows equal the AF ones, so an edit to
// one list does not reach the other.
constinit const std::span<const CodeRowDef> tsDFQuantifierType = kDFQuantifierTypeRows;
constinit const std::span<const CodeRowDef> tsDFQuantifierValueType = kDFQuantifierValueTypeRows;

} // namespace CodeRows
