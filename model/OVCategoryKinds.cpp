#include "model/OVCategoryKinds.h"

#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVProgress.h"
#include "model/OVValue.h"
#include "model/TagOVObjectMap.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBValue.h"
#include "persist/data/RecordTransaction.h"

namespace {

// The link row of the value in the category's list, or null.
CDBCategoryEnumValue* FindLink(const CDBCategory& category, const COVValue& value) {
    for (int i = 0; i < category.m_enumValues.GetSize(); ++i) {
        if (category.m_enumValues.GetAt(i)->m_pValue == value.GetRecord()) {
            return category.m_enumValues.GetAt(i);
        }
    }
    return nullptr;
}

template <class Array, class Test> bool Every(const Array& array, Test test) {
    for (int i = 0; i < array.GetSize(); ++i) {
        if (!test(*array.GetAt(i))) {
            return false;
        }
    }
    return true;
}

template <class Array, class Test> bool Some(const Array& array, Test test) {
    return !Every(array, [&test](const auto& element) { return !test(element); });
}

template <class Array, class Measure> double Mean(const Array& array, Measure measure) {
    double dSum = 0.0;
    for (int i = 0; i < array.GetSize(); ++i) {
        dSum += measure(*array.GetAt(i));
    }
    return dSum / array.GetSize();
}

// Deletes the row of a record within the living record transaction; no record, nothing to delete.
bool DeleteRow(CDBObject* pRecord) {
    if (pRecord == nullptr) {
        return true;
    }
    if (!pRecord->DBDelete()) {
        return false;
    }
    CRecordTransaction::Dispose(pRecord);
    return true;
}

// Deletes the rows of every child of a category (deleteRows deletes those of one) in one record transaction, with
// the wait dialog above 100 children. A cancel undoes the rows deleted so far, so that a cancelled delete deletes
// nothing. The children's model objects go only once the deletes are committed; their records are freed by the
// transaction.
template <class Array, class DeleteRows>
bool DeleteChildRows(CDBObject& category, const std::string& strText, Array& children, DeleteRows deleteRows) {
    COVProgress progress(strText, children.GetSize(), COVProgress::kNever, 100);
    CRecordTransaction cascade(category.GetDatabase());
    for (int i = 0; i < children.GetSize(); ++i) {
        if (progress.IsCancelled() || !deleteRows(*children.GetAt(i))) {
            return false;
        }
        progress.Step();
    }
    if (!cascade.Commit("Error deleting from table '" + category.TableNameSQL() + "'!")) {
        return false;
    }
    children.DeleteAll();
    return true;
}

} // namespace

COVCategoryEnum::COVCategoryEnum(COVAttribute* pAttribute, CDBCategory* pRecord) : COVCategory(pAttribute, pRecord) {}

COVCategoryEnum* COVCategoryEnum::COVCategoryEnumNew(COVAttribute* pAttribute, const std::string& strName,
                                                     std::int32_t nOrder) {
    return new COVCategoryEnum(pAttribute, strName, nOrder);
}

bool COVCategoryEnum::Delete() {
    CDBCategory& record = *GetRecord();
    const bool bDeleted =
        DeleteChildRows(record, "Deleting values form category '" + GetName() + "'...", m_values,
                        [&record](const COVValue& value) {
                            return DeleteRow(FindLink(record, value)) && DeleteRow(value.GetRecord());
                        });
    if (!bDeleted) {
        return false;
    }
    Unprepare();
    return COVCategory::Delete();
}

bool COVCategoryEnum::InitFromDB() {
    Attach();
    const auto& links = GetRecord()->m_enumValues;
    for (int i = 0; i < links.GetSize(); ++i) {
        COVValue* pValue = CreateValueFromRecord(links.GetAt(i)->m_pValue);
        if (pValue == nullptr || !pValue->InitFromDB()) {
            delete pValue;
            return false;
        }
        int nIndex = 0;
        if (m_values.FindValue(*pValue, nIndex)) {
            // An equal value stored twice is listed once; its row stays with its table.
            delete pValue;
        } else {
            m_values.InsertAt(nIndex, pValue);
        }
    }
    return true;
}

bool COVCategoryEnum::GetArray(CExtObArray*& pArray, std::string_view strName) {
    return FindExportArray("ZurExport.OVCategoryEnum.Array", {{"Enum", &m_values}}, strName, pArray);
}

COVCategory* COVCategoryEnum::Clone(COVAttribute* pAttribute) const {
    auto* pCopy = new COVCategoryEnum(*this, pAttribute);
    CopyValueArray(pCopy->m_values, m_values);
    return pCopy;
}

std::string COVCategoryEnum::GetText() const {
    std::string strText;
    for (int i = 0; i < m_values.GetSize(); ++i) {
        strText += (i > 0 ? "/" : "") + m_values.GetAt(i)->GetText();
    }
    return strText;
}

bool COVCategoryEnum::ContainsValue(const COVValue& value) const {
    if (IncludesNULL() && value.IsNull()) {
        return true;
    }
    int nIndex = 0;
    return m_values.FindValue(value, nIndex);
}

bool COVCategoryEnum::ContainsLong(std::int32_t nValue) const {
    return m_values.ContainsLong(nValue);
}

bool COVCategoryEnum::ContainsDouble(double dValue) const {
    return m_values.ContainsDouble(dValue);
}

bool COVCategoryEnum::ContainsBool(bool bValue) const {
    return m_values.ContainsBool(bValue);
}

bool COVCategoryEnum::ContainsString(std::string_view text) const {
    return m_values.ContainsString(text);
}

bool COVCategoryEnum::OverlapsInterval(const COVInterval& interval) const {
    return Some(m_values, [&interval](const COVValue& value) { return interval.Contains(value); });
}

bool COVCategoryEnum::AreValuesOfSubtype(long nValueSubType) const {
    return Every(m_values, [nValueSubType](const COVValue& value) { return value.GetSubTypeCode() == nValueSubType; });
}

bool COVCategoryEnum::HasNumericValue() const {
    return m_values.GetSize() > 0 && !IncludesNULL() &&
           Every(m_values, [](const COVValue& value) { return value.IsNumeric(); });
}

double COVCategoryEnum::GetMeanValue() const {
    return Mean(m_values, [](const COVValue& value) { return value.GetValueAsDouble(); });
}

bool COVCategoryEnum::Overlaps(const COVCategory& other) const {
    return COVCategory::Overlaps(other) ||
           Some(m_values, [&other](const COVValue& value) { return other.ContainsValue(value); });
}

bool COVCategoryEnum::Subtract(const COVCategory& other) {
    if (IsEmpty()) {
        return false;
    }
    COVCategory::Subtract(other);
    for (int i = 0; i < m_values.GetSize();) {
        if (other.ContainsValue(*m_values.GetAt(i))) {
            DropValue(m_values.GetAt(i));
        } else {
            ++i;
        }
    }
    return IsEmpty();
}

bool COVCategoryEnum::IsEmpty() const {
    return m_values.GetSize() == 0 && !IncludesNULL();
}

bool COVCategoryEnum::AddValue(COVValue* pValue) {
    if (!pValue->Insert()) {
        return false;
    }
    int nIndex = 0;
    if (!m_values.FindValue(*pValue, nIndex)) {
        m_values.InsertAt(nIndex, pValue);
    }
    auto* pLink = new CDBCategoryEnumValue(CDBCategoryEnumValue::NewID(), GetRecord(), pValue->GetRecord());
    if (!pLink->DBInsert()) {
        pLink->DBDelete();
        return false;
    }
    Unprepare();
    return true;
}

bool COVCategoryEnum::RemoveValue(COVValue* pValue) {
    if (CDBCategoryEnumValue* pLink = FindLink(*GetRecord(), *pValue)) {
        pLink->DBDelete();
        delete pLink;
        Unprepare();
    }
    RemoveFromModelArray(m_values, pValue);
    return pValue->Delete();
}

bool COVCategoryEnum::DropValue(COVValue* pValue) {
    const bool bDeleted = RemoveValue(pValue);
    delete pValue;
    return bDeleted;
}

COVCategoryInterval::COVCategoryInterval(COVAttribute* pAttribute, CDBCategory* pRecord)
    : COVCategory(pAttribute, pRecord) {}

COVCategoryInterval* COVCategoryInterval::COVCategoryIntervalNew(COVAttribute* pAttribute, const std::string& strName,
                                                                 std::int32_t nOrder) {
    return new COVCategoryInterval(pAttribute, strName, nOrder);
}

bool COVCategoryInterval::Delete() {
    const bool bDeleted = DeleteChildRows(
        *GetRecord(), "Deleting intervals form category '" + GetName() + "'...", m_intervals,
        [](const COVInterval& interval) {
            return DeleteRow(interval.GetRecord()) && DeleteRow(interval.GetFrom() ? interval.GetFrom()->GetRecord() : nullptr) &&
                   DeleteRow(interval.GetTo() ? interval.GetTo()->GetRecord() : nullptr);
        });
    if (!bDeleted) {
        return false;
    }
    Unprepare();
    return COVCategory::Delete();
}

bool COVCategoryInterval::InitFromDB() {
    Attach();
    return COVInterval::LoadAllOfCategory(this);
}

bool COVCategoryInterval::GetArray(CExtObArray*& pArray, std::string_view strName) {
    return FindExportArray("ZurExport.OVCategoryInterval.Array", {{"Interval", &m_intervals}}, strName, pArray);
}

COVCategory* COVCategoryInterval::Clone(COVAttribute* pAttribute) const {
    auto* pCopy = new COVCategoryInterval(*this, pAttribute);
    // Each copy lists itself in the copy's intervals as it is stored.
    for (int i = 0; i < m_intervals.GetSize(); ++i) {
        COVInterval* pInterval = m_intervals.GetAt(i)->Clone(pCopy);
        if (!pInterval->Insert()) {
            pInterval->Delete();
            delete pInterval;
            // The copies stored so far go too, so that no interval is left without its category.
            DeleteLastFirst(pCopy->m_intervals);
            delete pCopy->GetRecord();
            delete pCopy;
            return nullptr;
        }
    }
    return pCopy;
}

std::string COVCategoryInterval::GetText() const {
    if (m_intervals.IsContiguousChain()) {
        const COVInterval& first = *m_intervals.GetAt(0);
        const COVInterval& last = *m_intervals.GetAt(m_intervals.GetSize() - 1);
        const CDBBracketType* pLeft = first.GetRecord()->m_pLeftBracketType;
        const CDBBracketType* pRight = last.GetRecord()->m_pRightBracketType;
        return (pLeft != nullptr ? pLeft->m_strLeftBracket : "") + first.GetFrom()->GetText() + ";" +
               last.GetTo()->GetText() + (pRight != nullptr ? pRight->m_strRightBracket : "");
    }
    std::string strText;
    for (int i = 0; i < m_intervals.GetSize(); ++i) {
        strText += (i > 0 ? ", " : "") + m_intervals.GetAt(i)->GetText();
    }
    return strText;
}

bool COVCategoryInterval::ContainsValue(const COVValue& value) const {
    return (IncludesNULL() && value.IsNull()) || m_intervals.ContainsValue(value);
}

bool COVCategoryInterval::ContainsLong(std::int32_t nValue) const {
    return m_intervals.ContainsLong(nValue);
}

bool COVCategoryInterval::ContainsDouble(double dValue) const {
    return m_intervals.ContainsDouble(dValue);
}

bool COVCategoryInterval::ContainsBool(bool bValue) const {
    return m_intervals.ContainsBool(bValue);
}

bool COVCategoryInterval::ContainsString(std::string_view text) const {
    return m_intervals.ContainsString(text);
}

bool COVCategoryInterval::OverlapsInterval(const COVInterval& interval) const {
    return m_intervals.OverlapsInterval(interval);
}

bool COVCategoryInterval::AreValuesOfSubtype(long nValueSubType) const {
    return Every(m_intervals, [nValueSubType](const COVInterval& interval) {
        return interval.GetFrom()->GetSubTypeCode() == nValueSubType &&
               interval.GetTo()->GetSubTypeCode() == nValueSubType;
    });
}

bool COVCategoryInterval::HasNumericValue() const {
    return m_intervals.GetSize() > 0 && !IncludesNULL() &&
           Every(m_intervals, [](const COVInterval& interval) { return interval.IsNumeric(); });
}

double COVCategoryInterval::GetMeanValue() const {
    return Mean(m_intervals, [](const COVInterval& interval) { return interval.GetMidpoint(); });
}

bool COVCategoryInterval::Overlaps(const COVCategory& other) const {
    return COVCategory::Overlaps(other) ||
           Some(m_intervals, [&other](const COVInterval& interval) { return other.OverlapsInterval(interval); });
}

bool COVCategoryInterval::Subtract(const COVCategory& other) {
    if (IsEmpty()) {
        return false;
    }
    COVCategory::Subtract(other);
    // Each cut piece is walked past: a split leaves its new upper piece right after the one cut.
    const auto cutAll = [this](auto cut) {
        for (int i = 0; i < m_intervals.GetSize();) {
            COVInterval* pInterval = m_intervals.GetAt(i);
            COVInterval* pNew = nullptr;
            if (cut(*pInterval, pNew)) {
                pInterval->Delete();
                delete pInterval;
                return;
            }
            i += pNew != nullptr ? 2 : 1;
        }
    };
    if (other.GetSubTypeID() == SubTypeEnumeration) {
        const CSortOVValueArray& values = static_cast<const COVCategoryEnum&>(other).GetValues();
        for (int v = 0; v < values.GetSize(); ++v) {
            cutAll([&values, v](COVInterval& interval, COVInterval*& pNew) {
                return interval.CutValue(*values.GetAt(v), pNew);
            });
        }
    } else if (other.GetSubTypeID() == SubTypeInterval) {
        const CSortOVIntervalArray& intervals = static_cast<const COVCategoryInterval&>(other).GetIntervals();
        for (int x = 0; x < intervals.GetSize(); ++x) {
            cutAll([&intervals, x](COVInterval& interval, COVInterval*& pNew) {
                return interval.CutInterval(*intervals.GetAt(x), pNew);
            });
        }
    } else {
        return false;
    }
    return IsEmpty();
}

bool COVCategoryInterval::IsEmpty() const {
    return m_intervals.GetSize() == 0 && !IncludesNULL();
}

namespace {

// The name of the complement: the opposite word of a yes-or-no category, else the not sign and the name.
std::string ComplementName(const std::string& strSource) {
    if (CompareNoCase(strSource, "Yes") == 0) {
        return "No";
    }
    if (CompareNoCase(strSource, "Ano") == 0) {
        return "Ne";
    }
    return "¬" + strSource;
}

} // namespace

COVCategoryAllOthers::COVCategoryAllOthers(COVAttribute* pAttribute, COVCategory* pSource)
    : COVCategory(pAttribute, pSource->GetSubTypeID(), ComplementName(pSource->GetName()), pSource->GetOrder() + 1),
      m_pSource(pSource) {}

double COVCategoryAllOthers::GetMeanValue() const {
    const CSortOVCategoryOrderArray& categories = m_pAttribute->GetCategories();
    const int nCount = categories.GetSize();
    if (nCount <= 1) {
        return 0.0;
    }
    double dSum = 0.0;
    for (int i = 0; i < nCount; ++i) {
        if (categories.GetAt(i) != m_pSource) {
            dSum += categories.GetAt(i)->GetMeanValue();
        }
    }
    return dSum / (nCount - 1);
}

bool COVCategoryAllOthers::Overlaps(const COVCategory& other) const {
    const CSortOVCategoryOrderArray& categories = m_pAttribute->GetCategories();
    for (int i = 0; i < categories.GetSize(); ++i) {
        if (categories.GetAt(i) != m_pSource && categories.GetAt(i)->Overlaps(other)) {
            return true;
        }
    }
    return false;
}
