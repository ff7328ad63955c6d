/*
 * Exposes one mutual influence between two attributes to Lua scripts as a wrapper around a
 * COVMutualDep. Two static tables list the properties and methods a script can reach. They point
 * either at members defined here or at templates of the base wrapper that are given a field of
 * CDBMutualDep. A wrapper either creates a new dependency from two attributes given by the script
 * or takes over an existing one, and the methods then reach it through GetMutualDep. Beyond plain
 * reading and writing, the class replaces the association rules derived from the influence and
 * counts how a set of hypotheses relates to it.
 */
#include "script/data/OVLuaMutualInfluence.h"

#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "binding/RaiseScriptError.h"
#include "model/DeleteObjectArrayWithProgress.h"
#include "model/OVAttribute.h"
#include "model/background/MutualInfluenceResults.h"
#include "model/background/OVMutualDep.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBMutualDep.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaLookup.h"
#include "script/tasks/MutualInfluenceCheckParams.h"
#include "script/tasks/OVLuaHypothesisGroup.h"
#include "script/tasks/OVLuaTask.h"

#include <lua.h>

namespace {

constexpr const char* kClass = COVLuaMutualInfluence::kClassName;
// These names are arrays with static storage because they serve as template arguments of SetText
// and SetCode below, where a string literal is not allowed.
constexpr char kDescription[] = "Description";
constexpr char kMutualInfluenceType[] = "MutualInfluenceType";
constexpr char kMutualInfluenceScopeType[] = "MutualInfluenceScopeType";
constexpr char kMutualInfluenceValidityType[] = "MutualInfluenceValidityType";

// Above this many rules their delete shows its progress.
constexpr int kRulesWithoutProgress = 50;

// Each constant is the address of one CodeRowOf instance, bound to one code field of the record.
// The three getters of a code share it and differ only in the selector CodeID, CodeName or
// CodeKey, so a further code field needs one such line and its table entries.
constexpr auto kTypeRow = &CodeRowOf<&CDBMutualDep::m_pMutualDepType>;
constexpr auto kScopeRow = &CodeRowOf<&CDBMutualDep::m_pMutualDepScopeType>;
constexpr auto kValidityRow = &CodeRowOf<&CDBMutualDep::m_pMutualDepValidityType>;

using W = COVLuaMutualInfluence;
using Wrap = COVLuaOVWrap;

// The entry after the getter is the setter, and null there leaves the property without one: only
// Description can be assigned. The attributes are given to the constructor and the rule count
// follows from the rules.
const COVLuaBind::SPropertyRefType kProperties[] = {
    {"AttributeRow", LuaMember(&W::GetAttributeRow), nullptr, kClass, "Attribute",
     "The first attribute of the pair the influence is based upon (row)"},
    {"AttributeCol", LuaMember(&W::GetAttributeCol), nullptr, kClass, "Attribute",
     "The second attribute of the pair the influence is based upon (column)"},
    {"Description", LuaMember(&W::GetDescription),
     LuaMember(&Wrap::SetText<&WriteField<&CDBMutualDep::m_strDescription>, kDescription>), kClass, "string",
     "Description of the influence"},
    {"BKFTAARuleCount", LuaMember(&W::GetBKFTAARuleCount), nullptr, kClass, "integer",
     "Number of the 4ft atomic association rules derived from the influence"},
};

// Type, scope and validity can each be read as code, name or key, but this table sets them by code
// only. The getters of the attributes and of the description are the same members that serve the
// properties above, so a change to one of them changes both ways of access.
const COVLuaBind::SMethodRefType kMethods[] = {
    {"canDelBKFTAARuleAll", LuaMember(&W::CanDelBKFTAARuleAll), kClass, nullptr, nullptr, "boolean", nullptr,
     "True when none of the 4ft atomic association rules of the influence is used, so that all can be deleted"},
    {"autoCreateDiagonalePositive", LuaMember(&W::AutoCreateDiagonalePositive), kClass, nullptr, nullptr, nullptr,
     nullptr, "Automatic creation of 4ft atomic association rules on the first diagonale (positive influence)"},
    {"autoCreateDiagonaleNegative", LuaMember(&W::AutoCreateDiagonaleNegative), kClass, nullptr, nullptr, nullptr,
     nullptr, "Automatic creation of 4ft atomic association rules on the second diagonale (negative influence)"},
    {"checkHypothesisArray", LuaMember(&W::CheckHypothesisArray), kClass, "luaTable", nullptr, "luaTable",
     "array of 5 counts",
     "Counts how the hypotheses of a task or of a group of hypotheses relate to the influence: the item n holds "
     "the number of hypotheses for which checkMutualInfluence gives n"},
    {"getAttributeRow", LuaMember(&W::GetAttributeRow), kClass, nullptr, nullptr, "Attribute", nullptr,
     "Returns the value of <a href=\"#AttributeRow\">AttributeRow</a> property"},
    {"getAttributeCol", LuaMember(&W::GetAttributeCol), kClass, nullptr, nullptr, "Attribute", nullptr,
     "Returns the value of <a href=\"#AttributeCol\">AttributeCol</a> property"},
    {"getDescription", LuaMember(&W::GetDescription), kClass, nullptr, nullptr, "string", nullptr,
     "Returns the value of <a href=\"#Description\">Description</a> property"},
    {"getMutualInfluenceTypeCode", LuaMember(&Wrap::GetCode<kTypeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the type of the influence"},
    {"getMutualInfluenceTypeName", LuaMember(&Wrap::GetCode<kTypeRow, Wrap::CodeName>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the name of the type of the influence"},
    {"getMutualInfluenceTypeKey", LuaMember(&Wrap::GetCode<kTypeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the type of the influence"},
    {"setMutualInfluenceTypeCode",
     LuaMember(&Wrap::SetCode<&WriteField<&CDBMutualDep::m_pMutualDepType>, &FindDBMutualDepTypeInMainMetabase,
                              kMutualInfluenceType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the type of the influence by its code"},
    {"getMutualInfluenceScopeTypeCode", LuaMember(&Wrap::GetCode<kScopeRow, Wrap::CodeID>), kClass, nullptr, nullptr,
     "integer", nullptr, "Returns the code of the scope of the influence"},
    {"getMutualInfluenceScopeTypeName", LuaMember(&Wrap::GetCode<kScopeRow, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr, "Returns the name of the scope of the influence"},
    {"getMutualInfluenceScopeTypeKey", LuaMember(&Wrap::GetCode<kScopeRow, Wrap::CodeKey>), kClass, nullptr, nullptr,
     "string", nullptr, "Returns the unique key of the scope of the influence"},
    {"setMutualInfluenceScopeTypeCode",
     LuaMember(&Wrap::SetCode<&WriteField<&CDBMutualDep::m_pMutualDepScopeType>,
                              &FindDBMutualDepScopeTypeInMainMetabase, kMutualInfluenceScopeType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the scope of the influence by its code"},
    {"getMutualInfluenceValidityTypeCode", LuaMember(&Wrap::GetCode<kValidityRow, Wrap::CodeID>), kClass, nullptr,
     nullptr, "integer", nullptr, "Returns the code of the validity of the influence"},
    {"getMutualInfluenceValidityTypeName", LuaMember(&Wrap::GetCode<kValidityRow, Wrap::CodeName>), kClass, nullptr,
     nullptr, "string", nullptr, "Returns the name of the validity of the influence"},
    {"getMutualInfluenceValidityTypeKey", LuaMember(&Wrap::GetCode<kValidityRow, Wrap::CodeKey>), kClass, nullptr,
     nullptr, "string", nullptr, "Returns the unique key of the validity of the influence"},
    {"setMutualInfluenceValidityTypeCode",
     LuaMember(&Wrap::SetCode<&WriteField<&CDBMutualDep::m_pMutualDepValidityType>,
                              &FindDBMutualDepValidityTypeInMainMetabase, kMutualInfluenceValidityType>),
     kClass, "integer", nullptr, nullptr, nullptr, "Sets the validity of the influence by its code"},
};

// The attribute of a required entry of the constructor's table, or null.
COVAttribute* ReadAttribute(lua_State* L, const char* key) {
    // Null stands for a missing entry, an entry without a wrapper and a wrapper without an
    // attribute alike. The error is left to the caller, which knows which of the two attributes it
    // asked for.
    COVLuaAttribute* pWrap = nullptr;
    if (!OVLuaTable::findKeyPtr(L, key, pWrap) || !pWrap)
        return nullptr;
    return pWrap->GetAttribute();
}

} // namespace

// The span only refers to the table, which has static storage and so outlives every use. Its
// length comes from the array, so a new entry needs no count to be adjusted.
std::span<const COVLuaBind::SPropertyRefType> COVLuaMutualInfluence::OwnProperties() {
    return kProperties;
}

std::span<const COVLuaBind::SMethodRefType> COVLuaMutualInfluence::OwnMethods() {
    return kMethods;
}

// @@luafnc: new
// @@luaname: pAttributeRow;Attribute;the first attribute of the pair (row)
// @@luaname: pAttributeCol;Attribute;the second attribute of the pair (column)
COVLuaMutualInfluence::COVLuaMutualInfluence(lua_State* L) : COVLuaOVWrapName(L) {
    // Both reads expect the argument table on the top of the stack, so nothing may be left above
    // it between them. The row is checked before the column is read: a call that lacks both
    // reports the first attribute.
    COVAttribute* pRow = ReadAttribute(L, "pAttributeRow");
    if (!pRow)
        RaiseScriptError(L, "COVLuaMutualInfluence::new - no first attribute specified");
    COVAttribute* pCol = ReadAttribute(L, "pAttributeCol");
    if (!pCol)
        RaiseScriptError(L, "COVLuaMutualInfluence::new - no second attribute specified");
    // The dependency is made only after both attributes were found, so a refused call creates
    // none.
    Attach(new COVMutualDep(pRow, pCol, nullptr, "-"));
}

// For a dependency that exists already: nothing is created and no attribute is checked here.
COVLuaMutualInfluence::COVLuaMutualInfluence(lua_State* L, COVMutualDep* pMutualDep) : COVLuaOVWrapName(L) {
    Attach(pMutualDep);
}

// The cast is not checked at run time. It holds because both constructors attach a COVMutualDep
// and nothing else.
COVMutualDep* COVLuaMutualInfluence::GetMutualDep() const {
    return static_cast<COVMutualDep*>(m_pObject);
}

int COVLuaMutualInfluence::GetAttributeRow(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaAttribute>::Push(L, GetMutualDep()->GetRowAttribute());
    return 1;
}

int COVLuaMutualInfluence::GetAttributeCol(lua_State* L) {
    CheckValid(L);
    OVLuaClass<COVLuaAttribute>::Push(L, GetMutualDep()->GetColAttribute());
    return 1;
}

int COVLuaMutualInfluence::GetDescription(lua_State* L) {
    CheckValid(L);
    // The text is pushed with its length, so an empty description gives an empty string rather
    // than nil.
    PushText(L, GetMutualDep()->GetRecord()->m_strDescription);
    return 1;
}

int COVLuaMutualInfluence::GetBKFTAARuleCount(lua_State* L) {
    CheckValid(L);
    // The size is taken from the current rules at each call, so it follows a re-creation of the
    // rules without any stored count.
    lua_pushinteger(L, GetMutualDep()->GetRules().GetSize());
    return 1;
}

int COVLuaMutualInfluence::CanDelBKFTAARuleAll(lua_State* L) {
    CheckValid(L);
    // This is the same test, with the same arguments, that AutoCreateDiagonale makes before it
    // replaces the rules, so a script can ask here first and avoid the error there. The two calls
    // must stay alike.
    lua_pushboolean(L, CanDeleteAll(GetMutualDep()->GetRules(), false));
    return 1;
}

int COVLuaMutualInfluence::AutoCreateDiagonalePositive(lua_State* L) {
    return AutoCreateDiagonale(L, "autoCreateDiagonalePositive",
                               "COVLuaMutualInfluence::AutoCreateBKFTAARuleDiagonalePositive", false);
}

int COVLuaMutualInfluence::AutoCreateDiagonaleNegative(lua_State* L) {
    return AutoCreateDiagonale(L, "autoCreateDiagonaleNegative",
                               "COVLuaMutualInfluence::AutoCreateBKFTAARuleDiagonaleNegative", true);
}

// Shared by both diagonals: the flag selects the diagonal, and the two names serve the call and
// the error text. The order matters: test that no rule is used, copy the list, delete the old
// rules, then generate. The generation runs only when the delete succeeded. Progress is asked for
// above the limit only: 50 rules are deleted without it, 51 with it.
int COVLuaMutualInfluence::AutoCreateDiagonale(lua_State* L, const char* method, const char* callName,
                                               bool bSecondDiagonal) {
    CWrapMethodCall call(L, *this, method, kLevelCallChange);
    COVMutualDep* pMutualDep = GetMutualDep();
    // Tested before anything is touched, so a refusal leaves the existing rules as they were.
    if (!CanDeleteAll(pMutualDep->GetRules(), false))
        RaiseError(L, std::string(callName) + " - could not re-create BKFTAARules because some of them are used");
    // The rules are walked in a list of their own: each delete takes its rule out of the dependency's.
    CExtObArray rules;
    // The list only borrows the rules; as their owner it would free them in addition to the delete
    // below.
    rules.SetOwning(false);
    // Walking the dependency's own list by index would miss rules: of three, deleting the one at 0
    // moves the third to index 1, and the second, now at 0, is passed over.
    for (int i = 0; i < pMutualDep->GetRules().GetSize(); ++i)
        rules.Add(pMutualDep->GetRules().GetAt(i));
    // New rules on top of old ones that were not deleted would be a mixture of two generations.
    if (!DeleteObjectArrayWithProgress(rules, rules.GetSize() > kRulesWithoutProgress, "Deleting old BKFTAARules...") ||
        !pMutualDep->GenerateBKFTAARules(bSecondDiagonal ? COVMutualDep::SecondDiagonal : COVMutualDep::FirstDiagonal))
        RaiseError(L, "Error creating BKFTAARules");
    // Failures raise an error instead of returning a value, so a script should not test this
    // result: 0 counts as true in Lua.
    lua_pushinteger(L, 0);
    return 1;
}

// @@luafnc: checkHypothesisArray
// @@luaname: pTask;Task;the task whose hypotheses are counted, and whose quantifiers decide whether they are all implicational;none: pHypothesisGroup decides
// @@luaname: pHypothesisGroup;HypothesisGroup;the group whose hypotheses are counted instead of the task's;none: the task's hypotheses
int COVLuaMutualInfluence::CheckHypothesisArray(lua_State* L) {
    CWrapMethodCall call(L, *this, "checkHypothesisArray", kLevelCallChange);
    CheckParamsTable(L, -1, "COVLuaMutualInfluence::CheckHypothesisArray");
    // Both entries are optional and the results of the two look-ups are not used, so the null set
    // here is what marks an entry as absent.
    COVLuaTask* pTaskWrap = nullptr;
    OVLuaTable::findKeyPtr(L, "pTask", pTaskWrap);
    COVLuaHypothesisGroup* pGroupWrap = nullptr;
    OVLuaTable::findKeyPtr(L, "pHypothesisGroup", pGroupWrap);
    if (!pTaskWrap && !pGroupWrap)
        RaiseError(L, "COVLuaMutualInfluence::CheckHypothesisArray - you have to specify task and/or group of "
                      "hypotheses");
    // Null when only a group is given. It is passed on to MakeMutualInfluenceCheckParams all the
    // same, so that function has to accept a null task.
    const COVTask* pTask = pTaskWrap ? pTaskWrap->GetTask() : nullptr;
    const CSortOVHypothesisOrderArray* pHypotheses = nullptr;
    // With both given, the group supplies the hypotheses and the task only the parameters of the
    // check. A task that is not a COVTaskTop supplies no hypotheses, and pHypotheses stays null.
    if (pGroupWrap)
        pHypotheses = &pGroupWrap->GetGroup()->GetMembers();
    else if (const auto* pTaskTop = dynamic_cast<const COVTaskTop*>(pTask))
        pHypotheses = &pTaskTop->GetHypotheses();
    const SMutualInfluenceCheckParams params = MakeMutualInfluenceCheckParams(pTask);
    // Set to zero at the start, so that without hypotheses the script still gets the full table,
    // filled with zeros.
    MutualInfluenceCounters counts{};
    if (pHypotheses)
        CountMutualInfluenceResults(*pHypotheses, GetMutualDep(), params, counts);
    // The table and one count at a time lie on the stack, since each count is popped as it is
    // stored.
    CheckStack(L, 3);
    lua_createtable(L, static_cast<int>(counts.size()), 0);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        lua_pushinteger(L, counts[i]);
        // With the count on top the table is at -2. Lua arrays start at 1, so counts[0] becomes
        // item 1 and counts[4] item 5, which matches the results checkMutualInfluence gives.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}
