/*
 * Checks the life of a file under construction by listing a fresh folder: Create opens the target
 * name with .part added, WriteString fills it, and Commit gives the whole file its final name.
 * Create refuses when either name is already taken.
 */
#include "base/AtomicFileWriter.h"

#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

// A set, because directory_iterator promises no order.
std::set<std::string> Names(const TempFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Until its commit the file is found only under its temporary name; committed, under its final name whole; given
// up or dropped uncommitted, nowhere.
TEST(AtomicFileWriterTest, TheFileHasItsNameOnlyWhenComplete) {
    enum class End { Commit, Discard, Drop };
    const struct {
        const char* pszCase;
        End end;
        std::set<std::string> names;
    } cases[] = {
        {"committed", End::Commit, {"h.json"}},
        {"discarded", End::Discard, {}},
        {"dropped", End::Drop, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszCase);
        TempFolder folder;
        // Held in an optional so that reset can run the destructor at a chosen moment, before the
        // folder is listed. The dropped case depends on it: there the destructor alone must remove
        // the temporary file.
        std::optional<AtomicFileWriter> writer(std::in_place);
        ASSERT_TRUE(writer->Create(folder.Path("h.json")));
        writer->WriteString("{\"Hypotheses\":[\n");
        EXPECT_EQ(Names(folder), std::set<std::string>{"h.json.part"});
        writer->WriteString("]}\n");
        switch (test.end) {
        case End::Commit:
            writer->Commit();
            break;
        case End::Discard:
            writer->Discard();
            break;
        case End::Drop:
            break;
        }
        writer.reset();
        EXPECT_EQ(Names(folder), test.names);
        if (test.end == End::Commit) {
            EXPECT_EQ(folder.ReadFile("h.json"), "{\"Hypotheses\":[\n]}\n");
        }
    }
}

// A file under the final name, or another writer's temporary file, is never written over.
TEST(AtomicFileWriterTest, AnExistingFileOrTemporaryFileIsLeftAlone) {
    for (const char* pszExisting : {"h.json", "h.json.part"}) {
        SCOPED_TRACE(pszExisting);
        TempFolder folder;
        folder.WriteFile(pszExisting, "kept");
        AtomicFileWriter writer;
        // Cleared first, so that an EEXIST left by an earlier call cannot satisfy the check below.
        errno = 0;
        EXPECT_FALSE(writer.Create(folder.Path("h.json")));
        EXPECT_EQ(errno, EEXIST);
        // With h.json present no .part file may appear; with h.json.part present, that foreign
        // file may be neither emptied nor removed.
        EXPECT_EQ(Names(folder), std::set<std::string>{pszExisting});
        EXPECT_EQ(folder.ReadFile(pszExisting), "kept");
    }
}

} // namespace
