// Built-in rows of the quantifier tables of CF and SDCF, and of the sources that the set-difference quantifiers
// are tested on.

#include "persist/codes/CodeRows.h"

namespace {

// The texts are also the names by which imported task files give a CF interest measure, so they stay as they
// are, "GeometricAverge" and the two "MedIA" short names included.
constexpr CodeRowDef kCFQuantifierTypeRows[] = {
    {1, "Sum", "Sum of frequencies", "SUM", 10, "Sum of frequencies from range of categories"},
    {2, "Min", "Min frequency", "MIN", 20, "Minimal frequency from range of categories"},
    {3, "Max", "Max frequency", "MAX", 30, "Maximal frequency from range of categories"},
    {4, "Avg", "Average frequency", "AVG", 40, "Average frequency from range of categories"},
    {5, "Some", "Some frequency", "SOME", 50, "At least one frequency from range of categories"},
    {6, "Var", "Variation from pattern", "VAR", 9000, "Total variation from given pattern"},
    {7, "Usr", "User-defined function", "USR", 9900, "User-defined function"},
    {8, "VariationRatio", "Variation ratio", "VNRA", 60, "Variation ratio = 1-f(modal)"},
    {9, "NominalVariation", "Nominal variation (norm)", "NVN", 70,
     "Nominal variation (norm) = suma(f_i*(1-f_i)) * K/(K-1), where f_i is frequency of the i-th category and K is "
     "number of categories"},
    {10, "DiscreteOrdinaryVariation", "Discrete ordinary variation (norm)", "DOVN", 80,
     "Discrete Ordinary Variation (norm) = 2*suma(F_i*(1-F_i))* 2/(K-1), where F_i is cumulative relative frequency of "
     "the i-th category and K is number of categories"},
    {11, "ArithmeticAverage", "Arithmetic average", "AVGA", 90,
     "Arithmetic average of cardinal values. Only for cardinal attributes."},
    {12, "GeometricAverge", "Geometric average", "AVGG", 100,
     "Geometric average of cardinal values. Only for cardinal attributes."},
    {13, "Variance", "Variance", "VARI", 110, "Variance of cardinal values. Only for cardinal attributes."},
    {14, "StDev", "Standard deviation", "STDEV", 120,
     "Standard deviation of cardinal values. Only for cardinal attributes."},
    {15, "Skewness", "Skewness", "SKEW", 130,
     "Skewness of distribution of cardinal values. Only for cardinal attributes."},
    {16, "Asymetry", "Asymetry", "ASYM", 140,
     "Asymetry coeficient of distribution of cardinal values. Only for cardinal attributes."},
    {17, "StepsUp", "Steps-up", "S-UP", 150,
     "Number of steps-up in frequency of adjectant categories from given range in histogram"},
    {18, "StepsDown", "Steps-down", "S-DN", 160,
     "Number of steps-down in frequency of adjectant categories from given range in histogram"},
    {19, "MedianIA", "Median-category index (absolute)", "MedIA", 85, "Index (absolute <1;K>) of the median category"},
    {20, "MedianIR", "Median-category index (relative)", "MedIA", 86, "Index (relative <0;1>) of the median category"},
    {21, "PattDiffSum", "PattDiffSum", "PDSUM", 170,
     "Sum of absolute values of differences of frequencies in the histogram and a given pattern"},
    {22, "PattDiffMin", "PattDiffMin", "PDMIN", 180,
     "The minimal of absolute values of differences of frequencies in the histogram and a given pattern"},
    {23, "PattDiffMax", "PattDiffMax", "PDMAX", 190,
     "The maximal of absolute values of differences of frequencies in the histogram and a given pattern"},
};

// A threshold means nothing without its row here, since three of the four rows turn it from a
// percentage into a frequency. A threshold of 20 on a histogram of 300 rows whose highest
// frequency is 120, in a matrix of 1000 rows, stays 20 under Abs, becomes 20*300/100 = 60 under
// RelCondition, 200 under RelAll and 24 under RelFrequencyMax. Abs stands first with the lowest
// position number, 5, although its ID is 4; stored settings that refer to IDs would change meaning
// if the rows were renumbered to look tidy.
constexpr CodeRowDef kCFQuantifierValueTypeRows[] = {
    {4, "Abs", "Absolute number", "Abs", 5, "Absolute number. Threshold value is left as given."},
    {1, "RelCondition", "Relative [%] to sum of frequencies (i.e. condition)", "%Cond", 10,
     "Relative to sum of frequencies in the whole histogram. Threshold value [%] is multiplied by 'sum of "
     "frequencies'/100"},
    {2, "RelAll", "Relative [%] to all objects", "%All", 20,
     "Relative to number of all rows in the data matrix. Threshold value [%] is multiplied by 'number of rows in the "
     "whole matrix'/100"},
    {3, "RelFrequencyMax", "Relative [%] to max frequency", "%Max", 30,
     "Relative to maximal frequency in the whole histogram. Threshold value [%] is multiplied by 'the highest "
     "frequency'/100"},
};

// These rows convert the frequencies of the histogram, while the value types above convert the
// threshold. The IDs are not interchangeable either: Abs is 1 here and 4 there, RelCondition is 2
// here and 1 there. Take a frequency of 30, with 200 rows matching the condition and 120 rows of
// that category in the whole matrix: it stays 30 under Abs, becomes 30/200*100 = 15 under
// RelCondition and 30/120*100 = 25 under RelCategory. RelCategory divides by a different number
// for each category, so its percentages need not add up to 100.
constexpr CodeRowDef kCFQuantifierHistogramValueTypeRows[] = {
    {1, "Abs", "Absolute number", "Abs", 10, "Absolute frequencies. Frequencies in histogram are left as given."},
    {2, "RelCondition", "Relative [%] to act condition", "%Cond", 20,
     "Relative frequencies to number of rows matching condition. Frequencies are divided by number of rows matching "
     "condition and multiplied by 100."},
    {3, "RelCategory", "Relative [%] for each category", "%Cat", 30,
     "Relative frequencies for each category (number of rows matching condition to number of all). Each frequency is "
     "divided by the corresponding frequency in the whole matrix and multiplied by 100."},
};

// The CF and SDCF tables of step counts hold the same rows, and so do those of step sizes: one list each.
constexpr CodeRowDef kQuantifierStepCountRows[] = {
    {1, "Abs", "Absolute number", "Abs", 10, "Absolute number of steps. Count value is left as given."},
    {2, "RelRange", "Relative [%] to act range", "%Rang", 20,
     "Relative to number of categories in the currently selected range- 1. Count value is multiplied by ('number of "
     "categories in current range minus 1')/100"},
    {3, "RelAll", "Relative [%] to all categories", "%All", 30,
     "Relative to number of all categories minus 1. Count value is multiplied by ('total number of categories minus "
     "1')/100"},
};

// The size decides how big a change between neighbouring categories must be to count as a step.
// With a size of 10, the required change is 10 under Abs, 5 after a previous frequency of 50, 100
// in a matrix of 1000 rows, 40 with 400 rows matching the condition, and 8 if the highest
// frequency is 80. RelFrequencyPrev is the one row whose base moves along the histogram; after a
// previous frequency of 0 the required change is 0 as well. RelAll has ID 3 here but 2 among the
// value types.
constexpr CodeRowDef kQuantifierStepSizeRows[] = {
    {1, "Abs", "Absolute number", "Abs", 10,
     "Change in frequency as an absolute number. Minimal step size is left as given."},
    {2, "RelFrequencyPrev", "Relative [%] to previous frequency", "%PREV", 20,
     "Relative to the previous frequency. Minimal step size is multiplied by (frequency of the previous category)/100"},
    {3, "RelAll", "Relative [%] to all objects", "%All", 30,
     "Relative to number of all rows in the data matrix. Minimal step size is multiplied by (number of rows in the "
     "whole matrix)/100"},
    {4, "RelCondition", "Relative [%] to act condition", "%Cond", 40,
     "Relative to number of rows matching condition. Minimal step size is multiplied by (number of rows matching "
     "condition)/100"},
    {5, "RelFrequencyMax", "Relative [%] to max frequency", "%Max", 50,
     "Relative to maximal frequency in the currently processed histogram. Minimal step size is multiplied by (the "
     "highest frequency in the whole histogram)/100"},
};

// IDs 1 to 18 agree with the CF table in kind, short text and position number, but the tables are
// not copies: ID 14 is named "StandardDeviation" here and "StDev" there, so a lookup by name does
// not carry over from one to the other. Both normed variations divide by K-1 and need at least two
// categories. For relative frequencies 0.5, 0, 0.5 the nominal one gives (0.25+0+0.25)*3/2 = 0.75,
// while the ordinary one, from cumulative 0.5, 0.5, 1, gives 2*(0.25+0.25)*2/2 = 1, because it
// also weighs how far apart the categories lie.
constexpr CodeRowDef kDCQuantifierTypeRows[] = {
    {1, "Sum", "Sum of frequencies", "SUM", 10, "Sum of frequencies from range of categories"},
    {2, "Min", "Min frequency", "MIN", 20, "Minimal frequency from range of categories"},
    {3, "Max", "Max frequency", "MAX", 30, "Maximal frequency from range of categories"},
    {4, "Avg", "Average frequency", "AVG", 40, "Average frequency from range of categories"},
    {5, "Some", "Some frequency", "SOME", 50, "At least one frequency from range categories"},
    {6, "Var", "Variation from pattern", "VAR", 9000, "Total variation from given pattern"},
    {7, "Usr", "User-defined function", "USR", 9900, "User-defined function"},
    {8, "VariationRatio", "Variation ratio", "VNRA", 60, "Variation ratio = 1-f(modal)"},
    {9, "NominalVariation", "Nominal variation (norm)", "NVN", 70,
     "Nominal variation (norm) = suma(f(i)*(1-f(i))) * K/(K-1)"},
    {10, "DiscreteOrdinaryVariation", "Discrete ordinary variation (norm)", "DOVN", 80,
     "Discrete Ordinary Variation (norm) = 2*suma(F(i)*(1-F(i))* 2/(K-1)"},
    {11, "ArithmeticAverage", "Arithmetic average", "AVGA", 90, "Arithmetic average of cardinal values"},
    {12, "GeometricAverage", "Geometric average", "AVGG", 100, "Geometric average of cardinal values"},
    {13, "Variance", "Variance", "VARI", 110, "Variance of cardinal values"},
    {14, "StandardDeviation", "Standard deviation", "STDEV", 120, "Standard deviation of cardinal values"},
    {15, "Skewness", "Skewness", "SKEW", 130, "Skewness of distribution of cardinal values"},
    {16, "Asymetry", "Asymetry", "ASYM", 140, "Asymetry coeficient of distribution of cardinal values"},
    {17, "StepsUp", "Steps-up", "S-UP", 150, "Number of steps-up in frequency of adjectant categories in histogram"},
    {18, "StepsDown", "Steps-down", "S-DN", 160,
     "Number of steps-down in frequency of adjectant categories in histogram"},
};

// The IDs and names match the CF value types, but the position numbers and the bases differ, which
// is why the list is separate. RelCondition counts the rows that meet the condition and belong to
// a set: if 400 rows meet the condition and 250 of them are in the set, a threshold of 20 becomes
// 20*250/100 = 50, not 80.
constexpr CodeRowDef kDCQuantifierValueTypeRows[] = {
    {4, "Abs", "Absolute number", "Abs", 9, "Absolute number. Threshold value is left as given."},
    {1, "RelCondition", "Relative [%] to sum of frequencies (i.e. condition in conjunction with a set)", "%Cond", 10,
     "Relative to sum of frequencies in the source histogram. Threshold value [%] is multiplied by 'sum of "
     "frequencies'/100"},
    {2, "RelAll", "Relative [%] to all objects", "%All", 29,
     "Relative to number of all rows in the data matrix. Threshold value [%] is multiplied by 'number of rows in the "
     "whole matrix'/100"},
    {3, "RelFrequencyMax", "Relative [%] to max frequency", "%Max", 39,
     "Relative to maximal value in the source histogram. Threshold value [%] is multiplied by 'the highest "
     "frequency'/100"},
};

// Rows 1 to 4 settle one frequency table first and measure that; rows 5 to 8 measure both tables
// and then combine the two results. The order matters. With first set (30, 10), second set (10,
// 20) and the maximum as measure, subtracting the second from the first gives the table (20, -10)
// and the result 20 for DiffAbs, but 30-20 = 10 for ValDiff. Swapping the sets turns that 10 into
// -10 and the ratio 1.5 into about 0.67, while ValDiffAbs stays 10 and ValRatioMax stays 1.5. The
// ratios need a measure other than zero as divisor.
constexpr CodeRowDef kSDQuantifierSourceTypeRows[] = {
    {1, "FirstSet", "First set frequencies", "FirstSet", 10, "Quantifier test applied to the first set data only"},
    {2, "SecondSet", "Second set frequencies", "SecondSet", 20, "Quantifier test applied to the second set data only"},
    {3, "DiffAbs", "Delta of absolute frequencies values", "FreqDeltaAbs", 30,
     "Quantifier test applied to the frequency table computed by substracting of corresponding frequencies"},
    {4, "DiffRel", "Delta of relative frequencies values", "FreqDeltaRel", 40,
     "Quantifier test applied to the frequency table computed by substracting of corresponding relative frequencies"},
    {5, "ValDiff", "Difference of interest-measures", "DiffVal", 50,
     "Test applied to the difference of quantifier values computed separately from each frequency table"},
    {6, "ValDiffAbs", "Absolute difference of interest-measures", "DiffValAbs", 60,
     "Test applied to the absolute difference of interest-measures computed separately from each frequency table"},
    {7, "ValRation", "Ratio of interest-measures", "RatioVal", 70,
     "Test applied to the ratio of interest-measures computed separately from each frequency table"},
    {8, "ValRatioMax", "Higher of ratios of interest-measures", "RatioValMax", 80,
     "Test applied to the higher of two ratios of interest-measures (im1/im2 or im2/im1)"},
};

} // namespace

namespace CodeRows {

// A span copies no rows: it points at the array above, which lives as long as the program, and
// takes its length from it, so a row added to the array needs no count changed here. With
// constinit the views are set at compile time and can be read even while other static objects are
// being initialised. A const variable of a namespace is private to its source file unless an
// extern declaration comes before it, so these definitions depend on the included header for being
// visible elsewhere.
constinit const std::span<const CodeRowDef> tsCFQuantifierType = kCFQuantifierTypeRows;
constinit const std::span<const CodeRowDef> tsCFQuantifierValueType = kCFQuantifierValueTypeRows;
constinit const std::span<const CodeRowDef> tsCFQuantifierHistogramValueType = kCFQuantifierHistogramValueTypeRows;
// Percentages of steps are taken from the categories minus 1, because K categories have K-1
// neighbouring pairs. A count of 50 in a range of 5 categories means 50*(5-1)/100 = 2 steps under
// RelRange; with 9 categories in all it means 4 under RelAll.
constinit const std::span<const CodeRowDef> tsCFQuantifierStepCountType = kQuantifierStepCountRows;
// Views the same array as the CF table, so an edit to a row reaches both. If the two should ever
// differ, this one needs an array of its own.
constinit const std::span<const CodeRowDef> tsDCQuantifierStepCountType = kQuantifierStepCountRows;
constinit const std::span<const CodeRowDef> tsCFQuantifierStepSizeType = kQuantifierStepSizeRows;
constinit const std::span<const CodeRowDef> tsDCQuantifierStepSizeType = kQuantifierStepSizeRows;
// Holds 18 kinds against 23 in the CF table: the two median indexes and the three pattern
// differences, IDs 19 to 23, have no row here.
constinit const std::span<const CodeRowDef> tsDCQuantifierType = kDCQuantifierTypeRows;
constinit const std::span<const CodeRowDef> tsDCQuantifierValueType = kDCQuantifierValueTypeRows;
constinit const std::span<const CodeRowDef> tsSDQuantifierSourceType = kSDQuantifierSourceTypeRows;

} // namespace CodeRows
