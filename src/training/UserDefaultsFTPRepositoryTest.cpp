/*
 * Exercises the stored FTP history against a scripted store that can be made to fail, and compares
 * it with the in-memory repository where both should agree or differ. Tests plant and inspect raw
 * text through the store's values, beside the repository, to see exactly what was written. The
 * last test covers the edit marker read by RiderDetailsStore.
 */
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/JsonError.h"
#include "training/FTPRepositoryError.h"
#include "training/InMemoryFTPRepository.h"
#include "training/RiderDetailsStore.h"
#include "training/UserDefaultsFTPRepository.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

#include <set>

using namespace tarvik;

namespace {

const std::string historyKey(UserDefaultsFTPRepository::historyKey);
const std::string backupKey(UserDefaultsFTPRepository::corruptBackupKey);

// Gives the kind of FTPRepositoryError thrown, or none if the operation succeeds. Other exceptions
// pass through and fail the test, so a store failure cannot be mistaken for a repository error.
std::optional<FTPRepositoryError::Kind> failureOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const FTPRepositoryError& error) {
        return error.kind;
    }
    return std::nullopt;
}

class UserDefaultsFTPRepositoryTest : public ::testing::Test {
protected:
    // Must be declared before the repository, since members are initialised in declaration order
    // and the repository is built from this pointer.
    std::shared_ptr<ScriptedKeyValueStore> store = std::make_shared<ScriptedKeyValueStore>();
    UserDefaultsFTPRepository repository {store};
};

} // namespace

TEST_F(UserDefaultsFTPRepositoryTest, WattsOutsideTheRangeAreRefusedByBoth)
{
    InMemoryFTPRepository memory;
    // Base-class pointers let the same checks run on both implementations.
    for (FTPRepository* repo : std::initializer_list<FTPRepository*> {&repository, &memory}) {
        for (int watts : {19, 701, 0, -250}) {
            EXPECT_EQ(failureOf([&] { repo->record(watts, Date(1)); }), FTPRepositoryError::Kind::invalidWatts)
                << watts;
        }
        // The refused calls must have stored nothing.
        EXPECT_EQ(repo->load(), FTPHistory::empty);
        // 20 and 700 are the inclusive ends of the range, next to the refused 19 and 701.
        repo->record(20, Date(1));
        repo->record(700, Date(2));
        EXPECT_EQ(repo->load(), (FTPHistory {{{20, Date(1)}, {700, Date(2)}}}));
    }
    // Neither refusals nor successful recordings touch the backup key.
    EXPECT_EQ(store->values.read(backupKey), std::nullopt);
    EXPECT_EQ(FTPRepositoryError(FTPRepositoryError::Kind::invalidWatts).description(),
              "FTP must be a positive whole number.");
}

TEST_F(UserDefaultsFTPRepositoryTest, RecordReplacesTheSameDateAndKeepsOrder)
{
    repository.record(250, Date(200));
    repository.record(240, Date(100));
    // 260 takes the place of 250 at the same date, and 240 comes first because of its earlier date
    // although it was recorded later. The next line checks that the stored text reads back the
    // same.
    EXPECT_EQ(repository.record(260, Date(200)), (FTPHistory {{{240, Date(100)}, {260, Date(200)}}}));
    EXPECT_EQ(repository.load(), (FTPHistory {{{240, Date(100)}, {260, Date(200)}}}));
}

TEST_F(UserDefaultsFTPRepositoryTest, LoadOfStoredTexts)
{
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::optional<std::vector<int>> watts; // none: fails with corruptHistory
    };
    // A date without a time zone, an entry with watts of 0 among good ones, and JSON that is not
    // an array each make the whole load fail; no entries are salvaged.
    const Case cases[] = {
        {"absent", std::nullopt, std::vector<int> {}},
        {"empty text", "", std::vector<int> {}},
        {"empty array", "[]", std::vector<int> {}},
        {"out of order",
         R"([{"watts":260,"date":"2025-04-01T00:00:00.000Z"},{"watts":250,"date":"2025-03-01T00:00:00.000Z"}])",
         std::vector<int> {250, 260}},
        {"date without fraction", R"([{"watts":250,"date":"2025-03-01T09:30:00Z"}])", std::vector<int> {250}},
        {"date without zone", R"([{"watts":250,"date":"2025-03-01T09:30:00"}])", std::nullopt},
        {"watts 0",
         R"([{"watts":250,"date":"2025-03-01T00:00:00Z"},{"watts":0,"date":"2025-04-01T00:00:00Z"}])",
         std::nullopt},
        {"negative watts", R"([{"watts":-1,"date":"2025-03-01T00:00:00Z"}])", std::nullopt},
        {"not JSON", "FTP 250", std::nullopt},
        {"object", R"({"watts":250,"date":"2025-03-01T00:00:00Z"})", std::nullopt},
        {"null", "null", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets or clears the key, so no text is left over from the case before.
        if (c.text)
            store->values.write(historyKey, *c.text);
        else
            store->values.remove(historyKey);
        if (!c.watts) {
            EXPECT_EQ(failureOf([&] { repository.load(); }), FTPRepositoryError::Kind::corruptHistory);
            continue;
        }
        std::vector<int> watts;
        for (const FTPEntry& entry : repository.load().entries)
            watts.push_back(entry.watts);
        // Compares the watts in order, which is enough to show that the April and March entries
        // were sorted by date.
        EXPECT_EQ(watts, *c.watts);
    }
    EXPECT_EQ(FTPRepositoryError(FTPRepositoryError::Kind::corruptHistory).description(),
              "The saved FTP history is not valid.");
}

TEST_F(UserDefaultsFTPRepositoryTest, RecordingOverACorruptHistoryKeepsItAside)
{
    // The older backup is there to show that it gets overwritten: only the latest unreadable text
    // is kept.
    store->values.write(backupKey, "an older backup");
    store->values.write(historyKey, "not json");
    EXPECT_EQ(failureOf([&] { repository.load(); }), FTPRepositoryError::Kind::corruptHistory);

    const FTPHistory expected {{{240, Date(5)}}};
    EXPECT_EQ(repository.record(240, Date(5)), expected);
    EXPECT_EQ(store->values.read(backupKey), "not json");
    EXPECT_EQ(repository.load(), expected);

    // A healthy history is never copied aside.
    repository.record(250, Date(6));
    EXPECT_EQ(store->values.read(backupKey), "not json");
}

// Replacing applies no watts check, so it can store a history that loading then refuses.
TEST_F(UserDefaultsFTPRepositoryTest, ReplaceStoresWhateverItIsGiven)
{
    const FTPHistory odd {{{0, Date(1)}, {250, Date(2)}}};
    repository.replace(odd);
    // Date(1) is written as one second after the start of 2001, which fixes both the epoch and the
    // millisecond form of the text.
    EXPECT_EQ(store->values.read(historyKey),
              R"([{"watts":0,"date":"2001-01-01T00:00:01.000Z"},{"watts":250,"date":"2001-01-01T00:00:02.000Z"}])");
    EXPECT_EQ(failureOf([&] { repository.load(); }), FTPRepositoryError::Kind::corruptHistory);

    InMemoryFTPRepository memory;
    memory.replace(odd);
    // The in-memory repository hands the same odd history back without an error.
    EXPECT_EQ(memory.load(), odd);
}

// Store errors must reach the caller with their own type and not be turned into corruptHistory,
// which would make recording treat the history as unreadable and start over.
TEST_F(UserDefaultsFTPRepositoryTest, StoreFailuresPassUnchanged)
{
    store->failsReads = true;
    EXPECT_THROW(repository.load(), MessageError);
    EXPECT_THROW(repository.record(250, Date(1)), MessageError);
    store->failsReads = false;

    store->failingWrites.insert(historyKey);
    EXPECT_THROW(repository.record(250, Date(1)), MessageError);
    EXPECT_THROW(repository.replace(FTPHistory::empty), MessageError);
    // The failed writes left the key absent.
    EXPECT_EQ(store->values.read(historyKey), std::nullopt);

    // The backup must be kept before the bad text is written over.
    store->failingWrites = {backupKey};
    store->values.write(historyKey, "[");
    // The load fails on "[", then the backup write throws before the new history is written, so
    // the bad text stays in place.
    EXPECT_THROW(repository.record(250, Date(1)), MessageError);
    EXPECT_EQ(store->values.read(historyKey), "[");

    // A date that has no text form fails the encoding and writes nothing.
    store->failingWrites.clear();
    store->values.remove(historyKey);
    // Encoding is finished before the store's write is called, so its error leaves the key absent.
    EXPECT_THROW(repository.record(250, Date(1e300)), JsonError);
    EXPECT_EQ(store->values.read(historyKey), std::nullopt);
}

TEST(RiderDetailsStoreTest, FTPEditMarker)
{
    auto store = std::make_shared<InMemoryKeyValueStore>();
    const RiderDetailsStore details {store};
    EXPECT_EQ(details.ftpEditedSince("acct-1"), std::nullopt);

    struct Case {
        const char* marker;
        const char* account;
        std::optional<std::int64_t> milliseconds;
    };
    // A marker is a signed number, a space and the account. The account must match in full, so
    // "acct" does not match "acct-1", and a number that is missing, malformed or too large for 64
    // bits gives none.
    const Case cases[] = {
        {"1700000000000 acct-1", "acct-1", 1700000000000},
        {"1700000000000 acct-1", "acct-2", std::nullopt},
        {"1700000000000 acct-1", "acct", std::nullopt},
        {"acct-1", "acct-1", std::nullopt},
        {" acct-1", "acct-1", std::nullopt},
        {"+42 acct-1", "acct-1", 42},
        {"-42 acct-1", "acct-1", -42},
        {"+-42 acct-1", "acct-1", std::nullopt},
        {"+ acct-1", "acct-1", std::nullopt},
        {"12x acct-1", "acct-1", std::nullopt},
        {"99999999999999999999 acct-1", "acct-1", std::nullopt},
        // Split at the first space: the rest must be the account exactly.
        {"5 acct 1", "acct 1", 5},
        {"5 acct-1 ", "acct-1", std::nullopt},
    };
    for (const Case& c : cases) {
        store->write(RiderDetailsStore::ftpEditedBeforeAccountKey, c.marker);
        EXPECT_EQ(details.ftpEditedSince(c.account), c.milliseconds) << c.marker << " / " << c.account;
    }
}
