/*
 * Holds the two fixed tables from which RegisterClasses builds the script's view of the system:
 * the namespaces in their order, and the script classes with their parents, constructors and
 * member rows. The tables are tied together by position alone, because a namespace step says how
 * many of the next class rows belong to it. The namespace table is a compile-time constant, while
 * the class table is built on the first call of GetScriptClasses, as its rows call functions of
 * the wrapper classes. Both getters return views of static storage, so callers neither copy nor
 * free anything.
 */
#include "host/ScriptClassRegistry.h"

#include "binding/OVLuaOV.h"
#include "binding/OVLuaOVWrapName.h"
#include "script/data/OVLuaAnalysis.h"
#include "script/data/OVLuaAttribute.h"
#include "script/data/OVLuaAttributeGroup.h"
#include "script/data/OVLuaBK.h"
#include "script/data/OVLuaCategoryEnumeration.h"
#include "script/data/OVLuaCategoryInterval.h"
#include "script/data/OVLuaDB.h"
#include "script/data/OVLuaDataColumn.h"
#include "script/data/OVLuaDataTable.h"
#include "script/data/OVLuaExplore.h"
#include "script/data/OVLuaInterval.h"
#include "script/data/OVLuaMB.h"
#include "script/data/OVLuaMutualInfluence.h"
#include "script/data/OVLuaPrepro.h"
#include "script/settings/OVLuaAFQuantifierSetting.h"
#include "script/settings/OVLuaAttributeSettings.h"
#include "script/settings/OVLuaCFQuantifierSetting.h"
#include "script/settings/OVLuaDFQuantifierSetting.h"
#include "script/settings/OVLuaFTLiteralSetting.h"
#include "script/settings/OVLuaFTPartialCedentSetting.h"
#include "script/settings/OVLuaFTQuantifierSetting.h"
#include "script/settings/OVLuaFTWholeCedentSetting.h"
#include "script/settings/OVLuaKLQuantifierSetting.h"
#include "script/settings/OVLuaPartialGroupSettings.h"
#include "script/settings/OVLuaTaskSettings.h"
#include "script/tasks/OVLuaFTLiteral.h"
#include "script/tasks/OVLuaFTPartialCedent.h"
#include "script/tasks/OVLuaHypothesis.h"
#include "script/tasks/OVLuaHypothesisAF.h"
#include "script/tasks/OVLuaHypothesisCF.h"
#include "script/tasks/OVLuaHypothesisDF.h"
#include "script/tasks/OVLuaHypothesisET.h"
#include "script/tasks/OVLuaHypothesisFT.h"
#include "script/tasks/OVLuaHypothesisGroup.h"
#include "script/tasks/OVLuaHypothesisKL.h"
#include "script/tasks/OVLuaHypothesisMC.h"
#include "script/tasks/OVLuaHypothesisSetDifference.h"
#include "script/tasks/OVLuaMCCluster.h"
#include "script/tasks/OVLuaTask.h"
#include "script/tasks/OVLuaTaskAF.h"
#include "script/tasks/OVLuaTaskCF.h"
#include "script/tasks/OVLuaTaskDC.h"
#include "script/tasks/OVLuaTaskDF.h"
#include "script/tasks/OVLuaTaskDK.h"
#include "script/tasks/OVLuaTaskET.h"
#include "script/tasks/OVLuaTaskFT.h"
#include "script/tasks/OVLuaTaskGroup.h"
#include "script/tasks/OVLuaTaskKL.h"
#include "script/tasks/OVLuaTaskMC.h"
#include "script/tasks/OVLuaTaskResults.h"
#include "script/tasks/OVLuaTasks.h"

namespace {

// Gives the Get functions of the different namespace classes one common signature, so that their
// addresses fit into one column of a table. The conversion to the base class reference happens
// inside the call; a pointer to a function returning a derived reference would not convert to a
// pointer to one returning the base reference. Storing the function rather than the object also
// lets the table stay constexpr, since T::Get runs only when a step is carried out.
template <class T> COVLuaOVNamespace& Instance() {
    return T::Get();
}

// The number in a step says how many rows of the class table follow that namespace, counted on
// from where the previous step stopped. Counting rows from 0, the third step takes rows 0 and 1,
// the fourth 2 and 3, the fifth 4 to 9, the seventh 10 to 20, the eighth 21 to 36, the ninth 37 to
// 50 and the last row 51. The counts add up to 52, the number of class rows, and must go on doing
// so: a smaller sum leaves the last classes unregistered, and a larger one makes the registration
// loop index past the table.
constexpr SNamespaceStep kNamespaceSteps[] = {
    {&Instance<COVLuaOV>, nullptr, 0},           {&Instance<COVLuaMB>, "ov.mb", 0},
    {&Instance<COVLuaDB>, nullptr, 2},           {&Instance<COVLuaExplore>, nullptr, 2},
    {&Instance<COVLuaPrepro>, nullptr, 6},       {&Instance<COVLuaAnalysis>, nullptr, 0},
    {&Instance<COVLuaTasks>, nullptr, 11},       {&Instance<COVLuaTaskSettings>, nullptr, 16},
    {&Instance<COVLuaTaskResults>, nullptr, 14}, {&Instance<COVLuaBK>, nullptr, 1},
};

// These texts fill the namespace column of the class rows. The column and the counts in
// kNamespaceSteps are separate statements about the same class, and nothing here compares them.
// Moving a class to another namespace therefore means changing its text, moving its row into the
// other block and adjusting both counts. Moving only the row would shift the block borders, so
// that a neighbouring class is registered in the wrong step.
constexpr const char* kExplore = "ov.explore";
constexpr const char* kPrepro = "ov.prepro";
constexpr const char* kTasks = "ov.tasks";
// This path and the next one lie below ov.tasks. The step of COVLuaTasks stands ahead of the steps
// of COVLuaTaskSettings and COVLuaTaskResults, so the outer namespace is registered before the two
// inner ones; keep that order when steps are added or moved.
constexpr const char* kSettings = "ov.tasks.settings";
constexpr const char* kResults = "ov.tasks.results";
// Used by the last class row alone, the one that the count of 1 in the COVLuaBK step covers. A
// class added behind it needs that count raised to 2, or a further step after it.
constexpr const char* kDomain = "ov.domain";
// Parents are named by the kClassName of the wrapper class, so the parent column of a row and the
// name column of the parent's row hold the same text even after a renaming. This name is the root:
// it is the name in row 0, whose own parent is null, and the parent in row 1. Rows such as those
// of the settings classes hang directly under it.
constexpr const char* kWrap = COVLuaOVWrap::kClassName;
// The second base, itself derived from the root. Choosing it or kWrap as the parent decides
// whether a class has the rows of COVLuaOVWrapName among its ancestors. The chain of COVLuaTaskFT,
// for example, runs through COVLuaTask and this class to the root, which is rows 11, 10, 1 and 0,
// whereas COVLuaInterval in row 9 goes straight to row 0.
constexpr const char* kWrapName = COVLuaOVWrapName::kClassName;

// A class takes its constructor and its own rows from its wrapper class. A class whose wrapper is not
// part of this program refuses creation (after the metabase check) and has its inherited rows only.
// The result classes drop the storing methods they inherit.
std::span<SOVWrapClass> MakeScriptClasses() {
    // Fetched once ahead of the table, so that the rows ending with it all name the same list. It
    // fills the column after the methods; a row that stops earlier leaves that column at its
    // default. It is never given to the two base rows or to the task and settings rows.
    const auto storing = COVLuaOVWrap::StoringMethods();
    // The columns are name, parent, namespace, description, constructor, properties, methods and
    // the inherited methods to drop. They are filled by position, so a class without properties of
    // its own but with methods, such as COVLuaTaskGroup, needs an empty pair of braces between
    // constructor and methods. The constructor is OVLuaNewAbstract for the two bases,
    // OVLuaClass<T>::New where a script may create objects, and OVLuaNewRefused otherwise.
    // Refusing creation does not by itself mean having no members: COVLuaDataTable refuses it and
    // still lists properties and methods, while COVLuaTaskDC stops after the constructor.
    // Descriptions are written as HTML, so a literal angle bracket in them has to be an entity.
    static SOVWrapClass classes[] = {
        {kWrap, nullptr, nullptr, COVLuaOVWrap::kDescription, &OVLuaNewAbstract, COVLuaOVWrap::OwnProperties(),
         COVLuaOVWrap::OwnMethods()},
        {kWrapName, kWrap, nullptr, COVLuaOVWrapName::kDescription, &OVLuaNewAbstract,
         COVLuaOVWrapName::OwnProperties(), COVLuaOVWrapName::OwnMethods()},
        {COVLuaDataTable::kClassName, kWrapName, kExplore, "Database table meta-information", &OVLuaNewRefused,
         COVLuaDataTable::OwnProperties(), COVLuaDataTable::OwnMethods()},
        {COVLuaDataColumn::kClassName, kWrapName, kExplore, "Database table column meta-information", &OVLuaNewRefused,
         COVLuaDataColumn::OwnProperties(), COVLuaDataColumn::OwnMethods()},
        {COVLuaAttribute::kClassName, kWrapName, kPrepro, "Orveda data-mining Attribute of an unspecified type",
         &OVLuaClass<COVLuaAttribute>::New, COVLuaAttribute::OwnProperties(), COVLuaAttribute::OwnMethods()},
        {COVLuaAttributeGroup::kClassName, kWrapName, kPrepro, "Group of categorized attributes",
         &OVLuaClass<COVLuaAttributeGroup>::New, COVLuaAttributeGroup::OwnProperties(),
         COVLuaAttributeGroup::OwnMethods()},
        {COVLuaCategory::kClassName, kWrapName, kPrepro,
         "Attribute category (enumeration of values or discretized interval)", &OVLuaNewRefused,
         COVLuaCategory::OwnProperties(), COVLuaCategory::OwnMethods()},
        {COVLuaCategoryEnumeration::kClassName,
         COVLuaCategory::kClassName,
         kPrepro,
         "Attribute category defined by enumeration of values",
         &OVLuaClass<COVLuaCategoryEnumeration>::New,
         {},
         COVLuaCategoryEnumeration::OwnMethods()},
        {COVLuaCategoryInterval::kClassName, COVLuaCategory::kClassName, kPrepro,
         "Attribute category defined by interval of values", &OVLuaClass<COVLuaCategoryInterval>::New,
         COVLuaCategoryInterval::OwnProperties(), COVLuaCategoryInterval::OwnMethods()},
        {COVLuaInterval::kClassName, kWrap, kPrepro, "Interval definition for category of type interval",
         &OVLuaClass<COVLuaInterval>::New, COVLuaInterval::OwnProperties(), COVLuaInterval::OwnMethods()},
        {COVLuaTask::kClassName, kWrapName, kTasks, "Orveda data-mining analytical task of an unspecified type",
         &OVLuaNewRefused, COVLuaTask::OwnProperties(), COVLuaTask::OwnMethods()},
        {COVLuaTaskFT::kClassName, COVLuaTask::kClassName, kTasks, "4ft-Delvo data-mining task",
         &OVLuaClass<COVLuaTaskFT>::New, COVLuaTaskFT::OwnProperties(), COVLuaTaskFT::OwnMethods()},
        {COVLuaTaskCF::kClassName, COVLuaTask::kClassName, kTasks, "CF-Delvo data-mining task",
         &OVLuaClass<COVLuaTaskCF>::New, COVLuaTaskCF::OwnProperties(), COVLuaTaskCF::OwnMethods()},
        {COVLuaTaskKL::kClassName, COVLuaTask::kClassName, kTasks, "KL-Delvo data-mining task",
         &OVLuaClass<COVLuaTaskKL>::New, COVLuaTaskKL::OwnProperties(), COVLuaTaskKL::OwnMethods()},
        // The set-difference forms of CF and KL: scripts meet them with Task's members but cannot create them.
        {COVLuaTaskDC::kClassName, COVLuaTask::kClassName, kTasks, "SDCF-Delvo data-mining task", &OVLuaNewRefused},
        {COVLuaTaskDK::kClassName, COVLuaTask::kClassName, kTasks, "SDKL-Delvo data-mining task", &OVLuaNewRefused},
        {COVLuaTaskMC::kClassName, COVLuaTask::kClassName, kTasks,
         "MCluster-Delvo data-mining task. It clusters the rows of each condition by the categories of its "
         "attributes, not by their values: a row is a point with one coordinate per clustering attribute, the "
         "position of the row's category among the attribute's categories scaled from 0 (the first) to 1 (the "
         "last), its index from 0 divided by the number of categories less one (0 for an attribute of one "
         "category). So a number column is clustered through the categories made of it: five interval categories "
         "give the positions 0, 0.25, 0.5, 0.75 and 1, whatever the values in them and however wide the intervals. "
         "A row whose value lies in no category of a clustering attribute is left out. The Weight of each "
         "MCAttributeSetting, divided by the sum of them, weighs its coordinate in the distance; a cluster's centre "
         "holds for each attribute the mean position of its rows, or the position of their most frequent category "
         "where the setting's centre type (getMCCenterTypeCode) is the mode",
         &OVLuaClass<COVLuaTaskMC>::New, COVLuaTaskMC::OwnProperties(), COVLuaTaskMC::OwnMethods()},
        {COVLuaTaskET::kClassName, COVLuaTask::kClassName, kTasks, "ETree-Delvo data-mining task",
         &OVLuaClass<COVLuaTaskET>::New, COVLuaTaskET::OwnProperties(), COVLuaTaskET::OwnMethods()},
        {COVLuaTaskDF::kClassName, COVLuaTask::kClassName, kTasks,
         "RI4vi-Delvo data-mining task. It finds rules antecedent &gt;&divide;&lt; succedent whose four-fold tables "
         "differ between two sets of rows: the first set and the second, each given by a partial cedent of its own, "
         "the second also as the first narrowed or as the rows outside the first.",
         &OVLuaClass<COVLuaTaskDF>::New, COVLuaTaskDF::OwnProperties(), COVLuaTaskDF::OwnMethods()},
        {COVLuaTaskAF::kClassName, COVLuaTask::kClassName, kTasks,
         "Ra4ze-Delvo data-mining task. It finds action rules: a change of the variable attributes of the antecedent "
         "from one category to another (before -&gt; after) that goes with a change of the succedent, judged on the "
         "rule's four-fold table in the state before and in the state after.",
         &OVLuaClass<COVLuaTaskAF>::New, COVLuaTaskAF::OwnProperties(), COVLuaTaskAF::OwnMethods()},
        {COVLuaTaskGroup::kClassName,
         kWrapName,
         kTasks,
         "Group of data-mining tasks",
         &OVLuaClass<COVLuaTaskGroup>::New,
         {},
         COVLuaTaskGroup::OwnMethods()},
        {COVLuaFTWholeCedentSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing all possible FT cedents (derived boolean attributes) that should be generated "
         "and veryfied in the analyzed data. Each FT-cedent consists of conjunctions of FT-partial cedents.",
         &OVLuaNewRefused, COVLuaFTWholeCedentSetting::OwnProperties(), COVLuaFTWholeCedentSetting::OwnMethods()},
        {COVLuaFTPartialCedentSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing all possible FT-partial cedents (derived boolean attributes) that should be "
         "generated and veryfied in the analyzed data. Each FT-partial cedent consists of one or more FT-literals "
         "combined through logical operators.",
         &OVLuaClass<COVLuaFTPartialCedentSetting>::New, COVLuaFTPartialCedentSetting::OwnProperties(),
         COVLuaFTPartialCedentSetting::OwnMethods()},
        {COVLuaFTLiteralSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing all possible FT literals (basic boolean attributes) that should be generated "
         "and veryfied in the analyzed data",
         &OVLuaClass<COVLuaFTLiteralSetting>::New, COVLuaFTLiteralSetting::OwnProperties(),
         COVLuaFTLiteralSetting::OwnMethods()},
        {COVLuaFTQuantifierSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing one FT-quantifier, a criterion on interest measure comparing it to a "
         "threshold value",
         &OVLuaClass<COVLuaFTQuantifierSetting>::New, COVLuaFTQuantifierSetting::OwnProperties(),
         COVLuaFTQuantifierSetting::OwnMethods()},
        {COVLuaCFPartialGroupSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing partial group of possible CF-attributes.",
         &OVLuaClass<COVLuaCFPartialGroupSetting>::New, COVLuaCFPartialGroupSetting::OwnProperties(),
         COVLuaCFPartialGroupSetting::OwnMethods()},
        {COVLuaCFAttributeSetting::kClassName, kWrap, kSettings, "Set of parameters for a CF-attribute.",
         &OVLuaClass<COVLuaCFAttributeSetting>::New, COVLuaCFAttributeSetting::OwnProperties(),
         COVLuaCFAttributeSetting::OwnMethods()},
        {COVLuaCFQuantifierSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing one CF-quantifier, a criterion on interest measure comparing it to a "
         "threshold value",
         &OVLuaClass<COVLuaCFQuantifierSetting>::New, COVLuaCFQuantifierSetting::OwnProperties(),
         COVLuaCFQuantifierSetting::OwnMethods()},
        {COVLuaKLPartialGroupSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing partial group of possible KL-attributes.",
         &OVLuaClass<COVLuaKLPartialGroupSetting>::New, COVLuaKLPartialGroupSetting::OwnProperties(),
         COVLuaKLPartialGroupSetting::OwnMethods()},
        {COVLuaKLAttributeSetting::kClassName, kWrap, kSettings, "Set of parameters for a KL-attribute.",
         &OVLuaClass<COVLuaKLAttributeSetting>::New, COVLuaKLAttributeSetting::OwnProperties(),
         COVLuaKLAttributeSetting::OwnMethods()},
        {COVLuaKLQuantifierSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing one KL-quantifier, a criterion on interest measure comparing it to a "
         "threshold value",
         &OVLuaClass<COVLuaKLQuantifierSetting>::New, COVLuaKLQuantifierSetting::OwnProperties(),
         COVLuaKLQuantifierSetting::OwnMethods()},
        {COVLuaMCPartialGroupSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing partial group of possible MC-attributes.",
         &OVLuaClass<COVLuaMCPartialGroupSetting>::New, COVLuaMCPartialGroupSetting::OwnProperties(),
         COVLuaMCPartialGroupSetting::OwnMethods()},
        {COVLuaMCAttributeSetting::kClassName, kWrap, kSettings, "Set of parameters for a MC-attribute.",
         &OVLuaClass<COVLuaMCAttributeSetting>::New, COVLuaMCAttributeSetting::OwnProperties(),
         COVLuaMCAttributeSetting::OwnMethods()},
        {COVLuaETPartialGroupSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing partial group of possible ET-attributes.",
         &OVLuaClass<COVLuaETPartialGroupSetting>::New, COVLuaETPartialGroupSetting::OwnProperties(),
         COVLuaETPartialGroupSetting::OwnMethods()},
        {COVLuaETAttributeSetting::kClassName, kWrap, kSettings, "Set of parameters for a ET-attribute.",
         &OVLuaClass<COVLuaETAttributeSetting>::New, COVLuaETAttributeSetting::OwnProperties(),
         COVLuaETAttributeSetting::OwnMethods()},
        {COVLuaDFQuantifierSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing one RI4vi-quantifier, a criterion on interest measure comparing it to a "
         "threshold value",
         &OVLuaClass<COVLuaDFQuantifierSetting>::New, COVLuaDFQuantifierSetting::OwnProperties(),
         COVLuaDFQuantifierSetting::OwnMethods()},
        {COVLuaAFQuantifierSetting::kClassName, kWrap, kSettings,
         "Set of parameters describing one Ra4ze-quantifier, a criterion on interest measure comparing it to a "
         "threshold value",
         &OVLuaClass<COVLuaAFQuantifierSetting>::New, COVLuaAFQuantifierSetting::OwnProperties(),
         COVLuaAFQuantifierSetting::OwnMethods()},
        {COVLuaHypothesis::kClassName, kWrap, kResults, "A found pattern of an unspecified type", &OVLuaNewRefused,
         COVLuaHypothesis::OwnProperties(), COVLuaHypothesis::OwnMethods(), storing},
        {COVLuaHypothesisGroup::kClassName,
         kWrapName,
         kResults,
         "A group of hypotheses",
         &OVLuaClass<COVLuaHypothesisGroup>::New,
         {},
         COVLuaHypothesisGroup::OwnMethods()},
        {COVLuaFTPartialCedent::kClassName, kWrap, kResults,
         "One partial cedent (derived boolean attribute), one or more FT-literals combined through logical operators.",
         &OVLuaNewRefused, COVLuaFTPartialCedent::OwnProperties(), COVLuaFTPartialCedent::OwnMethods(), storing},
        {COVLuaFTLiteral::kClassName, kWrap, kResults,
         "Basic boolean attribute, combination of an multi-categorial attribute and one or more of its categories in "
         "coefficient",
         &OVLuaNewRefused, COVLuaFTLiteral::OwnProperties(), COVLuaFTLiteral::OwnMethods(), storing},
        {COVLuaMCCluster::kClassName, kWrap, kResults,
         "One found cluster as a result of MCluster-Delvo data-mining task. Its centre is in the positions of the "
         "categories, from 0 to 1 (see <a href=\"TaskMC.html\">TaskMC</a>). In the column that its hypothesis's "
         "createDerivedDataColumn makes, the rows of a final cluster have the cluster's position from 1 in the "
         "hypothesis's prepareMCClusterAllArray",
         &OVLuaNewRefused,
         COVLuaMCCluster::OwnProperties(), COVLuaMCCluster::OwnMethods()},
        {COVLuaHypothesisFT::kClassName, COVLuaHypothesis::kClassName, kResults,
         "4ft-association rule as a result of a 4ft-Delvo data-mining task", &OVLuaNewRefused,
         COVLuaHypothesisFT::OwnProperties(), COVLuaHypothesisFT::OwnMethods()},
        {COVLuaHypothesisCF::kClassName, COVLuaHypothesis::kClassName, kResults,
         "CF-pattern as a result of a CF-Delvo data-mining task", &OVLuaNewRefused, COVLuaHypothesisCF::OwnProperties(),
         COVLuaHypothesisCF::OwnMethods()},
        {COVLuaHypothesisKL::kClassName, COVLuaHypothesis::kClassName, kResults,
         "KL-pattern as a result of a KL-Delvo data-mining task", &OVLuaNewRefused, COVLuaHypothesisKL::OwnProperties(),
         COVLuaHypothesisKL::OwnMethods()},
        {COVLuaHypothesisMC::kClassName, COVLuaHypothesis::kClassName, kResults,
         "MC-pattern as a result of a MCluster-Delvo data-mining task", &OVLuaNewRefused,
         COVLuaHypothesisMC::OwnProperties(), COVLuaHypothesisMC::OwnMethods()},
        {COVLuaHypothesisET::kClassName, COVLuaHypothesis::kClassName, kResults,
         "Decision/exploration tree as a result of a ETree-Delvo data-mining task", &OVLuaNewRefused,
         COVLuaHypothesisET::OwnProperties(), COVLuaHypothesisET::OwnMethods()},
        {COVLuaHypothesisDF::kClassName, COVLuaHypothesis::kClassName, kResults,
         "RI4vi-association rule as a result of a RI4vi-Delvo data-mining task", &OVLuaNewRefused,
         COVLuaHypothesisDF::OwnProperties(), COVLuaHypothesisDF::OwnMethods()},
        {COVLuaHypothesisAF::kClassName, COVLuaHypothesis::kClassName, kResults,
         "Ra4ze-association rule as a result of a Ra4ze-Delvo data-mining task", &OVLuaNewRefused,
         COVLuaHypothesisAF::OwnProperties(), COVLuaHypothesisAF::OwnMethods()},
        {COVLuaHypothesisDC::kClassName, COVLuaHypothesis::kClassName, kResults,
         "SDCF-pattern as a result of a SDCF-Delvo data-mining task", &OVLuaNewRefused},
        {COVLuaHypothesisDK::kClassName, COVLuaHypothesis::kClassName, kResults,
         "SDKL-pattern as a result of a SDKL-Delvo data-mining task", &OVLuaNewRefused},
        {COVLuaMutualInfluence::kClassName, kWrapName, kDomain, "Mutual influence between two attributes. Its name is a label, not a key: the constructor names "
         "every new influence \"-\", so influences made by scripts share that name. Find one by its identifier "
         "(ov.domain.findMutualInfluence) or by its attributes (ov.domain.prepareMutualInfluenceArray with "
         "pAttributeRow and pAttributeCol); setName gives another label, and an empty text leaves the name as it is",
         &OVLuaClass<COVLuaMutualInfluence>::New, COVLuaMutualInfluence::OwnProperties(),
         COVLuaMutualInfluence::OwnMethods()},
    };
    // The span takes its length from the array, so a new row is counted here without further work,
    // but the step that should register it still needs its count raised. Each parent stands above
    // the rows derived from it, for instance COVLuaCategory in row 6 ahead of its two kinds in
    // rows 7 and 8, and registration follows this order; put a new class below its parent and
    // inside the block of its namespace. The array is static, so the view stays valid after the
    // return.
    return classes;
}

} // namespace

// The elements are const, so callers can walk the steps but not alter them. The order of the
// result is the order of registration, and a caller that skips a step must still move its class
// index on by that step's count, or later namespaces receive the wrong classes.
std::span<const SNamespaceStep> GetNamespaceSteps() {
    return kNamespaceSteps;
}

// Unlike the steps, the rows are handed out writable, and there is a single set of them for the
// whole process. A change made through the returned span is therefore seen by each later caller,
// including the registration for a later script run.
std::span<SOVWrapClass> GetScriptClasses() {
    // Built on the first call and kept from then on; the language guarantees that a local static
    // is initialised once even when two threads arrive together. Waiting for the first call also
    // keeps the wrapper classes' OwnProperties and OwnMethods from being called during program
    // start, when static data in other source files might not be initialised yet.
    static const std::span<SOVWrapClass> classes = MakeScriptClasses();
    // Copies a pointer and a length, not the rows, so repeated calls cost little and refer to the
    // same objects.
    return classes;
}
