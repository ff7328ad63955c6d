/*
 * Builds the model objects for the stored hypotheses of a task and gives them their loading, text
 * output, comparison and deletion. CreateTaskHypotheses walks the task's records, CreateHypothesis
 * chooses the class by the task's subtype, and InitFromDB enters the object in its task's list and
 * fills its cedents. Plain text, HTML and JSON are all put together from the same part lists, one
 * per role, while the literals of the cedents decide whether the optional sections appear.
 * Comparisons work on those lists too, so texts and comparisons have meaning only after loading.
 */
#include "model/hypotheses/OVHypothesis.h"

#include "base/MessageBoxes.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/TagOVObjectMap.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/hypotheses/OVHypothesisAF.h"
#include "model/hypotheses/OVHypothesisCF.h"
#include "model/hypotheses/OVHypothesisDC.h"
#include "model/hypotheses/OVHypothesisDF.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "model/hypotheses/OVHypothesisDK.h"
#include "model/hypotheses/OVHypothesisFT.h"
#include "model/hypotheses/OVHypothesisKL.h"
#include "model/hypotheses/OVHypothesisMC.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBFTLiteral.h"
#include "persist/tasks/DBTask.h"

namespace {

// The three signs are spelled as UTF-8 bytes, so the texts do not depend on the encoding in which
// the source is saved.
constexpr char kConnective[] = ">\xC3\xB7<";
constexpr char kTimes[] = " \xC3\x97 ";
constexpr char kNegation[] = "\xC2\xAC";

// The names of each cedent, in the order of the roles.
struct CedentNames {
    HypothesisRole role;
    const char* pszValue;
    const char* pszLiterals;
    const char* pszParts;
};
// The loops over this table also set up the cedents in the constructor and load the parts in
// InitFromDB. A role without a row here would keep a cedent that knows no hypothesis and a part
// list that is not loaded. Each row carries its role, so lookups do not depend on the position of
// a row.
constexpr CedentNames kCedentNames[] = {
    {HypothesisRole::Antecedent, "FTAntecedent", "FTAntecedentLiteralI", "FTAntecedentBagI"},
    {HypothesisRole::Succedent, "FTSuccedent", "FTSuccedentLiteralI", "FTSuccedentBagI"},
    {HypothesisRole::Condition, "FTCondition", "FTConditionLiteralI", "FTConditionBagI"},
    {HypothesisRole::FirstSet, "FTFirstSet", "FTFirstSetLiteralI", "FTFirstSetBagI"},
    {HypothesisRole::SecondSet, "FTSecondSet", "FTSecondSetLiteralI", "FTSecondSetBagI"},
    {HypothesisRole::AntecedentVarBefore, "FTAntecedentVarBefore", "FTAntVarBeforeLiteralI",
     "FTAntecedentVarBeforeBagI"},
    {HypothesisRole::AntecedentVarAfter, "FTAntecedentVarAfter", "FTAntVarAfterLiteralI", "FTAntecedentVarAfterBagI"},
    {HypothesisRole::SuccedentVarBefore, "FTSuccedentVarBefore", "FTSucVarBeforeLiteralI", "FTSuccedentVarBeforeBagI"},
    {HypothesisRole::SuccedentVarAfter, "FTSuccedentVarAfter", "FTSucVarAfterLiteralI", "FTSuccedentVarAfterBagI"},
};

// The SD construction types of the sets.
constexpr long kJoinedSet = 2;
// A task with another construction type, or with none, falls through to the plain form that shows
// both sets.
constexpr long kInverseSet = 3;

// Comparing instead of subtracting keeps the sign right where a difference would overflow: 3
// against 7 gives -1, 7 against 7 gives 0.
int CompareLongs(long nFirst, long nSecond) {
    return nFirst < nSecond ? -1 : (nFirst > nSecond ? 1 : 0);
}

// The task types whose hypotheses are 4ft hypotheses.
constexpr long kFourFoldTypes[] = {1, 3};

// The procedures whose hypotheses hang a detail row on the header: a header without it makes no hypothesis.
struct DetailHypothesisRow {
    long nTaskType;
    COVHypothesis* (*make)(CDBHypothesis* pRecord, COVTaskTop* pTask);
};

// Detail::kHeaderLink is a pointer to the member of the header record that leads to the detail
// row, so one template serves every class that names its own link. A null link gives nullptr
// without a message, unlike an unknown task type in CreateHypothesis.
template <class Hypothesis> COVHypothesis* MakeWithDetail(CDBHypothesis* pRecord, COVTaskTop* pTask) {
    using Detail = typename Hypothesis::Detail;
    return pRecord->*Detail::kHeaderLink != nullptr ? new Hypothesis(pTask, pRecord) : nullptr;
}

// Keyed by the ID of the task's subtype. Each ID stands here once and none is among
// kFourFoldTypes, so the order of the rows has no effect. A procedure without a row ends in the
// error message of CreateHypothesis. Type 12 has a maker of its own instead of the template.
constexpr DetailHypothesisRow kDetailHypotheses[] = {
    {9, &MakeWithDetail<COVHypothesisDF>}, {11, &MakeWithDetail<COVHypothesisAF>},
    {7, &MakeWithDetail<COVHypothesisCF>}, {10, &MakeWithDetail<COVHypothesisDC>},
    {6, &MakeWithDetail<COVHypothesisKL>}, {8, &MakeWithDetail<COVHypothesisDK>},
    {12, &MakeETHypothesis},
    {13, &MakeWithDetail<COVHypothesisMC>},
};

// Taking the array by reference lets the compiler deduce N, so a longer list of types needs no
// change here.
template <std::size_t N> bool IsOneOf(long nValue, const long (&values)[N]) {
    for (long nCandidate : values) {
        if (nCandidate == nValue) {
            return true;
        }
    }
    return false;
}

} // namespace

// Sets just the admitted relations; the other switches keep the zeros of their initialisers in the
// class.
SMutualInfluenceCheckParams::SMutualInfluenceCheckParams() {
    antecedent[RelationEqual] = antecedent[RelationNarrower] = 1;
    succedent[RelationEqual] = 1;
    condition[RelationEqual] = 1;
}

// An unknown mode returns with the switches as they were, although both values are already stored.
// With a known mode and an implicational value other than 0 or 1, antecedent and condition are set
// but the succedent keeps its earlier switches. For example, SetMode(0, 1) gives the succedent {1,
// 1, 1, 1, 0}, SetMode(1, 1) gives it {1, 1, 0, 0, 0}, and SetMode(0, 2) leaves it alone.
void SMutualInfluenceCheckParams::SetMode(int nNewMode, int nNewAllImplicational) {
    nMode = nNewMode;
    nAllImplicational = nNewAllImplicational;
    if (nMode != 0 && nMode != 1) {
        return;
    }
    antecedent = {1, 1, 0, 0, 0};
    condition = nMode == 0 ? CategoryRelationSwitches{1, 0, 0, 0, 0} : CategoryRelationSwitches{1, 1, 0, 0, 0};
    if (nAllImplicational != 0 && nAllImplicational != 1) {
        return;
    }
    if (nMode == 0) {
        succedent =
            nAllImplicational == 1 ? CategoryRelationSwitches{1, 1, 1, 1, 0} : CategoryRelationSwitches{1, 0, 0, 0, 0};
    } else {
        // The check above has let only 0 or 1 through, so the value can serve directly as the
        // second switch.
        succedent = {1, nAllImplicational, 0, 0, 0};
    }
}

// Each part stands both in m_allParts and in the list of its role. The common list is made
// non-owning so that a part is not freed twice. The cedents are default-constructed elements of an
// array and therefore learn their hypothesis and role here.
COVHypothesis::COVHypothesis(COVTaskTop* pTask, CDBHypothesis* pRecord) : CDBWrap(pRecord), m_pTask(pTask) {
    m_allParts.SetOwning(false);
    for (const CedentNames& names : kCedentNames) {
        m_cedents[Index(names.role)].SetHypothesis(this, names.role);
    }
}

COVHypothesis::~COVHypothesis() {
    // The lists free their parts and the cedents their literals; none of them touches another as it goes.
    m_allParts.RemoveAll();
}

// The constructor accepts only a CDBHypothesis, which is what makes the unchecked downcast hold.
CDBHypothesis* COVHypothesis::GetRecord() const {
    return static_cast<CDBHypothesis*>(m_pDBObject);
}

// The result can be null; CreateHypothesis reads the same field and treats null as type 0.
CDBTaskSubType* COVHypothesis::GetTaskType() const {
    return m_pTask->GetRecord()->m_pTaskSubType;
}

// Stops at the first cedent that refuses, and the hypothesis's own row is then not deleted. The
// cedents before it have already been through their Delete, so false does not mean that nothing
// was done.
bool COVHypothesis::Delete() {
    for (COVFTCedent& cedent : m_cedents) {
        if (!cedent.Delete()) {
            return false;
        }
    }
    return CDBWrap::Delete();
}

// Validity is membership in the task's list, so it follows Attach and Detach and says nothing
// about the content of the record.
bool COVHypothesis::IsValid() const {
    return IsInModelArray(m_pTask->GetHypotheses(), this);
}

// Names are matched without regard to case. GetText is virtual, so the empty name and "Name" give
// the line of the derived class, while a cedent name gives the parts of that one role. Names not
// matched here go to the base class, so a column with one of these names would be hidden by them.
bool COVHypothesis::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetText();
        return true;
    }
    for (const CedentNames& names : kCedentNames) {
        if (CompareNoCase(strName, names.pszValue) == 0) {
            strText = GetPartList(names.role).GetText();
            return true;
        }
    }
    return CDBWrap::GetParam(strText, strName);
}

// The base class is asked first, so its names win over the ones added here. The map is local and
// built anew on each call, but it holds the addresses of member arrays. The caller therefore gets
// an array that belongs to the hypothesis and must not outlive it.
bool COVHypothesis::GetArray(CExtObArray*& pArray, std::string_view strName) {
    if (CDBWrap::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVHypothesis.Array");
    for (const CedentNames& names : kCedentNames) {
        arrays.AddArray(names.pszLiterals, &GetCedent(names.role).GetLiterals());
    }
    arrays.AddArray("FTCedentBagI", &m_allParts);
    for (const CedentNames& names : kCedentNames) {
        arrays.AddArray(names.pszParts, &GetPartList(names.role));
    }
    return arrays.FindArray(strName, pArray);
}

void COVHypothesis::Attach() {
    m_pTask->AddHypothesis(this);
    CDBWrap::Attach();
}

void COVHypothesis::Detach() {
    m_pTask->RemoveHypothesis(this);
    CDBWrap::Detach();
}

// The hypothesis enters its task's list before anything is loaded. On false this method does not
// detach it again, and whatever was loaded up to the failure stays in place.
bool COVHypothesis::InitFromDB() {
    Attach();
    for (const CedentNames& names : kCedentNames) {
        if (!LoadFTCedentParts(this, names.role)) {
            return false;
        }
    }
    // A second loop is needed because the literals look for their parts: the parts of all roles
    // must be there before the first literal is read.
    for (COVFTCedent& cedent : m_cedents) {
        if (!cedent.LoadLiterals()) {
            return false;
        }
    }
    return true;
}

// A role named twice in the list is counted twice.
int COVHypothesis::CountLiterals(std::initializer_list<HypothesisRole> roles) const {
    int nCount = 0;
    for (HypothesisRole role : roles) {
        nCount += GetCedent(role).GetLiterals().GetSize();
    }
    return nCount;
}

// Counts the cedents of all roles; a derived class that uses only some of them can override this
// with CountLiterals.
int COVHypothesis::GetLiteralCount() const {
    int nCount = 0;
    for (const COVFTCedent& cedent : m_cedents) {
        nCount += cedent.GetLiterals().GetSize();
    }
    return nCount;
}

// With the texts A and S for antecedent and succedent, B and C for the antecedent's variable parts
// and D for the condition, the line reads "A (B -> C) >÷< S / D". If only one side of a variable
// part has literals, the brackets and the arrow are still written around both.
std::string COVHypothesis::GetText() const {
    // The variable parts of an action rule: " (before -> after)" when either side has literals.
    const auto variablePart = [this](HypothesisRole before, HypothesisRole after) {
        if (!HasLiterals(before) && !HasLiterals(after)) {
            return std::string();
        }
        return " (" + GetPartList(before).GetText() + " -> " + GetPartList(after).GetText() + ")";
    };
    std::string strText = GetPartList(HypothesisRole::Antecedent).GetText() +
                          variablePart(HypothesisRole::AntecedentVarBefore, HypothesisRole::AntecedentVarAfter) + " " +
                          kConnective + " " + GetPartList(HypothesisRole::Succedent).GetText() +
                          variablePart(HypothesisRole::SuccedentVarBefore, HypothesisRole::SuccedentVarAfter);
    AppendSetsText(strText);
    AppendConditionText(strText);
    return strText;
}

// For set texts F and G, the default form is " : F × G". The inverse form is " : F × ¬Set1" and
// leaves out the text of the second set, because that set is given by the first one.
void COVHypothesis::AppendSetsText(std::string& strText) const {
    if (!HasLiterals(HypothesisRole::FirstSet) && !HasLiterals(HypothesisRole::SecondSet)) {
        return;
    }
    const CDBObject* pConstruction = m_pTask->GetSDConstructionType();
    // A task without a construction type is treated like type 1, which takes the last branch
    // below.
    const long nConstruction = pConstruction != nullptr ? pConstruction->GetID() : 1;
    strText += " : " + GetPartList(HypothesisRole::FirstSet).GetText() + kTimes;
    if (nConstruction == kJoinedSet) {
        strText += " Set1+ " + GetPartList(HypothesisRole::SecondSet).GetText();
    } else if (nConstruction == kInverseSet) {
        strText += std::string(kNegation) + "Set1";
    } else {
        strText += GetPartList(HypothesisRole::SecondSet).GetText();
    }
}

// FillHighlights is virtual, so a derived class changes its HTML by overriding that method alone.
std::string COVHypothesis::GetHTMLText() const {
    CHypothesisHighlightArray highlights;
    FillHighlights(highlights);
    return highlights.GetHTML();
}

// The closing brace is added last so that the condition, when there is one, still lands inside the
// object. Antecedent and succedent are written even when they have no literals.
std::string COVHypothesis::GetJSONText() const {
    std::string strText = "{\"Antecedent\":" + GetPartList(HypothesisRole::Antecedent).GetJSONText() +
                          ",\"Succedent\":" + GetPartList(HypothesisRole::Succedent).GetJSONText();
    AppendConditionJSON(strText);
    return strText + "}";
}

void COVHypothesis::FillHighlights(CHypothesisHighlightArray& highlights) const {
    GetPartList(HypothesisRole::Antecedent).AppendHighlights(highlights, this);
    highlights.AddPlain(this, std::string(" ") + kConnective + " ");
    GetPartList(HypothesisRole::Succedent).AppendHighlights(highlights, this);
    AppendSetsHighlights(highlights);
    AppendConditionHighlights(highlights);
}

// Takes the same branches as AppendSetsText, so a new construction type has to be added in both.
// The joined form is worded differently here: "Set1 & " instead of "Set1+ ".
void COVHypothesis::AppendSetsHighlights(CHypothesisHighlightArray& highlights) const {
    if (!HasLiterals(HypothesisRole::FirstSet) && !HasLiterals(HypothesisRole::SecondSet)) {
        return;
    }
    const CDBObject* pConstruction = m_pTask->GetSDConstructionType();
    const long nConstruction = pConstruction != nullptr ? pConstruction->GetID() : 1;
    highlights.AddPlain(this, " : ");
    GetPartList(HypothesisRole::FirstSet).AppendHighlights(highlights, this);
    highlights.AddPlain(this, kTimes);
    if (nConstruction == kJoinedSet) {
        highlights.AddPlain(this, "Set1 & ");
        GetPartList(HypothesisRole::SecondSet).AppendHighlights(highlights, this);
    } else if (nConstruction == kInverseSet) {
        highlights.AddPlain(this, std::string(kNegation) + "Set1");
    } else {
        GetPartList(HypothesisRole::SecondSet).AppendHighlights(highlights, this);
    }
}

void COVHypothesis::AppendConditionHighlights(CHypothesisHighlightArray& highlights) const {
    if (HasLiterals(HypothesisRole::Condition)) {
        highlights.AddPlain(this, " / ");
        GetPartList(HypothesisRole::Condition).AppendHighlights(highlights, this);
    }
}

// The test looks at the literals while the text comes from the parts, so a condition whose parts
// carry no literals is left out.
void COVHypothesis::AppendConditionText(std::string& strText) const {
    if (HasLiterals(HypothesisRole::Condition)) {
        strText += " / " + GetPartList(HypothesisRole::Condition).GetText();
    }
}

void COVHypothesis::AppendConditionJSON(std::string& strText) const {
    if (HasLiterals(HypothesisRole::Condition)) {
        strText += ",\"Condition\":" + GetPartList(HypothesisRole::Condition).GetJSONText();
    }
}

// Starts with a comma, so it must follow an earlier member of the JSON object. Both values are
// escaped because names may hold quotes or backslashes that would break the string.
void COVHypothesis::AppendAggregateJSON(std::string& strText, const CDBCodeTableRow* pType,
                                        const COVAttribute* pAggregate) {
    if (pAggregate != nullptr) {
        strText += ",\"AggregateType\":\"" + EscapeJSON(RowText(pType, &CDBCodeTableRow::m_strKeyName)) +
                   "\",\"AttributeAggregate\":\"" + EscapeJSON(pAggregate->GetLiteralName()) + "\"";
    }
}

// Uses the type's short name and the attribute's GetName, where the JSON form uses the key name
// and GetLiteralName.
void COVHypothesis::AppendAggregateHighlights(CHypothesisHighlightArray& highlights, const CDBCodeTableRow* pType,
                                              const COVAttribute* pAggregate) const {
    if (pAggregate != nullptr) {
        highlights.AddPlain(this, ": ");
        highlights.AddPlain(this, RowText(pType, &CDBCodeTableRow::m_strShortName));
        highlights.AddPlain(this, " of ");
        highlights.AddPlain(this, pAggregate->GetName());
    }
}

bool COVHypothesis::SameDataTable(const COVHypothesis& other) const {
    return m_pTask->GetDataTable() == other.m_pTask->GetDataTable();
}

// The data table is compared first, since equal parts over different tables do not make equal
// hypotheses. The lists are then compared role by role, so the same part under another role counts
// as a difference.
bool COVHypothesis::IsEqual(const COVHypothesis& other) const {
    if (!SameDataTable(other)) {
        return false;
    }
    for (std::size_t i = 0; i < kCedentCount; ++i) {
        if (!m_partLists[i].IsEqualTo(other.m_partLists[i])) {
            return false;
        }
    }
    return true;
}

// If the antecedent passes the test and the other eight lists are equal, the result is true. If
// all nine are equal it is false, because nothing is narrower. One list that is neither equal nor
// passes the test makes it false at once, whatever the others gave. A hypothesis is thus not more
// specific than itself as long as the test is a strict one.
template <class Proper> bool COVHypothesis::IsMoreSpecific(const COVHypothesis& other, Proper isProper) const {
    if (!SameDataTable(other)) {
        return false;
    }
    bool bProper = false;
    for (std::size_t i = 0; i < kCedentCount; ++i) {
        if (isProper(m_partLists[i], other.m_partLists[i])) {
            bProper = true;
        } else if (!m_partLists[i].IsEqualTo(other.m_partLists[i])) {
            return false;
        }
    }
    return bProper;
}

bool COVHypothesis::IsMoreSpecificByLiterals(const COVHypothesis& other) const {
    return IsMoreSpecific(other, [](const CSortOVFTCedentPartArray& list, const CSortOVFTCedentPartArray& against) {
        return list.IsProperLiteralExtensionOf(against);
    });
}

bool COVHypothesis::IsMoreSpecificByCoefficients(const COVHypothesis& other) const {
    return IsMoreSpecific(other, [](const CSortOVFTCedentPartArray& list, const CSortOVFTCedentPartArray& against) {
        return list.IsProperCoefficientNarrowingOf(against);
    });
}

// Sets nResult even though it returns false, so a caller does not read an old value.
bool COVHypothesis::CheckMutualInfluence(const COVMutualDep*, int& nResult, const SMutualInfluenceCheckParams&) const {
    nResult = 0;
    return false;
}

void COVHypothesis::CollectDataColumns(CSortObArray& columns) const {
    for (const COVFTCedent& cedent : m_cedents) {
        cedent.CollectDataColumns(columns);
    }
}

void COVHypothesis::CollectLiterals(CSortObArray& literals) const {
    for (const COVFTCedent& cedent : m_cedents) {
        cedent.CollectLiterals(literals);
    }
}

// Goes through the lists by role, and AddIfAbsent keeps a part single when the caller's array
// already holds it.
void COVHypothesis::CollectParts(CSortObArray& parts) const {
    for (const CSortOVFTCedentPartOrderArray& list : m_partLists) {
        for (int i = 0; i < list.GetSize(); ++i) {
            parts.AddIfAbsent(list.GetAt(i));
        }
    }
}

// The role list is chosen from the cedent type and action state in the part's record. Both must be
// set before this call and stay unchanged until RemovePart, which finds the list in the same way
// and would otherwise search the wrong one.
void COVHypothesis::AddPart(COVFTCedentPart* pPart) {
    const CDBFTCedent& record = *pPart->GetRecord();
    AddToModelArray(m_allParts, pPart);
    AddToModelArray(GetPartList(record.m_pCedentType, record.m_pActionState), pPart);
}

void COVHypothesis::RemovePart(const COVFTCedentPart* pPart) {
    const CDBFTCedent& record = *pPart->GetRecord();
    RemoveFromModelArray(m_allParts, pPart);
    RemoveFromModelArray(GetPartList(record.m_pCedentType, record.m_pActionState), pPart);
}

// The Ord is a sort key of CSortOVHypothesisOrderArray, so it changes only while the hypothesis is
// out of its task's list; a list sorted by it would otherwise hold the element at a place that no
// longer fits its key. An unchanged order returns early and spares the move.
void COVHypothesis::SetOrder(long nOrder) {
    if (GetRecord()->m_nOrd == nOrder) {
        return;
    }
    Detach();
    GetRecord()->SetOrd(nOrder);
    Attach();
}

namespace {

// A template because the two array classes that use it have different bases. An empty array gives
// 0.0.
template <class Array> double WeightSum(const Array& hypotheses) {
    double dSum = 0.0;
    for (int i = 0; i < hypotheses.GetSize(); ++i) {
        dSum += hypotheses.GetAt(i)->GetRecord()->m_dWeight;
    }
    return dSum;
}

} // namespace

double COVHypothesisArray::GetWeightSum() const {
    return WeightSum(*this);
}

// The identifier comes last to break ties: two hypotheses of one task with the same Ord still get
// a fixed order and do not count as the same element.
int CSortOVHypothesisOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const COVHypothesis& first = *static_cast<const COVHypothesis*>(pElement);
    const COVHypothesis& second = *static_cast<const COVHypothesis*>(pSought);
    if (int nResult = CompareLongs(first.GetTask()->GetID(), second.GetTask()->GetID()); nResult != 0) {
        return nResult;
    }
    if (int nResult = CompareLongs(first.GetRecord()->m_nOrd, second.GetRecord()->m_nOrd); nResult != 0) {
        return nResult;
    }
    return CompareLongs(first.GetID(), second.GetID());
}

double CSortOVHypothesisOrderArray::GetWeightSum() const {
    return WeightSum(*this);
}

// Returns nullptr in two cases: silently when the maker finds no usable detail, and with a message
// when no table knows the type. A task without a subtype counts as type 0, which is in neither
// table, and so ends in the message.
COVHypothesis* CreateHypothesis(CDBHypothesis* pRecord, COVTaskTop* pTask) {
    const CDBTaskSubType* pType = pTask->GetRecord()->m_pTaskSubType;
    const long nType = pType != nullptr ? pType->GetID() : 0;
    if (IsOneOf(nType, kFourFoldTypes)) {
        return new COVHypothesisFT(pTask, pRecord);
    }
    for (const DetailHypothesisRow& row : kDetailHypotheses) {
        if (row.nTaskType == nType) {
            return row.make(pRecord, pTask);
        }
    }
    ReportErrorMessage(FormatRecordMessage("Unknown hypothesis type! (%d)", static_cast<int>(pRecord->GetID())));
    return nullptr;
}

bool CreateTaskHypotheses(COVTaskTop* pTask) {
    const CSortDBChildArray<CDBHypothesis>& records = pTask->GetRecord()->GetHypotheses();
    // The number of records is an upper limit, since invalid ones and those that make no
    // hypothesis are skipped below.
    pTask->ReserveHypotheses(records.GetSize());
    for (int i = 0; i < records.GetSize(); ++i) {
        CDBHypothesis* pRecord = records.GetAt(i);
        if (!pRecord->IsValid()) {
            continue;
        }
        COVHypothesis* pHypothesis = CreateHypothesis(pRecord, pTask);
        // A null hypothesis is passed over and the loop goes on; only a failed initialisation ends
        // it. The hypotheses initialised before that are not taken back here.
        if (pHypothesis != nullptr && !InitModelObject(pHypothesis)) {
            return false;
        }
    }
    return true;
}
