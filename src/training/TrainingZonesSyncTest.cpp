/*
 * Runs account sync passes of TrainingZones against a scripted account client and checks the
 * requests sent, the sets kept and the edits left in the ledger. A test saves or removes sets,
 * scripts the answers and starts a pass; the fake sends the pending edits oldest first, and the
 * zones then fetch the account's rows or stop. Client and zones share one manual clock, which
 * dates the edits, and one store, which holds both the sets and the ledger. Answers must be
 * scripted before the pass starts, because the fake replies within the call unless the GET is
 * held.
 */
#include "training/TrainingZones.h"

#include "training/tests/TrainingZonesCases.h"

#include <deque>

using namespace tarvik;

// ---- account sync ----

namespace {

// One request as the fake received it. An empty `body` marks a request without one, so comparing
// whole lists checks order, paths and bodies in one step.
struct SentRequest {
    std::string method;
    std::string path;
    std::optional<Json> body;
    friend bool operator==(const SentRequest&, const SentRequest&) = default;
};

// The account client of one signed-in session, with the edit ledger handled as the live row push
// handles it and the backend's answers scripted per request.
class FakeAccountRows final : public AccountRowsClient {
public:
    explicit FakeAccountRows(std::shared_ptr<ManualScheduler> clock) : clock(std::move(clock)) {}

    // Completes before it returns. Whatever push throws, such as the 401 error, reaches the caller
    // through the completion and not as an exception from this call.
    void pushRows(std::string path, std::string editsKey, std::shared_ptr<KeyValueStore> store,
                  std::vector<std::string> localIDs, RowBody body, PushCompletion completion) override
    {
        pushedLocalIDs = localIDs;
        try {
            completion(nullptr, push(path, editsKey, *store, localIDs, body));
        } catch (...) {
            completion(std::current_exception(), PushOutcome::done);
        }
    }

    // The request is recorded before it is answered or held, so a GET counts even while its reply
    // is outstanding. `heldGet` has room for one completion.
    void optionalGet(std::string path, GetCompletion completion) override
    {
        requests.push_back({"GET", path, std::nullopt});
        if (holdGet) {
            heldGet = std::move(completion);
            return;
        }
        answerGet(completion);
    }

    void releaseGet()
    {
        // The member is emptied before the answer runs and the local copy dies on return. After
        // that the client holds nothing that could keep the zones of the finished pass alive.
        auto completion = std::move(heldGet);
        heldGet = nullptr;
        answerGet(completion);
    }

    std::string account = "acct-1";
    std::deque<int> answers; // one status per row request; 200 once they run out
    // Runs once, after a row request is recorded and before its answer is handled, which is where
    // a save overlaps the push.
    std::function<void()> whileSending;
    int getStatus = 200;
    std::string getBody = "{}";
    bool holdGet = false;
    GetCompletion heldGet;
    std::vector<SentRequest> requests;
    std::vector<std::string> pushedLocalIDs;

private:
    // Reads `getStatus` and `getBody` when it answers, not when the request is made, so a test can
    // still set them while the GET is held. A 404 is a success without a body.
    void answerGet(const GetCompletion& completion)
    {
        if (getStatus == 404)
            return completion(nullptr, std::nullopt);
        if (getStatus != 200)
            return completion(std::make_exception_ptr(MessageError("server error")), std::nullopt);
        completion(nullptr, getBody);
    }

    // Works through a snapshot of the pending edits and writes the ledger after an answer, so what
    // is settled stays settled when a later row stops the push. With answers 200 and 503 for two
    // edits, the first leaves the ledger and the second stays with `queued` set.
    PushOutcome push(const std::string& path, const std::string& key, KeyValueStore& store,
                     const std::vector<std::string>& localIDs, const RowBody& body)
    {
        AccountEdits ledger = readJSON<AccountEdits>(store, key).value_or(AccountEdits {});
        // A ledger of another account, or a new one, says nothing about what this account holds.
        // Every local set is therefore noted as an edit, and rows once kept local get another try.
        if (ledger.account != account) {
            for (const std::string& id : localIDs) {
                ledger.edits.insert_or_assign(id, AccountEdits::Edit {clock->now(), false});
                ledger.localOnly.erase(id);
            }
            ledger.account = account;
            writeJSON(store, key, ledger);
        }
        std::vector<std::pair<std::string, AccountEdits::Edit>> pending(ledger.edits.begin(), ledger.edits.end());
        // Oldest edit first; edits with the same time keep the order they have in the ledger.
        std::stable_sort(pending.begin(), pending.end(),
                         [](const auto& a, const auto& b) { return a.second.at < b.second.at; });
        bool conflict = false;
        for (const auto& [id, edit] : pending) {
            // No body means that the rider has no set of this kind any more, which turns the edit
            // into a deletion.
            std::optional<Json> row = body(id);
            // Only an edit deferred by an earlier push gets an `updatedAt`, so a test can tell a
            // repeated write from a first one.
            if (row && edit.queued)
                (*row)["updatedAt"] = "queued";
            requests.push_back({row ? "PUT" : "DELETE", path + "/" + id, row});
            if (whileSending)
                std::exchange(whileSending, nullptr)();
            const int status = answers.empty() ? 200 : answers.front();
            if (!answers.empty())
                answers.pop_front();
            // The ledger is read again because a save may have changed it while the row was being
            // sent. Writing back the copy from the start would lose that edit.
            AccountEdits now = readJSON<AccountEdits>(store, key).value_or(AccountEdits {});
            // Compares time and `queued` flag with the edit that was sent. A newer edit of the
            // same row differs in its time, so it is neither erased nor marked as queued below.
            const bool unchanged = now.edits.contains(id) && now.edits.at(id) == edit;
            // Throws before any ledger write, so the edit stays pending just as it was.
            if (status == 401)
                throw MessageError("unauthorised");
            // Answers that may change later: the edit is kept and the push ends here, leaving the
            // remaining edits for another pass.
            if (status == 403 || status == 404 || status == 408 || status == 429 || status >= 500) {
                if (unchanged)
                    now.edits[id].queued = true;
                writeJSON(store, key, now);
                return PushOutcome::deferred;
            }
            // 200, 400, 409 and 413 all settle the edit that was sent. After a 409 this is what
            // lets the account's row win in the pull that follows.
            if (unchanged)
                now.edits.erase(id);
            // The account refused the content itself, so the row is listed as local only and is
            // not sent again until it is edited.
            if (status == 400 || status == 413)
                now.localOnly.insert(id);
            writeJSON(store, key, now);
            // One conflict is enough, and later successful rows do not reset it.
            conflict = conflict || status == 409;
        }
        return conflict ? PushOutcome::doneWithConflict : PushOutcome::done;
    }

    std::shared_ptr<ManualScheduler> clock;
};

class TrainingZonesSyncTest : public TrainingZonesTest {
protected:
    // Zones that were already synced once: the ledger belongs to the account and holds no edit.
    std::shared_ptr<TrainingZones> openSynced(const TrainingZoneSets& sets = {})
    {
        // Without sets the key stays unwritten, as for a rider who has never saved any.
        if (!sets.empty())
            writeJSON(store->values, setsKey, sets);
        AccountEdits ledger;
        // With a different account the next push would note every local set as an edit and send
        // it.
        ledger.account = client->account;
        writeJSON(store->values, editsKey, ledger);
        return open();
    }

    // Runs one pass; the failure text, or none when it succeeded.
    std::optional<std::string> sync(TrainingZones& zones, bool pull)
    {
        std::optional<std::string> failure;
        bool finished = false;
        // The callback writes to locals of this function, so it has to run before the return.
        // Tests that hold the GET call `zones->sync` with a callback of their own.
        zones.sync(client, pull, [&](std::exception_ptr error) {
            finished = true;
            if (!error)
                return;
            try {
                std::rethrow_exception(error);
            } catch (const Error& e) {
                failure = e.description();
            }
        });
        EXPECT_TRUE(finished || client->heldGet);
        return failure;
    }

    static std::string reply(const Json& rows) { return json::encode(rows); }
    // An account row as the server sends it, with one name more than bounds: {150, 250} gives
    // "Zone 1" to "Zone 3". Passing nullopt leaves the `updatedAt` key out altogether.
    static Json row(std::vector<int> bounds, std::optional<std::string> updatedAt = "2025-03-01T09:30:00.250Z")
    {
        Json names = Json::array();
        for (std::size_t i = 0; i <= bounds.size(); ++i)
            names.push_back("Zone " + std::to_string(i + 1));
        Json j = {{"names", names}, {"upperBounds", bounds}, {"reference", 250}, {"source", "Intervals.icu"}};
        if (updatedAt)
            j["updatedAt"] = *updatedAt;
        return j;
    }
    // The set expected from `row` with the same bounds. Reference and source must stay equal to
    // the values written there, or every comparison after a pull fails.
    static TrainingZoneSet serverSet(std::vector<int> bounds, Date at)
    {
        TrainingZoneSet set = custom(std::move(bounds), at, 250);
        set.source = ZoneSource {"Intervals.icu"};
        return set;
    }

    std::shared_ptr<FakeAccountRows> client = std::make_shared<FakeAccountRows>(clock);
    const Date rowDate = Date::fromUnix(1740821400.25); // 2025-03-01T09:30:00.250Z
};

} // namespace

// The push is started even with an empty ledger, and it is given the kinds that have a local set.
// That list is what a change of account relies on.
TEST_F(TrainingZonesSyncTest, NothingPendingAndNoPullSendsNothing)
{
    auto zones = openSynced({{TrainingZoneKind::power, custom({100}, Date(7))}});
    EXPECT_EQ(sync(*zones, false), std::nullopt);
    EXPECT_TRUE(client->requests.empty());
    EXPECT_EQ(client->pushedLocalIDs, (std::vector<std::string> {"power"}));
}

TEST_F(TrainingZonesSyncTest, SavedSetsArePushedAsRowWrites)
{
    auto zones = openSynced();
    zones->save({{TrainingZoneKind::power, custom({100, 200}, Date(7), 250)}});
    // The edits need different times to fix the order of the requests: power at the start time,
    // heart rate one second later. The Date(7) inside the sets plays no part in it.
    clock->advance(1);
    zones->save({{TrainingZoneKind::heartRate, custom({140}, Date(7))}});
    EXPECT_EQ(sync(*zones, false), std::nullopt);

    const Json powerBody = {{"names", {"Zone 1", "Zone 2", "Zone 3"}},
                            {"upperBounds", {100, 200}},
                            {"reference", 250},
                            {"source", "Custom"}};
    // A missing reference is sent as an explicit null, and a first write carries no `updatedAt`.
    const Json heartBody = {
        {"names", {"Zone 1", "Zone 2"}}, {"upperBounds", {140}}, {"reference", nullptr}, {"source", "Custom"}};
    EXPECT_EQ(client->requests, (std::vector<SentRequest> {{"PUT", "v1/me/training-zones/power", powerBody},
                                                           {"PUT", "v1/me/training-zones/heartRate", heartBody}}));
    EXPECT_TRUE(ledgerOf(*store).edits.empty());
}

TEST_F(TrainingZonesSyncTest, RemovedSetIsPushedAsRowDeletion)
{
    auto zones = openSynced({{TrainingZoneKind::heartRate, custom({140}, Date(7))}});
    zones->remove(TrainingZoneKind::heartRate);
    EXPECT_EQ(sync(*zones, false), std::nullopt);
    EXPECT_EQ(client->requests,
              (std::vector<SentRequest> {{"DELETE", "v1/me/training-zones/heartRate", std::nullopt}}));
}

// With no ledger stored, no edit was ever noted for the power set. It is sent because the push
// finds a different account and notes every local kind itself.
TEST_F(TrainingZonesSyncTest, SetsMadeBeforeSignInGoToTheAccount)
{
    writeJSON(store->values, setsKey, TrainingZoneSets {{TrainingZoneKind::power, custom({100}, Date(7))}});
    auto zones = open(); // no ledger yet
    EXPECT_EQ(sync(*zones, false), std::nullopt);
    ASSERT_EQ(client->requests.size(), 1u);
    EXPECT_EQ(client->requests[0].method, "PUT");
    EXPECT_EQ(ledgerOf(*store).account, "acct-1");
}

TEST_F(TrainingZonesSyncTest, WhenToPull)
{
    struct Case {
        const char* name;
        bool edit;
        // Used up only when a row is sent; in the case without an edit it stays in the queue.
        int answer;
        bool pull;
        bool expectGet;
    };
    const Case cases[] = {
        {"done without pull", true, 200, false, false},
        {"done with pull", true, 200, true, true},
        {"nothing pending with pull", false, 200, true, true},
        {"conflict pulls anyway", true, 409, false, true},
        {"deferred never pulls", true, 503, true, false},
        {"rate limited never pulls", true, 429, true, false},
        {"refused row is done", true, 400, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ledger and request list would carry over from the case before. Both objects are replaced
        // ahead of `openSynced`, which writes to the store and reads the client's account.
        store = std::make_shared<ScriptedKeyValueStore>();
        client = std::make_shared<FakeAccountRows>(clock);
        client->answers = {c.answer};
        auto zones = openSynced();
        if (c.edit)
            zones->save({{TrainingZoneKind::power, custom({100}, Date(7))}});
        EXPECT_EQ(sync(*zones, c.pull), std::nullopt);
        const bool got = std::any_of(client->requests.begin(), client->requests.end(),
                                     [](const SentRequest& r) { return r.method == "GET"; });
        EXPECT_EQ(got, c.expectGet);
    }
}

TEST_F(TrainingZonesSyncTest, DeferredPushKeepsTheEditAndTheLocalSets)
{
    const TrainingZoneSet local = custom({100}, Date(7));
    auto zones = openSynced();
    zones->save({{TrainingZoneKind::power, local}});
    client->answers = {503};
    client->getBody = reply({{"power", nullptr}});
    EXPECT_EQ(sync(*zones, true), std::nullopt);
    EXPECT_TRUE(ledgerOf(*store).edits.at("power").queued);
    EXPECT_EQ(zones->sets().at(TrainingZoneKind::power), local);

    // The next pass sends it again, now with its time, and then pulls.
    client->answers = {};
    EXPECT_EQ(sync(*zones, true), std::nullopt);
    // Index 1 is the second PUT only because the deferred pass sent no GET, although it was asked
    // to pull.
    EXPECT_EQ(client->requests[1].body->at("updatedAt"), "queued");
}

TEST_F(TrainingZonesSyncTest, PushFailuresEndThePass)
{
    auto zones = openSynced();
    zones->save({{TrainingZoneKind::power, custom({100}, Date(7))}});
    client->answers = {401};
    EXPECT_EQ(sync(*zones, true), "unauthorised");
    // The single request is the refused PUT: a failed push does not go on to the pull.
    EXPECT_EQ(client->requests.size(), 1u);

    store->failingReads.insert(editsKey);
    EXPECT_EQ(sync(*zones, true), "read failed");
}

TEST_F(TrainingZonesSyncTest, ConflictLetsTheAccountWinUnlessTheEditIsStillPending)
{
    const TrainingZoneSet local = custom({100}, Date(7));
    client->getBody = reply({{"power", row({150, 250})}});

    {
        SCOPED_TRACE("edit taken by the push");
        auto zones = openSynced();
        zones->save({{TrainingZoneKind::power, local}});
        client->answers = {409};
        // The pass did not ask for a pull, so the account's row can only have come from the GET
        // that the 409 causes. The push had already erased the edit, so nothing protected the
        // local set.
        EXPECT_EQ(sync(*zones, false), std::nullopt);
        EXPECT_EQ(zones->sets(), (TrainingZoneSets {{TrainingZoneKind::power, serverSet({150, 250}, rowDate)}}));
    }
    {
        SCOPED_TRACE("edited again while it was sent");
        store = std::make_shared<ScriptedKeyValueStore>();
        auto zones = openSynced();
        zones->save({{TrainingZoneKind::power, local}});
        const TrainingZoneSet newer = custom({110}, Date(8));
        client->answers = {409};
        client->whileSending = [&] {
            // Without this step the second edit would have the same time as the one being sent,
            // count as unchanged and be erased with it. The account's row would then replace the
            // newer set.
            clock->advance(1);
            zones->save({{TrainingZoneKind::power, newer}});
        };
        EXPECT_EQ(sync(*zones, false), std::nullopt);
        EXPECT_EQ(zones->sets(), (TrainingZoneSets {{TrainingZoneKind::power, newer}}));
        EXPECT_TRUE(ledgerOf(*store).edits.contains("power"));
    }
}

TEST_F(TrainingZonesSyncTest, PullMergesByPendingEdits)
{
    const TrainingZoneSet localPower = custom({100}, Date(7));
    auto zones = openSynced({{TrainingZoneKind::power, localPower}});
    // One row of each sort: null for no row, a row without a date, which is dated by the clock,
    // and a kind that is unknown and therefore passed over, whatever its value.
    client->getBody = reply({{"power", nullptr}, {"heartRate", row({130, 150}, std::nullopt)}, {"cadence", 12}});
    EXPECT_EQ(sync(*zones, true), std::nullopt);
    // Power has no pending edit and no row: it goes, so its default applies again.
    EXPECT_EQ(zones->sets(), (TrainingZoneSets {{TrainingZoneKind::heartRate, serverSet({130, 150}, clock->now())}}));
    EXPECT_EQ(readJSON<TrainingZoneSets>(store->values, setsKey), zones->sets());
    // Dropping power and adding heart rate arrive as one change.
    EXPECT_EQ(setsNotices, 1);
    // Taking the account's rows is no local edit.
    EXPECT_TRUE(ledgerOf(*store).edits.empty());
}

TEST_F(TrainingZonesSyncTest, EditMadeWhileThePullWaitsSurvives)
{
    auto zones = openSynced({{TrainingZoneKind::heartRate, custom({140}, Date(7))}});
    client->holdGet = true;
    client->getBody = reply({{"power", row({150, 250})}, {"heartRate", row({130, 150})}});
    // The outer optional tells a callback that has not run from one that ran with null for
    // success.
    std::optional<std::exception_ptr> outcome;
    zones->sync(client, true, [&](std::exception_ptr error) { outcome = error; });
    ASSERT_FALSE(outcome);

    const TrainingZoneSet heart = custom({145}, Date(9));
    // Saved after the GET went out and before its reply. The pending edits that count are those at
    // the time of the merge, so heart rate is kept while power is taken from the account.
    zones->save({{TrainingZoneKind::heartRate, heart}});
    client->releaseGet();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, nullptr);
    EXPECT_EQ(zones->sets(), (TrainingZoneSets {{TrainingZoneKind::power, serverSet({150, 250}, rowDate)},
                                                {TrainingZoneKind::heartRate, heart}}));
}

TEST_F(TrainingZonesSyncTest, PullThatChangesNothingWritesNothing)
{
    const TrainingZoneSets same {{TrainingZoneKind::power, serverSet({150, 250}, rowDate)}};
    auto zones = openSynced(same);
    // Counted after opening, so that only writes made by the pulls show up.
    const int writesBefore = store->writesTo(setsKey);

    // Both texts name the same instant: 10:30 at an offset of one hour is 09:30 UTC, and .25
    // equals .250. Dates are compared as times, not as text.
    for (const char* updatedAt : {"2025-03-01T09:30:00.250Z", "2025-03-01T10:30:00.25+01:00"}) {
        client->getBody = reply({{"power", row({150, 250}, updatedAt)}});
        EXPECT_EQ(sync(*zones, true), std::nullopt);
        EXPECT_EQ(store->writesTo(setsKey), writesBefore) << updatedAt;
    }
    EXPECT_EQ(setsNotices, 0);

    // A row without a readable date is dated now, so the same limits still count as a change.
    for (std::optional<std::string> updatedAt : {std::optional<std::string>(), std::optional<std::string>("yesterday"),
                                                 std::optional<std::string>("2025-03-01T09:30:00.250")}) {
        client->getBody = reply({{"power", row({150, 250}, updatedAt)}});
        // Moves the clock so that each row gets a date of its own. The three pulls then make three
        // changes and three writes.
        clock->advance(1);
        EXPECT_EQ(sync(*zones, true), std::nullopt);
        EXPECT_EQ(zones->sets().at(TrainingZoneKind::power).updatedAt, clock->now());
    }
    EXPECT_EQ(store->writesTo(setsKey), writesBefore + 3);
}

TEST_F(TrainingZonesSyncTest, InvalidAccountRowIsLoggedAndSkipped)
{
    auto zones = openSynced({{TrainingZoneKind::power, custom({100}, Date(7))}});
    // The bounds 0 and 10 have the right type and rise, but a zone may not end at 0. Such a row is
    // dropped by itself, while a malformed one fails the whole pass.
    client->getBody = reply({{"power", row({0, 10})}, {"heartRate", row({130, 150})}});
    EXPECT_EQ(sync(*zones, true), std::nullopt);
    EXPECT_EQ(logLines, (std::vector<std::string> {"server zones power failed: " + invalidText}));
    // Skipped counts as absent: without a pending edit the local power set goes too.
    EXPECT_EQ(zones->sets(), (TrainingZoneSets {{TrainingZoneKind::heartRate, serverSet({130, 150}, rowDate)}}));
}

TEST_F(TrainingZonesSyncTest, UnusableReplyFailsThePassAndChangesNothing)
{
    const TrainingZoneSets local {{TrainingZoneKind::power, custom({100}, Date(7))}};
    Json textBounds = row({130, 150});
    textBounds["upperBounds"] = {"130", 150};
    Json missingSource = row({130});
    missingSource.erase("source");
    Json numericDate = row({130});
    numericDate["updatedAt"] = 5;
    // Wrong shapes, not wrong values. The first reply pairs a good power row with a malformed
    // heart-rate row and shows that nothing is taken over in part. A numeric date fails too,
    // although an unreadable date text is accepted.
    const std::string replies[] = {
        reply({{"power", row({150})}, {"heartRate", textBounds}}),
        reply({{"heartRate", missingSource}}),
        reply({{"heartRate", numericDate}}),
        reply({{"power", "zones"}}),
        reply(Json::array({"power", row({150})})),
        "not json",
    };
    for (const std::string& body : replies) {
        SCOPED_TRACE(body);
        store = std::make_shared<ScriptedKeyValueStore>();
        auto zones = openSynced(local);
        client->getBody = body;
        EXPECT_TRUE(sync(*zones, true));
        EXPECT_EQ(zones->sets(), local);
        EXPECT_EQ(readJSON<TrainingZoneSets>(store->values, setsKey), local);
    }
}

TEST_F(TrainingZonesSyncTest, GetAnswersAndLateFailures)
{
    const TrainingZoneSets local {{TrainingZoneKind::power, custom({100}, Date(7))}};
    auto zones = openSynced(local);

    // No rows resource at all is a success with nothing to merge, so power stays, whereas a null
    // row would have removed it.
    client->getStatus = 404;
    EXPECT_EQ(sync(*zones, true), std::nullopt);
    EXPECT_EQ(zones->sets(), local);

    client->getStatus = 500;
    EXPECT_EQ(sync(*zones, true), "server error");
    EXPECT_EQ(zones->sets(), local);

    client->getStatus = 200;
    client->getBody = reply({{"heartRate", row({130})}});
    // The merged sets must reach the store before they replace the ones in memory. If the write
    // fails, the old sets stay and no notice goes out.
    store->failingWrites.insert(setsKey);
    EXPECT_EQ(sync(*zones, true), "disk full");
    EXPECT_EQ(zones->sets(), local);
    EXPECT_EQ(setsNotices, 0);

    // The ledger turns unreadable while the reply is on its way.
    store->failingWrites.clear();
    client->holdGet = true;
    std::optional<std::exception_ptr> outcome;
    zones->sync(client, true, [&](std::exception_ptr error) { outcome = error; });
    // The ledger was readable during the push, so this failure comes from reading it again for the
    // merge. Without knowing the pending edits the pass must not replace any set.
    store->values.write(editsKey, "[");
    client->releaseGet();
    ASSERT_TRUE(outcome);
    EXPECT_NE(*outcome, nullptr);
    EXPECT_EQ(zones->sets(), local);
}

TEST_F(TrainingZonesSyncTest, APassKeepsTheZonesAlive)
{
    auto zones = openSynced();
    client->holdGet = true;
    bool finished = false;
    zones->sync(client, true, [&](std::exception_ptr error) { finished = !error; });
    std::weak_ptr<TrainingZones> watch = zones;
    // Drops the test's own reference. What is left is held by the pass through the completion
    // waiting in the client.
    zones.reset();
    ASSERT_FALSE(watch.expired());
    client->getBody = reply({{"heartRate", row({130})}});
    client->releaseGet();
    EXPECT_TRUE(finished);
    // The end of the pass must also release the zones; a completion kept anywhere would leave them
    // alive.
    EXPECT_TRUE(watch.expired());
}
