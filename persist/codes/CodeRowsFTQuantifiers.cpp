// Built-in rows of the 4ft quantifier kinds, their threshold value types and the comparisons of a quantifier's
// value with its threshold.

#include "persist/codes/CodeRows.h"

namespace {

// The kinds are added in display groups, not by ID: 40 and 15, 16, 32, 31 come out of turn, and 13 is unused.
constexpr CodeRowDef kQuantifierTypeRows[] = {
    {1, "PImplication", "p-Implication", "PIM", 10,
     "a/(a+b) >= p ... at least 100*p [%] of objects satisfying A satisfy also S"},
    {2, "LowerCriticalImplication", "Lower Critical Implication", "LCI", 81,
     "The binomical test rejects on the level alpha the null hypothesis P(S|A)<=p in favour of alternative P(S|A)>p"},
    {3, "UpperCriticalImplication", "Upper Critical Implication", "UCI", 91,
     "The binomical test does not reject on the level alpha the null hypothesis P(S|A)<=p in favour of alternative "
     "P(S|A)>p"},
    {4, "DoublePImplication", "Double p-Implication", "DPIM", 101,
     "a/(a+b+c) >= p ... at least 100*p [%] of objects satisfying A or S satisfy both A and S"},
    {5, "DoubleLowerCriticalImplication", "Double Lower Critical Implication", "DLCI", 111,
     "The binomical test rejects on the level alpha the null hypothesis P(AandS|AorS)<=p in favour of alternative "
     "P(AandS|AorS)>p"},
    {6, "DoubleUpperCriticalImplication", "Double Upper Critical Implication", "DUCI", 121,
     "The binomical test does not reject on the level alpha the null hypothesis P(AandS|AorS)<=p in favour of "
     "alternative P(AandS|AorS)>p"},
    {7, "PEquivalence", "p-Equivalence", "PEQ", 131,
     "(a+d)/n >= p ... at least 100*p [%] objects have the same truth value for A and S"},
    {8, "LowerCriticalEquivalence", "Lower Critical Equivalence", "LCE", 141,
     "The binomical test rejects on the level alpha the null hypothesis P(A and S have the same truth value)<=p in "
     "favour of alternative P(A and S have the same truth value)>p"},
    {9, "UpperCriticalEquivalence", "Upper Critical Equivalence", "UCE", 151,
     "The binomical test does not reject on the level alpha the null hypothesis P(A and S have the same truth "
     "value)<=p in favour of alternative P(A and S have the same truth value)>p"},
    {10, "SimpleDeviation", "Simple Deviation", "SID", 161, "a*d > exp(delta)*b*c"},
    {11, "Fisher", "Fisher quantifier", "FSH", 171,
     "The one-sided Fisher test rejects on the level alpha the null hypothesis of independence of A and S in favour of "
     "the alternative of their positive logarithmic interaction"},
    {12, "ChiSq", "Chi-Square quantifier", "CHI", 181,
     "The Chi-Square test asymptotically rejects on the level alpha the null hypothesis of independence of A and S in "
     "favour of the alternative of their positive logarithmic interaction"},
    {14, "EQ", "E-quantifier", "E-Q", 201, "-"},
    {40, "ParaSeparation", "Paraconsistent separation", "PSep", 211,
     "Paraconsistent separation quantifier looking for (almost) separate A and S with truth-criterion of (1+p)*a<=b+c. "
     "It is recommend also to set-up a simple-frequency quantifier for (b+c) to assure some minimal sample size."},
    {15, "AboveAverage", "Above Average Dependence", "AAD", 51,
     "Among objects satisfying A, there is at least 100*p [%] more objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;inf)."},
    {16, "BelowAverage", "Below Average Dependence", "BAD", 61,
     "Among objects satisfying A, there is at least 100*p [%] less objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;1>."},
    {32, "OAD", "Outside Average Dependence", "OAD", 71,
     "Among objects satisfying A, there is at least 100*p [%] more or less objects satisfying S than there are objects "
     "satisfying S in the whole data matrix. Parameter p in <0;1>."},
    {31, "AverageDifference", "Average Difference Dependence", "ADF", 75,
     "Relative difference in number of objects satisfying S among objects satisfying A to number objects saysfying S "
     "in the whole data matrix. Paramater p in <-1;inf), similar to the Lift(X->Y)= P(Y|X)/P(Y). It holds p= "
     "P(Y|X)/P(Y)-1."},
    {17, "Support", "Support", "SUPP", 5, "a/(a+b+c+d) >= p ... at least 100*p [%] of objects satisfy both A and S"},
    {18, "BASE", "BASE", "BASE", 1010,
     "a >= BASE ... at least BASE-number of objects for dependency to be statistically relevant"},
    {19, "CEIL", "Ceiling", "CEIL", 1020,
     "a <= CEIL ... not more than CEIL-number of objects (i.e. not too 'obvious' dependency)"},
    {20, "afrequency", "a-frequency", "a", 2000, "a-frequency from contingency table"},
    {21, "bfrequency", "b-frequency", "b", 2010, "b-frequency from contingency table"},
    {22, "cfrequency", "c-frequency", "c", 2020, "c-frequency from contingency table"},
    {23, "dfrequency", "d-frequency", "d", 2030, "d-frequency from contingency table"},
    {24, "rfrequency", "r-frequency", "r", 2040, "r-frequency (a+b) from contingency table"},
    {25, "sfrequency", "s-frequency", "s", 2050, "s-frequency (c+d) from contingency table"},
    {26, "kfrequency", "k-frequency", "k", 2060, "k-frequency (a+c) from contingency table"},
    {27, "lfrequency", "l-frequency", "l", 2070, "l-frequency (b+d) from contingency table"},
    {41, "adfrequency", "ad-frequency", "ad", 2080, "ad-frequency (a+d) from contingency table"},
    {42, "bcfrequency", "bc-frequency", "bc", 2090, "bc-frequency (b+c) from contingency table"},
    {28, "Sum", "Sum of values", "SUM", 3010, "Sum of frequencies (n) from contingency table"},
    {29, "Min", "Min value", "MIN", 3020, "Minimal frequency from contingency table"},
    {30, "Max", "Max value", "MAX", 3030, "Maximal frequency from contingency table"},
    {33, "FreqDiffVal", "Frequency difference", "FDVal", 4000,
     "Frequency of corresponding category in histogram minus number of rows matching both antecedent and succedent"},
    {34, "FreqDiffRel", "Relative frequencies difference", "FDRel", 4040,
     "Difference of relative frequency of a corresponding category in histogram and confidence"},
    {35, "FreqDiffRelAbs", "Absolute value of relative frequencies difference", "FDRelAbs", 4050,
     "Absolute value of difference of relative frequency of a corresponding category in histogram and confidence"},
    {36, "FreqDiffRelRatio", "Ratio of relative frequencies", "FDRelRatio", 4060,
     "Ratio of relative frequency in histogram to relative frequency of succedent in rows matching antecedent (i.e. "
     "\"inverse Lift\")"},
    {37, "FreqDiffCat", "Relative frequencies of category difference", "FDCat", 4070,
     "Difference of relative frequency of category in histogram to the frequency of this category in the whole data "
     "and relative frequency of rows matching both antecedent and succedent to frequency of category in the whole "
     "data"},
    {38, "FreqDiffCatAbs", "Absolute value of relative frequencies of category difference", "FDCatAbs", 4080,
     "Absolute value of difference of relative frequency of category in histogram to the frequency of this category in "
     "the whole data and relative frequency of rows matching both antecedent and succedent to frequency of category in "
     "the whole data"},
    {39, "FreqDiffCatRatio", "Ratio of relative frequencies of category", "FDCatRatio", 4090,
     "Ratio of relative frequency of category in histogram to the frequency of this category in the whole data and "
     "relative frequency of rows matching both antecedent and succedent to frequency of category in the whole data"},
};

// The base of RelCondition is the sum a+b+c+d, since the four-field table counts the rows that
// match the condition; RelFrequencyMax takes the largest of the four. With a threshold of 10, 400
// rows matching the condition, 2000 rows in all and a highest frequency of 150, the value to
// compare with is 10 under Abs, 40 under RelCondition, 200 under RelAll and 15 under
// RelFrequencyMax. If the condition holds for the whole matrix, RelCondition and RelAll come to
// the same. Abs keeps ID 4 and still stands first, as in the CF and SDCF lists.
constexpr CodeRowDef kFTQuantifierValueTypeRows[] = {
    {4, "Abs", "Absolute number", "Abs", 9, "Absolute number. Threshold value is left as given."},
    {1, "RelCondition", "Relative [%] to act condition", "%Cond", 19,
     "Relative to number of rows matching condition. Threshold value [%] is multiplied by (number of rows matching "
     "condition)/100"},
    {2, "RelAll", "Relative [%] to all objects", "%All", 29,
     "Relative to number of all rows in the data matrix. Threshold value [%] is multiplied by (number of rows in the "
     "whole matrix)/100"},
    {3, "RelFrequencyMax", "Relative [%] to max frequency", "%Max", 39,
     "Relative to maximal frequency in the current contingency table. Threshold value [%] is multiplied by (the "
     "highest frequency)/100"},
};

constexpr CodeRowDef kCompareTypeRows[] = {
    {1, "Equal", "Equal", "=", 10, "Equal value"},
    {2, "Less", "Less than", "<", 20, "Less than"},
    {3, "LessOrEqual", "Less than or equal", "<=", 30, "Less than or equal"},
    {4, "Greater", "Greater than", ">", 40, "Greater than"},
    {5, "GreaterOrEqual", "Greater than or equal", ">=", 50, "Greater than or equal"},
    {6, "NotEqual", "Not equal", "<>", 60, "Not equal value"},
};

// The position of a name between the semicolons is part of the data: "p;;Alpha" puts p in the
// first place and Alpha in the third, with the second left free, and ";;;;Delta" puts Delta in the
// fifth. Dropping a semicolon would move a parameter to another place. A name has no fixed place:
// p is first for PImplication, fourth for BASE and fifth for AboveAverage, and Delta is third for
// EQ but fifth for SimpleDeviation. The list has one row for each kind in kQuantifierTypeRows, in
// the same order, so a new kind belongs in both.
constexpr FTQuantifierUsedParamsDef kQuantifierUsedParams[] = {
    {1, "p;"},       {2, "p;;Alpha"},    {3, "p;;Alpha"},    {4, "p;"},         {5, "p;;Alpha"}, {6, "p;;Alpha"},
    {7, "p;"},       {8, "p;;Alpha"},    {9, "p;;Alpha"},    {10, ";;;;Delta"}, {11, ";;Alpha"}, {12, ";;Alpha"},
    {14, ";;Delta"}, {40, ";;;;p"},      {15, ";;;;p"},      {16, ";;;;p"},     {32, ";;;;p"},   {31, ";;;;p"},
    {17, "p;;;;"},   {18, ";;count;p;"}, {19, ";;count;p;"}, {20, ""},          {21, ""},        {22, ""},
    {23, ""},        {24, ""},           {25, ""},           {26, ""},          {27, ""},        {41, ""},
    {42, ""},        {28, ""},           {29, ""},           {30, ""},          {33, ""},        {34, ""},
    {35, ""},        {36, ""},           {37, ""},           {38, ""},          {39, ""},
};

} // namespace

namespace CodeRows {

// For a=60, b=20, c=30, d=90, so n=200, PImplication is 60/80 = 0.75, DoublePImplication 60/110 =
// 0.55, PEquivalence 150/200 = 0.75 and Support 0.3. S holds for 90/200 = 0.45 of all rows, so
// AverageDifference is 0.75/0.45-1 = 0.67 and AboveAverage holds for p=0.5. SimpleDeviation
// compares 5400 with exp(delta)*600 and holds while delta is below ln 9, about 2.2. ParaSeparation
// fails even for p=0, as 60 is more than b+c = 50. Where a+b is 0, the quotient of PImplication is
// not defined.
constinit const std::span<const CodeRowDef> tsQuantifierType = kQuantifierTypeRows;
// IDs and names equal those of the CF and SDCF value types, but the position numbers are 9, 19, 29
// and 39 and the bases come from the four-field table, so the lists cannot simply be merged.
constinit const std::span<const CodeRowDef> tsFTQuantifierValueType = kFTQuantifierValueTypeRows;
// Some kinds have a direction written into their own text, such as a >= BASE and a <= CEIL; the
// rows here name the comparison separately from the kind.
constinit const std::span<const CodeRowDef> tsCompareType = kCompareTypeRows;
// Rows of another type than the code tables: an ID of tsQuantifierType with the layout of its
// parameters. Match them by ID, not by index, because the IDs are out of turn and 13 is missing:
// index 12 holds ID 14.
constinit const std::span<const FTQuantifierUsedParamsDef> FTQuantifierUsedParams = kQuantifierUsedParams;

} // namespace CodeRows
