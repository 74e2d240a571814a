// The rider arrival played in virtual time: the rider's name shows, and the avatar flies onto the
// top bar once the rider's space is ready. The sign-in page, its flare and the sign-in arrival
// are tested in the sign-in module's own program.

#include "RiderArrivalRow.h"
#include "RiderHomeAvatarKey.h"
#include "Testing/TimedViewTest.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "training/UserDefaultsFTPRepository.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tarvik::testing {
namespace {

using ArrivalView = TimedViewTest;

const QByteArray imports = "import QtQuick\nimport Tarvik.Design\nimport Tarvik.Shell\nimport Tarvik.SignIn\n";

TEST_F(ArrivalView, TheRiderArrivalFliesTheAvatarOntoTheTopBarOnceTheSpaceIsReady)
{
    RiderArrivalRow ana;
    ana.id = QStringLiteral("ana");
    ana.displayName = QStringLiteral("Ana Berg");
    ana.initials = QStringLiteral("AB");
    ASSERT_NE(load(imports, "Rectangle {\n"
                            "  color: VelmoraPalette.canvas\n"
                            "  property riderArrivalRow rider\n"
                            "  property int fades: 0\n"
                            "  property int ends: 0\n"
                            "  property bool spaceReady: false\n"
                            "  RiderArrivalView {\n"
                            "    objectName: 'arrival'; anchors.fill: parent; ready: parent.spaceReady\n"
                            "    rider: parent.rider\n"
                            "    target: Qt.rect(1300, 20, 32, 32)\n"
                            "    onFadeBackdrop: parent.fades += 1\n"
                            "    onFinish: parent.ends += 1\n"
                            "  }\n"
                            "}",
                   {{QStringLiteral("rider"), QVariant::fromValue(ana)}}),
              nullptr);
    QQuickItem* name = find("arrivalName");
    ASSERT_NE(name, nullptr);
    run(0.7);
    EXPECT_NEAR(name->opacity(), 1, 0.01);
    grab(QStringLiteral("rider-arrival"));
    // The space takes its time: nothing flies before it is ready.
    run(1.5);
    EXPECT_EQ(view->property("fades").toInt(), 0);
    view->setProperty("spaceReady", true);
    run(0.1);
    EXPECT_EQ(view->property("fades").toInt(), 1);
    run(1);
    EXPECT_EQ(view->property("ends").toInt(), 1);
    EXPECT_NEAR(name->opacity(), 0, 0.01);
}

// Under reduced motion the arc still spins while it shows: it tells that work goes on.
TEST_F(ArrivalView, TheArcSpinsUnderReducedMotionToo)
{
    appearance->setReduceMotion(true);
    RiderArrivalRow ana;
    ana.id = QStringLiteral("ana");
    ana.displayName = QStringLiteral("Ana Berg");
    ana.initials = QStringLiteral("AB");
    ASSERT_NE(load(imports, "Rectangle {\n"
                            "  color: VelmoraPalette.canvas\n"
                            "  property riderArrivalRow rider\n"
                            "  RiderArrivalView {\n"
                            "    objectName: 'arrival'; anchors.fill: parent; ready: false\n"
                            "    rider: parent.rider\n"
                            "    target: Qt.rect(1300, 20, 32, 32)\n"
                            "  }\n"
                            "}",
                   {{QStringLiteral("rider"), QVariant::fromValue(ana)}}),
              nullptr);
    QQuickItem* arc = find("arrivalArc");
    ASSERT_NE(arc, nullptr);
    run(0.5);
    ASSERT_GT(arc->opacity(), 0.5) << "the arc shows while the space is not ready";
    const double before = arc->rotation();
    run(0.2);
    EXPECT_GT(std::abs(arc->rotation() - before), 20) << "it turns";
}

// The arc and the name fade in over 0.3 s once the avatar has popped, and out over 0.2 s as it
// leaves, each easing out (quick at first, slow at the end), under reduced motion too: a fade is
// no move.
TEST_F(ArrivalView, TheArcAndTheNameFadeInAndOutEasingOutUnderReducedMotionToo)
{
    appearance->setReduceMotion(true);
    RiderArrivalRow ana;
    ana.id = QStringLiteral("ana");
    ana.displayName = QStringLiteral("Ana Berg");
    ana.initials = QStringLiteral("AB");
    ASSERT_NE(load(imports, "Rectangle {\n"
                            "  color: VelmoraPalette.canvas\n"
                            "  property riderArrivalRow rider\n"
                            "  RiderArrivalView {\n"
                            "    objectName: 'arrival'; anchors.fill: parent; ready: true\n"
                            "    rider: parent.rider\n"
                            "  }\n"
                            "}",
                   {{QStringLiteral("rider"), QVariant::fromValue(ana)}}),
              nullptr);
    QQuickItem* name = find("arrivalName");
    QQuickItem* arc = find("arrivalArc");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(arc, nullptr);
    // Opacity at three even steps of a fade: an ease-out gains (or loses) more in its first step
    // than in its last, a linear fade as much.
    const auto sample = [&](QQuickItem* item, double step) {
        const double a = item->opacity();
        run(step);
        const double b = item->opacity();
        run(step);
        run(step);
        const double c = item->opacity();
        run(step);
        const double d = item->opacity();
        run(0.1);
        return std::array<double, 5> {a, b, c, d, item->opacity()};
    };
    run(0.256);
    EXPECT_LT(name->opacity(), 0.2) << "not before the avatar has popped";
    const auto in = sample(name, 0.064);
    EXPECT_GT(in[1] - in[0], 1.5 * (in[3] - in[2])) << "the name fades in easing out";
    EXPECT_GT(in[3], 0.8);
    EXPECT_LT(in[3], 0.999) << "over 0.3 s, not at once";
    EXPECT_NEAR(in[4], 1, 0.001);
    EXPECT_NEAR(arc->opacity(), 1, 0.001) << "the arc with it";

    // The space is ready: the arc and the name go 0.8 s after the pop, as the avatar leaves.
    run(0.192);
    const auto out = sample(name, 0.048);
    EXPECT_GT(out[0] - out[1], 1.5 * (out[2] - out[3])) << "the name fades out easing out";
    EXPECT_LT(out[3], 0.1);
    EXPECT_NEAR(out[4], 0, 0.001) << "gone within 0.2 s";
    EXPECT_LT(arc->opacity(), 0.001) << "the arc with it";
}

// The avatar pops up on a spring, growing a hair past its full size before it settles, and flies
// onto the top bar on another, running just past the bar's avatar before it comes down on it.
TEST_F(ArrivalView, TheAvatarPopsAndFliesOnSpringsThatRunJustPastWhereTheyCometoRest)
{
    RiderArrivalRow ana;
    ana.id = QStringLiteral("ana");
    ana.displayName = QStringLiteral("Ana Berg");
    ana.initials = QStringLiteral("AB");
    ASSERT_NE(load(imports, "Rectangle {\n"
                            "  color: VelmoraPalette.canvas\n"
                            "  property riderArrivalRow rider\n"
                            "  RiderArrivalView {\n"
                            "    objectName: 'arrival'; anchors.fill: parent; ready: true\n"
                            "    rider: parent.rider\n"
                            "    target: Qt.rect(1300, 20, 32, 32)\n"
                            "  }\n"
                            "}",
                   {{QStringLiteral("rider"), QVariant::fromValue(ana)}}),
              nullptr);
    QQuickItem* avatar = find("arrivalAvatar");
    ASSERT_NE(avatar, nullptr);
    double largest = 0;
    for (int frame = 0; frame < 45; ++frame) {
        run(0.016);
        largest = std::max(largest, avatar->scale());
    }
    EXPECT_GT(largest, 1.0005) << "the pop's spring grows the avatar a little past its size";
    EXPECT_LT(largest, 1.01);
    EXPECT_NEAR(avatar->scale(), 1, 0.001);

    const auto centreX = [&] { return avatar->mapToScene({avatar->width() / 2, avatar->height() / 2}).x(); };
    const double landing = 1316;
    double furthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        run(0.016);
        furthest = std::max(furthest, centreX());
    }
    EXPECT_GT(furthest, landing + 0.5) << "the flight's spring runs just past the bar's avatar";
    EXPECT_LT(furthest, landing + 10);
    run(0.3);
    EXPECT_NEAR(centreX(), landing, 0.1);
}

// The first item of that name in the item tree under `under` (a repeater's items are not its
// object children), or null.
QQuickItem* itemNamed(QQuickItem* under, const char* name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == QLatin1String(name))
        return under;
    for (QQuickItem* child : under->childItems())
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    return nullptr;
}

// Ben's own store, as after his onboarding: his space opens onto the home.
void onboard(TestAccounts& accounts, const std::string& id)
{
    auto store = std::make_shared<InMemoryKeyValueStore>();
    store->write(AppModel::onboardingCompletedKey, "true");
    UserDefaultsFTPRepository(store).replace(FTPHistory::empty.recording(230, Date(790000000)));
    accounts.stores[id] = store;
}

// Ana and Ben on the device, Ben not signed in there yet (`onboarded`: his space opens onto the
// home).
RiderAccounts& anaAndBen(TestAccounts& accounts, bool onboarded = false)
{
    RiderProfile ben = rider("ben", std::nullopt, "Ben Ode");
    ben.signedIn = false;
    if (onboarded)
        onboard(accounts, "ben");
    return accounts.make({rider("ana"), ben});
}

// Ben signs in: the home's top bar shows his avatar.
void signInBen(AppModel* model)
{
    model->velmoraSync().acceptSession({"token", "ben", "ben@example.com"}, std::nullopt);
    model->setPhase(AppModelPhase::ready);
}

// A rider opens with an arrival: the root view's landing spot is the top bar's avatar, in the
// root view's coordinates, and follows it when the window is resized; the bar hears whether the
// arrival lands on it, and its avatar is hidden exactly while it does.
TEST_F(ArrivalView, TheRootViewsLandingSpotIsTheTopBarsAvatar)
{
    TestAccounts accounts;
    RiderAccounts& riders = anaAndBen(accounts);
    ASSERT_TRUE(riders.select("ben", std::nullopt));
    ASSERT_EQ(riders.arriving(), std::optional<std::string>("ben"));
    AppModel* model = accounts.model();
    ASSERT_NE(model, nullptr);
    signInBen(model);

    ASSERT_NE(load("import QtQuick\nimport Tarvik.Shell\n", "RiderRootView {}",
                   {{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&riders)}}),
              nullptr);
    run(0.1);
    QQuickItem* arrival = itemNamed(view, "riderArrival");
    ASSERT_NE(arrival, nullptr) << "the rider's own arrival";
    QQuickItem* avatar = itemNamed(view, "barAvatar");
    ASSERT_NE(avatar, nullptr) << "the home's top bar is under the arrival";
    QQuickItem* bar = itemNamed(view, "desktopTopBar");
    ASSERT_NE(bar, nullptr);

    const auto bounds = [&] { return avatar->mapRectToItem(view, QRectF(0, 0, avatar->width(), avatar->height())); };
    EXPECT_EQ(bounds().size(), QSizeF(36, 36));
    EXPECT_GT(bounds().x(), view->width() / 2) << "at the bar's right end";
    EXPECT_EQ(view->property("homeAvatar").toRectF(), bounds());
    const QVariant target = arrival->property("target");
    ASSERT_TRUE(target.canConvert<QRectF>()) << target.typeName();
    EXPECT_EQ(target.toRectF(), bounds());
    // The bar hears the root view, and hides its avatar while the arrival lands on it.
    const bool lands = view->property("arrivalLands").toBool();
    EXPECT_EQ(bar->property("arrivalLands").toBool(), lands);
    EXPECT_EQ(avatar->opacity(), lands ? 0 : 1);

    // A narrower window moves the avatar, and the landing spot with it.
    const QRectF before = bounds();
    view->setWidth(1100);
    run(0.1);
    EXPECT_LT(bounds().x(), before.x());
    EXPECT_EQ(view->property("homeAvatar").toRectF(), bounds());
    EXPECT_EQ(arrival->property("target").toRectF(), bounds());
}

// Ben opens with an arrival in a window whose picker never showed him a tile: the picker comes up
// under the arrival as its backdrop and publishes his frame a turn later, but the arrival stays
// his avatar's. It pops up, flies onto the home's top-bar avatar (its landing spot is that
// avatar's bounds in the root view's coordinates), the bar hears all along that the arrival lands
// on it and keeps its own avatar hidden in its place, and shows it once the arrival has ended.
TEST_F(ArrivalView, AnArrivalWithoutAPickerFrameLandsOnTheTopBarsAvatarWhichShowsOnceItHasLanded)
{
    TestAccounts accounts;
    RiderAccounts& riders = anaAndBen(accounts, true);
    ASSERT_TRUE(riders.select("ben", std::nullopt));
    AppModel* model = accounts.model();
    ASSERT_NE(model, nullptr);
    signInBen(model);
    ASSERT_NE(load("import QtQuick\nimport Tarvik.Shell\n", "RiderRootView {}",
                   {{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&riders)}}),
              nullptr);

    QQuickItem* avatar = nullptr;
    QQuickItem* bar = nullptr;
    const auto bounds = [&] { return avatar->mapRectToItem(view, QRectF(0, 0, avatar->width(), avatar->height())); };
    bool sawPicker = false;
    bool popped = false;
    bool landed = false;
    int underBar = 0;
    int flightStep = 0;
    for (int step = 0; step < 80 && riders.arriving(); ++step) {
        accounts.advance(0.05);
        run(0.05);
        if (!riders.arriving())
            break;
        sawPicker = sawPicker || itemNamed(view, "riderPicker");
        EXPECT_TRUE(view->property("arrivalLands").toBool()) << "at " << step;
        QQuickItem* arrival = itemNamed(view, "riderArrival");
        ASSERT_NE(arrival, nullptr) << "his own arrival, at " << step;
        EXPECT_TRUE(arrival->property("start").isNull()) << "still the avatar's arrival, at " << step;
        const QVariant frame = arrival->property("frame");
        ASSERT_TRUE(frame.canConvert<QRectF>()) << "the flying avatar is drawn, at " << step;
        if (frame.toRectF().size() == QSizeF(120, 120))
            popped = true;
        // The home comes up under the arrival.
        avatar = itemNamed(view, "barAvatar");
        bar = itemNamed(view, "desktopTopBar");
        if (!avatar || !bar)
            continue;
        ++underBar;
        EXPECT_TRUE(bar->property("arrivalLands").toBool()) << "at " << step;
        EXPECT_EQ(avatar->opacity(), 0) << "hidden while the arrival lands on it, at " << step;
        EXPECT_TRUE(avatar->isVisible()) << "in its place meanwhile";
        EXPECT_EQ(arrival->property("target").toRectF(), bounds()) << "at " << step;
        if (popped && frame.toRectF() == bounds() && !landed) {
            landed = true;
            flightStep = step;
        }
        // Halfway down, and come down on the bar's avatar.
        if (landed && step == flightStep + 5)
            grab(QStringLiteral("rider-arrival-flying"));
        if (landed && step == flightStep + 14)
            grab(QStringLiteral("rider-arrival-landing"));
    }
    EXPECT_TRUE(sawPicker) << "the picker is the arrival's backdrop";
    EXPECT_GT(underBar, 10) << "the home's top bar under the arrival";
    EXPECT_TRUE(popped) << "the avatar popped up in the middle first";
    ASSERT_TRUE(landed) << "the flying avatar came down on the bar's avatar";
    ASSERT_TRUE(avatar && bar);
    EXPECT_EQ(bounds().size(), QSizeF(36, 36));
    EXPECT_GT(bounds().x(), view->width() / 2) << "at the bar's right end";

    ASSERT_FALSE(riders.arriving().has_value()) << "the arrival ended";
    run(0.5);
    EXPECT_EQ(itemNamed(view, "riderArrival"), nullptr);
    EXPECT_FALSE(view->property("arrivalLands").toBool());
    EXPECT_FALSE(bar->property("arrivalLands").toBool());
    EXPECT_EQ(avatar->opacity(), 1) << "the bar's own avatar shows where the flying one came down";
    EXPECT_EQ(view->property("homeAvatar").toRectF(), bounds());
    grab(QStringLiteral("rider-arrival-landed"));
}

// Ben, signed out, picked on his tile in the picker he saw: his tile's frame is known, so his
// arrival is the splash, which draws no avatar and lands nothing; no top-bar avatar is hidden.
TEST_F(ArrivalView, ARiderPickedOnHisTileArrivesAsTheSplashWhichLandsNothing)
{
    TestAccounts accounts;
    RiderAccounts& riders = anaAndBen(accounts);
    ASSERT_NE(load("import QtQuick\nimport Tarvik.Shell\n", "RiderRootView {}",
                   {{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&riders)}}),
              nullptr);
    accounts.advance(0.5);
    run(0.5);
    QQuickItem* tile = itemNamed(view, "riderTile_ben");
    ASSERT_NE(tile, nullptr) << "Who's riding?";
    QTest::mouseClick(&window, Qt::LeftButton, {}, tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint());
    ASSERT_EQ(riders.arriving(), std::optional<std::string>("ben"));

    bool sawArrival = false;
    for (int step = 0; step < 80 && riders.arriving(); ++step) {
        accounts.advance(0.05);
        run(0.05);
        if (!riders.arriving())
            break;
        EXPECT_FALSE(view->property("arrivalLands").toBool()) << "at " << step;
        if (QQuickItem* arrival = itemNamed(view, "riderArrival")) {
            sawArrival = true;
            EXPECT_FALSE(arrival->property("start").isNull()) << "his tile's frame, at " << step;
            EXPECT_TRUE(arrival->property("frame").isNull()) << "nothing flies, at " << step;
        }
        if (QQuickItem* avatar = itemNamed(view, "barAvatar")) {
            EXPECT_EQ(avatar->opacity(), 1) << "at " << step;
        }
    }
    EXPECT_TRUE(sawArrival);
    EXPECT_FALSE(riders.arriving().has_value()) << "the splash ended";
}

// The avatar flying in from the middle lands on the top bar's avatar, which is hidden in its place
// while the arrival lands on it and shows once it has landed.
TEST_F(ArrivalView, TheArrivalLandsOnTheBarsAvatarWhichShowsOnceItHasLanded)
{
    TestAccounts accounts;
    RiderAccounts& riders = anaAndBen(accounts);
    ASSERT_TRUE(riders.select("ben", std::nullopt));
    RiderArrivalRow row;
    row.id = QStringLiteral("ben");
    row.displayName = QStringLiteral("Ben Ode");
    row.initials = QStringLiteral("BO");
    ASSERT_NE(load(imports, "Rectangle {\n"
                            "  id: root\n"
                            "  color: VelmoraPalette.canvas\n"
                            "  property QtObject accounts\n"
                            "  property riderArrivalRow rider\n"
                            "  property bool landing: true\n"
                            "  property int ends: 0\n"
                            "  readonly property var homeAvatar: key.bounds\n"
                            "  RiderHomeAvatarKey { id: key; space: root }\n"
                            "  Item {\n"
                            "    objectName: 'bar'; x: 0; y: 0; width: parent.width; height: 64\n"
                            "    DesktopProfileItem {\n"
                            "      objectName: 'profile'; x: parent.width - 60; y: 14\n"
                            "      accounts: root.accounts; arrivalLands: root.landing; homeAvatarKey: key\n"
                            "    }\n"
                            "  }\n"
                            "  RiderArrivalView {\n"
                            "    objectName: 'arrival'; anchors.fill: parent; ready: true\n"
                            "    rider: root.rider; target: root.homeAvatar\n"
                            "    onFinish: root.ends += 1\n"
                            "  }\n"
                            "}",
                   {{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&riders)},
                    {QStringLiteral("rider"), QVariant::fromValue(row)}}),
              nullptr);
    QQuickItem* avatar = itemNamed(view, "barAvatar");
    QQuickItem* arrival = itemNamed(view, "arrival");
    ASSERT_TRUE(avatar && arrival);
    const QRectF bounds = avatar->mapRectToItem(view, QRectF(0, 0, avatar->width(), avatar->height()));
    EXPECT_EQ(bounds, QRectF(1340, 14, 36, 36));
    EXPECT_EQ(view->property("homeAvatar").toRectF(), bounds);
    EXPECT_EQ(avatar->opacity(), 0) << "hidden while the arrival lands on it";

    bool flew = false;
    for (int i = 0; i < 60 && view->property("ends").toInt() == 0; ++i) {
        // The accounts keep the views' timed scripts on their own virtual time.
        accounts.advance(0.1);
        run(0.1);
        const QVariant frame = arrival->property("frame");
        if (frame.canConvert<QRectF>() && frame.toRectF() == bounds)
            flew = true;
        EXPECT_EQ(avatar->opacity(), 0) << "still landing";
        EXPECT_TRUE(avatar->isVisible()) << "in its place meanwhile";
    }
    EXPECT_TRUE(flew) << "the flying avatar's frame is the bar avatar's";
    ASSERT_EQ(view->property("ends").toInt(), 1);
    // Landed: the arrival ends and the bar's own avatar shows where the flying one came down.
    riders.endArrival("ben");
    QCoreApplication::processEvents();
    EXPECT_EQ(avatar->opacity(), 1);
}

// The key follows its avatar as the bar moves it, and lets it go when it is withdrawn; a second
// avatar published meanwhile does not take the first one's place.
TEST_F(ArrivalView, TheHomeAvatarKeyFollowsTheFirstAvatarPublished)
{
    ASSERT_NE(load("import QtQuick\nimport Tarvik.Shell\n",
                   "Item {\n"
                   "  RiderHomeAvatarKey { id: key; objectName: 'key'; space: parent }\n"
                   "  Item { objectName: 'bar'; x: 100; y: 20; width: 400; height: 64\n"
                   "    Item { objectName: 'avatar'; x: 340; y: 14; width: 36; height: 36 }\n"
                   "    Item { objectName: 'other'; x: 10; y: 14; width: 36; height: 36 }\n"
                   "  }\n"
                   "}"),
              nullptr);
    auto* key = view->findChild<RiderHomeAvatarKey*>(QStringLiteral("key"));
    ASSERT_NE(key, nullptr);
    QQuickItem* avatar = find("avatar");
    QQuickItem* other = find("other");
    QQuickItem* bar = find("bar");
    EXPECT_TRUE(key->bounds().isNull()) << "none before an avatar is published";
    key->publish(avatar);
    EXPECT_EQ(key->bounds().toRectF(), QRectF(440, 34, 36, 36));
    key->publish(other);
    EXPECT_EQ(key->bounds().toRectF(), QRectF(440, 34, 36, 36)) << "the first stays";
    bar->setX(160);
    EXPECT_EQ(key->bounds().toRectF(), QRectF(500, 34, 36, 36)) << "a move of the bar moves it";
    key->withdraw(other);
    EXPECT_EQ(key->bounds().toRectF(), QRectF(500, 34, 36, 36)) << "only the kept avatar withdraws";
    key->withdraw(avatar);
    EXPECT_TRUE(key->bounds().isNull());
}

// The picker behind fades as the avatar leaves the middle: in and out over 0.45 s, a moment
// (0.05 s) after the avatar sets off on its flight; in place under reduced motion, easing out
// over 0.35 s with the avatar.
TEST_F(ArrivalView, ThePickerFadesWithTheAvatarsLeaving)
{
    struct Case {
        const char* name;
        bool reduced;
        double delay, half, gone; // seconds from the avatar's leaving
    };
    for (const Case c : {Case {"flight", false, 0.05, 0.05 + 0.225, 0.05 + 0.45}, Case {"reduced", true, 0, 0.12, 0.35}}) {
        SCOPED_TRACE(c.name);
        appearance->setReduceMotion(c.reduced);
        TestAccounts accounts;
        RiderAccounts& riders = anaAndBen(accounts, true);
        ASSERT_TRUE(riders.select("ben", std::nullopt));
        AppModel* model = accounts.model();
        ASSERT_NE(model, nullptr);
        // Signed in: the home's top bar shows his avatar, where the flight lands.
        signInBen(model);
        delete view;
        view = nullptr;
        ASSERT_NE(load("import QtQuick\nimport Tarvik.Shell\n", "RiderRootView {}",
                       {{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&riders)}}),
                  nullptr);
        std::optional<double> left;
        std::vector<std::pair<double, double>> fade; // seconds after leaving, backdrop
        for (double t = 0; t < 6 && riders.arriving(); t += 0.016) {
            accounts.advance(0.016);
            run(0.016);
            QQuickItem* arrival = itemNamed(view, "riderArrival");
            QObject* timeline = arrival ? arrival->findChild<QObject*>(QStringLiteral("riderArrivalTimeline")) : nullptr;
            if (!timeline)
                continue;
            const bool leaving = timeline->property("flying").toBool() ||
                                 (timeline->property("popped").toBool() && !timeline->property("avatarShown").toBool());
            if (leaving && !left)
                left = t;
            if (left)
                fade.emplace_back(t - *left, view->property("backdrop").toDouble());
        }
        ASSERT_TRUE(left) << "the avatar left the middle";

        ASSERT_GT(fade.size(), 10u);
        const auto at = [&](double seconds) {
            for (const auto& [after, backdrop] : fade)
                if (after >= seconds - 1e-9)
                    return backdrop;
            return fade.back().second;
        };
        if (c.delay > 0) {
            EXPECT_DOUBLE_EQ(at(c.delay - 0.02), 1) << "not before the delay";
        }
        EXPECT_NEAR(at(c.half), 0.5, 0.15) << "half-way, a frame or two either side";
        EXPECT_LT(at(c.gone + 0.04), 0.001) << "gone";
    }
}

} // namespace
} // namespace tarvik::testing
