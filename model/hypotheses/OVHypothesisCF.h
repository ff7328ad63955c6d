#pragma once

// The hypothesis of a CF task: the histogram of one attribute over the rows that satisfy its condition, rebuilt
// from the cell rows of "tiCFFrequencyI". It answers the values of its histogram and of the task's quantifiers by
// name, writes itself as text and JSON, checks itself against background rules and writes its text report.

#include "kernel/CFCetnost.h"
#include "model/hypotheses/OVHypothesisHistogram.h"
#include "persist/tasks/DBHypothesisKL.h"

class COVMutualDep;

class COVHypothesisCF : public COVHypothesisHistogramOf<CDBHypothesisCF> {
public:
    using COVHypothesisHistogramOf::COVHypothesisHistogramOf;

    // "InterestMeasure.CFQuantifierID|Value|Name|ShortName|DBCFQuantifierHistogramValueType|Notice#<i>" (the
    // task's i-th quantifier; an index outside throws std::invalid_argument), "QuantifierValue.Name|Value|Notice#<i>"
    // (the histogram's i-th value), "CFFrequencyI.Column|Frequency|Category#<i>" (column i); then a column of the
    // detail row; then the base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The base's arrays, then "InterestMeasure", "QuantifierValue" and "CFFrequencyI", which hold no array.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // "InterestMeasure": the task's quantifiers; "CFFrequencyI": the columns; else the base's count.
    int GetArrayCount(CExtObArray*& pArray, std::string_view strName) override;
    // The base's, and the histogram literal.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // The condition's literals and 2.
    int GetLiteralCount() const override;
    // "Age: frequencies / Sex(m)".
    std::string GetText() const override;
    std::string GetJSONText() const override;
    void FillHighlights(CHypothesisHighlightArray& highlights) const override;
    // The same task type, histogram and attribute, and the base's equality.
    bool IsEqual(const COVHypothesis& other) const override;

    // Matches the background rules against the condition and the histogram: code 2 (and true) for a rule that
    // names a category of the condition and covers at least half the histogram, 4 for a mixed outcome, 3 for
    // relevant rules only; false with code 1 when no rule is relevant.
    bool CheckCFMutualInfluence(const COVMutualDep* pMutualDep, int& nCode) const;
    void WriteReport(COutputASCII& document) const override;
    // The twelve values of the histogram, and its six cardinal values while the attribute is unchanged.
    void WriteValueRow(COutputASCII& document) const override;
    std::vector<SReportQuantifier> GetQuantifierValues() const override;
    std::vector<SReportValueTable> GetValueTables() const override;
    std::optional<std::string> GetFrequencyText() const override;
    // The histogram with the counts and percentages of its categories, and its most frequent categories; nothing
    // for a redefined attribute.
    void WriteFrequencyTable(COutputASCII& document, const CCFCetnost& histogram) const;

    const CCFCetnost& GetHistogram() const { return m_histogram; }
    CCFCetnost& GetHistogram() { return m_histogram; }

protected:
    void LoadCells(const Detail& detail) override;
    bool InsertCells(Detail& detail) const override;
    int GetColumnCount() const override { return std::max(m_histogram.GetSize(), 0); }

private:
    bool GetInterestMeasure(std::string& strText, std::string_view strName) const;
    // The six cardinal values of the histogram with the attribute's category values.
    SReportValueTable CardinalValues() const;

    CCFCetnost m_histogram;
};
