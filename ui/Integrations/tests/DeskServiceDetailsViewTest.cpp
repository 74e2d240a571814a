// The Intervals.icu and TrainingPeaks pages as the rider sees them, over the local backend and its
// service stand-ins, in both looks: each connection state's face, connecting by API key and by
// the browser, the tabs with planned workouts, rides and profile, the error line, disconnecting.

#include "IntegrationPagesViewFixture.h"

#include "DeskIntegrationBrowser.h"
#include "SignIn/DeskSignInCenter.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "integrations/pages/DeskIntervalsPage.h"
#include "integrations/pages/DeskTrainingPeaksPage.h"
#include "localbackend/LocalIntegrations.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalServiceStandIns.h"
#include "training/CalendarDay.h"

namespace tarvik::testing {
namespace {

// A single steady block of 1800 seconds, half an hour, which serves as the planned workout for
// both services.
const std::string zwo =
    "<workout_file><name>Sweet spot</name><workout><SteadyState Duration=\"1800\" Power=\"0.9\"/></workout></workout_file>";

// Tests prepare the account in the backend first, then build a view and work it by object names.
// What they wait for is mostly read from the page object behind the view, since its state changes
// before the items are redrawn; a settle in between lets the view catch up.
class ServiceDetailViewTest : public IntegrationPagesViewTest {
protected:
    // The browser is set through a static call, so it would outlast the test; it is taken back
    // before the base fixture tears down its own parts.
    void TearDown() override
    {
        DeskIntegrationBrowser::use(nullptr);
        IntegrationPagesViewTest::TearDown();
    }
    // Counts from the scheduler's clock, not the machine's: day(0) is the test's today and day(1)
    // is 86400 seconds later.
    std::string day(int offset = 0) const
    {
        return CalendarDay::string(scheduler->now().addingSeconds(86400.0 * offset), Calendar::systemLocal(2));
    }
    // Builds the named QML type as the root item. The browser is put in place before the view
    // exists, so the page finds it from its first moment.
    void show(const char* type, bool withBrowser = true)
    {
        DeskIntegrationBrowser::use(withBrowser ? browser : nullptr);
        // The type name is spliced between two raw strings. `appModel: null` is a placeholder,
        // because QML text cannot carry a C++ object; the real model goes in through the property
        // map.
        const std::string qml = std::string(R"(
            import QtQuick
            import Tarvik.Integrations
            import Tarvik.SignIn
            )") + type + R"( { width: 760; height: 1100; appModel: null }
            )";
        // makeView takes a bare character pointer, so the text is kept in a member and stays valid
        // after this function returns.
        qmlText = qml;
        makeView(qmlText.c_str(), {760, 1100}, {{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model.get())}});
        settleUntilQuiet();
    }
    // Lets the page's loads reach the backend and come back.
    void settleUntilQuiet()
    {
        // Qt events and scheduled work take turns because one can queue more of the other: a reply
        // may schedule a task, whose result then posts an event. The count is fixed, so the loop
        // ends even if work keeps coming, but it does not prove that a given state was reached;
        // pumpUntil is for that.
        for (int i = 0; i < 30; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            scheduler->runDue();
        }
    }
    // Looked up again on every call, so it follows the root of the current view. It gives null
    // when the root has no page object.
    QObject* page() const { return root->property("page").value<QObject*>(); }
    std::string qmlText;
};

// ---------------------------------------------------------------- TrainingPeaks

TEST_F(ServiceDetailViewTest, TrainingPeaksSignedOutAsksForTheAccountFirst)
{
    // No signIn() comes before this, so the page has an app model but no account behind it.
    show("DeskTrainingPeaksDetail");
    EXPECT_NE(shown("trainingPeaksAccountRequired"), nullptr);
    EXPECT_EQ(text("trainingPeaksSignIn"), "Sign in");
    EXPECT_EQ(shown("trainingPeaksDisconnect"), nullptr);
    EXPECT_EQ(shown("trainingPeaksTabs"), nullptr);
    ASSERT_NE(shown("connectionBadge"), nullptr);
    EXPECT_FALSE(shown("connectionBadge")->property("isConnected").toBool());
    grab(QStringLiteral("trainingpeaks-signed-out"));
}

TEST_F(ServiceDetailViewTest, TrainingPeaksSignInOpensTheSignInCoverThePageLiesIn)
{
    // The page is laid inside a sign-in cover because the button has to find a centre among the
    // items around it. The root is the cover here, so the app model is set on it and reaches the
    // page by binding.
    makeView(R"(
        import QtQuick
        import Tarvik.Integrations
        import Tarvik.SignIn
        DeskSignInCover {
            id: cover
            width: 760; height: 1100; sync: null
            property var appModel: null
            DeskTrainingPeaksDetail { anchors.fill: parent; appModel: cover.appModel }
        }
        )",
             {760, 1100}, {{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model.get())}});
    settleUntilQuiet();
    auto* center = qobject_cast<DeskSignInCenter*>(root->findChild<QObject*>(QStringLiteral("signInCenter")));
    ASSERT_NE(center, nullptr);
    ASSERT_NE(shown("trainingPeaksSignIn"), nullptr);
    // Taken before the click, so that the later check shows the press opened it.
    EXPECT_FALSE(center->isShowing());
    click(shown("trainingPeaksSignIn"));
    EXPECT_TRUE(center->isShowing());
}

TEST_F(ServiceDetailViewTest, TrainingPeaksConnectsThroughTheBrowserAndShowsItsTabs)
{
    signIn();
    // The rider's name as the app keeps it in the profile: the athlete at the service is named so.
    auto& profile = backend.get<localbackend::LocalAccounts>().user("anna")["profile"];
    profile["firstName"] = "Anna";
    profile["lastName"] = "Berg";
    // Planned for day(0), the test's today, so that the list has a row to carry the today mark
    // checked below.
    backend.get<localbackend::LocalServiceStandIns>().planTrainingPeaks(
        "anna", Json {{"id", "tp1"}, {"date", day(0)}, {"name", "Sweet spot"}, {"zwo", zwo}});
    show("DeskTrainingPeaksDetail");
    ASSERT_NE(shown("trainingPeaksConnectCard"), nullptr);
    EXPECT_EQ(text("trainingPeaksConnect"), "Connect with TrainingPeaks");
    grab(QStringLiteral("trainingpeaks-connect"));

    click(shown("trainingPeaksConnect"));
    // Both conditions are needed: the status can read connected while the connecting flag is still
    // up, and the tabs are looked for only after the whole step has ended.
    pumpUntil([&] { return page()->property("status").toString() == "connected" && !page()->property("connecting").toBool(); });
    settleUntilQuiet();
    // One connect opens exactly one browser page; a second would mean the sign-in was started
    // twice.
    EXPECT_EQ(browser->pages.size(), 1u);
    ASSERT_NE(shown("trainingPeaksTabs"), nullptr);
    EXPECT_EQ(count("trainingPeaksTab"), 3);
    EXPECT_NE(shown("trainingPeaksPlannedCard"), nullptr);
    ASSERT_EQ(count("trainingPeaksPlannedRow"), 1);
    EXPECT_NE(shown("plannedToday"), nullptr) << "this list marks today";
    EXPECT_FALSE(text("trainingPeaksSynced").isEmpty());
    // Put together from the firstName and lastName written to the profile before the view was
    // built.
    EXPECT_EQ(text("trainingPeaksConnectedAs"), "Connected as Anna Berg");
    EXPECT_TRUE(enabled("trainingPeaksDisconnect"));
    grab(QStringLiteral("trainingpeaks-planned"));

    // Planned workouts off: the whole planned block goes once the account took it.
    click(findAll(shown("trainingPeaks.showInCalendar"), "toggleSwitch").value(0));
    // Waits for the page's value and not for the switch, which may move before the account has
    // answered.
    pumpUntil([&] { return !page()->property("showPlanned").toBool(); });
    settleView();
    EXPECT_EQ(shown("trainingPeaksPlannedBlock"), nullptr);

    click(shownAll("trainingPeaksTab")[1]);
    EXPECT_NE(shown("trainingPeaksUploadsCard"), nullptr);
    EXPECT_NE(shown("rideUploadsCard"), nullptr);
    // No ride was added in this test, so the card shows its empty text.
    EXPECT_NE(shown("ridesEmpty"), nullptr);
    grab(QStringLiteral("trainingpeaks-rides-empty"));

    click(shownAll("trainingPeaksTab")[2]);
    EXPECT_EQ(count("trainingPeaksProfileField"), 4);
    // Each field compares its two values in digits of equal width.
    QQuickItem* comparison = findAll(shownAll("trainingPeaksProfileField").value(0), "toggleNote").value(0);
    // In most typefaces a 1 is narrower than an 8 unless the figures are set to equal width. So
    // the label is measured with "111 W" and then with "888 W", and the widths may differ by at
    // most half a pixel.
    ASSERT_NE(comparison, nullptr);
    const QString compared = comparison->property("text").toString();
    comparison->setProperty("text", QStringLiteral("111 W"));
    const double ones = comparison->implicitWidth();
    comparison->setProperty("text", QStringLiteral("888 W"));
    EXPECT_NEAR(comparison->implicitWidth(), ones, 0.5);
    // The label's own text goes back, so the picture taken below shows the real comparison and not
    // the measuring text.
    comparison->setProperty("text", compared);
    EXPECT_EQ(text("trainingPeaksProfileStatus"), "Nothing syncs until you turn a field on.");
    // With no field turned on there is nothing to pull, so the button stays off.
    EXPECT_FALSE(enabled("trainingPeaksPull"));
    grab(QStringLiteral("trainingpeaks-profile"));

    click(shown("trainingPeaksDisconnect"));
    pumpUntil([&] { return page()->property("status").toString() == "notConnected"; });
    settleView();
    EXPECT_NE(shown("trainingPeaksConnectCard"), nullptr);
    EXPECT_EQ(shown("trainingPeaksAccountCard"), nullptr);
}

TEST_F(ServiceDetailViewTest, TrainingPeaksReconnectWordingAndARideThatFailedShowTheirTexts)
{
    signIn();
    // Written straight into the account before the view is built, so the page meets this state on
    // its first read.
    user()["integrations"]["trainingpeaks"] = Json {{"state", "reconnect_required"}};
    show("DeskTrainingPeaksDetail");
    EXPECT_EQ(shown("trainingPeaksConnectCard")->property("title").toString(), "Reconnect TrainingPeaks");
    EXPECT_EQ(text("trainingPeaksConnect"), "Reconnect TrainingPeaks");
    // A connection that needs renewing is still one the rider can remove, unlike the signed-out
    // page, which has no such button.
    EXPECT_NE(shown("trainingPeaksDisconnect"), nullptr);
    grab(QStringLiteral("trainingpeaks-reconnect"));

    // A sync the service refuses: the error line closes the page.
    user()["integrations"]["trainingpeaks"] = Json {
        {"state", "connected"}, {"settings", {{"autoUpload", false}, {"showPlannedWorkouts", true}, {"profileSync", Json::array()}}}};
    addRide("r1", "Morning ride", 1, 3);
    // The ride has to be in the rider's account before a service can be asked to take it, so this
    // upload runs to its end first. The refusal set next concerns TrainingPeaks alone.
    run(model->velmoraSync().upload("r1"));
    backend.get<localbackend::LocalServiceStandIns>().refuseTrainingPeaksUploads("anna", "TrainingPeaks refused this file.");
    auto* tp = qobject_cast<DeskTrainingPeaksPage*>(page());
    // The account was changed behind the page, which still holds the reconnect state it read
    // earlier; without this load the tabs would not be there to click.
    run(tp->load());
    click(shownAll("trainingPeaksTab")[1]);
    ASSERT_NE(shown("uploadAction"), nullptr);
    EXPECT_EQ(text("uploadAction"), "Upload");
    click(shown("uploadAction"));
    // Waits for the page's own record of the ride, then settles, so that the row's two texts are
    // read after the redraw.
    pumpUntil([&] { return tp->upload("r1").label == "Failed"; });
    settleView();
    EXPECT_EQ(text("uploadStatus"), "Failed");
    EXPECT_EQ(text("uploadAction"), "Retry");
    // Sets up a failure of the page and not of one ride: the account drops back to asking for a
    // reconnect while the page still believes it is connected, and the sync runs into that.
    user()["integrations"]["trainingpeaks"]["state"] = "reconnect_required";
    run(tp->syncNow());
    settleView();
    EXPECT_NE(shown("integrationError"), nullptr);
    grab(QStringLiteral("trainingpeaks-error"));
}

// ---------------------------------------------------------------- Intervals.icu

TEST_F(ServiceDetailViewTest, IntervalsWithoutBrowserSignInOffersOnlyTheKey)
{
    signIn();
    // The page over a connection model without browser sign-in, handed in by the opener.
    IntegrationsViewModel keyOnly(LocalIntervalsIcuRepository {space.store}, nullptr, &model->velmoraSync(), client, nullptr);
    // Declared after the model it points to, so it is destroyed before it.
    DeskIntervalsPage keyPage(&keyOnly, model);
    makeView(R"(
        import QtQuick
        import Tarvik.Integrations
        import Tarvik.SignIn
        DeskIntervalsDetail { width: 760; height: 900; appModel: null }
        )",
             {760, 900},
             {{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model.get())},
              {QStringLiteral("model"), QVariant::fromValue<QObject*>(&keyOnly)},
              {QStringLiteral("page"), QVariant::fromValue<QObject*>(&keyPage)}});
    settleUntilQuiet();
    ASSERT_NE(shown("intervalsConnectCard"), nullptr);
    EXPECT_EQ(shown("intervalsSignIn"), nullptr);
    // With one way to connect there is nothing to choose between, so the divider, the label and
    // the hint all go, and the key button takes the primary look that the browser button has
    // otherwise.
    EXPECT_EQ(shown("intervalsOr"), nullptr);
    EXPECT_EQ(shown("intervalsKeyLabel"), nullptr);
    EXPECT_EQ(shown("intervalsKeyHint"), nullptr);
    EXPECT_NE(shown("intervalsSettingsLink"), nullptr);
    EXPECT_EQ(shown("intervalsKeyConnect")->property("kind").toString(), "primary");
    EXPECT_FALSE(enabled("intervalsKeyConnect"));
    grab(QStringLiteral("intervals-key-only"));
    // The view goes before the models it reads.
    delete root;
    // The model and the page are locals and end with this body, while the fixture tears down
    // later. The view is deleted while both still live, and the pointer is cleared so that nobody
    // uses the deleted item.
    root = nullptr;
}

TEST_F(ServiceDetailViewTest, IntervalsConnectsByKeyShowsItsPlanAndDisconnects)
{
    signIn();
    auto& integrations = backend.get<localbackend::LocalIntegrations>();
    integrations.addIntervalsAthlete("i77", "anna-key");
    // Starts tomorrow at nine and lasts 3600 seconds, one hour, so it lies inside the first window
    // of 7 days as well as the later one of 14.
    integrations.planIntervalsEvent("i77", Json {{"id", "e1"}, {"startDateLocal", day(1) + "T09:00:00"}, {"name", "Threshold"}, {"durationS", 3600}, {"tss", 72}}, zwo);
    show("DeskIntervalsDetail");
    ASSERT_NE(shown("intervalsSignIn"), nullptr);
    EXPECT_EQ(text("intervalsSignIn"), "Connect with Intervals.icu");
    // Beside the browser button the key is the second choice, hence the quieter look; where the
    // key stands alone the same button is "primary".
    EXPECT_EQ(shown("intervalsKeyConnect")->property("kind").toString(), "glass");
    grab(QStringLiteral("intervals-connect"));

    // Blanks only: the button stays off; Return still asks and the model answers.
    QQuickItem* field = shown("intervalsKeyField");
    ASSERT_NE(field, nullptr);
    // Key events go to the window, which hands them to the item with active focus, so the field
    // must have it before any typing.
    field->forceActiveFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window.get(), Qt::Key_Space);
    settleView();
    EXPECT_FALSE(enabled("intervalsKeyConnect"));
    // Return does not go through the button, so its disabled state does not stop the request, and
    // the blank key has to be turned down by the model with a message.
    QTest::keyClick(window.get(), Qt::Key_Return);
    pumpUntil([&] { return !page()->property("error").toString().isEmpty(); });
    settleView();
    ASSERT_NE(shown("integrationError"), nullptr);
    EXPECT_EQ(shown("integrationError")->property("message").toString(), "Paste your Intervals.icu API key.");
    grab(QStringLiteral("intervals-key-error"));

    // Set on the root instead of typed: the field and this property hold the same text.
    root->setProperty("apiKey", QStringLiteral("wrong-key"));
    settleView();
    click(shown("intervalsKeyConnect"));
    pumpUntil([&] { return !page()->property("connecting").toBool(); });
    settleView();
    EXPECT_EQ(root->property("apiKey").toString(), "wrong-key") << "a refused key stays in the field";

    root->setProperty("apiKey", QStringLiteral("anna-key"));
    settleView();
    click(shown("intervalsKeyConnect"));
    pumpUntil([&] { return page()->property("connected").toBool(); });
    settleUntilQuiet();
    // An accepted key is wiped from the view, while a refused one stayed there to be corrected.
    EXPECT_EQ(root->property("apiKey").toString(), "");
    ASSERT_NE(shown("intervalsTabs"), nullptr);
    EXPECT_NE(shown("intervalsUploadsCard"), nullptr);
    EXPECT_FALSE(findAll(shown("intervalsImport"), "toggleSwitch").value(0)->isEnabled())
        << "the account has not told its import choice";
    grab(QStringLiteral("intervals-rides"));

    click(shownAll("intervalsTab")[1]);
    // The plan has a load of its own that need not be finished when the tab opens, so the row is
    // counted after the flag comes up.
    pumpUntil([&] { return page()->property("plannedLoaded").toBool(); });
    settleView();
    EXPECT_EQ(text("intervalsPlannedEyebrow"), "NEXT 7 DAYS");
    ASSERT_EQ(count("intervalsPlannedRow"), 1);
    EXPECT_EQ(shown("plannedToday"), nullptr) << "this list marks no day";
    grab(QStringLiteral("intervals-planned"));

    // The second range button stands for 14 days; the eyebrow read "NEXT 7 DAYS" before the click.
    click(shownAll("intervalsRange")[1]);
    pumpUntil([&] { return !page()->property("plannedSyncing").toBool(); });
    settleView();
    EXPECT_EQ(text("intervalsPlannedEyebrow"), "NEXT 14 DAYS");

    click(shownAll("intervalsTab")[2]);
    EXPECT_EQ(count("intervalsProfileField"), 5);
    // Each field compares its two values in digits of equal width.
    QQuickItem* comparison = findAll(shownAll("intervalsProfileField").value(0), "toggleNote").value(0);
    ASSERT_NE(comparison, nullptr);
    const QString compared = comparison->property("text").toString();
    comparison->setProperty("text", QStringLiteral("111 W"));
    const double ones = comparison->implicitWidth();
    comparison->setProperty("text", QStringLiteral("888 W"));
    EXPECT_NEAR(comparison->implicitWidth(), ones, 0.5);
    comparison->setProperty("text", compared);
    EXPECT_EQ(text("intervalsProfileStatus"), "Nothing syncs until you turn a field on.");
    EXPECT_FALSE(enabled("intervalsPull"));
    grab(QStringLiteral("intervals-profile"));

    click(shown("intervalsDisconnect"));
    pumpUntil([&] { return !page()->property("connected").toBool(); });
    settleUntilQuiet();
    EXPECT_NE(shown("intervalsConnectCard"), nullptr);
    // The flag falls with the connection, so the plan read under the old connection no longer
    // counts as loaded.
    EXPECT_FALSE(page()->property("plannedLoaded").toBool());
}

// The settings section the list opens where it has no app model: over the list's connection
// model only, it connects by key, switches the preferences and disconnects.
TEST_F(ServiceDetailViewTest, TheIntervalsSettingsSectionConnectsByKeyAndKeepsItsPreferences)
{
    signIn();
    backend.get<localbackend::LocalIntegrations>().addIntervalsAthlete("i77", "anna-key");
    // The cast gives null if the environment's uploader is of another type. The view has to work
    // either way, which is why the uploads block is compared with hasUploader further down and not
    // simply expected.
    IntegrationsViewModel intervals(LocalIntervalsIcuRepository {space.store},
                                    std::dynamic_pointer_cast<IntervalsUploader>(model->environment().intervalsUploader),
                                    &model->velmoraSync(), client, nullptr);
    // Only the connection model is handed in, with no app model and no page; the view has to make
    // its own page from it.
    makeView(R"(
        import QtQuick
        import Tarvik.Integrations
        IntervalsSettingsView { width: 620; height: 900; model: null }
        )",
             {620, 900}, {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&intervals)}});
    settleUntilQuiet();
    ASSERT_NE(page(), nullptr) << "a page over the connection model alone";
    EXPECT_EQ(text("integrationSettingsHeroTitle"), "Intervals.icu");
    EXPECT_EQ(text("integrationSettingsHeroDescription"), "Add planned workouts to your library and upload completed rides automatically.");
    EXPECT_EQ(text("intervalsSettingsStatus.value"), "Not connected");
    EXPECT_EQ(shown("intervalsSettingsDisconnect"), nullptr);
    EXPECT_FALSE(enabled("intervalsSettingsAutoUpload")) << "the preferences wait for a connection";
    EXPECT_FALSE(enabled("intervalsSettingsImport"));
    EXPECT_FALSE(enabled("intervalsSettingsKeyConnect"));
    grab(QStringLiteral("intervals-settings"));

    // Typed with blanks around it: the key is accepted and sent trimmed.
    click(shown("intervalsSettingsKey"));
    for (const char c : std::string(" anna-key "))
        QTest::keyClick(window.get(), c);
    settleView();
    EXPECT_EQ(root->property("apiKey").toString(), " anna-key ");
    ASSERT_TRUE(enabled("intervalsSettingsKeyConnect"));
    click(shown("intervalsSettingsKeyConnect"));
    pumpUntil([&] { return page()->property("connected").toBool(); });
    settleUntilQuiet();
    EXPECT_EQ(root->property("apiKey").toString(), "") << "a connected key leaves the field";
    EXPECT_EQ(text("intervalsSettingsStatus.value"), "Connected");
    ASSERT_NE(shown("intervalsSettingsDisconnect"), nullptr);
    // The key field and the disconnect button take turns: one shows without a connection, the
    // other with it.
    EXPECT_EQ(shown("intervalsSettingsKey"), nullptr);
    ASSERT_TRUE(enabled("intervalsSettingsAutoUpload"));
    EXPECT_EQ(shown("intervalsSettingsUploads") != nullptr, page()->property("hasUploader").toBool());
    grab(QStringLiteral("intervals-settings-connected"));

    // Automatic upload off by its switch: the account and the rider's settings keep it.
    ASSERT_TRUE(page()->property("autoUpload").toBool());
    // The click flips the switch, so it turns upload off only because the line before made sure it
    // was on.
    click(shown("intervalsSettingsAutoUpload.switch"));
    pumpUntil([&] { return !page()->property("autoUpload").toBool(); });
    settleUntilQuiet();
    EXPECT_FALSE(shown("intervalsSettingsAutoUpload.switch")->property("checked").toBool());
    // The store keeps the choice as the text "false". It is read directly, so the check does not
    // rest on what the page says of itself.
    EXPECT_EQ(space.store->read("intervals_auto_upload_v1"), std::optional<std::string>("false"));

    click(shown("intervalsSettingsDisconnect"));
    pumpUntil([&] { return !page()->property("connected").toBool(); });
    settleUntilQuiet();
    EXPECT_EQ(text("intervalsSettingsStatus.value"), "Not connected");
    EXPECT_NE(shown("intervalsSettingsKey"), nullptr);
    EXPECT_FALSE(enabled("intervalsSettingsImport")) << "no import choice once disconnected";
    // The view goes before the model it reads.
    delete root;
    // The connection model is a local that ends with this body, so the pointer to the deleted view
    // must not stay behind for the fixture.
    root = nullptr;
}

TEST_F(ServiceDetailViewTest, IntervalsEmptyWeeksSayWhatTheWindowHolds)
{
    signIn();
    backend.get<localbackend::LocalIntegrations>().addIntervalsAthlete("i77", "anna-key");
    // Connects without any page, to reach the planned tab quickly. The session is dereferenced, so
    // signIn() has to come first.
    run(client->connectIntervals("anna-key", std::nullopt, *model->velmoraSync().session()));
    // The service side is connected by the call above, and this is the app's own note of it. The
    // view model reads it, so the page comes up connected without a key being typed.
    space.store->write(LocalIntervalsIcuRepository::connectedKey, "true");
    show("DeskIntervalsDetail");
    pumpUntil([&] { return page()->property("connected").toBool(); });
    root->setProperty("tab", QStringLiteral("planned"));
    pumpUntil([&] { return page()->property("plannedLoaded").toBool(); });
    settleView();
    EXPECT_EQ(text("intervalsNothingPlanned"), "Nothing planned this week.");
    auto* intervals = qobject_cast<DeskIntervalsPage*>(page());
    // 28 days make 28 / 7 = 4 weeks, the number in the text below; the first window of 7 days is
    // worded as "this week".
    intervals->setPlannedDays(28);
    settleView();
    EXPECT_EQ(text("intervalsNothingPlanned"), "Nothing planned in the next 4 weeks.");
    grab(QStringLiteral("intervals-planned-empty"));
}

TEST_F(ServiceDetailViewTest, TheIntegrationsPaneOpensEachServicesPageAndComesBack)
{
    signIn();
    // TrainingPeaks has to be offered by the backend for its link to appear in the list;
    // Intervals.icu needs no such step here.
    backend.get<localbackend::LocalIntegrations>().offer("trainingpeaks");
    makeView(R"(
        import QtQuick
        import Tarvik.Integrations
        import Tarvik.SignIn
        IntegrationsView { width: 760; height: 900; appModel: null }
        )",
             {760, 900}, {{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model.get())}});
    settleUntilQuiet();
    for (const char* service : {"intervals", "trainingpeaks"}) {
        SCOPED_TRACE(service);
        const std::string link = std::string("integrationLink.") + service;
        // The links may come in only after the pane has read its services, so the click waits for
        // the one it needs.
        pumpUntil([&] { return shown(link.c_str()) != nullptr; });
        click(shown(link.c_str()));
        settleUntilQuiet();
        QQuickItem* detail = shown(std::string(service) == "intervals" ? "intervalsDetail" : "trainingPeaksDetail");
        ASSERT_NE(detail, nullptr);
        // The detail takes the list's place and does not lie over it.
        EXPECT_EQ(shown("integrationsList"), nullptr);
        // The header's "Integrations" button.
        QMetaObject::invokeMethod(detail, "back");
        settleUntilQuiet();
        // The second pass starts from the list again, so a way back that failed would also keep
        // the next service from opening.
        EXPECT_NE(shown("integrationsList"), nullptr);
    }
}

// ---------------------------------------------------------------- Intervals.icu uploads

TEST_F(ServiceDetailViewTest, IntervalsRidesTabRetriesPendingUploadsAndShowsTheirLastError)
{
    signIn();
    backend.get<localbackend::LocalIntegrations>().addIntervalsAthlete("i77", "anna-key");
    run(client->connectIntervals("anna-key", std::nullopt, *model->velmoraSync().session()));
    space.store->write(LocalIntervalsIcuRepository::connectedKey, "true");
    const AppEnvironment& environment = model->environment();
    // Built here from the environment's own repository, history and store. It shares the store
    // with the test, so a queue written there is the one this uploader reads.
    auto uploader = std::make_shared<IntervalsUploader>(environment.intervalsRepository, environment.rideHistory, space.store,
                                                        environment.velmoraSync, client, scheduler);
    // Uploader, model and page are declared in the order they depend on one another, so they are
    // destroyed in reverse, after the view has been deleted at the end.
    IntegrationsViewModel integrations(environment.intervalsRepository, uploader, &model->velmoraSync(), client, nullptr);
    DeskIntervalsPage intervalsPage(&integrations, model);
    makeView(R"(
        import QtQuick
        import Tarvik.Integrations
        import Tarvik.SignIn
        DeskIntervalsDetail { width: 760; height: 900; appModel: null }
        )",
             {760, 900},
             {{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model.get())},
              {QStringLiteral("model"), QVariant::fromValue<QObject*>(&integrations)},
              {QStringLiteral("page"), QVariant::fromValue<QObject*>(&intervalsPage)}});
    pumpUntil([&] { return page()->property("connected").toBool(); });
    settleUntilQuiet();
    ASSERT_NE(shown("intervalsRetryUploads"), nullptr);
    EXPECT_EQ(text("intervalsRetryUploadsTitle"), "Retry pending uploads");
    // The row can be pressed although the queue is empty: it depends on automatic upload being on,
    // not on something waiting.
    EXPECT_TRUE(enabled("intervalsRetryUploads"));
    EXPECT_EQ(shown("intervalsUploadsError"), nullptr);
    grab(QStringLiteral("intervals-rides-uploads"));

    // A retry with nothing queued still answers the press.
    EXPECT_EQ(shown("intervalsRetryOutcome"), nullptr);
    click(shown("intervalsRetryUploads"));
    // Not retrying is also true before the press has taken effect, so the wait asks for an outcome
    // text as well.
    pumpUntil([&] { return !page()->property("uploadsRetrying").toBool() && !page()->property("retryOutcome").toString().isEmpty(); });
    settleView();
    ASSERT_NE(shown("intervalsRetryOutcome"), nullptr);
    EXPECT_EQ(text("intervalsRetryOutcome"), "Nothing is waiting to upload.");
    grab(QStringLiteral("intervals-rides-upload-nothing-waiting"));

    // A queue that no longer reads: the retry says so under the row.
    space.store->write(IntervalsUploader::queueKey, "not a list");
    // The queue was overwritten behind the uploader's back, so this passes only if a retry reads
    // the store again and does not trust what it read before.
    click(shown("intervalsRetryUploads"));
    // Waits for the error this time, because the outcome of the earlier retry could still be
    // standing when the press is handled.
    pumpUntil([&] { return !page()->property("uploadsRetrying").toBool() && !page()->property("uploadsError").toString().isEmpty(); });
    settleView();
    ASSERT_NE(shown("intervalsUploadsError"), nullptr);
    EXPECT_EQ(text("intervalsUploadsError"), "The saved Intervals.icu upload queue was damaged. Upload missing rides from History.");
    EXPECT_EQ(shown("intervalsRetryOutcome"), nullptr) << "the problem, not a count";
    grab(QStringLiteral("intervals-rides-upload-error"));

    // With automatic upload off nothing is retried.
    integrations.setAutoUpload(false);
    // The switch was set on the model and not by a click, so the page has to follow the model's
    // change for the button to go off.
    settleUntilQuiet();
    EXPECT_FALSE(enabled("intervalsRetryUploads"));
    delete root;
    root = nullptr;
}

// ---------------------------------------------------------------- Strava

// A ride the rider kept and sent to Strava is listed on Strava's Rides card with its state, not
// the text for a rider who has ridden nothing yet.
TEST_F(ServiceDetailViewTest, StravasRidesCardListsTheRideThatReachedStrava)
{
    signIn();
    // The connection with automatic upload stands in the account before the ride is sent. The test
    // presses nothing on the card, so this setting is what takes the ride on to Strava.
    user()["integrations"]["strava"] = Json {{"state", "connected"}, {"settings", {{"autoUpload", true}}}};
    addRide("r1", "Morning ride", 0, 3);
    // Runs to its end before the page is built, so the card finds the finished state on its first
    // read.
    run(model->velmoraSync().upload("r1"));
    show("DeskStravaDetail");
    ASSERT_NE(shown("stravaRides"), nullptr);
    EXPECT_EQ(shown("ridesEmpty"), nullptr);
    // One ride gives one status, so the text read next can belong to no other row.
    EXPECT_EQ(count("uploadStatus"), 1);
    EXPECT_EQ(text("uploadStatus"), "Uploaded");
    grab(QStringLiteral("strava-rides"));
}

} // namespace
} // namespace tarvik::testing
