/*
 * Runs the nearby riders panel against live sessions: two or three riders connect to one backend,
 * and a model built on the first rider's session is read through its rows, strip and outgoing
 * emote. A test connects its riders with `meet`, hands the model a callback that returns a ride
 * value the test can still change, then calls `refresh` and reads the result. Sessions, friends
 * store and models share the fixture's clock, so `advance` moves time for all of them, while
 * `wait` covers what has to travel between sessions. Rides and sessions are declared before the
 * models that point at them, so they are destroyed after them.
 */
#include "ride/hud/live/DeskNearbyRidersModel.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "localbackend/LocalFriends.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "social/friends/FriendsStore.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/testing/WorldRelayFixture.h"

#include <algorithm>

namespace tarvik {
namespace {

// The social tick's ride: always active on "alps" at a fixed distance.
class StillRide final : public SocialRide {
public:
    explicit StillRide(double distance)
    {
        // The route distance and the state distance get the same number, so whichever of the two a
        // reader takes, the rider stands at one place and the gaps between riders are exact.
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

// Adds riders, a friends store and a changeable ride to the relay fixture. What `social` returns
// keeps using the ride it was given, so a test declares its rides first.
class DeskNearbyRidersModelTest : public WorldRelayTest {
protected:
    std::unique_ptr<RideSocial> social(SocialRide& ride, const std::string& email, const std::string& name)
    {
        RideSocial::Inputs in;
        in.ride = &ride;
        // The token is made once, when the lambda is built, and each later call returns that same
        // one, so a session keeps one identity. The shared backend and clock are what let two of
        // these sessions meet.
        in.token = [t = token(email, name)] { return std::optional(t); };
        in.defaults = std::make_shared<InMemoryKeyValueStore>();
        return std::make_unique<RideSocial>(std::move(in), backend.baseURL(), factory(), clock);
    }
    // Connects the riders' sessions and waits until the first sees all the others.
    void meet(const std::vector<RideSocial*>& riders)
    {
        // The order matters: the first round of ticks starts the connections, the second runs only
        // once each session is connected. The return type is void because the ASSERT macros need
        // it.
        for (RideSocial* r : riders)
            r->tick();
        ASSERT_TRUE(wait([&] {
            return std::all_of(riders.begin(), riders.end(), [](RideSocial* r) { return r->session().isConnected(); });
        }));
        for (RideSocial* r : riders)
            r->tick();
        // Only the first rider's view is waited for, so a test that reads another rider's view has
        // to wait for that itself. The list leaves out the rider's own entry: with three riders
        // the first must see 2. `riders` must not be empty, as `front` is called on it.
        ASSERT_TRUE(wait([&] { return riders.front()->session().riders().size() == riders.size() - 1; }));
    }

    // Ann's friends store on the same backend, signed in as `email` (made by `social`).
    std::unique_ptr<FriendsStore> friendsOf(const std::string& email)
    {
        auto& accounts = backend.get<localbackend::LocalAccounts>();
        const Json made = accounts.newSession(email);
        // An aliasing pointer with no owner: it points at the fixture's clock without ever
        // deleting it. The clock therefore has to outlive the sync and the store that receive this
        // pointer.
        const std::shared_ptr<Scheduler> scheduler(std::shared_ptr<Scheduler>(), &clock);
        sync = std::make_shared<VelmoraRideSync>(std::make_shared<InMemorySecureStringStore>(),
                                                 std::make_shared<InMemoryKeyValueStore>(),
                                                 std::make_shared<InMemoryRideHistory>(),
                                                 testing_support::directClient(backend), scheduler);
        // Signing in comes before the store is built, so the store starts with a signed-in
        // session.
        sync->acceptSession(VelmoraSession {made["token"].get<std::string>(), made["userID"].get<std::string>(), email},
                            std::nullopt);
        return std::make_unique<FriendsStore>(
            VelmoraClient(backend.baseURL(), std::make_shared<testing_support::DirectBackendLoader>(backend)), sync,
            scheduler);
    }
    std::string userID(const std::string& email)
    {
        // Relies on the backend giving the same user id for an email each time a session is made,
        // so the id matches the one behind that rider's live session.
        return backend.get<localbackend::LocalAccounts>().newSession(email)["userID"].get<std::string>();
    }
    // The store's calls reach the backend without a socket; their replies land on the next turns.
    void settle()
    {
        // One turn may not be enough, since a reply can set off further work. `advance(0)` runs
        // what is due without moving time, so settling never uses up part of a cheer, a rest or a
        // refresh interval.
        for (int i = 0; i < 5; ++i) {
            clock.advance(0);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    // The models' callbacks return a copy of this at each call, so a change here shows only once
    // the model recomputes, usually through an explicit `refresh`.
    DeskNearbyRidersModel::Ride ride;
    // Set by `friendsOf` and kept here so that a test can sign the rider out later; it is null in
    // tests without a friends store.
    std::shared_ptr<VelmoraRideSync> sync;
};

// Follows one send through its whole life: pick, flight, rest, and the strip's return, then the
// two ways the ride hides things.
TEST_F(DeskNearbyRidersModelTest, PicksSendsAndRestsTheStripUntilTheRiderMaySendAgain)
{
    // Ben is 25 m ahead, so his row is index 0 and Ann's own row is index 1. Two rows are listed
    // but the rider count is 1, because it leaves out Ann herself.
    StillRide annRide(100), benRide(125);
    auto ann = social(annRide, "ann@x", "Ann");
    auto ben = social(benRide, "ben@x", "Ben");
    meet({ann.get(), ben.get()});

    ride.localDistance = 100;
    ride.lastActivity = clock.now();
    DeskNearbyRidersModel::Sources sources;
    sources.social = ann.get();
    sources.ride = [this] { return ride; };
    DeskNearbyRidersModel model(std::move(sources), clock);
    model.refresh();
    ASSERT_EQ(model.rows().size(), 2);
    // A copy, because later refreshes replace the model's rows while the test still needs Ben's
    // row id.
    const DeskNearbyRiderLine benRow = model.rows()[0];
    EXPECT_EQ(benRow.name, "Ben");
    EXPECT_EQ(benRow.gap, "+25 m");
    EXPECT_EQ(benRow.wkg, QString::fromUtf8("\u2014"));
    EXPECT_EQ(model.rows()[1].background, "own");
    EXPECT_EQ(model.riderCount(), 1);

    // For everyone the strip stands at the header.
    DeskEmoteStrip strip = model.strip();
    ASSERT_TRUE(strip.visible);
    EXPECT_EQ(strip.y, 0) << "21 - 98, raised to the lowest place allowed";
    EXPECT_EQ(strip.buttons[0].tooltip, "Ride on! to everyone nearby (1)");

    // No `refresh` follows: a pick has to update the row's mark and the strip's tooltips by
    // itself.
    model.pick(benRow.id);
    EXPECT_TRUE(model.rows()[0].picked);
    EXPECT_DOUBLE_EQ(model.strip().y, 0) << "beside Ben's row: 53 - 98, raised to 0";
    EXPECT_EQ(model.strip().buttons[1].tooltip, "Hi! to Ben (2)");

    model.send(1);
    EXPECT_FALSE(model.target()) << "a send clears the pick";
    DeskEmoteFlight flight = model.outgoing();
    ASSERT_TRUE(flight.visible);
    // The strip stands at 0, and button 1 is centred 3 + 32 + 15 = 50 points below its top. The
    // flight ends at the centre of Ben's row, 53, even though the pick is already cleared.
    EXPECT_DOUBLE_EQ(flight.from, 0 + 3 + 32 + 15);
    EXPECT_DOUBLE_EQ(flight.to, 38 + 15);
    EXPECT_FALSE(model.strip().visible) << "resting after the send";

    ASSERT_TRUE(wait([&] { return ben->session().emotes().latest().has_value(); }));
    EXPECT_EQ(ben->session().emotes().latest()->emote, RideEmote::wave);

    // Exactly the flight's length, so the flight must already be over at 1.5 s, not just after it.
    // The clock alone ends it, with no `refresh` from the test.
    clock.advance(1.5);
    EXPECT_FALSE(model.outgoing().visible) << "the flight ends 1.5 s after the send";
    // 5.1 s have now passed since the send. The strip needs two things to return, the end of the
    // rest and activity later than the send, and the next lines supply the second.
    clock.advance(3.6);
    EXPECT_FALSE(model.strip().visible) << "free again, but no activity since";
    ride.lastActivity = clock.now();
    model.refresh();
    EXPECT_TRUE(model.strip().visible);

    ride.stripShown = false;
    // The pick is made while the controls are already hidden, and the following `refresh` is what
    // drops it.
    model.pick(benRow.id);
    model.refresh();
    EXPECT_FALSE(model.target()) << "hidden controls drop the pick";
    EXPECT_FALSE(model.strip().visible);

    ride.hidesPanel = true;
    model.refresh();
    EXPECT_TRUE(model.rows().isEmpty()) << "an event ride or the own course shows no panel";
}

// The display makes room for the panel when its first row shows, which moves the strip's highest
// place and refreshes the panel from inside the rows' news: the strip stands at the new place.
TEST_F(DeskNearbyRidersModelTest, AStripPlaceMovedWhileTheRowsAreToldStands)
{
    StillRide annRide(100), benRide(125);
    auto ann = social(annRide, "ann@x", "Ann");
    auto ben = social(benRide, "ben@x", "Ben");
    meet({ann.get(), ben.get()});
    ride.localDistance = 100;
    ride.lastActivity = clock.now();
    ride.stripMinY = 124; // below a card row that does not yet leave the panel room
    DeskNearbyRidersModel::Sources sources;
    sources.social = ann.get();
    sources.ride = [this] { return ride; };
    DeskNearbyRidersModel model(std::move(sources), clock);
    // Connected before the first `refresh`, so the slot runs inside that call. The outer pass
    // began with a lowest place of 124 and the nested one with 0; if the outer pass finished with
    // its old value, the strip would end at 124.
    QObject::connect(&model, &DeskNearbyRidersModel::rowsChanged, [&] {
        // The check for a nonzero place lets the slot refresh only once; without it, a refresh
        // that announces rows again could nest without end.
        if (model.shown() && ride.stripMinY != 0) {
            ride.stripMinY = 0;
            model.refresh();
        }
    });
    model.refresh();
    ASSERT_TRUE(model.strip().visible);
    EXPECT_DOUBLE_EQ(model.strip().y, 0);
}

// Here the emote travels the other way, from Ben to Ann, and is read on Ann's panel.
TEST_F(DeskNearbyRidersModelTest, ACheerShowsForFourSeconds)
{
    StillRide annRide(100), benRide(90);
    auto ann = social(annRide, "ann@x", "Ann");
    auto ben = social(benRide, "ben@x", "Ben");
    meet({ann.get(), ben.get()});
    // Addressed to Ann's own rider id, which her session must already know, so this has to come
    // after `meet`.
    ben->session().sendEmote(RideEmote::fire, {*ann->session().you()});
    ASSERT_TRUE(wait([&] { return ann->session().emotes().latest().has_value(); }));

    ride.localDistance = 100;
    DeskNearbyRidersModel::Sources sources;
    sources.social = ann.get();
    sources.ride = [this] { return ride; };
    DeskNearbyRidersModel model(std::move(sources), clock);
    model.refresh();
    // Ben is 10 m behind Ann this time, so his row is index 1, below hers.
    DeskNearbyRiderLine benRow = model.rows()[1];
    EXPECT_EQ(benRow.background, "cheer");
    EXPECT_EQ(benRow.cheerGlyph, QString::fromUtf8("\U0001F525"));
    EXPECT_TRUE(benRow.accessibleName.startsWith("Ben: On fire!, Ben, "));
    // The full 4 s of a cheer. The row loses its background with no `refresh` from the test, so
    // the model's own timed update has to do it.
    clock.advance(4);
    EXPECT_EQ(model.rows()[1].background, "none");
}

// Walks the friend cell through its states: nothing yet, request sent, request received, friends,
// and signed out.
TEST_F(DeskNearbyRidersModelTest, TheFriendCellAsksAcceptsAndFollowsTheStore)
{
    // The distances fix the rows for the whole test: Ben at 125 is row 0, Ann at 100 is row 1, Cy
    // at 80 is row 2.
    StillRide annRide(100), benRide(125), cyRide(80);
    auto ann = social(annRide, "ann@x", "Ann");
    auto ben = social(benRide, "ben@x", "Ben");
    auto cy = social(cyRide, "cy@x", "Cy");
    meet({ann.get(), ben.get(), cy.get()});

    const auto friends = friendsOf("ann@x");
    // Cy asked Ann before the ride.
    backend.get<localbackend::LocalFriends>().request(userID("cy@x"), userID("ann@x"));
    // The request was put straight into the backend, so the store learns of it only by asking
    // again, and the reply needs `settle` to land.
    friends->refreshNow();
    settle();

    ride.localDistance = 100;
    DeskNearbyRidersModel::Sources sources;
    sources.social = ann.get();
    sources.ride = [this] { return ride; };
    sources.friends = friends.get();
    DeskNearbyRidersModel model(std::move(sources), clock);
    model.refresh();
    ASSERT_EQ(model.rows().size(), 3);
    // Reads the model's rows afresh at each call and returns a copy, so the same index shows the
    // cell's present state after each step.
    const auto cell = [&](int i) { return model.rows()[i].friendCell; };
    EXPECT_EQ(cell(0).kind, "none");
    EXPECT_EQ(cell(0).label, "Add Ben as a friend");
    EXPECT_TRUE(cell(1).isEmpty()) << "the rider's own row has no friend cell";
    EXPECT_EQ(cell(2).kind, "incoming");
    EXPECT_EQ(cell(2).label, "Accept Cy's friend request");
    EXPECT_TRUE(cell(0).acts() && cell(2).acts()) << "asking and accepting are buttons";

    // Asking Ben shows as sent at once, and the backend has the request.
    model.befriend(model.rows()[0].id);
    // Checked before `settle`, so the mark has to appear without waiting for the backend's reply.
    EXPECT_EQ(cell(0).kind, "requested");
    EXPECT_EQ(cell(0).label, "Friend request sent");
    EXPECT_FALSE(cell(0).acts()) << "a sent request is a mark";
    settle();
    // Exactly one: Cy's request did not go through this route, so only Ann's counts.
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("v1/me/friend-requests/{id}")).size(), 1u);

    // Accepting Cy makes a friend once the store has heard back.
    model.befriend(model.rows()[2].id);
    settle();
    friends->refreshNow();
    settle();
    EXPECT_EQ(cell(2).kind, "friend");
    EXPECT_EQ(cell(2).label, "Friend");
    EXPECT_FALSE(cell(2).acts());
    // A friend's cell is no button: a click changes nothing.
    const auto before = backend.requestsTo("POST", QStringLiteral("v1/me/friend-requests/{id}")).size();
    // Compared with the count taken just before the click, so it does not matter which calls the
    // earlier accept made.
    model.befriend(model.rows()[2].id);
    settle();
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("v1/me/friend-requests/{id}")).size(), before);

    // Signed out, the rows offer nothing.
    auto out = sync->signOut();
    settle();
    EXPECT_TRUE(cell(0).isEmpty());
    EXPECT_TRUE(cell(2).isEmpty());
}

// Five emotes, each from its own button of the strip, reach the other rider as the ones sent,
// in turn, and his panel shows each one's glyph on the sender's row.
TEST_F(DeskNearbyRidersModelTest, EveryEmoteOfTheStripArrivesAsTheOneSent)
{
    // Nobody is picked in this test, so each emote goes to everyone nearby.
    StillRide annRide(100), benRide(125);
    auto ann = social(annRide, "ann@x", "Ann");
    auto ben = social(benRide, "ben@x", "Ben");
    meet({ann.get(), ben.get()});
    ride.localDistance = 100;
    DeskNearbyRidersModel::Sources sources;
    sources.social = ann.get();
    sources.ride = [this] { return ride; };
    DeskNearbyRidersModel model(std::move(sources), clock);
    DeskNearbyRidersModel::Ride benSees;
    benSees.localDistance = 125;
    DeskNearbyRidersModel::Sources benSources;
    benSources.social = ben.get();
    benSources.ride = [&benSees] { return benSees; };
    DeskNearbyRidersModel benPanel(std::move(benSources), clock);
    // The positions jump about, so neither a fixed emote nor a running count of sends could pass
    // for the button's index.
    for (const int position : {0, 3, 2, 1, 5}) {
        SCOPED_TRACE(position);
        // From the second round on the strip is resting from the last send, and returns only with
        // activity newer than that send.
        ride.lastActivity = clock.now();
        model.refresh();
        ASSERT_TRUE(model.strip().visible);
        // Read before the send, because the strip hides once the emote is on its way.
        const QString glyph = model.strip().buttons[position].glyph;
        // The latest emote stays readable after its round, so the wait looks for a changed time; a
        // mere check for a value would accept the previous round's emote at once.
        const Date before = ben->session().emotes().latest() ? ben->session().emotes().latest()->at : Date(0);
        model.send(position);
        ASSERT_TRUE(wait([&] { return ben->session().emotes().latest() && ben->session().emotes().latest()->at != before; }));
        EXPECT_EQ(ben->session().emotes().latest()->emote, allRideEmotes[position]);
        benPanel.refresh();
        // A copy, so the iterators below stay valid whatever the panel does.
        const auto rows = benPanel.rows();
        const auto annRow = std::find_if(rows.begin(), rows.end(), [](const DeskNearbyRiderLine& row) { return row.name == "Ann"; });
        ASSERT_NE(annRow, rows.end());
        EXPECT_EQ(annRow->cheerGlyph, glyph);
        // Long enough for the sender's rest and the 4 s cheer to end before the next round.
        clock.advance(6);
    }
}

// Checks the calls the HUD makes itself, the emote key and escape, and counts how often the model
// reports a pick.
TEST_F(DeskNearbyRidersModelTest, AnEmoteKeyGoesToThePickAndEscapeDropsIt)
{
    StillRide annRide(100), benRide(125);
    auto ann = social(annRide, "ann@x", "Ann");
    auto ben = social(benRide, "ben@x", "Ben");
    meet({ann.get(), ben.get()});

    ride.localDistance = 100;
    int picks = 0;
    DeskNearbyRidersModel::Sources sources;
    sources.social = ann.get();
    sources.ride = [this] { return ride; };
    sources.targetPicked = [&] { ++picks; };
    DeskNearbyRidersModel model(std::move(sources), clock);
    model.refresh();
    EXPECT_FALSE(model.clearTarget()) << "nothing picked";
    model.pick(model.rows()[0].id);
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(model.clearTarget());
    EXPECT_FALSE(model.target());
    model.pick(model.rows()[0].id);
    model.pick(model.rows()[0].id);
    EXPECT_EQ(picks, 2) << "dropping the pick by a second click is no pick";

    // The two clicks before this picked Ben and dropped him again, so he has to be picked once
    // more for the key to have a target.
    model.pick(model.rows()[0].id);
    model.sendNow(5);
    ASSERT_TRUE(wait([&] { return ben->session().emotes().latest().has_value(); }));
    EXPECT_EQ(ben->session().emotes().latest()->emote, RideEmote::gg);
    EXPECT_FALSE(model.target()) << "the send cleared the pick";
}

} // namespace
} // namespace tarvik
