// The cards of an attribute's categories: built in one pass over the column's values, each row placed into the
// card of the one category that holds its value, and released back to the card pool.

#include "model/OVAttribute.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "base/TimeLog.h"
#include "kernel/KartaVlastnosti.h"
#include "model/OVAttributeArray.h"
#include "model/OVCategoryKinds.h"
#include "model/OVDataColumn.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/OVTask.h"
#include "model/OVValidator.h"
#include "model/OVValue.h"
#include "persist/DBDataMiningDatabase.h"
#include "persist/DBMetabase.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataTable.h"

#include <algorithm>
#include <memory>

namespace {

// -1 stands for no task. An unknown ID gives null as well, so the reporting methods then fall back
// to their general message.
COVTask* FindTask(long nTaskID) {
    if (nTaskID == -1) {
        return nullptr;
    }
    const CSortOVTaskNameArray& tasks = g_OVMetabase.GetAllTasks();
    for (int i = 0; i < tasks.GetSize(); ++i) {
        if (tasks.GetAt(i)->GetID() == nTaskID) {
            return tasks.GetAt(i);
        }
    }
    return nullptr;
}

// Categories of date columns hold their days as texts.
bool CategoriesHoldValuesOf(const COVAttribute& attribute, long nValueSubType) {
    if (nValueSubType == COVValue::SubTypeDateTime) {
        nValueSubType = COVValue::SubTypeString;
    }
    // The category of missing values is tested too. With no categories at all the answer is true;
    // CheckCategories reports that case separately.
    COVCategoryArray categories;
    attribute.GetCategoriesWithMissing(categories);
    for (int i = 0; i < categories.GetSize(); ++i) {
        if (!categories.GetAt(i)->AreValuesOfSubtype(nValueSubType)) {
            return false;
        }
    }
    return true;
}

std::string TypeMismatchText(const COVAttribute& attribute) {
    const COVDataColumn* pColumn = attribute.GetDataColumn();
    return "Data type of categories in the attribute " + attribute.GetName() + " and the underlying database column " +
           (pColumn != nullptr ? pColumn->GetName() : std::string()) + " are not the same!";
}

long ColumnValueSubType(const COVAttribute& attribute) {
    const COVDataColumn* pColumn = attribute.GetDataColumn();
    return pColumn != nullptr ? pColumn->GetValueSubType() : 0;
}

} // namespace

COVCategory::~COVCategory() {
    // A category owns its card and gives it back to the pool; only DropKarta lets go of one
    // without this.
    CKartaVlastnosti::Release(m_pKarta);
}

bool COVCategory::GetParam(std::string& strText, std::string_view strName) {
    if (strName != "Frequency") {
        return CDBWrapName::GetParam(strText, strName);
    }
    // The frequency is computed on demand, outside any task. The result of preparing is not looked
    // at, since a missing card gives "Not computed" below.
    if (!m_pAttribute->IsPrepared()) {
        m_pAttribute->PrepareKartaKategorie(-1);
    }
    const CKartaVlastnosti* pKarta = GetKarta();
    strText = pKarta != nullptr ? std::to_string(pKarta->GetCount()) : "Not computed";
    return true;
}

CKartaVlastnosti* COVCategory::GetKarta() const {
    // Cards may be waiting in the attribute's index. The first category asked makes those of all
    // categories, which sets m_pKarta through SetKarta even though this method is const. It can
    // still be null afterwards.
    if (m_pKarta == nullptr && m_pAttribute != nullptr) {
        m_pAttribute->MakePendingCards();
    }
    return m_pKarta;
}

COVCategoryAllOthers::~COVCategoryAllOthers() {
    // The complement is this category's own copy; the source and its card belong to others.
    CKartaVlastnosti::Release(m_pComplement);
    delete m_pDBObject;
}

CKartaVlastnosti* COVCategoryAllOthers::GetKarta() const {
    // The card must be asked for before the change count, because GetKarta may make pending cards
    // and so raise the count. The pointer alone does not prove the complement current: rows can be
    // added to the same card. A complement made at change 4 is made anew once AddRowToKarta has
    // raised the count to 5.
    CKartaVlastnosti* pSourceKarta = m_pSource->GetKarta();
    const std::uint32_t nSourceChanges = m_pSource->GetKartaChanges();
    if (pSourceKarta == m_pMadeFrom && nSourceChanges == m_nMadeAtChange) {
        return m_pComplement;
    }
    CKartaVlastnosti::Release(m_pComplement);
    m_pComplement = nullptr;
    if (pSourceKarta != nullptr) {
        // The copy is inverted, never the source's card, which its category goes on using.
        m_pComplement = CKartaVlastnosti::Create(pSourceKarta);
        m_pComplement->Not();
    }
    m_pMadeFrom = pSourceKarta;
    m_nMadeAtChange = nSourceChanges;
    return m_pComplement;
}

void COVCategory::SetKarta(CKartaVlastnosti* pKarta) {
    // The category takes over the card passed in. Setting the card it already holds must do
    // nothing, since it would otherwise release the very card it keeps.
    if (pKarta != m_pKarta) {
        CKartaVlastnosti::Release(m_pKarta);
        m_pKarta = pKarta;
        ++m_nKartaChanges;
    }
}

void COVCategory::DropKarta() {
    // The card is forgotten without being released, so whoever calls this must have dealt with it.
    // The attribute becomes unprepared, and its cards are built again when next needed.
    m_pKarta = nullptr;
    ++m_nKartaChanges;
    m_pAttribute->SetPrepared(false);
}

void COVCategory::AddRowToKarta(int nRow) {
    // A card must be set beforehand; pending cards are not made here. The raised count tells
    // COVCategoryAllOthers that its complement is out of date.
    m_pKarta->Add(nRow);
    ++m_nKartaChanges;
}

bool COVCategory::IsRowInCategory(int nRow) const {
    const CKartaVlastnosti* pKarta = GetKarta();
    return pKarta != nullptr && pKarta->Contains(nRow);
}

int COVCategory::GetRowCount() const {
    const CKartaVlastnosti* pKarta = GetKarta();
    // No card and an empty card both count as 0 rows.
    return pKarta != nullptr ? pKarta->GetCount() : 0;
}

bool COVAttribute::CheckCategories(COVValidator& validator, long nTaskID) {
    COVDataTable* pTable = GetDataTable();
    if (pTable == nullptr) {
        return false;
    }
    // Normally the first finding ends the check with false. When collecting, the check goes on
    // through all findings and returns true, so the caller has to look at the messages rather than
    // the result.
    const bool bCollecting = validator.m_bCollecting;
    if (!pTable->Check() && !bCollecting) {
        return false;
    }
    if (!GetDataColumn()->IsReady() && !bCollecting) {
        ReportCheckError(GetDataColumn()->GetUnreadableReason(), nTaskID, validator);
        return false;
    }
    const struct {
        bool bFails;
        std::string strMessage;
    } checks[] = {
        {!CategoriesHoldValuesOf(*this, ColumnValueSubType(*this)), TypeMismatchText(*this)},
        {m_categories.GetSize() == 0, "No categories defined for the attribute " + GetName() + "!"},
    };
    for (const auto& check : checks) {
        if (check.bFails) {
            ReportCheckError(check.strMessage, nTaskID, validator);
            if (!bCollecting) {
                return false;
            }
        }
    }
    // Each row goes to the card of one category, so two categories sharing a value would leave its
    // place undecided.
    if (m_categories.GetSize() > 0 && AreCategoriesOverlapping()) {
        ReportCheckError("Categories are overlapping for the attribute " + GetName() + "!", nTaskID, validator);
        if (!bCollecting) {
            return false;
        }
    }
    return true;
}

bool COVAttribute::PrepareKartaKategorie(long nTaskID) {
    // Prepared cards are taken as they are, and categories are not checked here; PrepareBitStrings
    // does both the release and the check first.
    if (m_bPrepared) {
        return true;
    }
    return GetDataColumn() != nullptr && CreateKartaKategorie(nTaskID);
}

void COVAttribute::ReleaseKartaKategorie() {
    // This also drops pending cards. If they stayed, a later GetKarta would bring back cards that
    // were just released.
    SetPrepared(false);
    COVCategoryArray categories;
    GetCategoriesWithMissing(categories);
    for (int i = 0; i < categories.GetSize(); ++i) {
        categories.GetAt(i)->SetKarta(nullptr);
    }
}

void COVAttribute::SetPrepared(bool bPrepared) {
    m_bPrepared = bPrepared;
    if (!bPrepared) {
        // Pending cards count only while the attribute is prepared, so both end together.
        m_pPendingCards.reset();
    }
}

void COVAttribute::MakePendingCards() {
    if (m_pPendingCards == nullptr) {
        return;
    }
    // The index is moved out of the member first, so a GetKarta called from within finds nothing
    // pending and returns at once. The local pointer keeps the index alive to the end.
    const std::shared_ptr<const CBitStringRowIndex> pIndex = std::move(m_pPendingCards);
    COVCategoryArray categories;
    GetCategoriesWithMissing(categories);
    const std::vector<std::int32_t>& categoryIDs = pIndex->GetCategoryIDs();
    // Cards are handed out by position, so the IDs must agree in order as well as in number: an
    // index over categories 5, 7 does not fit categories 7, 5. The row count must match too.
    bool bFits = static_cast<int>(categoryIDs.size()) == categories.GetSize();
    for (int i = 0; bFits && i < categories.GetSize(); ++i) {
        bFits = categories.GetAt(i)->GetID() == categoryIDs[static_cast<std::size_t>(i)];
    }
    const COVDataTable* pTable = GetDataTable();
    bFits = bFits && pTable != nullptr && pTable->GetRecordCount() == pIndex->GetRowCount();
    const std::vector<CKartaVlastnosti*> cards =
        bFits ? pIndex->MakeCards(IsBitStringSizeOverThreshold()) : std::vector<CKartaVlastnosti*>();
    // An index that does not fit gives no cards. The attribute is then unprepared, so the next
    // preparation builds the cards again.
    if (cards.size() != categoryIDs.size() || cards.empty()) {
        SetPrepared(false);
        return;
    }
    for (int i = 0; i < categories.GetSize(); ++i) {
        categories.GetAt(i)->SetKarta(cards[static_cast<std::size_t>(i)]);
    }
}

CKartaVlastnosti* COVAttribute::GetXCategoryKarta() const {
    return m_pXCategory != nullptr ? m_pXCategory->GetKarta() : nullptr;
}

bool COVAttribute::PrepareBitStrings(bool bShowResult, long nTaskID) {
    // Releasing first forces a fresh build, since PrepareKartaKategorie would otherwise return the
    // cards already there.
    ReleaseKartaKategorie();
    COVValidator validator;
    const bool bShow = bShowResult && !g_bQuietMode;
    if (!CheckCategories(validator, nTaskID)) {
        if (bShow) {
            ShowErrorMessage("Initialization of generation fails!");
        }
        return false;
    }
    // A break by the user ends the work without a message.
    if (CheckUserBreak()) {
        return false;
    }
    if (!PrepareKartaKategorie(nTaskID)) {
        if (bShow) {
            ShowErrorMessage("Generation fails!");
        }
        return false;
    }
    AfterKartaKategoriePrepared(nTaskID);
    if (bShow) {
        ShowInfoMessage("Generation succesfully finished.");
    }
    return true;
}

bool COVAttribute::EnsureBitStrings() {
    return m_bPrepared || PrepareBitStrings(false);
}

bool COVAttribute::CalcGroupFrequencies(const CSortOVAttributeNameArray& attributes) {
    COVAttributeArray list;
    // The list is temporary and must not delete the attributes it was lent.
    list.SetOwning(false);
    for (int i = 0; i < attributes.GetSize(); ++i) {
        list.Add(attributes.GetAt(i));
    }
    return list.PrepareBitStrings();
}

bool COVAttribute::IsBitStringSizeOverThreshold() const {
    const COVDataTable* pTable = GetDataTable();
    const double dRows = pTable != nullptr ? pTable->GetRecordCount() : 0;
    const int nCards = m_categories.GetSize() + (m_pXCategory != nullptr ? 1 : 0);
    // A card takes one bit a row, that is 0.125 bytes. Ten cards over 8,388,608 rows make 10 MB,
    // so a threshold of 10 or less gives true. Multiplying as double keeps large tables from
    // overflowing an int.
    return g_nAttributeBitStringValueArrayThresholdMB <= nCards * dRows * 0.125 / 1048576.0;
}

bool COVAttribute::CopyKartaKategorie(const COVAttribute& source) {
    const COVDataTable* pTable = GetDataTable();
    const COVDataTable* pSourceTable = source.GetDataTable();
    if (!source.IsPrepared() || pTable == nullptr || pSourceTable == nullptr ||
        pTable->GetRecordCount() != pSourceTable->GetRecordCount()) {
        return false;
    }
    COVCategoryArray mine;
    COVCategoryArray theirs;
    GetCategoriesWithMissing(mine);
    source.GetCategoriesWithMissing(theirs);
    // Categories are paired by position and only their number is compared, so the caller must pass
    // a source with the same categories in the same order.
    if (mine.GetSize() != theirs.GetSize()) {
        return false;
    }
    m_pPendingCards.reset();
    for (int i = 0; i < mine.GetSize(); ++i) {
        // Each category gets a copy of its own, because both attributes release their cards
        // independently.
        mine.GetAt(i)->SetKarta(CKartaVlastnosti::Create(theirs.GetAt(i)->GetKarta()));
    }
    m_bPrepared = true;
    return true;
}

void COVAttribute::ReportError(const std::string& strMessage, long nTaskID) const {
    if (COVTask* pTask = FindTask(nTaskID)) {
        pTask->AddGenerationMsg(strMessage);
    } else {
        ReportErrorMessage(strMessage);
    }
}

void COVAttribute::ReportCheckError(const std::string& strMessage, long nTaskID, COVValidator& validator) const {
    // A task that is found takes the message in either mode. Without one, collecting writes to the
    // log instead of interrupting with a message box.
    if (COVTask* pTask = FindTask(nTaskID)) {
        pTask->AddGenerationMsgChecked(strMessage, validator);
    } else if (validator.m_bCollecting) {
        WriteAppLog(strMessage);
    } else {
        ReportErrorMessage(strMessage);
    }
}

COVCategory* COVAttribute::GetCategoryOfRow(int nRow) const {
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        if (m_categories.GetAt(i)->IsRowInCategory(nRow)) {
            return m_categories.GetAt(i);
        }
    }
    return nullptr;
}

int COVAttribute::GetCategoryIndexOfRow(int nRow, bool bWithX) const {
    for (int i = 0; i < m_categories.GetSize(); ++i) {
        if (m_categories.GetAt(i)->IsRowInCategory(nRow)) {
            return i;
        }
    }
    // The X category comes after the ordinary ones: with four categories the indexes are 0 to 3, X
    // is 4, and a row in none of them gives -1.
    if (bWithX && m_pXCategory != nullptr && m_pXCategory->IsRowInCategory(nRow)) {
        return m_categories.GetSize();
    }
    return -1;
}

bool COVAttributeColumn::CreateKartaKategorie(long nTaskID) {
    if (IsPrepared()) {
        return true;
    }
    COVDataTable* pTable = GetDataTable();
    if (pTable == nullptr) {
        return false;
    }
    const bool bLocalCache = pTable->GetRecord()->m_bLocalDataCache;
    // Ready-made cards are tried before the database: the local cache if the table uses one,
    // otherwise, for a task, the cards handed over.
    if (bLocalCache) {
        if (LoadKartaKategorieLocalDataCache()) {
            return true;
        }
        if (CheckUserBreak()) {
            return false;
        }
    } else if (nTaskID != -1 && TakeHandedOverKartaKategorie()) {
        // The program that started the task's generation handed over the cards it had.
        return true;
    }
    if (!GetDataMiningDatabase().IsConnected()) {
        return false;
    }
    if (nTaskID != -1) {
        GetMainMetabase().GetParams().RefreshTaskGenLock(nTaskID);
    } else if (!CategoriesHoldValuesOf(*this, ColumnValueSubType(*this))) {
        ReportError(TypeMismatchText(*this), -1);
        return false;
    }
    if (!m_pDataColumn->IsReady()) {
        return false;
    }
    // Rows of a table without a defined, unique key have no order, so cards built on them would mean nothing.
    if (!pTable->Check()) {
        ReportError("Data matrix '" + pTable->GetName() +
                        "' not properly initialised (e.g. no primary key defined, "
                        "no records found)!",
                    nTaskID);
        return false;
    }
    CTimeLogScope timeLog("COVAttribute::CreateKartaKategorie " + GetName(), true);
    if (!FillKartaKategorie(nTaskID)) {
        return false;
    }
    // Saving comes after a complete fill, so a load that failed or was broken off does not reach
    // the cache.
    if (bLocalCache) {
        SaveKartaKategorieLocalDataCache();
    }
    return true;
}

bool COVAttributeColumn::FillKartaKategorie(long nTaskID) {
    const int nRows = GetDataTable()->GetRecordCount();
    const bool bListForm = IsBitStringSizeOverThreshold();
    COVCategoryArray categories;
    GetCategoriesWithMissing(categories);
    for (int i = 0; i < categories.GetSize(); ++i) {
        // All categories need an empty card before the values are loaded, as AddRowToKarta relies
        // on one. The form is chosen once, for all of them alike.
        categories.GetAt(i)->SetKarta(CKartaVlastnosti::Create(nRows, bListForm));
    }
    // After a failed load the cards may be partly filled, but the attribute is not marked
    // prepared, and the next fill replaces them.
    if (!m_pDataColumn->LoadAttributeValues(*this, nTaskID)) {
        return false;
    }
    // Rows whose shifted data row lies outside the table have no value.
    const std::int32_t nShift = GetRecord()->m_nItemShift;
    if (COVCategory* pX = GetXCategory()) {
        // With 100 rows, a shift of 3 puts rows 97 to 99 into X and a shift of -3 rows 0 to 2. The
        // max and min keep a shift larger than the table within it: 150 or -150 covers rows 0 to
        // 99. A shift of 0 adds none.
        const int nFirst = nShift < 0 ? 0 : std::max(0, nRows - nShift);
        const int nEnd = nShift < 0 ? std::min(nRows, -nShift) : nRows;
        for (int r = nFirst; nShift != 0 && r < nEnd; ++r) {
            pX->AddRowToKarta(r);
        }
    }
    SetPrepared(true);
    return true;
}
