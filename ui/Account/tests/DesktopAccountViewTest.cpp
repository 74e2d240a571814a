// The account page alone in a window offscreen, over a real rider model and rider accounts whose
// account calls reach the local backend: what the rider sees on each card, the power editors,
// the error notice, sign-out, the deletion asked twice, the PIN and the profile removal warning.

#include "account/client/testing/DirectBackendLoader.h"

#include "DesktopAccountLogic.h"
#include "Design/Appearance.h"
#include "Testing/TestAccounts.h"
#include "app/RiderAccounts.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "ride/controller/ActiveRideController.h"
#include "training/RiderWeightUnit.h"
#include "training/Workout.h"
#include "account/RiderDetails.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace tarvik::testing {
namespace {

using localbackend::LocalFault;

LocalFault answering(int status)
{
    LocalFault fault;
    fault.status = status;
    return fault;
}

class DesktopAccountViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        RiderWeightUnit::setImperialForTesting(false);
        backend.get<localbackend::LocalAccounts>().adopt("t-ana", "ana", "ana@example.com");
        accounts.backend = testing_support::directClient(backend);
        riders = &accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        accounts.waitForRegistry();
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        RiderDetails details;
        details.firstName = "Ana";
        details.lastName = "Berg";
        model->saveRiderDetails(details);
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(true);
        Appearance::install(appearance.get());
    }
    void TearDown() override
    {
        delete root;
        root = nullptr;
        window.reset();
        component.reset();
        engine.reset();
        Appearance::install(nullptr);
    }

    void signIn() { model->velmoraSync().acceptSession({"t-ana", "ana", "ana@example.com"}, std::nullopt); }

    // The page as the settings page shows it, with the riding card it hands in.
    static constexpr const char* pageWithRidingCard =
        "import QtQuick\nimport Tarvik.Account\n"
        "DesktopAccountView { id: page; ridingCard: Component { DeskRidingCard { appModel: page.appModel } } }\n";

    void open(bool withRiders = true, const char* qml = "import QtQuick\nimport Tarvik.Account\nDesktopAccountView {}\n")
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        component = std::make_unique<QQmlComponent>(engine.get());
        component->setData(qml, QUrl(QStringLiteral("qrc:/account-view-test.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(1000, 1500);
        QVariantMap properties {{"appModel", QVariant::fromValue<QObject*>(model)}};
        if (withRiders)
            properties.insert("riders", QVariant::fromValue<QObject*>(riders));
        root = qobject_cast<QQuickItem*>(component->createWithInitialProperties(properties));
        ASSERT_NE(root, nullptr) << component->errorString().toStdString();
        root->setParentItem(window->contentItem());
        root->setSize(window->size());
        window->show();
        settle();
        logic = root->property("logic").value<DesktopAccountLogic*>();
        ASSERT_NE(logic, nullptr);
    }
    // Lets bindings, deferred deletes and due work run, then draws a frame so that rows and
    // columns have placed what changed before the next click looks for it.
    void settle(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            accounts.scheduler->advance(0);
        }
        if (window)
            window->grabWindow();
    }
    // Pumps the backend's answers and due work until `done` holds; the guard only ends a hang.
    void settleUntil(const std::function<bool()>& done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            accounts.scheduler->advance(0);
        }
        settle();
        ASSERT_TRUE(done()) << "gave up waiting";
    }
    QList<QQuickItem*> all(const char* name) const
    {
        QList<QQuickItem*> found;
        std::vector<QQuickItem*> stack {window->contentItem()};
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
    // The first shown item of that name (it and its parents visible), or null.
    QQuickItem* shown(const char* name) const
    {
        for (QQuickItem* item : all(name))
            if (item->isVisible())
                return item;
        return nullptr;
    }
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClick(window.get(), c.toLatin1());
            settle(1);
        }
    }
    QString textOf(QQuickItem* item) const { return item ? item->property("text").toString() : QString(); }
    QQuickItem* child(QQuickItem* under, const char* name) const
    {
        if (!under)
            return nullptr;
        std::vector<QQuickItem*> stack {under};
        while (!stack.empty()) {
            QQuickItem* at = stack.back();
            stack.pop_back();
            if (at->objectName() == QLatin1String(name) && at->isVisible())
                return at;
            for (QQuickItem* c : at->childItems())
                stack.push_back(c);
        }
        return nullptr;
    }
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isEnabled());
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    // Scrolls the page so `target` lies in the window, then clicks it.
    void reach(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        QQuickItem* flick = nullptr;
        for (QQuickItem* at = target; at; at = at->parentItem())
            if (at->inherits("QQuickFlickable"))
                flick = at;
        const QPointF inWindow = target->mapToScene(QPointF(0, 0));
        if (flick && (inWindow.y() < 0 || inWindow.y() + target->height() > window->height())) {
            const double y = flick->property("contentY").toDouble() + inWindow.y() - 200;
            flick->setProperty("contentY", std::max(0.0, y));
            settle();
        }
        click(target);
    }
    void grab(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        for (const char* choice : {"light", "dark"}) {
            appearance->setChoice(QString::fromLatin1(choice));
            settle();
            window->grabWindow().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(choice) + ".png");
        }
        appearance->setChoice(QStringLiteral("light"));
        settle();
    }
    QString cellValue(const char* cell) const { return textOf(child(shown(cell), "metricValue")); }

    localbackend::LocalBackend backend;
    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    RiderAccounts* riders = nullptr;
    AppModel* model = nullptr;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* root = nullptr;
    DesktopAccountLogic* logic = nullptr;
};

TEST_F(DesktopAccountViewTest, ShowsTheRidersCardsInOrderWithoutANoticeWhenNothingFailed)
{
    signIn();
    model->saveRiderWeightKG(75, true);
    model->saveFTP(250);
    open();
    EXPECT_EQ(shown("accountNotice"), nullptr);
    EXPECT_EQ(textOf(shown("profileName")), "Ana Berg");
    EXPECT_EQ(textOf(shown("profileLine")), "Add your details");
    EXPECT_EQ(textOf(shown("profileEmail")), "ana@example.com");
    EXPECT_EQ(cellValue("weightCell"), "75");
    EXPECT_EQ(textOf(child(shown("weightCell"), "metricUnit")), "kg");
    EXPECT_EQ(cellValue("ftpCell"), "250");
    EXPECT_EQ(cellValue("maxHeartRateCell"), "190");
    const QStringList order {"profileCard", "powerCard", "accountCard", "ridersCard", "privacyCard", "betaCard"};
    double last = -1;
    for (const QString& name : order) {
        QQuickItem* card = shown(name.toLatin1().constData());
        ASSERT_NE(card, nullptr) << name.toStdString();
        const double y = card->mapToScene(QPointF(0, 0)).y();
        EXPECT_GT(y, last) << name.toStdString();
        last = y;
    }
    // The rider picker is behind the avatar of the top bar, where the card sends the rider.
    EXPECT_EQ(shown("ridersCard")->property("note").toString(),
              QStringLiteral("Your profile on this computer keeps its own settings, rides, and connections. Switch profiles "
                             "from your avatar at the right of the top bar."));
    EXPECT_NE(shown("signedInRow"), nullptr);
    EXPECT_EQ(shown("signedOutRow"), nullptr);
    grab("account-page");
}

TEST_F(DesktopAccountViewTest, SignedOutTheAccountCardOffersSignInAndNoDeletion)
{
    open();
    EXPECT_NE(shown("signedOutRow"), nullptr);
    EXPECT_EQ(shown("signedInRow"), nullptr);
    EXPECT_EQ(shown("deleteAccount"), nullptr);
    EXPECT_EQ(shown("profileEmail"), nullptr);
    EXPECT_NE(shown("accountSignIn"), nullptr);
}

TEST_F(DesktopAccountViewTest, MetricCellsOpenOneEditorAtATimeAndEscapeClosesIt)
{
    open();
    click(shown("weightCell"));
    EXPECT_EQ(logic->editingMetric(), "weight");
    EXPECT_NE(shown("weightEditor"), nullptr);
    EXPECT_EQ(textOf(shown("metricEditorTitle")), "Weight");
    click(shown("ftpCell"));
    EXPECT_EQ(logic->errorText().toStdString(), "");
    EXPECT_EQ(logic->editingMetric().toStdString(), "ftp");
    EXPECT_EQ(shown("weightEditor"), nullptr);
    EXPECT_NE(shown("ftpEditor"), nullptr);
    click(shown("ftpCell"));
    EXPECT_EQ(logic->editingMetric(), "");
    click(shown("maxHeartRateCell"));
    EXPECT_NE(shown("maxHeartRateEditor"), nullptr);
    EXPECT_EQ(textOf(shown("maxHeartRateCaption")), "Add your birthday for an estimate.");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(logic->editingMetric(), "");
    EXPECT_EQ(shown("metricEditor"), nullptr);
}

TEST_F(DesktopAccountViewTest, AClosedRidingRulerGivesTheKeyboardBackToTheCellThatOpenedIt)
{
    signIn();
    open(true, pageWithRidingCard);
    // Found afresh each time: the cells must be the ones the rider sees, whatever became of the old.
    const auto focused = [&](const char* name) {
        QQuickItem* item = shown(name);
        return item && item->hasActiveFocus();
    };
    ASSERT_NE(shown("signOut"), nullptr);
    reach(shown("ridingCell.climbs"));
    ASSERT_NE(shown("ridingEditor"), nullptr);
    EXPECT_TRUE(shown("ridingEditor")->hasActiveFocus()) << "the open ruler takes the keyboard";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("ridingEditor"), nullptr);
    EXPECT_TRUE(focused("ridingCell.climbs")) << "Escape leaves the keyboard on the cell";
    EXPECT_FALSE(focused("signOut"));
    grab("account-riding-cell-after-escape");

    // From the keyboard alone: Space opens the cell's ruler again, and Done gives the keyboard back too.
    QTest::keyClick(window.get(), Qt::Key_Space);
    settle();
    ASSERT_NE(shown("ridingEditor"), nullptr);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(focused("ridingCell.climbs"));
    QTest::keyClick(window.get(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(focused("ridingCell.downhills")) << "Tab goes on along the cells";
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    ASSERT_NE(shown("ridingEditor"), nullptr);
    click(shown("ridingMore"));
    click(shown("ridingDone"));
    EXPECT_EQ(shown("ridingEditor"), nullptr);
    EXPECT_TRUE(focused("ridingCell.downhills")) << "a saved change keeps the keyboard on its cell";
}

TEST_F(DesktopAccountViewTest, TheWeightRulerSavesOnceWhenItsEditorCloses)
{
    model->saveRiderWeightKG(72.4, true);
    open();
    click(shown("weightCell"));
    click(shown("rulerMore"));
    click(shown("rulerMore"));
    EXPECT_EQ(textOf(child(shown("weightEditor"), "statValue")), "74");
    grab("account-weight-editor");
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 72.4); // nothing saved while the rider steps
    click(shown("metricDone"));
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 74);
    EXPECT_EQ(cellValue("weightCell"), "74");
}

TEST_F(DesktopAccountViewTest, TypedFTPIsSavedOnReturnAndARefusedOneShowsTheStoredValue)
{
    model->saveFTP(240);
    open();
    click(shown("ftpCell"));
    QQuickItem* input = child(shown("ftpField"), "commitInput");
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    input->setProperty("text", "701");
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 240);
    EXPECT_EQ(input->property("text").toString(), "240");
    EXPECT_EQ(shown("accountNotice"), nullptr);
    input->setProperty("text", "265");
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 265);
    EXPECT_EQ(cellValue("ftpCell"), "265");
    grab("account-ftp-editor");
    click(shown("ftpLevel3")); // "Train with structure" for 75 kg: 270 W
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 270);
}

TEST_F(DesktopAccountViewTest, APageFailureShowsInTheNoticeWithTheSyncsActionAndASuccessClearsIt)
{
    signIn();
    open();
    logic->report(true, QStringLiteral("Could not save your FTP."));
    settle();
    QQuickItem* notice = shown("accountNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(textOf(child(notice, "noticeMessage")), "Could not save your FTP.");
    EXPECT_NE(child(notice, "noticeTryAgain"), nullptr);
    EXPECT_EQ(child(notice, "noticeRetry"), nullptr);
    logic->report(false, QString());
    settle();
    EXPECT_EQ(shown("accountNotice"), nullptr);
}

TEST_F(DesktopAccountViewTest, SignOutRevokesTheSessionAtTheBackendAndTurnsTheCardToSignedOut)
{
    signIn();
    open();
    reach(shown("signOut"));
    settleUntil([&] { return !logic->isSigningOut(); });
    EXPECT_FALSE(model->velmoraSync().session().has_value());
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("api/auth/sign-out")).size(), 1u);
    EXPECT_NE(shown("signedOutRow"), nullptr);
    EXPECT_EQ(shown("profileEmail"), nullptr);
    EXPECT_EQ(shown("accountNotice"), nullptr);
}

TEST_F(DesktopAccountViewTest, AFailedSignOutShowsTheFixedTextAndKeepsTheRiderSignedIn)
{
    signIn();
    backend.fail("POST", QStringLiteral("api/auth/sign-out"), answering(503));
    open();
    reach(shown("signOut"));
    settleUntil([&] { return !logic->isSigningOut(); });
    EXPECT_TRUE(model->velmoraSync().session().has_value());
    EXPECT_EQ(textOf(child(shown("accountNotice"), "noticeMessage")), DesktopAccountLogic::signOutFailedText);
    EXPECT_NE(shown("signedInRow"), nullptr);
}

TEST_F(DesktopAccountViewTest, DeletingTheAccountAsksFirstThenReachesTheBackendAndShowsTheEmailNotice)
{
    signIn();
    open();
    auto& backendAccounts = backend.get<localbackend::LocalAccounts>();
    reach(shown("deleteAccount"));
    ASSERT_NE(shown("deleteConfirmation"), nullptr);
    EXPECT_EQ(textOf(child(shown("deleteConfirmation"), "confirmTitle")), "Permanently delete your tarvik account?");
    // Cancel first: nothing is asked of the backend.
    click(child(shown("deleteConfirmation"), "confirmKeep"));
    EXPECT_EQ(shown("deleteConfirmation"), nullptr);
    EXPECT_FALSE(logic->isRequestingDeletion());
    EXPECT_EQ(textOf(shown("deletionNote")), "Permanently removes your account and its online data.");
    EXPECT_TRUE(backend.requestsTo("POST", QStringLiteral("api/auth/delete-user")).empty());

    reach(shown("deleteAccount"));
    grab("account-delete-confirmation");
    click(child(shown("deleteConfirmation"), "confirmConfirm"));
    settleUntil([&] { return !logic->isRequestingDeletion(); });
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("api/auth/delete-user")).size(), 1u);
    EXPECT_TRUE(backendAccounts.user("ana").value("deletionRequested", false));
    ASSERT_NE(shown("deleteEmailNotice"), nullptr);
    EXPECT_EQ(textOf(child(shown("deleteEmailNotice"), "confirmTitle")), "Check your email");
    EXPECT_EQ(child(shown("deleteEmailNotice"), "confirmKeep"), nullptr);
    click(child(shown("deleteEmailNotice"), "confirmConfirm"));
    EXPECT_EQ(shown("deleteEmailNotice"), nullptr);
    // The rider stays signed in on this computer.
    EXPECT_TRUE(model->velmoraSync().session().has_value());
    EXPECT_NE(shown("signedInRow"), nullptr);
}

TEST_F(DesktopAccountViewTest, AFailedDeletionRequestShowsWhyAndNoEmailNotice)
{
    signIn();
    backend.fail("POST", QStringLiteral("api/auth/delete-user"), answering(500));
    open();
    reach(shown("deleteAccount"));
    click(child(shown("deleteConfirmation"), "confirmConfirm"));
    settleUntil([&] { return !logic->isRequestingDeletion(); });
    EXPECT_EQ(shown("deleteEmailNotice"), nullptr);
    EXPECT_FALSE(logic->errorText().isEmpty());
    EXPECT_NE(shown("accountNotice"), nullptr);
}

TEST_F(DesktopAccountViewTest, AccountActionsWaitWhileARideIsActive)
{
    signIn();
    open();
    EXPECT_TRUE(shown("signOut")->isEnabled());
    EXPECT_TRUE(shown("deleteAccount")->isEnabled());
    EXPECT_TRUE(shown("ridersCard")->isEnabled());
    Workout workout;
    workout.name = "Tempo";
    workout.blocks = {WorkoutBlock::steady(600, 0.75)};
    model->activeRide().start(workout, 200, false, std::nullopt, std::nullopt, true);
    settle();
    ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    EXPECT_FALSE(shown("signOut")->isEnabled());
    EXPECT_FALSE(shown("deleteAccount")->isEnabled());
    EXPECT_FALSE(shown("ridersCard")->isEnabled());
    logic->signOut();
    settle();
    EXPECT_FALSE(logic->isSigningOut());
    EXPECT_TRUE(model->velmoraSync().session().has_value());
}

TEST_F(DesktopAccountViewTest, ThePINRowFollowsThePINAndRemovingItClearsIt)
{
    open();
    EXPECT_EQ(shown("removePIN"), nullptr);
    EXPECT_EQ(logic->pinButton(), "Set PIN…");
    EXPECT_EQ(textOf(shown("pinNote")), "Anyone on this computer can open your profile.");
    riders->setPIN("1234", "ana");
    settle();
    EXPECT_EQ(logic->pinButton(), "Change…");
    EXPECT_EQ(textOf(shown("pinNote")), "Asked for when someone opens your profile.");
    reach(shown("removePIN"));
    EXPECT_EQ(logic->errorText().toStdString(), "");
    EXPECT_FALSE(riders->active()->pin.has_value());
    EXPECT_EQ(shown("removePIN"), nullptr);
    reach(shown("setPIN"));
    EXPECT_NE(shown("pinSetup"), nullptr);
}

TEST_F(DesktopAccountViewTest, TheRemovalWarningNamesTheRiderAndCancelKeepsTheProfile)
{
    open();
    reach(shown("removeProfile"));
    QQuickItem* dialog = shown("removalConfirmation");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(child(dialog, "confirmTitle")), "Remove Ana Berg from this computer?");
    EXPECT_TRUE(textOf(child(dialog, "confirmMessage")).startsWith("You'll be signed out"));
    grab("account-removal");
    click(child(dialog, "confirmKeep"));
    EXPECT_EQ(shown("removalConfirmation"), nullptr);
    EXPECT_EQ(riders->registry().riders.size(), 1u);
}

TEST_F(DesktopAccountViewTest, WithoutRiderAccountsThereIsNoCardForThisComputer)
{
    open(false);
    EXPECT_EQ(shown("ridersCard"), nullptr);
    EXPECT_NE(shown("privacyCard"), nullptr);
}

TEST_F(DesktopAccountViewTest, TheProfileDialogSavesNamesWhenItCloses)
{
    open();
    click(shown("editProfile"));
    ASSERT_NE(shown("accountEditDialog"), nullptr);
    grab("account-edit-profile");
    QQuickItem* first = child(shown("firstNameField"), "commitInput");
    ASSERT_NE(first, nullptr);
    first->forceActiveFocus();
    first->setProperty("text", "  Eva ");
    click(shown("segment-female"));
    click(shown("editProfileDone"));
    EXPECT_EQ(shown("accountEditDialog"), nullptr);
    EXPECT_EQ(model->riderDetails().firstName, "Eva");
    EXPECT_EQ(model->riderDetails().sex, RiderSex::female);
    EXPECT_EQ(textOf(shown("profileName")), "Eva Berg");
}

} // namespace
} // namespace tarvik::testing

namespace tarvik::testing {
namespace {

TEST_F(DesktopAccountViewTest, AConfirmedRemovalTakesTheProfileOffThisComputer)
{
    open();
    reach(shown("removeProfile"));
    click(child(shown("removalConfirmation"), "confirmConfirm"));
    settleUntil([&] { return !logic->isRemoving(); });
    for (const RiderProfile& row : riders->registry().riders)
        EXPECT_NE(row.id, "ana");
    EXPECT_EQ(shown("removalConfirmation"), nullptr);
}

TEST_F(DesktopAccountViewTest, BirthdayBoxesMoveOnWhenFullAndCommitTheDateAtOnce)
{
    open();
    click(shown("editProfile"));
    ASSERT_NE(shown("birthDay"), nullptr);
    click(shown("birthDay"));
    for (const char* digit : {"0", "5", "0", "3", "1", "9", "9"}) {
        type(QString::fromLatin1(digit));
        settle(1);
    }
    EXPECT_EQ(model->riderDetails().dateOfBirth, std::nullopt); // three year digits read as no date
    type(QStringLiteral("0"));
    settle();
    EXPECT_EQ(model->riderDetails().dateOfBirth, "1990-03-05");
    // Letters never reach a box.
    type(QStringLiteral("x"));
    settle();
    QQuickItem* year = nullptr;
    for (QQuickItem* item : all("birthYear"))
        year = item;
    ASSERT_NE(year, nullptr);
    bool sawYear = false;
    std::vector<QQuickItem*> stack {year};
    while (!stack.empty()) {
        QQuickItem* at = stack.back();
        stack.pop_back();
        if (at->inherits("QQuickTextInput")) {
            EXPECT_EQ(at->property("text").toString(), "1990");
            sawYear = true;
        }
        for (QQuickItem* c : at->childItems())
            stack.push_back(c);
    }
    EXPECT_TRUE(sawYear);
}

TEST_F(DesktopAccountViewTest, TheCountryListFiltersByNameAndAPickIsSaved)
{
    open();
    click(shown("editProfile"));
    click(shown("countryButton"));
    ASSERT_NE(shown("countryList"), nullptr);
    type(QStringLiteral("sloven"));
    settle();
    QQuickItem* slovenia = shown("country-SI");
    ASSERT_NE(slovenia, nullptr);
    EXPECT_EQ(shown("country-DE"), nullptr);
    grab("account-country-list");
    click(slovenia);
    EXPECT_EQ(model->riderDetails().country, "SI");
    EXPECT_EQ(shown("countryList"), nullptr);
    EXPECT_EQ(textOf(shown("countryName")), "Slovenia");
}

TEST_F(DesktopAccountViewTest, TheCountryListInAShortWindowStaysInsideItScrollsAndClosesOnEscape)
{
    open();
    // Short enough that the list, under its field, would run past the bottom.
    window->resize(1600, 800);
    root->setSize(window->size());
    settle();
    click(shown("editProfile"));
    click(shown("countryButton"));
    QQuickItem* list = shown("countryList");
    QQuickItem* rows = shown("countryRows");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(rows, nullptr);
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    EXPECT_GE(sceneRect(list).top(), 0);
    EXPECT_LE(sceneRect(list).bottom(), window->height()) << "the list ends inside the window";
    EXPECT_LE(sceneRect(rows).bottom(), window->height());
    EXPECT_GT(rows->height(), 100) << "the list keeps room for its rows";
    ASSERT_GT(rows->property("contentHeight").toDouble(), rows->height()) << "the rows scroll";
    grab("account-country-list-window");

    // Scrolled to its end, the last country shows inside the list; the search still has the keyboard.
    const double contentHeight = rows->property("contentHeight").toDouble();
    rows->setProperty("contentY", contentHeight - rows->height());
    settle();
    QQuickItem* last = nullptr;
    for (QQuickItem* row : rows->property("contentItem").value<QQuickItem*>()->childItems())
        if (row->objectName().startsWith(QLatin1String("country-")) && row->isVisible() &&
            (!last || row->mapToScene(QPointF()).y() > last->mapToScene(QPointF()).y()))
            last = row;
    ASSERT_NE(last, nullptr);
    EXPECT_LE(sceneRect(last).bottom(), sceneRect(rows).bottom() + 0.5) << "the last country scrolls into the list";
    EXPECT_LE(sceneRect(last).bottom(), window->height());
    type(QStringLiteral("sloven"));
    EXPECT_NE(shown("country-SI"), nullptr);

    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("countryList"), nullptr);
    EXPECT_NE(shown("countryButton"), nullptr) << "Escape closes the list, not the dialog";
}

TEST_F(DesktopAccountViewTest, TypingIsNotOverwrittenByAStoredChangeAndIsCommittedWhenFocusLeaves)
{
    model->saveFTP(240);
    open();
    click(shown("ftpCell"));
    QQuickItem* input = child(shown("ftpField"), "commitInput");
    ASSERT_NE(input, nullptr);
    click(input);
    input->setProperty("text", "255");
    model->saveFTP(230); // a change from elsewhere while the rider types
    settle();
    EXPECT_EQ(input->property("text").toString(), "255");
    click(shown("weightCell")); // the FTP editor goes, its field commits what it holds
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 255);
}

} // namespace
} // namespace tarvik::testing

#include "RiderTileStatPickerLogic.h"

namespace tarvik::testing {
namespace {

TEST_F(DesktopAccountViewTest, TileStatMenusShowTheDefaultsAndAChoiceNeverListsAStatisticTwice)
{
    RiderTileStatPickerLogic first;
    RiderTileStatPickerLogic second;
    for (auto* menu : {&first, &second}) {
        menu->setAccounts(riders);
        menu->setRiderID(QStringLiteral("ana"));
    }
    second.setIndex(1);
    EXPECT_EQ(first.selectedTitle(), "Time this week");
    EXPECT_EQ(second.selectedTitle(), "Distance this year");
    EXPECT_EQ(first.entries().size(), 13);

    // The statistic of slot 0 chosen for slot 1 moves there: one line is left, read back in slot 0.
    second.choose(QStringLiteral("week.time"));
    EXPECT_EQ(first.selectedKey(), "week.time");
    EXPECT_EQ(second.selectedKey(), "off");
    ASSERT_TRUE(riders->active()->tileStats.has_value());
    EXPECT_EQ(riders->active()->tileStats->size(), 1u);

    first.choose(QStringLiteral("off"));
    EXPECT_EQ(first.selectedTitle(), "Off");
    EXPECT_TRUE(riders->active()->tileStats->empty());
}

// A tile statistic menu in a window shorter than its list stays inside the window, shortened,
// and scrolls to its last line; Escape closes it.
TEST_F(DesktopAccountViewTest, ATileStatMenuInAShortWindowStaysInsideItScrollsAndClosesOnEscape)
{
    open();
    QQuickItem* button = shown("tileStatButton");
    ASSERT_NE(button, nullptr);
    window->resize(window->width(), 300);
    settle();
    click(button);
    // A short window would hide the button itself: opened as its click does, then.
    if (!shown("tileStatList")) {
        QObject* menu = nullptr;
        for (QObject* object : root->findChildren<QObject*>())
            if (object->objectName() == QLatin1String("tileStatMenu"))
                menu = object;
        ASSERT_NE(menu, nullptr);
        QMetaObject::invokeMethod(menu, "open");
        settle();
    }
    QQuickItem* list = shown("tileStatList");
    ASSERT_NE(list, nullptr);
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    EXPECT_GE(sceneRect(list).top(), 0);
    EXPECT_LE(sceneRect(list).bottom(), window->height()) << "the menu ends inside the window";
    const double contentHeight = list->property("contentHeight").toDouble();
    ASSERT_GT(contentHeight, list->height()) << "shortened to fit, it scrolls";
    list->setProperty("contentY", contentHeight - list->height());
    settle();
    grab("account-tile-menu-short-window");
    QList<QQuickItem*> entries;
    std::vector<QQuickItem*> stack {list};
    while (!stack.empty()) {
        QQuickItem* at = stack.back();
        stack.pop_back();
        if (at->objectName().startsWith(QLatin1String("tileStat-")))
            entries.push_back(at);
        for (QQuickItem* child : at->childItems())
            stack.push_back(child);
    }
    std::sort(entries.begin(), entries.end(), [&](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_LE(sceneRect(entries.back()).bottom(), sceneRect(list).bottom() + 0.5) << "the last line scrolls into the menu";

    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("tileStatList"), nullptr);
}

} // namespace
} // namespace tarvik::testing


#include "foundation/qt/TaskHandle.h"

namespace tarvik::testing {
namespace {

TEST_F(DesktopAccountViewTest, AnExpiredSessionShowsTheSyncsErrorWithSignInAgainThatWaitsForTheRide)
{
    model->velmoraSync().acceptSession({"t-expired", "ana", "ana@example.com"}, std::nullopt);
    open();
    auto task = TaskHandle<>::start([sync = model->environment().velmoraSync]() -> QCoro::Task<> {
        co_await sync->refreshSession();
    });
    settleUntil([&] { return task.isFinished() && model->velmoraSync().authenticationRequired(); });
    QQuickItem* notice = shown("accountNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(textOf(child(notice, "noticeMessage")),
              "Your sign-in expired. Sign in again to sync your saved rides to your account.");
    QQuickItem* link = child(notice, "noticeSignInAgain");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isEnabled());
    EXPECT_EQ(child(notice, "noticeTryAgain"), nullptr);
    // The page's own failure takes the text; the action still follows the sync.
    logic->report(true, QStringLiteral("Could not save your FTP."));
    settle();
    EXPECT_EQ(textOf(child(notice, "noticeMessage")), "Could not save your FTP.");
    EXPECT_NE(child(notice, "noticeSignInAgain"), nullptr);
    grab("account-sign-in-again");

    Workout workout;
    workout.name = "Tempo";
    workout.blocks = {WorkoutBlock::steady(600, 0.75)};
    model->activeRide().start(workout, 200, false, std::nullopt, std::nullopt, true);
    settle();
    EXPECT_FALSE(child(notice, "noticeSignInAgain")->isEnabled());
}

} // namespace
} // namespace tarvik::testing
