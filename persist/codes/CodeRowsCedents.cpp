// Built-in rows of the cedent roles, the literal settings (coefficient kind, gace, basic or remaining), the Boolean
// operations of cedents, the action roles and states of attributes, and the binarisation kinds of ETree.

#include "persist/codes/CodeRows.h"

namespace {

// One list serves several kinds of task: 2 and 3 are the two sides of a 4ft rule, 5 and 6 the sets
// that are compared, 7 and 8 the parts that an action changes, and 9 to 14 are roles of attributes
// instead of conditions. ID 1 fits any role, and its position number, 9999, puts it behind the
// specific ones.
constexpr CodeRowDef kCedentTypeRows[] = {
    {1, "Cedent", "Cedent", "-", 9999, "Any cedent"},
    {2, "Antecedent", "Antecedent", "A", 10, "Left 4ft-cedent"},
    {3, "Succedent", "Succedent", "S", 20, "Right 4ft-cedent"},
    {4, "Condition", "Condition", "C", 30, "Condition"},
    {5, "FirstSet", "First set", "1", 40, "First set for difference"},
    {6, "SecondSet", "Second set", "2", 60, "Second set for difference"},
    {7, "AntecedentVar", "Variable antecedent", "Av", 70, "Action in antecedent"},
    {8, "SuccedentVar", "Variable succedent", "Sv", 80, "Action in succedent"},
    {9, "CFAttribute", "Histogram attribute", "CFA", 90, "Attribute used for calculation of CF-histogram"},
    {10, "KLAttributeRow", "Row attribute", "Row", 100, "Row attribute for KL-table"},
    {11, "KLAttributeCol", "Col attribute", "Col", 110, "Column attribut for KL-table"},
    {12, "ETAttribute", "ETree Attribute", "ETA", 120, "Attribute used in tree"},
    {13, "ETClass", "Class Attribute", "Class", 130, "Target class attribute"},
    {14, "MCAttribute", "Vector Attribute", "MCA", 140, "Attribute used in clustering"},
    {15, "ConditionedBy", "MI Conditioned be", "MIC", 160, "Condition for a mutual influence truthfullness scope"},
    {16, "NotInfluencedBy", "MI Not influenced by", "MINotInfl", 170,
     "Condition not influencing a mutual influence truthfullness"},
};

// For ordered categories 1 to 5 and lengths 1 to 2, Subset gives 5+10 = 15 sets and Sequence 5+4 =
// 9; CyclicalSequence adds {5,1} and gives 10. LeftCut gives {1} and {1,2}, RightCut {5} and
// {4,5}, and Cuts covers both sides. Sequences and cuts depend on the order of the categories,
// subsets do not. CyclicalSequence has the last ID but position number 31, which places it right
// after Sequence at 30.
constexpr CodeRowDef kCoefficientTypeRows[] = {
    {1, "Subset", "Subsets", "subset", 10, "All the subsets of categories from minimal up to maximal length"},
    {2, "OneCategory", "One category", "one", 20, "Only one selected category appears in literal"},
    {3, "Sequence", "Sequences", "seq", 30,
     "All the consecutive sequencies of categories from minimal up to maximal length"},
    {4, "Cuts", "Cuts", "cuts", 40, "All the cuts of categories from minimal up to maximal length"},
    {5, "LeftCut", "Left cuts", "lcut", 50, "All the left cuts of categories from minimal up to maximal length"},
    {6, "RightCut", "Right cuts", "rcut", 60, "All the right cuts of categories from minimal up to maximal length"},
    {7, "BooleanTrue", "Boolean true", "boolt", 9900, "Only category marked as 'TRUE'"},
    {8, "BooleanFalse", "Boolean false", "boolf", 9901, "Only category marked as 'FALSE'"},
    {9, "BooleanBoth", "Both boolean", "boola", 9902, "Both the boolean categories"},
    {10, "CyclicalSequence", "Cyclical sequences", "seqc", 31,
     "Same as the sequence plus overlapping combinations of first and last categories"},
};

// Both yields the literal and its negation, so 15 sets of categories lead to 30 literals instead
// of 15.
constexpr CodeRowDef kGaceTypeRows[] = {
    {1, "Positive", "Positive", "pos", 10, "Positive gace"},
    {2, "Negative", "Negative", "neg", 20, "Negative gace (negation)"},
    {3, "Both", "Both", "both", 30, "Both (positive and negative)"},
};

constexpr CodeRowDef kLiteralTypeRows[] = {
    {1, "Basic", "Basic", "B", 10, "Literal must be included in every cedent"},
    {2, "Remaining", "Remaining", "R", 20, "Literal is obligatory in cedent"},
};

// Negation has no row here because it belongs to the single literal, through the gace, and not to
// the way literals are joined.
constexpr CodeRowDef kBoolOpTypeRows[] = {
    {1, "Conjunction", "Conjunction", "Con", 10, "Logical operation of conjunction"},
    {2, "Disjunction", "Disjunction", "Dis", 20, "Logical operation of disjunction"},
};

// The short text "S" also stands for the succedent among the cedent types, so a short text can be
// read only together with its table.
constexpr CodeRowDef kActionTypeRows[] = {
    {1, "NotSet", "Not Set", "-", 9999, "Not set"},
    {2, "Stable", "Stable", "S", 10, "Stable with no action"},
    {3, "Variable", "Variable", "V", 20, "Variable with action possible"},
};

constexpr CodeRowDef kActionStateTypeRows[] = {
    {1, "NotSet", "Not set", "-", 9999, "Not set"},
    {2, "Before", "Before", "B", 10, "State before action"},
    {3, "After", "After", "A", 20, "State after action"},
};

// For categories a, b, c, d EqualNotEqual makes four attributes, one for each category against the
// rest. UpToAbove makes three: a against bcd, ab against cd, abc against d. A cut after d would
// leave nothing above it, hence the "minus one". UpToAbove relies on the order of the categories,
// which nominal attributes lack.
constexpr CodeRowDef kQuantityBinarizeTypeRows[] = {
    {1, "None", "None", "None", 10, "Not set"},
    {2, "EqualNotEqual", "Equal versus Not-equal", "=,<>", 20,
     "One category against all others. As many dichotimized attributes with categories '=' and '<>' as there is "
     "categories in the original attribute. Suitable for nominal attributes."},
    {3, "UpToAbove", "Up-to versus Above", "<=,>", 30,
     "Disjunction of all categories up to a certain category against all other categories. As many dichotomized "
     "attributes with categories '<=' and '>' as there is categories in the original attribute minus one. Suitable for "
     "ordinal and cardinal attributes."},
};

} // namespace

namespace CodeRows {

// The arrays sit in an unnamed namespace and cannot be named from other source files; these spans
// are the way to reach them.
constinit const std::span<const CodeRowDef> tsCedentType = kCedentTypeRows;
constinit const std::span<const CodeRowDef> tsCoefficientType = kCoefficientTypeRows;
constinit const std::span<const CodeRowDef> tsGaceType = kGaceTypeRows;
constinit const std::span<const CodeRowDef> tsLiteralType = kLiteralTypeRows;
constinit const std::span<const CodeRowDef> tsBoolOpType = kBoolOpTypeRows;
constinit const std::span<const CodeRowDef> tsActionType = kActionTypeRows;
constinit const std::span<const CodeRowDef> tsActionStateType = kActionStateTypeRows;
constinit const std::span<const CodeRowDef> tsQuantityBinarizeType = kQuantityBinarizeTypeRows;

} // namespace CodeRows
