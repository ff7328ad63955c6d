#pragma once

// The work of the artificial-data module of the system, kept in five tables: a case ("ctCTCase") that generates
// data for a data table by an evolution, the generation characteristic of each data column ("ctCTCharib") with
// its enumerated values ("ctCTCharibEnumValue"), the tasks whose hypothesis counts are the case's targets
// ("ctCTTaskInCase") and the data presets of a case ("ctCTDataPreset"). This program runs no generation: it
// loads, copies and deletes these rows.

#include "base/DateTime.h"
#include "persist/DBObjectName.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CDBCTCharib;
class CDBCTCharibEnumValue;
class CDBCTDataPreset;
class CDBCTTaskInCase;
class CDBDataColumn;
class CDBDataTable;
class CDBTask;
class CDBUser;
class CDBValue;

class CDBCTCase : public CDBRecordOf<CDBCTCase, CDBObjectName> {
public:
    static constexpr const char* kTableName = "ctCTCase";
    static constexpr const char* kIDColumn = "CTCaseID";
    static constexpr int kObjectType = 700;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBCTCase() = default;
    // A new case of the current user with the default evolution; its seed and working folder follow from the ID.
    CDBCTCase(long nID, const std::string& strName, CDBDataTable* pDataTable);

    // A new case of the current user with this one's name, data table, settings and seed, its generation state
    // new and a working folder of its own beside this one's. Not stored.
    CDBCTCase* CreateCopy() const;
    // Stores copies of the source's characteristics (with their values), tasks in case and data presets for this
    // case: all or nothing, in one transaction.
    bool CopyChildren(const CDBCTCase& source);

    bool IsGenerationWaiting() const { return m_nCaseGenerationStatus == 1; }
    bool IsGenerationRunning() const { return m_nCaseGenerationStatus == 2; }
    bool IsGenerationSolved() const { return m_nCaseGenerationStatus == 3; }
    bool IsGenerationInterrupted() const { return m_nCaseGenerationStatus == 4; }

    // Refused for a case of another user, while it is generated and while another case's preset starts from it;
    // the reasons are shown also when the program runs quietly.
    bool CanDelete(bool bShowMessage) override;
    bool BelongsToOwner(const CDBObject* pOwner) const override { return pOwner == nullptr || pOwner == this; }
    std::vector<CDBObject*> CountedReferences() const;

    CDBUser* m_pUser = nullptr;
    CDBDataTable* m_pDataTable = nullptr;
    CDBCTCaseType* m_pCTCaseType = nullptr;
    bool m_bAbandondedFlag = false;
    std::int32_t m_nTargetDataRows = 200;
    std::int32_t m_nInitialDataType = 0;
    double m_dEAFitnessTolerance = 0.0;
    std::int32_t m_nEAIterationsMax = 1000;
    std::int32_t m_nEATimeMax = 720;
    std::int32_t m_nEAPopulationSize = 50;
    std::int32_t m_nEAPopulationSizeInit = 50;
    std::int32_t m_nEAEliteSize = 1;
    bool m_bEAEliteCTTaskInCase = true;
    std::int32_t m_nEATournamentSize = 10;
    std::int32_t m_nEACrossoverProbPerc = 30;
    std::int32_t m_nEAMutationProbPerc = 60;
    std::int32_t m_nEABreedProbPerc = 1;
    std::int32_t m_nEACrossoverColumnProbPerc = 50;
    std::int32_t m_nEACrossoverRowRandomProbPerc = 0;
    std::int32_t m_nEAMutationSwapProbPerc = 50;
    std::int32_t m_nEAMutationSwapLengthMax = 20;
    std::int32_t m_nEAMutationSwapCountMax = 1;
    std::int32_t m_nEAMutationModifyProbPerc = 0;
    std::int32_t m_nEAMutationModifyLengthMax = 1;
    std::int32_t m_nEAMutationModifyCountMax = 1;
    std::int32_t m_nEAMutationFillLengthMax = 1;
    std::int32_t m_nEAMutationFillCountMax = 1;
    std::int32_t m_nEABreedCopyLengthMax = 1;
    std::int32_t m_nEABreedCopyCountMax = 1;
    double m_dEARandomizerValueMinProc = 1.0;
    std::int32_t m_nRandSeedInit = 0;
    std::string m_strWorkingDir;
    std::int32_t m_nProcessingMode = 0;
    std::int32_t m_nCaseGenerationStatus = 0;
    SDateTime m_GenerationStartTime;
    std::int32_t m_nGenerationTotalTime = 0;
    std::int32_t m_nGenerationNrOfIterations = 0;
    double m_dGenerationBestFitness = -1.0;
    std::string m_strDescription;

    CSortDBChildArray<CDBCTCharib> m_charibs;
    CSortDBChildArray<CDBCTTaskInCase> m_tasksInCase;
    CSortDBChildArray<CDBCTDataPreset> m_dataPresets;
    // The presets, of any case, that start from this case's best data.
    CSortDBChildArray<CDBCTDataPreset> m_referencingPresets;
};

using CSortDBCTCaseArray = CSortDBRecordArray<CDBCTCase>;

// How the values of one data column are generated within a case.
class CDBCTCharib : public CDBRecordOf<CDBCTCharib, CDBObject> {
public:
    static constexpr const char* kTableName = "ctCTCharib";
    static constexpr const char* kIDColumn = "CTCharibID";
    static constexpr int kObjectType = 701;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBCTCharib() = default;
    // A new characteristic of the data column, which must be given: a range for a cardinal column, else an
    // enumeration, over the column's values.
    CDBCTCharib(long nID, CDBCTCase* pCase, CDBDataColumn* pDataColumn, long nOrd);

    // A new characteristic of the case with a new ID and this one's other columns. Not stored.
    CDBCTCharib* CreateCopy(CDBCTCase* pCase, long nOrd) const;

    // Only with its case and its data column.
    bool IsValid() const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;
    std::vector<CDBObject*> CountedReferences() const;

    CDBCTCase* m_pCase = nullptr;
    CDBDataColumn* m_pDataColumn = nullptr;
    CDBCTCharibType* m_pCTCharibType = nullptr;
    std::int32_t m_nFloatPrec = 0;
    CDBCTAssignType* m_pCTAssignType = nullptr;
    double m_dValueMin = 0.0;
    double m_dValueMax = 0.0;
    double m_dMutationModifyDelta = 1.0;
    CDBCTDistributionType* m_pCTDistributionType = nullptr;
    CDBCTDiversityType* m_pCTDiversityType = nullptr;
    bool m_bDataFixed = false;
    bool m_bDistributionFixed = false;
    double m_dDistributionGaussMean = 0.0;
    double m_dDistributionGaussStDev = 0.0;
    bool m_bDistributionCheckTimeout = true;
    std::string m_strFormula;
    bool m_bLookupValueFlag = false;
    std::string m_strLookupFormula;
    CDBDataColumn* m_pLookupAttributeSrc = nullptr;
    CDBDataColumn* m_pLookupAttributeDest = nullptr;
    std::int32_t m_nRandomizationIndividualsPerc = 0;
    std::int32_t m_nRandomizationRowsPerc = 0;
    bool m_bIncludeInExportFlag = true;
    std::int32_t m_nOrd = 0;
    std::string m_strDescription;
    std::string m_strNotice;

    CSortDBChildArray<CDBCTCharibEnumValue> m_enumValues;
};

using CSortDBCTCharibArray = CSortDBRecordArray<CDBCTCharib>;

class CDBCTCharibEnumValue : public CDBRecordOf<CDBCTCharibEnumValue, CDBObject> {
public:
    static constexpr const char* kTableName = "ctCTCharibEnumValue";
    static constexpr const char* kIDColumn = "CTCharibEnumValueID";
    static constexpr int kObjectType = 702;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBCTCharibEnumValue() = default;
    // A new value without a frequency (-1), not random, Notice "-".
    CDBCTCharibEnumValue(long nID, CDBCTCharib* pCharib, CDBValue* pValue);

    void AttachToOwner() override;
    void DetachFromOwner() override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;

    CDBCTCharib* m_pCharib = nullptr;
    CDBValue* m_pValue = nullptr;
    std::int32_t m_nFrequency = -1;
    bool m_bRandomValue = false;
    std::string m_strNotice;
};

using CSortDBCTCharibEnumValueArray = CSortDBRecordArray<CDBCTCharibEnumValue>;

// A task whose hypothesis count the case's generation aims at.
class CDBCTTaskInCase : public CDBRecordOf<CDBCTTaskInCase, CDBObject> {
public:
    static constexpr const char* kTableName = "ctCTTaskInCase";
    static constexpr const char* kIDColumn = "CTTaskInCaseID";
    static constexpr int kObjectType = 703;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    CDBCTTaskInCase() = default;
    CDBCTTaskInCase(long nID, CDBCTCase* pCase, CDBTask* pTask);

    // A new target of the case with a new ID and this one's task and aims; nothing reached yet. Not stored.
    CDBCTTaskInCase* CreateCopy(CDBCTCase* pCase) const;
    // Nothing reached yet (-1); the caller saves the row.
    void ResetRealHypothesisCount();

    // Only with its case and its task.
    bool IsValid() const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;
    std::vector<CDBObject*> CountedReferences() const;

    CDBCTCase* m_pCase = nullptr;
    CDBTask* m_pTask = nullptr;
    std::int32_t m_nTargetHypothesisCountMin = -1;
    std::int32_t m_nTargetHypothesisCountMax = -1;
    double m_dWeight = 1.0;
    double m_dTolerance = 0.0;
    std::int32_t m_nRealHypothesisCount = -1;
    double m_dRealHypothesisCountWeight = -1.0;
    std::string m_strDescription;
};

using CSortDBCTTaskInCaseArray = CSortDBRecordArray<CDBCTTaskInCase>;

// A preset of a case: the data it starts from are the best data of another (or the same) case.
class CDBCTDataPreset : public CDBRecordOf<CDBCTDataPreset, CDBObject> {
public:
    static constexpr const char* kTableName = "ctCTDataPreset";
    static constexpr const char* kIDColumn = "CTDataPresetID";
    static constexpr int kObjectType = 704;
    static constexpr int kDataGroup = -1;
    static std::span<const DBColumnDef> Columns();

    // A new preset of the case with a new ID and this one's best case, flags and note. Not stored.
    CDBCTDataPreset* CreateCopy(CDBCTCase* pCase) const;

    // Only with its case and its best case.
    bool IsValid() const override;
    // Into its case's presets and its best case's referencing presets.
    void AttachToOwner() override;
    void DetachFromOwner() override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;

    CDBCTCase* m_pCase = nullptr;
    CDBCTCase* m_pCaseBest = nullptr;
    bool m_bEAElitePresetFlag = false;
    bool m_bEAPopulateMasterFlag = false;
    bool m_bEAPopulateMasterFallbackFlag = false;
    std::string m_strNotice;
};

using CSortDBCTDataPresetArray = CSortDBRecordArray<CDBCTDataPreset>;
