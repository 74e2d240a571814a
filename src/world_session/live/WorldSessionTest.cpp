#include "world_session/live/WorldRelayFixture.h"

#include "world_session/WorldRelay.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <nlohmann/json.hpp>

namespace tarvik {
namespace {

using WorldSessionTest = WorldRelayTest;

TEST(WorldSessionURLTest, SocketURLKeepsTheBaseAndEncodesTheRoom)
{
    struct Case {
        const char* base;
        std::string room;
        const char* url;
    };
    const Case cases[] = {
        {"http://localhost:8080/", "alps", "ws://localhost:8080/v1/world/alps"},
        {"https://h.example/api", "alps", "wss://h.example/api/v1/world/alps"},
        {"ftp://h.example", "alps", "wss://h.example/v1/world/alps"},
        {"https://h.example/", "event:abc", "wss://h.example/v1/world/event%3Aabc"},
        {"https://h.example/", "a/../b?x#y", "wss://h.example/v1/world/a%2F..%2Fb%3Fx%23y"},
    };
    for (const Case& c : cases) {
        const auto url = WorldSession::socketURL(QUrl(c.base), c.room);
        ASSERT_TRUE(url) << c.base << " " << c.room;
        EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(), c.url);
    }
    for (const char* room : {".", "..", ""})
        EXPECT_FALSE(WorldSession::socketURL(QUrl("https://h.example/"), room)) << room;
}

TEST_F(WorldSessionTest, TwoRidersSeeEachOthersPositionsAndEmotes)
{
    auto ann = session();
    auto ben = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    ben->connect("alps", token("ben@x", "Ben"));
    ASSERT_TRUE(wait([&] { return ben->isConnected() && ann->names().size() == 1; }));
    EXPECT_EQ(ann->names().at(*ben->you()), "Ben");
    EXPECT_EQ(ben->names().at(*ann->you()), "Ann");

    EXPECT_TRUE(ann->publish(120, 8, 90, false, std::string("DE"), 3.5, false));
    ASSERT_TRUE(wait([&] { return !ben->riders().empty(); }));
    const WorldRemoteRider& seen = ben->riders().front();
    EXPECT_EQ(seen.id, *ann->you());
    EXPECT_DOUBLE_EQ(seen.distanceMeters, 120);
    EXPECT_DOUBLE_EQ(seen.speedMetersPerSecond, 8);
    EXPECT_EQ(ben->countries().at(seen.id), "DE");
    EXPECT_EQ(ben->efforts().at(seen.id), 3.5);
    EXPECT_EQ(ben->courseMeters(clock.now().addingSeconds(2)), (std::vector<double> {136}));

    EXPECT_TRUE(ben->sendEmote(RideEmote::wave, {*ann->you()}));
    ASSERT_TRUE(wait([&] { return ann->emotes().latest().has_value(); }));
    EXPECT_EQ(ann->emotes().latest()->from, *ben->you());
    EXPECT_EQ(ann->emotes().latest()->emote, RideEmote::wave);

    ben->disconnect();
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
    cy->connect("dolomites", cyToken);
    ASSERT_TRUE(wait([&] { return ann->isConnected() && cy->isConnected(); }));
    ben->connect("alps", benToken);
    ASSERT_TRUE(wait([&] { return ben->isConnected() && ann->names().size() == 1; }));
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
    EXPECT_TRUE(ann->publish(11, 0, 80, false, std::nullopt, 3.0, false)) << "standing still: at once";

    ASSERT_TRUE(wait([&] { return relay().received().size() == 4; }));
    const auto first = nlohmann::json::parse(relay().received()[0]);
    EXPECT_EQ(first["w"], true);
    EXPECT_TRUE(first["country"].is_null());
    const auto second = nlohmann::json::parse(relay().received()[1]);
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
    EXPECT_TRUE(ann->sendEmote(RideEmote::gg, {b}));
    clock.advance(4);
    EXPECT_FALSE(ann->sendEmote(RideEmote::gg, {b})) << "4 s after the last to that rider";
    EXPECT_NEAR(ann->emotes().nextSend({b}).secondsSince(clock.now()), 1, 1e-6);
}

TEST_F(WorldSessionTest, ReconnectsAfterOneTwoFourEightSixteenThenThirtySeconds)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    relay().setDown(true);
    relay().dropAll();
    for (const double expected : {1, 2, 4, 8, 16, 30, 30}) {
        ASSERT_TRUE(wait([&] { return clock.pendingCount() == 1; })) << expected;
        EXPECT_FALSE(ann->isConnected());
        EXPECT_DOUBLE_EQ(*clock.secondsUntilNext(), expected);
        const int before = ann->connections();
        clock.advance(expected);
        EXPECT_EQ(ann->connections(), before + 1);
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
    for (int i = 2; i < 5000; ++i)
        thousands += (i > 2 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"d":1})";
    thousands += "]}";
    const std::string hostile[] = {
        "not json", "[1,2,3]", R"({"t":"pos","id":5,"d":1e400})", R"({"t":"pos","id":"5","d":1})",
        R"({"t":"bogus"})", R"({"t":"leave"})", std::string(1 << 19, '['), R"({"t":"emote","from":9,"e":"boom"})",
    };
    for (const std::string& text : hostile)
        relay().sendRaw("alps", text);
    relay().sendRaw("alps", R"({"t":"join","id":9,"name":")" + std::string(1 << 20, 'x') + "\"}");
    relay().sendRaw("alps", thousands);
    relay().sendRaw("alps", R"({"t":"pos","id":99999,"d":7})");
    ASSERT_TRUE(wait([&] { return ann->riders().size() == 1 + WorldMessageDecoder::maxRiders; }));
    EXPECT_TRUE(ann->isConnected());
    EXPECT_EQ(ann->refusedFrames(), 7);
    EXPECT_FALSE(ann->emotes().latest());
}

TEST_F(WorldSessionTest, PositionsAreAgedByTheirStampAndPrunedAfterFifteenSeconds)
{
    auto ann = session();
    ann->connect("alps", token("ann@x", "Ann"));
    ASSERT_TRUE(wait([&] { return ann->isConnected(); }));
    const double now = clock.now().unixSeconds() * 1000;
    relay().sendRaw("alps", R"({"t":"join","id":5,"name":"Eve","slot":3})");
    relay().sendRaw("alps", R"({"t":"pos","id":5,"d":100,"v":10,"st":)" + std::to_string(now - 2000) + "}");
    relay().sendRaw("alps", R"({"t":"pos","id":6,"d":100,"v":10,"at":)" + std::to_string(now - 7000) + "}");
    relay().sendRaw("alps", R"({"t":"pos","id":7,"d":100,"v":10,"p":true,"wkg":45,"country":"de","at":)"
                                + std::to_string(now - 2000) + "}");
    ASSERT_TRUE(wait([&] { return ann->riders().size() == 3; }));
    EXPECT_DOUBLE_EQ(ann->riders()[0].distanceMeters, 120);
    EXPECT_DOUBLE_EQ(ann->riders()[1].distanceMeters, 130);
    EXPECT_DOUBLE_EQ(ann->riders()[2].distanceMeters, 100);
    EXPECT_FALSE(ann->efforts().count(7));
    EXPECT_FALSE(ann->countries().count(7));
    EXPECT_EQ(ann->startSlots().at(5), 3);

    clock.advance(15);
    ann->prune(clock.now());
    EXPECT_EQ(ann->riders().size(), 3u);
    clock.advance(0.01);
    ann->prune(clock.now());
    EXPECT_TRUE(ann->riders().empty());
    EXPECT_FALSE(ann->names().count(5));
    EXPECT_FALSE(ann->startSlots().count(5));
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

TEST_F(WorldSessionTest, TheRelaysOwnPortServesTheSameRoomsAndLiveFeedStillAnswers)
{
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
    std::unique_ptr<QNetworkReply> reply(network.get(get));
    ASSERT_TRUE(wait([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(reply->readAll().contains("\"routeId\":\"alps\""));
}

} // namespace
} // namespace tarvik
