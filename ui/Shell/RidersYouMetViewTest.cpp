// The backend fixtures first: they name ::testing before the shell's own testing namespace exists.
#include "account/client/DirectBackendLoader.h"
#include "account/sync/VelmoraRideSyncFixture.h"

#include "Design/Appearance.h"
#include "ShellFixture.h"
#include "localbackend/LocalFriends.h"
#include "social/friends/FriendsStore.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace tarvik::testing {
namespace {

// The riders met on a ride just finished, under it, over a friends store that talks to the local
// backend on virtual time, for a signed-in rider.
class RidersYouMetViewTest : public testing_support::VelmoraRideSyncTest {
protected:
    void SetUp() override
    {
        shellApplication();
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        // The store takes the sync service and the scheduler as arguments, so the base SetUp and
        // make() have to run before it is built.
        store = std::make_unique<FriendsStore>(
            VelmoraClient(backend->baseURL(), std::make_shared<testing_support::DirectBackendLoader>(*backend)), sync,
            scheduler);
        anna = signIn(*sync);
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(true);
        // install() gets a bare pointer while the fixture keeps ownership, so TearDown withdraws
        // it before the object goes.
        Appearance::install(appearance.get());
    }
    // Works from the view down to what it stands on: window, component and engine, then the
    // installed appearance and the store, and the base fixture last.
    void TearDown() override
    {
        window.reset();
        component.reset();
        engine.reset();
        Appearance::install(nullptr);
        store.reset();
        VelmoraRideSyncTest::TearDown();
    }

    // Reaches the backend's own friends state, so a test can arrange meetings and requests without
    // going through the store under test.
    localbackend::LocalFriends& friends() const { return backend->get<localbackend::LocalFriends>(); }
    // Makes a second rider on the backend. The returned user ID serves both the backend calls and
    // the lookup of the card, whose object name is "riderMet." plus that ID.
    std::string person(const std::string& email, const std::string& name)
    {
        const VelmoraSession other = sessionFor(email);
        friends().setName(other.userID, name);
        return other.userID;
    }
    // The host under a ride that started at 09:00 on the first of December.
    void load()
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        component = std::make_unique<QQmlComponent>(engine.get());
        // JavaScript months count from zero, so Date.UTC(2026, 11, 1, 9, 0, 0) is
        // 2026-12-01T09:00:00Z, the line that divides the meetings in the tests below.
        component->setData(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Shell
            Rectangle {
                width: 720; height: 260
                color: Desk.bg
                property var friendsStore: null
                RidersYouMet {
                    objectName: "host"; x: 24; y: 24; width: 672
                    store: parent.friendsStore
                    since: new Date(Date.UTC(2026, 11, 1, 9, 0, 0))
                }
            })",
                           QUrl(QStringLiteral("qrc:/riders-met-test.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(720, 260);
        // Given as an initial property, the store is in place before creation completes, so the
        // host does not start out with the null default.
        root = qobject_cast<QQuickItem*>(component->createWithInitialProperties(
            {{QStringLiteral("friendsStore"), QVariant::fromValue<QObject*>(store.get())}}));
        ASSERT_NE(root, nullptr);
        // The visual parent puts the item into the window's scene, which mouse clicks and grabs
        // both need.
        root->setParentItem(window->contentItem());
        window->show();
        settleView();
    }
    // Alternates Qt's events with scheduler work that is already due, because either may queue
    // more of the other. advance(0) does not move virtual time, so a delayed step still waits for
    // an explicit advance.
    void settleView()
    {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            scheduler->advance(0);
        }
    }
    // Walks the visual tree depth first from root, so load() must have run. Hidden items are
    // passed over, so nullptr means either not built or not visible.
    QQuickItem* item(const std::string& name) const
    {
        std::vector<QQuickItem*> stack {root};
        while (!stack.empty()) {
            QQuickItem* at = stack.back();
            stack.pop_back();
            if (at->objectName() == QString::fromStdString(name) && at->isVisible())
                return at;
            for (QQuickItem* child : at->childItems())
                stack.push_back(child);
        }
        return nullptr;
    }
    // The control a rider's card shows: the button's or the badge's text.
    QString control(const std::string& riderID) const
    {
        QQuickItem* card = item("riderMet." + riderID);
        if (!card)
            return {};
        // The first visible control wins. Buttons carry their label in "title" and the badge in
        // "text"; a missing card or one without a visible control gives an empty string.
        for (const char* name : {"riderMetAdd", "riderMetAccept", "riderMetBadge"})
            for (QQuickItem* child : card->findChildren<QQuickItem*>(QString::fromLatin1(name)))
                if (child->isVisible())
                    return child->property(std::string_view(name) == "riderMetBadge" ? "text" : "title").toString();
        return {};
    }
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        // Clicks the middle of the item in scene coordinates: an 80 by 30 item at (100, 40) is
        // clicked at (140, 55).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settleView();
    }
    // Unlike item(), findChild ignores the visibility of the button itself, so the tests check
    // control() before they click.
    QQuickItem* button(const std::string& riderID, const char* name) const
    {
        QQuickItem* card = item("riderMet." + riderID);
        return card ? card->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    // Saves one picture for each appearance, such as riders-you-met-light.png and
    // riders-you-met-dark.png, and compares them with nothing. It leaves the appearance on light.
    void grab(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        for (const char* choice : {"light", "dark"}) {
            appearance->setChoice(QString::fromLatin1(choice));
            settleView();
            window->grabWindow().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(choice) + ".png");
        }
        appearance->setChoice(QStringLiteral("light"));
        settleView();
    }

    std::shared_ptr<VelmoraRideSync> sync;
    std::unique_ptr<FriendsStore> store;
    VelmoraSession anna;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    // Null until load() has created the scene.
    QQuickItem* root = nullptr;
};

TEST_F(RidersYouMetViewTest, TheRidersMetOnTheRideAreOfferedAndAddingOrAcceptingChangesTheirCards)
{
    const std::string bo = person("bo@example.com", "Bo Berg");
    const std::string cy = person("cy@example.com", "Cy Ode");
    const std::string di = person("di@example.com", "Di Fox");
    // Twenty minutes after the ride's start and with no request either way, so this card offers
    // "Add friend".
    friends().met(anna.userID, bo, "2026-12-01T09:20:00Z");
    friends().met(anna.userID, cy, "2026-11-30T18:00:00Z"); // met on an earlier ride
    friends().met(anna.userID, di, "2026-12-01T09:40:00Z");
    // The request runs from di to anna, which is why anna's card for di says "Accept" and not
    // "Requested".
    friends().request(di, anna.userID);
    load();
    ASSERT_NE(item("ride.ridersYouMet"), nullptr);
    EXPECT_EQ(control(bo), "Add friend");
    EXPECT_EQ(control(di), "Accept");
    EXPECT_EQ(item("riderMet." + cy), nullptr);
    grab("riders-you-met");

    // Adding is one-sided and ends at "Requested"; accepting answers a request already made, so
    // that card goes straight to "Friends".
    click(button(bo, "riderMetAdd"));
    EXPECT_EQ(control(bo), "Requested");
    click(button(di, "riderMetAccept"));
    EXPECT_EQ(control(di), "Friends");

    // The backend learns of more riders met a little later; the second look finds them.
    const std::string ed = person("ed@example.com", "Ed Lund");
    friends().met(anna.userID, ed, "2026-12-01T09:50:00Z");
    // The new meeting needs time to pass before it is looked for; settleView() alone would leave
    // the clock where it is.
    scheduler->advance(15);
    settleView();
    EXPECT_EQ(control(ed), "Add friend");
}

TEST_F(RidersYouMetViewTest, NobodyMetOrSignedOutTheBlockTakesNoRoom)
{
    load();
    EXPECT_EQ(item("ride.ridersYouMet"), nullptr);
    // item() would miss a hidden host, so it is found by object name whatever its visibility.
    QQuickItem* host = root->findChild<QQuickItem*>(QStringLiteral("host"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->height(), 0);

    friends().met(anna.userID, person("bo@example.com", "Bo Berg"), "2026-12-01T09:20:00Z");
    scheduler->advance(15);
    settleView();
    ASSERT_NE(item("ride.ridersYouMet"), nullptr);
    EXPECT_GT(host->height(), 0);
    // The result is held while the view settles; the block must go without any virtual time
    // passing.
    auto out = sync->signOut();
    settleView();
    EXPECT_EQ(item("ride.ridersYouMet"), nullptr);
}

} // namespace
} // namespace tarvik::testing
