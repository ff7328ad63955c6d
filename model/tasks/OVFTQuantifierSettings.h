#pragma once

// One quantifier of a 4ft (or Tvx) task: a measure of a rule's four-fold table compared with a threshold. The
// object twins a "tdFTQuantifier" record, sits in its task's quantifier list by Order, gives the measure of its
// kind on a four-fold table, keeps the threshold where its kind keeps it, and tells the least a-frequency a rule
// needs to satisfy it.

#include "model/tasks/OVSettingsOrder.h"
#include "persist/codes/CodeTableClasses.h"

#include <string>
#include <string_view>
#include <vector>

class CDBFTQuantifierSettings;
class CDBTask;
class CFTCetnost;
class CKartaVlastnosti;
class COVAttribute;
class COVStoredPattern;

// What the histogram kinds compare a rule with: the comparison histogram (a stored pattern's, or the attribute's
// categories counted on the condition or on all rows) and, when the attribute's category cards are ready, the row
// count of each category's card (empty otherwise).
struct FTComparisonHistogram {
    std::vector<double> frequencies;
    std::vector<long> categoryRows;
};

// The measure of the quantifier's kind on the table, scaled by its value type where the kind is a frequency; R is
// the row count of the task's data table. The histogram kinds read the category index and the histogram (an
// empty one of 10 categories when none is given); an index outside the histogram gives the undefined value.
double FTQuantifierValue(const CDBFTQuantifierSettings& settings, const CFTCetnost& table, int nIndex,
                         const FTComparisonHistogram* pHistogram, int nModul);
// The least a-frequency a rule must have to satisfy the quantifier; 0 for kinds that imply none.
long FTQuantifierRequiredA(const CDBFTQuantifierSettings& settings);

class COVFTQuantifierSettings : public COVSettingsOrder {
public:
    // A new quantifier of the task, in no list until Insert: identifier the next free one plus the offset, order
    // -1 after the list's last; threshold 5, parameters 0.
    COVFTQuantifierSettings(CSortOVSettingsOrderArray* pTaskList, CDBTask* pTask, CDBFTQuantifierType* pType,
                            CDBCompareType* pCompareType, CDBFTQuantifierValueType* pValueType, long nIDOffset,
                            long nOrder);
    // Of a loaded record, with the root's stored pattern the record names; InitFromDB attaches it.
    COVFTQuantifierSettings(CSortOVSettingsOrderArray* pTaskList, CDBFTQuantifierSettings* pRecord);

    CDBFTQuantifierSettings* GetRecord() const;
    long GetTypeID() const;
    COVStoredPattern* GetStoredPattern() const { return m_pStoredPattern; }

    // "Extended", "Threshold" and "SignificanceLevel"; any other name is a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;

    // The measure on the rule's table. The histogram kinds compare the category of that index of the attribute
    // (the succedent's first literal's; none and -1 when it has none) among the rows of the condition (none for
    // all rows) with GetComparisonHistogram; the other kinds read the table alone.
    double GetValue(const CFTCetnost& table, int nIndex, const COVAttribute* pAttribute,
                    const CKartaVlastnosti* pCondition, int nModul) const;
    // What the histogram kinds compare with: the stored pattern's histogram when the quantifier has one; else,
    // when the attribute's category cards are ready, its categories counted on the condition (on all rows without
    // one, or when the histogram is not taken on the condition); else an empty histogram of 10 categories. The
    // categories' row counts come with it whenever the attribute's cards are ready.
    FTComparisonHistogram GetComparisonHistogram(const COVAttribute* pAttribute,
                                                 const CKartaVlastnosti* pCondition) const;
    double GetThreshold() const;
    // Stores the threshold where the kind keeps it (BASE and CEIL: the count, with the relative flag cleared) and
    // always notes the change "Threshold".
    void SetThreshold(double dThreshold);
    long GetRequiredA() const;

    // Keyed; BASE takes the compare type ">=" and CEIL "<=" with it.
    void SetQuantifierType(CDBFTQuantifierType* pType);
    void SetCompareType(CDBCompareType* pCompareType);
    void SetValueType(CDBFTQuantifierValueType* pValueType);
    void SetParamP(double dValue);
    void SetParamAlfa(double dValue);
    void SetParamBeta(double dValue);
    void SetParamDelta(double dValue);
    void SetParamBASECEILAbs(double dValue);
    void SetQuantifierValue(double dValue);
    // The value type follows the flag ("%All" set, "Abs" clear), then the record's flag.
    void SetRelativeFlag(bool bRelative);
    // The threshold and significance of an imported quantifier, by kind; one change "ParamValue.Threshold".
    void SetThresholdAndSignificance(double dThreshold, double dSignificance);
    // The kind's defaults, written without comparison and without change entries.
    void SetDefaultParameters();
    // Rereads the range of values the pooler reported for the quantifier.
    void RefreshGenerationInfo();
    // Widens the reported range by the other quantifier's, when it has one; a quantifier without a range takes
    // the other's.
    void MergeGenerationInfo(const COVFTQuantifierSettings& other);

private:
    // The type row's used-parameter flags for this quantifier.
    void UsedParams(bool (&bUsed)[5]) const;

    COVStoredPattern* m_pStoredPattern = nullptr;
};

// A task's 4ft quantifiers, by Order.
class CSortOVFTQuantifierSettingsOrderArray : public CSortOVSettingsOrderArray {
public:
    COVFTQuantifierSettings* GetQuantifierAt(int nIndex) const {
        return static_cast<COVFTQuantifierSettings*>(GetAt(nIndex));
    }
    // Fills this list, which then owns nothing, with the quantifiers of the source of the type (all of them for
    // none); true when it is not empty.
    bool SelectByType(const CSortOVFTQuantifierSettingsOrderArray& source, const CDBFTQuantifierType* pType);
    // Every quantifier is of an implicational kind; true for an empty list.
    bool AreAllImplicational() const;
    // Each quantifier takes in the reported range of the other list's quantifier at its position; positions the
    // other list lacks stay as they are.
    void MergeGenerationInfo(const CSortOVFTQuantifierSettingsOrderArray& other);
};

// The largest a-frequency the quantifiers of the list require; 0 for an empty list.
long GetRequiredBase(const CSortOVSettingsOrderArray& quantifiers);
