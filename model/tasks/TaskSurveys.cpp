// The surveys of the tasks' parameters: what each procedure writes after the common header of a survey (its
// cedents with their literals, its quantifiers with their thresholds and its own parameters), and the blocks the
// procedures share.

#include "base/Numbers.h"
#include "base/OutputASCII.h"
#include "model/OVAttribute.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVTaskAF.h"
#include "model/tasks/OVTaskCF.h"
#include "model/tasks/OVTaskDF.h"
#include "model/tasks/OVTaskET.h"
#include "model/tasks/OVTaskFT.h"
#include "model/tasks/OVTaskKL.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/codes/CodeRows.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/codes/DBFTQuantifierType.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBFTQuantifierSettings.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskDF.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskFT.h"
#include "persist/tasks/DBTaskKL.h"
#include "persist/tasks/DBTaskMC.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// These numbers go through FindDBCedentType to pick the list of settings to write, so they must
// agree with the IDs of the cedent type rows.
constexpr long kAntecedent = 2;
constexpr long kSuccedent = 3;
constexpr long kCondition = 4;
constexpr long kFirstSet = 5;
constexpr long kSecondSet = 6;
constexpr long kAntecedentVar = 7;
constexpr long kSuccedentVar = 8;

// How the second set of a set-difference task is built, and whether the sets may overlap. The joined
// construction is told by its built-in code row's notice with an example.
constexpr long kJoinedSetConstruction = 2;
// Appended directly to the row's notice, hence the leading blank.
constexpr const char* kJoinedSetExample = " (i.e. Set1 versus Set1 & Set2)";
constexpr const char* kSeparateSetText = "The comparison of the first set versus the second set";
constexpr const char* kStrictDisjunctionText = "Sets must differ in all rows (i.e. not overlapping sets)";
constexpr const char* kOverlapText =
    "Sets must differ in at least one row (i.e. partially overlapping sets are allowed)";

std::string JoinedSetText() {
    // The built-in table must contain a row with ID 2, as its notice is read straight from the
    // search result.
    const auto row = std::ranges::find(CodeRows::tsSDConstructionType, kJoinedSetConstruction, &CodeRowDef::id);
    return std::string(row->notice) + kJoinedSetExample;
}

// A missing row gives an empty text, so callers can pass a record's link without testing it; the
// cell or the value after the label then stays blank.
std::string RowName(const CDBCodeTableRow* pRow) {
    return pRow != nullptr ? pRow->m_strName : std::string();
}

// The counterpart for the short name, used for the source and comparison parts of a quantifier's
// text, with the same empty answer for null.
std::string RowShortName(const CDBCodeTableRow* pRow) {
    return pRow != nullptr ? pRow->m_strShortName : std::string();
}

std::string YesNo(bool bFlag) {
    return YesNoText(bFlag);
}

// The texts joined by single blanks.
std::string Joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        // The separator depends on the text gathered so far, so an empty first part leaves no
        // leading blank: "", ">=" and "5.00" give ">= 5.00".
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

// The caption, the column heads and one line per literal of each partial cedent of the list: the partial
// cedent's name, the literal as its settings show it, the number of its attribute's categories when asked for,
// and its note.
template <class Cedent>
void WriteCedentBlock(COutputASCII& output, const char* pszCaption, const CSortOVSettingsOrderArray& cedents,
                      bool bCategories) {
    output.AddLine(pszCaption);
    output.AddEmptyLine();
    // The heads chosen here must match the cells written in the loop below, which tests the same
    // flag: four columns with the categories, three without.
    if (bCategories) {
        output.AddColumns4("Group", "Name", "Categories", "Description", 1);
    } else {
        output.AddColumns3("Group", "Name", "Description", 1);
    }
    for (int i = 0; i < cedents.GetSize(); ++i) {
        // The list holds the settings by their base class, and the cast is unchecked. The caller
        // must name the class that the elements of that list really have.
        const Cedent& cedent = *static_cast<const Cedent*>(cedents.GetAt(i));
        // The partial cedent's name is repeated on each literal's line; one without literals
        // writes no line and so does not appear by name.
        for (int j = 0; j < cedent.GetLiterals().GetSize(); ++j) {
            auto& literal = *cedent.GetLiteralAt(j);
            std::string strText;
            // The literal composes its own display text when asked for the parameter "Name";
            // strText starts empty for each literal, so no text carries over from the one before.
            literal.GetParam(strText, "Name");
            const std::string& strGroup = cedent.GetRecord()->m_strName;
            const std::string& strNotice = literal.GetRecord()->m_strNotice;
            if (bCategories) {
                const COVAttribute* pAttribute = literal.GetAttribute();
                output.AddColumns4(strGroup, strText,
                                   FormatLong(pAttribute != nullptr ? pAttribute->GetCategories().GetSize() : 0),
                                   strNotice, 1);
            } else {
                output.AddColumns3(strGroup, strText, strNotice, 1);
            }
        }
    }
    output.AddEmptyLine();
}

void WriteFTBlock(COutputASCII& output, const char* pszCaption, const COVTask& task, long nCedentType) {
    // Only the type selects the list here; the elements must be COVFTCedentSettings, and the
    // categories column is left out.
    WriteCedentBlock<COVFTCedentSettings>(output, pszCaption,
                                          task.GetCedentSettingsArray(FindDBCedentType(nCedentType)), false);
}

// The 4ft-style blocks of the cedent types, each with its caption.
struct SCedentCaption {
    long nCedentType;
    const char* pszCaption;
};
// The blocks come out in the order of the braces. A cedent type without settings still gets its
// caption and column heads, since WriteCedentBlock writes those before it looks at the list.
void WriteFTBlocks(COutputASCII& output, const COVTask& task, std::initializer_list<SCedentCaption> blocks) {
    for (const SCedentCaption& block : blocks) {
        WriteFTBlock(output, block.pszCaption, task, block.nCedentType);
    }
}

void WriteConditionBlock(COutputASCII& output, const COVTask& task) {
    // Unlike the other cedents, a condition that the task does not have leaves no trace in the
    // survey, not even a caption.
    if (task.HasCondition()) {
        WriteFTBlock(output, "Survey of condition attributes", task, kCondition);
    }
}

// The caption, one line per quantifier (its type's name and the text the procedure makes of it), an empty line.
template <class List, class Text>
void WriteQuantifierSection(COutputASCII& output, const char* pszCaption, const List& quantifiers, Text text) {
    output.AddIndentedLine(pszCaption, 0);
    for (int i = 0; i < quantifiers.GetSize(); ++i) {
        // The settings object itself is handed to the text function, not just its record, because
        // some procedures compose the range or the scale name with methods of that object.
        const auto& quantifier = *quantifiers.GetQuantifierAt(i);
        output.AddColumns2(RowName(quantifier.GetRecord()->m_pQuantifierType), text(quantifier), 1);
    }
    output.AddEmptyLine();
}

std::string ValueText(double dValue) {
    // Thresholds are shown with two decimals, so 0.951 appears as 0.95 and the survey does not
    // give back the exact stored value.
    return FormatDouble(dValue, 2);
}

// The quantifiers of the four-fold pairs (RI4vi, Ra4ze): source, comparison, threshold, value type.
template <class Task> void WritePairQuantifiers(COutputASCII& output, const char* pszCaption, const Task& task) {
    // The lambda is generic because the two tasks have quantifier classes of their own; their
    // records only need to share these four member names. With the short names "S" and ">=", the
    // threshold 0.9 and the value type "V", the cell reads "S >= 0.90 V".
    WriteQuantifierSection(output, pszCaption, task.GetQuantifiers(), [](const auto& q) {
        const auto& record = *q.GetRecord();
        return Joined({RowShortName(record.m_pSourceType), RowShortName(record.m_pCompareType),
                       ValueText(record.m_dValuePar), RowName(record.m_pValueType)});
    });
}

// "Task parameters" with the construction of the sets, and with the disjunction of the sets when it is given.
void WriteSetParameters(COutputASCII& output, bool bJoined, const bool* pStrictDisjunction) {
    output.AddIndentedLine("Task parameters", 0);
    output.AddIndentedLine(bJoined ? JoinedSetText() : std::string(kSeparateSetText), 1);
    // The pointer carries three cases: null for a task that has no such setting, which drops the
    // line, and otherwise true or false, which picks the sentence. It is read during this call
    // only, so callers may pass the address of a local.
    if (pStrictDisjunction != nullptr) {
        output.AddIndentedLine(*pStrictDisjunction ? kStrictDisjunctionText : kOverlapText, 1);
    }
    output.AddEmptyLine();
}

// One line per parameter, its label and its value, then an empty line.
struct SParameterLine {
    const char* pszLabel;
    // Held as a string of its own, because the values are mostly temporaries made by the
    // formatting functions in the braces of the call.
    std::string strValue;
};
void WriteParameterLines(COutputASCII& output, std::initializer_list<SParameterLine> lines) {
    for (const SParameterLine& line : lines) {
        output.AddColumns2(line.pszLabel, line.strValue, 1);
    }
    // The empty line closes each call, so splitting a list of parameters over several calls is
    // what makes separate groups in the survey.
    output.AddEmptyLine();
}

} // namespace

// Writes the cedents, the condition if there is one, the quantifiers and then the parameters. The
// switches come from two records: the prime-rule and same-length options and the condition's
// extension from the general task record, the rest from the procedure's own row.
void COVTask4ft::WriteSurveyBody(COutputASCII& output) {
    WriteFTBlocks(output, *this,
                  {{kAntecedent, "Survey of antecedent attributes"}, {kSuccedent, "Survey of succedent attributes"}});
    WriteConditionBlock(output, *this);
    output.AddIndentedLine("Survey of 4ft-quantifiers", 0);
    output.AddIndentedLine("4ft-quantifiers and their parameters", 0);
    const CSortOVFTQuantifierSettingsOrderArray& quantifiers = GetQuantifiers();
    for (int i = 0; i < quantifiers.GetSize(); ++i) {
        // The shared quantifier section is not used here because the wording comes from the
        // quantifier's type, which formats the settings record itself. Without a type both the
        // name and the settings text are empty.
        const CDBFTQuantifierSettings& record = *quantifiers.GetQuantifierAt(i)->GetRecord();
        const CDBFTQuantifierType* pType = record.m_pQuantifierType;
        output.AddColumns2(RowName(pType), pType != nullptr ? pType->GetSettingsText(record) : std::string(), 1);
    }
    output.AddEmptyLine();

    const CDBTask& task = *GetRecord();
    const CDBTaskFT* pProcedure = GetProcedureRecord();
    // Without a procedure row the three switches count as off, so the survey keeps all its lines
    // and shows them as not enabled.
    const bool bProlong100A = pProcedure != nullptr && pProcedure->m_bProlong100A;
    const bool bProlong100S = pProcedure != nullptr && pProcedure->m_bProlong100S;
    const bool bSymetric = pProcedure != nullptr && pProcedure->m_bIncludeSymetric;
    output.AddIndentedLine("Task parameters", 0);
    output.AddEmptyLine();
    output.AddIndentedLine("Prime-rule test enabled: " + YesNo(task.m_bPrimeCheck), 1);
    output.AddIndentedLine("Check minimal length for prime-rule filtering: " + YesNo(task.m_bPrimeCheckMinLen), 1);
    output.AddIndentedLine(
        "Include same-length extensions of coefficients: " + YesNo(task.m_bIncludeSameFreqExtensionCoefficient), 1);
    output.AddIndentedLine(
        "Include same-length extensions of cedents: " + YesNo(task.m_bIncludeSameFreqExtensionLiteral), 1);
    output.AddIndentedLine("Include worse extensions of condition: " + YesNo(task.m_bIncludeWorseExtensionCondition),
                           1);
    output.AddIndentedLine("Include worse extensions of antecedent: " + YesNo(bProlong100A), 1);
    output.AddIndentedLine("Include succedent extensions of 100% implications: " + YesNo(bProlong100S), 1);
    output.AddIndentedLine("Include symetric hypotheses: " + YesNo(bSymetric), 1);
    output.AddEmptyLine();
    // The label is written even when the procedure row or its missings type is absent; the text
    // after the colon is then empty.
    output.AddIndentedLine("Processing of missing information: " +
                               RowName(pProcedure != nullptr ? pProcedure->m_pMissingsType : nullptr),
                           1);
    output.AddEmptyLine();
}

// Uses the same kind of procedure row as COVTask4ft but has no quantifier section: after the
// cedents come the antecedent's length and then the parameters of the test and the band.
void COVTaskTvx::WriteSurveyBody(COutputASCII& output) {
    WriteFTBlocks(output, *this,
                  {{kAntecedent, "Survey of antecedent attributes"}, {kSuccedent, "Survey of succedent attributes"}});
    WriteConditionBlock(output, *this);
    output.AddEmptyLine();

    const CDBTaskFT* pProcedure = GetProcedureRecord();
    output.AddIndentedLine("Task parameters", 0);
    output.AddEmptyLine();
    // A task without an antecedent partial cedent has no length to tell.
    const CSortOVSettingsOrderArray& antecedents = GetCedentSettingsArray(FindDBCedentType(kAntecedent));
    if (antecedents.GetSize() > 0) {
        // The length is taken from the first antecedent partial cedent alone, also when there are
        // several. A minimum of 1 and a maximum of 3 read "Length of antecedent: 1 - 3".
        const CDBFTCedentSettings& first = *static_cast<const COVFTCedentSettings*>(antecedents.GetAt(0))->GetRecord();
        output.AddIndentedLine(
            "Length of antecedent: " + FormatLong(first.m_nMinLen) + " - " + FormatLong(first.m_nMaxLen), 1);
        output.AddEmptyLine();
    }
    if (pProcedure == nullptr) {
        // Every line below reads the procedure row, so without it the survey ends after the
        // antecedent's length.
        return;
    }
    output.AddIndentedLine("Perform Chi-square test: " + YesNo(pProcedure->m_bPerformTest), 1);
    // The level is stored as a fraction and shown as a percentage with one decimal: 0.05 becomes
    // "5.0 %".
    output.AddIndentedLine("Significance level: " + FormatDouble(pProcedure->m_dParamChiAlpha * 100, 1) + " %", 1);
    output.AddEmptyLine();
    // The band is a fraction as well, taken around one half: 0.1 reads "50 % +/- 10.0 %", which
    // spans 40 % to 60 %.
    output.AddIndentedLine("Uncertainity bandwidth: 50 % +/- " + FormatDouble(pProcedure->m_dParamBand * 100, 1) + " %",
                           1);
    // The row's fields carry other labels here than in COVTask4ft, where m_bIncludeSymetric is
    // shown as "Include symetric hypotheses" and m_bProlong100A as the worse extensions of the
    // antecedent. A change to either field therefore touches both surveys.
    output.AddIndentedLine("Insert default rule: " + YesNo(pProcedure->m_bIncludeSymetric), 1);
    output.AddIndentedLine("Include extensions of 100% implications: " + YesNo(pProcedure->m_bProlong100A), 1);
    output.AddEmptyLine();
}

// Both sets are described by cedents of their own, listed after antecedent and succedent and
// before the condition, which applies to the task as a whole.
void COVTaskDF::WriteSurveyBody(COutputASCII& output) {
    WriteFTBlocks(output, *this,
                  {{kAntecedent, "Survey of antecedent attributes"},
                   {kSuccedent, "Survey of succedent attributes"},
                   {kFirstSet, "Survey of first set attributes"},
                   {kSecondSet, "Survey of second set attributes"}});
    WriteConditionBlock(output, *this);
    WritePairQuantifiers(output, "Survey of RI4vi-Quantifiers", *this);
    // Without a procedure row the sets count as not strictly disjoint, so the sentence that allows
    // partial overlap is written.
    const bool bStrict = GetProcedureRecord() != nullptr && GetProcedureRecord()->m_bStrictDisjunction;
    WriteSetParameters(output, IsJoinedSetConstruction(), &bStrict);
}

// Each side has a fixed and a variable cedent, and the variable block follows directly on its
// fixed one.
void COVTaskAF::WriteSurveyBody(COutputASCII& output) {
    WriteFTBlocks(output, *this,
                  {{kAntecedent, "Survey of antecedent attributes"},
                   {kAntecedentVar, "Survey of variable antecedent attributes"},
                   {kSuccedent, "Survey of succedent attributes"},
                   {kSuccedentVar, "Survey of variable sukcedent attributes"}});
    WriteConditionBlock(output, *this);
    WritePairQuantifiers(output, "Survey of Action4ft-Quantifiers", *this);
    const CDBTaskAF* pProcedure = GetProcedureRecord();
    const bool bStrict = pProcedure != nullptr && pProcedure->m_bStrictDisjunction;
    // The construction is read from a flag in the procedure's own row, not asked through
    // IsJoinedSetConstruction as the other set-comparing tasks do. A missing row gives the
    // separate construction and the sentence that allows overlap.
    WriteSetParameters(output, pProcedure != nullptr && pProcedure->m_bJoinedSet, &bStrict);
}

void COVTaskCF::WriteSurveyBody(COutputASCII& output) {
    // The attributes come from the procedure's own list, whose elements are COVCFCedentSettings;
    // the condition below still goes through the 4ft-style block.
    WriteCedentBlock<COVCFCedentSettings>(output, "Survey of attributes", GetCFCedents(), false);
    WriteConditionBlock(output, *this);
    WriteQuantifierSection(output, "Survey of CF-Quantifiers", GetCFQuantifiers(),
                           [](const COVCFQuantifierSettings& q) {
                               // Four parts in reading order: the range, the comparison, the
                               // threshold and the scale. The range and the scale are composed by
                               // the settings object, while the comparison is the short name of a
                               // code row.
                               return Joined({q.GetQuantifierRangeText(), RowShortName(q.GetRecord()->m_pCompareType),
                                              ValueText(q.GetRecord()->m_dValuePar), q.GetValueScaleName()});
                           });
}

// Combines the attribute block of COVTaskCF with the two set blocks of the set-difference tasks.
void COVTaskDC::WriteSurveyBody(COutputASCII& output) {
    WriteCedentBlock<COVCFCedentSettings>(output, "Survey of attributes", GetCFCedents(), false);
    WriteFTBlocks(output, *this,
                  {{kFirstSet, "Survey of first set attributes"}, {kSecondSet, "Survey of second set attributes"}});
    WriteConditionBlock(output, *this);
    WriteQuantifierSection(output, "Survey of SDCF-Quantifiers", GetDCQuantifiers(),
                           [](const COVDCQuantifierSettings& q) {
                               const auto& record = *q.GetRecord();
                               // The source type leads the text, ahead of the range, and the last
                               // part is the value type's row name where COVTaskCF asks the
                               // settings object for its scale.
                               return Joined({RowShortName(record.m_pSourceType), q.GetQuantifierRangeText(),
                                              RowShortName(record.m_pCompareType), ValueText(record.m_dValuePar),
                                              RowName(record.m_pValueType)});
                           });
    // Null leaves out the sentence about overlapping: only the construction of the sets is told.
    WriteSetParameters(output, IsJoinedSetConstruction(), nullptr);
}

void COVTaskKL::WriteSurveyBody(COutputASCII& output) {
    // Rows and columns are two separate lists of the same settings class, so the captions alone
    // tell the two blocks apart.
    WriteCedentBlock<COVKLCedentSettings>(output, "Survey of row attributes", GetKLRowCedents(), false);
    WriteCedentBlock<COVKLCedentSettings>(output, "Survey of column attributes", GetKLColCedents(), false);
    WriteConditionBlock(output, *this);
    WriteQuantifierSection(output, "Survey of KL-Quantifiers", GetKLQuantifiers(),
                           [](const COVKLQuantifierSettings& q) {
                               const auto& record = *q.GetRecord();
                               // The range text covers the part of the table that the quantifier
                               // looks at and leads the cell, followed by comparison, threshold
                               // and value type. This survey ends with the quantifiers and has no
                               // "Task parameters" section.
                               return Joined({q.GetRangeText(), RowShortName(record.m_pCompareType),
                                              ValueText(record.m_dValuePar), RowName(record.m_pValueType)});
                           });
}

// Starts with the row and column blocks of COVTaskKL, then adds the first and the second set, and
// closes with the construction of the sets.
void COVTaskDK::WriteSurveyBody(COutputASCII& output) {
    WriteCedentBlock<COVKLCedentSettings>(output, "Survey of row attributes", GetKLRowCedents(), false);
    WriteCedentBlock<COVKLCedentSettings>(output, "Survey of column attributes", GetKLColCedents(), false);
    WriteFTBlocks(output, *this,
                  {{kFirstSet, "Survey of first set attributes"}, {kSecondSet, "Survey of second set attributes"}});
    WriteConditionBlock(output, *this);
    WriteQuantifierSection(
        output, "Survey of DK-Quantifiers", GetDKQuantifiers(), [](const COVDKQuantifierSettings& q) {
            const auto& record = *q.GetRecord();
            // The same parts as in COVTaskKL with the source type put in front. A source type that
            // is not set leaves no leading blank, since Joined adds a separator only after some
            // text.
            return Joined({RowShortName(record.m_pSourceType), q.GetRangeText(), RowShortName(record.m_pCompareType),
                           ValueText(record.m_dValuePar), RowName(record.m_pValueType)});
        });
    // As in COVTaskDC, no disjunction is passed, so the section holds the construction sentence
    // alone.
    WriteSetParameters(output, IsJoinedSetConstruction(), nullptr);
}

void COVTaskET::WriteSurveyBody(COutputASCII& output) {
    // The categories column is asked for in both blocks, so each attribute line also tells how
    // many categories the attribute has.
    WriteCedentBlock<COVETCedentSettings>(output, "Survey of attributes", GetETAttributeCedents(), true);
    WriteCedentBlock<COVETCedentSettings>(output, "Class attribute", GetETClassCedents(), true);
    WriteConditionBlock(output, *this);
    const CDBTaskET* pProcedure = GetProcedureRecord();
    // The limit belongs to the general task record, so it is available without a procedure row. It
    // is shown twice: as the number of exploration trees among the criterions and as the number of
    // hypotheses under the task parameters.
    const long nHypothesesMax = GetRecord()->m_nHypothesesCountMax;
    // The whole criterions section depends on the procedure row and is skipped without it; the
    // task parameters after it are written in either case.
    if (pProcedure != nullptr) {
        const CDBTaskET& p = *pProcedure;
        output.AddIndentedLine("Survey of criterions", 0);
        output.AddColumns2("Min node purity:", FormatDouble(p.m_dNodePurityMin, 3), 1);
        output.AddColumns2("Min node frequency:", FormatLong(p.m_nNodeFreqMin), 1);
        output.AddColumns2("Min tree quality:", FormatDouble(p.m_dTreeQualityMin, 3), 1);
        // The empty middle cell moves the depth into the third column, unlike the values above it,
        // which stand in the second.
        output.AddColumns3("Maximal tree depth:", "", FormatLong(p.m_nTreeDepthMax), 1);
        output.AddEmptyLine();
        // Three calls make three groups: the splitting with its test, the pruning, and the limits
        // on the numbers of trees and rules. The significance is a fraction shown as a percentage,
        // so 0.05 reads "5.0 %".
        WriteParameterLines(output,
                            {{"Maximal number of splits on a level:", FormatLong(p.m_nSplitAttributesMax)},
                             {"Lowest level with splits:", FormatLong(p.m_nSplitLevelMax)},
                             {"Split-max number decrease per level:", FormatLong(p.m_nSplitMaxDecreasePerLevel)},
                             {"Perform ChiSq test:", YesNo(p.m_bPerformChiSqTest)},
                             {"Significance level:", FormatDouble(p.m_dSplitSignificanceAlpha * 100, 1) + " %"}});
        WriteParameterLines(
            output, {{"Include trees with full depth only:", YesNo(p.m_bFullDepthTreesOnly)},
                     {"Prune: remove splits with full-length permutations:", YesNo(p.m_bETSplitPrunePermutationFull)},
                     {"Prune: remove splits with the same-class leaves:", YesNo(p.m_bETSplitPruneSameClassLeaves)}});
        WriteParameterLines(output, {{"Maximal number of exploration trees:", FormatLong(nHypothesesMax)},
                                     {"Maximal number of decision trees:", FormatLong(p.m_nTreeCountMax)},
                                     {"Maximal number of decision rules:", FormatLong(p.m_nETTrunkCountMax)}});
    }
    output.AddIndentedLine("Task parameters", 0);
    output.AddColumns2("Maximal number of hypotheses:", FormatLong(nHypothesesMax), 1);
    // Without a procedure row the storing of decision trees is shown as off.
    WriteParameterLines(output, {{"Generate and store decision trees:",
                                  YesNo(pProcedure != nullptr && pProcedure->m_bStoreDecisionTrees)}});
    WriteParameterLines(output, {{"Testing mode:", GetTestingCaption()}});
}

void COVTaskMC::WriteSurveyBody(COutputASCII& output) {
    WriteCedentBlock<COVMCCedentSettings>(output, "Survey of attributes", GetMCCedentList(), true);
    const CDBTaskMC* pProcedure = GetProcedureRecord();
    if (pProcedure == nullptr) {
        // Without the procedure row the survey consists of the attribute block alone, since the
        // return comes before the condition as well.
        return;
    }
    const CDBTaskMC& p = *pProcedure;
    output.AddIndentedLine("Target settings", 0);
    WriteParameterLines(output, {{"Minimal number of clusters:", FormatLong(p.m_nTargetClusterMin)},
                                 {"Maximal number of clusters:", FormatLong(p.m_nTargetClusterMax)}});
    // The condition stands after the target settings here, where the other surveys put it right
    // after the cedents.
    WriteConditionBlock(output, *this);
    output.AddIndentedLine("Survey of criterions", 0);
    WriteParameterLines(output,
                        {{"Minimal overall number of objects:", FormatLong(p.m_nFreqTotalMin)},
                         {"Minimal size of a cluster:", FormatLong(p.m_nFreqClusterMin)},
                         {"Maximal Intra/Extra Distance Ratio:", FormatDouble(p.m_dIntraExtraDistanceRatioMax, 3)}});
    output.AddIndentedLine("Clustering algorithm", 0);
    // The algorithm's name goes into the third column; an unset type leaves that cell empty, and
    // so does an unset distance type in its own cell below.
    output.AddColumns3("Algorithm type:", "", RowName(p.m_pMCAlgorithmType), 1);
    WriteParameterLines(output, {{"Distance measurement type:", RowName(p.m_pMCDistanceType)},
                                 {"K-means iteration count:", FormatLong(p.m_nIterationCountMax)}});
    output.AddIndentedLine("Task parameters", 0);
    // The two limits come from different records: the number of hypotheses from the general task
    // record, the overall number of clusters from the procedure row. The latter is separate from
    // the minimum and maximum under "Target settings".
    WriteParameterLines(output, {{"Maximal number of hypotheses:", FormatLong(GetRecord()->m_nHypothesesCountMax)},
                                 {"Overall maximal number of clusters:", FormatLong(p.m_nClusterCountMax)}});
}
