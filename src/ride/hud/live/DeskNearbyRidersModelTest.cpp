#include "ride/hud/live/DeskNearbyRidersModel.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/WorldRelayFixture.h"

namespace tarvik {
namespace {

// The social tick's ride: always active on "alps" at a fixed distance.
class StillRide final : public SocialRide {
public:
    explicit StillRide(double distance)
    {
        ride.status = Status::active;
        ride.hasEngine = true;
        ride.routeID = "alps";
        ride.routeDistanceMeters = distance;
        ride.hasState = true;
        ride.stateDistanceMeters = distance;
        ride.hasStarted = ride.engineStarted = true;
    }
    View view() const override { return ride; }
    std::optional<std::string> takeRestoredEventID() override { return std::nullopt; }
    void hold(double) override {}
    void place(double) override {}
    void release() override {}
    void setBunch(Bunch) override {}
    void setOnRideSecond(std::function<void()>) override {}
    View ride;
};

class DeskNearbyRidersModelTest : public WorldRelayTest {
protected:
    std::unique_ptr<RideSocial> social(SocialRide& ride, const std::string& email, const std::string& name)
    {
        RideSocial::Inputs in;
        in.ride = &ride;
        in.token = [t = token(email, name)] { return std::optional(t); };
        in.defaults = std::make_shared<InMemoryKeyValueStore>();
        return std::make_unique<RideSocial>(std::move(in), backend.baseURL(), factory(), clock);
    }
    DeskNearbyRidersModel::Ride ride;
};

TEST_F(DeskNearbyRidersModelTest, PicksSendsAndRestsTheStripUntilTheRiderMaySendAgain)
{
    StillRide annRide(100), benRide(125);
    auto ann = social(annRide, "ann@x", "Ann");
    auto ben = social(benRide, "ben@x", "Ben");
    ann->tick();
    ben->tick();
    ASSERT_TRUE(wait([&] { return ann->session().isConnected() && ben->session().isConnected(); }));
    ben->tick();
    ASSERT_TRUE(wait([&] { return !ann->session().riders().empty(); }));

    ride.localDistance = 100;
    ride.lastActivity = clock.now();
    DeskNearbyRidersModel::Sources sources;
    sources.social = ann.get();
    sources.ride = [this] { return ride; };
    DeskNearbyRidersModel model(std::move(sources), clock);
    model.refresh();
    ASSERT_EQ(model.rows().size(), 2);
    const QVariantMap benRow = model.rows()[0].toMap();
    EXPECT_EQ(benRow["name"].toString(), "Ben");
    EXPECT_EQ(benRow["gap"].toString(), "+25 m");
    EXPECT_EQ(benRow["wkg"].toString(), QString::fromUtf8("\u2014"));
    EXPECT_EQ(model.rows()[1].toMap()["background"].toString(), "own");
    EXPECT_EQ(model.riderCount(), 1);

    // For everyone the strip stands at the header.
    QVariantMap strip = model.strip();
    ASSERT_TRUE(strip["visible"].toBool());
    EXPECT_EQ(strip["y"].toDouble(), 0) << "21 - 98, raised to the lowest place allowed";
    EXPECT_EQ(strip["buttons"].toList()[0].toMap()["tooltip"].toString(), "Ride on! to everyone nearby (1)");

    model.pick(benRow["id"].toString());
    EXPECT_TRUE(model.rows()[0].toMap()["picked"].toBool());
    EXPECT_DOUBLE_EQ(model.strip()["y"].toDouble(), 0) << "beside Ben's row: 53 - 98, raised to 0";
    EXPECT_EQ(model.strip()["buttons"].toList()[1].toMap()["tooltip"].toString(), "Hi! to Ben (2)");

    model.send(1);
    EXPECT_FALSE(model.target()) << "a send clears the pick";
    QVariantMap flight = model.outgoing();
    ASSERT_TRUE(flight["visible"].toBool());
    EXPECT_DOUBLE_EQ(flight["from"].toDouble(), 0 + 3 + 32 + 15);
    EXPECT_DOUBLE_EQ(flight["to"].toDouble(), 38 + 15);
    EXPECT_FALSE(model.strip()["visible"].toBool()) << "resting after the send";

    ASSERT_TRUE(wait([&] { return ben->session().emotes().latest().has_value(); }));
    EXPECT_EQ(ben->session().emotes().latest()->emote, RideEmote::wave);

    clock.advance(1.5);
    EXPECT_FALSE(model.outgoing()["visible"].toBool()) << "the flight ends 1.5 s after the send";
    clock.advance(3.6);
    EXPECT_FALSE(model.strip()["visible"].toBool()) << "free again, but no activity since";
    ride.lastActivity = clock.now();
    model.refresh();
    EXPECT_TRUE(model.strip()["visible"].toBool());

    ride.stripShown = false;
    model.pick(benRow["id"].toString());
    model.refresh();
    EXPECT_FALSE(model.target()) << "hidden controls drop the pick";
    EXPECT_FALSE(model.strip()["visible"].toBool());

    ride.hidesPanel = true;
    model.refresh();
    EXPECT_TRUE(model.rows().isEmpty()) << "an event ride or the own course shows no panel";
}

TEST_F(DeskNearbyRidersModelTest, ACheerShowsForFourSeconds)
{
    StillRide annRide(100), benRide(90);
    auto ann = social(annRide, "ann@x", "Ann");
    auto ben = social(benRide, "ben@x", "Ben");
    ann->tick();
    ben->tick();
    ASSERT_TRUE(wait([&] { return ann->session().isConnected() && ben->session().isConnected(); }));
    ben->tick();
    ASSERT_TRUE(wait([&] { return !ann->session().riders().empty(); }));
    ben->session().sendEmote(RideEmote::fire, {*ann->session().you()});
    ASSERT_TRUE(wait([&] { return ann->session().emotes().latest().has_value(); }));

    ride.localDistance = 100;
    DeskNearbyRidersModel::Sources sources;
    sources.social = ann.get();
    sources.ride = [this] { return ride; };
    DeskNearbyRidersModel model(std::move(sources), clock);
    model.refresh();
    QVariantMap benRow = model.rows()[1].toMap();
    EXPECT_EQ(benRow["background"].toString(), "cheer");
    EXPECT_EQ(benRow["cheerGlyph"].toString(), QString::fromUtf8("\U0001F525"));
    EXPECT_TRUE(benRow["accessibleName"].toString().startsWith("Ben: On fire!, Ben, "));
    clock.advance(4);
    EXPECT_EQ(model.rows()[1].toMap()["background"].toString(), "none");
}

} // namespace
} // namespace tarvik
