// The menu bar and quitting as a rider meets them, through the real main window over the real
// rider accounts and models, on virtual time: the menus open whole during a ride, "Quit tarvik"
// and Ctrl+Q ask "Done for today?" exactly as closing the window does, and the window comes back
// from a ride in the size and state the rider left it in.

#include "Home/DesktopHomeLogic.h"
#include "MainWindowQuit.h"
#include "JourneyFixture.h"
#include "Overlay/RideMenuBarExtra.h"

#include "account/client/DesktopLinkOpener.h"
#include "app/DesktopAppDelegate.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/start/RideExecutionModel.h"

#include <QAction>
#include <QMenu>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

namespace tarvik::testing {
namespace {

class MenusJourney : public ::testing::Test, protected SignedInRiderApp {
protected:
    MenusJourney() : SignedInRiderApp({.folder = "menus-journey-"}) {}
    void SetUp() override
    {
        rememberDemoTrainer();
        // A desktop pointer: the bar's titles follow the hover, as under X11 (the offscreen
        // platform has no hover effects).
        hoverEffects = QGuiApplication::styleHints()->useHoverEffects();
        QGuiApplication::styleHints()->setUseHoverEffects(true);
        DesktopAppDelegate::Seams seams;
        seams.terminate = [this] { ++terminations; };
        seams.confirmQuitWithoutShell = [] { return true; };
        seams.clock = accounts.scheduler;
        delegate = std::make_unique<DesktopAppDelegate>(seams);
        appDelegate = delegate.get();
        delegate->setAccounts(&makeAccounts());
        signIn();
    }
    void TearDown() override
    {
        main.reset();
        delegate.reset();
        QGuiApplication::styleHints()->setUseHoverEffects(hoverEffects);
    }

    // Virtual time in steps of at most two seconds, with the window settling after each.
    void ride(double seconds) { run(seconds, 2.0); }
    RideExecutionModel* screen() const { return logic->rideLayer()->rideScreen(); }

    // A free ride from the library's Today row, on the bike.
    void startRide()
    {
        click("startFreeRide");
        ASSERT_TRUE(shows("courseStep"));
        ride(0.5);
        click("startRide");
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
        ride(5);
        ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    }

    // The menu bar's title of that text.
    QQuickItem* barItem(const QString& title) const
    {
        auto* bar = main->window()->property("menuBar").value<QQuickItem*>();
        if (!bar)
            return nullptr;
        QList<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
            for (auto* child : under->childItems()) {
                if (child->inherits("QQuickMenuBarItem") && child->property("text").toString() == title)
                    found << child;
                walk(child);
            }
        };
        walk(bar);
        return found.isEmpty() ? nullptr : found.front();
    }
    // The menu bar's menu of that title, opened by a click on its title.
    QQuickItem* openMenu(const QString& title)
    {
        QQuickItem* item = barItem(title);
        if (!item)
            return nullptr;
        main->click(item);
        main->settle();
        return item;
    }
    static bool menuOpen(QQuickItem* barItem)
    {
        auto* menu = barItem ? barItem->property("menu").value<QObject*>() : nullptr;
        return menu && menu->property("opened").toBool();
    }
    static QPoint centreOf(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    std::unique_ptr<DesktopAppDelegate> delegate;
    int terminations = 0;
    bool hoverEffects = false;
};

// What a rider sees of one item of an open menu.
struct ShownItem {
    QString text;
    bool enabled = true;
    QColor ink;
};

// The items of the open menu of that bar item, in order, as drawn.
std::vector<ShownItem> shownItems(QQuickItem* menuBarItem)
{
    std::vector<ShownItem> items;
    auto* menu = menuBarItem ? menuBarItem->property("menu").value<QObject*>() : nullptr;
    auto* content = menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!content)
        return items;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
        for (auto* child : under->childItems()) {
            if (child->inherits("QQuickMenuItem") && child->isVisible() && child->height() > 0) {
                auto* label = child->property("contentItem").value<QQuickItem*>();
                items.push_back({child->property("text").toString(), child->isEnabled(),
                                 label ? label->property("color").value<QColor>() : QColor()});
            }
            walk(child);
        }
    };
    walk(content);
    return items;
}

// The colour the open menu of that bar item is filled with.
QColor menuFill(QQuickItem* menuBarItem)
{
    auto* menu = menuBarItem ? menuBarItem->property("menu").value<QObject*>() : nullptr;
    auto* background = menu ? menu->property("background").value<QQuickItem*>() : nullptr;
    return background ? background->property("color").value<QColor>() : QColor();
}

double lightness(const QColor& colour)
{
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
}

// After Escape closes a menu of the bar, its title is no longer marked, and the next click on it
// opens the menu again, whether the pointer stayed on the title or moved into the menu.
TEST_F(MenusJourney, AfterEscapeAClickOnAMenuTitleOpensItsMenu)
{
    for (const bool pointerInMenu : {false, true}) {
        for (const QString title : {"File", "tarvik", "Help"}) {
            SCOPED_TRACE(title.toStdString() + (pointerInMenu ? " pointer in the menu" : " pointer on the title"));
            QQuickItem* item = openMenu(title);
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(menuOpen(item));
            if (pointerInMenu) {
                auto* menu = item->property("menu").value<QObject*>();
                auto* content = menu->property("contentItem").value<QQuickItem*>();
                ASSERT_NE(content, nullptr);
                QTest::mouseMove(main->window(), centreOf(content));
                main->settle();
            }
            main->key(Qt::Key_Escape);
            ASSERT_FALSE(menuOpen(item));
            EXPECT_FALSE(item->property("highlighted").toBool());

            main->click(item);
            EXPECT_TRUE(menuOpen(item)) << "the second click only marked the title";
            main->key(Qt::Key_Escape);
            EXPECT_FALSE(menuOpen(item));
            EXPECT_FALSE(item->property("highlighted").toBool());
        }
    }
    // Away from the bar, the titles open nothing on hover alone.
    QTest::mouseMove(main->window(), centreOf(barItem("View")));
    main->settle();
    EXPECT_FALSE(menuOpen(barItem("View")));
}

// While a menu of the bar is open, pointing at another title opens that one instead, and a click
// beside the menu closes it without reaching the page beneath.
TEST_F(MenusJourney, AnOpenMenuSwitchesOnHoverAndAClickBesideItReachesNothing)
{
    QQuickItem* file = openMenu("File");
    ASSERT_TRUE(menuOpen(file));
    QTest::mouseMove(main->window(), centreOf(barItem("View")));
    main->settle();
    EXPECT_TRUE(menuOpen(barItem("View")));
    EXPECT_FALSE(menuOpen(file));
    QTest::mouseMove(main->window(), centreOf(barItem("Help")));
    main->settle();
    EXPECT_TRUE(menuOpen(barItem("Help")));
    EXPECT_FALSE(menuOpen(barItem("View")));
    // A click on the open menu's title closes it.
    main->click(barItem("Help"));
    EXPECT_FALSE(menuOpen(barItem("Help")));
    main->key(Qt::Key_Escape);

    // "Free ride" on the library's Today row, beside the open menu.
    QQuickItem* freeRide = main->visibleItem("startFreeRide");
    ASSERT_NE(freeRide, nullptr);
    file = openMenu("File");
    ASSERT_TRUE(menuOpen(file));
    QTest::mouseClick(main->window(), Qt::LeftButton, Qt::NoModifier, centreOf(freeRide));
    main->settle();
    EXPECT_FALSE(menuOpen(file));
    EXPECT_FALSE(shows("courseStep")) << "the click beside the menu reached the page";
    EXPECT_FALSE(file->property("highlighted").toBool());
    // The page takes the next click.
    main->click(freeRide);
    EXPECT_TRUE(shows("courseStep"));
}

// Every menu of the bar opens with its items readable on its fill, on the ride's dark display and
// in both appearances; the rider items are there but disabled while the ride runs.
// Without a browser, each link of the Help menu says so with the link to copy, as every other
// link of the app does: "tarvik Help" as much as "Privacy Policy".
TEST_F(MenusJourney, WithoutABrowserEveryHelpLinkShowsItselfToCopy)
{
    std::vector<QUrl> asked;
    DesktopLinkOpener::shared().setOpener([&asked](const QUrl& url) {
        asked.push_back(url);
        return false;
    });
    struct Case {
        QString item;
        QString link;
    };
    const Case cases[] = {
        {QStringLiteral("tarvik Help"), QStringLiteral("https://tarvik.app/support/")},
        {QStringLiteral("Privacy Policy"), QStringLiteral("https://tarvik.app/privacy/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        QQuickItem* help = openMenu("Help");
        ASSERT_TRUE(menuOpen(help));
        QQuickItem* item = nullptr;
        auto* menu = help->property("menu").value<QObject*>();
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
            for (auto* child : under->childItems()) {
                if (child->inherits("QQuickMenuItem") && child->property("text").toString() == c.item)
                    item = child;
                walk(child);
            }
        };
        walk(menu->property("contentItem").value<QQuickItem*>());
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(main->window(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
        main->settle();
        ASSERT_FALSE(asked.empty()) << "the item asked the desktop for nothing";
        EXPECT_EQ(asked.back().toString(), c.link);
        EXPECT_NE(main->visibleItem("unopenedLink"), nullptr) << "nothing says the link did not open";
        EXPECT_EQ(DesktopLinkOpener::shared().unopened(), c.link);
        DesktopLinkOpener::shared().dismiss();
        main->settle();
    }
    DesktopLinkOpener::shared().resetOpener();
}

// A sign-in no browser here could open in a private window says so on the address card, rather
// than the card a link without a browser shows.
TEST_F(MenusJourney, TheAddressCardSaysWhenASignInWaitsForAPrivateWindow)
{
    struct Case {
        bool privateWindow;
        QString title;
    };
    const QUrl start(QStringLiteral("https://auth.example.org/v1/mobile-auth/start?state=s1"));
    for (const Case& c : {Case {true, QStringLiteral("Couldn't open a private window")}, Case {false, QStringLiteral("Couldn't open the link")}}) {
        SCOPED_TRACE(c.title.toStdString());
        DesktopLinkOpener::shared().show(start, {}, c.privateWindow);
        main->settle();
        ASSERT_NE(main->visibleItem("unopenedLink"), nullptr);
        EXPECT_EQ(main->text("unopenedLinkTitle"), c.title);
        main->saveImage(c.privateWindow ? QStringLiteral("unopened-private-window.png") : QStringLiteral("unopened-link.png"));
        DesktopLinkOpener::shared().dismiss();
        main->settle();
    }
}

TEST_F(MenusJourney, DuringARideEveryMenuOpensWithItsItemsReadable)
{
    // Opened once before the ride, as a rider would.
    for (const QString title : {"tarvik", "Help"}) {
        ASSERT_NE(openMenu(title), nullptr);
        main->key(Qt::Key_Escape);
    }
    startRide();
    const QStringList riderItems {"Switch Profile\u2026", "Add Account\u2026"};
    const std::vector<std::pair<QString, QStringList>> menus {
        {"tarvik", {"Check for Updates\u2026", "Settings\u2026", "Switch Profile\u2026", "Add Account\u2026", "Quit tarvik"}},
        {"File", {"New Workout"}},
        {"View", {"Zoom In", "Zoom Out", "Reset Size"}},
        {"Help", {"tarvik Help", "Submit Feedback\u2026", "Email tarvik", "Privacy Policy"}},
    };
    for (const char* appearance : {"light", "dark"}) {
        main->appearanceSettings().setChoice(QString::fromLatin1(appearance));
        main->settle();
        for (const auto& [title, expected] : menus) {
            SCOPED_TRACE(title.toStdString() + " " + appearance);
            QQuickItem* opened = openMenu(title);
            ASSERT_NE(opened, nullptr);
            const auto items = shownItems(opened);
            QStringList texts;
            for (const auto& item : items)
                texts << item.text;
            EXPECT_EQ(texts, expected);
            const QColor fill = menuFill(opened);
            std::optional<QColor> enabledInk;
            for (const auto& item : items) {
                if (item.enabled)
                    enabledInk = item.ink;
            }
            for (const auto& item : items) {
                SCOPED_TRACE(item.text.toStdString());
                if (riderItems.contains(item.text))
                    EXPECT_FALSE(item.enabled);
                if (item.enabled)
                    EXPECT_GT(std::abs(lightness(item.ink) - lightness(fill)), 0.5);
                else if (enabledInk)
                    EXPECT_NE(item.ink, *enabledInk);
            }
            if (title == QStringLiteral("tarvik") || title == QStringLiteral("Help"))
                main->saveImage(QStringLiteral("menus-ride-%1-%2.png").arg(title, QString::fromLatin1(appearance)));
            main->key(Qt::Key_Escape);
        }
    }
}

// "Quit tarvik", Ctrl+Q and closing the window all ask "Done for today?" while a ride runs;
// "Keep riding" keeps the app, "Quit" ends it.
TEST_F(MenusJourney, QuitAndCtrlQAskDoneForTodayAsClosingTheWindowDoes)
{
    MainWindowQuit quitOnClose(*delegate, main->window());
    startRide();
    const auto asked = [this] { return shows("quitDialog"); };
    ASSERT_FALSE(asked());

    // Ctrl+Q.
    QTest::keyClick(main->window(), Qt::Key_Q, Qt::ControlModifier);
    main->settle();
    ASSERT_TRUE(asked());
    EXPECT_EQ(main->text("quitTitle"), QStringLiteral("Done for today?"));
    EXPECT_EQ(main->text("quitMessage"), QStringLiteral("You have a ride in progress."));
    main->saveImage(QStringLiteral("menus-quit-ride-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("menus-quit-ride-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
    main->key(Qt::Key_Escape);
    EXPECT_FALSE(asked());
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(main->window()->isVisible());
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::active);

    // The app menu's "Quit tarvik".
    QQuickItem* appMenu = openMenu(QStringLiteral("tarvik"));
    ASSERT_NE(appMenu, nullptr);
    QQuickItem* quitItem = nullptr;
    auto* menu = appMenu->property("menu").value<QObject*>();
    auto* content = menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr;
    ASSERT_NE(content, nullptr);
    std::function<void(QQuickItem*)> find = [&](QQuickItem* under) {
        for (auto* child : under->childItems()) {
            if (child->inherits("QQuickMenuItem") && child->property("text").toString() == QStringLiteral("Quit tarvik"))
                quitItem = child;
            find(child);
        }
    };
    find(content);
    ASSERT_NE(quitItem, nullptr);
    main->click(quitItem);
    main->settle();
    ASSERT_TRUE(asked());
    // A click on the dimmed cover beside the dialog keeps riding.
    QTest::mouseClick(main->window(), Qt::LeftButton, Qt::NoModifier, QPoint(40, main->window()->height() / 2));
    main->settle();
    EXPECT_FALSE(asked());

    // Closing the window, the same question.
    main->window()->close();
    main->settle();
    ASSERT_TRUE(asked());
    EXPECT_TRUE(main->window()->isVisible());
    EXPECT_EQ(terminations, 0);

    // Return takes "Quit": the app ends.
    main->key(Qt::Key_Return);
    EXPECT_EQ(terminations, 1);
}

// Ctrl+Q while the feedback window has the keys asks "Done for today?" in the main window,
// brought forward over it; the feedback window stays open.
TEST_F(MenusJourney, CtrlQInTheFeedbackWindowAsksDoneForTodayInTheMainWindow)
{
    MainWindowQuit quitOnClose(*delegate, main->window());
    startRide();
    QVariant opened;
    QMetaObject::invokeMethod(main->window(), "openWindow", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, "feedback"));
    auto* feedback = qvariant_cast<QQuickWindow*>(opened);
    ASSERT_NE(feedback, nullptr);
    feedback->requestActivate();
    main->settle();
    ASSERT_EQ(QGuiApplication::focusWindow(), feedback);

    QTest::keyClick(feedback, Qt::Key_Q, Qt::ControlModifier);
    main->settle();
    EXPECT_TRUE(shows("quitDialog"));
    EXPECT_EQ(main->text("quitMessage"), QStringLiteral("You have a ride in progress."));
    EXPECT_EQ(QGuiApplication::focusWindow(), main->window()) << "the question's window comes forward";
    EXPECT_TRUE(feedback->isVisible());
    main->key(Qt::Key_Escape);
    EXPECT_FALSE(shows("quitDialog"));
    EXPECT_EQ(terminations, 0);
    feedback->close();
    main->settle();
}

// The tray's "Quit tarvik", which any program of the rider's session can click over D-Bus, asks
// "Done for today?" while a ride runs, as the window's own Quit does: "Keep riding" keeps the
// ride, "Quit" ends the app.
TEST_F(MenusJourney, TheTraysQuitAsksDoneForTodayWhileARideRuns)
{
    MainWindowQuit quitOnClose(*delegate, main->window());
    RideMenuBarExtra tray;
    QObject::connect(&tray, &RideMenuBarExtra::quitRequested, &quitOnClose, &MainWindowQuit::quit);
    const auto quitItem = [&tray]() -> QAction* {
        for (QAction* action : tray.menu()->actions())
            if (action->text() == QStringLiteral("Quit tarvik"))
                return action;
        return nullptr;
    };
    startRide();
    ASSERT_NE(quitItem(), nullptr);
    quitItem()->trigger();
    main->settle();
    ASSERT_TRUE(shows("quitDialog"));
    EXPECT_EQ(main->text("quitTitle"), QStringLiteral("Done for today?"));
    EXPECT_EQ(main->text("quitMessage"), QStringLiteral("You have a ride in progress."));
    main->key(Qt::Key_Escape);
    EXPECT_FALSE(shows("quitDialog"));
    ride(3);
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::active);

    quitItem()->trigger();
    main->settle();
    ASSERT_TRUE(shows("quitDialog"));
    main->key(Qt::Key_Return);
    EXPECT_EQ(terminations, 1);
}

// A window the rider maximised, or left windowed at a size of their own, is so again when the
// ride goes away, as it was before the ride took it into full screen.
// The level pill of the ride's controls is one even glass capsule: no row across its middle
// drawn in another colour, in either appearance.
TEST_F(MenusJourney, TheRideControlPillsHaveNoLineAcrossThem)
{
    startRide();
    QQuickItem* pill = main->visibleItem("ride.level");
    ASSERT_NE(pill, nullptr);
    for (const char* appearance : {"light", "dark"}) {
        SCOPED_TRACE(appearance);
        main->appearanceSettings().setChoice(QString::fromLatin1(appearance));
        main->settle();
        const QRect area = pill->mapRectToScene(QRectF(0, 0, pill->width(), pill->height())).toRect();
        const QImage shot = main->window()->grabWindow();
        shot.copy(area.adjusted(-8, -8, 8, 8)).save(QStringLiteral("%1/ride-level-pill-%2.png").arg(qEnvironmentVariable("TARVIK_TEST_OUTPUT", "."), appearance));
        const int middle = area.top() + area.height() / 2;
        // Between the pill's rounded end and its minus button's glyph.
        for (int x = area.left() + 10; x < area.left() + 18; ++x) {
            const QColor row = shot.pixelColor(x, middle);
            const QColor above = shot.pixelColor(x, middle - 3);
            const QColor below = shot.pixelColor(x, middle + 3);
            EXPECT_LT(std::abs(row.lightnessF() - (above.lightnessF() + below.lightnessF()) / 2), 0.03) << "x " << x;
        }
    }
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
}

// The view panel's chosen light ("Day" or "Night") reads clearly against its own chip, in both
// appearances: its ink stands well apart from the chip's fill.
TEST_F(MenusJourney, TheChosenLightOfTheViewPanelReadsAgainstItsChip)
{
    startRide();
    for (const char* appearance : {"light", "dark"}) {
        SCOPED_TRACE(appearance);
        main->appearanceSettings().setChoice(QString::fromLatin1(appearance));
        main->settle();
        QTest::mouseMove(main->window(), QPoint(main->window()->width() / 2, main->window()->height() / 2));
        main->settle();
        if (!shows("ride.viewPanel"))
            click("ride.view");
        QQuickItem* panel = main->visibleItem("ride.viewPanel");
        ASSERT_NE(panel, nullptr);
        QQuickItem* chosen = nullptr;
        for (QQuickItem* option : main->items("viewOption")) {
            const QString title = option->property("title").toString();
            if ((title == QStringLiteral("Day") || title == QStringLiteral("Night")) && option->property("kind").toString() == QStringLiteral("hot"))
                chosen = option;
        }
        ASSERT_NE(chosen, nullptr);
        const QImage shot = main->window()->grabWindow();
        const QRect area = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height())).toRect();
        shot.copy(area.adjusted(-8, -8, 8, 8)).save(QStringLiteral("%1/ride-view-panel-%2.png").arg(qEnvironmentVariable("TARVIK_TEST_OUTPUT", "."), appearance));
        const QColor ink = chosen->property("ink").value<QColor>();
        // The chip's fill, just inside its outline.
        const QPointF inside = chosen->mapToScene(QPointF(5, chosen->height() / 2));
        const QColor fill = shot.pixelColor(inside.toPoint());
        EXPECT_GT(std::abs(lightness(ink) - lightness(fill)), 0.3) << ink.name().toStdString() << " on " << fill.name().toStdString();
    }
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();
}

TEST_F(MenusJourney, AfterARideTheWindowKeepsItsSizeAndMaximisedState)
{
    QWindow* window = main->window();
    for (const bool maximized : {true, false}) {
        SCOPED_TRACE(maximized ? "maximised" : "windowed");
        if (maximized) {
            window->showMaximized();
        } else {
            window->showNormal();
            window->setGeometry(QRect(100, 80, 1500, 900));
        }
        main->settle();
        const QWindow::Visibility before = window->visibility();
        const QRect geometry = window->geometry();
        ASSERT_EQ(before, maximized ? QWindow::Maximized : QWindow::Windowed);

        if (!logic->rideLayer()->rideScreen())
            startRide();
        else
            click("returnToRide");
        ASSERT_TRUE(logic->rideLayer()->showingActiveRide());
        EXPECT_EQ(window->visibility(), QWindow::FullScreen);

        // Back to the library with the HUD's own button.
        QTest::mouseMove(window, QPoint(window->width() / 2, window->height() / 2));
        main->settle();
        click("ride.minimize");
        ASSERT_FALSE(logic->rideLayer()->showingActiveRide());
        EXPECT_EQ(window->visibility(), before);
        EXPECT_EQ(window->geometry(), geometry);
    }
}

} // namespace
} // namespace tarvik::testing
