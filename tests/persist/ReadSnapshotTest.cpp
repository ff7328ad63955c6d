#include "persist/ReadSnapshot.h"

#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/TransactionGuard.h"
#include "tests/persist/MetabaseStore.h"

namespace {

using ReadSnapshotTest = MetabaseStoreTest;

// Within a snapshot a reader sees none of what another program commits after its first read, however many
// statements it reads with; once the snapshot ends it sees it all.
TEST_P(ReadSnapshotTest, ReadsSeeNothingThatAnotherProgramCommitsMeanwhile) {
    CDBMetabase reader;
    CDBMetabase writer;
    Open(reader);
    Open(writer);
    Run(writer, "CREATE TABLE tProbe (n INTEGER)");
    Run(writer, "INSERT INTO tProbe VALUES (1)");
    {
        CReadSnapshot snapshot(reader);
        EXPECT_EQ(Count(reader, "tProbe"), 1);
        Run(writer, "INSERT INTO tProbe VALUES (2)");
        EXPECT_EQ(Count(reader, "tProbe"), 1);
        EXPECT_EQ(Count(reader, "tProbe", "n = 2"), 0);
    }
    EXPECT_TRUE(reader.GetConnection().isAutoCommit());
    EXPECT_EQ(Count(reader, "tProbe"), 2);
    reader.DBDone();
    writer.DBDone();
}

// Reads within a transaction already open belong to it: the snapshot neither ends it nor commits its work.
TEST_P(ReadSnapshotTest, ATransactionAlreadyOpenIsLeftToItsOwner) {
    CDBMetabase metabase;
    Open(metabase);
    Run(metabase, "CREATE TABLE tProbe (n INTEGER)");
    {
        TransactionGuard transaction(metabase.GetConnection());
        ASSERT_TRUE(transaction.isActive());
        Run(metabase, "INSERT INTO tProbe VALUES (1)");
        { CReadSnapshot snapshot(metabase); }
        EXPECT_FALSE(metabase.GetConnection().isAutoCommit());
    }
    EXPECT_EQ(Count(metabase, "tProbe"), 0);
    metabase.DBDone();
}

OV_METABASE_STORES(ReadSnapshotTest);

} // namespace
