// Two riders on one course over the local backend's world relay, on virtual time: Ana is the
// store-review account on the demo trainer, where every ride is simulated; Bo rides the same
// course from a computer of his own (a relay client here). Ana lets her simulated rides join the
// others from Settings › Simulation through the window, rides, and finds Bo in her nearby list
// under the name his profile gives, beside her when he rides beside her; her friend button on his
// row sends him a friend request while the rows keep moving. On a laptop's screen the emote she
// clicks the moment he appears is the one that reaches him.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "JourneyFixture.h"

// After the shell fixture's includes: the backend fixture's helpers in testing_support.
#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "account/client/VelmoraClient.h"
#include "foundation/Json.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalWorldRelay.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/engine/RideEngine.h"
#include "ride/engine/RideState.h"
#include "ride/hud/live/DeskNearbyFriendCell.h"
#include "ride/hud/live/RideEmoteStripLayout.h"
#include "world_session/RideWithOthersSetting.h"
#include "world_session/live/RideEmoteLog.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/URLWorldSocket.h"
#include "world_session/live/WorldSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvik::testing {
namespace {

// The application before the backend: the backend's TLS server, which the world sockets reach
// for real, needs it.
struct ApplicationBeforeBackend {
    ApplicationBeforeBackend() { shellApplication(); }
};

class SharedWorldJourneyTest : public ::testing::Test, private ApplicationBeforeBackend, protected SignedInRiderApp {
protected:
    SharedWorldJourneyTest() : SignedInRiderApp({.folder = "shared-world-journey-"})
    {
        // The build names Ana's account as the store-review account, as `make run` names its own.
        setenv("TarvikReviewAccountEmail", "ana@example.com", 1);
    }
    ~SharedWorldJourneyTest() override
    {
        unsetenv("TarvikReviewAccountEmail");
        unsetenv("TarvikExtraCAFile");
    }

    void SetUp() override
    {
        // The app trusts the local backend's CA, as `make run` has it do, for its world socket too.
        setenv("TarvikExtraCAFile", backend.caFile().c_str(), 1);
        rememberDemoTrainer();
        Workout tempo = tempoBuilder();
        tempoID = saveOwnWorkout(tempo);
        open();
        auto scheduler = accounts.scheduler;
        backend.get<localbackend::LocalWorldRelay>().clock = [scheduler] { return scheduler->now().unixSeconds() * 1000; };
    }

    // Bo signs in on his own computer and names himself in his profile, as the app sends it.
    std::string signInBo()
    {
        const Json session = backend.get<localbackend::LocalAccounts>().newSession("bo@example.com");
        const VelmoraSession bo {session["token"].get<std::string>(), session["userID"].get<std::string>(), "bo@example.com"};
        testing_support::await(testing_support::directClient(backend)->updateProfile(Json {{"firstName", "Bo"}, {"lastName", "Lind"}}, bo));
        return bo.token;
    }

    // The workout from its library card, through its sheet and the course step, started.
    void startRide()
    {
        ASSERT_TRUE(shows("desktopLibraryView"));
        click(("workoutCard." + tempoID).c_str());
        click("sheetStart");
        ASSERT_TRUE(shows("courseStep"));
        run(0.5);
        click("startRide");
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
    }

    // Virtual time with Bo beside Ana: at every step he reports her latest place and speed, or,
    // pulling away, a place `pullAway` metres further ahead at each step.
    void rideBeside(WorldSession& bo, double seconds, double pullAway = 0)
    {
        double ahead = 0;
        for (double t = 0; t < seconds; t += 0.5) {
            const auto& state = model->activeRide().state();
            const auto* engine = model->activeRide().engine();
            ahead += pullAway;
            if (bo.isConnected() && state && state->route && engine)
                bo.publish(state->route->distanceMeters + ahead, engine->routeSpeedMPS().value_or(0), 90, false, std::nullopt, 3.0, false);
            run(0.5, 0.5);
            if (QQuickItem* without = main->visibleItem("loadingWithoutWorld"))
                main->click(without);
        }
    }

    // The nearby list's rows on screen, each as its name and gap.
    std::vector<std::pair<QString, QString>> rows() const
    {
        std::vector<std::pair<QString, QString>> found;
        for (QQuickItem* row : main->items("nearbyRow")) {
            if (!row->isVisible())
                continue;
            const auto name = row->findChild<QQuickItem*>(QStringLiteral("nearbyName"));
            const auto gap = row->findChild<QQuickItem*>(QStringLiteral("nearbyGap"));
            found.emplace_back(name ? name->property("text").toString() : QString(),
                               gap ? gap->property("text").toString() : QString());
        }
        return found;
    }

    // The event loop with its real sockets until `done`, for at most 20 s of wall time; virtual
    // time stands still meanwhile.
    template<class F>
    bool waitFor(F done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return done();
    }

    // Settings › Simulation: Ana's simulated rides join the others.
    void rideWithOthers()
    {
        click("barSettings");
        ASSERT_TRUE(shows("settingsTab.simulation"));
        click("settingsTab.simulation");
        QQuickItem* social = main->visibleItem("settings.socialInSimulation.switch");
        ASSERT_NE(social, nullptr);
        main->click(social);
        main->settle();
        click("tabLibrary");
    }

    // The first emote button of the strip on screen, or null.
    QQuickItem* firstEmoteButton() const
    {
        for (QQuickItem* button : main->items("emoteButton"))
            if (button->isVisible())
                return button;
        return nullptr;
    }

    // Ana riding in a 1440 × 900 window, and Bo joining her on his own computer; what he
    // receives goes to `boReceived`.
    void rideWithBo()
    {
        ASSERT_NO_FATAL_FAILURE(rideWithOthers());
        ASSERT_NO_FATAL_FAILURE(startRide());
        main->window()->showNormal();
        main->window()->resize(1440, 900);
        main->settle();
        run(2, 0.5);
        ASSERT_TRUE(waitFor([this] { return model->rideSocial()->session().isConnected(); })) << "Ana joins the world";
        run(2, 0.5);
        const QSslConfiguration tls = URLWorldSocket::tls(backend.caFile());
        bo = std::make_unique<WorldSession>(
            backend.baseURL(), [tls](const WorldUpgradeRequest& request) { return std::make_unique<URLWorldSocket>(request, tls); },
            *accounts.scheduler);
        bo->connect(model->activeRide().engine()->route()->id, signInBo());
        ASSERT_TRUE(waitFor([this] { return bo->isConnected() && bo->riderCount() == 1; }));
        QObject::connect(&bo->emotes(), &RideEmoteLog::latestChanged, [this] {
            if (bo->emotes().latest())
                boReceived.push_back(bo->emotes().latest()->emote);
        });
    }

    // Bo beside Ana for `steps` steps of `length` seconds, Ana's pointer nudged at each unless
    // `still`: the controls stay up and the strip comes back once she may send again.
    void rideAlong(int steps, bool still = false, double length = 0.1)
    {
        for (int step = 0; step < steps; ++step) {
            const auto& state = model->activeRide().state();
            if (state && state->route)
                bo->publish(state->route->distanceMeters, 8, 90, false, std::nullopt, 3.0, false);
            if (!still)
                QTest::mouseMove(main->window(), pointer + QPoint(++nudge % 2, 0));
            run(length, length);
        }
    }

    // The emote button at `position` of the strip on screen, or null.
    QQuickItem* emoteButton(int position) const
    {
        QQuickItem* strip = main->visibleItem("ride.emoteStrip");
        if (!strip)
            return nullptr;
        int k = 0;
        for (QQuickItem* b : main->items("emoteButton"))
            if (b->isVisible() && b->parentItem() && strip->isAncestorOf(b) && k++ == position)
                return b;
        return nullptr;
    }

    // A click as a hand makes it at the pointer, a press and a release a moment apart while Bo
    // rides on.
    void clickAtPointer()
    {
        QTest::mousePress(main->window(), Qt::LeftButton, Qt::NoModifier, pointer);
        for (int hold = 0; hold < 3; ++hold) {
            const auto& state = model->activeRide().state();
            if (state && state->route)
                bo->publish(state->route->distanceMeters + 3 * hold, 8, 90, false, std::nullopt, 3.0, false);
            run(0.05, 0.05);
        }
        QTest::mouseRelease(main->window(), Qt::LeftButton, Qt::NoModifier, pointer);
    }

    std::unique_ptr<WorldSession> bo;
    std::vector<RideEmote> boReceived;
    QPoint pointer;
    int nudge = 0;
    std::string tempoID;
};

TEST_F(SharedWorldJourneyTest, TheReviewAccountRidesAmongTheOthersInSimulationAndSeesThemByName)
{
    // Settings › Simulation: riding with others in simulation, off until Ana turns it on.
    click("barSettings");
    ASSERT_TRUE(shows("settingsTab.simulation"));
    click("settingsTab.simulation");
    QQuickItem* social = main->visibleItem("settings.socialInSimulation.switch");
    ASSERT_NE(social, nullptr);
    EXPECT_FALSE(social->property("checked").toBool());
    main->click(social);
    main->settle();
    EXPECT_TRUE(social->property("checked").toBool());
    EXPECT_EQ(RideWithOthersSetting::boolean(*model->environment().riderDefaults, RideWithOthersSetting::simulationKey),
              std::optional<bool>(true));
    main->saveImage(QStringLiteral("settings-simulation-social-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("settings-simulation-social-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    click("tabLibrary");
    ASSERT_NO_FATAL_FAILURE(startRide());
    // Ana's ride joins the course's world at its first second; the sockets are real, so her
    // joining is waited on before her ride goes on (and her position goes out) in virtual time.
    run(2, 0.5);
    ASSERT_TRUE(waitFor([this] { return model->rideSocial()->session().isConnected(); })) << "Ana joins the world";
    run(2, 0.5);
    ASSERT_TRUE(model->activeRide().isSimulation());
    ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    const std::string course = model->activeRide().engine()->route()->id;

    // Bo on the same course.
    const QSslConfiguration tls = URLWorldSocket::tls(backend.caFile());
    WorldSession bo(
        backend.baseURL(), [tls](const WorldUpgradeRequest& request) { return std::make_unique<URLWorldSocket>(request, tls); },
        *accounts.scheduler);
    bo.connect(course, signInBo());
    // Ana is in the course's world already.
    ASSERT_TRUE(waitFor([&bo] { return bo.isConnected() && bo.riderCount() == 1; }));
    ASSERT_TRUE(bo.isConnected());
    ASSERT_EQ(bo.riderCount(), 1) << "Bo sees Ana: her simulated ride is in the world";

    // The course chooser's live feed counts the two riders in the course's world.
    const auto live = backend.respond(localbackend::LocalBackend::request("GET", ("/v1/world/live?route=" + course).c_str(), {}, {}));
    ASSERT_TRUE(live.has_value());
    EXPECT_EQ(Json::parse(live->body.toStdString())["riders"].size(), 2u) << live->body.toStdString();

    rideBeside(bo, 6);
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 2u) << "Ana and Bo";
    QStringList names;
    QString gap;
    for (const auto& [name, rowGap] : shown) {
        names << name;
        if (name != QStringLiteral("You"))
            gap = rowGap;
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Bo Lind"))) << names.join(u',').toStdString();
    // Riding beside her, Bo is within a couple of metres of her.
    EXPECT_TRUE(gap == QStringLiteral("+0 m") || gap == QStringLiteral("+1 m") || gap == QStringLiteral("+2 m") || gap == QStringLiteral("\u22120 m") || gap == QStringLiteral("\u22121 m") || gap == QStringLiteral("\u22122 m"))
        << gap.toStdString();

    // Ana asks Bo to be her friend from his row; he rides ahead and pulls away while her finger
    // is down, so the rows redraw under it, his on top.
    rideBeside(bo, 1.0, 10);
    QQuickItem* button = nullptr;
    for (QQuickItem* row : main->items("nearbyRow")) {
        const auto name = row->findChild<QQuickItem*>(QStringLiteral("nearbyName"));
        if (row->isVisible() && name && name->property("text") == QStringLiteral("Bo Lind"))
            button = row->findChild<QQuickItem*>(QStringLiteral("nearbyFriend"));
    }
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->property("cell").value<DeskNearbyFriendCell>().label, QStringLiteral("Add Bo Lind as a friend"));
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    backend.clearRequests();
    QTest::mousePress(main->window(), Qt::LeftButton, Qt::NoModifier, centre);
    const QString gapBefore = rows().front().second;
    rideBeside(bo, 1.0, 5);
    ASSERT_TRUE(waitFor([&] { return rows().front().second != gapBefore; })) << "the gap moved";
    QTest::mouseRelease(main->window(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(waitFor([this] { return !backend.requestsTo("POST", QStringLiteral("v1/me/friend-requests/{id}")).empty(); }))
        << "the request reaches the backend";
    ASSERT_TRUE(waitFor([this] {
        for (QQuickItem* row : main->items("nearbyRow"))
            if (QQuickItem* cell = row->findChild<QQuickItem*>(QStringLiteral("nearbyFriend")))
                if (cell->isVisible() && cell->property("cell").value<DeskNearbyFriendCell>().kind == QStringLiteral("requested"))
                    return true;
        run(0.25, 0.25);
        return false;
    })) << "his row reads as asked";
    bo.disconnect();
}

// Ana rides in a window of a laptop's 1440 × 900 screen, where the card row moves aside for the
// nearby panel. Her pointer waits by the panel as Bo joins; the emote strip shows beside its
// header and stays there, and the button she clicks, the first, is the emote Bo receives.
TEST_F(SharedWorldJourneyTest, TheEmoteClickedAsTheFirstRiderAppearsIsTheOneHeReceives)
{
    ASSERT_NO_FATAL_FAILURE(rideWithBo());
    // Bo beside Ana, in steps of a twentieth of a second.
    const auto ride = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            const auto& state = model->activeRide().state();
            if (state && state->route)
                bo->publish(state->route->distanceMeters, 8, 90, false, std::nullopt, 3.0, false);
            run(0.05, 0.05);
        }
    };

    // The pointer moving by the panel keeps the controls up until the strip shows.
    pointer = QPoint(main->window()->width() - 200, 60);
    QQuickItem* button = nullptr;
    for (int step = 0; step < 60 && !button; ++step) {
        QTest::mouseMove(main->window(), pointer + QPoint(step % 2, 0));
        ride(1);
        button = firstEmoteButton();
    }
    ASSERT_NE(button, nullptr) << "the strip shows once Bo is listed";
    const auto glyphAt = [this](QPoint at) {
        for (QQuickItem* b : main->items("emoteButton"))
            if (b->isVisible() && b->contains(b->mapFromScene(QPointF(at))))
                return b->findChild<QQuickItem*>(QStringLiteral("emoteGlyph"))->property("text").toString().toStdString();
        return std::string();
    };
    pointer = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseMove(main->window(), pointer);
    EXPECT_EQ(glyphAt(pointer), "\U0001F44D");
    // A moment to aim, then the click.
    ride(10);
    EXPECT_EQ(glyphAt(pointer), "\U0001F44D") << "the strip stays where it showed";
    QTest::mouseClick(main->window(), Qt::LeftButton, Qt::NoModifier, pointer);
    ASSERT_TRUE(waitFor([&] { return !boReceived.empty(); })) << "the emote reaches Bo";
    EXPECT_EQ(boReceived, std::vector<RideEmote> {RideEmote::rideOn});
    bo->disconnect();
}

// Ana, in a window of a laptop's 1440 × 900 screen, greets Bo with each of the six emotes in
// turn. After each send the strip closes; once the controls have faded, a move of her pointer
// shows it anew, and she clicks the next button down. Every one reaches Bo, in order; and each
// of the six he sends her back shows on his row.
TEST_F(SharedWorldJourneyTest, EachOfTheSixEmotesClickedInTurnReachesTheOtherRiderAndBack)
{
    ASSERT_NO_FATAL_FAILURE(rideWithBo());
    pointer = QPoint(main->window()->width() - 200, 60);
    for (int position = 0; position < 6; ++position) {
        QQuickItem* target = nullptr;
        for (int step = 0; step < 120 && !target; ++step) {
            rideAlong(1);
            target = emoteButton(position);
        }
        ASSERT_NE(target, nullptr) << "the strip shows again for emote " << position + 1;
        const QString glyph = target->findChild<QQuickItem*>(QStringLiteral("emoteGlyph"))->property("text").toString();
        EXPECT_EQ(glyph.toStdString(), RideEmoteStripLayout::glyph(allRideEmotes[position]));
        // The pointer onto the button, a moment to aim, the click. The button's tip names the
        // emote and whom it goes to (its wait shortened: the tip waits on the wall clock).
        QQuickItem* strip = main->visibleItem("ride.emoteStrip");
        strip->setProperty("tipDelay", 0);
        pointer = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        rideAlong(8);
        ASSERT_EQ(emoteButton(position), target) << "the strip stays while she aims";
        QObject* tip = strip->findChild<QObject*>(QStringLiteral("emoteTip"));
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->property("visible").toBool()) << "emote " << position + 1;
        EXPECT_EQ(tip->property("text").toString().toStdString(),
                  label(allRideEmotes[position]) + " to everyone nearby (" + std::to_string(position + 1) + ")");
        clickAtPointer();
        ASSERT_TRUE(waitFor([&] { return boReceived.size() == std::size_t(position + 1); }))
            << "emote " << position + 1 << " reaches Bo";

        EXPECT_FALSE(main->visibleItem("ride.emoteStrip")) << "the strip closes after the send";
        // Her hand off the mouse until the controls have faded, then a move brings them back.
        rideAlong(12, true, 0.5);
    }
    EXPECT_EQ(boReceived, std::vector<RideEmote>(allRideEmotes.begin(), allRideEmotes.end()));

    // Bo's six back to Ana, 5 s apart: each shows on his row.
    for (const RideEmote emote : allRideEmotes) {
        rideAlong(11, false, 0.5);
        ASSERT_TRUE(bo->sendEmote(emote, {*model->rideSocial()->session().you()}));
        const std::string glyph = RideEmoteStripLayout::glyph(emote);
        // Within three seconds of virtual time, the sockets served meanwhile.
        bool shown = false;
        for (int step = 0; step < 30 && !shown; ++step) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            rideAlong(1, true);
            for (QQuickItem* cheer : main->items("nearbyCheer"))
                shown = shown || (cheer->isVisible() && cheer->property("text").toString().toStdString() == glyph);
        }
        EXPECT_TRUE(shown) << glyph;
    }
    bo->disconnect();
}

// The six clicked in turn without looking, one every 3 s where the strip first stood: after a send
// to Bo the strip rests until he may be sent another (5 s) and Ana has moved since, so every second
// click finds no strip there and sends nothing; only the emotes clicked on a shown strip reach him,
// and a click where the strip rested neither picks a row nor pauses the ride.
TEST_F(SharedWorldJourneyTest, ClicksFasterThanTheRestAfterASendFindNoStripAndSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(rideWithBo());
    pointer = QPoint(main->window()->width() - 200, 60);
    QQuickItem* first = nullptr;
    for (int step = 0; step < 120 && !first; ++step) {
        rideAlong(1);
        first = emoteButton(0);
    }
    ASSERT_NE(first, nullptr) << "the strip shows once Bo is listed";
    std::vector<QPoint> places;
    for (int position = 0; position < 6; ++position) {
        QQuickItem* button = emoteButton(position);
        ASSERT_NE(button, nullptr);
        places.push_back(button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    }

    std::vector<bool> stripThere;
    for (int position = 0; position < 6; ++position) {
        // A second's move onto the emote's place, the click, two seconds watching the ride.
        pointer = places[std::size_t(position)];
        rideAlong(10);
        QQuickItem* button = emoteButton(position);
        stripThere.push_back(button && button->contains(button->mapFromScene(QPointF(pointer))));
        clickAtPointer();
        const std::size_t expected = std::size_t(position / 2 + 1);
        if (position % 2 == 0) {
            ASSERT_TRUE(waitFor([&] { return boReceived.size() == expected; })) << "emote " << position + 1 << " reaches Bo";
        }
        rideAlong(18, true);
    }
    EXPECT_EQ(stripThere, (std::vector<bool> {true, false, true, false, true, false}));
    // Ana's socket carries her emotes and places in order: once Bo has her place from after the
    // last click, nothing sent before it is still on the way.
    const auto anaAt = [this] {
        double at = -1;
        for (const WorldRemoteRider& rider : bo->riders())
            at = std::max(at, rider.distanceMeters);
        return at;
    };
    const double before = anaAt();
    rideAlong(30);
    ASSERT_TRUE(waitFor([&] { return anaAt() > before; })) << "Bo hears of Ana after the last click";
    EXPECT_EQ(boReceived, (std::vector<RideEmote> {allRideEmotes[0], allRideEmotes[2], allRideEmotes[4]}));
    for (QQuickItem* picked : main->items("nearbyRowPicked"))
        EXPECT_EQ(picked->opacity(), 0) << "no row is picked";
    ASSERT_TRUE(model->activeRide().state());
    EXPECT_FALSE(model->activeRide().state()->isPaused);
    bo->disconnect();
}

} // namespace
} // namespace tarvik::testing
