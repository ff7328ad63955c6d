/*
 * Publishes to Lua the row counts and accuracy of a decision-forest hypothesis, and a method that
 * turns its classes into a data column. Two static tables tie script names to bound functions, and
 * OwnProperties and OwnMethods hand these tables out. The figures are free functions taking the
 * base type CDBWrap, which the base wrapper's GetValue receives as template arguments. A property
 * and the get method named after it share one such function, so the two cannot give different
 * values.
 */
#include "script/tasks/OVLuaHypothesisET.h"

#include "binding/OVLuaMembers.h"
#include "model/OVDataColumnHypotezaET.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "script/tasks/HypothesisColumn.h"

namespace {

constexpr const char* kClass = COVLuaHypothesisET::kClassName;

// The classification count: the rows covered, and of them the rows of the most frequent class of their leaf.
const CETCetnost& QualityOf(const CDBWrap& hypothesis) {
    // The cast is not checked at run time. It holds because the wrapper's constructor takes only a
    // COVHypothesisET and these functions are bound in this class's tables alone; binding one for
    // another hypothesis kind would read the wrong object.
    return static_cast<const COVHypothesisET&>(hypothesis).GetQuality();
}

int FrequencyTotal(const CDBWrap& hypothesis) {
    return QualityOf(hypothesis).GetAll();
}

int FrequencyClass(const CDBWrap& hypothesis) {
    return QualityOf(hypothesis).GetCorrect();
}

// The ratio comes from the same count object as the two frequencies, so it belongs to the same
// rows: 90 rows right of 120 read as 0.75. Zero rows are not tested for here.
double Quality(const CDBWrap& hypothesis) {
    return QualityOf(hypothesis).GetAccuracy();
}

using W = COVLuaHypothesisET;
using Wrap = COVLuaOVWrap;

// Each row binds a getter and leaves the next slot null. The accessor is fixed at compile time, so
// every figure gets its own instance of GetValue.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"FrequencyTotal", LuaMember(&Wrap::GetValue<&FrequencyTotal>), nullptr, kClass, "float",
     "Number of rows the hypothesis's figures count, by the task's testing type (Task ETree's "
     "<code>getTestingTypeCode</code>): tested on the training set (1), the rows of its condition, which the forest "
     "was grown on; tested by cross-validation (2), the same rows, each of them held out by one fold; tested by a "
     "random split (3), only the held-out rows of its condition, those outside the TestingDataSplitPercentage share "
     "of the table that the forest was grown on (of 435 rows split at 70, the 131 of the rest: 435 less the 304 of "
     "70 %, rounded down)"},
    {"FrequencyClass", LuaMember(&Wrap::GetValue<&FrequencyClass>), nullptr, kClass, "float",
     "Number of the rows of FrequencyTotal that the forest's best tree classifies right: of the training set, the "
     "rows of the most frequent class of their leaf; of a random split, the held-out rows of the class that their "
     "leaf gives (the class most frequent among the training rows of the leaf); of a cross-validation, the rows that "
     "the best tree grown without their fold classifies right. The frequencies of the forest's classes, leaves and "
     "splits count the same rows as FrequencyTotal: the held-out rows of a random split, and the rows the forest was "
     "grown on otherwise"},
    {"Quality", LuaMember(&Wrap::GetValue<&Quality>), nullptr, kClass, "float",
     "FrequencyClass / FrequencyTotal: the accuracy of the best tree on the rows it was grown on (training set), on "
     "the held-out rows (random split) or over the folds (cross-validation); undefined when FrequencyTotal is 0"},
};

// The getters are bound through the base wrapper, while createDerivedDataColumn is a member of
// this class because it needs its own argument handling.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"createDerivedDataColumn", LuaMember(&W::CreateDerivedDataColumn), kClass, "luaTable", nullptr,
     "<a href=\"DataColumn.html\">DataColumn</a>", nullptr,
     "Creates a column of the task's data table whose value in a row is the class the hypothesis gives the row, "
     "as the position from 1 of that category among the class attribute's categories; name is optional"},
    {"getFrequencyTotal", LuaMember(&Wrap::GetValue<&FrequencyTotal>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FrequencyTotal\">FrequencyTotal</a> property"},
    {"getFrequencyClass", LuaMember(&Wrap::GetValue<&FrequencyClass>), kClass, nullptr, nullptr, "integer", nullptr,
     "Returns the value of <a href=\"#FrequencyClass\">FrequencyClass</a> property"},
    {"getQuality", LuaMember(&Wrap::GetValue<&Quality>), kClass, nullptr, nullptr, "float", nullptr,
     "Returns the value of <a href=\"#Quality\">Quality</a> property"},
};

} // namespace

// The span refers to the static array and copies nothing, so the array has to outlive every use of
// it; a local array would dangle after the return.
std::span<const COVLuaBind::SPropertyRefType> COVLuaHypothesisET::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaHypothesisET::OwnMethods() {
    return kMethods;
}

COVLuaHypothesisET::COVLuaHypothesisET(lua_State* L, COVHypothesisET* pHypothesis) : COVLuaHypothesis(L, pHypothesis) {}

// @@luafnc: createDerivedDataColumn
// @@luaname: name;string;the name of the new column;the hypothesis's column name
int COVLuaHypothesisET::CreateDerivedDataColumn(lua_State* L) {
    // The shared helper does the work; this method supplies the name for its messages and a
    // factory for the column. The factory spells out its return type because it would otherwise be
    // deduced as the derived pointer.
    return CreateHypothesisColumn(
        *this, L, "COVLuaHypothesisET::CreateDerivedDataColumn",
        [](COVDataTable* pTable, const std::string& strName, COVHypothesis& hypothesis) -> COVDataColumn* {
            // The helper passes the hypothesis as its base type, and the cast back relies on this
            // wrapper holding a COVHypothesisET. The new column is returned as a raw pointer, and
            // nothing here deletes it.
            return new COVDataColumnHypotezaET(pTable, strName, &static_cast<COVHypothesisET&>(hypothesis));
        });
}
