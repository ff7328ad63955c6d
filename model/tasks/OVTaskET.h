#pragma once

// The task of the ETree procedure (task type 12): decision trees that predict the categories of a class attribute
// from a set of attributes, under a condition. The condition is a 4ft cedent; the attributes and the class come
// from its ETree partial cedents of the two roles; its tree parameters are a row of "taTaskET". The class
// attribute of its trees is the attribute of the first literal of the first class cedent. It also builds the
// decision rules (trunks) of a hypothesis from its forest when a run stored none.

#include "model/tasks/OVETCedentSettings.h"
#include "model/tasks/OVTaskTop.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CDBTaskET;
class COVHypothesisET;
class CGenerovaniETTree;
class CSortOVETTrunkBranchArray;

class COVTaskET : public COVTaskTop {
public:
    // A new ETree task with a new parameter row of the defaults; not stored.
    COVTaskET(const std::string& strName, COVDataTable* pDataTable, COVTaskGroup* pTaskGroup);
    // Of a loaded record; the parameter row is the one the record refers to.
    explicit COVTaskET(CDBTask* pRecord);
    // A parameter row that never got stored is freed with the task.
    ~COVTaskET() override;

    // The task with its default settings (the condition, the partial cedents "Attributes" and "Class" and one
    // literal without attribute in "Class"), each stored; false at the first that cannot be stored.
    bool Insert() override;
    // The task, then its parameter row, whose failure to be written is not reported.
    bool Update() override;
    // The ETree partial cedents, the parameter row, then the task.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // A column of the parameter row (or a path through a row it refers to); else the task base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "ETAntecedentD" (the attribute cedents) and "ETSuccedentD" (the class cedents).
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The attribute and the class partial cedents with their literals, then the task base's load.
    bool InitFromDB() override;
    COVTask* Clone() override;
    // The task base's move, then every ETree literal's; false at the first that fails.
    bool SetDataTable(COVDataTable* pDataTable, COutputASCII& output) override;
    bool RenumberSettingsOrder() override;
    // The task base's reset, and both generation totals back to 0.
    bool ResetState() override;

    // The tree parameters; each notes its change when the value differs (the doubles by the tolerant
    // comparison).
    void SetTreeQualityMinTest(bool bValue);
    void SetTreeQualityMin(double dValue);
    void SetNodePurityMin(double dValue);
    void SetNodeFreqMin(std::int32_t nValue);
    void SetTreeDepthMax(std::int32_t nValue);
    void SetPerformChiSqTest(bool bValue);
    void SetSplitSignificanceAlpha(double dValue);
    void SetSplitAttributesMax(std::int32_t nValue);
    void SetSplitMaxDecreasePerLevel(std::int32_t nValue);
    void SetTreeCountMax(std::int32_t nValue);
    void SetETTrunkCountMax(std::int32_t nValue);
    void SetFullDepthTreesOnly(bool bValue);
    void SetETSplitPrunePermutationFull(bool bValue);
    void SetETSplitPruneSameClassLeaves(bool bValue);
    void SetStoreDecisionTrees(bool bValue);
    void SetStoreETTrunk(bool bValue);
    void SetTestingFolds(std::int32_t nValue);
    void SetTestingPercSplit(std::int32_t nValue);

    // The first literal of the first class cedent, or none; its attribute, or none.
    COVETLiteralSettings* GetClassLiteralSettings() const;
    COVAttribute* GetClassAttribute() const;
    // "Cross-validation (10 folds)", "Random split (Training data: 66 %, Testing data: 34 %)", or the testing
    // type's name.
    std::string GetTestingCaption() const;

    // Builds the trunks of the hypothesis from the decision trees its forest holds (OVTaskETTrunks.cpp);
    // always true. A time limit of 0 never interrupts; the trunks are written to the metabase only with bStore.
    bool GenerovaniETTrunk(COVHypothesisET& hypothesis, bool bStore, int nTimeLimitSec, int nTrunkCountMax,
                           bool& bInterrupted, int& nTrunkCount, std::uint64_t& nExaminedTrees,
                           std::uint64_t& nStoringMs) const;
    // Examines one finished tree: false when its accuracy is below the minimal tree quality; otherwise each of its
    // nodes on a leaf branch of the forest becomes a trunk of the hypothesis or adds the accuracy to the trunk it
    // has, until the count reaches the maximum.
    bool CheckETTree(COVHypothesisET& hypothesis, CGenerovaniETTree& tree, int nTrunkCountMax,
                     CSortOVETTrunkBranchArray& index, int& nTrunkCount, std::uint64_t& nExaminedTrees) const;

    CDBTaskET* GetProcedureRecord() const { return m_pProcedure; }
    // The class list for the class cedent types, the attribute list for every other, as the parameter row keeps
    // their records.
    CSortOVSettingsOrderArray& GetCedentList(const CDBCedentType* pCedentType);
    const CSortOVSettingsOrderArray& GetETAttributeCedents() const { return m_attributeCedents; }
    const CSortOVSettingsOrderArray& GetETClassCedents() const { return m_classCedents; }

protected:
    std::span<const char* const> GetProcedureResultTables() const override;

private:
    template <class Value> void SetParameter(Value CDBTaskET::*pField, Value value, std::string_view strChange);
    void SetDoubleParameter(double CDBTaskET::*pField, double dValue, std::string_view strChange);

    CDBTaskET* m_pProcedure = nullptr;
    CSortOVSettingsOrderArray m_attributeCedents;
    CSortOVSettingsOrderArray m_classCedents;
};
