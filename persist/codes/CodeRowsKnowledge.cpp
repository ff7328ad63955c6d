// Built-in rows of the mutual dependencies of background knowledge, the meta-attribute kinds of the knowledge
// base, the analytic questions and the Contravo cases.

#include "persist/codes/CodeRows.h"

namespace {

// NotSet means nobody has entered anything yet, while Unknown, DontCare and None are answers in
// their own right, so they must not be folded into one empty state. The directed kinds come in
// positive and negative pairs: 6 and 7 relate the values of both attributes, 8 and 9 relate the
// row value to a relative frequency of the column attribute, and 10 and 11 do so for the
// truthfulness of the row attribute. The direction runs from row to column, so swapping the two
// attributes changes the meaning.
constexpr CodeRowDef kMutualDepTypeRows[] = {
    {1, "NotSet", "Not set", ".", 10, "Influence not set yet"},
    {2, "None", "None", "--", 1020, "No influence at all"},
    {3, "DontCare", "Don't care about influence", "x", 1030, "There maybe some influence but we don't care"},
    {4, "Unknown", "Unknown", "?", 1040, "There could be an influence, no details are known"},
    {5, "SomeInfluence", "Some influence", "Some", 50, "There is some influence but not examined in detail"},
    {6, "PositiveInfluence", "Positive influence", "Pos", 60,
     "If the row attribute increases then the column attribute increases too"},
    {7, "NegativeInfluence", "Negative influence", "Neg", 70,
     "If the row attribute increases then the column attribute decreases"},
    {8, "PositiveFrequency", "Positive frequency", "FreqPos", 80,
     "If the row attribute increases then the relative frequency of objects satisfying column attribute increases"},
    {9, "NegativeFrequency", "Negative frequency", "FreqNeg", 90,
     "If the row attribute increases then the relative frequency of objects satisfying column attribute decreases"},
    {10, "PositiveBoolean", "Positive boolean", "BoolPos", 100,
     "If truthfulness of the row attribute increases then relative frequency of true values of column attribute "
     "increases too"},
    {11, "NegativeBoolean", "Negative boolean", "BoolNeg", 110,
     "If truthfulness of the row attribute increases then relative frequency of true values of column attribute "
     "decreases"},
    {12, "Functional", "Functional", "Func", 120, "There is a strong function-like dependency"},
};

// Says where a dependency comes from, independently of its kind and its validity. As with the
// kinds, NotSet is an open entry and Unknown a given answer. Unknown has ID 2 here but 4 in
// kMutualDepTypeRows, where 2 means None.
constexpr CodeRowDef kMutualDepScopeTypeRows[] = {
    {1, "NotSet", "Not set", ".", 10, "Scope not set yet"},
    {2, "Unknown", "Unknown", "?", 1020, "Scope is unknown"},
    {3, "BackgroundKnowledge", "Background knowledge", "Bkgrnd", 30,
     "Dependency follows from the domain background knowledge"},
    {4, "DataSpecific", "Data specific", "Data", 40, "Dependency follows from data anomalies"},
};

// A rejected dependency keeps its own state and does not fall back to NotSet, so the fact that it
// was examined is not lost. Rejected says the dependency did not hold; it is not the same as the
// kind None, which states that there is no influence.
constexpr CodeRowDef kMutualDepValidityTypeRows[] = {
    {1, "NotSet", "Not set", ".", 10, "Validity not set yet"},
    {2, "Unknown", "Unknown", "?", 1020, "Validity not know"},
    {3, "Proven", "Proven", "Prvn", 30, "Dependency proven"},
    {4, "Rejected", "Rejected", "Rjctd", 40, "Dependency was rejected"},
};

// LowestValue and HighestValue mark the ends of the possible range, whereas ImportantValue marks a
// notable point without limiting anything.
constexpr CodeRowDef kMelevTypeRows[] = {
    {1, "ImportantValue", "Important value", "VALUE", 10,
     "An important value (e.g. 100 dgC for temperature of boiling water)"},
    {2, "LowestValue", "Lowest possible value", "LOWEST", 20, "Lowest possible value for attribute (e.g. 0 for age)"},
    {3, "HighestValue", "Highest possible value", "HIGHEST", 30,
     "Highest possible value for attribute (e.g. 366 for day of year)"},
};

// The two interval kinds can split the same data very differently. For the values 0, 1, 2 and 100
// and two intervals, equidistant cuts near 50 and puts three values in the first and one in the
// second, while equifrequency puts two in each.
constexpr CodeRowDef kMecatTypeRows[] = {
    {1, "Enumeration", "Enumeration", "ENUM", 10, "Autocreate categories as enumeration"},
    {2, "IntervalEquidistant", "Interval - equidistant", "INTDIST", 20,
     "Autocreate categories as equidistant intervals"},
    {3, "IntervalEquifrequency", "Interval - equifrequency", "INTFREQ", 30,
     "Autocreate categories as equifrequency intervals"},
};

// The question is whether the value of one object can change over time, not whether values differ
// between objects.
constexpr CodeRowDef kMetribVariabilityTypeRows[] = {
    {1, "Stable", "Stable", "Stable", 10, "Values are not supposed to change (e.g. place of birth, sex...)"},
    {2, "Variable", "Variable", "Variable", 20, "Values could change (e.g. weight, city of residence...)"},
};

// The kinds differ in two properties, sorting and counting. Nominal and Boolean have neither,
// Ordinal adds sorting, and Cardinal has both.
constexpr CodeRowDef kMetribValueTypeRows[] = {
    {1, "Nominal", "Nominal", "Nominal", 10, "Nominal values (not countable, not sortable)"},
    {2, "Boolean", "Boolean", "Bool", 20, "Boolean values (not countable, not sortable)"},
    {3, "Ordinal", "Ordinal", "Ordinal", 30, "Ordinal values (not countable, sortable)"},
    {4, "Cardinal", "Cardinal", "Cardinal", 40, "Cardinal values (countable, sortable)"},
};

// The IDs are not those of tsTaskSubType, except that FTDelvo is 1 in both: CFDelvo is 2 here and
// 7 there, and SDKLDelvo is 6 here and 8 there. The names in the second column are the same in
// both tables and can serve to translate between them. The short labels cannot, as RI4viDelvo is
// RI4vi here and DF there.
constexpr CodeRowDef kZeqTaskTypeRows[] = {
    {1, "FTDelvo", "4ftDelvo", "4ft", 10, "4ftDelvo Task"},
    {2, "CFDelvo", "CF-Delvo", "CF", 20, "CF-Delvo Task"},
    {3, "KLDelvo", "KL-Delvo", "KL", 30, "KL-Delvo Task"},
    {4, "RI4viDelvo", "RI4vi-Delvo", "RI4vi", 40, "RI4vi-Delvo Task"},
    {5, "SDCFDelvo", "SDCF-Delvo", "SDCF", 50, "SDCF-Delvo Task"},
    {6, "SDKLDelvo", "SDKL-Delvo", "SDKL", 60, "SDKL-Delvo Task"},
};

// IDs 1 to 5 say which part of a task the attributes are mapped to, while Quantifier and Filter
// map something other than attributes. Code that walks over attribute mappings must therefore tell
// the last two apart.
constexpr CodeRowDef kZeqMapTypeRows[] = {
    {1, "Antecedent", "Antecedent", "ANT", 10, "Mapping attributes to antecedent"},
    {2, "Succedent", "Succedent", "SUC", 20, "Mapping attributes to succedent"},
    {3, "Condition", "Condition", "CON", 30, "Mapping attributes to condition"},
    {4, "FirstSet", "FirstSet", "SD1", 40, "Mapping attributes to the firstset"},
    {5, "SecondSet", "SecondSet", "SD2", 50, "Mapping attributes to the secondset"},
    {6, "Quantifier", "Quantifier", "QUANT", 60, "Mapping of quantifier"},
    {7, "Filter", "Filter", "FILT", 70, "Mapping of filtering"},
};

// Despite its name, Processed stands for work still in progress, as its label says; finished work
// with results is Solved. DontCare is a decision to leave a combination out, unlike NotSet, where
// no decision was made.
constexpr CodeRowDef kZeqPatternGridFlagTypeRows[] = {
    {1, "NotSet", "Not set", "Not set", 10, "Influence not set yet"},
    {2, "DontCare", "Don't care", "Don't care", 20, "Not interested in this combination"},
    {3, "ToBeMined", "To be mined", "ToDo", 30, "Waiting for to be mined"},
    {4, "Processed", "Being processed", "Processed", 40, "Beeing processed"},
    {5, "Solved", "Solved", "Solved", 50, "Results obtained"},
};

// Randomizer starts from data that an evolution run has already generated, so the two are not
// interchangeable starting points.
constexpr CodeRowDef kCTCaseTypeRows[] = {
    {1, "Evolution", "Evolution", "Evo", 10, "Generating artificial data using evolutionary algorithm"},
    {2, "Randomizer", "Randomizer", "Rnd", 20, "Randomization of previously generated data using evolution algorithm"},
};

// RangeEnum keeps the whole range open and adds predefined values to it. With a range of 0 to 10
// and a predefined value 5, a 7 is still possible, while Enumeration with just 5 in its list would
// rule it out.
constexpr CodeRowDef kCTCharibTypeRows[] = {
    {1, "Enumeration", "Enumeration", "ENUM", 10, "Column could contain values only from a pre-defined list"},
    {2, "Range", "Range of values", "RANGE", 20, "Column with any value within a given range"},
    {3, "RangeEnum", "Range with predefined values", "RANGE_ENUM", 30,
     "Column with any value within a given range with some predefined values"},
};

// Init and Update both use a formula, but Init applies it for the starting values and Update goes
// on recomputing them. Copy also sets starting values, taken from existing data.
constexpr CodeRowDef kCTAssignTypeRows[] = {
    {1, "Random", "Random", "Rand", 10, "Column values generated randomly"},
    {2, "Init", "Initialized by formula", "Init", 20, "Column values initially computed by a mathematical formula"},
    {3, "Update", "Updated by formula", "Upd", 30, "Column values continuously updated by a mathematical formula"},
    {4, "Copy", "Copied from the underlying data", "Copy", 40,
     "Column values initialized by copying values from the underlying data"},
};

// Manually depends on another choice: by its text it suits columns of the kind Enumeration in
// kCTCharibTypeRows, since a frequency is given for each listed value.
constexpr CodeRowDef kCTDistributionTypeRows[] = {
    {1, "Uniform", "Uniform", "Uni", 10, "Uniform distribution of values across possible range"},
    {2, "Gaussian", "Gaussian", "Gauss", 20,
     "A bell-shaped distribution with defined mean value and standard deviation"},
    {3, "Manually", "Manually user-specified", "Manually", 30,
     "Manually specified frequencies (for enumerations only)"},
};

// With Permutation the values are generated once and then reordered. From 3, 1, 2 an individual
// may get 1, 2, 3 but not 1, 1, 2, so the frequency of each value stays the same for all
// individuals, which Random does not ensure.
constexpr CodeRowDef kCTDiversityTypeRows[] = {
    {1, "Random", "Random", "Rnd", 10, "Randomly generated values for each individual"},
    {2, "Permutation", "Permutation", "Permut", 20, "Permutation of a one-time pregenerated random values"},
};

} // namespace

namespace CodeRows {

// The catalog registers this table for every database, and exports it as MutualInfluenceType.
constinit const std::span<const CodeRowDef> tsMutualDepType = kMutualDepTypeRows;
constinit const std::span<const CodeRowDef> tsMutualDepScopeType = kMutualDepScopeTypeRows;
constinit const std::span<const CodeRowDef> tsMutualDepValidityType = kMutualDepValidityTypeRows;
// This table and tsMecatType, tsMetribVariabilityType and tsMetribValueType are the four that the
// catalog gives to the knowledge base with the load rule Never, so the base data load order leaves
// them out.
constinit const std::span<const CodeRowDef> tsMelevType = kMelevTypeRows;
constinit const std::span<const CodeRowDef> tsMecatType = kMecatTypeRows;
constinit const std::span<const CodeRowDef> tsMetribVariabilityType = kMetribVariabilityTypeRows;
constinit const std::span<const CodeRowDef> tsMetribValueType = kMetribValueTypeRows;
// This table and tsZeqMapType are kept in every database, while tsZeqPatternGridFlagType belongs
// to the metabase alone.
constinit const std::span<const CodeRowDef> tsZeqTaskType = kZeqTaskTypeRows;
constinit const std::span<const CodeRowDef> tsZeqMapType = kZeqMapTypeRows;
constinit const std::span<const CodeRowDef> tsZeqPatternGridFlagType = kZeqPatternGridFlagTypeRows;
// The catalog ties this and the four tables below to the Contravo module through their load rule.
constinit const std::span<const CodeRowDef> tsCTCaseType = kCTCaseTypeRows;
constinit const std::span<const CodeRowDef> tsCTCharibType = kCTCharibTypeRows;
constinit const std::span<const CodeRowDef> tsCTAssignType = kCTAssignTypeRows;
constinit const std::span<const CodeRowDef> tsCTDistributionType = kCTDistributionTypeRows;
constinit const std::span<const CodeRowDef> tsCTDiversityType = kCTDiversityTypeRows;

} // namespace CodeRows
