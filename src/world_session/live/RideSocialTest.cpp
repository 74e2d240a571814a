#include "world_session/live/testing/WorldRelayFixture.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "world_session/RideWithOthersSetting.h"
#include "world_session/WorldRelay.h"
#include "world_session/live/RideSocial.h"

#include <nlohmann/json.hpp>

namespace tarvik {
namespace {

// The ride in progress as the social tick sees it, with what the tick did to it.
class FakeSocialRide final : public SocialRide {
public:
    // Tests edit this directly, and the next tick sees the change through view().
    View ride;
    std::optional<std::string> restored;
    std::vector<double> holds, places;
    int releases = 0;
    Bunch bunch;
    std::function<void()> hook;

    // Starts as a running, unpaused ride at 8 m/s with 300 W and 90 rpm, so a test changes only
    // what it is about.
    FakeSocialRide(const std::string& route, double distance)
    {
        ride.status = Status::active;
        ride.hasEngine = true;
        ride.routeID = route;
        ride.lengthMeters = 5000;
        ride.routeDistanceMeters = distance;
        ride.routeSpeedMPS = 8;
        ride.hasState = true;
        ride.stateDistanceMeters = distance;
        ride.latest = TrainerSample {};
        ride.latest->powerWatts = 300;
        ride.latest->cadenceRPM = 90;
        ride.hasStarted = true;
        ride.engineStarted = true;
    }
    View view() const override { return ride; }
    // Hands the id out once, as the controller's adapter does.
    std::optional<std::string> takeRestoredEventID() override { return std::exchange(restored, std::nullopt); }
    void hold(double m) override
    {
        // The tick holds again every time while on the line; equal distances in a row are recorded
        // once, so the list shows changes and not ticks.
        if (holds.empty() || holds.back() != m)
            holds.push_back(m);
    }
    void place(double m) override { places.push_back(m); }
    void release() override { ++releases; }
    void setBunch(Bunch b) override { bunch = std::move(b); }
    void setOnRideSecond(std::function<void()> h) override { hook = std::move(h); }
};

struct Rider {
    FakeSocialRide ride;
    std::shared_ptr<InMemoryKeyValueStore> defaults = std::make_shared<InMemoryKeyValueStore>();
    std::optional<std::string> token;
    int refreshes = 0;
    // Declared last and so destroyed first: its destructor still calls into `ride`.
    std::unique_ptr<RideSocial> social;

    Rider(WorldRelayTest& test, const std::string& route, double distance) : ride(route, distance) {}
};

class RideSocialTest : public WorldRelayTest {
protected:
    std::unique_ptr<Rider> rider(const std::string& email, const std::string& route, double distance)
    {
        auto r = std::make_unique<Rider>(*this, route, distance);
        r->token = token(email, email.substr(0, email.find('@')));
        RideSocial::Inputs in;
        in.ride = &r->ride;
        // The lambdas keep this pointer. It stays valid when the unique_ptr is returned, because
        // the Rider itself does not move.
        Rider* raw = r.get();
        in.token = [raw] { return raw->token; };
        in.refreshSession = [raw] { ++raw->refreshes; };
        in.defaults = r->defaults;
        // 75 kg turns the 300 W of the ride into 4 W/kg.
        in.riderMetadata = [] { return RideSocial::RiderMetadata {75, std::string("NL")}; };
        r->social = std::make_unique<RideSocial>(std::move(in), backend.baseURL(), factory(), clock);
        return r;
    }
    // Searches from the newest frame back and gives a null value when no position has been sent,
    // which callers wait on.
    static nlohmann::json lastPosition(const std::vector<std::string>& frames)
    {
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            auto j = nlohmann::json::parse(*it);
            if (j["t"] == "pos")
                return j;
        }
        return {};
    }
};

TEST_F(RideSocialTest, TwoRidersRideTogetherOnTheirCourse)
{
    auto ann = rider("ann@x", "alps", 100);
    auto ben = rider("ben@x", "alps", 80);
    ann->social->start();
    ben->social->start();
    ASSERT_TRUE(ann->ride.hook) << "the ride-second hook is installed";
    // Runs the first tick, which is due without moving the clock.
    clock.runDue();
    ASSERT_TRUE(wait([&] { return ann->social->session().isConnected() && ben->social->session().isConnected(); }));
    EXPECT_EQ(ann->social->connectedTo()->first, "alps");
    // The first tick only opened the connections; this one sends the positions.
    clock.advance(0.5);
    ASSERT_TRUE(wait([&] { return ann->social->session().riders().size() == 1 && ben->social->session().riders().size() == 1; }));

    const auto rows = ann->social->nearbyRows(std::nullopt, 100, std::string("NL"), 4.0, std::nullopt, clock.now());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "You");
    EXPECT_EQ(rows[1].name, "ben");
    // The clock has not moved since ben's position came, so no travel is added: 80 m less ann's
    // 100 m.
    EXPECT_DOUBLE_EQ(rows[1].gap, -20);
    EXPECT_EQ(rows[1].country, "NL");
    EXPECT_EQ(rows[1].wattsPerKG, 4.0) << "300 W at 75 kg";
    // Without a call-up the riders pass through with their ids and lanes unchanged.
    EXPECT_EQ(ann->social->worldRiders(), ann->social->session().riders());
    EXPECT_EQ(ann->social->worldSnapshot().session.names.begin()->second, "ben");

    ann->social->stop();
    EXPECT_FALSE(ann->ride.hook);
    // Leaving is seen by the other side too: ben's list empties.
    ASSERT_TRUE(wait([&] { return ben->social->session().riders().empty(); }));
}

TEST_F(RideSocialTest, WhoIsSharedAndWhere)
{
    auto ann = rider("ann@x", "alps", 100);
    // The setting is stored as text; an absent key, as after the remove() below, lets the rider
    // in.
    ann->defaults->write(RideWithOthersSetting::key, "false");
    ann->social->tick();
    EXPECT_FALSE(ann->social->connectedTo()) << "switch off, no event";

    ann->social->setEventID(std::string("Spring-RIDE"));
    ann->social->tick();
    ASSERT_TRUE(ann->social->connectedTo());
    // The event overrides the switch, and its id is lower-cased for the room.
    EXPECT_EQ(ann->social->connectedTo()->first, "event:spring-ride");
    ann->social->setEventID(std::nullopt);
    ann->social->tick();
    EXPECT_FALSE(ann->social->connectedTo()) << "turned off while connected: the next tick leaves";

    ann->defaults->remove(RideWithOthersSetting::key);
    ann->ride.ride.routeID = "gpx-mine";
    ann->social->tick();
    EXPECT_FALSE(ann->social->connectedTo()) << "own courses are never shared";
    ann->ride.ride.routeID = "alps";
    ann->ride.ride.isSimulation = true;
    ann->social->tick();
    EXPECT_FALSE(ann->social->connectedTo()) << "simulation rides only with their setting";
    // The course and sharing setting were fine already; this one key is what lets the simulation
    // in.
    ann->defaults->write(RideWithOthersSetting::simulationKey, "true");
    ann->social->tick();
    EXPECT_TRUE(ann->social->connectedTo());

    // Counted before the tick, so the checks below depend only on what the tick adds.
    const int made = ann->social->session().connections();
    ann->social->tick();
    EXPECT_EQ(ann->social->session().connections(), made) << "same room and token: one connection";
    ann->token = token("ann2@x", "ann");
    ann->social->tick();
    EXPECT_EQ(ann->social->session().connections(), made + 1) << "a new token reconnects";
    ann->token.reset();
    ann->social->tick();
    EXPECT_FALSE(ann->social->connectedTo()) << "signed out";

    ann->token = token("ann3@x", "ann");
    ann->ride.ride.status = SocialRide::Status::idle;
    ann->social->tick();
    EXPECT_FALSE(ann->social->connectedTo()) << "idle without a warm-up";
    // The warm-up brings its own presence, whose last field says it is no simulation, so the
    // ride's isSimulation does not matter here.
    ann->social->warmUp = [] { return RideSocial::Presence {"warmup", 5, 3, 70, 150, false, false}; };
    ann->social->tick();
    ASSERT_TRUE(ann->social->connectedTo());
    EXPECT_EQ(ann->social->connectedTo()->first, "warmup");
    // The warm-up is still installed, but a ride being saved leaves without asking it.
    ann->ride.ride.status = SocialRide::Status::saving;
    ann->social->tick();
    EXPECT_FALSE(ann->social->connectedTo());
}

TEST_F(RideSocialTest, PublishesEffortAndPause)
{
    auto ann = rider("ann@x", "alps", 100);
    ann->social->tick();
    ASSERT_TRUE(wait([&] { return ann->social->session().isConnected(); }));
    // The first tick began connecting; this one has a connection to publish on.
    ann->social->tick();
    ASSERT_TRUE(wait([&] { return !lastPosition(relay().received()).is_null(); }));
    auto pos = lastPosition(relay().received());
    EXPECT_DOUBLE_EQ(pos["wkg"].get<double>(), 4.0);
    EXPECT_EQ(pos["country"], "NL");
    EXPECT_EQ(pos["v"], 8);
    EXPECT_EQ(pos["c"], 90);

    // Waiting for more frames than this keeps the check from reading the position sent before the
    // pause.
    const std::size_t before = relay().received().size();
    ann->ride.ride.isPaused = true;
    clock.advance(0.3);
    ann->social->tick();
    ASSERT_TRUE(wait([&] { return relay().received().size() > before; }));
    pos = lastPosition(relay().received());
    EXPECT_EQ(pos["p"], true);
    // The trainer sample still says 300 W; the pause alone makes the effort 0.
    EXPECT_EQ(pos["wkg"], 0);
}

TEST_F(RideSocialTest, AnEndedSessionRefreshesTheSignInOnceAndStaysOut)
{
    auto ann = rider("ann@x", "alps", 100);
    ann->social->tick();
    ASSERT_TRUE(wait([&] { return ann->social->session().isConnected(); }));
    relay().closeAll(WorldRelay::sessionEnded);
    ASSERT_TRUE(wait([&] { return ann->social->session().sessionEnded(); }));
    // Notes the ended token, queues the refresh and leaves. The second tick finds no room, so it
    // queues nothing more.
    ann->social->tick();
    ann->social->tick();
    ASSERT_TRUE(wait([&] { return ann->refreshes == 1; }));
    // Gives a second queued refresh the chance to run before the count is checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(ann->refreshes, 1);
    EXPECT_FALSE(ann->social->connectedTo()) << "no connection with the ended token";
    // The sign-in now supplies another token, which the ended one no longer bars.
    ann->token = token("ann@x", "ann");
    ann->social->tick();
    ASSERT_TRUE(wait([&] { return ann->social->session().isConnected(); }));
}

// An event ride: free before the call-up and shown as warming up, held on its slot in the last
// 30 s, released at the start, then kept with the group.
TEST_F(RideSocialTest, TheStartLineHoldsRidersUntilTheStart)
{
    // In milliseconds, 60 s ahead of the test clock, so the call-up falls at 30 s.
    const double start = clock.now().addingSeconds(60).unixSeconds() * 1000;
    relay().setEvent("event:e1", Json {{"id", "e1"}, {"kind", "group_ride"}, {"startAt", start}, {"endAt", start + 3600000}, {"routeId", "alps"}});
    auto ann = rider("ann@x", "alps", 0);
    auto ben = rider("ben@x", "alps", 0);
    for (Rider* r : {ann.get(), ben.get()}) {
        r->social->setEventID(std::string("E1"));
        r->social->start();
        // Not started on purpose: outside an event this would publish a pause.
        r->ride.ride.hasStarted = false;
    }
    clock.runDue();
    ASSERT_TRUE(wait([&] { return ann->social->session().slot() && ben->social->session().slot(); }));
    // Slots follow the order of joining, so ann stands in the first lane and ben in the next.
    EXPECT_EQ(*ann->social->session().slot(), 0);
    EXPECT_EQ(*ben->social->session().slot(), 1);
    ASSERT_TRUE(ann->social->session().event());

    clock.advance(0.5);
    ASSERT_TRUE(wait([&] { return !lastPosition(relay().received()).is_null(); }));
    EXPECT_EQ(lastPosition(relay().received())["w"], true) << "warming up before the call-up";
    EXPECT_EQ(lastPosition(relay().received())["p"], false) << "an event ride that has not started is not paused";
    EXPECT_TRUE(ann->ride.holds.empty());
    EXPECT_FALSE(ann->social->calledUp());

    // With the 0.5 s above this makes 30 s, the first tick in the call-up phase.
    pump(29.5); // 30 s before the start
    // Both slots give the same distance: the two riders stand side by side and differ only in
    // their lane.
    EXPECT_EQ(ann->ride.holds, (std::vector<double> {22.5}));
    EXPECT_EQ(ben->ride.holds, (std::vector<double> {22.5}));
    EXPECT_TRUE(ann->social->calledUp());
    EXPECT_TRUE(ann->social->standsOnLine());
    // One step from zero, for the first call-up.
    EXPECT_EQ(ann->social->worldRiderOffset(), 0x1000000u);
    EXPECT_DOUBLE_EQ(*ann->social->riderLaneMeters(), -1.6);
    // The bunch is set only once the event has started, not while riders are held.
    EXPECT_FALSE(ann->ride.bunch);

    pump(29.5);
    EXPECT_EQ(ann->ride.releases, 0) << "still held half a second before the start";
    // Reaches the start itself: the phase changes and the hold ends with one release.
    pump(0.5);
    EXPECT_EQ(ann->ride.releases, 1);
    EXPECT_EQ(ben->ride.releases, 1);
    EXPECT_FALSE(ann->social->standsOnLine());
    EXPECT_TRUE(ann->social->calledUp()) << "the grid lanes stay near the start";
    ASSERT_TRUE(ann->ride.bunch) << "a group ride keeps together";
    EXPECT_TRUE(ann->ride.places.empty()) << "joined in time: no late placement";

    // The called-up riders reach the world under shifted ids with their lanes.
    ASSERT_TRUE(wait([&] { return !ann->social->session().riders().empty(); }));
    const auto world = ann->social->worldRiders();
    ASSERT_EQ(world.size(), 1u);
    // The shift changes only the id the world sees; the session keeps the relay's own.
    EXPECT_EQ(world[0].id, *ben->social->session().you() + 0x1000000u);
    EXPECT_DOUBLE_EQ(*world[0].laneMeters, -0.8);

    relay().cancelEvent("event:e1");
    // The cancellation is noticed by the session at once, but the ride is let go by the tick that
    // follows.
    ASSERT_TRUE(wait([&] { return ann->social->session().eventCancelled(); }));
    clock.advance(0.5);
    EXPECT_FALSE(ann->ride.bunch) << "a cancelled event lets the ride go free";
}

TEST_F(RideSocialTest, ALateRiderJoinsBehindTheGroup)
{
    // Already 5 s past the start, so this event never gives the rider a tick before it.
    const double start = clock.now().addingSeconds(-5).unixSeconds() * 1000;
    relay().setEvent("event:e2", Json {{"id", "e2"}, {"kind", "workout_together"}, {"startAt", start}, {"endAt", start + 3600000}, {"routeId", "alps"}});
    // Stands in for the group: the only position ann can be placed by.
    auto ben = rider("ben@x", "alps", 300);
    ben->social->setEventID(std::string("e2"));
    ben->social->tick();
    ASSERT_TRUE(wait([&] { return ben->social->session().isConnected(); }));
    ben->social->tick();
    auto ann = rider("ann@x", "alps", 0);
    // Below the 10 s of riding within which a late rider may still be moved.
    ann->ride.ride.elapsed = 2;
    ann->social->setEventID(std::string("e2"));
    ann->social->tick();
    ASSERT_TRUE(wait([&] { return !ann->social->session().riders().empty(); }));
    ann->social->tick();
    // 10 m behind ben's 300 m, and ahead of ann's own 0 m, so she is placed.
    EXPECT_EQ(ann->ride.places, (std::vector<double> {290}));
    EXPECT_TRUE(ann->social->joinedInTime());
    // `joined` is set by now, so the still matching conditions place nobody again.
    ann->social->tick();
    EXPECT_EQ(ann->ride.places.size(), 1u) << "placed once";
}

// A full room sends a position per rider and second: the world's copy is made once per tick, not
// once per frame.
TEST_F(RideSocialTest, TheWorldGetsOneCopyPerTickHoweverManyFramesArrive)
{
    auto ann = rider("ann@x", "alps", 100);
    ann->social->start();
    clock.runDue();
    ASSERT_TRUE(wait([&] { return ann->social->session().isConnected(); }));
    // Takes up the changes from connecting, so the count below starts from a settled state.
    clock.advance(0.5);
    int copies = 0;
    QObject::connect(ann->social.get(), &RideSocial::worldChanged, [&copies] { ++copies; });
    // 50 riders with three frames each: 150 frames before the next tick.
    for (int id = 100; id < 150; ++id) {
        relay().sendRaw("alps", R"({"t":"join","id":)" + std::to_string(id) + R"(,"name":"R"})");
        relay().sendRaw("alps", R"({"t":"pos","id":)" + std::to_string(id) + R"(,"d":5})");
        relay().sendRaw("alps", R"({"t":"emote","from":)" + std::to_string(id) + R"(,"e":"wave"})");
    }
    ASSERT_TRUE(wait([&] { return ann->social->session().emotes().received().size() == 50; }));
    // The frames have been handled by now, yet they only marked the copy as due.
    EXPECT_EQ(copies, 0) << "nothing before the next tick";
    clock.advance(0.5);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(ann->social->worldSnapshot().worldRiders.size(), 50u);
    clock.advance(0.5);
    EXPECT_EQ(copies, 1) << "no change, no copy";
    // With nothing marked, this tick adds no copy; the next change is the leave below.
    ann->ride.hook();
    relay().sendRaw("alps", R"({"t":"leave","id":100})");
    ASSERT_TRUE(wait([&] { return ann->social->session().riders().size() == 49; }));
    // The hook runs the same tick as the timer, so the copy goes out without the clock moving.
    ann->ride.hook();
    EXPECT_EQ(copies, 2) << "the ride second's tick hands it over too";
}

} // namespace
} // namespace tarvik
