/*
 * Checks how a wrapper keeps its registration, its record and its change text in step when writes
 * succeed or fail, without any store behind it. The fake record answers writes from a flag and
 * counts its destruction, and the fake wrapper enters itself in the fixture's root array. A test
 * flips the flag, calls the wrapper and then looks at the root, the record pointer and the
 * counter. Wrappers belong to the fixture's vector or to the test's stack, while a record is freed
 * by a successful Delete, by TearDown or by the test itself.
 */
#include "model/DBWrap.h"

#include "model/ObjectDestroyedHook.h"
#include "model/SortDBWrapArray.h"
#include "persist/ActivityLogOption.h"
#include "persist/DBObjectName.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A record that stores nothing: each write answers as the test says, and its destruction is counted.
class CFakeRecord : public CDBObjectName {
public:
    CFakeRecord(long nID, std::string strName, int* pDestroyed = nullptr)
        : CDBObjectName(nID, std::move(strName)), m_pDestroyed(pDestroyed) {}
    ~CFakeRecord() override {
        if (m_pDestroyed != nullptr) {
            ++*m_pDestroyed;
        }
    }
    bool DBInsert() override { return m_bWrites; }
    bool DBUpdate() override { return m_bWrites; }
    bool DBDelete() override { return m_bWrites; }
    bool SkipDBDelete() const override { return m_bKeepsRows; }

    bool m_bWrites = true;
    bool m_bKeepsRows = false;
    // May be null, for a record whose destruction nobody counts; otherwise the counter must
    // outlive the record.
    int* m_pDestroyed;
};

// A family whose root array is the test's, sorted by name.
class CFakeObject : public CDBWrapName {
public:
    CFakeObject(CFakeRecord* pRecord, CSortDBWrapNameArray& root) : CDBWrapName(pRecord), m_root(root) {}
    void Attach() override { m_root.AddIfAbsent(this); }
    void Detach() override {
        // An object that is not in the root gives a negative index, so detaching twice or before
        // attaching does no harm.
        const int nIndex = m_root.Find(this);
        if (nIndex >= 0) {
            m_root.RemoveAt(nIndex);
        }
    }
    bool IsValid() const override { return m_root.Find(this) >= 0; }
    CFakeRecord* Record() const { return static_cast<CFakeRecord*>(GetDBObject()); }

private:
    CSortDBWrapNameArray& m_root;
};

class DBWrapTest : public ::testing::Test {
protected:
    // The wrappers have other owners, the vector or the stack, so the root must not delete them.
    DBWrapTest() { m_root.SetOwning(false); }
    ~DBWrapTest() override {
        // Both switches are global to the process and would carry over into the next test.
        g_bActivityLog = false;
        g_bActivityLogSuppressed = false;
    }

    // An object with its record, registered in the root.
    CFakeObject& Make(long nID, const std::string& strName) {
        // The objects sit behind pointers, so a returned reference stays good when a later Make
        // grows the vector.
        m_objects.push_back(std::make_unique<CFakeObject>(new CFakeRecord(nID, strName, &m_nFreed), m_root));
        m_objects.back()->InitFromDB();
        return *m_objects.back();
    }
    // Frees the records the model still points to, as the metabase's table arrays do.
    void TearDown() override {
        for (auto& pObject : m_objects) {
            // Delete has already cleared the pointer of a deleted object, and a record that keeps
            // its rows is freed by its own test.
            if (pObject->GetDBObject() != nullptr && !pObject->Record()->m_bKeepsRows) {
                delete pObject->GetDBObject();
            }
        }
    }

    CSortDBWrapNameArray m_root;
    std::vector<std::unique_ptr<CFakeObject>> m_objects;
    int m_nFreed = 0;
};

TEST_F(DBWrapTest, InsertRegistersOnlyAfterTheRowWasWritten) {
    CFakeObject refused(new CFakeRecord(7, "refused"), m_root);
    refused.Record()->m_bWrites = false;
    EXPECT_FALSE(refused.Insert());
    EXPECT_FALSE(refused.IsValid());
    delete refused.GetDBObject();

    CFakeObject stored(new CFakeRecord(8, "stored"), m_root);
    EXPECT_TRUE(stored.Insert());
    EXPECT_TRUE(stored.IsValid());
    // The root holds a bare pointer to this stack object, so it has to be taken out before the
    // object goes.
    stored.Detach();
    delete stored.GetDBObject();
}

TEST_F(DBWrapTest, AFailedUpdateIsReportedAndKeepsTheChange) {
    g_bActivityLog = true;
    CFakeObject& object = Make(1, "a");
    object.SetNote("new");
    object.Record()->m_bWrites = false;
    EXPECT_FALSE(object.Update());
    // The flag and the text survive the failure, so the repeated Update below still has the change
    // to report.
    EXPECT_TRUE(object.IsChanged());
    EXPECT_EQ(object.GetChangeText(), "Notice=new");

    object.Record()->m_bWrites = true;
    EXPECT_TRUE(object.Update());
    EXPECT_FALSE(object.IsChanged());
    EXPECT_EQ(object.GetChangeText(), "");
}

TEST_F(DBWrapTest, AFailedDeleteKeepsTheObjectRegisteredWithItsRecord) {
    CFakeObject& object = Make(1, "a");
    object.Record()->m_bWrites = false;
    EXPECT_FALSE(object.Delete());
    EXPECT_TRUE(object.IsValid());
    ASSERT_NE(object.GetDBObject(), nullptr);
    EXPECT_EQ(m_nFreed, 0);

    object.Record()->m_bWrites = true;
    EXPECT_TRUE(object.Delete());
    EXPECT_FALSE(object.IsValid());
    // The cleared pointer also keeps TearDown from freeing the record a second time.
    EXPECT_EQ(object.GetDBObject(), nullptr);
    EXPECT_EQ(m_nFreed, 1);
}

TEST_F(DBWrapTest, DeletingAnObjectWhoseRecordKeepsItsRowLeavesTheRecord) {
    CFakeObject& object = Make(1, "task");
    CFakeRecord* pRecord = object.Record();
    pRecord->m_bKeepsRows = true;
    EXPECT_TRUE(object.Delete());
    EXPECT_EQ(object.GetDBObject(), nullptr);
    EXPECT_EQ(m_nFreed, 0);
    delete pRecord;
}

TEST_F(DBWrapTest, ChangeEntriesAccumulateOnlyWhileTheActivityLogIsOnAndNotSuppressed) {
    CFakeObject& object = Make(1, "a");
    object.AddChangeParamInt("A", 1);
    EXPECT_FALSE(object.IsChanged());
    EXPECT_EQ(object.GetChangeText(), "");

    g_bActivityLog = true;
    g_bActivityLogSuppressed = true;
    object.AddChangeParamInt("A", 1);
    EXPECT_EQ(object.GetChangeText(), "");

    g_bActivityLogSuppressed = false;
    // Entries made while logging was off or suppressed are dropped, not held back: A was added
    // three times but appears once.
    object.AddChangeParamInt("A", 1);
    object.AddChangeParam("B", "x");
    object.AddChangeParamDouble("C", 0.5);
    EXPECT_TRUE(object.IsChanged());
    EXPECT_EQ(object.GetChangeText(), "A=1;B=x;C=0.500");
}

TEST_F(DBWrapTest, RenameResortsAndRefusesTheSameName) {
    CFakeObject& alpha = Make(1, "alpha");
    Make(2, "beta");
    EXPECT_FALSE(alpha.Rename("alpha"));
    EXPECT_FALSE(alpha.IsChanged());

    EXPECT_TRUE(alpha.Rename("zeta"));
    EXPECT_TRUE(alpha.IsChanged());
    EXPECT_EQ(m_root.GetNameAt(1), &alpha);
    // A change of case alone counts as a new name, although FindName ignores case.
    EXPECT_TRUE(alpha.Rename("ZETA"));
    EXPECT_EQ(alpha.GetName(), "ZETA");
    EXPECT_EQ(m_root.FindName("zeta"), &alpha);
}

TEST_F(DBWrapTest, DestructionIsReportedThroughTheHook) {
    // Static, so the lambda reaches it without a capture.
    static std::vector<CDBWrap*> reported;
    reported.clear();
    ObjectDestroyedHook = [](CDBWrap* pObject) { reported.push_back(pObject); };
    CFakeObject& object = Make(1, "a");
    CDBWrap* pObject = &object;
    object.Detach();
    // Clearing the vector leaves TearDown no object to walk, so the record is freed here.
    delete object.GetDBObject();
    m_objects.clear();
    ObjectDestroyedHook = nullptr;
    EXPECT_EQ(reported, std::vector<CDBWrap*>{pObject});
}

} // namespace
