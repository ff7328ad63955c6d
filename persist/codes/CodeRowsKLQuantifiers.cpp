// Built-in rows of the quantifier tables of KL and SDKL.

#include "persist/codes/CodeRows.h"

namespace {

// Stored settings and scripts name the kinds by these IDs, which is why later kinds were added out of turn.
constexpr CodeRowDef kKLQuantifierTypeRows[] = {
    {1, "Sum", "Sum of frequencies", "SUM", 10, "Sum of frequencies from given part of contingency table"},
    {2, "Min", "Min frequency", "MIN", 20, "Minimal frequency from given part of contingency table"},
    {3, "Max", "Max frequency", "MAX", 30, "Maximal frequency from given part of contingency table"},
    {4, "Avg", "Average frequency", "AVG", 40, "Average frequency from given part of contingency table"},
    {5, "Some", "Some frequency", "SOME", 50, "At least one frequency from given part of contingency table"},
    {16, "CramerV", "Cramer's V coefficient", "CRAMV", 66,
     "Cramer's V (association of two nominal variables) in <0;1> (the farther is value from 0 the more dependant)"},
    {14, "Kendall", "Kendall's TauB coefficient", "KEND", 68,
     "Kendall's TauB (coefficient of ordinal correlation of two variables) in <-1;1> (the farther is value from 0 the "
     "more dependant)"},
    {7, "ChiSq", "Chi-square test", "ChiSq", 70,
     "Chi-square test of similarity (the greater value the more dependant)"},
    {6, "Variation", "Variation from pattern", "VAR", 75, "Total variation from pattern"},
    {10, "ConditionalEntropy", "Conditional entropy H(C|R)", "H(C|R)", 100,
     "Conditional entropy of columns given rows (the lower value the more dependant <0;log2(L)>)"},
    {11, "InformationDependence", "Inf. dependence ID(R,C)", "ID(R,C)", 120,
     "Information dependence between rows and columns (the greater value the more dependant <0;1>)"},
    {13, "MutualInformation", "Mutual information MI(R,C) normalized", "MI(R,C)", 110,
     "Mutual information between rows and columns (the greater value the more dependant <0;1>)"},
    {15, "AsymetricInformation", "Asymetric information coefficient AIC(R,C)", "AIC(R,C)", 130,
     "Value of asymetric information coefficient Theta (the greater value the more dependant <0;1>)"},
    {9, "FncR", "Function - each row", "FncR", 9010, "Function with condition for every row (value in [%])"},
    {8, "FncS", "Function - sum of rows", "FncS", 9020,
     "Function with condition for sum of maximal values from rows (value in [%])"},
    {12, "User", "User-defined function", "USR", 9990, "User-defined function"},
    {17, "PattDiffSum", "PattDiffSum", "PDSUM", 170,
     "Sum of absolute values of differences of frequencies in the contingency table and a given pattern"},
    {18, "PattDiffMin", "PattDiffMin", "PDMIN", 180,
     "The minimal of absolute values of differences of frequencies in the contingency table and a given pattern"},
    {19, "PattDiffMax", "PattDiffMax", "PDMAX", 190,
     "The maximal of absolute values of differences of frequencies in the contingency table and a given pattern"},
};

// These kinds rescale the threshold and leave the table's frequencies alone, the reverse of
// kKLQuantifierKLTableValueTypeRows. By the row texts, a threshold of 5 becomes 5 * 200 / 100 = 10
// for RelCondition when the frequencies sum to 200, 5 * 1000 / 100 = 50 for RelAll in a matrix of
// 1000 rows, and 5 * 40 / 100 = 2 for RelFrequencyMax when the highest frequency is 40. Abs keeps
// 5. Abs carries ID 4 although it is listed first, so position in the array says nothing about the
// ID.
constexpr CodeRowDef kKLQuantifierValueTypeRows[] = {
    {4, "Abs", "Absolute number", "Abs", 9, "Absolute number. Threshold value is left as given."},
    {1, "RelCondition", "Relative [%] to sum of frequencies (i.e. condition)", "%Cond", 10,
     "Relative to sum of frequencies in the whole KL-table. Threshold value [%] is multiplied by 'sum of "
     "frequencies'/100"},
    {2, "RelAll", "Relative [%] to all objects", "%All", 29,
     "Relative to number of all rows in the data matrix. Threshold value [%] is multiplied by 'number of rows in the "
     "whole matrix'/100"},
    {3, "RelFrequencyMax", "Relative [%] to max frequency", "%Max", 39,
     "Relative to maximal frequency in the whole KL-table. Threshold value [%] is multiplied by 'the highest "
     "frequency'/100"},
};

// Here the frequencies are rescaled before use, while the threshold kinds have a table of their
// own. A frequency of 30 becomes 10 under RelCondition when 300 rows match the condition, 25 under
// RelRow when its row sums to 120, and 50 under RelCol when its column sums to 60. Abs has ID 1
// here but ID 4 in kKLQuantifierValueTypeRows, and ID 2 is RelCondition here but RelAll there, so
// an ID from one table must not be looked up in the other.
constexpr CodeRowDef kKLQuantifierKLTableValueTypeRows[] = {
    {1, "Abs", "Absolute number", "Abs", 10, "Absolute frequencies. Frequencies in histogram are left as given."},
    {2, "RelCondition", "Relative [%] to act condition", "%Cond", 20,
     "Relative frequencies to number of rows matching condition. Frequencies are divided by number of rows matching "
     "condition and multiplied by 100."},
    {3, "RelRow", "Relative [%] for each row", "%Row", 30,
     "Relative frequencies for each row. Each frequency is divided by the sum of frequencies in its row and multiplied "
     "by 100."},
    {4, "RelCol", "Relative [%] for each column", "%Col", 40,
     "Relative frequencies for each column. Each frequency is divided by the sum of frequencies in its column and "
     "multiplied by 100."},
};

// The IDs are this table's own; most differ from those of the same kinds in tsKLQuantifierType.
constexpr CodeRowDef kDKQuantifierTypeRows[] = {
    {1, "Sum", "Sum of frequencies", "SUM", 10, "Sum of frequencies from given part of source contingency table"},
    {4, "Min", "Min frequency", "MIN", 20, "Minimal frequency from given part of source contingency table"},
    {5, "Max", "Max frequency", "MAX", 30, "Maximal frequency from given part of source contingency table"},
    {6, "Avg", "Average frequency", "AVG", 40, "Average frequency from given part of source contingency table"},
    {7, "Some", "Some frequency", "SOME", 50, "At least one frequency from given part of source contingency table"},
    {16, "CramerV", "Cramer's V coefficient", "CRAMV", 900,
     "Cramer's V (association of two nominal variables) in <0;1> (the farther is value from 0 the more dependant)"},
    {14, "Kendall", "Kendall's TauB coefficient", "KEND", 910,
     "Value of TauB in <-1;1> (the farther is value from 0 the more dependant)"},
    {8, "ChiSq", "Chi-square test", "ChiSq", 1000,
     "Chi-square test of similarity (the greater value the more dependant)"},
    {11, "ConditionalEntropy", "Conditional entropy H(C|R)", "H(C|R)", 1030,
     "Conditional entropy of columns given rows (the lower value the more dependant <0;log2(L)>)"},
    {12, "InformationDependence", "Inf. dependence ID(R,C)", "ID(R,C)", 1051,
     "Information dependence between rows and columns (the greater value the more dependant <0;1>)"},
    {13, "MutualInformation", "Mutual information MI(R,C) normalized", "MI(R,C)", 1040,
     "Mutual information between rows and columns (the greater value the more dependant <0;1>)"},
    {15, "AsymetricInformation", "Asymetric information coefficient AIC(R,C)", "AIC(R,C)", 1060,
     "Value of asymetric information coefficient Theta (the greater value the more dependant <0;1>)"},
    {9, "FncS", "Function - sum of rows", "FncS", 9010,
     "Function with condition for sum of maximal values from rows (value in [%])"},
    {10, "FncR", "Function - each row", "FncR", 9020, "Function with condition for every row (value in [%])"},
    {3, "Variation", "Variation from pattern", "VAR", 9030, "Total variation of values from given pattern"},
    {2, "User", "User-defined function", "USR", 9999, "User-defined function"},
};

// IDs, names and short labels agree with kKLQuantifierValueTypeRows, so the two tables can be read
// alike; keep them in step when a kind is added. What differs is the base: RelCondition and
// RelFrequencyMax refer to the source KL-table, not to the whole one. A threshold of 20 becomes 20
// * 50 / 100 = 10 under RelCondition if the source table sums to 50. RelAll still uses the full
// data matrix, so with 1000 rows the same 20 becomes 200.
constexpr CodeRowDef kDKQuantifierValueTypeRows[] = {
    {4, "Abs", "Absolute number", "Abs", 9, "Absolute number. Threshold value is left as given."},
    {1, "RelCondition", "Relative [%] to sum of frequencies (i.e. condition in conjunction with a set)", "%Cond", 10,
     "Relative to sum of frequencies in the source KL-table. Threshold value [%] is multiplied by 'sum of "
     "frequencies'/100"},
    {2, "RelAll", "Relative [%] to all objects", "%All", 29,
     "Relative to number of all rows in the data matrix. Threshold value [%] is multiplied by 'number of rows in the "
     "whole matrix'/100"},
    {3, "RelFrequencyMax", "Relative [%] to max frequency", "%Max", 39,
     "Relative to maximal frequency in the source KL-table. Threshold value [%] is multiplied by 'the highest "
     "frequency'/100"},
};

} // namespace

namespace CodeRows {

// The span holds just the address and length of the array above, which has static storage, so no
// row is copied and the view stays valid for the whole run. Its length comes from the array, so a
// new row needs no count to be changed. With constinit the span must be initialized at compile
// time, so it is ready even for code that runs during the start-up of another source file.
constinit const std::span<const CodeRowDef> tsKLQuantifierType = kKLQuantifierTypeRows;
// The catalog registers these rows under type code 125, apart from the quantifier kinds at 124,
// since a quantifier's kind and the unit of its threshold are separate choices.
constinit const std::span<const CodeRowDef> tsKLQuantifierValueType = kKLQuantifierValueTypeRows;
// Registered as 154, far from its sister tables at 124 and 125, yet the base data load order
// places it between those two. The type code therefore does not tell when the rows are loaded.
constinit const std::span<const CodeRowDef> tsKLQuantifierKLTableValueType = kKLQuantifierKLTableValueTypeRows;
// An ID has to be read against the right table: 9 is FncS here but FncR in tsKLQuantifierType, and
// 2 is User here but Min there. The names do agree for the kinds both tables have, so a kind is
// carried over by name. PattDiffSum, PattDiffMin and PattDiffMax have no row here.
constinit const std::span<const CodeRowDef> tsDKQuantifierType = kDKQuantifierTypeRows;
// Although its IDs match those of tsKLQuantifierValueType, this is a table of its own with type
// code 127, so its texts can speak of the source table.
constinit const std::span<const CodeRowDef> tsDKQuantifierValueType = kDKQuantifierValueTypeRows;

} // namespace CodeRows
