/*
 * Keeps an interval as a CDBInterval record and two border values it owns, and decides membership,
 * overlap and cuts from border comparisons and brackets. A loaded interval gets its borders in
 * InitFromDB, a new one in COVIntervalNew; both must exist before Attach, because the category's
 * sorted array compares them. Setters that change a sort key therefore detach the interval first
 * and attach it again afterwards. The cuts work through these setters, store the result with
 * Update and hand a split-off upper piece back in pNew.
 */
#include "model/OVInterval.h"

#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVCategoryKinds.h"
#include "model/OVValue.h"
#include "persist/DBMetabase.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBValue.h"

#include <memory>

namespace {

// A missing row gives 0, which is neither bracket, so Admits then refuses the value.
long RowID(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

// Used for the remainders of a cut: a remainder holds the common border exactly when the interval
// cut away does not.
long Opposite(long nBracket) {
    return nBracket == COVInterval::BracketSharp ? COVInterval::BracketRound : COVInterval::BracketSharp;
}

// Whether a bracket admits a value that compares to its border so (the border's side first): Sharp holds the
// border, Round does not, any other row nothing.
bool Admits(long nBracket, int nComparison) {
    if (nBracket == COVInterval::BracketSharp) {
        return nComparison <= 0;
    }
    return nBracket == COVInterval::BracketRound && nComparison < 0;
}

// Gives the sign only, with the first argument's side leading, so that Oriented can turn it by
// negation.
template <class T> int CompareNumbers(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Whether some interval admits the plain argument, the borders compared by the typed comparison given.
template <class Compare> bool AnyAdmits(const CSortOVIntervalArray& intervals, Compare compare) {
    // Compares plain numbers or texts directly, without building a COVValue for the argument. The
    // flag passed to the comparison is true for the upper border.
    for (int i = 0; i < intervals.GetSize(); ++i) {
        const COVInterval& interval = *intervals.GetAt(i);
        if (Admits(interval.GetLeftBracket(), compare(*interval.GetFrom(), false)) &&
            Admits(interval.GetRightBracket(), compare(*interval.GetTo(), true))) {
            return true;
        }
    }
    return false;
}

// The comparison of the border with the argument, turned so that the border's side comes first.
int Oriented(int nBorderFirst, bool bUpper) {
    // For an upper border 5 and the argument 3 the border-first result is 1; turned to -1 it reads
    // as "argument below border", which Admits accepts for both brackets.
    return bUpper ? -nBorderFirst : nBorderFirst;
}

} // namespace

COVInterval::COVInterval(COVCategoryInterval* pCategory, CDBInterval* pRecord)
    : CDBWrap(pRecord), m_pCategory(pCategory) {}

// The category must already have its attribute, whose subtype gives the type of an empty border.
// The interval is not in the category's array yet.
COVInterval* COVInterval::COVIntervalNew(COVCategoryInterval* pCategory, COVValue* pFrom, COVValue* pTo) {
    const CDBValueSubType* pSubType = pCategory->GetAttribute()->GetValueSubType();
    if (pFrom == nullptr) {
        pFrom = COVValue::CreateValue(pSubType);
    }
    if (pTo == nullptr) {
        pTo = COVValue::CreateValue(pSubType);
    }
    auto* pInterval = new COVInterval(
        pCategory, new CDBInterval(CDBInterval::NewID(), pCategory->GetRecord(), pFrom->GetRecord(), pTo->GetRecord()));
    pInterval->m_pFrom = pFrom;
    pInterval->m_pTo = pTo;
    return pInterval;
}

// Either border may be null here, when Insert or Delete has given it up or InitFromDB never built
// it.
COVInterval::~COVInterval() {
    delete m_pFrom;
    delete m_pTo;
}

bool COVInterval::Insert() {
    // The interval's record refers to the records of both values, so the values are stored before
    // it.
    for (COVValue** ppBorder : {&m_pFrom, &m_pTo}) {
        if (*ppBorder != nullptr && !(*ppBorder)->Insert()) {
            (*ppBorder)->Delete();
            // Nulling the pointer keeps the destructor from freeing the border a second time.
            delete *ppBorder;
            *ppBorder = nullptr;
            return false;
        }
    }
    if (!CDBWrap::Insert()) {
        return false;
    }
    Unprepare();
    return true;
}

bool COVInterval::Update() {
    if (!CDBWrap::Update()) {
        return false;
    }
    m_pFrom->Update();
    m_pTo->Update();
    return true;
}

bool COVInterval::Delete() {
    Unprepare();
    // The reverse of Insert: the record goes first, so no stored interval refers to a deleted
    // value. If it cannot be deleted, the borders stay.
    if (!CDBWrap::Delete()) {
        return false;
    }
    for (COVValue** ppBorder : {&m_pFrom, &m_pTo}) {
        if (*ppBorder != nullptr) {
            (*ppBorder)->Delete();
            delete *ppBorder;
            *ppBorder = nullptr;
        }
    }
    return true;
}

bool COVInterval::IsValid() const {
    return IsInModelArray(m_pCategory->GetIntervals(), this);
}

void COVInterval::Attach() {
    AddToModelArray(m_pCategory->GetIntervals(), this);
}

void COVInterval::Detach() {
    RemoveFromModelArray(m_pCategory->GetIntervals(), this);
}

bool COVInterval::InitFromDB() {
    m_pFrom = CreateValueFromRecord(GetRecord()->m_pFromValue);
    m_pTo = CreateValueFromRecord(GetRecord()->m_pToValue);
    // A false answer comes before Attach, so an interval lacking a border never reaches the array;
    // borders already built are left to the destructor.
    if (m_pFrom == nullptr || m_pTo == nullptr || !m_pFrom->InitFromDB() || !m_pTo->InitFromDB()) {
        return false;
    }
    Attach();
    return true;
}

bool COVInterval::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || strName == "Name") {
        strText = GetText();
        return true;
    }
    const struct {
        std::string_view prefix;
        COVValue* pBorder;
    } borders[] = {{"FromValue", m_pFrom}, {"ToValue", m_pTo}};
    for (const auto& border : borders) {
        // The prefixes are matched without regard to case, unlike "Name" and "Closure".
        if (strName.size() >= border.prefix.size() &&
            CompareNoCase(strName.substr(0, border.prefix.size()), border.prefix) == 0) {
            // Skips the prefix and one separator: "FromValue.Name" asks the border for "Name". The
            // minimum keeps substr within the text when the name is just "FromValue", which asks
            // the border for the empty name.
            const std::size_t nSkip = std::min(strName.size(), border.prefix.size() + 1);
            return border.pBorder != nullptr && border.pBorder->GetParam(strText, strName.substr(nSkip));
        }
    }
    if (strName.starts_with("Closure")) {
        strText = std::string(GetLeftBracket() == BracketSharp ? "closed" : "open") +
                  (GetRightBracket() == BracketSharp ? "Closed" : "Open");
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

COVInterval* COVInterval::Clone(COVCategoryInterval* pCategory) const {
    COVInterval* pCopy = COVIntervalNew(pCategory, CreateValueCopy(*m_pFrom), CreateValueCopy(*m_pTo));
    // The brackets go straight into the record, since the setters would attach a copy that is not
    // stored yet.
    pCopy->GetRecord()->m_pLeftBracketType = GetRecord()->m_pLeftBracketType;
    pCopy->GetRecord()->m_pRightBracketType = GetRecord()->m_pRightBracketType;
    return pCopy;
}

bool COVInterval::IsNumeric() const {
    return m_pFrom != nullptr && m_pTo != nullptr && m_pFrom->IsNumeric() && m_pTo->IsNumeric();
}

// Call it only when IsNumeric holds, which also makes sure that both borders exist. The brackets
// play no part: <1;5) gives 3.
double COVInterval::GetMidpoint() const {
    return (m_pFrom->GetValueAsDouble() + m_pTo->GetValueAsDouble()) / 2.0;
}

CDBInterval* COVInterval::GetRecord() const {
    return static_cast<CDBInterval*>(GetDBObject());
}

long COVInterval::GetLeftBracket() const {
    return RowID(GetRecord()->m_pLeftBracketType);
}

long COVInterval::GetRightBracket() const {
    return RowID(GetRecord()->m_pRightBracketType);
}

// The bracket is part of the sort key, so the interval leaves the array before the change and
// returns at its new place. The change is not stored until Update.
void COVInterval::SetLeftBracket(long nBracket) {
    Detach();
    GetRecord()->m_pLeftBracketType = FindDBBracketTypeInDatabase(nBracket, &GetMainMetabase());
    Attach();
}

void COVInterval::SetRightBracket(long nBracket) {
    Detach();
    GetRecord()->m_pRightBracketType = FindDBBracketTypeInDatabase(nBracket, &GetMainMetabase());
    Attach();
}

// The value is copied into the border object the interval already owns, so the caller keeps its
// own. As the border moves, the attribute loses its prepared state too.
void COVInterval::SetFrom(const COVValue& value) {
    Detach();
    m_pFrom->CopyFrom(value);
    Unprepare();
    Attach();
}

void COVInterval::SetTo(const COVValue& value) {
    Detach();
    m_pTo->CopyFrom(value);
    Unprepare();
    Attach();
}

// Both calls put the side that must be smaller first: From against the value, then the value
// against To. For <1;5) the value 1 passes and 5 does not.
bool COVInterval::Contains(const COVValue& value) const {
    return Admits(GetLeftBracket(), CompareValues(*m_pFrom, value)) &&
           Admits(GetRightBracket(), CompareValues(value, *m_pTo));
}

std::string COVInterval::GetText() const {
    // Equal borders are shown as one value, whatever the brackets. Otherwise a bracket without a
    // row is left out of the text.
    if (CompareValues(*m_pFrom, *m_pTo) == 0) {
        return "<" + m_pFrom->GetText() + ">";
    }
    const CDBBracketType* pLeft = GetRecord()->m_pLeftBracketType;
    const CDBBracketType* pRight = GetRecord()->m_pRightBracketType;
    return (pLeft != nullptr ? pLeft->m_strLeftBracket : "") + m_pFrom->GetText() + ";" + m_pTo->GetText() +
           (pRight != nullptr ? pRight->m_strRightBracket : "");
}

bool COVInterval::CutValue(const COVValue& value, COVInterval*& pNew) {
    pNew = nullptr;
    // A value outside changes nothing, and the false answer says only that the interval was not
    // emptied.
    if (!Contains(value)) {
        return false;
    }
    // A border value is removed by opening its bracket alone: <1;5) cut at 1 becomes (1;5).
    if (CompareValues(value, *m_pFrom) == 0) {
        SetLeftBracket(BracketRound);
    } else if (CompareValues(value, *m_pTo) != 0) {
        if (CompareValues(*m_pFrom, *m_pTo) == 0) {
            return true;
        }
        // Copied before this interval shrinks, so the piece still has the old upper border and
        // bracket: <1;5) cut at 3 leaves <1;3) here and (3;5) in pNew. It is inserted first,
        // because Update needs a stored record.
        pNew = Clone(m_pCategory);
        if (pNew->Insert()) {
            pNew->SetFrom(value);
            pNew->SetLeftBracket(BracketRound);
            pNew->Update();
        } else {
            // Only this interval is cut then.
            delete pNew;
            pNew = nullptr;
        }
        SetTo(value);
        SetRightBracket(BracketRound);
    } else {
        // The value is the upper border: <1;5> cut at 5 becomes <1;5).
        SetRightBracket(BracketRound);
    }
    Update();
    return false;
}

bool COVInterval::CutInterval(const COVInterval& other, COVInterval*& pNew) {
    pNew = nullptr;
    // The lower remainder ends at its border with its bracket, the upper one starts so.
    std::unique_ptr<COVValue> pLowerEnd;
    std::unique_ptr<COVValue> pUpperStart;
    long nLowerBracket = BracketSharp;
    long nUpperBracket = BracketSharp;
    // Each end is tested on its own: a lower remainder exists when this interval starts before the
    // other, an upper one when it ends after it. <1;10> cut by <3;5> gives <1;3) and (5;10>.
    const int nFrom = CompareValues(*m_pFrom, *other.m_pFrom);
    if (nFrom < 0) {
        if (CompareValues(*m_pTo, *other.m_pFrom) < 0) {
            return false;
        }
        pLowerEnd.reset(CreateValueCopy(*other.m_pFrom));
        nLowerBracket = Opposite(other.GetLeftBracket());
    } else if (nFrom == 0 && other.GetLeftBracket() == BracketRound && GetLeftBracket() == BracketSharp) {
        pLowerEnd.reset(CreateValueCopy(*other.m_pFrom));
    }
    const int nTo = CompareValues(*other.m_pTo, *m_pTo);
    if (nTo < 0) {
        if (CompareValues(*other.m_pTo, *m_pFrom) < 0) {
            return false;
        }
        pUpperStart.reset(CreateValueCopy(*other.m_pTo));
        nUpperBracket = Opposite(other.GetRightBracket());
    } else if (nTo == 0 && other.GetRightBracket() == BracketRound && GetRightBracket() == BracketSharp) {
        pUpperStart.reset(CreateValueCopy(*other.m_pTo));
    }
    // Nothing is left at either end, so the other interval covers this one; the caller is told and
    // the interval itself is not changed.
    if (pLowerEnd == nullptr && pUpperStart == nullptr) {
        return true;
    }
    // With an upper remainder only, this interval becomes that remainder and no new one is made:
    // <1;10> cut by <1;4> turns into (4;10>.
    if (pLowerEnd == nullptr) {
        SetFrom(*pUpperStart);
        SetLeftBracket(nUpperBracket);
        Update();
        return false;
    }
    if (pUpperStart != nullptr) {
        // The copy must be taken before SetTo below, while this interval still has its old upper
        // border.
        pNew = Clone(m_pCategory);
        if (pNew->Insert()) {
            pNew->SetFrom(*pUpperStart);
            pNew->SetLeftBracket(nUpperBracket);
            pNew->Update();
        } else {
            delete pNew;
            pNew = nullptr;
        }
    }
    SetTo(*pLowerEnd);
    SetRightBracket(nLowerBracket);
    Update();
    return false;
}

bool COVInterval::LoadAllOfCategory(COVCategoryInterval* pCategory) {
    const auto& records = pCategory->GetRecord()->m_intervals;
    for (int i = 0; i < records.GetSize(); ++i) {
        // InitFromDB attaches each interval to the category; those loaded before a refusal are not
        // taken out here.
        if (!InitModelObject(new COVInterval(pCategory, records.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

// Makes the attribute count as not prepared after its intervals changed. A category without an
// attribute has nothing to reset.
void COVInterval::Unprepare() const {
    if (m_pCategory->GetAttribute() != nullptr) {
        m_pCategory->GetAttribute()->SetPrepared(false);
    }
}

int CSortOVIntervalArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVInterval*>(pElement);
    const auto& second = *static_cast<const COVInterval*>(pSought);
    if (const int n = CompareValues(*first.GetFrom(), *second.GetFrom())) {
        return n;
    }
    // At equal lower borders <3 starts earlier than (3, so Sharp, the smaller number, comes first.
    if (const int n = CompareNumbers(first.GetLeftBracket(), second.GetLeftBracket())) {
        return n;
    }
    if (const int n = CompareValues(*first.GetTo(), *second.GetTo())) {
        return n;
    }
    // The arguments are swapped because at the upper end Round ends earlier: 5) comes before 5>.
    return CompareNumbers(second.GetRightBracket(), first.GetRightBracket());
}

bool CSortOVIntervalArray::ContainsValue(const COVValue& value) const {
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->Contains(value)) {
            return true;
        }
    }
    return false;
}

bool CSortOVIntervalArray::ContainsLong(std::int32_t nValue) const {
    // The borders are read with GetLong, so this is for intervals of whole numbers; the functions
    // below do the same for their own types.
    return AnyAdmits(*this, [nValue](const COVValue& border, bool bUpper) {
        return Oriented(CompareNumbers(border.GetLong(), nValue), bUpper);
    });
}

bool CSortOVIntervalArray::ContainsDouble(double dValue) const {
    return AnyAdmits(*this, [dValue](const COVValue& border, bool bUpper) {
        return Oriented(CompareNumbers(border.GetDouble(), dValue), bUpper);
    });
}

bool CSortOVIntervalArray::ContainsBool(bool bValue) const {
    return AnyAdmits(*this, [bValue](const COVValue& border, bool bUpper) {
        return Oriented(CompareNumbers(border.GetBool(), bValue), bUpper);
    });
}

bool CSortOVIntervalArray::ContainsString(std::string_view text) const {
    return AnyAdmits(*this, [text](const COVValue& border, bool bUpper) {
        const int n = CompareNoCase(border.GetString(), text);
        // Reduced to -1, 0 or 1, so that the negation in Oriented cannot overflow.
        return Oriented(n < 0 ? -1 : (n > 0 ? 1 : 0), bUpper);
    });
}

bool CSortOVIntervalArray::OverlapsInterval(const COVInterval& x) const {
    for (int i = 0; i < GetSize(); ++i) {
        const COVInterval& p = *GetAt(i);
        // Two intervals are apart when one starts after the other ends. Where they only touch,
        // they share the value if both brackets there are Sharp: <1;3> and <3;5> overlap, <1;3)
        // and <3;5> do not.
        const int c = CompareValues(*x.GetFrom(), *p.GetTo());
        const int d = CompareValues(*p.GetFrom(), *x.GetTo());
        const bool bApartBelow =
            c > 0 || (c == 0 && !(p.GetRightBracket() == COVInterval::BracketSharp &&
                                  x.GetLeftBracket() == COVInterval::BracketSharp));
        const bool bApartAbove =
            d > 0 || (d == 0 && !(p.GetLeftBracket() == COVInterval::BracketSharp &&
                                  x.GetRightBracket() == COVInterval::BracketSharp));
        if (!bApartBelow && !bApartAbove) {
            return true;
        }
    }
    return false;
}

bool CSortOVIntervalArray::IsContiguousChain() const {
    if (GetSize() < 2) {
        return false;
    }
    // The array's order by lower border makes it enough to compare neighbours. Integers may also
    // step by one: <1;3> and <4;6> form a chain, since 4 is 3 + 1.
    for (int i = 1; i < GetSize(); ++i) {
        const COVValue& end = *GetAt(i - 1)->GetTo();
        const COVValue& start = *GetAt(i)->GetFrom();
        const bool bIntegers =
            end.GetSubTypeCode() == COVValue::SubTypeInteger && start.GetSubTypeCode() == COVValue::SubTypeInteger;
        if (CompareValues(end, start) != 0 && !(bIntegers && start.GetLong() == end.GetLong() + 1)) {
            return false;
        }
    }
    return true;
}
