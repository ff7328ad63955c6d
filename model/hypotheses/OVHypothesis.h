#pragma once

// A hypothesis that a pooler stored for a task, as the model reads it: the twin of one "tiHypothesis" row and the
// base of the hypothesis classes of the procedures. It belongs to its task and carries the cedents of the
// four-fold family (nine of them, each of parts and literals, as the stored rows give them); it answers values by
// name and writes itself as one line, as HTML and as JSON, compares itself with other hypotheses and lists its
// children for the template export. Hypotheses are only loaded, read and deleted with their task's results.

#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/SortDBWrapArray.h"
#include "model/background/OVBKLiteral.h"
#include "model/hypotheses/OVFTCedent.h"
#include "persist/tasks/DBHypothesis.h"

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDBCodeTableRow;
class CFTCetnost;
class COVAttribute;
class CHypothesisHighlightArray;
class COutputASCII;
class COVMutualDep;
class COVTaskTop;

// A table of values as text reports list them: how many, and by index the value, its name and its description.
// The prefix keeps the names of two tables of one hypothesis apart where they stand side by side (a file's columns).
struct SReportValueTable {
    int nCount = 0;
    std::function<double(int)> value;
    std::function<std::string(int)> name;
    std::function<std::string(int)> description;
    std::string strPrefix;

    // The values of a frequency table of the kernel, which must outlive the view.
    template <class Table> static SReportValueTable Of(const Table& table, std::string_view strPrefix = {}) {
        return {Table::kValueCount, [&table](int i) { return table.GetValue(i); },
                [&table](int i) { return table.GetValueName(i); },
                [&table](int i) { return table.GetValueDescription(i); }, std::string(strPrefix)};
    }
};

// One line of the quantifier section of a report: the short label, the quantifier's value on the hypothesis and
// the long label.
struct SReportQuantifier {
    std::string strShortLabel;
    double dValue = 0.0;
    std::string strLongLabel;
};

// Which relations between the categories of a hypothesis's literal and a background rule's literal on the same
// attribute the mutual-influence check admits, per cedent.
struct SMutualInfluenceCheckParams {
    // Mode 0, not implicational; antecedent equal or narrower, succedent and condition equal.
    SMutualInfluenceCheckParams();
    // Stores both values; modes 0 and 1 then set the switches of their mode (the succedent's only for an
    // implicational value of 0 or 1), any other mode sets none.
    void SetMode(int nMode, int nAllImplicational);

    int nMode = 0;
    int nAllImplicational = 0;
    CategoryRelationSwitches antecedent{};
    CategoryRelationSwitches succedent{};
    CategoryRelationSwitches condition{};
};

class COVHypothesis : public CDBWrap {
public:
    static constexpr std::size_t kCedentCount = static_cast<std::size_t>(HypothesisRole::kCount);

    COVHypothesis(COVTaskTop* pTask, CDBHypothesis* pRecord);
    // The parts first, then the cedents with their literals; the record stays with its table.
    ~COVHypothesis() override;

    // The literals of every cedent with their rows, then its own row.
    bool Delete() override;
    // In its task's hypotheses.
    bool IsValid() const override;
    // "" and "Name": the one-line text; the nine cedent names ("FTAntecedent" ...): that cedent's parts as text;
    // else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The nine literal arrays, "FTCedentBagI" (all parts) and the nine part lists, by name.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // Into (out of) its task's hypotheses.
    void Attach() override;
    void Detach() override;
    // Attach, then the parts of every cedent, then the literals of every cedent, which find their parts.
    bool InitFromDB() override;

    virtual int GetLiteralCount() const;
    virtual std::string GetText() const;
    // The highlight pieces as HTML.
    std::string GetHTMLText() const;
    virtual std::string GetJSONText() const;
    // Antecedent, " >÷< ", succedent, the sets and the condition as highlight pieces.
    virtual void FillHighlights(CHypothesisHighlightArray& highlights) const;
    virtual int CompareDetail(const COVHypothesis& /*other*/) const { return 0; }
    // Same data table and the nine part lists equal.
    virtual bool IsEqual(const COVHypothesis& other) const;
    virtual bool IsMoreSpecificByLiterals(const COVHypothesis& other) const;
    virtual bool IsMoreSpecificByCoefficients(const COVHypothesis& other) const;
    bool IsMoreGeneralByCoefficients(const COVHypothesis& other) const {
        return other.IsMoreSpecificByCoefficients(*this);
    }
    // Not applicable in the base: the result 0, false.
    virtual bool CheckMutualInfluence(const COVMutualDep* pMutualDep, int& nResult,
                                      const SMutualInfluenceCheckParams& params) const;
    // The full text report and the one-line value row, written into the caller's document; the kinds without a
    // report (4ft) write nothing.
    virtual void WriteReport(COutputASCII& document) const;
    virtual void WriteValueRow(COutputASCII& document) const;
    // The task's quantifiers with their values on the hypothesis, as the report lists them; none in the base.
    virtual std::vector<SReportQuantifier> GetQuantifierValues() const { return {}; }
    // The tables of values of the value row; none in the base.
    virtual std::vector<SReportValueTable> GetValueTables() const { return {}; }
    // The frequencies that the value tables leave out, as one text: cells apart by blanks, rows by "; ", tables
    // by " | "; none for the kinds whose tables hold them.
    virtual std::optional<std::string> GetFrequencyText() const { return std::nullopt; }
    // A 3 by 3 table under its caption, its rows and columns headed by the antecedent and the succedent.
    static void WriteFourFoldTable(COutputASCII& document, const char* pszCaption, const std::string (&cells)[9]);
    static void WriteContingencyTable(COutputASCII& document, const CFTCetnost& table);
    static void WriteRowPercentages(COutputASCII& document, const CFTCetnost& table);
    static void WriteColumnPercentages(COutputASCII& document, const CFTCetnost& table);
    static void WriteTotalPercentages(COutputASCII& document, const CFTCetnost& table);
    // The four tables above, each followed by an empty line.
    static void WriteFourFoldBlock(COutputASCII& document, const CFTCetnost& table);
    // The data columns of the literals' attributes, once each.
    virtual void CollectDataColumns(CSortObArray& columns) const;
    void CollectLiterals(CSortObArray& literals) const;
    void CollectParts(CSortObArray& parts) const;

    CDBHypothesis* GetRecord() const;
    COVTaskTop* GetTask() const { return m_pTask; }
    CDBTaskSubType* GetTaskType() const;
    COVFTCedent& GetCedent(HypothesisRole role) { return m_cedents[Index(role)]; }
    const COVFTCedent& GetCedent(HypothesisRole role) const { return m_cedents[Index(role)]; }
    CSortOVFTCedentPartOrderArray& GetPartList(HypothesisRole role) { return m_partLists[Index(role)]; }
    const CSortOVFTCedentPartOrderArray& GetPartList(HypothesisRole role) const { return m_partLists[Index(role)]; }
    CSortOVFTCedentPartOrderArray& GetPartList(const CDBCedentType* pCedentType,
                                               const CDBActionStateType* pActionState) {
        return GetPartList(HypothesisRoleOf(pCedentType, pActionState));
    }
    const CSortOVFTCedentPartOrderArray& GetAllParts() const { return m_allParts; }
    // Called by the parts' Attach and Detach.
    void AddPart(COVFTCedentPart* pPart);
    void RemovePart(const COVFTCedentPart* pPart);
    // Leaves the task's list, takes the order, comes back.
    void SetOrder(long nOrder);

protected:
    // The number of literals of the cedents of the roles.
    int CountLiterals(std::initializer_list<HypothesisRole> roles) const;
    bool HasLiterals(HypothesisRole role) const { return GetCedent(role).GetLiterals().GetSize() > 0; }
    // " : " and the first and second set by the task's construction of the sets, when either has literals.
    void AppendSetsText(std::string& strText) const;
    void AppendSetsHighlights(CHypothesisHighlightArray& highlights) const;
    void AppendConditionHighlights(CHypothesisHighlightArray& highlights) const;
    // " / " and the condition's text, when the condition has literals.
    void AppendConditionText(std::string& strText) const;
    // `,"Condition":` and the JSON list of the condition's parts, when the condition has literals.
    void AppendConditionJSON(std::string& strText) const;
    // What the tasks that aggregate an attribute (CF, KL) add to the JSON and the highlights of their hypotheses,
    // only when the task has an aggregate attribute: `,"AggregateType":"<KeyName>","AttributeAggregate":"<name>"`,
    // and the plain pieces ": ", the type's ShortName, " of " and the attribute's name.
    static void AppendAggregateJSON(std::string& strText, const CDBCodeTableRow* pType, const COVAttribute* pAggregate);
    void AppendAggregateHighlights(CHypothesisHighlightArray& highlights, const CDBCodeTableRow* pType,
                                   const COVAttribute* pAggregate) const;
    // The pieces every kind's report is made of. The header: "*** Hypothesis ID: " with the record's Ord, and an
    // empty line.
    void WriteReportHeader(COutputASCII& document) const;
    // The cedents of the roles in turn (the cedent printer), then an empty line.
    void WriteCedentGroup(COutputASCII& document, std::initializer_list<HypothesisRole> roles) const;
    // "Quantifiers values:" and one line per quantifier at indent 1: short label, value with 2 and with 10
    // decimals, long label.
    static void WriteQuantifierSection(COutputASCII& document, const std::vector<SReportQuantifier>& quantifiers);
    // An empty line, the caption, and one line per value at indent 1: name, value with 2 and with 10 decimals,
    // description.
    static void WriteValueSection(COutputASCII& document, const char* pszCaption, const SReportValueTable& values);
    // A line of 58 hyphens.
    static void WriteSeparator(COutputASCII& document);
    // The separator, the caption, an empty line and the four tables of the four-fold table.
    static void WriteTableSection(COutputASCII& document, const char* pszCaption, const CFTCetnost& table);
    // "%d\t%s\t%s": the Ord, the one-line text and every value of the tables in order, each followed by a TAB.
    void WriteValueRowOf(COutputASCII& document, const std::vector<SReportValueTable>& tables) const;

    // The nine part lists compared pairwise: each must be equal or pass the test, which must hold once.
    template <class Proper> bool IsMoreSpecific(const COVHypothesis& other, Proper isProper) const;
    bool SameDataTable(const COVHypothesis& other) const;

private:
    static std::size_t Index(HypothesisRole role) { return static_cast<std::size_t>(role); }

    COVTaskTop* m_pTask;
    CSortOVFTCedentPartOrderArray m_allParts;
    std::array<CSortOVFTCedentPartOrderArray, kCedentCount> m_partLists;
    std::array<COVFTCedent, kCedentCount> m_cedents;
};

// Hypotheses of a selection; owns none.
class COVHypothesisArray : public CTypedObArray<COVHypothesis, CDBWrapArray> {
public:
    COVHypothesisArray() { SetOwning(false); }
    double GetWeightSum() const;
};

// By the identifier of the task, then the record's Ord, then its identifier.
class CSortOVHypothesisOrderArray : public CTypedObArray<COVHypothesis, CSortDBWrapArray> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;
    bool FindIDPos(int nID, int& nIndex) const override { return FindIDLinear(nID, nIndex); }
    double GetWeightSum() const;
};

// The hypothesis class of the task's procedure for the record, not yet initialised: 4ft and Tvx tasks make 4ft
// hypotheses, the other procedures' tasks theirs when the record has its detail row (and an ETree forest holds
// together); an unknown task type is reported with the hypothesis's ID.
COVHypothesis* CreateHypothesis(CDBHypothesis* pRecord, COVTaskTop* pTask);
// One hypothesis per valid stored hypothesis of the task, each initialised into the task's list; false at the
// first that refuses.
bool CreateTaskHypotheses(COVTaskTop* pTask);
