// The automatic creation of an attribute's categories from the distinct values of its column: one category per
// frequent value, intervals of equal length or of equal frequency, a split at a threshold, or one small interval
// per value. The new categories replace the old ones when the run ends, also when it stops at the limit of
// categories per attribute; a run that fails or that the user breaks leaves the old ones.

#include "model/OVAttribute.h"

#include "base/MessageBoxes.h"
#include "base/Numbers.h"
#include "base/ProgressService.h"
#include "base/SharedSettings.h"
#include "model/EqualIntervals.h"
#include "model/OVCategoryKinds.h"
#include "model/OVDataColumn.h"
#include "model/OVInterval.h"
#include "model/OVValue.h"
#include "persist/DBMetabase.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/DBDataColumn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The fixed words, by the language of generated names (English, Czech, Czech without diacritics).
using Words = std::array<const char*, 3>;
// The texts are read by position: entry 0 names the interval under the threshold and entry 1 the
// one over it, the order in which CreateCategoriesBinary makes them.
constexpr Words kBinaryWords = {"below|above", "pod|nad", ""};
constexpr Words kOthersWords = {"Others", "Ostatní", "Ostatni"};
// Monday must stay first, since CreateCategoriesEnum turns a weekday number into a position
// counted from Monday.
constexpr Words kWeekdayWords = {"Mon|Tue|Wed|Thu|Fri|Sat|Sun", "Po|Út|St|Čt|Pá|So|Ne", "Po|Ut|St|Ct|Pa|So|Ne"};
// January must stay at position 0, because the month number less one is the position.
constexpr Words kMonthWords = {"Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec",
                               "leden|únor|březen|duben|květen|červen|červenec|srpen|září|říjen|listopad|prosinec",
                               "leden|unor|brezen|duben|kveten|cerven|cervenec|srpen|zari|rijen|listopad|prosinec"};
// By the number of categories, 2 to 7.
constexpr std::array<Words, 6> kEquifrequencyWords = {{
    {"lower|higher", "nižší|vyšší", "nizsi|vyssi"},
    {"low|avg|high", "nižší|průměr|vyšší", "nizsi|prumer|vyssi"},
    {"very low|lower|higher|very high", "nejnižší|podprůměr|nadprůměr|nejvyšší",
     "nejnizsi|podprumer|nadprumer|nejvyssi"},
    {"very low|lower|avg|higher|very high", "nejnižší|nižší|průměr|vyšší|nejvyšší",
     "nejnizsi|nizsi|prumer|vyssi|nejvyssi"},
    {"extra low|very low|lower|higher|very high|extra high", "nejnižší|nižší|podprůměr|nadprůměr|vyšší|nejvyšší",
     "nejnizsi|nizsi|podprumer|nadprumer|vyssi|nejvyssi"},
    {"extra low|very low|lower|avg|higher|very high|extra high",
     "nejnižší|nižší|podprůměr|průměr|nadprůměr|vyšší|nejvyšší",
     "nejnizsi|nizsi|podprumer|prumer|nadprumer|vyssi|nejvyssi"},
}};

// The order of the texts in a Words array is tied to the language type: remainder 0 takes the
// first, 1 the second, 2 the third. The pointer leads to a literal, so it stays valid and nobody
// frees it.
const char* InLanguage(const Words& words) {
    return words[static_cast<std::size_t>(GetSharedSettings().GetLanguageType() % 3)];
}

// The entry at the position of a "|"-separated list; empty when there is none.
std::string NameAt(std::string_view list, int nPosition) {
    // A negative position skips the loop and gives an empty name. For "low|avg|high" and position
    // 1 the first pass cuts "low|" off the front and the second returns "avg"; position 3 runs
    // past the last entry and ends empty.
    for (int i = 0; nPosition >= 0; ++i) {
        const std::size_t nEnd = list.find('|');
        if (i == nPosition) {
            // For the last entry nEnd is npos, and substr then takes the whole rest of the list.
            return std::string(list.substr(0, nEnd));
        }
        if (nEnd == std::string_view::npos) {
            break;
        }
        list.remove_prefix(nEnd + 1);
    }
    return {};
}

// Begins with a colon because CanStep puts the attribute's name directly in front of it.
constexpr const char* kTooManyValuesStop =
    ": Too many distinct values. Not all categories were created. Consider more strict restriction on frequencies.";
constexpr const char* kTooManyCategoriesStop = ": Too many categories. Not all categories were created.";

// One run of a creation: the old categories step aside (stored still) while the new ones are made. When the run
// ends, or stops at the limit of categories per attribute with the categories made so far, the old ones are
// deleted; when it fails or the user breaks it, the new ones go, the old ones come back and the run answers false.
class CategoryCreation {
public:
    // Only remembers the state; nothing changes until Begin. Begin has to be the next call,
    // because the destructor undoes a run that is not marked done, and Undo removes the categories
    // it finds on the attribute.
    CategoryCreation(COVAttribute& attribute, const char* pszStopMessage)
        : m_attribute(attribute), m_pszStopMessage(pszStopMessage), m_bSuppressed(g_bActivityLogSuppressed) {}
    // Every early return in the methods below relies on this: returning false without Finish
    // having succeeded is enough to bring the old categories back. The log flag is global, so the
    // value found at the start is restored instead of a plain false.
    ~CategoryCreation() {
        if (!m_bDone) {
            Undo();
        }
        g_bActivityLogSuppressed = m_bSuppressed;
    }
    CategoryCreation(const CategoryCreation&) = delete;
    CategoryCreation& operator=(const CategoryCreation&) = delete;

    // Moves the present categories from the attribute to m_old, which leaves an empty list for the
    // new ones. An attribute used in task settings is refused before anything is touched.
    bool Begin() {
        if (m_attribute.GetRecord()->m_nSavedCountUsed != 0) {
            ReportErrorMessage("Attribute '" + m_attribute.GetName() +
                               "' is already used in task settings and therefore its categories cannot be changed!");
            // Nothing has been set aside yet, so the destructor must not undo: Undo would delete
            // the categories that this refusal protects.
            m_bDone = true;
            return false;
        }
        m_attribute.ReleaseKartaKategorie();
        g_bActivityLogSuppressed = true;
        // The X-category stays in place during the run, so the values it holds can be kept out of
        // the new categories.
        m_pOldX = m_attribute.GetXCategory();
        CSortOVCategoryOrderArray& categories = m_attribute.GetCategories();
        // Taken from the end until the list is empty; the loop ends only because Detach takes the
        // category out of the list. From here on m_old is the only holder of these objects.
        while (categories.GetSize() > 0) {
            COVCategory* pCategory = categories.GetAt(categories.GetSize() - 1);
            pCategory->Detach();
            m_old.push_back(pCategory);
        }
        return true;
    }

    // Before each step: false when the run stops here, at the category limit (reported) or a user break; once
    // stopped, it stays stopped.
    bool CanStep() {
        // Also keeps the limit message from appearing twice, as CreateOthers asks again after the
        // main loop has stopped.
        if (m_stop != Stop::None) {
            return false;
        }
        // A limit of zero or less means no limit. With a limit of 3, the step that finds three
        // categories is refused, so a fourth is not made. The old ones do not count, as Begin has
        // detached them.
        const long nMax = GetMainMetabase().GetParams().GetCategoryCountMax();
        if (nMax > 0 && m_attribute.GetCategories().GetSize() >= nMax) {
            ReportErrorMessage(m_attribute.GetName() + m_pszStopMessage);
            m_stop = Stop::Limit;
            return false;
        }
        if (CheckUserBreak()) {
            m_stop = Stop::Break;
            return false;
        }
        return true;
    }
    // Separates the two ways of stopping: after a break the run has to be undone, after the limit
    // it may still finish with what it has.
    bool IsBroken() const { return m_stop == Stop::Break; }

    int NextOrder() { return m_nOrder++; }

    // A new category of the maker's kind, named "?" and stored; null when it cannot be stored.
    template <class Maker> auto New() -> decltype(Maker::Create(std::declval<COVAttribute&>(), 0)) {
        auto* pCategory = Maker::Create(m_attribute, NextOrder());
        if (!pCategory->Insert()) {
            pCategory->Delete();
            delete pCategory;
            return nullptr;
        }
        return pCategory;
    }

    // The name, unique among the new categories, then the category stored.
    static bool Name(COVCategory& category, const std::string& strName) {
        if (strName != category.GetName()) {
            category.Rename(category.GetAttribute()->GetCategories().MakeUniqueName(strName));
        }
        return category.Update();
    }

    // The NULL X-category, the order renumbered, the old categories deleted; false, and the run undone, after a
    // user break.
    bool Finish(const CSortOVValueArray& values) {
        if (IsBroken()) {
            return false;
        }
        // Looks at the first value alone, so it counts on NULL being sorted ahead of the other
        // values. An X-category that exists already is kept as it is, even if the column has
        // NULLs.
        if (m_attribute.GetXCategory() == nullptr && values.GetSize() > 0 && values.GetAt(0)->IsNull()) {
            COVCategoryEnum* pNull = COVCategoryEnum::COVCategoryEnumNew(&m_attribute, "NULL", -1);
            pNull->SetIncludeNULL(true);
            if (!m_attribute.SetXCategory(pNull, true)) {
                return false;
            }
        }
        m_attribute.GetCategories().RenumberOrder();
        for (COVCategory* pOld : m_old) {
            if (!pOld->Delete()) {
                return false;
            }
            delete pOld;
        }
        m_old.clear();
        m_attribute.SetPrepared(false);
        m_bDone = true;
        return true;
    }

private:
    // Runs from the destructor when the run was not marked done: first the new categories go, then
    // the old ones return, so the two sets are never mixed in the attribute's list.
    void Undo() {
        CSortOVCategoryOrderArray& categories = m_attribute.GetCategories();
        while (categories.GetSize() > 0) {
            COVCategory* pNew = categories.GetAt(categories.GetSize() - 1);
            // When the deletion fails, the category is at least detached, so that the list keeps
            // no pointer to the freed object and the loop moves on.
            if (!pNew->Delete()) {
                pNew->Detach();
            }
            delete pNew;
        }
        // Finish sets an X-category only where there was none, so one that differs from the
        // remembered one was made by this run, and clearing it restores the earlier state.
        if (m_attribute.GetXCategory() != m_pOldX) {
            m_attribute.SetXCategory(nullptr, true);
        }
        for (COVCategory* pOld : m_old) {
            pOld->Attach();
        }
        m_attribute.SetPrepared(false);
    }

    // Limit keeps the categories made so far, Break discards them.
    enum class Stop { None, Limit, Break };

    COVAttribute& m_attribute;
    const char* m_pszStopMessage;
    bool m_bSuppressed;
    bool m_bDone = false;
    Stop m_stop = Stop::None;
    // Rises with each category asked for, also when storing it fails; Finish renumbers the order
    // afterwards, so gaps do no harm.
    int m_nOrder = 0;
    COVCategory* m_pOldX = nullptr;
    // The old categories while detached. The run owns them until Finish deletes them or Undo
    // attaches them again.
    std::vector<COVCategory*> m_old;
};

// The makers let CategoryCreation::New create either kind of category with the same code for
// storing and for cleaning up.
struct EnumMaker {
    static COVCategoryEnum* Create(COVAttribute& attribute, int nOrder) {
        return COVCategoryEnum::COVCategoryEnumNew(&attribute, "?", nOrder);
    }
};
struct IntervalMaker {
    static COVCategoryInterval* Create(COVAttribute& attribute, int nOrder) {
        return COVCategoryInterval::COVCategoryIntervalNew(&attribute, "?", nOrder);
    }
};

COVCategoryEnum* NewEnum(CategoryCreation& creation) {
    return creation.New<EnumMaker>();
}

// A new category holding one interval of the borders (which it takes) and brackets.
COVCategoryInterval* NewInterval(CategoryCreation& creation, COVValue* pFrom, COVValue* pTo, long nLeft, long nRight) {
    // Held from the first line, so that the borders are freed if the category cannot be made.
    // Callers hand over both pointers for good, whatever the result.
    std::unique_ptr<COVValue> from(pFrom);
    std::unique_ptr<COVValue> to(pTo);
    COVCategoryInterval* pCategory = creation.New<IntervalMaker>();
    if (pCategory == nullptr) {
        return nullptr;
    }
    // The interval takes the borders over here. The brackets must be set before Insert, which
    // stores the interval.
    COVInterval* pInterval = COVInterval::COVIntervalNew(pCategory, from.release(), to.release());
    pInterval->SetLeftBracket(nLeft);
    pInterval->SetRightBracket(nRight);
    // A category without its interval would be of no use, so both are removed, the interval first.
    if (!pInterval->Insert()) {
        pInterval->Delete();
        delete pInterval;
        pCategory->Delete();
        delete pCategory;
        return nullptr;
    }
    return pCategory;
}

// Copying an existing value keeps its type, and only the number is replaced. The caller owns the
// result and normally passes it straight on to NewInterval.
COVValue* ValueOf(const COVValue& like, double dValue) {
    COVValue* pValue = CreateValueCopy(like);
    pValue->SetDouble(dValue);
    return pValue;
}

// Such values count as missing, and the creations below keep them from getting a category of their
// own.
bool HeldByX(const COVAttribute& attribute, const COVValue& value) {
    return attribute.GetXCategory() != nullptr && attribute.GetXCategory()->ContainsValue(value);
}

// Zero switches a bound off and both bounds are inclusive: with 5 and 0, a frequency of 5 passes
// and so does any higher one.
bool WithinFrequency(long nFrequency, long nMin, long nMax) {
    return (nMin == 0 || nFrequency >= nMin) && (nMax == 0 || nFrequency <= nMax);
}

// The list loaded again when it was incomplete; false when it fails or stays incomplete.
bool Reload(const COVAttribute& attribute, CSortOVValueArray& values, CLongArray& frequencies) {
    values.DeleteAll();
    frequencies.RemoveAll();
    COVDataColumn* pColumn = attribute.GetDataColumn();
    bool bLimit = false;
    return pColumn != nullptr &&
           pColumn->LoadDistinctValues(values, frequencies, true, COVDataColumn::kValueListMax, bLimit) && !bLimit;
}

// The values not yet taken go into one more category, made disjoint from the others.
bool CreateOthers(COVAttribute& attribute, CategoryCreation& creation, const CSortOVValueArray& values,
                  const std::vector<bool>& used) {
    COVCategoryEnum* pOthers = nullptr;
    for (int i = 0; i < values.GetSize(); ++i) {
        const COVValue& value = *values.GetAt(i);
        if (value.IsNull() || used[static_cast<std::size_t>(i)] || HeldByX(attribute, value)) {
            continue;
        }
        if (!creation.CanStep()) {
            break;
        }
        // Made only when the first leftover value turns up, so there is no empty category when
        // nothing is left. Its name is a fixed word and can be given before the values.
        if (pOthers == nullptr) {
            pOthers = NewEnum(creation);
            if (pOthers == nullptr || !CategoryCreation::Name(*pOthers, InLanguage(kOthersWords))) {
                return false;
            }
        }
        if (!pOthers->AddValue(CreateValueCopy(value))) {
            return false;
        }
    }
    if (creation.IsBroken()) {
        return false;
    }
    return pOthers == nullptr || attribute.MakeCategoriesDisjoint(pOthers);
}

// The name of category k: from the list, else the method's word, else its own text.
std::string NameOf(const COVCategory& category, const std::string& strNames, int nPosition,
                   const std::string& strWord) {
    std::string strName = NameAt(strNames, nPosition);
    if (strName.empty()) {
        strName = strWord;
    }
    return strName.empty() ? category.GetText() : strName;
}

} // namespace

// Works in two passes: the first ranks the values by frequency and keeps the best nMaxCount, the
// second walks the values in their own order and makes a category for each one kept. The
// categories thus follow the order of the values, while a name from the list goes by rank.
bool COVAttribute::CreateCategoriesEnum(CSortOVValueArray& values, CLongArray& frequencies, bool bReload,
                                        const std::string& strNames, int nMaxCount, long nMinFrequency,
                                        long nMaxFrequency, bool bOthers) {
    CategoryCreation creation(*this, kTooManyValuesStop);
    if (!creation.Begin() || (bReload && !Reload(*this, values, frequencies))) {
        return false;
    }
    // Ranked by descending frequency; of equal frequencies the later value ranks higher.
    std::vector<int> ranking;
    for (int i = 0; i < values.GetSize(); ++i) {
        const COVValue& value = *values.GetAt(i);
        if (value.IsNull() || HeldByX(*this, value) || !WithinFrequency(frequencies[i], nMinFrequency, nMaxFrequency)) {
            continue;
        }
        // Inserts before the first ranked value that is not more frequent. With frequencies 5, 8,
        // 5 and a maximum of 2 the ranking grows from 0 to 1, 0 and then to 1, 2, 0, and is cut to
        // 1, 2.
        const auto place = std::find_if(ranking.begin(), ranking.end(),
                                        [&](int nRanked) { return frequencies[nRanked] <= frequencies[i]; });
        ranking.insert(place, i);
        // Cutting at once keeps the list short, and a value dropped here could not return, as
        // later ones only push it further down. A maximum of zero or less keeps no value.
        if (static_cast<int>(ranking.size()) > nMaxCount) {
            ranking.resize(static_cast<std::size_t>(std::max(nMaxCount, 0)));
        }
    }
    std::string strDefaultNames = strNames;
    long nDatePart = 0;
    // Month and weekday names apply only when the caller gave no list; a given list is used by
    // rank even for such a column.
    if (strNames.empty() && GetDataColumn() != nullptr && GetDataColumn()->GetKind() == COVDataColumn::KindDatePart) {
        nDatePart = GetDataColumn()->GetDatePart();
        if (nDatePart == COVDataColumn::DatePartMonth) {
            strDefaultNames = InLanguage(kMonthWords);
        } else if (nDatePart == COVDataColumn::DatePartDayOfWeek) {
            strDefaultNames = InLanguage(kWeekdayWords);
        } else {
            // Other date parts have no fixed words, so their categories are named by their own
            // text.
            nDatePart = 0;
        }
    }
    std::vector<bool> used(static_cast<std::size_t>(values.GetSize()), false);
    for (int i = 0; i < values.GetSize(); ++i) {
        const auto ranked = std::find(ranking.begin(), ranking.end(), i);
        if (ranked == ranking.end()) {
            continue;
        }
        // Marked by value index and not by rank, as CreateOthers walks the same values array.
        used[static_cast<std::size_t>(i)] = true;
        if (!creation.CanStep()) {
            break;
        }
        COVCategoryEnum* pCategory = NewEnum(creation);
        if (pCategory == nullptr || !pCategory->AddValue(CreateValueCopy(*values.GetAt(i)))) {
            return false;
        }
        int nPosition = static_cast<int>(ranked - ranking.begin());
        const int nNumber = static_cast<int>(std::lround(values.GetAt(i)->GetDouble()));
        if (nDatePart == COVDataColumn::DatePartMonth) {
            // Here the name follows from the value and not from its rank: month 3 takes position
            // 2, "Mar", however frequent it is.
            nPosition = nNumber - 1;
        } else if (nDatePart == COVDataColumn::DatePartDayOfWeek) {
            // Weekday numbers count from the configured start of the week, the words from Monday.
            // With start index 0, day 1 is position 0, "Mon"; with start index 6, it is (6 + 1 -
            // 1) % 7 = 6, "Sun".
            nPosition = static_cast<int>((GetMainMetabase().GetParams().GetWeekStartIndex() + nNumber - 1) % 7);
        }
        if (!CategoryCreation::Name(*pCategory, NameOf(*pCategory, strDefaultNames, nPosition, ""))) {
            return false;
        }
    }
    if (bOthers && !CreateOthers(*this, creation, values, used)) {
        return false;
    }
    return creation.Finish(values);
}

// Walks the values in order and puts an interval around each one that no earlier interval covers.
// With half width 1 and the values 1, 1.5 and 3, it makes (0;2), skips 1.5 and makes (2;4).
bool COVAttribute::CreateCategoriesValueIntervals(const CSortOVValueArray& values, bool bIncomplete, double dHalfWidth,
                                                  const std::string& strNames) {
    CategoryCreation creation(*this, kTooManyValuesStop);
    if (!creation.Begin()) {
        return false;
    }
    // A negative width would put the left border after the right one.
    const double dWidth = std::fabs(dHalfWidth);
    for (int i = 0; i < values.GetSize(); ++i) {
        const COVValue& value = *values.GetAt(i);
        COVCategoryArray categories;
        // Fetched anew for each value, because the list must include the intervals made in the
        // passes before.
        GetCategoriesWithMissing(categories);
        if (value.IsNull() || HeldByX(*this, value) || categories.FindContaining(value) != nullptr) {
            continue;
        }
        if (!creation.CanStep()) {
            break;
        }
        COVCategoryInterval* pCategory = NewInterval(creation, ValueOf(value, value.GetDouble() - dWidth),
                                                     ValueOf(value, value.GetDouble() + dWidth),
                                                     COVInterval::BracketRound, COVInterval::BracketRound);
        if (pCategory == nullptr ||
            !CategoryCreation::Name(*pCategory, NameOf(*pCategory, strNames, i, value.GetText()))) {
            return false;
        }
    }
    if (!creation.Finish(values)) {
        return false;
    }
    // Told only after the run has succeeded; the categories stay and the answer is still true.
    if (bIncomplete) {
        ReportErrorMessage("Too many distinct values for attribute '" + GetName() +
                           "'. Not all categories were created!");
    }
    return true;
}

// The borders come from a plan made by PlanWholeIntervals or PlanRealIntervals; this method turns
// the plan into categories and chooses brackets so that neighbours share no value. A sharp bracket
// includes its border, a round one does not.
bool COVAttribute::CreateCategoriesIntDist(const CSortOVValueArray& values, bool /*bIncomplete*/, const COVValue* pFrom,
                                           const COVValue* pTo, double dLength, int nCount, bool bCloseLeft,
                                           bool bMnemonic, const std::string& strNames) {
    CategoryCreation creation(*this, kTooManyCategoriesStop);
    const COVDataColumn* pColumn = GetDataColumn();
    if (!creation.Begin() || pColumn == nullptr) {
        return false;
    }
    // A pattern of the column's value type, from which ValueOf makes the borders.
    std::unique_ptr<COVValue> like(COVValue::CreateValue(pColumn->GetRecord()->m_pValueSubType));
    const auto name = [&](COVCategory& category, int k) {
        // Generated names count from 1, so the first interval is "ed_1" when no list names it.
        return CategoryCreation::Name(
            category, NameOf(category, strNames, k, bMnemonic ? "ed_" + std::to_string(k + 1) : std::string()));
    };
    const long nSubType = pColumn->GetValueSubType();
    // A negative count or length, or one that is no number, makes no intervals.
    if (nCount < 0 || !(dLength >= 0)) {
        // The run still finishes, so the old categories are replaced by none. The same happens
        // below for a column that is neither integer nor float.
        return creation.Finish(values);
    }
    const SEqualIntervalsRequest request = EqualIntervalsRequest(*pColumn, pFrom, pTo, dLength, nCount);
    if (nSubType == COVValue::SubTypeInteger) {
        const SWholeIntervals plan = PlanWholeIntervals(request);
        for (long long k = 0; k < plan.count; ++k) {
            if (!creation.CanStep()) {
                break;
            }
            const long long nStart = plan.from + k * plan.length;
            const long long nEnd = nStart + plan.length;
            const bool bLast = k == plan.count - 1;
            // From 0 with length 10 and count 3, closing left gives [0;9], [10;19], [20;30]: whole
            // numbers allow sharp brackets on both sides, and the last interval keeps its full
            // end. Otherwise the result is [0;10], (10;20], (20;30], where the first is sharp on
            // the left so that 0 is not lost.
            COVCategoryInterval* pCategory =
                bCloseLeft ? NewInterval(creation, ValueOf(*like, nStart), ValueOf(*like, bLast ? nEnd : nEnd - 1),
                                         COVInterval::BracketSharp, COVInterval::BracketSharp)
                           : NewInterval(creation, ValueOf(*like, nStart), ValueOf(*like, nEnd),
                                         k == 0 ? COVInterval::BracketSharp : COVInterval::BracketRound,
                                         COVInterval::BracketSharp);
            if (pCategory == nullptr || !name(*pCategory, static_cast<int>(k))) {
                return false;
            }
        }
    } else if (nSubType == COVValue::SubTypeFloat) {
        const SRealIntervals plan = PlanRealIntervals(request);
        double dStart = plan.start;
        for (int k = 0; k < plan.count; ++k) {
            if (!creation.CanStep()) {
                break;
            }
            const bool bLast = k == plan.count - 1;
            // Computed from the origin each time instead of adding the length to the last end, so
            // rounding errors do not pile up.
            double dEnd = plan.givenFrom + (k + 1) * plan.length;
            // The last interval of a count closes at the maximum, a hair above or below it as the steps add up.
            if (bLast && (plan.givenTo > dEnd || (plan.byCount && plan.givenTo > dStart))) {
                dEnd = plan.givenTo;
            }
            // Of two neighbours exactly one includes the common border: [a;b) before [b;c] when
            // closing left, [a;b] before (b;c] otherwise. The outer borders are both included.
            COVCategoryInterval* pCategory =
                NewInterval(creation, ValueOf(*like, dStart), ValueOf(*like, dEnd),
                            bCloseLeft || k == 0 ? COVInterval::BracketSharp : COVInterval::BracketRound,
                            bCloseLeft && !bLast ? COVInterval::BracketRound : COVInterval::BracketSharp);
            if (pCategory == nullptr || !name(*pCategory, k)) {
                return false;
            }
            // The next interval starts from the very same number, which leaves no gap between the
            // two.
            dStart = dEnd;
        }
    }
    return creation.Finish(values);
}

// The two intervals cover the whole range, and the threshold falls into exactly one of them. The
// values serve only Finish, to see whether there is a NULL.
bool COVAttribute::CreateCategoriesBinary(const CSortOVValueArray& values, const COVValue& threshold,
                                          long nRightBracket, bool bMnemonic, const std::string& strNames) {
    CategoryCreation creation(*this, kTooManyCategoriesStop);
    if (!creation.Begin()) {
        return false;
    }
    // Infinite borders are copies of the threshold, so they have its value type.
    COVValue* pMinusInfinity = CreateValueCopy(threshold);
    pMinusInfinity->SetInfinityType(COVValue::InfinityMinus);
    COVValue* pPlusInfinity = CreateValueCopy(threshold);
    pPlusInfinity->SetInfinityType(COVValue::InfinityPlus);
    // For threshold 10, a sharp right bracket gives (-inf;10] and (10;+inf), a round one (-inf;10)
    // and [10;+inf).
    const long nOpposite =
        nRightBracket == COVInterval::BracketSharp ? COVInterval::BracketRound : COVInterval::BracketSharp;
    COVCategoryInterval* pBelow =
        NewInterval(creation, pMinusInfinity, CreateValueCopy(threshold), COVInterval::BracketRound, nRightBracket);
    const std::string strWords = bMnemonic ? InLanguage(kBinaryWords) : "";
    if (pBelow == nullptr || !CategoryCreation::Name(*pBelow, NameOf(*pBelow, strNames, 0, NameAt(strWords, 0)))) {
        // This border has not been handed to NewInterval yet, so it is freed here. The other one
        // was taken by the first call, and the category itself is left to the undoing of the run.
        delete pPlusInfinity;
        return false;
    }
    COVCategoryInterval* pAbove =
        NewInterval(creation, CreateValueCopy(threshold), pPlusInfinity, nOpposite, COVInterval::BracketRound);
    if (pAbove == nullptr || !CategoryCreation::Name(*pAbove, NameOf(*pAbove, strNames, 1, NameAt(strWords, 1)))) {
        return false;
    }
    return creation.Finish(values);
}

// Selects the values by frequency and range, then walks them in order with a running total and
// closes an interval when the total nears its share. Values differ in frequency, so there can be
// fewer intervals than asked for.
bool COVAttribute::CreateCategoriesIntFreq(CSortOVValueArray& values, CLongArray& frequencies, bool bReload,
                                           const COVValue* pFrom, const COVValue* pTo, int nCount, long nMinFrequency,
                                           long nMaxFrequency, bool bOthers, bool bMnemonic,
                                           const std::string& strNames) {
    CategoryCreation creation(*this, kTooManyCategoriesStop);
    if (!creation.Begin() || (bReload && !Reload(*this, values, frequencies))) {
        return false;
    }
    std::vector<int> selected;
    std::vector<bool> used(static_cast<std::size_t>(values.GetSize()), false);
    double dTotal = 0;
    for (int i = 0; i < values.GetSize(); ++i) {
        const COVValue& value = *values.GetAt(i);
        // A missing lower or upper limit is null and does not restrict; a given one is inclusive.
        if (value.IsNull() || HeldByX(*this, value) || !WithinFrequency(frequencies[i], nMinFrequency, nMaxFrequency) ||
            (pFrom != nullptr && CompareValues(value, *pFrom) < 0) ||
            (pTo != nullptr && CompareValues(value, *pTo) > 0)) {
            continue;
        }
        selected.push_back(i);
        used[static_cast<std::size_t>(i)] = true;
        dTotal += static_cast<double>(frequencies[i]);
    }
    const double dTarget = nCount > 0 ? dTotal / nCount : dTotal;
    // Words exist for 2 to 7 intervals, and the table starts at 2: a count of 3 reads row 1,
    // "low|avg|high". Other counts get "ef_1", "ef_2" and so on.
    const char* pszWords =
        nCount >= 2 && nCount <= 7 ? InLanguage(kEquifrequencyWords[static_cast<std::size_t>(nCount - 2)]) : nullptr;
    double dRunning = 0;
    std::size_t nNext = 0;
    for (int k = 0; nNext < selected.size(); ++k) {
        if (!creation.CanStep()) {
            break;
        }
        const std::size_t nFirst = nNext;
        // The bound grows over the intervals: with a total of 90 and 3 intervals it is 30, 60 and
        // 90. It is compared with the total from the start, so what one interval lacks or has in
        // excess carries over to the next.
        const double dBound = std::floor((k + 1) * dTarget + 0.5);
        // The first value is taken without a test, so every interval holds at least one and the
        // loop always moves on, even when a single value exceeds the bound.
        dRunning += static_cast<double>(frequencies[selected[nNext++]]);
        while (nNext < selected.size() &&
               (k == nCount - 1 || dRunning + static_cast<double>(frequencies[selected[nNext]]) < dBound)) {
            dRunning += static_cast<double>(frequencies[selected[nNext++]]);
        }
        const bool bLast = nNext >= selected.size();
        const COVValue& from = *values.GetAt(selected[nFirst]);
        // The border is the first value of the next interval, left out by the round bracket, so
        // the intervals join without a gap. For the values 1, 2, 5, 9 split after 2 they are [1;5)
        // and [5;9]; the last one closes at its own last value.
        const COVValue& to = *values.GetAt(selected[bLast ? nNext - 1 : nNext]);
        COVCategoryInterval* pCategory =
            NewInterval(creation, CreateValueCopy(from), CreateValueCopy(to), COVInterval::BracketSharp,
                        bLast ? COVInterval::BracketSharp : COVInterval::BracketRound);
        std::string strWord;
        if (bMnemonic) {
            strWord = pszWords != nullptr ? NameAt(pszWords, k) : "ef_" + std::to_string(k + 1);
        }
        if (pCategory == nullptr || !CategoryCreation::Name(*pCategory, NameOf(*pCategory, strNames, k, strWord))) {
            return false;
        }
    }
    if (bOthers && !CreateOthers(*this, creation, values, used)) {
        return false;
    }
    return creation.Finish(values);
}
