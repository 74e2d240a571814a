// The row-by-row push of the rider's own rows against the local backend over HTTPS.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/KeyValueStoreJson.h"
#include "localbackend/LocalAccountData.h"
#include "training/AccountEdits.h"
#include "training/InternetDate.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvik {
namespace {

using Push = VelmoraClient::RowsPush;

constexpr const char* path = "v1/me/scheduled-workouts";
constexpr const char* key = "rows_v1.edits";

// Each test gets its own fixture object, and so an empty store and no local rows until it fills
// them.
class RowPushTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        session = sessionFor("anna@example.com");
    }

    localbackend::LocalAccountData& data() const { return backend->get<localbackend::LocalAccountData>(); }
    Json& serverRows() const { return data().rows(session.userID, "scheduled-workouts"); }

    // Read from the store at each call, so the checks see what a push has persisted and not a
    // value held from before.
    AccountEdits ledger() { return readJSON<AccountEdits>(*store, key).value_or(AccountEdits {}); }
    void note(const std::string& id, Date at) { AccountEdits::note(id, key, *store, at); }

    // An id that is not in rows has no body and is therefore pushed as a DELETE. The default time
    // matters only when the push has to bind the ledger, since it is used for nothing else.
    Push push(std::vector<std::string> ids, Date now = Date(1000))
    {
        return testing_support::await(client->pushRows(
            QString::fromLatin1(path), key, store, std::move(ids), session,
            [this](const std::string& id) -> std::optional<Json> {
                const auto it = rows.find(id);
                if (it == rows.end())
                    return std::nullopt;
                return it->second;
            },
            now));
    }
    // Keeps the recorded order and leaves out requests to other paths, so the counts below concern
    // rows alone.
    std::vector<localbackend::LocalRequest> rowRequests() const
    {
        std::vector<localbackend::LocalRequest> sent;
        for (const auto& request : backend->requests())
            if (request.path.startsWith(QLatin1String(path)))
                sent.push_back(request);
        return sent;
    }

    VelmoraSession session;
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::map<std::string, Json> rows;
};

// The ledger is already bound to the account, so naming "a" as a local id creates no edit for it.
// With nothing pending the loop sends no request, and neither the binding nor a settled answer
// writes to the store.
TEST_F(RowPushTest, ALedgerOfThisAccountWithoutEditsSendsNothingAndWritesNothing)
{
    AccountEdits bound;
    bound.account = session.userID;
    writeJSON(*store, key, bound);
    const auto before = store->read(key);
    EXPECT_EQ(push({"a"}), Push::pushed);
    EXPECT_TRUE(rowRequests().empty());
    EXPECT_EQ(store->read(key), before);
}

// The store is empty, so the push binds the ledger and gives "a", "b" and "c" an edit at time
// 1000. Each one is accepted and taken out again, which leaves the account bound and no edits.
TEST_F(RowPushTest, TheFirstPushBindsTheLedgerAndSendsEveryLocalRow)
{
    rows = {{"a", Json {{"n", 1}}}, {"b", Json {{"n", 2}}}, {"c", Json {{"n", 3}}}};
    EXPECT_EQ(push({"a", "b", "c"}), Push::pushed);
    const auto sent = rowRequests();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& request : sent)
        EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(serverRows().size(), 3u);
    EXPECT_EQ(serverRows()["b"]["body"], (Json {{"n", 2}}));
    const AccountEdits after = ledger();
    EXPECT_EQ(after.account, std::optional<std::string>(session.userID));
    EXPECT_TRUE(after.edits.empty());
}

// The binding keeps the pending edit for "gone" and adds one for "a". Since "gone" has no local
// body it goes out as a DELETE, under the new session.
TEST_F(RowPushTest, ALedgerOfAnotherAccountSendsItsDeletesAndEveryLocalRowToTheNewOne)
{
    // The new account owns a row with the same id, so the check at the end shows that the DELETE
    // really took effect there.
    data().putRow(session.userID, "scheduled-workouts", "gone", Json {{"n", 0}}, QDateTime::currentDateTimeUtc());
    AccountEdits other;
    other.account = "someone-else";
    other.edits["gone"] = {Date(10), false};
    writeJSON(*store, key, other);
    rows = {{"a", Json {{"n", 1}}}};
    EXPECT_EQ(push({"a"}), Push::pushed);
    // Keyed by the last path segment, so the check does not depend on the order of the two
    // requests.
    std::map<std::string, QByteArray> methods;
    for (const auto& request : rowRequests())
        methods[request.path.section(u'/', -1).toStdString()] = request.method;
    EXPECT_EQ(methods, (std::map<std::string, QByteArray> {{"a", "PUT"}, {"gone", "DELETE"}}));
    EXPECT_FALSE(serverRows().contains("gone"));
    EXPECT_TRUE(serverRows().contains("a"));
}

TEST_F(RowPushTest, APutOffChangeIsSentAgainWithItsTimeAndAFreshOneWithout)
{
    rows = {{"a", Json {{"n", 1}}}};
    AccountEdits bound;
    bound.account = session.userID;
    writeJSON(*store, key, bound);
    const Date tenOClock = Date(800000000);
    note("a", tenOClock);
    backend->fail("PUT", QStringLiteral("v1/me/scheduled-workouts/{id}"), {.status = 503, .times = 1});
    EXPECT_EQ(push({"a"}), Push::deferred);
    // The edit is still pending with its first time, and the queued mark is what makes the next
    // push add updatedAt.
    EXPECT_EQ(ledger().edits.at("a"), (AccountEdits::Edit {tenOClock, true}));

    EXPECT_EQ(push({"a"}), Push::pushed);
    const auto sent = rowRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].json().contains("updatedAt"));
    EXPECT_EQ(sent[1].json()["updatedAt"], InternetDate::withFractionalSeconds(tenOClock));
    EXPECT_EQ(sent[1].json()["updatedAt"].get<std::string>().size(), 24u); // three fractional digits and Z
    EXPECT_TRUE(ledger().edits.empty());

    // Changed again before the next push: a fresh edit, sent without a time.
    backend->fail("PUT", QStringLiteral("v1/me/scheduled-workouts/{id}"), {.status = 500, .times = 1});
    // A later note replaces the edit that was just sent. It fails once with 500 and becomes queued
    // at plus 60 seconds.
    note("a", tenOClock.addingSeconds(60));
    EXPECT_EQ(push({"a"}), Push::deferred);
    // Noting the row again at plus 120 seconds replaces the queued edit with one that is not
    // queued, so the last request carries no time.
    note("a", tenOClock.addingSeconds(120));
    EXPECT_EQ(push({"a"}), Push::pushed);
    EXPECT_FALSE(rowRequests().back().json().contains("updatedAt"));
}

// Only "b" is answered with a conflict. Its edit is dropped like an accepted one, "c" still goes
// out, and the result alone tells the caller that something conflicted.
TEST_F(RowPushTest, AConflictSettlesTheRowAndTheRestIsStillSent)
{
    rows = {{"a", Json {{"n", 1}}}, {"b", Json {{"n", 2}}}, {"c", Json {{"n", 3}}}};
    AccountEdits bound;
    bound.account = session.userID;
    // Being queued, "b" is sent with its time of 2, which the backend can compare with its own,
    // much later row.
    bound.edits = {{"a", {Date(1), false}}, {"b", {Date(2), true}}, {"c", {Date(3), false}}};
    writeJSON(*store, key, bound);
    // The account's "b" changed after the queued local change.
    data().putRow(session.userID, "scheduled-workouts", "b", Json {{"n", 20}}, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(push({"a", "b", "c"}), Push::conflicted);
    EXPECT_EQ(rowRequests().size(), 3u);
    EXPECT_TRUE(ledger().edits.empty());
    // The account's content wins: 20 stays and the local 2 is not stored.
    EXPECT_EQ(serverRows()["b"]["body"], (Json {{"n", 20}}));
    EXPECT_EQ(serverRows()["c"]["body"], (Json {{"n", 3}}));
}

// A 413 takes the edit out of the pending ones and puts the id among the local-only rows. The push
// still counts as pushed, since trying the same content again would not help.
TEST_F(RowPushTest, ARefusedRowStaysLocalUntilItChangesAgain)
{
    rows = {{"a", Json {{"n", 1}}}};
    AccountEdits bound;
    bound.account = session.userID;
    writeJSON(*store, key, bound);
    note("a", Date(5));
    backend->fail("PUT", QStringLiteral("v1/me/scheduled-workouts/{id}"), {.status = 413, .times = 1});
    EXPECT_EQ(push({"a"}), Push::pushed);
    EXPECT_TRUE(ledger().edits.empty());
    EXPECT_EQ(ledger().localOnly, std::set<std::string> {"a"});

    EXPECT_EQ(push({"a"}), Push::pushed);
    // The second push found nothing pending, so the count is still the one refused request.
    EXPECT_EQ(rowRequests().size(), 1u);

    // Noting a new change takes the id off the local-only rows and makes it pending again.
    note("a", Date(6));
    EXPECT_TRUE(ledger().localOnly.empty());
    EXPECT_EQ(push({"a"}), Push::pushed);
    EXPECT_EQ(rowRequests().size(), 2u);
}

// One unanswered row ends the push, because the rows after it would most likely meet the same
// trouble. The edits after it stay as they were.
TEST_F(RowPushTest, ABusyOrLostAnswerStopsAtTheFirstRowAndKeepsEveryEdit)
{
    struct Case {
        const char* name;
        localbackend::LocalFault fault;
    };
    // Three statuses that count as worth retrying, and a dropped connection, which reaches the
    // push as an exception instead of a status.
    for (const Case& c : {Case {"500", {.status = 500, .times = 1}}, Case {"404", {.status = 404, .times = 1}},
                          Case {"429", {.status = 429, .times = 1}}, Case {"dropped", {.drop = true}}}) {
        SCOPED_TRACE(c.name);
        backend->clearRequests();
        rows = {{"a", Json {{"n", 1}}}, {"b", Json {{"n", 2}}}, {"c", Json {{"n", 3}}}};
        // Written anew for each case, since the one before left "a" marked as queued.
        AccountEdits bound;
        bound.account = session.userID;
        bound.edits = {{"a", {Date(1), false}}, {"b", {Date(2), false}}, {"c", {Date(3), false}}};
        writeJSON(*store, key, bound);
        backend->fail("PUT", QStringLiteral("v1/me/scheduled-workouts/{id}"), c.fault);
        EXPECT_EQ(push({"a", "b", "c"}), Push::deferred);
        // Only the oldest row was tried (the network layer may send a dropped request twice).
        ASSERT_FALSE(rowRequests().empty());
        for (const auto& request : rowRequests())
            EXPECT_EQ(request.path, QStringLiteral("v1/me/scheduled-workouts/a"));
        const AccountEdits after = ledger();
        EXPECT_EQ(after.edits.size(), 3u);
        // Only the row that was tried is queued. "b" has not been sent, so its next request is a
        // first one and carries no time.
        EXPECT_TRUE(after.edits.at("a").queued);
        EXPECT_FALSE(after.edits.at("b").queued);
        // The dropping fault is given no number of times, so it is cleared here along with the
        // others.
        backend->clearFaults();
    }
}

// The 401 is thrown before the edit is settled or queued. The ledger was bound beforehand, so the
// push has no other reason to write, and the stored bytes can be compared directly.
TEST_F(RowPushTest, AnExpiredSessionFailsAndLeavesTheLedgerByteForByte)
{
    rows = {{"a", Json {{"n", 1}}}};
    AccountEdits bound;
    bound.account = session.userID;
    writeJSON(*store, key, bound);
    note("a", Date(5));
    const auto before = store->read(key);
    // The session object still holds the token, but the backend no longer accepts it.
    accounts().revoke(session.token);
    const auto error = testing_support::syncErrorOf(client->pushRows(
        QString::fromLatin1(path), key, store, {"a"}, session, [this](const std::string& id) { return rows.at(id); },
        Date(6)));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(VelmoraSyncError::Kind::unauthorized));
    EXPECT_EQ(store->read(key), before);
}

// The push takes its snapshot with the edit at 5, then asks for the body, and during that call the
// row is noted again at 7. When the answer arrives the stored time no longer matches the sent one,
// so the edit from 7 is left alone.
TEST_F(RowPushTest, ARowChangedWhileItsRequestRunsStaysPendingWithItsNewContent)
{
    AccountEdits bound;
    bound.account = session.userID;
    writeJSON(*store, key, bound);
    note("a", Date(5));
    rows = {{"a", Json {{"n", 1}}}};
    bool changed = false;
    // The body is read as the row is sent; the change lands before the answer is settled.
    const auto result = testing_support::await(client->pushRows(
        QString::fromLatin1(path), key, store, {"a"}, session,
        [&](const std::string& id) -> std::optional<Json> {
            // Copied before the change, so this request still sends 1 while the rows already hold
            // 2.
            const Json body = rows.at(id);
            if (!changed) {
                changed = true;
                rows["a"] = Json {{"n", 2}};
                note("a", Date(7));
            }
            return body;
        },
        Date(6)));
    EXPECT_EQ(result, Push::pushed);
    // Not queued, as the new content has not been tried yet; the next push sends it without a
    // time.
    EXPECT_EQ(ledger().edits.at("a"), (AccountEdits::Edit {Date(7), false}));
    EXPECT_EQ(push({"a"}), Push::pushed);
    EXPECT_EQ(serverRows()["a"]["body"], (Json {{"n", 2}}));
}

// Only the blank and the slash are encoded, as %20 and %2F, while the colons stay. A bare slash
// would split the id into two segments and address another resource.
TEST_F(RowPushTest, AnIdWithASlashOrBlanksIsOnePathSegment)
{
    EXPECT_EQ(VelmoraClient::pathComponent("imported:1:my ride/2.zwo"), QStringLiteral("imported:1:my%20ride%2F2.zwo"));
    rows = {{"imported:1:my ride/2.zwo", Json {{"n", 1}}}};
    EXPECT_EQ(push({"imported:1:my ride/2.zwo"}), Push::pushed);
    ASSERT_EQ(rowRequests().size(), 1u);
    // Compared in its raw form, where the encoding is still visible.
    EXPECT_EQ(rowRequests()[0].rawPath, QStringLiteral("v1/me/scheduled-workouts/imported:1:my%20ride%2F2.zwo"));
    EXPECT_TRUE(serverRows().contains("imported:1:my ride/2.zwo"));
}

} // namespace
} // namespace tarvik
