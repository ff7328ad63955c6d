/*
 * Implements a hypothesis valued by a pair of four-fold tables, once for two task types; a traits
 * class supplies the detail row, the task, the name prefixes and the captions. The pair's eight
 * frequencies live in a detail row linked from the hypothesis record. InitFromDB reads them,
 * Insert and Update store the base's row first and the detail after it, and Delete goes the other
 * way round. A name is tried as a value of the first or second table, then as an interest measure,
 * then by the base. The template bodies stand here, so the instantiations at the end decide which
 * types exist.
 */
#include "model/hypotheses/OVHypothesisFourFoldPair.h"

#include "base/OutputASCII.h"
#include "base/Texts.h"
#include "model/TagOVObjectMap.h"
#include "model/hypotheses/HypothesisDetailRow.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/hypotheses/OVHypothesisAF.h"
#include "model/hypotheses/OVHypothesisDF.h"
#include "model/tasks/OVTaskAF.h"
#include "model/tasks/OVTaskDF.h"
#include "persist/data/RecordTransaction.h"

#include <stdexcept>

namespace {

constexpr std::string_view kInterestMeasure = "InterestMeasure.";
constexpr std::string_view kQuantifierValue = "QuantifierValue.";
constexpr std::string_view kFreq = "Freq";

// The part after the first '.', the whole name when it has none.
std::string_view AfterFirstDot(std::string_view strName) {
    // Only the first dot counts, so a table prefix followed by ".QuantifierValue.Name#4" leaves
    // "QuantifierValue.Name#4", whose own dot is still there for the next prefix test.
    const std::size_t nDot = strName.find('.');
    return nDot == std::string_view::npos ? strName : strName.substr(nDot + 1);
}

} // namespace

template <class Traits>
COVHypothesisFourFoldPairOf<Traits>::COVHypothesisFourFoldPairOf(COVTaskTop* pTask, CDBHypothesis* pRecord)
    : COVHypothesis(pTask, pRecord) {}

template <class Traits> typename Traits::Detail* COVHypothesisFourFoldPairOf<Traits>::GetDetail() const {
    // Each detail type names through kHeaderLink the record's member that points to its row, which
    // lets one body serve both types. The link can be null, and the methods that load, update and
    // delete test for it.
    return GetRecord()->*Detail::kHeaderLink;
}

// Each table is copied row by row, A and B from the first row, C and D from the second. InitFromDB
// passes the fields to the constructors in the same order, so the two must change together. Each
// count has to fit in 32 bits.
template <class Traits> void COVHypothesisFourFoldPairOf<Traits>::PairToDetail(Detail& detail) const {
    const CFTCetnost& first = m_pair.GetFirst();
    const CFTCetnost& second = m_pair.GetSecond();
    detail.m_nFirstA = static_cast<std::int32_t>(first.GetCell(0, 0));
    detail.m_nFirstB = static_cast<std::int32_t>(first.GetCell(0, 1));
    detail.m_nFirstC = static_cast<std::int32_t>(first.GetCell(1, 0));
    detail.m_nFirstD = static_cast<std::int32_t>(first.GetCell(1, 1));
    detail.m_nSecondA = static_cast<std::int32_t>(second.GetCell(0, 0));
    detail.m_nSecondB = static_cast<std::int32_t>(second.GetCell(0, 1));
    detail.m_nSecondC = static_cast<std::int32_t>(second.GetCell(1, 0));
    detail.m_nSecondD = static_cast<std::int32_t>(second.GetCell(1, 1));
}

template <class Traits> bool COVHypothesisFourFoldPairOf<Traits>::InitFromDB() {
    // Without a detail row the pair stays as it was, and the base's load still runs.
    if (const Detail* pDetail = GetDetail()) {
        m_pair = Pair(CFTCetnost(pDetail->m_nFirstA, pDetail->m_nFirstB, pDetail->m_nFirstC, pDetail->m_nFirstD),
                      CFTCetnost(pDetail->m_nSecondA, pDetail->m_nSecondB, pDetail->m_nSecondC, pDetail->m_nSecondD));
    }
    return COVHypothesis::InitFromDB();
}

template <class Traits> bool COVHypothesisFourFoldPairOf<Traits>::Insert() {
    // The base's row comes first; when it cannot be stored, no detail row is fetched or filled.
    if (!COVHypothesis::Insert()) {
        return false;
    }
    bool bNew = false;
    // DetailRowOf sets bNew and InsertDetailRow needs it, so the two calls belong together. The
    // frequencies are copied between them, since the row has to be filled before it is stored.
    Detail* pDetail = DetailRowOf<Detail>(GetRecord(), bNew);
    PairToDetail(*pDetail);
    return InsertDetailRow(pDetail, bNew);
}

template <class Traits> bool COVHypothesisFourFoldPairOf<Traits>::Update() {
    if (!COVHypothesis::Update()) {
        return false;
    }
    // An update creates no detail row: a hypothesis without one has only its base row updated.
    if (Detail* pDetail = GetDetail()) {
        PairToDetail(*pDetail);
        pDetail->DBUpdate();
    }
    return true;
}

template <class Traits> bool COVHypothesisFourFoldPairOf<Traits>::Delete() {
    if (Detail* pDetail = GetDetail()) {
        // The detail row goes before the row that links to it. If it cannot be deleted, the method
        // stops and the base's row remains.
        if (!pDetail->DBDelete()) {
            return false;
        }
        // Disposed of only after its deletion succeeded; pDetail must not be used from here on.
        CRecordTransaction::Dispose(pDetail);
    }
    return COVHypothesis::Delete();
}

template <class Traits> bool COVHypothesisFourFoldPairOf<Traits>::CanDelete(bool bReport) {
    Detail* pDetail = GetDetail();
    // The base is asked first, and the detail row's own check does not run once the base has
    // refused. A missing detail row is no obstacle.
    return COVHypothesis::CanDelete(bReport) && (pDetail == nullptr || pDetail->CanDelete(bReport));
}

template <class Traits>
bool COVHypothesisFourFoldPairOf<Traits>::GetParam(std::string& strText, std::string_view strName) {
    for (const bool bSecond : {false, true}) {
        // The first prefix is tested before the second, and a name that matches it is not tried
        // against the second.
        if (TextStartsWithNoCase(strName, bSecond ? Traits::kSecondPrefix : Traits::kFirstPrefix)) {
            const CFTCetnost& table = bSecond ? m_pair.GetSecond() : m_pair.GetFirst();
            const std::string_view strRest = AfterFirstDot(strName);
            if (CompareNoCase(strRest, "Name") == 0) {
                strText = GetTableText(bSecond);
                return true;
            }
            // There are three outcomes: an answer returns true, a wrong table name leaves a
            // message in the text and returns false, and an empty text means that the name is not
            // a table value. In the last case the loop ends and the full name, prefix included,
            // goes on to the tests below.
            if (GetTableParam(strText, strName, strRest, table)) {
                return true;
            }
            if (!strText.empty()) {
                return false;
            }
            break;
        }
    }
    if (TextStartsWithNoCase(strName, kInterestMeasure)) {
        return GetInterestMeasure(strText, strName);
    }
    return COVHypothesis::GetParam(strText, strName);
}

// True with the text when the rest names a value of the table; false with a text when it names one wrongly;
// false without a text when it names none.
template <class Traits>
bool COVHypothesisFourFoldPairOf<Traits>::GetTableParam(std::string& strText, std::string_view strName,
                                                        std::string_view strRest, const CFTCetnost& table) const {
    // The caller reads an empty text as "not a name of the table", so text left over from an
    // earlier call must be cleared or it would pass for an error message.
    strText.clear();
    if (CompareNoCase(strRest, "QuantifierValueSupport") == 0) {
        // Support is cell (0, 0) over the table's total in cell (2, 2): 12 of 48 rows gives 0.25.
        // An empty table gives 0 instead of a division by zero.
        const long long nTotal = table.GetCell(2, 2);
        strText = FormatDouble(nTotal == 0 ? 0.0 : static_cast<double>(table.GetCell(0, 0)) / nTotal, 6);
        return true;
    }
    if (CompareNoCase(strRest, "QuantifierValueConfidence") == 0) {
        strText = ValueText(table.GetConfidence(), 6);
        return true;
    }
    if (TextStartsWithNoCase(strRest, kQuantifierValue)) {
        // The index is taken from the full name, while the kind of text is taken from the part
        // behind the prefix, which still carries the index and is therefore compared by its start
        // only.
        const int nIndex = static_cast<int>(ParamIndex(strName));
        const std::string_view strValue = strRest.substr(kQuantifierValue.size());
        if (TextStartsWithNoCase(strValue, "Name")) {
            strText = table.GetValueName(nIndex);
        } else if (TextStartsWithNoCase(strValue, "Value")) {
            strText = ValueText(table.GetValue(nIndex), 10);
        } else if (TextStartsWithNoCase(strValue, "Notice")) {
            strText = table.GetValueDescription(nIndex);
        } else {
            strText = "Unknown param name - " + std::string(strName);
            return false;
        }
        return true;
    }
    // Exactly one character may follow "Freq". A longer name is not an error here: it falls
    // through to the final return without a text and is offered to the base.
    if (strRest.size() == kFreq.size() + 1 && TextStartsWithNoCase(strRest, kFreq)) {
        // The letter counts in capitals only.
        const char chCell = strRest.back();
        if (chCell < 'A' || chCell > 'D') {
            strText = "Unknow frequency identifier - " + std::string(strName);
            return false;
        }
        // The letters run through the cells row by row: 'B' is 1 and gives cell (0, 1), 'C' is 2
        // and gives cell (1, 0). This is the order PairToDetail uses.
        const int nCell = chCell - 'A';
        strText = FormatLong(static_cast<long>(table.GetCell(nCell / 2, nCell % 2)));
        return true;
    }
    return false;
}

template <class Traits>
bool COVHypothesisFourFoldPairOf<Traits>::GetInterestMeasure(std::string& strText, std::string_view strName) const {
    // The cast is not checked at run time, so the hypothesis must have been made with a task of
    // the type that its traits name.
    const auto& quantifiers = static_cast<const Task*>(GetTask())->GetQuantifiers();
    const long nIndex = ParamIndex(strName);
    // Tested before the quantifier is fetched. An index outside the list throws, whereas an
    // unknown parameter name returns false with a message.
    if (nIndex < 0 || nIndex >= quantifiers.GetSize()) {
        throw std::invalid_argument("interest measure index out of range: " + std::string(strName));
    }
    const auto& quantifier = *quantifiers.GetQuantifierAt(static_cast<int>(nIndex));
    const auto& record = *quantifier.GetRecord();
    // The rest keeps its index, as in "Name#0", hence the comparisons by start. No name in the
    // chain begins with another one; a new name that does would have to be tested before the
    // shorter one.
    const std::string_view strParam = strName.substr(kInterestMeasure.size());
    if (TextStartsWithNoCase(strParam, "QuantifierID")) {
        strText = FormatLong(record.GetID());
    } else if (TextStartsWithNoCase(strParam, "Value")) {
        strText = TrimmedValueText(quantifier.GetValue(m_pair), 10);
    } else if (TextStartsWithNoCase(strParam, "Name")) {
        strText = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strName);
    } else if (TextStartsWithNoCase(strParam, "ShortName")) {
        strText = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strShortName);
    } else if (TextStartsWithNoCase(strParam, "Notice")) {
        strText = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strNotice);
    } else if (TextStartsWithNoCase(strParam, Traits::kSourceParam)) {
        strText = RowText(record.m_pSourceType, &CDBCodeTableRow::m_strShortName);
    } else {
        strText = "Unknown param name - " + std::string(strName);
        return false;
    }
    return true;
}

template <class Traits>
bool COVHypothesisFourFoldPairOf<Traits>::GetArray(CExtObArray*& pArray, std::string_view strName) {
    if (COVHypothesis::GetArray(pArray, strName)) {
        return true;
    }
    // Both names are built before the map and so outlive it, whether or not the map copies them.
    const std::string strFirst = std::string(Traits::kFirstPrefix) + ".QuantifierValue";
    const std::string strSecond = std::string(Traits::kSecondPrefix) + ".QuantifierValue";
    CTagOVObjectArrayMap arrays(Traits::kArrayTag);
    // The three names are registered with null because their items are computed on request: the
    // length comes from GetArrayCount and the items from GetParam.
    arrays.AddArray("InterestMeasure", nullptr);
    arrays.AddArray(strFirst, nullptr);
    arrays.AddArray(strSecond, nullptr);
    return arrays.FindArray(strName, pArray);
}

template <class Traits>
int COVHypothesisFourFoldPairOf<Traits>::GetArrayCount(CExtObArray*& pArray, std::string_view strName) {
    if (CompareNoCase(strName, "InterestMeasure") == 0) {
        return static_cast<const Task*>(GetTask())->GetQuantifiers().GetSize();
    }
    // Both tables are of the same type, so either prefix gives the same count. The comparison is
    // of the whole name, and a name with an index goes to the base.
    for (const std::string_view strPrefix : {Traits::kFirstPrefix, Traits::kSecondPrefix}) {
        if (CompareNoCase(strName, std::string(strPrefix) + ".QuantifierValue") == 0) {
            return CFTCetnost::kValueCount;
        }
    }
    return COVHypothesis::GetArrayCount(pArray, strName);
}

template <class Traits> void COVHypothesisFourFoldPairOf<Traits>::WriteReport(COutputASCII& document) const {
    WriteReportHeader(document);
    WriteCedentGroups(document);
    if (HasLiterals(HypothesisRole::Condition)) {
        GetCedent(HypothesisRole::Condition).WriteToReport(document);
        document.AddEmptyLine();
    }
    // The order runs from the general to the particular: the task's quantifiers, the values of the
    // pair, the values of each table, and last the frequencies themselves, with the differences
    // ahead of the two tables.
    WriteQuantifierSection(document, GetQuantifierValues());
    WriteValueSection(document, Traits::kPairCaption, SReportValueTable::Of(m_pair));
    WriteValueSection(document, Traits::kFirstValuesCaption, SReportValueTable::Of(m_pair.GetFirst()));
    WriteValueSection(document, Traits::kSecondValuesCaption, SReportValueTable::Of(m_pair.GetSecond()));
    document.AddEmptyLine();
    // The difference tables are not kept in the hypothesis. They are computed from the pair for
    // each report, so they cannot lag behind a change of the pair.
    CFTCetnost absolute;
    m_pair.GetAbsDiffTable(absolute);
    CFTCetnost relative;
    m_pair.GetRelDiffAbsTable(relative);
    WriteTableSection(document, "Differences of absolute frequencies", absolute);
    WriteTableSection(document, "Differences of relative frequencies", relative);
    WriteTableSection(document, Traits::kFirstSummary, m_pair.GetFirst());
    WriteTableSection(document, Traits::kSecondSummary, m_pair.GetSecond());
}

template <class Traits> void COVHypothesisFourFoldPairOf<Traits>::WriteValueRow(COutputASCII& document) const {
    WriteValueRowOf(document, GetValueTables());
}

template <class Traits>
std::vector<SReportQuantifier> COVHypothesisFourFoldPairOf<Traits>::GetQuantifierValues() const {
    std::vector<SReportQuantifier> lines;
    const auto& quantifiers = static_cast<const Task*>(GetTask())->GetQuantifiers();
    for (int i = 0; i < quantifiers.GetSize(); ++i) {
        const auto& quantifier = *quantifiers.GetQuantifierAt(i);
        const auto& record = *quantifier.GetRecord();
        // The type's full name is used twice: in the label it is followed by the source's short
        // name, in the description it is preceded by the source's full name and a colon.
        // Quantifiers of one type on different sources can thus be told apart.
        const std::string strType = RowText(record.m_pQuantifierType, &CDBCodeTableRow::m_strName);
        lines.push_back({strType + " " + RowText(record.m_pSourceType, &CDBCodeTableRow::m_strShortName),
                         quantifier.GetValue(m_pair),
                         RowText(record.m_pSourceType, &CDBCodeTableRow::m_strName) + ": " + strType});
    }
    return lines;
}

template <class Traits> std::vector<SReportValueTable> COVHypothesisFourFoldPairOf<Traits>::GetValueTables() const {
    // The two tables yield values of the same names, so each goes with its prefix; the pair's own
    // values go without one.
    return {SReportValueTable::Of(m_pair), SReportValueTable::Of(m_pair.GetFirst(), Traits::kFirstPrefix),
            SReportValueTable::Of(m_pair.GetSecond(), Traits::kSecondPrefix)};
}

// The bodies are visible only in this source file, so a further traits class needs its own line
// here, or code that uses it will not link.
template class COVHypothesisFourFoldPairOf<SAFHypothesisTraits>;
template class COVHypothesisFourFoldPairOf<SDFHypothesisTraits>;
