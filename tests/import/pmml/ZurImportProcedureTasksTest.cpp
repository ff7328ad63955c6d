// The CF, ETree and MCluster task models of a PMML file on the people of tests/model/AnalysedDataStore.h: each
// imports a task equal, setting for setting, to the same task built through the model, and damaged sections get
// their coded errors and leave no task and no settings behind.
#include "tests/import/pmml/ZurImportFixture.h"

#include "model/OVAttribute.h"
#include "model/OVAttributeGroup.h"
#include "model/OVTask.h"
#include "model/SortDBWrapArray.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVTaskCF.h"
#include "model/tasks/OVTaskET.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBCFSettings.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskGroup.h"
#include "persist/tasks/DBTaskMC.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A condition of one partial cedent "Young": the ages' category "young".
constexpr const char* kCondition = R"(
  <BBASettings><BBASetting id="young"><FieldRef>Ages</FieldRef><Coefficient><Type>one</Type>
    <Category>young</Category></Coefficient></BBASetting></BBASettings>
  <DBASettings>
    <DBASetting id="cond"><BASettingRef>part</BASettingRef></DBASetting>
    <DBASetting id="part"><Name>Young</Name><BASettingRef>lit</BASettingRef></DBASetting>
    <DBASetting id="lit"><BASettingRef>young</BASettingRef></DBASetting>
  </DBASettings>
  <ConditionSetting>cond</ConditionSetting>)";

// Words in every form the tables accept: key names in other cases, short names, names and entities.
constexpr const char* kCFSettings = R"(
  <Extension name="Orveda"><HypothesesCountMax>40</HypothesesCountMax><PrimaryIMFlag>YES</PrimaryIMFlag>
  </Extension>
  <InterestMeasureSetting>
    <InterestMeasureThreshold><InterestMeasure>MedIA</InterestMeasure><FromCol>1</FromCol><ToCol>3</ToCol>
      <HistogramValueType></HistogramValueType><FrequencyValueType>%cat</FrequencyValueType>
      <CompareType>&gt;=</CompareType><Value>1,5</Value><ValueType>%All</ValueType>
      <StepCountType>%Rang</StepCountType><StepSize>2 </StepSize><StepSizeType>%prev</StepSizeType>
      <PrimaryIMNormalizeFlag>Yes</PrimaryIMNormalizeFlag><PrimaryIMNormalizeMin>0,1</PrimaryIMNormalizeMin>
      <PrimaryIMNormalizeMax>0.9</PrimaryIMNormalizeMax><Extension name="Order">1</Extension>
    </InterestMeasureThreshold>
    <InterestMeasureThreshold><InterestMeasure>sum</InterestMeasure><HistogramValueType>Abs</HistogramValueType>
      <CompareType>GreaterOrEqual</CompareType><Value>many</Value><ValueType>abs</ValueType>
      <StepSize>7</StepSize><StepSizeType>%All</StepSizeType></InterestMeasureThreshold>
  </InterestMeasureSetting>
  <CFAttributesSettings>
    <CFPartialGroupSetting><Name>Names</Name><CFAttributeSetting><FieldRef>nicks</FieldRef></CFAttributeSetting>
    </CFPartialGroupSetting>
    <CFPartialGroupSetting><Name>Both</Name><CFAttributeSetting><FieldRef>Ages</FieldRef></CFAttributeSetting>
      <CFAttributeSetting><FieldRef>NICKS</FieldRef></CFAttributeSetting></CFPartialGroupSetting>
  </CFAttributesSettings>)";

// The spellings test the reader. The group "Not read" stands in ETPartialGroupSetting, without the
// final s that its sibling has, and yields no cedent. The second class attribute names no
// attribute, yet the import succeeds, since the class literal comes from the first setting. "ages"
// and "OLD" are found in another case, and "0,7" is read as 0.7. Ages has no BinarizeType and ends
// up with binarize type 1.
constexpr const char* kETSettings = R"(
  <Extension name="Orveda"><ETTaskParamSplitAttributesMax>3</ETTaskParamSplitAttributesMax>
    <ETTaskParamTreeDepthMax>4</ETTaskParamTreeDepthMax><ETTaskParamTreeCountMax>7</ETTaskParamTreeCountMax>
    <ETTaskParamFullDepthTreesOnly>yes</ETTaskParamFullDepthTreesOnly>
    <ETTaskParamStoreDecisionTrees>No</ETTaskParamStoreDecisionTrees><TaskNotice>trees</TaskNotice></Extension>
  <ETAttributesSettings>
    <ETPartialGroupSettings><Name>Splits</Name><MinimalLength>1</MinimalLength><MaximalLength>2</MaximalLength>
      <ETAttributeSetting id="n"><FieldRef>Nicks</FieldRef><BinarizeType>&lt;=,&gt;</BinarizeType>
      </ETAttributeSetting>
      <ETAttributeSetting id="a"><FieldRef>Ages</FieldRef></ETAttributeSetting></ETPartialGroupSettings>
    <ETPartialGroupSetting><Name>Not read</Name></ETPartialGroupSetting>
  </ETAttributesSettings>
  <ClassAttributeSettings>
    <ClassAttributeSetting id="c"><FieldRef>ages</FieldRef><Category>OLD</Category></ClassAttributeSetting>
    <ClassAttributeSetting id="d"><FieldRef>no such</FieldRef></ClassAttributeSetting>
  </ClassAttributeSettings>
  <InterestMeasureSetting><NodeFreqMin>2</NodeFreqMin><TreeQualityMin>0,7</TreeQualityMin>
  </InterestMeasureSetting>)";

// "MEAN" and "CatMean" both lead to centre type 1, and "Modus" to 2. The weight "0,5" is read as
// 0.5, while "heavy", which is no number, raises no error and leaves the weight of a new literal.
// The group "Second" gives no lengths, so it keeps those of a new cedent. The seed is fixed at 7
// so that the task can be compared with a built one.
constexpr const char* kMCSettings = R"(
  <Extension name="Orveda"><MCTaskParamMCAlgorithmType>rbkmeans</MCTaskParamMCAlgorithmType>
    <MCTaskParamMCDistanceType>COS</MCTaskParamMCDistanceType>
    <MCTaskParamIterationCountMax>30</MCTaskParamIterationCountMax><MCTaskParamRandSeedInit>7</MCTaskParamRandSeedInit>
    <MCTaskParamClusterCountMax>5</MCTaskParamClusterCountMax></Extension>
  <MCAttributesSettings>
    <MCAttributeGroupSetting><Name>Shape</Name><MinimalLength>1</MinimalLength><MaximalLength>2</MaximalLength>
      <MCAttributeSetting id="n"><FieldRef>Nicks</FieldRef><MCCenterType>Modus</MCCenterType>
        <CategoryFractionFlag>yes</CategoryFractionFlag><Weight>0,5</Weight></MCAttributeSetting>
      <MCAttributeSetting id="a"><FieldRef>Ages</FieldRef><MCCenterType>MEAN</MCCenterType>
        <Weight>heavy</Weight></MCAttributeSetting></MCAttributeGroupSetting>
    <MCAttributeGroupSetting><Name>Second</Name>
      <MCAttributeSetting id="b"><FieldRef>ages</FieldRef><MCCenterType>CatMean</MCCenterType>
      </MCAttributeSetting></MCAttributeGroupSetting>
  </MCAttributesSettings>
  <TargetSettings><TargetClusterMin>2</TargetClusterMin><TargetClusterMax>4</TargetClusterMax></TargetSettings>
  <InterestMeasureSetting><FreqClusterMin>3</FreqClusterMin></InterestMeasureSetting>)";

// Wraps the settings in a model element whose name appears in both the opening and the closing
// tag, so the two cannot differ. The name goes into the attribute without escaping, so it must not
// hold quotes or markup characters.
std::string Model(const char* element, const std::string& name, const std::string& taskSetting) {
    // The first operand is made a std::string because two plain character pointers cannot be
    // added.
    return std::string("<guha:") + element + " modelName=\"" + name + "\"><TaskSetting>" + taskSetting +
           "</TaskSetting></guha:" + element + ">";
}

// Turns a reference to another record into a number that can be compared between tasks. A null
// reference gives 0, so an unset code type shows up in the description instead of crashing the
// test.
long IDOf(const CDBObject* pRow) {
    return pRow != nullptr ? pRow->GetID() : 0;
}

// What a task of any procedure shares, with its condition's partial cedents.
std::string DescribeTask(COVTask& task) {
    // The stream keeps its default format: flags print as 0 or 1 and doubles with six significant
    // digits, so 1.5 prints as "1.5", and a difference beyond the sixth digit does not show.
    std::ostringstream text;
    const CDBTask& record = *task.GetRecord();
    // The task's name and its own identifier are left out of the line, because the imported task
    // and the built one differ in both. The group is given by its identifier, so both tasks have
    // to lie in the same group.
    text << "task " << record.m_nHypothesesCountMax << " " << record.m_strNotice << " " << IDOf(record.m_pTaskGroup)
         << " " << task.GetDataTable()->GetName() << " valid " << record.m_bDBObjectValid << "\n";
    // Cedent type 4 selects the condition, which the three procedures' tasks keep as 4ft cedents.
    // The cast in the loop is unchecked and relies on this type holding nothing else.
    const CSortOVSettingsOrderArray& condition = task.GetCedentSettingsArray(FindDBCedentType(4));
    for (int i = 0; i < condition.GetSize(); ++i) {
        const auto* pPartial = static_cast<const COVFTCedentSettings*>(condition.GetAt(i));
        text << "condition " << pPartial->GetName();
        // A partial cedent with literals gives a line such as "condition Young Ages#2( young)",
        // and one without literals ends after its name, as in "condition Default Partial Cedent".
        // The CF test relies on both forms.
        for (int j = 0; j < pPartial->GetLiterals().GetSize(); ++j)
            text << " " << pPartial->GetLiteralAt(j)->GetLiteralText();
        text << "\n";
    }
    return text.str();
}

// A template, because the CF, ETree and MCluster cedents are separate classes with the same record
// fields. It ends at the colon without a line break: the caller appends the literals in its
// procedure's own form and then closes the line. Lengths 1 and 2 end the head with "1-2:".
template <class Cedent> void DescribeCedent(std::ostringstream& text, const Cedent& cedent) {
    const auto& record = *cedent.GetRecord();
    text << "cedent " << IDOf(record.m_pCedentType) << " " << record.m_strName << " " << record.m_nOrd << " "
         << record.m_nMinLen << "-" << record.m_nMaxLen << ":";
}

// One of three overloads chosen by the static type of the task, so the pointer passed in must
// already have the procedure's class. Quantifiers and cedents are written in the order of their
// arrays, which makes a difference in order a difference in the text.
std::string Describe(COVTaskCF& task) {
    std::ostringstream text;
    text << DescribeTask(task);
    for (int i = 0; i < task.GetCFQuantifiers().GetSize(); ++i) {
        // The values come from the record and not from getters, so the text shows what the record
        // holds, including references that are null. A range from column 1 to 3 appears as "1..3".
        const CDBCFQuantifierSettings& q = *task.GetCFQuantifiers().GetQuantifierAt(i)->GetRecord();
        text << "quantifier " << IDOf(q.m_pQuantifierType) << " " << IDOf(q.m_pCompareType) << " "
             << IDOf(q.m_pValueType) << " " << IDOf(q.m_pHistogramValueType) << " " << q.m_nFromCol << ".."
             << q.m_nToCol << " " << q.m_dValuePar << " primary " << q.m_bPrimaryIM << " " << q.m_bPrimaryIMNormalize
             << " " << q.m_dPrimaryIMNormalizeMin << " " << q.m_dPrimaryIMNormalizeMax << " steps "
             << IDOf(q.m_pStepCountType) << " " << q.m_dStepSize << " " << IDOf(q.m_pStepSizeType) << " "
             << q.m_bStepsConsecutiveFlag << " order " << q.m_nOrd << "\n";
    }
    for (int i = 0; i < task.GetCFCedents().GetSize(); ++i) {
        // The list is typed for settings in general; the cast holds because the CF cedent list
        // contains CF cedents.
        const auto& cedent = *static_cast<const COVCFCedentSettings*>(task.GetCFCedents().GetAt(i));
        DescribeCedent(text, cedent);
        for (int j = 0; j < cedent.GetLiterals().GetSize(); ++j)
            text << " " << cedent.GetLiteralAt(j)->GetAttribute()->GetName() << "/"
                 << cedent.GetLiteralAt(j)->GetRecord()->m_nOrd;
        text << "\n";
    }
    return text.str();
}

// Works like the CF overload, but the procedure's parameters come from a second record beside the
// one that DescribeTask reads. Purity, quality and significance limits are included even where the
// file does not give them, so a wrong default is noticed too.
std::string Describe(COVTaskET& task) {
    std::ostringstream text;
    text << DescribeTask(task);
    const CDBTaskET& p = *task.GetProcedureRecord();
    text << "trees " << p.m_nSplitAttributesMax << " " << p.m_nTreeDepthMax << " " << p.m_nTreeCountMax << " "
         << p.m_bFullDepthTreesOnly << " " << p.m_bStoreDecisionTrees << " limits " << p.m_dNodePurityMin << " "
         << p.m_nNodeFreqMin << " " << p.m_dTreeQualityMin << " " << p.m_bPerformChiSqTest << " "
         << p.m_dSplitSignificanceAlpha << "\n";
    // The split cedents and the class cedents have the same type and are written by one loop, the
    // splits first. The braces hold pointers, so the loop reads the task's own lists and copies
    // neither.
    for (const CSortOVSettingsOrderArray* pList : {&task.GetETAttributeCedents(), &task.GetETClassCedents()})
        for (int i = 0; i < pList->GetSize(); ++i) {
            const auto& cedent = *static_cast<const COVETCedentSettings*>(pList->GetAt(i));
            DescribeCedent(text, cedent);
            // The display text is used here instead of the attribute's name, because it also shows
            // a chosen category: the class literal reads "Ages( old)". A literal without a
            // binarize type gets 0 between the slashes.
            for (int j = 0; j < cedent.GetLiterals().GetSize(); ++j)
                text << " " << cedent.GetLiteralAt(j)->GetDisplayText() << "/"
                     << IDOf(cedent.GetLiteralAt(j)->GetRecord()->m_pBinarizeType) << "/"
                     << cedent.GetLiteralAt(j)->GetRecord()->m_nOrd;
            text << "\n";
        }
    return text.str();
}

// The random seed is part of the text, so two tasks compare equal only when their seeds do. A test
// that compares against a new task has to copy the seed first.
std::string Describe(COVTaskMC& task) {
    std::ostringstream text;
    text << DescribeTask(task);
    const CDBTaskMC& p = *task.GetProcedureRecord();
    text << "clusters " << IDOf(p.m_pMCAlgorithmType) << " " << IDOf(p.m_pMCDistanceType) << " "
         << p.m_nIterationCountMax << " " << p.m_nRandSeedInit << " " << p.m_nClusterCountMax << " target "
         << p.m_nTargetClusterMin << "-" << p.m_nTargetClusterMax << " limits " << p.m_nFreqTotalMin << " "
         << p.m_nFreqClusterMin << " " << p.m_dIntraExtraDistanceRatioMax << "\n";
    for (int i = 0; i < task.GetMCCedentList().GetSize(); ++i) {
        const auto& cedent = *static_cast<const COVMCCedentSettings*>(task.GetMCCedentList().GetAt(i));
        DescribeCedent(text, cedent);
        for (int j = 0; j < cedent.GetLiterals().GetSize(); ++j) {
            // Centre type, fraction flag and weight belong to the literal and not to its cedent,
            // so two literals of one group may differ in them, as Nicks and Ages do in the group
            // "Shape".
            const CDBMCLiteralSettings& literal = *cedent.GetLiteralAt(j)->GetRecord();
            text << " " << cedent.GetLiteralAt(j)->GetAttribute()->GetName() << "/" << IDOf(literal.m_pCenterType)
                 << "/" << literal.m_bCategoryFractionFlag << "/" << literal.m_dWeight << "/" << literal.m_nOrd;
        }
        text << "\n";
    }
    return text.str();
}

// Lets a test build a reference task through the model and compare its description with that of
// the imported one. The attributes come from the dictionary that the base fixture imports in
// SetUp, so both tasks refer to the same attribute objects.
class ZurImportProcedureTasksTest : public ZurImportTest {
protected:
    // The result is not checked here and goes straight into constructors, so callers have to use
    // the names "Nicks" or "Ages" that SetUp has imported.
    COVAttribute* Attribute(const std::string& name) {
        return g_OVMetabase.GetAttributes().FindAttribute(name, Table("People"));
    }
    // A new task of the class, stored with its defaults, whose default settings may then be replaced.
    template <class Task> Task* NewTask(const std::string& name) {
        // The default group is used because DescribeTask prints the group's identifier, and a task
        // built in another group would differ from the imported one. The cast relies on the array
        // holding task groups.
        auto* pTask = new Task(name, Table("People"),
                               static_cast<COVTaskGroup*>(FindDefaultObject(g_OVMetabase.GetTaskGroups())));
        EXPECT_TRUE(pTask->Insert());
        // The flag stays set until the caller clears it. The tests do so after their last
        // replacement and before they describe the task, which is also the state in which the CF
        // test expects an imported task.
        pTask->GetRecord()->m_bSettingsReplacing = true;
        return pTask;
    }
    // Inserts the row and hands the pointer back, so creating and storing fit in one expression. A
    // failed insert is recorded and the test goes on. Fields set before this call go in with the
    // row; later changes need an Update. A cedent is stored before literals are made under it.
    template <class Settings> Settings* Stored(Settings* pSettings) {
        EXPECT_TRUE(pSettings->Insert());
        return pSettings;
    }
    // The last error but nFromEnd, with its "%d" (a record identifier) read as any number.
    void ExpectLastError(const std::string& expected, int nFromEnd = 0) {
        // If there are fewer errors than asked for, LastError gives an empty string, which then
        // fails the comparison instead of reading outside the array.
        const std::string actual = LastError(nFromEnd);
        const std::size_t at = expected.find("%d");
        if (at == std::string::npos) {
            EXPECT_EQ(actual, expected) << Errors();
            return;
        }
        // With "(T, %d, n)" expected, the tail is ", n)". An actual text ending in "(T, 57, n)"
        // passes: the part before the identifier agrees, the tail agrees and "57" between them is
        // made of digits. Just the first "%d" is treated this way.
        const std::string tail = expected.substr(at + 2);
        // The length test has to come first. It demands at least one character for the number, and
        // it keeps the unsigned subtraction in the last condition from wrapping round and substr
        // from starting beyond the end.
        const bool bMatches =
            actual.size() > at + tail.size() && actual.compare(0, at, expected, 0, at) == 0 && actual.ends_with(tail) &&
            actual.substr(at, actual.size() - at - tail.size()).find_first_not_of("0123456789") == std::string::npos;
        EXPECT_TRUE(bMatches) << actual << "\nexpected " << expected;
    }
};

// Builds the expected task by hand from the values in kCFSettings and compares the two
// descriptions, so a change to that text has to be repeated here.
TEST_P(ZurImportProcedureTasksTest, ACFTaskEqualsTheSameTaskBuiltThroughTheModel) {
    ASSERT_TRUE(Import(
        Document(std::string(kHeader) + Model("CFDelvoModel", "Imported", kCFSettings + std::string(kCondition)))))
        << Errors();
    // The name is given in lower case on purpose: the lookup has to find "Imported" all the same.
    // A task of another class would give null here too, because FindTask casts dynamically.
    auto* pImported = FindTask<COVTaskCF>("imported");
    ASSERT_NE(pImported, nullptr);
    EXPECT_FALSE(pImported->GetRecord()->m_bSettingsReplacing);

    auto* pBuilt = NewTask<COVTaskCF>("Built");
    pBuilt->SetHypothesesCountMax(40);
    pBuilt->Update();
    // A new task comes with default quantifiers and cedents, which would add lines to the
    // description that the imported task does not have.
    DeleteObjectArray(pBuilt->GetCFQuantifiers());
    DeleteObjectArray(pBuilt->GetCFCedents());
    // The codes correspond to words of the first threshold: "MedIA" is quantifier 19, the entity
    // for ">=" is compare type 5 and "%All" is value type 2. The second threshold reaches the same
    // compare type by writing "GreaterOrEqual".
    auto* pMedian = new COVCFQuantifierSettings(pBuilt, FindDBCFQuantifierType(19), FindDBCompareType(5),
                                                FindDBCFQuantifierValueType(2), 0, 1);
    CDBCFQuantifierSettings& median = *pMedian->GetRecord();
    median.m_nFromCol = 1;
    median.m_nToCol = 3;
    // The file writes "1,5": a decimal comma is read like a point, and the upper normalisation
    // bound, "0.9", uses the point.
    median.m_dValuePar = 1.5;
    // PrimaryIMFlag stands once in the task's Extension and applies to both quantifiers, whereas
    // the normalisation is given per threshold, so the sum below is primary without it.
    median.m_bPrimaryIM = true;
    median.m_bPrimaryIMNormalize = true;
    median.m_dPrimaryIMNormalizeMin = 0.1;
    median.m_dPrimaryIMNormalizeMax = 0.9;
    // The HistogramValueType element is empty, so type 3 comes from "%cat" in FrequencyValueType.
    // If both are empty the import fails, as one of the damaged files shows. This and the step
    // settings are changed after the insert, hence the Update below.
    Stored(pMedian)->SetHistogramValueType(FindDBCFQuantifierHistogramValueType(3));
    pMedian->SetStepCountType(FindDBCFQuantifierStepCountType(2));
    // The file has "2 " with a trailing blank, which is accepted; "2 x" is an error.
    pMedian->SetStepSize(2.0);
    pMedian->SetStepSizeType(FindDBCFQuantifierStepSizeType(2));
    pMedian->Update();
    // No step settings are made for this one. Its threshold gives a StepSize and a StepSizeType
    // but no StepCountType, and without that the other two have no effect on the result.
    auto* pSum = new COVCFQuantifierSettings(pBuilt, FindDBCFQuantifierType(1), FindDBCompareType(5),
                                             FindDBCFQuantifierValueType(4), 0, 0);
    // A threshold without a range is stored with the columns 0..0.
    pSum->GetRecord()->m_nToCol = 0;
    // The file's Value is "many". Unlike a step size or a normalisation bound that cannot be read,
    // this raises no error and counts as 0.
    pSum->GetRecord()->m_dValuePar = 0.0;
    pSum->GetRecord()->m_bPrimaryIM = true;
    Stored(pSum)->SetHistogramValueType(FindDBCFQuantifierHistogramValueType(1));
    pSum->Update();
    auto* pNames = Stored(new COVCFCedentSettings(pBuilt, FindDBCedentType(9), 0, "Names", 0));
    Stored(new COVCFLiteralSettings(pNames, Attribute("Nicks"), -1));
    // The literals are added in the order of the file, Ages before Nicks, since the description
    // shows their order.
    auto* pBoth = Stored(new COVCFCedentSettings(pBuilt, FindDBCedentType(9), 0, "Both", 1));
    Stored(new COVCFLiteralSettings(pBoth, Attribute("Ages"), -1));
    Stored(new COVCFLiteralSettings(pBoth, Attribute("Nicks"), -1));
    pBuilt->GetRecord()->m_bSettingsReplacing = false;

    // The condition is read by the 4ft cedent reader; the built task keeps its default one.
    const std::string imported = Describe(*pImported);
    // The imported condition is checked by itself first, then exchanged for the default one so
    // that the rest can be compared as a whole. Replaced also records a failure if the text is not
    // there.
    EXPECT_NE(imported.find("condition Young Ages#2( young)\n"), std::string::npos) << imported;
    EXPECT_EQ(Replaced(imported, "condition Young Ages#2( young)", "condition Default Partial Cedent"),
              Describe(*pBuilt));
}

// Follows the CF test's pattern with the values of kETSettings. This file has no condition, so the
// two descriptions are compared without any exchange.
TEST_P(ZurImportProcedureTasksTest, AnETreeTaskEqualsTheSameTaskBuiltThroughTheModel) {
    ASSERT_TRUE(Import(Document(std::string(kHeader) + Model("ETreeModel", "Imported", kETSettings)))) << Errors();
    auto* pImported = FindTask<COVTaskET>("Imported");
    ASSERT_NE(pImported, nullptr);

    auto* pBuilt = NewTask<COVTaskET>("Built");
    pBuilt->GetRecord()->m_strNotice = "trees";
    pBuilt->SetSplitAttributesMax(3);
    pBuilt->SetTreeDepthMax(4);
    pBuilt->SetTreeCountMax(7);
    pBuilt->SetFullDepthTreesOnly(true);
    pBuilt->SetStoreDecisionTrees(false);
    // The file gives a node frequency and a tree quality but no purity and no significance. Once
    // InterestMeasureSetting is present, a limit it does not give becomes 0 instead of keeping the
    // new task's default, so both are set to 0 here.
    pBuilt->SetNodePurityMin(0.0);
    pBuilt->SetNodeFreqMin(2);
    pBuilt->SetTreeQualityMin(0.7);
    pBuilt->SetSplitSignificanceAlpha(0.0);
    pBuilt->Update();
    // Just the split cedents are deleted. The class cedent that a new task brings along stays, and
    // its literal is changed below.
    DeleteObjectArray(pBuilt->GetCedentList(FindDBCedentType(12)));
    auto* pSplits = new COVETCedentSettings(pBuilt, FindDBCedentType(12), 0, "Splits", 0);
    pSplits->GetRecord()->m_nMinLen = 1;
    pSplits->GetRecord()->m_nMaxLen = 2;
    Stored(pSplits);
    // Type 3 corresponds to the file's "<=,>", and type 1 on the next literal to an attribute
    // without a BinarizeType.
    Stored(new COVETLiteralSettings(pSplits, Attribute("Nicks"), FindDBAttributeBinarizeType(3), -1));
    Stored(new COVETLiteralSettings(pSplits, Attribute("Ages"), FindDBAttributeBinarizeType(1), -1));
    // The class literal already exists in the store, so it is changed and updated, not inserted.
    // Category 1 is the second one of Ages, "old", as the order in the dictionary is young, old.
    COVETLiteralSettings* pClass = pBuilt->GetClassLiteralSettings();
    pClass->SetLiteralAttribute(Attribute("Ages"));
    pClass->SetCategory(Attribute("Ages")->GetCategories().GetAt(1));
    pClass->Update();
    pBuilt->GetRecord()->m_bSettingsReplacing = false;

    const std::string imported = Describe(*pImported);
    // Comparing the two descriptions alone would also pass if neither task had a class category,
    // so the text is checked for it first.
    EXPECT_NE(imported.find("Ages( old)"), std::string::npos) << imported;
    EXPECT_EQ(imported, Describe(*pBuilt));
}

// Follows the same pattern with the values of kMCSettings, including the two lookups of code rows
// by table name.
TEST_P(ZurImportProcedureTasksTest, AnMClusterTaskEqualsTheSameTaskBuiltThroughTheModel) {
    ASSERT_TRUE(Import(Document(std::string(kHeader) + Model("MClusterModel", "Imported", kMCSettings)))) << Errors();
    auto* pImported = FindTask<COVTaskMC>("Imported");
    ASSERT_NE(pImported, nullptr);

    auto* pBuilt = NewTask<COVTaskMC>("Built");
    pBuilt->SetMCAlgorithmType(FindCodeRowAs<CDBMCAlgorithmType>("tsMCAlgorithmType", 2, &GetMainMetabase()));
    pBuilt->SetMCDistanceType(FindCodeRowAs<CDBMCDistanceType>("tsMCDistanceType", 2, &GetMainMetabase()));
    pBuilt->SetIterationCountMax(30);
    pBuilt->SetRandSeedInit(7);
    pBuilt->SetClusterCountMax(5);
    pBuilt->SetTargetClusterMin(2);
    pBuilt->SetTargetClusterMax(4);
    // The file gives a minimum for the frequency of a cluster but none for the total and no
    // distance ratio. As with the ETree limits, the absent ones become 0.
    pBuilt->SetFreqTotalMin(0);
    pBuilt->SetFreqClusterMin(3);
    pBuilt->SetIntraExtraDistanceRatioMax(0.0);
    pBuilt->Update();
    DeleteObjectArray(pBuilt->GetMCCedentList());
    auto* pShape = new COVMCCedentSettings(pBuilt, FindDBCedentType(14), 0, "Shape", 0);
    pShape->GetRecord()->m_nMinLen = 1;
    pShape->GetRecord()->m_nMaxLen = 2;
    Stored(pShape);
    auto* pNicks = new COVMCLiteralSettings(pShape, Attribute("Nicks"), -1);
    pNicks->GetRecord()->SetCenterType(FindDBMCCenterType(2));
    pNicks->SetCategoryFraction(true);
    pNicks->SetWeight(0.5);
    Stored(pNicks);
    // No weight is set here because the file's "heavy" leaves the default, and no fraction flag
    // because the file has none for Ages.
    auto* pAges = new COVMCLiteralSettings(pShape, Attribute("Ages"), -1);
    pAges->GetRecord()->SetCenterType(FindDBMCCenterType(1));
    Stored(pAges);
    auto* pSecond = Stored(new COVMCCedentSettings(pBuilt, FindDBCedentType(14), 0, "Second", 1));
    auto* pMean = new COVMCLiteralSettings(pSecond, Attribute("Ages"), -1);
    pMean->GetRecord()->SetCenterType(FindDBMCCenterType(1));
    Stored(pMean);
    pBuilt->GetRecord()->m_bSettingsReplacing = false;

    EXPECT_EQ(Describe(*pImported), Describe(*pBuilt));
    // The descriptions would agree if both lookups had failed, since each would print 0. These two
    // lines pin the codes for "rbkmeans" and "COS" themselves.
    EXPECT_EQ(pImported->GetAlgorithmTypeID(), 2);
    EXPECT_EQ(pImported->GetDistanceTypeID(), 2);
}

TEST_P(ZurImportProcedureTasksTest, WithoutTheirOptionalSectionsTasksKeepTheDefaultsOfANewTask) {
    // One file holds the three models, so this also imports several tasks in one go. The
    // attribute, class and target sections are present but empty: leaving one out altogether is an
    // error, as the damaged files show. What is left out are the Extension, the interest measures
    // and the condition.
    const std::string text = Document(std::string(kHeader) + Model("CFDelvoModel", "CF", "<CFAttributesSettings/>") +
                                      Model("ETreeModel", "ET", "<ETAttributesSettings/><ClassAttributeSettings/>") +
                                      Model("MClusterModel", "MC", "<MCAttributesSettings/><TargetSettings/>"));
    ASSERT_TRUE(Import(text)) << Errors();
    // The CF task loses its default quantifiers and its partial cedent "Attributes" in any case.
    EXPECT_EQ(FindTask<COVTaskCF>("CF")->GetCFQuantifiers().GetSize(), 0);
    EXPECT_EQ(FindTask<COVTaskCF>("CF")->GetCFCedents().GetSize(), 0);
    auto* pET = FindTask<COVTaskET>("ET");
    auto* pMC = FindTask<COVTaskMC>("MC");
    ASSERT_NE(pET, nullptr);
    ASSERT_NE(pMC, nullptr);
    auto* pNewET = NewTask<COVTaskET>("New ET");
    auto* pNewMC = NewTask<COVTaskMC>("New MC");
    pNewET->GetRecord()->m_bSettingsReplacing = pNewMC->GetRecord()->m_bSettingsReplacing = false;
    // Every new MCluster task draws a seed of its own.
    pNewMC->GetProcedureRecord()->m_nRandSeedInit = pMC->GetProcedureRecord()->m_nRandSeedInit;
    // With InterestMeasureSetting absent the limits keep a new task's defaults; they become 0 just
    // when the section is there without them.
    EXPECT_EQ(Describe(*pET), Describe(*pNewET));
    EXPECT_EQ(Describe(*pMC), Describe(*pNewMC));
}

// Damages one place at a time in three files that import correctly otherwise, and checks the
// error, the store and the model after each attempt.
TEST_P(ZurImportProcedureTasksTest, DamagedSectionsGetTheirCodedErrorAndLeaveNoTaskBehind) {
    // Gives the first damaged file a name to collide with: "EXISTING" against "Existing". It is
    // imported before the fingerprint is taken, so its rows belong to the expected state.
    ASSERT_TRUE(Import(Document(std::string(kHeader) + Model("CFDelvoModel", "Existing", kCFSettings)))) << Errors();
    const std::string cf =
        Document(std::string(kHeader) + Model("CFDelvoModel", "T", kCFSettings + std::string(kCondition)));
    const std::string et = Document(std::string(kHeader) + Model("ETreeModel", "T", kETSettings));
    const std::string mc = Document(std::string(kHeader) + Model("MClusterModel", "T", kMCSettings));
    // The frames keep "%s" for the file's path, which Expected fills in, while the readers' errors
    // use "%d", which ExpectLastError resolves.
    const std::string cfFrame = "(ZurImport.ImportPMML.002) ZurImport.ImportPMML - error importing CF-task (T, %s)";
    const std::string etFrame = "(ZurImport.ImportPMML.003) ZurImport.ImportPMML - error importing ETree-task (T, %s)";
    const std::string mcFrame =
        "(ZurImport.ImportPMML.004) ZurImport.ImportPMML - error importing MCluster-task (T, %s)";
    struct Damaged {
        const char* name;
        std::string text;
        std::string error;
        // The frame's error for a task that the reader had made, or empty.
        std::string frame;
    };
    // Replaced changes the first match and is sensitive to case: ">ages<" in the MCluster text
    // passes over "Ages" in the first group and hits the second, so the error names setting b. A
    // renamed section needs its opening and closing tags replaced, or the text would no longer be
    // well-formed XML. "Nick" is a column and no attribute, which is why it is not found.
    const Damaged files[] = {
        {"a CF task name taken in another case", Replaced(cf, "\"T\"", "\"EXISTING\""),
         "(CFTask.040) ZurImport.CFTask - task with name 'EXISTING' already exists", ""},
        {"an unknown CF quantifier", Replaced(cf, ">sum<", ">Lift<"),
         "(CFTask.050) ZurImport.CFTask.CFQuantifier - unknown quantifier name (Lift)", cfFrame},
        {"no histogram value type", Replaced(cf, "%cat", ""),
         "(CFTask.080) ZurImport.CFTask.CFQuantifier - unknown DBCFQuantifierHistogramValueType name (MedIA, )",
         cfFrame},
        {"an unknown compare type", Replaced(cf, "&gt;=", "&gt;&gt;"),
         "(CFTask.090) ZurImport.CFTask.CFQuantifier - unknown compare type (MedIA, >>)", cfFrame},
        {"a step size with a word after it", Replaced(cf, "2 </StepSize>", "2 x</StepSize>"),
         "(CFTask.120) ZurImport.CFTask.CFQuantifier - could not read the StepSize value (MedIA, 2 x)", cfFrame},
        {"a normalisation bound that is no number", Replaced(cf, ">0.9<", ">high<"),
         "(CFTask.160) ZurImport.CFTask.CFQuantifier - could not read the PrimaryIMNormalizeMax value (MedIA, high)",
         cfFrame},
        {"no CF attribute settings",
         Replaced(Replaced(cf, "<CFAttributesSettings>", "<Other>"), "</CFAttributesSettings>", "</Other>"),
         "(CFCedentBagD.001) ZurImport.CFCedentBagD - <CFAttributesSettings> tag not found (T)", cfFrame},
        {"a CF attribute of no such name", Replaced(cf, ">nicks<", ">Nick<"),
         "(CFLiteralD.002) ZurImport.CFLiteralD - attribute 'Nick' not found (T, Names)", cfFrame},
        {"a damaged CF condition", Replaced(cf, "<ConditionSetting>cond", "<ConditionSetting>none"),
         "(FTCedentBagD.003) ZurImport.FTCedentBagD - <DBASetting> tag 'none' not found (T)", cfFrame},
        {"no ETree task setting",
         Replaced(Replaced(et, "<TaskSetting>", "<Settings>"), "</TaskSetting>", "</Settings>"),
         "(ETTask.020) ZurImport.ETTask - <TaskSetting> tag not found", ""},
        {"no ETree attribute settings",
         Replaced(Replaced(et, "<ETAttributesSettings>", "<Other>"), "</ETAttributesSettings>", "</Other>"),
         "(ETAntecedent.001) ZurImport.ETTask - <ETAttributesSettings> tag not found (T)", etFrame},
        {"an ETree attribute of no such name", Replaced(et, ">Nicks<", ">Nick<"),
         "(ETAntecedent.002) ZurImport.ETAntecedentD - attribute 'Nick' not found (T, %d, n)", etFrame},
        {"an unknown binarize type", Replaced(et, "&lt;=,&gt;", "sideways"),
         "(ETAntecedent.002) ZurImport.ETAntecedentD - unknown binarize type name (sideways, T, %d, n)", etFrame},
        {"no class attribute settings",
         Replaced(Replaced(et, "<ClassAttributeSettings>", "<Other>"), "</ClassAttributeSettings>", "</Other>"),
         "(ETClass.001) ZurImport.ETTask - <ClassAttributeSettings> tag not found (T)", etFrame},
        {"a class category of no such name", Replaced(et, ">OLD<", ">older<"),
         "(ETClass.003) ZurImport.ETClassD - category 'older' not found in 'Ages' for coefficient type of 'One "
         "category' (T, %d, c)",
         etFrame},
        {"a tree quality that is no number", Replaced(et, "0,7", "0,7,"),
         "(ETTask.070) ZurImport.ETTask.ETQuantifier - could not read TreeQualityMin value (0,7,)", etFrame},
        {"no MCluster algorithm", Replaced(mc, ">rbkmeans<", "><"),
         "(MCTask.050) ZurImport.MCTask.MCAlgorithmType - unknown name ()", mcFrame},
        {"an unknown MCluster distance", Replaced(mc, ">COS<", ">far<"),
         "(MCTask.051) ZurImport.MCTask.MCDistanceType - unknown name (far)", mcFrame},
        {"no MCluster attribute settings",
         Replaced(Replaced(mc, "<MCAttributesSettings>", "<Other>"), "</MCAttributesSettings>", "</Other>"),
         "(MCAntecedent.001) ZurImport.MCTask - <MCAttributesSettings> tag not found (T)", mcFrame},
        {"an MCluster attribute of no such name", Replaced(mc, ">ages<", ">Nick<"),
         "(MCAntecedent.002) ZurImport.MCAntecedentD - attribute 'Nick' not found (T, %d, b)", mcFrame},
        {"no centre type", Replaced(mc, "<MCCenterType>Modus</MCCenterType>", ""),
         "(MCAntecedent.003) ZurImport.MCAntecedentD - unknown MCCenter type '' (T, Shape, Nicks)", mcFrame},
        {"no target settings", Replaced(Replaced(mc, "<TargetSettings>", "<Other>"), "</TargetSettings>", "</Other>"),
         "(MCTargetSettings.001) ZurImport.MCTask - <TargetSettings> tag not found (T)", mcFrame},
        {"a distance ratio that is no number",
         Replaced(mc, "<FreqClusterMin>", "<IntraExtraDistanceRatioMax>x</IntraExtraDistanceRatioMax><FreqClusterMin>"),
         "(MCTask.062) ZurImport.MCTask.MCQuantifier - could not read IntraExtraDistanceRatioMax value (x)", mcFrame},
    };
    // Whether or not the reader had made its task, the failed import leaves every row as it was.
    const std::vector<std::string> before = Fingerprint();
    // The files run one after another on the same store, and a single fingerprint serves them all,
    // so a row left behind by one file also fails the checks of those after it.
    for (const Damaged& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_FALSE(Import(file.text));
        // An empty frame means the reader failed before it had made a task, so its own error is
        // the last one. Otherwise the frame's error comes last and the reader's stands just before
        // it. Each import starts with a new importer, so errors of earlier files do not count.
        if (file.frame.empty()) {
            ExpectLastError(file.error);
        } else {
            EXPECT_EQ(LastError(), Expected(file.frame)) << Errors();
            ExpectLastError(file.error, 1);
        }
        EXPECT_EQ(Fingerprint(), before);
        // The fingerprint gives just the number of tasks in memory, so the name is looked up as
        // well.
        EXPECT_EQ(g_OVMetabase.GetTasks().FindName("T"), nullptr);
    }
}

// The tests are written with TEST_P and take the store as their parameter; GoogleTest runs them
// only for the instantiations they are given.
OV_METABASE_STORES(ZurImportProcedureTasksTest);

} // namespace
