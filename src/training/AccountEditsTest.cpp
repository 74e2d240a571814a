/*
 * Checks the merge rules, the JSON form and the recording of edits, using integers as rows and an
 * in-memory store. Server values are ten times the local ones or otherwise different, so each
 * expected list shows which side a row came from.
 */
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/KeyValueStoreJson.h"
#include "training/AccountEdits.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

using Rows = std::vector<std::pair<std::string, int>>;

} // namespace

TEST(AccountEditsTest, MergeTakesServerRowsUnlessPendingThenPendingLocalRows)
{
    struct Case {
        const char* name;
        std::vector<std::string> edited;
        std::vector<std::string> localOnly;
        Rows local;
        Rows server;
        Rows merged;
    };
    // In the second case "b" is pending: the server's b=20 is skipped and c=30 taken, then the
    // local b=2 is added at the end. The local "a" is neither pending nor on the server, so it
    // vanishes.
    const Case cases[] = {
        {"nothing pending: the server's rows only", {}, {}, {{"a", 1}, {"b", 2}}, {{"b", 20}, {"c", 30}}, {{"b", 20}, {"c", 30}}},
        {"pending edit keeps the local row", {"b"}, {}, {{"a", 1}, {"b", 2}}, {{"b", 20}, {"c", 30}}, {{"c", 30}, {"b", 2}}},
        {"local-only keeps the local row", {}, {"a"}, {{"a", 1}}, {{"a", 10}}, {{"a", 1}}},
        // A pending deletion: the id is pending but there is no local row left.
        {"pending deletion drops the server row", {"c"}, {}, {}, {{"c", 30}}, {}},
        {"server order, then local order", {"z", "y"}, {}, {{"z", 1}, {"y", 2}}, {{"b", 20}, {"a", 10}}, {{"b", 20}, {"a", 10}, {"z", 1}, {"y", 2}}},
    };
    for (const Case& c : cases) {
        AccountEdits ledger;
        for (const std::string& id : c.edited)
            ledger.edits[id] = {Date(1), false};
        ledger.localOnly = {c.localOnly.begin(), c.localOnly.end()};
        EXPECT_EQ(ledger.merge(c.local, c.server), c.merged) << c.name;
    }
}

TEST(AccountEditsTest, JsonForm)
{
    AccountEdits ledger;
    ledger.edits["power"] = {Date(12.5), true};
    ledger.localOnly = {"heartRate"};
    // No account is set yet, and the text has no "account" key at all rather than a null.
    EXPECT_EQ(json::encode(ledger.toJson()),
              R"({"edits":{"power":{"at":12.5,"queued":true}},"localOnly":["heartRate"]})");
    ledger.account = "acct-1";
    EXPECT_EQ(AccountEdits::fromJson(ledger.toJson()), ledger);
    // The edit lacks "queued", which is required, so decoding throws instead of assuming false.
    EXPECT_THROW(AccountEdits::fromJson(json::decode(R"({"edits":{"power":{"at":1}},"localOnly":[]})")), JsonError);
}

TEST(AccountEditsTest, NoteStartsALedgerAndReplacesAnEarlierEdit)
{
    InMemoryKeyValueStore store;
    AccountEdits::note("power", "rows.edits", store, Date(10));
    AccountEdits expected;
    expected.edits["power"] = {Date(10), false};
    EXPECT_EQ(readJSON<AccountEdits>(store, "rows.edits"), expected);

    // The second note for the same row leaves a single entry with the later time, not two.
    AccountEdits::note("power", "rows.edits", store, Date(20));
    expected.edits["power"] = {Date(20), false};
    EXPECT_EQ(readJSON<AccountEdits>(store, "rows.edits"), expected);
}
