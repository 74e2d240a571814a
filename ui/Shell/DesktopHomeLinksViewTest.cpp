// What reaches the home from elsewhere: event and club links, the editor's workout, a rider switch,
// the top bar's items, the update item and the menu's notifications.

#include "tests/DesktopHomeViewFixture.h"

#include "desktop/DeskTopBarText.h"

#include <QAccessible>

namespace tarvik::testing {
namespace {

TEST_F(DesktopHomeViewTest, AnEventLinkShowsTheEventsSectionAndTheStartPenOpensTheEventsRide)
{
    ASSERT_EQ(logic->shell()->section(), DesktopSection::library);
    DeskEventLink::shared().setPending(std::string("ev1"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::events);
    DeskEventLink::shared().setPending(std::nullopt);

    DeskEvent event;
    event.id = "ev1";
    event.title = "Tuesday Tempo";
    event.kind = DeskEvent::Kind::groupRide;
    event.startsAt = accounts.scheduler->now().addingSeconds(120);
    event.minutes = 30;
    event.routeID = DeskCourses::defaultRouteID;
    event.isGoing = true;

    // Signed up but the pen is not open yet: nothing.
    DeskEvent early = event;
    early.startsAt = accounts.scheduler->now().addingSeconds(3600);
    logic->shell()->eventRide().join()(early);
    main->settle();
    EXPECT_FALSE(logic->rideLayer()->showingActiveRide());

    // The pen is open: the event's ride opens in the ride layer.
    ASSERT_TRUE(logic->shell()->eventRide().join());
    logic->shell()->eventRide().join()(event);
    main->settle();
    EXPECT_TRUE(logic->rideLayer()->showingActiveRide());
    ASSERT_NE(logic->rideLayer()->rideScreen(), nullptr);
    EXPECT_EQ(logic->shell()->eventRide().event()->id, "ev1");
    EXPECT_EQ(logic->shell()->analyticsScreen(), "ride");
}

TEST_F(DesktopHomeViewTest, OpeningAClubChoosesItBeforeTheClubsSectionShows)
{
    std::optional<std::string> chosen;
    QObject::connect(logic->shell(), &DesktopShellModel::sectionChanged, logic,
                     [&] { chosen = logic->social()->selectedClubID(); });
    logic->openClub(QStringLiteral("c1"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::clubs);
    EXPECT_EQ(chosen, std::optional<std::string>("c1"));
    // Without a club the clubs page keeps its choice.
    logic->shell()->select(DesktopSection::library);
    logic->openClub(QString());
    EXPECT_EQ(logic->shell()->section(), DesktopSection::clubs);
    EXPECT_EQ(logic->social()->selectedClubID(), std::optional<std::string>("c1"));
}

// The rider builds a workout in the editor, saves it, finds it in the library and opens its
// sheet; a draft left for the library comes back as it was.
TEST_F(DesktopHomeViewTest, AWorkoutBuiltInTheEditorIsSavedAndOpensInItsSheet)
{
    logic->shell()->select(DesktopSection::editor);
    main->settle();
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);
    ASSERT_NE(main->visibleItem("editorEmpty"), nullptr);
    main->saveImage(QStringLiteral("home-editor-new.png"));

    main->type(QStringLiteral("lunch intervals"));
    main->click(main->visibleItem("presetTile-2"));
    ASSERT_NE(main->visibleItem("blockInspector"), nullptr);
    EXPECT_TRUE(logic->editor()->hasDraft());

    // Back to the library keeps the draft; the editor section shows it again.
    main->click(main->visibleItem("editorBack"));
    EXPECT_NE(main->visibleItem("desktopLibraryView"), nullptr);
    logic->shell()->select(DesktopSection::editor);
    main->settle();
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);
    EXPECT_EQ(main->item("workoutName")->property("text").toString(), QStringLiteral("lunch intervals"));
    main->saveImage(QStringLiteral("home-editor-built.png"));

    // Closing the changed workout asks in the window's modal layer, over the dimmed window with
    // its top bar: a click on the bar only puts the question away, and the editor stays.
    main->click(main->visibleItem("closeButton"));
    ASSERT_NE(main->visibleItem("discardDialog"), nullptr);
    QQuickItem* backdrop = main->visibleItem("deskModalBackdrop");
    QQuickItem* bar = main->visibleItem("desktopTopBar");
    ASSERT_TRUE(backdrop && bar);
    const QRectF covered = backdrop->mapRectToScene(QRectF(0, 0, backdrop->width(), backdrop->height()));
    EXPECT_TRUE(covered.contains(bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()))));
    EXPECT_DOUBLE_EQ(backdrop->opacity(), 0.5) << "the window behind it is dimmed";
    main->saveImage(QStringLiteral("home-editor-discard.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-editor-discard-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
    main->click(bar);
    EXPECT_EQ(main->visibleItem("discardDialog"), nullptr);
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);

    main->click(main->visibleItem("workout.save"));
    for (int i = 0; i < 10 && !main->visibleItem("desktopLibraryView"); ++i)
        main->settle();
    ASSERT_NE(main->visibleItem("desktopLibraryView"), nullptr) << main->text("noticeMessage").toStdString();
    EXPECT_FALSE(logic->editor()->hasSession());
    const auto saved = model->environment().userWorkouts->load();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].workout.name, "lunch intervals");

    const std::string card = "workoutCard." + saved[0].id;
    ASSERT_NE(main->visibleItem(card.c_str()), nullptr);
    main->click(main->visibleItem(card.c_str()));
    ASSERT_NE(main->visibleItem("workoutSheet"), nullptr);
    EXPECT_EQ(main->text("sheetTitle"), QStringLiteral("lunch intervals"));
    main->saveImage(QStringLiteral("home-editor-saved-sheet.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-editor-saved-sheet-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
}

// A draft left for the library is offered in the library's bar, named in its help; pressing it
// opens the editor on that draft. Without a draft the bar has no such button.
TEST_F(DesktopHomeViewTest, TheLibrarysResumeDraftOpensTheEditorOnTheDraft)
{
    ASSERT_NE(main->visibleItem("desktopLibraryView"), nullptr);
    EXPECT_EQ(main->visibleItem("libraryResumeDraft"), nullptr) << "no draft, no button";

    logic->shell()->select(DesktopSection::editor);
    main->settle();
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);
    main->type(QStringLiteral("lunch intervals"));
    main->click(main->visibleItem("presetTile-2"));
    ASSERT_TRUE(logic->editor()->hasDraft());
    main->click(main->visibleItem("editorBack"));
    main->settle();
    ASSERT_NE(main->visibleItem("desktopLibraryView"), nullptr);

    QQuickItem* resume = main->visibleItem("libraryResumeDraft");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->property("toolTipText").toString(), QStringLiteral("Keep editing \u201Clunch intervals\u201D"));
    grabBoth(QStringLiteral("home-library-resume-draft"));

    main->click(resume);
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::editor);
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);
    EXPECT_EQ(main->item("workoutName")->property("text").toString(), QStringLiteral("lunch intervals"));
    EXPECT_TRUE(logic->editor()->hasDraft()) << "the same draft, still unsaved";
    EXPECT_FALSE(logic->editor()->askingDraft()) << "no question: nothing is replaced";
}

// Switching rider while the editor holds unsaved changes asks first: keeping stays in the editor
// and switches nothing; discarding drops the draft and goes on to the rider picker. Without
// unsaved changes the switch goes on at once.
TEST_F(DesktopHomeViewTest, ARiderSwitchWithAnUnsavedDraftAsksBeforeDroppingIt)
{
    RiderAccounts& riders = *accounts.accounts;
    riders.requestPicker();
    main->settle();
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::picker) << "nothing to lose: no question";
    EXPECT_EQ(main->visibleItem("editorQuestion"), nullptr);
    riders.dismissGate();
    main->settle();
    takeHome();

    logic->shell()->select(DesktopSection::editor);
    main->settle();
    ASSERT_NE(main->visibleItem("workoutEditor"), nullptr);
    main->type(QStringLiteral("lunch intervals"));
    main->click(main->visibleItem("presetTile-2"));
    ASSERT_TRUE(logic->editor()->hasDraft());

    riders.requestPicker();
    main->settle();
    ASSERT_NE(main->visibleItem("editorQuestion"), nullptr);
    EXPECT_EQ(main->text("confirmTitle"), QStringLiteral("Discard changes?"));
    EXPECT_TRUE(main->text("confirmMessage").contains(QStringLiteral("lunch intervals"))) << main->text("confirmMessage").toStdString();
    EXPECT_EQ(main->visibleItem("editorQuestion")->property("keepTitle").toString(), QStringLiteral("Keep editing"));
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::none) << "held back behind the question";
    grabBoth(QStringLiteral("home-editor-switch-question"));

    // Keep editing: the switch is dropped, the draft stays as it was.
    main->click(main->visibleItem("confirmKeep"));
    main->settle();
    EXPECT_EQ(main->visibleItem("editorQuestion"), nullptr);
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::none);
    ASSERT_TRUE(logic->editor()->hasSession());
    EXPECT_EQ(main->item("workoutName")->property("text").toString(), QStringLiteral("lunch intervals"));

    // Asked again and discarded: the draft goes and the switch goes on.
    riders.requestPicker();
    main->settle();
    ASSERT_NE(main->visibleItem("editorQuestion"), nullptr);
    main->click(main->visibleItem("confirmConfirm"));
    main->settle();
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::picker);
    EXPECT_FALSE(logic->editor()->hasSession());
    EXPECT_FALSE(logic->editor()->hasDraft());
}

// The library tab's dot marks an unsaved draft while the rider is elsewhere, and goes with the
// draft: discarded at a rider switch from another page, the dot does not stay behind.
TEST_F(DesktopHomeViewTest, TheLibraryTabsDraftDotGoesWithTheDraft)
{
    RiderAccounts& riders = *accounts.accounts;
    logic->shell()->select(DesktopSection::editor);
    main->settle();
    main->type(QStringLiteral("lunch intervals"));
    main->click(main->visibleItem("presetTile-2"));
    ASSERT_TRUE(logic->editor()->hasDraft());
    main->click(main->visibleItem("editorBack"));
    EXPECT_EQ(main->visibleItem("tabDraftDot"), nullptr) << "no dot on the library itself";
    main->click(main->visibleItem("tabEvents"));
    EXPECT_EQ(logic->shell()->section(), DesktopSection::events);
    ASSERT_NE(main->visibleItem("tabDraftDot"), nullptr);
    EXPECT_EQ(main->item("tabLibrary")->property("status").toString(),
              QString::fromStdString(DeskTopBarText::itemStatus(false, true)));
    grabBoth(QStringLiteral("home-events-draft-dot"));

    // Switch Profile, "Discard", and the same rider again from the picker.
    riders.requestPicker();
    main->settle();
    ASSERT_NE(main->visibleItem("editorQuestion"), nullptr);
    main->click(main->visibleItem("confirmConfirm"));
    ASSERT_EQ(riders.gate(), RiderAccounts::Gate::picker);
    riders.dismissGate();
    main->settle();
    takeHome();
    ASSERT_FALSE(logic->editor()->hasDraft());
    EXPECT_EQ(logic->shell()->section(), DesktopSection::events);
    EXPECT_EQ(main->visibleItem("tabDraftDot"), nullptr) << "the draft is gone, so is its dot";
    grabBoth(QStringLiteral("home-events-draft-dot-gone"));
    EXPECT_EQ(main->item("tabLibrary")->property("status").toString(),
              QString::fromStdString(DeskTopBarText::itemStatus(false, false)));
}

// A screen reader hears a lit tab as selected once, from its selected state: its value says only
// the draft, on the lit tab and on the others alike.
TEST_F(DesktopHomeViewTest, ALitTabIsSelectedOnceToAScreenReaderAndItsValueSaysOnlyTheDraft)
{
    QAccessible::setActive(true);
    struct Tab {
        const char* name;
        bool selected;
    };
    for (const DesktopSection section : {DesktopSection::library, DesktopSection::calendar}) {
        logic->shell()->select(section);
        main->settle();
        const bool onLibrary = section == DesktopSection::library;
        for (const Tab& tab : {Tab {"Library", onLibrary}, Tab {"Calendar", !onLibrary}, Tab {"History", false}}) {
            SCOPED_TRACE(std::string(tab.name) + (onLibrary ? " on the library" : " on the calendar"));
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(main->visibleItem((QByteArray("tab") + tab.name).constData()));
            ASSERT_NE(spoken, nullptr);
            EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromLatin1(tab.name));
            EXPECT_EQ(spoken->state().selected, tab.selected);
            EXPECT_EQ(spoken->text(QAccessible::Description), QString::fromStdString(DeskTopBarText::itemStatus(false, false)));
        }
    }
}

TEST_F(DesktopHomeViewTest, TheTopBarCarriesTheFriendsChipTheUpdateSlotAndTheRidersAvatar)
{
    QQuickItem* profile = main->visibleItem("barProfile");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->isEnabled());
    auto* profileLogic = profile->property("logic").value<DesktopProfileLogic*>();
    ASSERT_NE(profileLogic, nullptr);
    EXPECT_EQ(profileLogic->accessibleName(), QStringLiteral("Profile: Ana Berg. Switch profile"));
    EXPECT_EQ(profileLogic->initials(), QStringLiteral("AB"));
    EXPECT_TRUE(profileLogic->help().endsWith(QStringLiteral("Switch profile (Ctrl+Shift+R)")));
    // The avatar's circle takes the clicks, not its square's corners.
    RiderAccounts& riders = *accounts.accounts;
    const QPointF corner = profile->mapToScene({1.5, 1.5});
    QTest::mouseClick(main->window(), Qt::LeftButton, Qt::NoModifier, corner.toPoint());
    main->settle();
    EXPECT_NE(riders.gate(), RiderAccounts::Gate::picker) << "a click beside the circle opens nothing";
    EXPECT_NE(main->visibleItem("barLogo"), nullptr);
    EXPECT_NE(main->item("barUpdateSlot"), nullptr);
    EXPECT_EQ(main->visibleItem("barUpdateSlot"), nullptr) << "empty until the updates fill it";

    // The chip: no friends yet, so no faces and the plain title; it opens the card below it.
    ASSERT_NE(main->visibleItem("friendsChip"), nullptr);
    EXPECT_EQ(main->text("friendsChipTitle"), QStringLiteral("Friends"));
    EXPECT_EQ(main->visibleItem("friendsChipFaces"), nullptr);
    main->click(main->visibleItem("friendsChip"));
    main->settle();
    ASSERT_NE(main->visibleItem("friendsCard"), nullptr);
    EXPECT_EQ(main->text("friendsEmpty"),
              QStringLiteral("Swap invite codes with riders you know, or add riders you met after a ride."));
    main->saveImage(QStringLiteral("home-friends-card.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-friends-card-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->click(main->visibleItem("friendsChip"));
    main->settle();
    EXPECT_EQ(main->visibleItem("friendsCard"), nullptr);

    // "Add friend" opens the friends panel beside the card, inside the window, with the code.
    main->click(main->visibleItem("friendsChip"));
    main->settle();
    main->click(main->visibleItem("addFriendLink"));
    main->settle();
    QQuickItem* panel = main->visibleItem("friendsPanel");
    QQuickItem* card = main->visibleItem("friendsCard");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_NE(main->visibleItem("friendsPanelCode"), nullptr);
    const QRectF panelBox(panel->mapToScene({0, 0}), panel->size());
    const QRectF cardBox(card->mapToScene({0, 0}), card->size());
    EXPECT_FALSE(panelBox.intersects(cardBox));
    EXPECT_GE(panelBox.left(), 0);
    EXPECT_LE(panelBox.right(), main->window()->width());
    main->saveImage(QStringLiteral("home-friends-panel.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-friends-panel-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // Its settings link closes the panel and the card, then opens the friends settings.
    ASSERT_NE(main->visibleItem("friendsPanelSettings"), nullptr);
    main->click(main->visibleItem("friendsPanelSettings"));
    main->settle();
    EXPECT_EQ(main->visibleItem("friendsPanel"), nullptr);
    EXPECT_EQ(main->visibleItem("friendsCard"), nullptr);
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QStringLiteral("friends"));

    // During a ride the avatar shows but cannot be pressed.
    ASSERT_TRUE(startRide());
    EXPECT_NE(main->visibleItem("barProfile"), nullptr);
    EXPECT_FALSE(main->item("barProfile")->isEnabled());
}

TEST_F(DesktopHomeViewTest, TheUpdateItemShowsWhileAnUpdateIsOnItsWayAndOpensTheUpdates)
{
    // The updater as the bar reads it.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property string barTitle: \"\"; property string statusText: \"\"; "
                      "property bool updateReady: false }",
                      QUrl());
    std::unique_ptr<QObject> updater(component.create());
    ASSERT_NE(updater, nullptr);
    DeskUpdates::shared().setUpdater(updater.get());
    main->settle();
    EXPECT_EQ(main->visibleItem("barUpdateSlot"), nullptr) << "nothing while no update is on its way";

    updater->setProperty("barTitle", QStringLiteral("Updating"));
    updater->setProperty("statusText", QStringLiteral("Downloading tarvik 2.15.0\u2026 40%"));
    main->settle();
    ASSERT_NE(main->visibleItem("barUpdateButton"), nullptr);
    EXPECT_EQ(main->item("barUpdateButton")->property("help").toString(), QStringLiteral("Downloading tarvik 2.15.0\u2026 40%"));
    EXPECT_EQ(main->item("barUpdateButton")->property("label").toString(), QStringLiteral("Updating"));
    EXPECT_EQ(main->visibleItem("barUpdateDot"), nullptr);

    updater->setProperty("barTitle", QStringLiteral("Update ready"));
    updater->setProperty("statusText", QStringLiteral("tarvik 2.15.0 is ready. It installs when you quit."));
    updater->setProperty("updateReady", true);
    main->settle();
    ASSERT_NE(main->visibleItem("barUpdateDot"), nullptr);
    main->saveImage(QStringLiteral("home-update-ready.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("home-update-ready-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    // Pressing it opens the Updates settings.
    main->click(main->visibleItem("barUpdateButton"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QStringLiteral("updates"));
    DeskUpdates::shared().setUpdater(nullptr);
    main->settle();
    EXPECT_EQ(main->visibleItem("barUpdateSlot"), nullptr);
}

TEST_F(DesktopHomeViewTest, TheMenuNotificationsReachTheShell)
{
    DeskNotifications::shared().postOpenDesktopSettings(QStringLiteral("display"));
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QStringLiteral("display"));
    logic->shell()->select(DesktopSection::history);
    DeskNotifications::shared().postOpenDesktopUpdates();
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QStringLiteral("updates"));
    // Without a pane the settings page chooses its own.
    logic->shell()->select(DesktopSection::history);
    DeskNotifications::shared().postOpenDesktopSettings();
    main->settle();
    EXPECT_EQ(logic->shell()->section(), DesktopSection::settings);
    EXPECT_EQ(logic->shell()->settingsPaneName(), QString());
}

TEST_F(DesktopHomeViewTest, EverySectionInBothAppearances)
{
    for (const char* choice : {"light", "dark"}) {
        main->appearanceSettings().setChoice(QString::fromLatin1(choice));
        for (const DesktopSection section : allDesktopSections) {
            logic->shell()->select(section);
            main->settle();
            main->saveImage(QStringLiteral("section-%1-%2.png")
                                .arg(QString::fromStdString(analyticsScreen(section)), QString::fromLatin1(choice)));
        }
    }
    main->appearanceSettings().setChoice(QStringLiteral("light"));
}

} // namespace
} // namespace tarvik::testing
