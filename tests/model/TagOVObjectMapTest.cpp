/*
 * Checks the maps from tag names to model objects and to arrays of them. Names are compared
 * without regard to case, and a name once entered keeps its first object. Beside the lookup, a map
 * lists its distinct objects or arrays under the name each was first added with. The object map
 * also answers to "LastRef", which follows the latest adding and not the first.
 */
#include "model/TagOVObjectMap.h"

#include "model/OVObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Folds the two results of FindObject into one: nullptr stands for a name that is not found.
COVObject* Found(const CTagOVObjectMap& map, const std::string& strName) {
    COVObject* pObject = nullptr;
    return map.FindObject(strName, pObject) ? pObject : nullptr;
}

TEST(TagOVObjectMapTest, ANameKeepsItsFirstObjectAndAnObjectIsListedOnceUnderItsFirstName) {
    COVObject antecedent;
    COVObject succedent;
    CTagOVObjectMap map("ZurExport.OVTask.FTCedentBagSettings");
    EXPECT_EQ(map.GetTag(), "ZurExport.OVTask.FTCedentBagSettings");
    EXPECT_EQ(map.GetLookup(), 0);
    // AddObject tells whether the object is new to the distinct list, not whether the name was
    // entered. The second name of the antecedent gives false, yet the lookup of "Antecedent" below
    // finds it.
    EXPECT_TRUE(map.AddObject("FTAntecedentBagSettings", &antecedent));
    EXPECT_FALSE(map.AddObject("Antecedent", &antecedent));
    EXPECT_TRUE(map.AddObject("FTSuccedentBagSettings", &succedent));
    // Both the name, in another case, and the object are known already, so nothing changes: the
    // name still leads to the antecedent.
    EXPECT_FALSE(map.AddObject("ftantecedentbagsettings", &succedent));

    const struct {
        const char* name;
        COVObject* object;
    } cases[] = {
        {"FTAntecedentBagSettings", &antecedent},
        {"FTANTECEDENTBAGSETTINGS", &antecedent},
        {"Antecedent", &antecedent},
        {"FTSuccedentBagSettings", &succedent},
        {"Missing", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Found(map, c.name), c.object);
    }
    ASSERT_EQ(map.GetDistinctObjects().GetSize(), 2);
    EXPECT_EQ(map.GetDistinctObjects().GetAt(0), &antecedent);
    EXPECT_EQ(map.GetDistinctNames().GetAt(0), "FTAntecedentBagSettings");
    EXPECT_EQ(map.GetDistinctNames().GetAt(1), "FTSuccedentBagSettings");
}

TEST(TagOVObjectMapTest, LastRefGivesTheObjectAddedLastWhenItsNameEndsWithTheTail) {
    COVObject first;
    COVObject last;
    CTagOVObjectMap map("ZurExport.OVTask.Bags");
    EXPECT_EQ(Found(map, "LastRef"), nullptr) << "an empty map";
    map.AddObject("AntecedentBags", &first);
    map.AddObject("ConditionBags", &last);
    // Adding a known pair again still makes it the latest one, so the next line is needed to make
    // "SuccedentCedent" the last name.
    map.AddObject("AntecedentBags", &first);
    map.AddObject("SuccedentCedent", &last);
    // The tail is what follows the dot, compared with the end of the last added name without
    // regard to case. "SuccedentCedent" ends with "Cedent" but not with "Bags", although an
    // earlier name of the same object does; an empty tail fits. In "LastRefX.SuccedentCedent" the
    // X before the dot does no harm.
    const struct {
        const char* name;
        COVObject* object;
    } cases[] = {
        {"LastRef", &last},        {"lastref", &last},  {"LastRef.Cedent", &last},           {"LastRef.cedent", &last},
        {"LastRef.Bags", nullptr}, {"LastRef.", &last}, {"LastRefX.SuccedentCedent", &last},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Found(map, c.name), c.object);
    }
    map.AddObject("ConditionBags", &first);
    EXPECT_EQ(Found(map, "LastRef.Bags"), &first) << "the last adding counts, even of a name already present";
    EXPECT_EQ(Found(map, "ConditionBags"), &last) << "while the name keeps its first object";
}

TEST(TagOVObjectMapTest, AnArrayMapFindsTheFirstArrayOfANameAndListsEachArrayOnce) {
    CExtObArray columns;
    CExtObArray attributes;
    CTagOVObjectArrayMap map("ZurExport.OVDataColumn.Array");
    EXPECT_TRUE(map.AddArray("DataColumns", &columns));
    EXPECT_TRUE(map.AddArray("Attributes", &attributes));
    EXPECT_TRUE(map.AddArray("Columns", &columns));
    // Unlike AddObject, AddArray gives true here even for a taken name and a listed array; the
    // lookups below show that the name keeps its first array.
    EXPECT_TRUE(map.AddArray("datacolumns", &attributes));

    CExtObArray* pArray = nullptr;
    EXPECT_TRUE(map.FindArray("DATACOLUMNS", pArray));
    EXPECT_EQ(pArray, &columns);
    EXPECT_TRUE(map.FindArray("Columns", pArray));
    EXPECT_EQ(pArray, &columns);
    EXPECT_TRUE(map.FindArray("attributes", pArray));
    EXPECT_EQ(pArray, &attributes);
    // "LastRef" has no special meaning in an array map; it is a name like others and was never
    // added.
    EXPECT_FALSE(map.FindArray("LastRef", pArray));
    ASSERT_EQ(map.GetDistinctArrays().GetSize(), 2);
    EXPECT_EQ(map.GetDistinctNames().GetAt(0), "DataColumns");
    EXPECT_EQ(map.GetDistinctNames().GetAt(1), "Attributes");
}

} // namespace
