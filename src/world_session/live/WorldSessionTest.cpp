/*
 * Drives WorldSession against a relay and backend that run inside the test, and checks what
 * reaches the other riders, what is dropped and when a connection is tried again. Network traffic
 * is real and asynchronous, so a test waits for a visible effect before it asserts. Back-off,
 * publish spacing and pruning follow the fixture's clock, which moves only through advance(), so
 * their limits can be hit exactly. Frames sent raw to a room are handled in the order sent, and
 * several tests rely on this by waiting for the effect of the last frame before they look at the
 * earlier ones.
 */
#include "world_session/live/testing/WorldRelayFixture.h"

#include "world_session/WorldRelay.h"
#include "world_session/live/testing/WorldSessionInternals.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <nlohmann/json.hpp>

namespace tarvik {
namespace {

using WorldSessionTest = WorldRelayTest;

// The room comes from outside, so it must stay one path segment whatever characters it holds,
// while the base keeps its own host, port and path prefix.
TEST(WorldSessionURLTest, SocketURLKeepsTheBaseAndEncodesTheRoom)
{
    struct Case {
        const char* base;
        std::string room;
        const char* url;
    };
    // A base with or without a trailing slash gets exactly one slash before "v1". In the last case
    // the slashes, the question mark and the hash of the room are escaped; left raw, they would
    // add segments or start a query or fragment. The dots stay, since they mean something only as
    // a whole segment.
    const Case cases[] = {
        {"https://localhost:8080/", "alps", "wss://localhost:8080/v1/world/alps"},
        {"https://h.example/api", "alps", "wss://h.example/api/v1/world/alps"},
        {"https://h.example/", "event:abc", "wss://h.example/v1/world/event%3Aabc"},
        {"wss://127.0.0.1:9443/", "alps", "wss://127.0.0.1:9443/v1/world/alps"},
        {"https://h.example/", "a/../b?x#y", "wss://h.example/v1/world/a%2F..%2Fb%3Fx%23y"},
    };
    for (const Case& c : cases) {
        const auto url = WorldSession::socketURL(QUrl(c.base), c.room);
        ASSERT_TRUE(url) << c.base << " " << c.room;
        // FullyEncoded keeps the percent escapes in the text, so the comparison sees the URL as it
        // goes on the wire. The default form of toString may decode some of them.
        EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(), c.url);
    }
    // Percent-encoding leaves dots as they are, so "." and ".." would still be read as path steps
    // and lead out of the room's place in the path. They have to be refused, not encoded.
    for (const char* room : {".", "..", ""})
        EXPECT_FALSE(WorldSession::socketURL(QUrl("https://h.example/"), room)) << room;
    // The bearer token never goes out over plain ws.
    for (const char* base : {"http://localhost:8080/", "ftp://h.example", "ws://h.example/", "//h.example/"})
        EXPECT_FALSE(WorldSession::socketURL(QUrl(base), "alps")) << base;
}

TEST_F(WorldSessionTest, APlainHttpBaseNeverOpensASocket)
{
    QUrl plain = backend.baseURL();
    plain.setScheme(QStringLiteral("http"));
    // Counts calls to the factory through a reference, so it must be declared before the session
    // and outlive it.
    int made = 0;
    WorldSession ann(
        plain, [&made](const WorldUpgradeRequest&) -> std::unique_ptr<WorldSocket> {
            ++made;
            return nullptr;
        },
        clock);
    ann.connect("alps", token("ann@x", "Ann"));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(ann.connections(), 0);
    EXPECT_EQ(ann.lastError(), "tarvik is not configured in this build.");
    // A base that can give no URL will not improve with time, so the session reports the error and
    // schedules no back-off.
    EXPECT_EQ(clock.pendingCount(), 0u) << "nothing to retry";
}

// Qt reports a refused upgrade only as text, with the server's reason phrase in it.
TEST(URLWorldSocketTest, TheRefusedStatusIsTheStatusCodeAlone)
{
    struct Case {
        const char* error;
        std::optional<int> status;
    };
    // Only the number straight after "code: " counts. A 401 in the reason, as in "403 (Forbidden
    // 401)", must not win, 4010 must not be cut down to 401, and a text without that status phrase
    // gives no status even when 401 appears in it.
    const Case cases[] = {
        {"QWebSocketPrivate::processHandshake: Unhandled http status code: 401 (Unauthorized).", 401},
        {"QWebSocketPrivate::processHandshake: Unhandled http status code: 401 ().", 401},
        {"QWebSocketPrivate::processHandshake: Unhandled http status code: 403 (Forbidden 401).", 403},
        {"QWebSocketPrivate::processHandshake: Unhandled http status code: 503 (401).", 503},
        {"QWebSocketPrivate::processHandshake: Unhandled http status code: 4010 (x).", std::nullopt},
        {"QWebSocketPrivate::processHandshake: Unhandled http status code:  (x).", std::nullopt},
        {"Host 401.example not found", std::nullopt},
        {"The remote host closed the connection (401)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(URLWorldSocket::refusedStatus(QString::fromLatin1(c.error)), c.status) << c.error;
}

TEST_F(WorldSessionTest, OnlyAnUpgradeAnsweredWith401EndsTheSession)
{
    struct Case {
        int status;
        QByteArray reason;
        bool ends;
    };
    // The three refusals that must be retried all carry 401 in their reason phrase, so a session
    // that searched the whole error text would end wrongly on each of them.
    const Case cases[] = {
        {401, "Nope", true},
        {403, "Forbidden 401", false},
        {503, "401", false},
        {500, "HTTP 401 Unauthorized", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.reason.toStdString());
        auto ann = session();
        relay().answerNext(1, c.status, c.reason);
        ann->connect("alps", token("ann@x", "Ann"));
        // Either outcome ends the wait: the session has ended, or one retry is on the clock. The
        // assertions below then tell which of the two it was.
        ASSERT_TRUE(wait([&] { return ann->sessionEnded() || clock.pendingCount() == 1; }));
        EXPECT_EQ(ann->sessionEnded(), c.ends);
        EXPECT_EQ(ann->connections(), 1);
        if (c.ends) {
            EXPECT_EQ(clock.pendingCount(), 0u);
            continue;
        }
        EXPECT_DOUBLE_EQ(*clock.secondsUntilNext(), 1) << "any other refusal is retried";
        // The scripted refusal covered one upgrade only, so the retry that falls due after 1 s
        // meets a normal relay and connects.
        clock.advance(1);
        ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
        // The clock is shared by every round, and the next one waits for a pending count of
        // exactly 1, so no work of this session may remain on it.
        ann->disconnect();
    }
}

TEST_F(WorldSessionTest, TwoRidersSeeEachOthersPositionsAndEmotes)
{
    auto ann = session();
    auto ben = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    ben->connect("alps", token("ben@x", "Ben"));
    // Ben's hello and Ann's notice of his join travel on different sockets and can arrive in
    // either order, so both are awaited. One name is enough because a rider's own name is not in
    // the map.
    ASSERT_TRUE(wait([&] { return ben->isConnected() && ann->names().size() == 1; }));
    EXPECT_EQ(ann->names().at(*ben->you()), "Ben");
    EXPECT_EQ(ben->names().at(*ann->you()), "Ann");

    EXPECT_TRUE(ann->publish(120, 8, 90, false, std::string("DE"), 3.5, false));
    ASSERT_TRUE(wait([&] { return !ben->riders().empty(); }));
    // A reference into Ben's own rider list, valid only until that list changes. It is not used
    // after the next wait, during which new frames may be handled.
    const WorldRemoteRider& seen = ben->riders().front();
    EXPECT_EQ(seen.id, *ann->you());
    EXPECT_DOUBLE_EQ(seen.distanceMeters, 120);
    EXPECT_DOUBLE_EQ(seen.speedMetersPerSecond, 8);
    EXPECT_EQ(ben->countries().at(seen.id), "DE");
    EXPECT_EQ(ben->efforts().at(seen.id), 3.5);
    // 2 s at 8 m/s on top of 120 m gives 136 m; the 2 s lie within the 3 s limit on moving a rider
    // ahead.
    EXPECT_EQ(ben->courseMeters(clock.now().addingSeconds(2)), (std::vector<double> {136}));

    EXPECT_TRUE(ben->sendEmote(RideEmote::wave, {*ann->you()}));
    ASSERT_TRUE(wait([&] { return ann->emotes().latest().has_value(); }));
    EXPECT_EQ(ann->emotes().latest()->from, *ben->you());
    EXPECT_EQ(ann->emotes().latest()->emote, RideEmote::wave);

    ben->disconnect();
    // Ben never published a position, so it is his name from the join that has to go when the
    // relay tells Ann he left.
    ASSERT_TRUE(wait([&] { return ann->names().empty(); }));
    EXPECT_TRUE(ann->riders().empty());
}

// Riders who share a room have met: after the ride each finds the other among the friend
// suggestions, and a rider of another room is not there.
TEST_F(WorldSessionTest, RidersWhoShareARoomAreSuggestedToEachOtherAfterTheRide)
{
    const std::string annToken = token("ann@x", "Ann");
    const std::string benToken = token("ben@x", "Ben");
    const std::string cyToken = token("cy@x", "Cy");
    auto ann = session();
    auto ben = session();
    auto cy = session();
    ann->connect("alps", annToken);
    // Cy rides at the same time but in another room, which shows that sharing the room is what
    // counts, not being connected together.
    cy->connect("dolomites", cyToken);
    ASSERT_TRUE(wait([&] { return ann->isConnected() && cy->isConnected(); }));
    ben->connect("alps", benToken);
    ASSERT_TRUE(wait([&] { return ben->isConnected() && ann->names().size() == 1; }));
    // Asks the backend directly, with the rider's own bearer token, for the people met since a
    // fixed time. No reply gives an empty list.
    const auto suggested = [this](const std::string& token) {
        const auto reply = backend.respond(localbackend::LocalBackend::request(
            "GET", "/v1/me/friend-suggestions?since=2023-11-14T22:00:00Z",
            {{"authorization", QByteArray::fromStdString("Bearer " + token)}}, {}));
        std::vector<std::string> names;
        if (!reply)
            return names;
        const Json body = Json::parse(reply->body.toStdString());
        for (const auto& person : body["suggestions"])
            names.push_back(person["name"].get<std::string>());
        return names;
    };
    EXPECT_EQ(suggested(annToken), (std::vector<std::string> {"Ben"}));
    EXPECT_EQ(suggested(benToken), (std::vector<std::string> {"Ann"}));
    EXPECT_TRUE(suggested(cyToken).empty());
}

TEST_F(WorldSessionTest, PublishingKeepsItsSpacing)
{
    auto ann = session();
    EXPECT_FALSE(ann->publish(1, 1, 1, false, std::nullopt, std::nullopt, false)) << "nothing before hello";
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    EXPECT_TRUE(ann->publish(10, 3, 80, false, std::nullopt, 2.0, true));
    clock.advance(0.2);
    EXPECT_FALSE(ann->publish(11, 3, 80, false, std::nullopt, 2.0, false)) << "0.2 s after the last";
    clock.advance(0.1);
    EXPECT_TRUE(ann->publish(11, 3, 80, false, std::nullopt, 2.0, false));
    clock.advance(1);
    EXPECT_FALSE(ann->publish(11, 3, 80, false, std::nullopt, 2.5, false)) << "moving: a new effort alone waits";
    clock.advance(4);
    EXPECT_TRUE(ann->publish(11, 3, 80, false, std::nullopt, 2.5, false)) << "the 5 s repeat";
    clock.advance(1);
    // Only the effort differs from the last send in content, as at 1.3 s, but a speed of 0 lets
    // the change go out after 1 s instead of waiting for the 5 s repeat.
    EXPECT_TRUE(ann->publish(11, 0, 80, false, std::nullopt, 3.0, false)) << "standing still: at once";

    // Four calls returned true, so four frames must arrive; the refused ones must leave no trace
    // at the relay.
    ASSERT_TRUE(wait([&] { return relay().received().size() == 4; }));
    const auto first = nlohmann::json::parse(relay().received()[0]);
    EXPECT_EQ(first["w"], true);
    EXPECT_TRUE(first["country"].is_null());
    const auto second = nlohmann::json::parse(relay().received()[1]);
    // A false warm-up flag is left out of the frame rather than sent as false, while a country
    // that is not known goes out as null.
    EXPECT_FALSE(second.contains("w"));
    EXPECT_FALSE(second.contains("st")) << "no event, no stamp";
}

TEST_F(WorldSessionTest, EmotesGoToAtMostTwentyAndRestBetweenSends)
{
    auto ann = session();
    auto ben = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ben->connect("alps", token("ben@x", "Ben"));
    ASSERT_TRUE(wait([&] { return ann->isConnected() && ben->isConnected(); }));
    const uint32_t b = *ben->you();
    // Ann's own id comes first, followed by the 25 ids 100 to 124. Her id has to be removed before
    // the list is cut to 20, leaving 100 to 119; cutting first would leave 19.
    std::vector<uint32_t> many {*ann->you()};
    for (uint32_t i = 100; i < 125; ++i)
        many.push_back(i);
    EXPECT_TRUE(ann->sendEmote(RideEmote::fire, many));
    ASSERT_TRUE(ann->emotes().sent());
    EXPECT_EQ(ann->emotes().sent()->to.size(), 20u);
    EXPECT_EQ(ann->emotes().sent()->to.front(), 100u) << "never to oneself";
    clock.advance(0.2);
    EXPECT_FALSE(ann->sendEmote(RideEmote::gg, {b})) << "0.3 s between sends";
    clock.advance(0.15);
    // 0.35 s after the first send, counted from that send and not from the refused try at 0.2 s.
    EXPECT_TRUE(ann->sendEmote(RideEmote::gg, {b}));
    clock.advance(4);
    EXPECT_FALSE(ann->sendEmote(RideEmote::gg, {b})) << "4 s after the last to that rider";
    // The rest for one rider is 5 s from the last emote sent to them: 4 s have passed, so 1 s is
    // left. The refused try just above must not start it again. The tolerance covers rounding in
    // the added-up clock steps.
    EXPECT_NEAR(ann->emotes().nextSend({b}).secondsSince(clock.now()), 1, 1e-6);
}

TEST_F(WorldSessionTest, ReconnectsAfterOneTwoFourEightSixteenThenThirtySeconds)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    relay().setDown(true);
    relay().dropAll();
    // Each failed attempt doubles the wait, and 16 doubled to 32 is held at 30; the second 30
    // shows that it stays there.
    for (const double expected : {1, 2, 4, 8, 16, 30, 30}) {
        ASSERT_TRUE(wait([&] { return clock.pendingCount() == 1; })) << expected;
        EXPECT_FALSE(ann->isConnected());
        EXPECT_DOUBLE_EQ(*clock.secondsUntilNext(), expected);
        const int before = ann->connections();
        clock.advance(expected);
        EXPECT_EQ(ann->connections(), before + 1);
        // The next retry is scheduled only once the running attempt has failed, so nothing is
        // pending straight after the step. There is never a second timer beside an open attempt.
        EXPECT_EQ(clock.pendingCount(), 0u);
    }
    ASSERT_TRUE(wait([&] { return clock.pendingCount() == 1; }));
    relay().setDown(false);
    clock.advance(30);
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    relay().dropAll();
    ASSERT_TRUE(wait([&] { return clock.pendingCount() == 1; }));
    EXPECT_DOUBLE_EQ(*clock.secondsUntilNext(), 1) << "a handled hello brings the wait back to 1 s";
    EXPECT_FALSE(ann->lastError().value_or("").empty());

    ann->disconnect();
    EXPECT_EQ(clock.pendingCount(), 0u) << "disconnect during the back-off ends the loop";
    const int made = ann->connections();
    // 60 s is twice the longest wait, so a retry left behind by disconnect() would have fired by
    // now.
    clock.advance(60);
    EXPECT_EQ(ann->connections(), made);
}

TEST_F(WorldSessionTest, TheRelayEndingTheSessionStopsTheLoop)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    relay().closeAll(WorldRelay::sessionEnded);
    ASSERT_TRUE(wait([&] { return ann->sessionEnded(); }));
    // With nothing on the clock no further attempt can start, unlike after a dropped connection,
    // which leaves one retry pending.
    EXPECT_EQ(clock.pendingCount(), 0u);
    EXPECT_FALSE(ann->isConnected());

    // An upgrade refused with HTTP 401 ends it the same way.
    auto ben = session();
    relay().refuseNext(1);
    ben->connect("alps", token("ben@x", "Ben"));
    ASSERT_TRUE(wait([&] { return ben->sessionEnded(); }));
    EXPECT_EQ(ben->connections(), 1);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(WorldSessionTest, HostileFramesAreDroppedAndTheSessionKeepsRunning)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    std::string thousands = R"({"t":"hello","you":1,"riders":[)";
    // Ids 2 to 4999 make 4998 riders in one hello, far over the cap of 1000. The comma goes before
    // every entry but the first, so the frame is valid JSON and it is the number of riders that is
    // tested.
    for (int i = 2; i < 5000; ++i)
        thousands += (i > 2 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"d":1})";
    thousands += "]}";
    // Each sample goes wrong in its own way: no JSON, no object, a number too large for a double,
    // an id given as text, an unknown type, a missing id, brackets nested 524288 deep, and an
    // emote name that does not exist.
    const std::string hostile[] = {
        "not json",
        "[1,2,3]",
        R"({"t":"pos","id":5,"d":1e400})",
        R"({"t":"pos","id":"5","d":1})",
        R"({"t":"bogus"})",
        R"({"t":"leave"})",
        std::string(1 << 19, '['),
        R"({"t":"emote","from":9,"e":"boom"})",
    };
    for (const std::string& text : hostile)
        relay().sendRaw("alps", text);
    relay().sendRaw("alps", R"({"t":"join","id":9,"name":")" + std::string(1 << 20, 'x') + "\"}");
    relay().sendRaw("alps", thousands);
    // The room is full: a rider past the cap waits until one leaves.
    relay().sendRaw("alps", R"({"t":"pos","id":99999,"d":7})");
    relay().sendRaw("alps", R"({"t":"leave","id":2})");
    relay().sendRaw("alps", R"({"t":"pos","id":99999,"d":8})");
    // The last frame sent doubles as the end mark. The position with d 7 met a full room and is
    // not kept for later; after id 2 leaves, the one with d 8 gets the place, so a distance of 7
    // would mean the cap had let the first one in.
    ASSERT_TRUE(wait([&] { return ann->rider(99999) != nullptr; }));
    EXPECT_EQ(ann->riders().size(), WorldSession::maxRiders);
    EXPECT_DOUBLE_EQ(ann->rider(99999)->distanceMeters, 8);
    EXPECT_TRUE(ann->isConnected());
    EXPECT_EQ(WorldSessionInternals::refusedFrames(*ann), 8);
    EXPECT_FALSE(ann->emotes().latest());
}

// A hostile relay names riders without end: the session keeps at most the cap, whatever message
// names them. A rider who has only joined is never pruned: the roster's count bounds them, and
// room comes as riders leave. One placed on the course goes 15 s after its last position.
TEST_F(WorldSessionTest, AFloodOfJoinsKeepsTheCapUntilRidersLeave)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    // 8000 joins for 1000 places: ids 1000 to 1999 are kept and the other 7000 are counted as
    // refused.
    for (int id = 1000; id < 9000; ++id) {
        relay().sendRaw("alps", R"({"t":"join","id":)" + std::to_string(id) + R"(,"name":"N)" + std::to_string(id) + R"(","userId":"u","slot":4,"rookie":true})");
    }
    // The cancelled event serves as an end mark: once it shows, every join sent before it has been
    // handled.
    relay().sendRaw("alps", R"({"t":"event","cancelled":true})");
    ASSERT_TRUE(wait([&] { return ann->eventCancelled(); }));
    EXPECT_EQ(ann->names().size(), WorldSession::maxRiders);
    EXPECT_EQ(ann->startSlots().size(), WorldSession::maxRiders);
    EXPECT_EQ(ann->seen().size(), WorldSession::maxRiders);
    EXPECT_EQ(ann->names().rbegin()->first, 1999u) << "the first thousand";
    EXPECT_EQ(WorldSessionInternals::refusedFrames(*ann), 7000);

    clock.advance(10);
    relay().sendRaw("alps", R"({"t":"pos","id":1501,"d":40})");
    ASSERT_TRUE(wait([&] { return ann->rider(1501) != nullptr; }));
    // 15.01 s after the joins but only 5.01 s after the position of 1501, so nobody may go yet:
    // the joined riders have no position to grow old, and his is still recent.
    clock.advance(5.01);
    ann->prune(clock.now());
    EXPECT_EQ(ann->names().size(), WorldSession::maxRiders) << "the joined riders stay however long";
    EXPECT_EQ(ann->startSlots().size(), WorldSession::maxRiders);
    EXPECT_EQ(ann->rookies().size(), WorldSession::maxRiders);
    // Brings the position of 1501 to an age of 15.02 s, just past the limit.
    clock.advance(0.01 + 10);
    ann->prune(clock.now());
    EXPECT_TRUE(ann->riders().empty()) << "the placed rider goes 15 s after his position";
    EXPECT_FALSE(ann->names().count(1501));
    EXPECT_EQ(ann->names().size(), WorldSession::maxRiders - 1);

    // Pruning 1501 left one place. 12345 takes it, 12346 finds the roster full, and the leave of
    // 1000 makes room for 12347. The wait on 12347 covers all four frames.
    relay().sendRaw("alps", R"({"t":"join","id":12345})");
    relay().sendRaw("alps", R"({"t":"join","id":12346})");
    relay().sendRaw("alps", R"({"t":"leave","id":1000})");
    relay().sendRaw("alps", R"({"t":"join","id":12347})");
    ASSERT_TRUE(wait([&] { return ann->names().count(12347); })) << "room again as a rider leaves";
    EXPECT_TRUE(ann->names().count(12345)) << "room where the pruned rider was";
    EXPECT_FALSE(ann->names().count(12346)) << "the roster was full";
    EXPECT_EQ(ann->names().size(), WorldSession::maxRiders);
}

TEST_F(WorldSessionTest, PositionsPastTheCapAreDroppedAndRidersAreFoundByID)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    for (int id = 10; id < 3010; ++id)
        relay().sendRaw("alps", R"({"t":"pos","id":)" + std::to_string(id) + R"(,"d":)" + std::to_string(id) + R"(,"country":"DE","wkg":3,"w":true})");
    relay().sendRaw("alps", R"({"t":"event","cancelled":true})");
    ASSERT_TRUE(wait([&] { return ann->eventCancelled(); }));
    EXPECT_EQ(ann->riders().size(), WorldSession::maxRiders);
    // A refused position must not leave its country, effort or warm-up mark behind either, or
    // these maps would grow past the cap while the rider list kept to it.
    EXPECT_EQ(ann->countries().size(), WorldSession::maxRiders);
    EXPECT_EQ(ann->efforts().size(), WorldSession::maxRiders);
    EXPECT_EQ(ann->warmingUp().size(), WorldSession::maxRiders);
    EXPECT_EQ(ann->riders().back().id, 1009u);
    EXPECT_FALSE(ann->rider(1010));

    // Leaving from the middle keeps the others in order and each found under its own id.
    relay().sendRaw("alps", R"({"t":"leave","id":500})");
    // Ids 10 to 1009 sit at places 0 to 999, so 500 is at 490 and its leaving moves 501 from 491
    // to 490. The id lookup has to shift with the list, or this position would land on a
    // neighbour. The new rider 1010 goes to the end.
    relay().sendRaw("alps", R"({"t":"pos","id":501,"d":7})");
    relay().sendRaw("alps", R"({"t":"pos","id":1010,"d":6})");
    ASSERT_TRUE(wait([&] { return ann->rider(1010) != nullptr; }));
    EXPECT_FALSE(ann->rider(500));
    EXPECT_EQ(ann->riders().size(), WorldSession::maxRiders);
    EXPECT_DOUBLE_EQ(ann->rider(501)->distanceMeters, 7);
    EXPECT_DOUBLE_EQ(ann->rider(1009)->distanceMeters, 1009);
    EXPECT_EQ(ann->riders()[490].id, 501u);
    EXPECT_EQ(ann->riders().back().id, 1010u);
}

// Emotes come only from riders the session knows. Pruning a rider forgets the emote received from
// it; a rider who joined without a position keeps name, start slot and emotes past 15 s.
TEST_F(WorldSessionTest, EmotesOnlyFromRidersTheSessionKnowsAndKeptPastAPrune)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    // Nothing has named 77 yet, so this emote is dropped. 79 is known by its position and 78 by
    // its join, which is enough for theirs to count.
    relay().sendRaw("alps", R"({"t":"emote","from":77,"e":"wave"})");
    relay().sendRaw("alps", R"({"t":"join","id":78,"name":"Eve","slot":2})");
    relay().sendRaw("alps", R"({"t":"pos","id":79,"d":10})");
    relay().sendRaw("alps", R"({"t":"emote","from":79,"e":"gg"})");
    relay().sendRaw("alps", R"({"t":"emote","from":78,"e":"fire"})");
    ASSERT_TRUE(wait([&] { return ann->emotes().latest().has_value() && ann->emotes().latest()->from == 78; }));
    EXPECT_EQ(ann->emotes().received().size(), 2u) << "none from a rider never seen";

    clock.advance(15.01);
    ann->prune(clock.now());
    EXPECT_TRUE(ann->riders().empty()) << "the placed rider is pruned";
    EXPECT_EQ(ann->emotes().received().size(), 1u) << "the pruned rider's emote goes";
    EXPECT_FALSE(ann->emotes().received().count(79));
    ASSERT_TRUE(ann->emotes().latest());
    EXPECT_EQ(ann->emotes().latest()->from, 78u);
    EXPECT_EQ(ann->names().at(78), "Eve") << "a rider in the pen keeps her name";
    EXPECT_EQ(ann->startSlots().at(78), 2);
    // A further minute changes nothing for a rider without a position; only a leave removes her
    // here.
    clock.advance(60);
    ann->prune(clock.now());
    EXPECT_EQ(ann->names().at(78), "Eve");
    relay().sendRaw("alps", R"({"t":"emote","from":78,"e":"wave"})");
    ASSERT_TRUE(wait([&] { return ann->emotes().latest()->emote == RideEmote::wave; })) << "her emotes still count";
    relay().sendRaw("alps", R"({"t":"leave","id":78})");
    ASSERT_TRUE(wait([&] { return !ann->names().count(78); })) << "she goes when she leaves";
}

// Round after round of riders who emote and go stale: the emotes received stay those of riders
// still known, never piling up past the riders a session holds.
TEST_F(WorldSessionTest, EmotesOfPrunedRidersDoNotPileUpOverRounds)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    constexpr int rounds = 4;
    constexpr int riders = 50;
    for (int round = 0; round < rounds; ++round) {
        // Every round uses fresh ids: 100 to 149, then 150 to 199, and so on. The 200 riders in
        // total stay well below the cap, so it is pruning and not the cap that keeps the emotes at
        // 50.
        const int first = 100 + round * riders;
        for (int id = first; id < first + riders; ++id) {
            relay().sendRaw("alps", "{\"t\":\"pos\",\"id\":" + std::to_string(id) + ",\"d\":10}");
            relay().sendRaw("alps", "{\"t\":\"emote\",\"from\":" + std::to_string(id) + ",\"e\":\"wave\"}");
        }
        const auto last = static_cast<uint32_t>(first + riders - 1);
        // The emote of the last rider is the last frame of the round, so the other 49 have been
        // handled when it shows up.
        ASSERT_TRUE(wait([&] { return ann->emotes().received().count(last) == 1; }));
        EXPECT_EQ(ann->emotes().received().size(), std::size_t(riders)) << "round " << round;
        clock.advance(15.01);
        ann->prune(clock.now());
        EXPECT_TRUE(ann->emotes().received().empty()) << "round " << round;
    }
}

TEST_F(WorldSessionTest, PositionsAreAgedByTheirStampAndPrunedAfterFifteenSeconds)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    // The stamps in the frames are Unix milliseconds, taken from the fixture's clock so that the
    // ages come out exact.
    const double now = clock.now().unixSeconds() * 1000;
    relay().sendRaw("alps", R"({"t":"join","id":5,"name":"Eve","slot":3})");
    relay().sendRaw("alps", R"({"t":"pos","id":5,"d":100,"v":10,"st":)" + std::to_string(now - 2000) + "}");
    // The stamp is 7 s old, but at most 3 s of speed are added: 100 + 3 × 10 = 130. The 2 s old
    // stamp of rider 5 counts in full and gives 120.
    relay().sendRaw("alps", R"({"t":"pos","id":6,"d":100,"v":10,"at":)" + std::to_string(now - 7000) + "}");
    // A paused rider stays at 100 whatever the stamp says. The effort of 45 and the lower-case
    // country are refused on their own, without costing the rider the position.
    relay().sendRaw("alps", R"({"t":"pos","id":7,"d":100,"v":10,"p":true,"wkg":45,"country":"de","at":)" + std::to_string(now - 2000) + "}");
    ASSERT_TRUE(wait([&] { return ann->riders().size() == 3; }));
    EXPECT_DOUBLE_EQ(ann->riders()[0].distanceMeters, 120);
    EXPECT_DOUBLE_EQ(ann->riders()[1].distanceMeters, 130);
    EXPECT_DOUBLE_EQ(ann->riders()[2].distanceMeters, 100);
    EXPECT_FALSE(ann->efforts().count(7));
    EXPECT_FALSE(ann->countries().count(7));
    EXPECT_EQ(ann->startSlots().at(5), 3);

    clock.advance(15);
    ann->prune(clock.now());
    // The limit is strict, so at exactly 15 s all three remain. Age runs from the local arrival
    // and not from the stamp; otherwise rider 6, already 7 s old on arrival, would be gone by now.
    EXPECT_EQ(ann->riders().size(), 3u);
    clock.advance(0.01);
    ann->prune(clock.now());
    EXPECT_TRUE(ann->riders().empty());
    // Rider 5 had joined by name, but once placed on the course the rider goes as a whole, with
    // name and start slot.
    EXPECT_FALSE(ann->names().count(5));
    EXPECT_FALSE(ann->startSlots().count(5));
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

TEST_F(WorldSessionTest, TheRelaysOwnPortServesTheSameRoomsAndLiveFeedStillAnswers)
{
    // One session goes to the relay's own port and the other through the backend. They can see
    // each other only if both ways lead to the same rooms.
    WorldSession direct(relay().url(), factory(), clock);
    auto viaBackend = session();
    direct.connect("alps", token("ann@x", "Ann"));
    viaBackend->connect("alps", token("ben@x", "Ben"));
    ASSERT_TRUE(wait([&] { return direct.isConnected() && viaBackend->names().size() == 1; }));
    EXPECT_EQ(viaBackend->names().begin()->second, "Ann");

    // A plain GET under the same prefix is no upgrade: the backend answers it itself.
    QNetworkAccessManager network;
    QNetworkRequest get(backend.url(QStringLiteral("v1/world/live?route=alps")));
    get.setSslConfiguration(URLWorldSocket::tls(backend.caFile()));
    // The caller owns the reply. It is declared after the network manager and so destroyed before
    // it.
    std::unique_ptr<QNetworkReply> reply(network.get(get));
    ASSERT_TRUE(wait([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(reply->readAll().contains("\"routeId\":\"alps\""));
}

} // namespace
} // namespace tarvik
