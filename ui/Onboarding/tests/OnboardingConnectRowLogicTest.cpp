/*
 * Runs the connect rows that onboarding shows for Strava and Intervals.icu, first as bare logic
 * objects and then as real QML in an offscreen window. One fixture has a rider without a session,
 * the other a signed-in rider whose account lives on a local backend, with a scripted browser
 * standing at the service's page. A connect goes from act() to the browser, back through the app's
 * callback to the backend, and ends in done() or error(). Nothing finishes by itself: a test has
 * to pump Qt's events, and on the backend fixture the virtual time as well, before it looks at the
 * result.
 */
#include "OnboardingConnectRowLogic.h"

#include "Testing/TestAccounts.h"
#include "Design/Appearance.h"
#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/ServicePageBrowser.h"
#include "account/client/VelmoraWebSignIn.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancellationError.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// A block of rows made from `qml` over the rider's app model, shown in its own offscreen window.
struct RowsOnScreen {
    // Members are destroyed from the last to the first, so the created items go before the window
    // that shows them and the engine that runs their bindings.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> made;
    // Points into what `made` owns. It stays null when the QML does not compile or its root is not
    // an Item, so a test asserts it before use.
    QQuickItem* block = nullptr;

    RowsOnScreen(const char* qml, QSize size, AppModel* model)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The QML comes from memory; the URL names no existing document and serves for resolving
        // relative paths and for error texts.
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Rows.qml")));
        window.resize(size);
        // Initial properties are in place before creation completes, so the rows' bindings to the
        // model do not have to start from a null one.
        made.reset(component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}}));
        block = qobject_cast<QQuickItem*>(made.get());
        if (!block) {
            // A constructor cannot use the ASSERT macros, so the failure is recorded here and the
            // caller's check on `block` ends the test.
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        // An item made by a component belongs to no scene yet. Without a visual parent it would be
        // neither drawn nor clickable, and the window does not size it either.
        block->setParentItem(window.contentItem());
        block->setSize(window.size());
        window.show();
        // Clicks and grabs need a window that is really exposed, which takes some turns of the
        // event loop after show().
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// The rider here starts signed out; a test that needs a session hands one to the model's sync
// itself.
class OnboardingConnectRowLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        accounts.make({rider("ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
    }
    // Makes an independent row per call, with the service set before the model. load() is left to
    // the test, so the state right after creation can be checked too.
    std::unique_ptr<OnboardingConnectRowLogic> row(const char* integration)
    {
        auto logic = std::make_unique<OnboardingConnectRowLogic>();
        logic->setIntegration(QString::fromLatin1(integration));
        logic->setAppModelObject(model);
        return logic;
    }
    TestAccounts accounts;
    AppModel* model = nullptr;
};

TEST_F(OnboardingConnectRowLogicTest, OnlyStravaAndIntervalsHaveARow)
{
    EXPECT_EQ(row("strava")->name(), "Strava");
    EXPECT_EQ(row("intervals")->name(), "Intervals.icu");
    EXPECT_EQ(row("strava")->pitch(), "Upload every ride automatically");
    EXPECT_EQ(row("intervals")->pitch(), "Planned workouts in your library, rides uploaded");
    // A service without a row is no error: the logic answers with an empty name and a null
    // account, which callers have to expect.
    for (const char* other : {"discord", "trainingPeaks", "appleHealth", ""}) {
        EXPECT_EQ(row(other)->name(), "") << other;
        EXPECT_EQ(row(other)->account(), nullptr) << other;
    }
}

TEST_F(OnboardingConnectRowLogicTest, StravaSpinsWhileLoadingAndAsksForASignInWithoutASession)
{
    // Signed out, the row asks for the account at once; a load keeps it so.
    auto strava = row("strava");
    EXPECT_FALSE(strava->busy());
    EXPECT_EQ(strava->buttonTitle(), "Sign in");
    strava->load();
    EXPECT_FALSE(strava->busy());
    EXPECT_EQ(strava->buttonTitle(), "Sign in");
    // act() returns what the view has to open. "signIn" asks for the account screen; an empty
    // string leaves the view with nothing to do.
    EXPECT_EQ(strava->act(), "signIn");
    EXPECT_FALSE(strava->done());

    // Signed in, the backend out of reach: the status settles on "Connect".
    model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    // A row made after the sign-in is busy as soon as it has its model, with no load() called. The
    // older row is the one that is loaded and followed to its end below.
    auto fresh = row("strava");
    EXPECT_TRUE(fresh->busy()) << "loading";
    EXPECT_EQ(fresh->act(), "") << "a busy button does nothing";
    strava->load();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    // An unreachable backend leaves the row usable: it stops spinning and offers the connect
    // instead of staying busy.
    EXPECT_EQ(strava->buttonTitle(), "Connect");
    EXPECT_FALSE(strava->busy());
}

// Signed out, the Strava row's "Sign in" opens the account connection screen in a sheet, which
// closes itself once the rider is signed in.
TEST_F(OnboardingConnectRowLogicTest, StravaSignInOpensTheAccountScreenThatClosesOnceSignedIn)
{
    // The root item carries the model as a property, and the row reaches it through its parent, so
    // the test can pass it in as an initial property.
    RowsOnScreen shown("import QtQuick\nimport Tarvik.Onboarding\n"
                       "Item { property QtObject model\n"
                       "  OnboardingConnectRow { objectName: 'row'; width: 324; integration: 'strava'; appModel: parent.model }\n"
                       "}",
                       {900, 800}, model);
    QQuickItem* block = shown.block;
    ASSERT_NE(block, nullptr);
    QQuickWindow& window = shown.window;
    // Pumps Qt's events alone and leaves the accounts' virtual time untouched, unlike settle() in
    // the backend fixture.
    const auto settleView = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    settleView();
    auto* button = block->findChild<QQuickItem*>(QStringLiteral("integrationAction"));
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->property("title").toString(), "Sign in");
    QObject* sheet = block->findChild<QObject*>(QStringLiteral("integrationSignInSheet"));
    ASSERT_NE(sheet, nullptr);
    // Looks the screen up again at each call, because it may not exist before the sheet opens.
    // Both the sheet and the screen inside it have to be visible to count as shown.
    const auto sheetShown = [&] {
        auto* screen = sheet->findChild<QQuickItem*>(QStringLiteral("velmoraConnectionView"));
        return sheet->property("visible").toBool() && screen && screen->isVisible();
    };
    EXPECT_FALSE(sheetShown());
    // The click goes to the window, so the button's centre is first turned from its own
    // coordinates into the scene's.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    settleView();
    ASSERT_TRUE(sheetShown());

    // Nothing is clicked to close the sheet: the session arriving in the sync has to be enough.
    model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    settleView();
    EXPECT_FALSE(sheetShown());
}

TEST_F(OnboardingConnectRowLogicTest, IntervalsWithoutASessionSaysWhyAndIsDoneFromItsStore)
{
    auto intervals = row("intervals");
    intervals->load();
    EXPECT_EQ(intervals->buttonTitle(), "Connect");
    EXPECT_FALSE(intervals->busy());
    // The refusal comes at once: the error is read with no event processed in between, and the
    // button is back at "Connect" rather than busy.
    intervals->act();
    EXPECT_EQ(intervals->error(), "Sign in to tarvik to connect Intervals.icu.");
    EXPECT_EQ(intervals->buttonTitle(), "Connect");
    // A load clears the failure; the local store says when it is connected.
    intervals->load();
    EXPECT_EQ(intervals->error(), "");
    // The key is written behind the row's back, and done() sees it without a load or an event, so
    // it reads the store at the time of asking.
    model->environment().store()->write("intervals_connected_v1", "true");
    EXPECT_TRUE(intervals->done());
}

// The rider's browser on the service's authorisation page: it authorises there and returns to
// the app's callback, or the rider closes it.
using testing_support::ServicePageBrowser;

// A signed-in rider whose account lives on the local backend.
class ConnectRowOnTheBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        // The backend must know the same token that the session below carries, or it could not
        // tell whose requests these are.
        backend.get<localbackend::LocalAccounts>().adopt("token-ana", "ana", "ana@example.com");
        // Gives the accounts a client that talks to the local backend, before make() and before
        // the model is taken from them.
        accounts.backend = testing_support::directClient(backend);
        accounts.make({rider("ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token-ana", "ana", "ana@example.com"}, std::nullopt);
        OnboardingConnectRowLogic::setBrowser(browser);
    }
    // The browser is set on the class, not on one row. Clearing it keeps rows of later tests from
    // reaching this fixture's browser and the backend it was built on.
    void TearDown() override { OnboardingConnectRowLogic::setBrowser(nullptr); }
    std::unique_ptr<OnboardingConnectRowLogic> row(const char* integration)
    {
        auto logic = std::make_unique<OnboardingConnectRowLogic>();
        logic->setIntegration(QString::fromLatin1(integration));
        logic->setAppModelObject(model);
        return logic;
    }
    // Gives the virtual scheduler a turn without moving its time, then Qt's events, because work
    // finished on one side can queue more on the other. The number of rounds is fixed, so a flow
    // that hangs shows as a failed expectation and not as an endless wait.
    void settle()
    {
        for (int i = 0; i < 20; ++i) {
            accounts.advance(0);
            QCoreApplication::processEvents();
        }
    }
    // A reference into the backend's own record of the account, so a test can plant a state as
    // well as read one.
    Json& connections() { return backend.get<localbackend::LocalAccounts>().user("ana")["integrations"]; }

    // The application object before the backend, which needs one.
    struct Application {
        Application() { testAccountsApplication(); }
    } application;
    localbackend::LocalBackend backend;
    TestAccounts accounts;
    AppModel* model = nullptr;
    // Built from the backend, so it has to be declared after it.
    std::shared_ptr<ServicePageBrowser> browser = std::make_shared<ServicePageBrowser>(backend);
};

TEST_F(ConnectRowOnTheBackend, StravaConnectsThroughTheBrowserAndTurnsIntoTheBadge)
{
    auto strava = row("strava");
    strava->load();
    settle();
    ASSERT_EQ(strava->account()->status(), AccountIntegrationModel::Status::notConnected);
    EXPECT_EQ(strava->buttonTitle(), "Connect");
    EXPECT_FALSE(strava->done());

    QSignalSpy changes(strava.get(), &OnboardingConnectRowLogic::changed);
    std::vector<bool> busy;
    // Samples busy() at each change, since the spinning is over by the time settle() returns and
    // could not be seen from outside.
    QObject::connect(strava.get(), &OnboardingConnectRowLogic::changed, [&] { busy.push_back(strava->busy()); });
    // The flow has started although the answer is empty: the logic opens the browser itself and
    // the view has nothing to add.
    EXPECT_EQ(strava->act(), "");
    settle();
    // The button span while the flow ran, then the account's connection shows as the badge.
    EXPECT_NE(std::find(busy.begin(), busy.end(), true), busy.end());
    EXPECT_FALSE(strava->busy());
    EXPECT_TRUE(strava->done());
    EXPECT_EQ(strava->error(), "");
    ASSERT_EQ(browser->pages.size(), 1u);
    EXPECT_EQ(browser->pages[0].path(), QStringLiteral("/connect/strava"));
    EXPECT_EQ(connections()["strava"]["state"], "connected");
    // The backend was handed the code with the verifier of the challenge it saw.
    const auto asks = backend.requestsTo("GET", QStringLiteral("v1/integrations/{provider}/authorize"));
    const auto completes = backend.requestsTo("POST", QStringLiteral("v1/integrations/{provider}/complete"));
    ASSERT_EQ(asks.size(), 1u);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0].json()["code"].get<std::string>().size(), 43u);
    // The challenge went out with the first request and the verifier with the last. Deriving one
    // from the other again shows that both belong to the same connect.
    EXPECT_EQ(QString::fromStdString(VelmoraWebSignIn::challenge(completes[0].json()["verifier"].get<std::string>())),
              asks[0].query.at(QStringLiteral("challenge")));
    EXPECT_EQ(asks[0].query.at(QStringLiteral("returnTo")), QStringLiteral("tarvik://integrations/strava/callback"));
}

TEST_F(ConnectRowOnTheBackend, AFailedConnectShowsItsTextAndAClosedBrowserShowsNothing)
{
    auto strava = row("strava");
    strava->load();
    settle();
    // Only the last step is made to fail: the rider still authorises on the page, and the refusal
    // comes when the code is handed in.
    backend.fail("POST", QStringLiteral("v1/integrations/{provider}/complete"), localbackend::LocalFault {.status = 500});
    strava->act();
    settle();
    EXPECT_FALSE(strava->done());
    EXPECT_FALSE(strava->busy());
    EXPECT_NE(strava->error(), "");
    EXPECT_EQ(strava->buttonTitle(), "Connect");

    // Trying again clears the line; giving the browser up leaves it empty.
    backend.clearFaults();
    // Closing the browser is the rider's own choice, so the row goes back to rest without an error
    // text.
    browser->choice = ServicePageBrowser::Choice::close;
    strava->act();
    settle();
    EXPECT_EQ(strava->error(), "");
    EXPECT_FALSE(strava->done());
    EXPECT_FALSE(strava->busy());
}

TEST_F(ConnectRowOnTheBackend, AConnectionTheServiceStoppedAcceptingAsksForAReconnect)
{
    // Planted before the load, which is what brings the state to the row.
    connections()["strava"] = Json {{"state", "reconnect_required"}};
    auto strava = row("strava");
    strava->load();
    settle();
    EXPECT_EQ(strava->buttonTitle(), "Reconnect");
    EXPECT_FALSE(strava->done());
    // Reconnecting takes the same act() and the same browser flow as a first connect.
    strava->act();
    settle();
    EXPECT_TRUE(strava->done());
}

TEST_F(ConnectRowOnTheBackend, IntervalsConnectsAndItsStoreSaysSo)
{
    auto intervals = row("intervals");
    intervals->load();
    EXPECT_FALSE(intervals->done());
    intervals->act();
    settle();
    EXPECT_TRUE(intervals->done());
    // Both sides have to agree: the local store, which done() reads, and the account on the
    // backend.
    EXPECT_EQ(model->environment().store()->read("intervals_connected_v1"), std::optional<std::string>("true"));
    EXPECT_EQ(connections()["intervals"]["state"], "connected");
}

// The block as the ride step shows it, on the onboarding panel's ground (always dark, whatever
// the appearance): "Connect" on both rows, the failure under Strava's, then the badges.
TEST_F(ConnectRowOnTheBackend, TheRowsShowTheirButtonsTheFailureAndTheBadgeAsTheRiderSeesThem)
{
    RowsOnScreen shown("import QtQuick\nimport Tarvik.Onboarding\n"
                       "Rectangle {\n"
                       "  property QtObject model\n"
                       "  color: Qt.rgba(30 / 255, 29 / 255, 34 / 255, 1)\n"
                       "  Column { x: 28; y: 28; width: 324; spacing: 6\n"
                       "    OnboardingConnectRow { width: parent.width; integration: 'strava'; appModel: model }\n"
                       "    OnboardingConnectRow { width: parent.width; integration: 'intervals'; appModel: model }\n"
                       "    OnboardingAnalyticsRow { width: parent.width; appModel: model }\n"
                       "  }\n"
                       "}",
                       {380, 330}, model);
    QQuickItem* block = shown.block;
    ASSERT_NE(block, nullptr);
    QQuickWindow& window = shown.window;
    settle();
    // The rows use the same object names for their parts, so a part is looked up inside its own
    // row. A missing row gives null instead of a crash in the lookup.
    auto find = [&](const char* name, const char* within) {
        QQuickItem* row = block->findChild<QQuickItem*>(QString::fromLatin1(within));
        return row ? row->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    };
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    // Saves one picture per appearance for looking at; nothing is compared with a reference. The
    // appearance is shared by the whole process and is left at "dark" afterwards.
    auto grab = [&](const QString& name) {
        for (const char* choice : {"light", "dark"}) {
            Appearance::current().setChoice(QString::fromLatin1(choice));
            settle();
            EXPECT_TRUE(window.grabWindow().save(folder + "/" + name + "-" + choice + ".png"));
        }
    };

    QQuickItem* stravaButton = find("integrationAction", "connectRow-strava");
    ASSERT_NE(stravaButton, nullptr);
    EXPECT_TRUE(stravaButton->isVisible());
    EXPECT_EQ(stravaButton->property("title").toString(), QStringLiteral("Connect"));
    EXPECT_FALSE(find("connectedBadge", "connectRow-strava")->isVisible());
    EXPECT_FALSE(find("integrationError", "connectRow-strava")->isVisible());
    // The panel is dark in either appearance, and so is the button: its white title stays legible.
    for (const char* choice : {"light", "dark"}) {
        Appearance::current().setChoice(QString::fromLatin1(choice));
        settle();
        // Six points in from the left edge at half height lies on the button's fill, clear of its
        // centred title.
        const QPointF inside = stravaButton->mapToScene(QPointF(6, stravaButton->height() / 2));
        const QColor fill = window.grabWindow().pixelColor(inside.toPoint());
        // For scale, the panel's ground of 30, 29, 34 has a lightness of about 0.12 and white has
        // 1, so a fill that turned light with the appearance would fail.
        EXPECT_LT(fill.lightnessF(), 0.35) << choice << " " << fill.name().toStdString();
    }
    grab(QStringLiteral("onboarding-rows-connect"));

    // A refused connect: its text under the row, which grows downwards.
    const qreal before = block->findChild<QQuickItem*>(QStringLiteral("connectRow-strava"))->height();
    backend.fail("POST", QStringLiteral("v1/integrations/{provider}/complete"), localbackend::LocalFault {.status = 500});
    const QPointF centre = stravaButton->mapToScene(QPointF(stravaButton->width() / 2, stravaButton->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
    EXPECT_TRUE(find("integrationError", "connectRow-strava")->isVisible());
    // The row's layout takes the text in with the next frame, which the events alone need not
    // bring: a frame drawn here does, however loaded the machine.
    window.grabWindow();
    EXPECT_GT(block->findChild<QQuickItem*>(QStringLiteral("connectRow-strava"))->height(), before);
    grab(QStringLiteral("onboarding-rows-failed"));

    // Both connected: the badges, at the button's height.
    backend.clearFaults();
    // The point measured before the failure still hits: Strava's row is the first in the column
    // and its error text grows below the button.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QQuickItem* intervalsButton = find("integrationAction", "connectRow-intervals");
    // Measured now and not at the start, because the height of Strava's row decides where this one
    // stands.
    const QPointF other = intervalsButton->mapToScene(QPointF(intervalsButton->width() / 2, intervalsButton->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, other.toPoint());
    settle();
    for (const char* row : {"connectRow-strava", "connectRow-intervals"}) {
        EXPECT_TRUE(find("connectedBadge", row)->isVisible()) << row;
        EXPECT_FALSE(find("integrationAction", row)->isVisible()) << row;
        // The badge has the height of the button it replaces, so the row does not jump when a
        // connect succeeds.
        EXPECT_DOUBLE_EQ(find("connectedBadge", row)->height(), 36) << row;
    }
    EXPECT_FALSE(find("integrationError", "connectRow-strava")->isVisible());
    grab(QStringLiteral("onboarding-rows-connected"));
}

} // namespace
} // namespace tarvik::testing
