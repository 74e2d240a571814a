// The backend fixtures first: they name ::testing before the shell's own testing namespace exists.
#include "account/client/DirectBackendLoader.h"
#include "account/sync/VelmoraRideSyncFixture.h"

#include "DeskFriendsCardLogic.h"

#include "Design/Appearance.h"
#include "ShellFixture.h"
#include "foundation/qt/TaskHandle.h"
#include "localbackend/LocalFriends.h"
#include "social/friends/FriendsStore.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace tarvik::testing {
namespace {

// The friends card alone in a window, over a friends store that talks to the local backend on
// virtual time, for a signed-in rider.
class DeskFriendsCardViewTest : public testing_support::VelmoraRideSyncTest {
protected:
    // The order matters: the application has to exist before Qt objects are used, and the base
    // SetUp comes before the sync, the store and the sign-in that build on its backend and
    // scheduler. Anna is signed in through the same sync the store holds, so the store sees her
    // session.
    void SetUp() override
    {
        shellApplication();
        VelmoraRideSyncTest::SetUp();
        sync = make(true);
        store = std::make_unique<FriendsStore>(
            VelmoraClient(backend->baseURL(), std::make_shared<testing_support::DirectBackendLoader>(*backend)), sync,
            scheduler);
        anna = signIn(*sync);
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(true);
        Appearance::install(appearance.get());
    }
    // Takes things down from the view inwards: window, component and engine go while the store
    // they show still exists, and the store goes before the base fixture it talks to.
    void TearDown() override
    {
        window.reset();
        component.reset();
        engine.reset();
        // Uninstalled while the object is still alive, since the appearance member is destroyed
        // only with the fixture, after TearDown.
        Appearance::install(nullptr);
        store.reset();
        VelmoraRideSyncTest::TearDown();
    }

    localbackend::LocalFriends& friends() const { return backend->get<localbackend::LocalFriends>(); }
    // A rider the backend knows by that name, befriended or met by Anna.
    std::string person(const std::string& email, const std::string& name)
    {
        // Only creates the account and names it. Friendship or a shared ride is added separately
        // through the returned id.
        const VelmoraSession other = sessionFor(email);
        friends().setName(other.userID, name);
        return other.userID;
    }
    void befriend(const std::string& email, const std::string& name) { friends().befriend(anna.userID, person(email, name)); }
    // Runs a task to its end by alternating the scheduler and the Qt event loop, since a step in
    // one can wake work in the other. Time advances by zero, so a task that waits for a later
    // virtual time uses up the 50 rounds and fails.
    void settle(QCoro::Task<> task)
    {
        TaskHandle<> handle(std::move(task));
        for (int i = 0; i < 50 && !handle.isFinished(); ++i) {
            scheduler->advance(0);
            QCoreApplication::processEvents();
        }
        // A fatal failure leaves only this helper; the calling test goes on.
        ASSERT_TRUE(handle.isFinished());
    }
    // Fills the store first and builds the card afterwards, so friends and met riders should be
    // set up before this call. Later changes in the backend need another store refresh.
    void load()
    {
        settle(store->refresh());
        settle(store->loadSuggestions(std::nullopt));
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        component = std::make_unique<QQmlComponent>(engine.get());
        component->setData(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Shell
            Rectangle {
                width: 372; height: 560
                color: Desk.panel
                property alias card: card
                DeskFriendsCard { id: card; objectName: "card"; x: 16; y: 16; width: 340; store: null }
            })",
                           QUrl(QStringLiteral("qrc:/friends-card-test.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(372, 560);
        root = qobject_cast<QQuickItem*>(component->create());
        ASSERT_NE(root, nullptr);
        // An item made by a component has no visual parent, and without one in the window it would
        // be neither drawn nor clickable.
        root->setParentItem(window->contentItem());
        // The QML text starts with a null store because it cannot name the C++ object; the real
        // one is handed over here.
        card()->setProperty("store", QVariant::fromValue<QObject*>(store.get()));
        window->show();
        settleView();
    }
    // Several rounds, because handling an event may schedule work whose result is posted as
    // another event.
    void settleView()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            scheduler->advance(0);
        }
    }
    QQuickItem* card() const { return root->findChild<QQuickItem*>("card"); }
    // By name through the item tree, where a Repeater's rows are too.
    QList<QQuickItem*> all(const char* name) const
    {
        QList<QQuickItem*> found;
        // Depth first with a stack, so the last child is visited first: of three sibling rows, the
        // third leads the result.
        std::vector<QQuickItem*> stack{root};
        while (!stack.empty()) {
            QQuickItem* at = stack.back();
            stack.pop_back();
            if (at->objectName() == QLatin1String(name))
                found.push_back(at);
            for (QQuickItem* child : at->childItems())
                stack.push_back(child);
        }
        return found;
    }
    // Prefers a visible match and falls back to a hidden one, so a non-null result does not mean
    // it is on screen. With several visible rows this is the last sibling, not the top one.
    QQuickItem* item(const char* name) const
    {
        const auto found = all(name);
        for (QQuickItem* i : found)
            if (i->isVisible())
                return i;
        return found.isEmpty() ? nullptr : found.first();
    }
    bool shows(const char* name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    int count(const char* name) const
    {
        int n = 0;
        for (QQuickItem* found : all(name))
            n += found->isVisible() ? 1 : 0;
        return n;
    }
    DeskFriendsCardLogic* logic() const { return card()->property("logic").value<DeskFriendsCardLogic*>(); }
    // Needs a non-null target whose centre lies inside the window. A 340 wide item at x 16 is
    // clicked at x 186.
    void click(QQuickItem* target)
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settleView();
    }
    // Saves one picture per appearance, such as friends-card-light.png and friends-card-dark.png,
    // in the folder from the environment or the current one. It ends in light whatever was set
    // before.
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
    // Null until load() has run, and the lookup helpers below card() and all() start from it.
    QQuickItem* root = nullptr;
};

TEST_F(DeskFriendsCardViewTest, ThreeFriendsShowThreeRowsAndAFourthAddsTheLinkToAll)
{
    befriend("bo@example.com", "Bo Berg");
    befriend("cy@example.com", "Cy Ode");
    befriend("di@example.com", "Di Fox");
    load();
    EXPECT_EQ(logic()->title(), "Friends") << "clubs are still coming soon";
    EXPECT_EQ(count("friendRow"), 3);
    EXPECT_FALSE(shows("allFriendsLink"));
    EXPECT_FALSE(shows("friendsEmpty"));
    EXPECT_TRUE(shows("friendsSearch"));

    befriend("ed@example.com", "Ed Gray");
    // The fourth friend exists only in the backend until this refresh. The row count then stays at
    // three while the link counts all four.
    settle(store->refresh());
    settleView();
    EXPECT_EQ(count("friendRow"), 3);
    ASSERT_TRUE(shows("allFriendsLink"));
    EXPECT_EQ(item("allFriendsLink")->property("text").toString(), "All 4 friends");
    grab(QStringLiteral("friends-card"));
}

TEST_F(DeskFriendsCardViewTest, FriendRowsOpenThePanelWithoutTheCodeAndAddFriendWithIt)
{
    befriend("bo@example.com", "Bo Berg");
    load();
    ASSERT_NE(item("friendRow"), nullptr);
    click(item("friendRow"));
    EXPECT_EQ(card()->property("panel").toString(), "friends");
    EXPECT_FALSE(card()->property("adding").toBool());
    // Cleared so that the next check proves the second click opened the panel, not the first.
    card()->setProperty("panel", QString());
    click(item("addFriendLink"));
    EXPECT_EQ(card()->property("panel").toString(), "friends");
    EXPECT_TRUE(card()->property("adding").toBool());
}

TEST_F(DeskFriendsCardViewTest, SignedOutTheCardAsksToSignInAndHasNoSearch)
{
    // Signing out before load() means the card is built without a session.
    settle(sync->signOut());
    load();
    EXPECT_FALSE(shows("friendsSearch"));
    ASSERT_TRUE(shows("friendsEmpty"));
    EXPECT_EQ(item("friendsEmpty")->property("text").toString(), "Sign in to add friends and see when they ride.");
    click(item("addFriendLink"));
    EXPECT_EQ(card()->property("panel").toString(), "friends");
}

TEST_F(DeskFriendsCardViewTest, TheSearchFindsFriendsAndRidersMetAndSendsARequest)
{
    befriend("bo@example.com", "Bo Berg");
    const std::string renee = person("re@example.com", "Renée Roux");
    // Met but not befriended, which makes her the single suggestion checked below.
    friends().met(anna.userID, renee, "2026-12-01T10:00:00Z");
    load();
    ASSERT_EQ(store->suggestions().size(), 1u);

    // Capitals and a missing accent still have to match "Renée". Bo does not match, so only the
    // rider row is expected.
    logic()->setQuery(QStringLiteral("RENEE"));
    settleView();
    EXPECT_FALSE(shows("friendsList"));
    EXPECT_TRUE(shows("ridersMetHeading"));
    EXPECT_EQ(count("foundRider"), 1);
    EXPECT_EQ(count("foundFriend"), 0);
    EXPECT_TRUE(shows("inviteCodeLink"));
    QQuickItem* add = item("addRiderButton");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->property("title").toString(), "Add");
    grab(QStringLiteral("friends-card-search"));
    click(add);
    // The new state of the request is read back from the backend, and the button is looked up
    // again because the rows may have been rebuilt.
    settle(store->refresh());
    settleView();
    add = item("addRiderButton");
    EXPECT_EQ(add->property("title").toString(), "Requested");
    EXPECT_FALSE(add->isEnabled());

    // Matches neither Bo Berg nor Renée Roux, so the message quotes the query and the invite link
    // stays as the way on.
    logic()->setQuery(QStringLiteral("zed"));
    settleView();
    EXPECT_TRUE(shows("friendsNoMatch"));
    EXPECT_EQ(item("friendsNoMatch")->property("text").toString(),
              QString::fromUtf8("No friend or rider you met is called \u201czed\u201d."));
    EXPECT_TRUE(shows("inviteCodeLink"));
    click(item("friendsSearchClear"));
    EXPECT_TRUE(shows("friendsList"));
}

} // namespace
} // namespace tarvik::testing
