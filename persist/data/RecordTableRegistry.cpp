/*
 * Supplies the fixed list of record tables and the test that picks the rows a given kind of
 * database holds. A CRecordTableSet walks the rows from first to last, filters them with IsHeldBy,
 * calls each remaining row's makeArray and then gives the new array its database. The rows are
 * constant and shared by all databases, while the arrays made from them belong to one set each.
 * Row order therefore carries meaning: it is the load order, and a set frees its arrays in the
 * reverse of it. The two link functions run after a row's table has loaded and reach the arrays
 * through the database they are given.
 */
#include "persist/data/RecordTableRegistry.h"

#include "persist/DBObjectDatabase.h"
#include "persist/data/DBActivityLog.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBBKRule.h"
#include "persist/data/DBCategory.h"
#include "persist/data/DBContravo.h"
#include "persist/data/DBDataColumn.h"
#include "persist/data/DBDataTable.h"
#include "persist/data/DBGeodata.h"
#include "persist/data/DBMetrib.h"
#include "persist/data/DBMutualDep.h"
#include "persist/data/DBRelationship.h"
#include "persist/data/DBStoredPattern.h"
#include "persist/data/DBUser.h"
#include "persist/data/DBValue.h"
#include "persist/data/DBWintab.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"
#include "persist/data/DBZeqTemplate.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBDFSettings.h"
#include "persist/tasks/DBETMCSettings.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTLiteral.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBHypothesis.h"
#include "persist/tasks/DBHypothesisDF.h"
#include "persist/tasks/DBHypothesisET.h"
#include "persist/tasks/DBHypothesisKL.h"
#include "persist/tasks/DBHypothesisMC.h"
#include "persist/tasks/DBHypothesisGroup.h"
#include "persist/tasks/DBKLSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskGroup.h"
#include "persist/tasks/DBTaskKL.h"
#include "persist/tasks/DBTaskMC.h"
#include "persist/tasks/DBTaskQueueRows.h"

namespace {

// Each instantiation is an ordinary function with the same signature whatever the array class, so
// its address fits the makeArray field and the rows can sit in one plain array. Array must be a
// complete type that can be constructed without arguments and converts to CSortDBObjectArray,
// which is why the header of each record class is included above. The owner later destroys the
// array through the base pointer, so the base class needs a virtual destructor.
template <class Array> std::unique_ptr<CSortDBObjectArray> Make() {
    // Every call makes a separate, empty array, so two databases built from the same row never
    // share records. The pointer to the concrete class turns into one to the base on return, and
    // ownership passes to the caller. The array has no database yet at this point: CRecordTableSet
    // calls SetOwnerDatabase right after storing it, and that has to happen before the array makes
    // records, because NewObject in CSortDBRecordArray hands its own database on to each of them.
    return std::make_unique<Array>();
}

// The joins are loaded before the relationships they name, so their link pass follows the last table of joins
// and relationships.
bool LinkJoinsToRelationships(CDBObjectDatabase& database) {
    // The array is looked up by its class in the database passed in, since a registry row is
    // shared and cannot point at the array of one particular database. The null test comes first,
    // so a database without the joins answers false, the same answer as a link pass that failed.
    // The function hangs on the row of tmRelationshipAttribute and not on that of tmMatrixJoin,
    // whose own load ends before tmRelationship has been read.
    CSortDBDataJoinArray* pJoins = database.GetTable<CSortDBDataJoinArray>();
    return pJoins != nullptr && pJoins->LinkRelationships();
}

// A split names the branch above it, and branches load after the splits they belong to.
bool LinkSplitsToBranches(CDBObjectDatabase& database) {
    // The rows run tiETSplit, then tiETBranch, so a split's parent branch is not yet in memory
    // when the split itself is read. A LinkLoadedRows override in the split array would run inside
    // that table's own DBLoadTable, which is too early, so the pass is attached to the branch row
    // instead. Moving either row means checking that this function still runs after both tables. A
    // missing split array counts as failure.
    CSortDBETSplitArray* pSplits = database.GetTable<CSortDBETSplitArray>();
    return pSplits != nullptr && pSplits->LinkParentBranches();
}

using G = MetabaseGroup;
using enum RecordTableHolder;

// The fields are filled by position: table name, record class, group, holder, maker, then the
// optional afterLoad and loaded. Most rows stop at the maker and so get a null afterLoad and
// loaded set to true. A row that sets loaded to false must write nullptr before it, as
// tiHypothesisExt and tiCedentI do. BaseData occurs in two stretches, the user tables at the top
// and the knowledge base's tables at the end, and the holder column keeps them apart. Place a new
// row after the tables its records look up while loading, or give it a link pass.
const RecordTableDef kRegistry[] = {
    {"tpUserGroup", "CDBUserGroup", G::BaseData, Metabase, &Make<CSortDBUserGroupArray>},
    {"tpUser", "CDBUser", G::BaseData, Metabase, &Make<CSortDBUserArray>},
    {"tmMatrix", "CDBDataTable", G::Source, Metabase, &Make<CSortDBDataTableArray>},
    {"tmMatrixJoin", "CDBDataJoin", G::Source, Metabase, &Make<CSortDBDataJoinArray>},
    {"tmAttribute", "CDBDataColumn", G::Source, Metabase, &Make<CSortDBDataColumnArray>},
    {"tmRelationship", "CDBRelationship", G::Source, Metabase, &Make<CSortDBRelationshipArray>},
    {"tmRelationshipAttribute", "CDBRelationshipLink", G::Source, Metabase, &Make<CSortDBRelationshipLinkArray>,
     &LinkJoinsToRelationships},
    {"tmValue", "CDBValue", G::Source, EveryDatabase, &Make<CSortDBValueArray>},
    {"tmQuantityGroup", "CDBAttributeGroup", G::Source, Metabase, &Make<CSortDBAttributeGroupArray>},
    {"tmQuantity", "CDBAttribute", G::Source, Metabase, &Make<CSortDBAttributeArray>},
    {"tmCategory", "CDBCategory", G::Source, Metabase, &Make<CSortDBCategoryArray>},
    {"tmCategoryEnumValue", "CDBCategoryEnumValue", G::Source, Metabase, &Make<CSortDBCategoryEnumValueArray>},
    {"tmInterval", "CDBInterval", G::Source, Metabase, &Make<CSortDBIntervalArray>},
    {"tmQuantityInGroup", "CDBAttributeInGroup", G::Source, Metabase, &Make<CSortDBAttributeInGroupArray>},
    {"tbStoredPattern", "CDBStoredPattern", G::Source, Metabase, &Make<CSortDBStoredPatternArray>},
    {"tbStoredPatternFrequency", "CDBStoredPatternFrequency", G::Source, Metabase,
     &Make<CSortDBStoredPatternFrequencyArray>},
    {"tmQuantityGridGroup", "CDBMutualInfluenceGridGroup", G::BackgroundKnowledge, Metabase,
     &Make<CSortDBMutualInfluenceGridGroupArray>},
    {"tmQuantityGridRow", "CDBMutualInfluenceGridRow", G::BackgroundKnowledge, Metabase,
     &Make<CSortDBMutualInfluenceGridRowArray>},
    {"tmQuantityGridCol", "CDBMutualInfluenceGridCol", G::BackgroundKnowledge, Metabase,
     &Make<CSortDBMutualInfluenceGridColArray>},
    {"tmQuantityMutualDep", "CDBMutualDep", G::BackgroundKnowledge, Metabase, &Make<CSortDBMutualDepArray>},
    {"tbFTAtomicAssociationRule", "CDBBKFTAARule", G::BackgroundKnowledge, Metabase, &Make<CSortDBBKFTAARuleArray>},
    // Never stored: their load makes the cedents and literals of the loaded rules.
    {"tiBKFTAACedent", "CDBBKFTAACedent", G::BackgroundKnowledge, Metabase, &Make<CSortDBBKFTAACedentArray>},
    {"tbFTAALiteral", "CDBBKFTAALiteral", G::BackgroundKnowledge, Metabase, &Make<CSortDBBKFTAALiteralArray>},
    {"tbFTAtomicAssociationCoefficient", "CDBBKFTAACoefficient", G::BackgroundKnowledge, Metabase,
     &Make<CSortDBBKFTAACoefficientArray>},
    {"tiBKMICedent", "CDBBKMICedent", G::BackgroundKnowledge, Metabase, &Make<CSortDBBKMICedentArray>},
    {"tbBKMILiteral", "CDBBKMILiteral", G::BackgroundKnowledge, Metabase, &Make<CSortDBBKMILiteralArray>},
    {"tbBKMICoefficient", "CDBBKMICoefficient", G::BackgroundKnowledge, Metabase, &Make<CSortDBBKMICoefficientArray>},
    {"taTaskGroup", "CDBTaskGroup", G::Main, Metabase, &Make<CSortDBTaskGroupArray>},
    {"taTask", "CDBTask", G::Main, Metabase, &Make<CSortDBTaskArray>},
    {"taTaskFT", "CDBTaskFT", G::Main, Metabase, &Make<CSortDBTaskFTArray>},
    {"taTaskKL", "CDBTaskKL", G::Main, Metabase, &Make<CSortDBTaskKLArray>},
    {"taTaskCF", "CDBTaskCF", G::Main, Metabase, &Make<CSortDBTaskCFArray>},
    {"taTaskDK", "CDBTaskDK", G::Main, Metabase, &Make<CSortDBTaskDKArray>},
    {"taTaskDC", "CDBTaskDC", G::Main, Metabase, &Make<CSortDBTaskDCArray>},
    {"taTaskDF", "CDBTaskDF", G::Main, Metabase, &Make<CSortDBTaskDFArray>},
    {"taTaskAF", "CDBTaskAF", G::Main, Metabase, &Make<CSortDBTaskAFArray>},
    {"taTaskET", "CDBTaskET", G::Main, Metabase, &Make<CSortDBTaskETArray>},
    {"taTaskMC", "CDBTaskMC", G::Main, Metabase, &Make<CSortDBTaskMCArray>},
    {"tdFTCedentBagD", "CDBFTCedentBagSettings", G::TaskDescription, Metabase, &Make<CSortDBFTCedentBagSettingsArray>},
    {"tdCedentD", "CDBFTCedentSettings", G::TaskDescription, Metabase, &Make<CSortDBFTCedentSettingsArray>},
    {"tdEquivalenceClass", "CDBFTEquivalenceClass", G::TaskDescription, Metabase,
     &Make<CSortDBFTEquivalenceClassArray>},
    {"tdLiteralD", "CDBFTLiteralSettings", G::TaskDescription, Metabase, &Make<CSortDBFTLiteralSettingsArray>},
    {"tdFTQuantifier", "CDBFTQuantifierSettings", G::TaskDescription, Metabase,
     &Make<CSortDBFTQuantifierSettingsArray>},
    {"tdKLQuantifier", "CDBKLQuantifierSettings", G::TaskDescription, Metabase,
     &Make<CSortDBKLQuantifierSettingsArray>},
    {"tdKLCedentD", "CDBKLCedentSettings", G::TaskDescription, Metabase, &Make<CSortDBKLCedentSettingsArray>},
    {"tdKLLiteralD", "CDBKLLiteralSettings", G::TaskDescription, Metabase, &Make<CSortDBKLLiteralSettingsArray>},
    {"tdCFQuantifier", "CDBCFQuantifierSettings", G::TaskDescription, Metabase,
     &Make<CSortDBCFQuantifierSettingsArray>},
    {"tdCFCedentD", "CDBCFCedentSettings", G::TaskDescription, Metabase, &Make<CSortDBCFCedentSettingsArray>},
    {"tdCFLiteralD", "CDBCFLiteralSettings", G::TaskDescription, Metabase, &Make<CSortDBCFLiteralSettingsArray>},
    {"tdDKQuantifier", "CDBDKQuantifierSettings", G::TaskDescription, Metabase,
     &Make<CSortDBDKQuantifierSettingsArray>},
    {"tdDCQuantifier", "CDBDCQuantifierSettings", G::TaskDescription, Metabase,
     &Make<CSortDBDCQuantifierSettingsArray>},
    {"tdDFQuantifier", "CDBDFQuantifierSettings", G::TaskDescription, Metabase,
     &Make<CSortDBDFQuantifierSettingsArray>},
    {"tdAFQuantifier", "CDBAFQuantifierSettings", G::TaskDescription, Metabase,
     &Make<CSortDBAFQuantifierSettingsArray>},
    {"tdETCedentD", "CDBETCedentSettings", G::TaskDescription, Metabase, &Make<CSortDBETCedentSettingsArray>},
    {"tdETLiteralD", "CDBETLiteralSettings", G::TaskDescription, Metabase, &Make<CSortDBETLiteralSettingsArray>},
    {"tdMCCedentD", "CDBMCCedentSettings", G::TaskDescription, Metabase, &Make<CSortDBMCCedentSettingsArray>},
    {"tdMCLiteralD", "CDBMCLiteralSettings", G::TaskDescription, Metabase, &Make<CSortDBMCLiteralSettingsArray>},
    // Unloaded last, after the memberships, groups and headers.
    {"tiHypothesisExt", "CDBHypothesisExt", G::Interpretation, Metabase, &Make<CSortDBHypothesisExtArray>, nullptr,
     false},
    {"tiHypothesis", "CDBHypothesis", G::Interpretation, Metabase, &Make<CSortDBHypothesisArray>},
    {"tiHypothesisGroup", "CDBHypothesisGroup", G::Interpretation, Metabase, &Make<CSortDBHypothesisGroupArray>},
    {"tiHypothesisInGroup", "CDBHypothesisInGroup", G::Interpretation, Metabase,
     &Make<CSortDBHypothesisInGroupArray>},
    // The cedents are built in memory as the literals load.
    {"tiCedentI", "CDBFTCedent", G::FTResults, Metabase, &Make<CSortDBFTCedentArray>, nullptr, false},
    {"tiLiteralI", "CDBFTLiteral", G::FTResults, Metabase, &Make<CSortDBFTLiteralArray>},
    {"tiCoefficient", "CDBFTCoefficient", G::FTResults, Metabase, &Make<CSortDBFTCoefficientArray>},
    {"tiHypothesisKL", "CDBHypothesisKL", G::KLResults, Metabase, &Make<CSortDBHypothesisKLArray>},
    {"tiKLFrequencyI", "CDBKLFrequencyI", G::KLResults, Metabase, &Make<CSortDBKLFrequencyIArray>},
    {"tiHypothesisCF", "CDBHypothesisCF", G::CFResults, Metabase, &Make<CSortDBHypothesisCFArray>},
    {"tiCFFrequencyI", "CDBCFFrequencyI", G::CFResults, Metabase, &Make<CSortDBCFFrequencyIArray>},
    {"tiHypothesisDK", "CDBHypothesisDK", G::DKResults, Metabase, &Make<CSortDBHypothesisDKArray>},
    {"tiDKFrequencyI", "CDBDKFrequencyI", G::DKResults, Metabase, &Make<CSortDBDKFrequencyIArray>},
    {"tiHypothesisDC", "CDBHypothesisDC", G::DCResults, Metabase, &Make<CSortDBHypothesisDCArray>},
    {"tiDCFrequencyI", "CDBDCFrequencyI", G::DCResults, Metabase, &Make<CSortDBDCFrequencyIArray>},
    {"tiHypothesisDF", "CDBHypothesisDF", G::DFResults, Metabase, &Make<CSortDBHypothesisDFArray>},
    {"tiHypothesisAF", "CDBHypothesisAF", G::AFResults, Metabase, &Make<CSortDBHypothesisAFArray>},
    {"tiHypothesisET", "CDBHypothesisET", G::ETResults, Metabase, &Make<CSortDBHypothesisETArray>},
    {"tiETSplit", "CDBETSplit", G::ETResults, Metabase, &Make<CSortDBETSplitArray>},
    {"tiETBranch", "CDBETBranch", G::ETResults, Metabase, &Make<CSortDBETBranchArray>, &LinkSplitsToBranches},
    {"tiETTree", "CDBETTree", G::ETResults, Metabase, &Make<CSortDBETTreeArray>},
    {"tiETNode", "CDBETNode", G::ETResults, Metabase, &Make<CSortDBETNodeArray>},
    // After the branches their coefficients name.
    {"tiETRule", "CDBETRule", G::ETResults, Metabase, &Make<CSortDBETRuleArray>},
    {"tiETCoefficient", "CDBETCoefficient", G::ETResults, Metabase, &Make<CSortDBETCoefficientArray>},
    {"tiETTrunk", "CDBETTrunk", G::ETResults, Metabase, &Make<CSortDBETTrunkArray>},
    {"tiHypothesisMC", "CDBHypothesisMC", G::MCResults, Metabase, &Make<CSortDBHypothesisMCArray>},
    {"tiMCCluster", "CDBMCCluster", G::MCResults, Metabase, &Make<CSortDBMCClusterArray>},
    {"tiMCVectorI", "CDBMCVectorI", G::MCResults, Metabase, &Make<CSortDBMCVectorIArray>},
    {"tqZeqPatternGroup", "CDBZeqPatternGroup", G::Zeq, Metabase, &Make<CSortDBZeqPatternGroupArray>},
    {"tqZeqPattern", "CDBZeqPattern", G::Zeq, Metabase, &Make<CSortDBZeqPatternArray>},
    {"tqZeqPatternMap", "CDBZeqPatternMap", G::Zeq, Metabase, &Make<CSortDBZeqPatternMapArray>},
    {"tqZeqPatternGridRow", "CDBZeqPatternGridRow", G::Zeq, Metabase, &Make<CSortDBZeqPatternGridRowArray>},
    {"tqZeqPatternGridCol", "CDBZeqPatternGridCol", G::Zeq, Metabase, &Make<CSortDBZeqPatternGridColArray>},
    {"tqZeqPatternGridItem", "CDBZeqPatternGridItem", G::Zeq, Metabase, &Make<CSortDBZeqPatternGridItemArray>},
    {"tqZeqGroup", "CDBZeqGroup", G::Zeq, Metabase, &Make<CSortDBZeqGroupArray>},
    {"tqZeq", "CDBZeq", G::Zeq, Metabase, &Make<CSortDBZeqArray>},
    {"tqZeqMap", "CDBZeqMap", G::Zeq, Metabase, &Make<CSortDBZeqMapArray>},
    {"taTaskWaitie", "CDBTaskWaitie", G::RireVizodi, Metabase, &Make<CSortDBTaskWaitieArray>},
    {"taTaskGridie", "CDBTaskGridie", G::RaveDoriva, Metabase, &Make<CSortDBTaskGridieArray>},
    {"ctCTCase", "CDBCTCase", G::Contravo, Metabase, &Make<CSortDBCTCaseArray>},
    {"ctCTCharib", "CDBCTCharib", G::Contravo, Metabase, &Make<CSortDBCTCharibArray>},
    {"ctCTCharibEnumValue", "CDBCTCharibEnumValue", G::Contravo, Metabase, &Make<CSortDBCTCharibEnumValueArray>},
    {"ctCTTaskInCase", "CDBCTTaskInCase", G::Contravo, Metabase, &Make<CSortDBCTTaskInCaseArray>},
    {"ctCTDataPreset", "CDBCTDataPreset", G::Contravo, Metabase, &Make<CSortDBCTDataPresetArray>},
    {"tpWintab", "CDBWintab", G::OVWorkspace, Metabase, &Make<CSortDBWintabArray>},
    {"tpActivityLog", "CDBActivityLog", G::OVWorkspace, Metabase, &Make<CSortDBActivityLogArray>},
    {"tpGeodataLayer", "CDBGeodataVector", G::OVWorkspace, Metabase, &Make<CSortDBGeodataVectorArray>},
    {"tpGeodataBackground", "CDBGeodataBackground", G::OVWorkspace, Metabase, &Make<CSortDBGeodataBackgroundArray>},
    // The knowledge base's own tables, which the metabase loader never reads.
    {"tmMetrib", "CDBMetrib", G::BaseData, Knowledgebase, &Make<CSortDBMetribArray>},
    {"tmMecat", "CDBMecat", G::BaseData, Knowledgebase, &Make<CSortDBMecatArray>},
    {"tmMelev", "CDBMelev", G::BaseData, Knowledgebase, &Make<CSortDBMelevArray>},
    {"tmMetribGridGroup", "CDBMetribGridGroup", G::BaseData, Knowledgebase, &Make<CSortDBMetribGridGroupArray>},
    {"tmMetribGridRow", "CDBMetribGridRow", G::BaseData, Knowledgebase, &Make<CSortDBMetribGridRowArray>},
    {"tmMetribGridCol", "CDBMetribGridCol", G::BaseData, Knowledgebase, &Make<CSortDBMetribGridColArray>},
    {"tmMetribMutualDep", "CDBMetribMutualDep", G::BaseData, Knowledgebase, &Make<CSortDBMetribMutualDepArray>},
    {"tqZeqTemplateGroup", "CDBZeqTemplateGroup", G::BaseData, Knowledgebase, &Make<CSortDBZeqTemplateGroupArray>},
    {"tqZeqTemplate", "CDBZeqTemplate", G::BaseData, Knowledgebase, &Make<CSortDBZeqTemplateArray>},
    {"tqZeqTemplateMap", "CDBZeqTemplateMap", G::BaseData, Knowledgebase, &Make<CSortDBZeqTemplateMapArray>},
};

} // namespace

// The span is a view and copies nothing. It stays valid for the whole run, because the array
// behind it has static storage, and its elements are const, so callers cannot alter a row. The
// rows consist of literals, enumerators and function addresses, which makes them
// constant-initialized: the list is complete even when a static object in another source file asks
// for it during start-up.
std::span<const RecordTableDef> RecordTableRegistry() {
    // The array converts to a span that takes its length from the array type, so a row added above
    // is seen by every caller with no count to update.
    return kRegistry;
}

// The two parameters have the same type but different roles, and the compiler will not notice a
// swap: kind is the database being built, holder is the column of a row. IsHeldBy(Metabase,
// EveryDatabase) is true, while IsHeldBy(EveryDatabase, Metabase) is false. EveryDatabase is meant
// for rows only; passed as the kind, it would match just the rows marked EveryDatabase.
bool IsHeldBy(RecordTableHolder kind, RecordTableHolder holder) {
    // For a Metabase, tpUser matches by equality, tmValue passes through EveryDatabase, and
    // tmMetrib fails both tests. For a Knowledgebase, tpUser fails, while tmValue and tmMetrib
    // pass. Since makeArray runs once per set, a row held by both kinds still yields a separate
    // array in each database. A table that fails here gets no array at all, so Find in that set
    // answers null for its name.
    return holder == EveryDatabase || holder == kind;
}
