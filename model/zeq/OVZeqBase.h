#pragma once

// What analytic questions and question patterns share: a named text with tags for one kind of mining task,
// filed in a group of their tree, with the mappings that fill the tags. From the mappings they generate their
// short name ("ZEQ_" with the task kind, a condition mark and the quantifiers) and their mapped text.

#include "model/DBWrap.h"
#include "model/OVRootMember.h"
#include "model/zeq/OVZeqMap.h"

#include <initializer_list>
#include <string>

template <class Self, class Record, class Group, class Map> class COVZeqBaseOf : public COVRootMember<CDBWrapName> {
public:
    using MapArray = CSortOVZeqMapOrderArrayOf<Map>;

    // The group is the loaded group of the tree that wraps the record's group, or none; no mappings yet.
    explicit COVZeqBaseOf(Record* pRecord);

    // Into (out of) the root's array and the group's members.
    void Attach() override;
    void Detach() override;

    Record* GetRecord() const;
    Group* GetGroup() const { return m_pGroup; }
    MapArray& GetMaps() { return m_maps; }
    const MapArray& GetMaps() const { return m_maps; }

    // "ZEQ_", the short name of the task kind, "_C" with a condition mapping, then "_" and the short texts of
    // the quantifier mappings separated by "," ("Quant" and the task kind for an unmapped one), or "_Quant" and
    // the task kind without quantifier mappings.
    std::string GenerateShortName() const;
    // The source text with each tag's name replaced by the texts of the mappings of its role. A tag that names
    // no role, or a role without mappings, leaves only an error line in the mapped text and answers false.
    bool ResolveMappedText();
    // The generated short name when the record asks for it, then the mapped text; nothing is stored. Answers
    // the resolution.
    bool UpdateTexts();

protected:
    // One mapping per map record of the record, in list order; false at the first that refuses.
    bool LoadMaps();
    // Stores a new mapping of each of the roles that it lacks, and of both sets for the RI4vi task kind; false
    // at the first that cannot be stored.
    bool InsertMissingMaps(std::initializer_list<long> mapTypes);

private:
    Group* m_pGroup;
    MapArray m_maps;
};
