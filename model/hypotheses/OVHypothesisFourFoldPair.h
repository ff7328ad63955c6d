#pragma once

// What the hypotheses of the two procedures that compare a pair of four-fold tables share (Ra4ze,
// COVHypothesisAF; RI4vi, COVHypothesisDF): the pair of tables from the procedure's detail row, which holds the
// eight frequencies; values by name of either table, of the task's quantifiers and of the four-fold values; the
// template-export arrays; and the full text report and value row. The traits give the detail row, the pair, the
// task, the names of the two tables and the captions; the kinds give their texts and the cedents of their reports.

#include "model/hypotheses/OVHypothesis.h"

#include <string>
#include <string_view>

template <class Traits> class COVHypothesisFourFoldPairOf : public COVHypothesis {
public:
    using Detail = typename Traits::Detail;
    using Pair = typename Traits::Pair;
    using Task = typename Traits::Task;

    // The pair starts empty; the detail row is the record's of the procedure (none for a new hypothesis).
    COVHypothesisFourFoldPairOf(COVTaskTop* pTask, CDBHypothesis* pRecord);

    // The hypothesis, then the pair into its detail row (made when it has none) and the row stored; a row that
    // cannot be stored is deleted again and forgotten, and the answer is false.
    bool Insert() override;
    // The hypothesis, then the pair into the detail row, whose failure to be written is not reported.
    bool Update() override;
    // The detail row first, then the hypothesis.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // "<table>.Name" (the table's text), "<table>.QuantifierValueSupport" and "...Confidence" (six decimals),
    // "<table>.QuantifierValue.Name|Value|Notice#<i>" (the table's i-th four-fold value), "<table>.FreqA" to
    // "FreqD" (the letter in capitals), "InterestMeasure.QuantifierID|Value|Name|ShortName|Notice|<source>#<i>"
    // (the task's i-th quantifier); else the base's names. An interest-measure index outside the task's
    // quantifiers throws std::invalid_argument.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The base's arrays, and "InterestMeasure" and the two tables' "QuantifierValue" arrays, which exist to be
    // counted and hold no array.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    int GetArrayCount(CExtObArray*& pArray, std::string_view strName) override;
    // The pair from the detail row, then the base's load.
    bool InitFromDB() override;

    // The header, the cedents, the quantifiers, the pair's values and each table's, and the four table sections.
    void WriteReport(COutputASCII& document) const override;
    // The Ord, the text, and the pair's values and each table's.
    void WriteValueRow(COutputASCII& document) const override;
    std::vector<SReportQuantifier> GetQuantifierValues() const override;
    // The pair's values, then each table's under the table's name.
    std::vector<SReportValueTable> GetValueTables() const override;

    const Pair& GetPair() const { return m_pair; }
    Pair& GetPair() { return m_pair; }

protected:
    // The text of the first or the second table's rule: the values "<table>.Name".
    virtual std::string GetTableText(bool bSecond) const = 0;
    // The cedents of the report, before its condition: two groups, each followed by an empty line.
    virtual void WriteCedentGroups(COutputASCII& document) const = 0;

private:
    Detail* GetDetail() const;
    bool GetInterestMeasure(std::string& strText, std::string_view strName) const;
    bool GetTableParam(std::string& strText, std::string_view strName, std::string_view strRest,
                       const CFTCetnost& table) const;
    void PairToDetail(Detail& detail) const;

    Pair m_pair;
};
