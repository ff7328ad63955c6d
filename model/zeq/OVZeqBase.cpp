/*
 * Implements what questions and question patterns have in common: membership in a group, the set
 * of mappings, and the two texts derived from them. The mappings arrive either from the record
 * through LoadMaps or as new ones through InsertMissingMaps. UpdateTexts then reads them to build
 * the short name and fill the tags, so it has to be called again after the mappings change. The
 * derived texts go into the record in memory, and storing them is left to the caller.
 */
#include "model/zeq/OVZeqBase.h"

#include "base/Texts.h"
#include "model/zeq/OVZeq.h"
#include "model/zeq/OVZeqGroup.h"
#include "model/zeq/OVZeqPattern.h"
#include "model/zeq/ZeqTags.h"
#include "persist/DBObjectDatabase.h"
#include "persist/SortDBObjectListArray.h"
#include "persist/data/DBZeq.h"
#include "persist/data/DBZeqPattern.h"
#include "persist/data/RecordMessages.h"

#include <vector>

namespace {

// The task kind whose questions and patterns also map both sets.
constexpr long kTaskTypeRI4vi = 4;

// The map-type row whose name the tag has (case ignored), or null.
const CDBObjectList* FindMapTypeByName(const std::string& strName) {
    // Without a current metabase or without the table the loop does not run and null is returned,
    // which makes ResolveMappedText report the tag as unknown.
    const CSortDBObjectListArray* pTable =
        g_pCurrentMetabase != nullptr ? g_pCurrentMetabase->FindCodeTableArray("tsZeqMapType") : nullptr;
    for (int i = 0; pTable != nullptr && i < pTable->GetSize(); ++i) {
        const auto* pRow = static_cast<const CDBObjectList*>(pTable->GetAt(i));
        if (CompareNoCase(pRow->m_strName, strName) == 0) {
            return pRow;
        }
    }
    return nullptr;
}

constexpr const char* kErrorPrefix = "ERROR: ";

std::string ErrorLine(const char* pszFormat, const std::string& strName) {
    return FormatRecordMessage(pszFormat, kErrorPrefix, strName.c_str());
}

} // namespace

template <class Self, class Record, class Group, class Map>
COVZeqBaseOf<Self, Record, Group, Map>::COVZeqBaseOf(Record* pRecord)
    : COVRootMember(pRecord), m_pGroup(static_cast<Group*>(FindWrapByDBObject(Group::Tree(), pRecord->m_pGroup))) {}

template <class Self, class Record, class Group, class Map> void COVZeqBaseOf<Self, Record, Group, Map>::Attach() {
    COVRootMember::Attach();
    if (m_pGroup != nullptr) {
        m_pGroup->AddMember(static_cast<Self*>(this));
    }
}

// Undoes Attach in reverse order: out of the group first, then out of the root's array. Without a
// loaded group only the root's array is touched.
template <class Self, class Record, class Group, class Map> void COVZeqBaseOf<Self, Record, Group, Map>::Detach() {
    if (m_pGroup != nullptr) {
        m_pGroup->RemoveMember(static_cast<Self*>(this));
    }
    COVRootMember::Detach();
}

template <class Self, class Record, class Group, class Map>
Record* COVZeqBaseOf<Self, Record, Group, Map>::GetRecord() const {
    return static_cast<Record*>(GetDBObject());
}

// Example: for a task kind with short name "X", a condition, one unmapped quantifier and one whose
// short text is "Q", the parts "ZEQ_", "X", "_C", "_", "QuantX" and ",Q" give "ZEQ_X_C_QuantX,Q".
// With no task kind, condition or quantifiers the name is "ZEQ__Quant".
template <class Self, class Record, class Group, class Map>
std::string COVZeqBaseOf<Self, Record, Group, Map>::GenerateShortName() const {
    const CDBZeqTaskType* pTaskType = GetRecord()->m_pZeqTaskType;
    const std::string strType = pTaskType != nullptr ? pTaskType->m_strShortName : std::string();
    const std::string strCondition = Map::HasType(m_maps, ZeqMapCondition) ? "_C" : "";
    MapArray quantifiers;
    std::string strQuantifiers;
    if (Map::CollectByType(quantifiers, m_maps, ZeqMapQuantifier)) {
        strQuantifiers = "_";
        for (int i = 0; i < quantifiers.GetSize(); ++i) {
            const Map& map = *quantifiers.GetAt(i);
            strQuantifiers +=
                (i > 0 ? "," : "") + (map.IsMapped() ? map.GetText(false, false, true) : "Quant" + strType);
        }
    } else {
        strQuantifiers = "_Quant" + strType;
    }
    return "ZEQ_" + strType + strCondition + strQuantifiers;
}

template <class Self, class Record, class Group, class Map>
bool COVZeqBaseOf<Self, Record, Group, Map>::ResolveMappedText() {
    Record& record = *GetRecord();
    // Tags are filled in a copy, so the source text keeps them and can be resolved again with
    // other mappings. On an error the half-filled copy is dropped.
    std::string strText = record.m_strSourceText;
    std::size_t nPos = 0;
    std::string strName;
    while (FindNextTag(strText, nPos, strName)) {
        const CDBObjectList* pMapType = FindMapTypeByName(strName);
        if (pMapType == nullptr) {
            record.m_strMappedText = ErrorLine("%s Unknown tag name '%s'!", strName);
            return false;
        }
        MapArray maps;
        // The ID of the map-type row serves as the role number, so the IDs in that table must
        // agree with the ZeqMap constants that the mappings are created with.
        if (!Map::CollectByType(maps, m_maps, pMapType->GetID())) {
            record.m_strMappedText = ErrorLine("%s No mapping found for tag '%s'!", strName);
            return false;
        }
        const std::string strReplacement = Map::JoinTexts(maps);
        ReplaceTag(strText, nPos, strName, strReplacement);
        // Past the replacement: an alias that holds a tag of its own must not be filled again and again.
        nPos += strReplacement.size();
    }
    record.m_strMappedText = strText;
    return true;
}

template <class Self, class Record, class Group, class Map> bool COVZeqBaseOf<Self, Record, Group, Map>::UpdateTexts() {
    Record& record = *GetRecord();
    // A record without this flag keeps its short name untouched. The name is set before the tags
    // are resolved, so it is renewed even when the resolution fails.
    if (record.m_bShortNameDefault) {
        record.m_strShortName = GenerateShortName();
    }
    return ResolveMappedText();
}

template <class Self, class Record, class Group, class Map> bool COVZeqBaseOf<Self, Record, Group, Map>::LoadMaps() {
    return InitModelObjects<Map>(static_cast<Self*>(this), GetRecord()->m_maps);
}

template <class Self, class Record, class Group, class Map>
bool COVZeqBaseOf<Self, Record, Group, Map>::InsertMissingMaps(std::initializer_list<long> mapTypes) {
    std::vector<long> roles(mapTypes);
    const CDBZeqTaskType* pTaskType = GetRecord()->m_pZeqTaskType;
    // For this task kind the three roles that a question passes become five.
    if (pTaskType != nullptr && pTaskType->GetID() == kTaskTypeRI4vi) {
        roles.insert(roles.end(), {ZeqMapFirstSet, ZeqMapSecondSet});
    }
    for (const long nMapType : roles) {
        // A role that already has a mapping is skipped, so existing mappings are neither replaced
        // nor doubled. Roles stored before a failure stay stored.
        if (!Map::HasType(m_maps, nMapType) && InsertOrFree(new Map(static_cast<Self*>(this), nMapType)) == nullptr) {
            return false;
        }
    }
    return true;
}

// The template bodies are visible only in this source file, so each combination in use has to be
// instantiated here; another one without its own line would fail to link.
template class COVZeqBaseOf<COVZeq, CDBZeq, COVZeqGroup, COVZeqMap>;
template class COVZeqBaseOf<COVZeqPattern, CDBZeqPattern, COVZeqPatternGroup, COVZeqPatternMap>;
