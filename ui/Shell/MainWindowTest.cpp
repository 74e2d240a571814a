/*
 * Runs the main window over in-memory accounts and checks what a rider sees and can do: its size
 * and place, the picker and PIN entry, the loading screens, the menu bar's colours and what keeps
 * moving when idle. A window test sets up TestAccounts first, with a WaitingKeyring around them
 * where the registry must arrive late or fail, and then lays a ShellWindow over the riders that
 * make() returns. From there it acts by clicks, keys or direct calls on the model, lets the window
 * settle where a change has to be drawn, and looks items up by object name. Animations that matter
 * to a check run on a manual clock, so a fade is stepped through instead of waited for.
 */
#include "MainWindowFit.h"

#include "ShellFixture.h"

#include "app/testing/BlockingSecureStringStore.h"
#include "storage/CachedSecureStringStore.h"
#include "Design/KitColor.h"
#include "Design/tests/ManualAnimationClock.h"
#include "design/VelmoraPalette.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QSet>
#include <QTimer>
#include <QScreen>

#include <future>

namespace tarvik {
namespace {

using testing::ManualAnimationClock;
using testing::rider;
using testing::ShellWindow;
using testing::TestAccounts;

// Plain arithmetic on rectangles, with no window: clamped() limits a size to what the screen
// leaves inside the frame, and firstGeometry() also places it.
TEST(MainWindowFit, TheMinimumAndFirstSizeFitTheScreenAndTheWindowOpensCentred)
{
    // The frame's margins lie outside both results: minimum and first describe the content alone.
    // On the laptop row the room is 1366 - 1 - 1 = 1364 wide and 740 - 30 - 1 = 709 high, so 1440
    // × 900 shrinks to 1364 × 709, and its corner sits at x = 0 + 1 and y = 28 + 30 = 58.
    struct Case {
        QRect available;
        QMargins frame;
        QSize minimum;
        QRect first;
    };
    // Where there is room, the centring is half of what is left over, added to the screen's own
    // origin: (1920 - 1440) / 2 = 240 and (1080 - 900) / 2 = 90 on the first row, and 1920 + (2560
    // - 1440) / 2 on the second screen.
    const Case cases[] = {
        // Room enough: 1280 × 820 at least, 1440 × 900 at first, centred.
        {QRect(0, 0, 1920, 1080), {}, QSize(1280, 820), QRect(240, 90, 1440, 900)},
        // A 1366 × 768 laptop with a 28-point panel and a 30-point title bar: all on screen.
        {QRect(0, 28, 1366, 740), QMargins(1, 30, 1, 1), QSize(1280, 709), QRect(1, 58, 1364, 709)},
        // A second screen to the right of the first.
        {QRect(1920, 0, 2560, 1440), {}, QSize(1280, 820), QRect(1920 + 560, 270, 1440, 900)},
        // No screen known: the sizes stand as they are.
        {QRect(), {}, QSize(1280, 820), QRect(0, 0, 1440, 900)},
    };
    for (const auto& c : cases) {
        // The available width differs in each row, so printing it tells which one failed; the row
        // without a screen prints 0.
        EXPECT_EQ(MainWindowFit::clamped(MainWindowFit::minimumContent, c.available, c.frame), c.minimum) << c.available.width();
        EXPECT_EQ(MainWindowFit::firstGeometry(c.available, c.frame), c.first) << c.available.width();
    }
}

TEST(MainWindow, IsTheTarvikWindowFittedAndCentredOnItsScreen)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana"), rider("ben")}));
    ASSERT_NE(main.window(), nullptr);
    EXPECT_EQ(main.window()->title(), QStringLiteral("tarvik"));
    // The tests' screen is a 1920 × 1080 desktop: the sizes the window asks for, centred.
    const QRect available = main.window()->screen()->availableGeometry();
    const QMargins frame = main.window()->frameMargins();
    // Checked against the clamping rule and then against the plain numbers, so a change to the
    // rule that still agrees with itself is caught by the second check.
    EXPECT_EQ(main.window()->minimumSize(), MainWindowFit::clamped(QSize(1280, 820), available, frame));
    EXPECT_EQ(main.window()->minimumSize(), QSize(1280, 820));
    EXPECT_EQ(main.window()->size(), QSize(1440, 900));
    // Two pixels of slack, because QRect::center() works in whole pixels: for an area 1920 wide
    // starting at 0 it gives (0 + 1919) / 2 = 959. Unequal frame margins can shift the centre as
    // well.
    EXPECT_LE(std::abs(main.window()->frameGeometry().center().x() - available.center().x()), 2);
    EXPECT_LE(std::abs(main.window()->frameGeometry().center().y() - available.center().y()), 2);
    EXPECT_TRUE(available.contains(main.window()->frameGeometry())) << main.window()->frameGeometry().y();
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

// Takes the row by value and returns the changed copy, so it can wrap a rider(...) call inside the
// list handed to make().
RiderProfile signedIn(RiderProfile row)
{
    row.signedIn = true;
    return row;
}

// Two riders mean that a choice has to be made, so nobody is open at first. Only ana has a PIN,
// and her tile is the one that leads on to the PIN entry.
TEST(MainWindow, ARiderWithAPINSeesThePickerAndThenThePINEntry)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana", "1234", "Ana Lopes"), signedIn(rider("ben", std::nullopt, "Ben Ode"))}));
    ASSERT_NE(main.visibleItem("riderPicker"), nullptr);
    EXPECT_EQ(main.text("pickerTitle"), QStringLiteral("Who's riding?"));
    ASSERT_NE(main.visibleItem("riderTile_ana"), nullptr);
    ASSERT_NE(main.visibleItem("riderTile_ben"), nullptr);
    ASSERT_NE(main.visibleItem("addRiderTile"), nullptr);
    // With no rider open there is no rider app beneath the picker, and so nothing that a cancel
    // could return to.
    EXPECT_EQ(main.item("riderAppRoot"), nullptr);
    EXPECT_EQ(main.visibleItem("pickerCancel"), nullptr);
    QStringList statuses;
    for (auto* status : main.items("riderStatus"))
        statuses << status->property("text").toString();
    // The labels come in tile order: ana, who is not signed in, is asked to sign in again, while
    // ben, wrapped in signedIn(), shows when he last rode or was here.
    EXPECT_EQ(statuses, (QStringList {"Sign in again", "2 hours ago"}));
    main.saveImage(QStringLiteral("rider-picker.png"));
    main.appearanceSettings().setChoice(QStringLiteral("dark"));
    main.settle();
    main.saveImage(QStringLiteral("rider-picker-dark.png"));
    main.appearanceSettings().setChoice(QStringLiteral("light"));
    main.settle();

    // The entry comes in a fifth of a second, under reduced motion too.
    ManualAnimationClock animations;
    main.click(main.visibleItem("riderTile_ana"));
    // A step of 300 goes past the whole fade of a fifth of a second, so the checks below see its
    // end state and not a frame halfway.
    animations.step(300);
    main.settle();
    ASSERT_NE(main.visibleItem("pinEntry"), nullptr);
    EXPECT_EQ(main.text("pinRiderName"), QStringLiteral("Ana Lopes"));
    EXPECT_EQ(main.text("pinPrompt"), QStringLiteral("Enter your PIN"));
    // With nothing to report the message is a single space, not an empty string, so a check for
    // emptiness would fail here.
    EXPECT_EQ(main.text("pinMessage"), QStringLiteral(" "));
    EXPECT_NE(main.visibleItem("liftedAvatar"), nullptr);
    // The picker's title is faded out, not removed: it can still be found by name, and its opacity
    // tells whether it shows.
    EXPECT_EQ(main.item("pickerTitle")->opacity(), 0);
    // Choosing a tile with a PIN opens nothing yet; the model appears once the PIN has matched.
    EXPECT_EQ(accounts.accounts->model(), nullptr);
    main.saveImage(QStringLiteral("pin-entry.png"));
    main.appearanceSettings().setChoice(QStringLiteral("dark"));
    main.settle();
    main.saveImage(QStringLiteral("pin-entry-dark.png"));

    // Escape goes back to the tiles.
    main.key(Qt::Key_Escape);
    animations.step(300);
    main.settle();
    EXPECT_EQ(main.visibleItem("pinEntry"), nullptr);
    EXPECT_EQ(main.item("pickerTitle")->opacity(), 1);
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

// Starts each test at ana's PIN entry, fully faded in and ready for typing. Members are destroyed
// in reverse order, so the window goes first, while the accounts and the animation clock it was
// built over still exist; keep main declared last.
struct PINEntryView : ::testing::Test {
    void SetUp() override
    {
        main = std::make_unique<ShellWindow>(accounts.make({rider("ana", "1234"), rider("ben")}));
        main->click(main->visibleItem("riderTile_ana"));
        animations.step(300);
        main->settle();
        ASSERT_NE(main->visibleItem("pinEntry"), nullptr);
        ASSERT_NE(main->item("pinInput"), nullptr);
        // The tests type without clicking the field, so it must hold the focus already. A failed
        // ASSERT in SetUp also keeps the test body from running on a half-built window.
        ASSERT_TRUE(main->item("pinInput")->hasActiveFocus());
    }
    // Counts how many of the four dots are visible, one for each digit entered so far. It does not
    // look at which ones they are.
    int dots() const
    {
        int shown = 0;
        for (const char* name : {"pinDot0", "pinDot1", "pinDot2", "pinDot3"})
            shown += main->visibleItem(name) ? 1 : 0;
        return shown;
    }
    // The entry and the picker's layers fade, under reduced motion too: on the test's clock.
    ManualAnimationClock animations;
    TestAccounts accounts;
    std::unique_ptr<ShellWindow> main;
};

// The five refusals are 0000, then 5555 typed in two parts, then 9999 three times. The lockout
// message is expected right after the last of them.
TEST_F(PINEntryView, AWrongPINShowsTheMessageAndTheFifthLocksOut)
{
    main->type(QStringLiteral("0000"));
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral("That PIN didn't match."));
    // A refused PIN is cleared at once, so the next try starts from an empty entry.
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(accounts.accounts->model(), nullptr);
    // The box takes the same colour as the message. The border is a grouped property, so it is
    // read as an object first and its colour from that.
    EXPECT_EQ(main->item("pinBox0")->property("border").value<QObject*>()->property("color").value<QColor>(),
              main->item("pinMessage")->property("color").value<QColor>());

    // The next digit clears the refusal.
    main->type(QStringLiteral("5"));
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral(" "));
    EXPECT_EQ(dots(), 1);
    // Completes 5555, the second wrong PIN; the lone 5 above was only the start of a try.
    main->type(QStringLiteral("555"));
    for (int i = 0; i < 3; ++i)
        main->type(QStringLiteral("9999"));
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral("Too many tries. Wait 30 seconds."));

    // The right PIN during the lockout is refused too.
    main->type(QStringLiteral("1234"));
    EXPECT_EQ(accounts.accounts->model(), nullptr);
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral("Too many tries. Wait 30 seconds."));
    main->saveImage(QStringLiteral("pin-lockout.png"));
}

// The PIN is a password: the field never echoes it, and tells assistive tools so.
TEST_F(PINEntryView, TheFieldIsAPasswordField)
{
    QQuickItem* input = main->item("pinInput");
    EXPECT_EQ(input->property("echoMode").toInt(), 2); // TextInput.Password
    main->type(QStringLiteral("12"));
    // The drawn text is compared, not the text property, which does hold the typed digits.
    EXPECT_NE(input->property("displayText").toString(), QStringLiteral("12"));
    // Usually an assistive tool turns accessibility on. None runs here, so the test does it before
    // asking for the field's interface.
    QAccessible::setActive(true);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().passwordEdit);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
}

// Of "1a" and then "b!2 " only the 1 and the 2 are kept. Two digits do not make a whole PIN, so
// nothing is checked and no refusal appears.
TEST_F(PINEntryView, LettersTypedIntoTheEntryChangeNothing)
{
    main->type(QStringLiteral("1a"));
    EXPECT_EQ(dots(), 1);
    main->type(QStringLiteral("b!2 "));
    EXPECT_EQ(dots(), 2);
    EXPECT_EQ(main->item("pinInput")->property("text").toString(), QStringLiteral("12"));
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral(" "));
    EXPECT_EQ(accounts.accounts->model(), nullptr);
}

TEST_F(PINEntryView, TheRightPINOpensTheRiderWithAnArrival)
{
    main->type(QStringLiteral("1234"));
    ASSERT_NE(accounts.accounts->model(), nullptr);
    // The rider counts as arriving from the moment the PIN matches; other tests here call
    // endArrival() to finish this stage themselves.
    EXPECT_EQ(accounts.accounts->arriving(), std::optional<std::string>("ana"));
    EXPECT_NE(main->item("riderAppRoot"), nullptr);
    // The picker stays under the arrival; its PIN entry and grid are gone from view.
    EXPECT_NE(main->item("riderPicker"), nullptr);
    EXPECT_NE(main->item("riderArrival"), nullptr);
    animations.step(300);
    main->settle();
    // Contrast with the picker above: that one still exists under the arrival, while the PIN entry
    // has faded from view after the step.
    EXPECT_EQ(main->visibleItem("pinEntry"), nullptr);
    // In a test run the launch logo never plays.
    EXPECT_EQ(main->item("launchLogo"), nullptr);
    main->saveImage(QStringLiteral("rider-arrival.png"));
}

TEST(MainWindow, WhileTheRegistryLoadsOnlyTheCanvasShows)
{
    TestAccounts memory;
    std::promise<void> warmUp;
    // The registry load waits on this future, which holds the window in its loading state until
    // set_value() below. Should an ASSERT leave the test early, destroying the promise makes the
    // future ready too, with an error, so a waiting load is not left hanging.
    auto& riders = memory.make({rider("ana", "1234"), rider("ben")}, warmUp.get_future().share());
    ShellWindow main(riders);
    ASSERT_TRUE(riders.loading());
    EXPECT_EQ(main.item("riderPicker"), nullptr);
    EXPECT_EQ(main.item("riderAppRoot"), nullptr);

    warmUp.set_value();
    // The order matters: the promise lets the load go on, this waits for its result, and settling
    // then lets the window show the picker.
    memory.waitForRegistry();
    main.settle();
    ASSERT_FALSE(riders.loading());
    EXPECT_NE(main.visibleItem("riderPicker"), nullptr);
    EXPECT_NE(main.visibleItem("riderTile_ana"), nullptr);
}

// The registry kept by a keyring that holds every call until the test releases it, its calls made
// on the keychain store's worker as in the app.
struct WaitingKeyring {
    // Must be built before accounts.make(), which is to find the store and the worker set here.
    // The riders are first saved to a plain in-memory store, so that the planted text has exactly
    // the form that RiderRegistry writes.
    explicit WaitingKeyring(TestAccounts& accounts, std::vector<RiderProfile> riders)
    {
        InMemorySecureStringStore written;
        RiderRegistry {std::move(riders), std::nullopt}.save(written);
        keyring->plant(RiderRegistry::key, *written.read(RiderRegistry::key));
        accounts.registryStore = store;
        // The job runner holds its own shared pointer to the store, so the queue stays alive for
        // as long as the accounts keep the function, even past this object.
        accounts.keychainWork = [queue = store](std::function<void()> job) { queue->perform(std::move(job)); };
    }
    // Releasing has to come before draining: a worker still held inside a keyring call would never
    // reach the marker job, and drain() would wait for ever. This also covers a test that leaves
    // early on a failed ASSERT.
    ~WaitingKeyring()
    {
        keyring->release();
        drain();
    }
    // Lets the worker finish what it was given so far, then runs the answers it posted back.
    void drain()
    {
        std::promise<void> done;
        // A marker placed behind the jobs already queued: once it has run, they have finished.
        // Events are processed only after that, since the answers must have been posted before
        // they can be delivered.
        store->perform([&done] { done.set_value(); });
        done.get_future().wait();
        QCoreApplication::processEvents();
    }
    std::shared_ptr<testing_support::BlockingSecureStringStore> keyring =
        std::make_shared<testing_support::BlockingSecureStringStore>();
    // Built over the keyring, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<CachedSecureStringStore> store = std::make_shared<CachedSecureStringStore>(keyring, false);
};

TEST(MainWindow, WhileTheKeyringWaitsTheWindowDrawsTheCanvasAndTakesACloseRequest)
{
    TestAccounts accounts;
    WaitingKeyring keyring(accounts, {rider("ana", "1234"), rider("ben")});
    // The list is empty because the riders come from the registry planted in the keyring.
    auto& riders = accounts.make({});
    ShellWindow main(riders);
    // Waits until the worker is really inside a keyring call. Without it the checks below could
    // pass merely because the read had not begun.
    keyring.keyring->waitUntilHeld();
    // A keyring call on the main thread would freeze the window for as long as the keyring waits,
    // so none may be made, neither now nor by the end of the test.
    EXPECT_EQ(keyring.keyring->mainThreadCalls(), 0);
    ASSERT_TRUE(riders.loading());
    EXPECT_EQ(main.item("riderPicker"), nullptr);
    EXPECT_EQ(main.item("riderAppRoot"), nullptr);
    const QImage frame = main.window()->grabWindow();
    ASSERT_FALSE(frame.isNull());
    // The middle pixel has the window's own colour, so no page is drawn there while the registry
    // is awaited.
    EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), main.window()->color());
    // A close request from the window manager is taken at once, not lost behind the keyring.
    ASSERT_TRUE(main.window()->isVisible());
    // The event is created with new because postEvent() takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(main.window(), new QCloseEvent);
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.window()->isVisible());

    keyring.keyring->release();
    keyring.drain();
    main.settle();
    EXPECT_FALSE(riders.loading());
    // Looked up with item(), not visibleItem(), as the window has been closed by now; the riders
    // still load behind it.
    EXPECT_NE(main.item("riderTile_ana"), nullptr);
    EXPECT_EQ(keyring.keyring->mainThreadCalls(), 0);
}

TEST(MainWindow, AKeyringThatCannotBeReadIsToldOverTheSignInPage)
{
    TestAccounts accounts;
    WaitingKeyring keyring(accounts, {rider("ana")});
    // The failure is set before make() starts the load, so the very first read meets it. The
    // keyring is released at once, as this test is about the answer and not the wait.
    keyring.keyring->failWith(-25308);
    keyring.keyring->release();
    auto& riders = accounts.make({});
    ShellWindow main(riders);
    keyring.drain();
    main.settle();
    ASSERT_FALSE(riders.loading());
    EXPECT_NE(main.visibleItem("signInView"), nullptr);
    EXPECT_NE(main.visibleItem("accountsError"), nullptr);
    EXPECT_EQ(main.text("accountsErrorText"), QString::fromUtf8(RiderAccounts::unreadableText));
    main.saveImage(QStringLiteral("keyring-unreadable.png"));
    main.appearanceSettings().setChoice(QStringLiteral("dark"));
    main.settle();
    main.saveImage(QStringLiteral("keyring-unreadable-dark.png"));
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

// What would keep an idle window drawing: animations that run for ever and timers that repeat,
// anywhere in the window's items, their objects and the delegates of repeaters and loaders
// (which have no object parent, so both trees are walked).
void collectBusy(QObject* object, QSet<QObject*>& seen, QStringList& busy)
{
    // An item can be reached both as an object's child and as an item's child. Remembering what
    // was seen keeps it from being reported twice.
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    // Names a find by its class and the nearest named object at or above it, since animations and
    // timers seldom have names of their own. If nothing up the chain has a name, the place stays
    // empty.
    const auto describe = [](QObject* found) {
        QString where;
        for (QObject* at = found; at; at = at->parent()) {
            if (!at->objectName().isEmpty()) {
                where = at->objectName();
                break;
            }
        }
        return QString::fromLatin1(found->metaObject()->className()) + QStringLiteral(" in ") + where;
    };
    // An endless animation has a negative loop count. One with a fixed count stops by itself, and
    // so does a timer that does not repeat, so neither is reported. The types are matched by name,
    // as Qt keeps these classes private.
    if (object->inherits("QQuickAbstractAnimation") && object->property("running").toBool() &&
        object->property("loops").toInt() < 0)
        busy << describe(object);
    if (object->inherits("QQmlTimer") && object->property("running").toBool() && object->property("repeat").toBool())
        busy << describe(object);
    for (QObject* child : object->children())
        collectBusy(child, seen, busy);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems())
            collectBusy(child, seen, busy);
    }
}

// Returns a description of each endless part found, or an empty list for a window at rest. It
// switches reduced motion off and leaves it off, so a caller that wants it on has to set it
// afterwards and walk the items itself.
QStringList busyParts(ShellWindow& main)
{
    // Motion on, as for a rider who has not asked for less.
    main.appearanceSettings().setReduceMotion(false);
    main.settle();
    QSet<QObject*> seen;
    QStringList busy;
    collectBusy(main.window()->contentItem(), seen, busy);
    return busy;
}

// The in-window menu bar's ground as the rider sees it, at its far right where no menu title is.
QColor menuBarGround(ShellWindow& main)
{
    auto* bar = qobject_cast<QQuickItem*>(main.window()->property("menuBar").value<QObject*>());
    if (!bar)
        return {};
    const QImage image = main.window()->grabWindow();
    // Six pixels in from the right edge, at half the bar's height. The scene point is used
    // directly as an image pixel, which holds at a device pixel ratio of 1.
    const QPointF at = bar->mapToScene({bar->width() - 6, bar->height() / 2});
    return image.pixelColor(at.toPoint());
}

// How far the ink of the first menu title ("tarvik") stands out from the bar's ground, in
// lightness: positive when it is lighter than the ground, negative when darker.
int menuTitleInk(ShellWindow& main)
{
    // Gives 0 if the bar or its first title cannot be found, which fails the callers' checks in
    // both directions (above 100 and below -100).
    auto* bar = qobject_cast<QQuickItem*>(main.window()->property("menuBar").value<QObject*>());
    QQuickItem* title = nullptr;
    if (bar)
        QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem*, title), Q_ARG(int, 0));
    if (!title)
        return 0;
    const QImage image = main.window()->grabWindow();
    const int ground = menuBarGround(main).lightness();
    const QRect box = QRectF(title->mapToScene({0, 0}), title->size()).toRect();
    int farthest = 0;
    // Looks at each pixel of the title and keeps the one farthest from the ground, with its sign.
    // Softened letter edges lie between ink and ground, so the solid ink wins: on a ground of 30,
    // pixels of 90 and 230 are off by 60 and 200, and the result is 200.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const int off = image.pixelColor(x, y).lightness() - ground;
            if (std::abs(off) > std::abs(farthest))
                farthest = off;
        }
    return farthest;
}

TEST(MainWindow, TheMenuBarIsDarkOverTheSignInPageWhateverTheAppearance)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana")}));
    const QColor dark = toQColor(VelmoraPalette::surface, true);
    ASSERT_NE(main.visibleItem("signInView"), nullptr);
    for (const char* choice : {"light", "dark"}) {
        main.appearanceSettings().setChoice(QString::fromLatin1(choice));
        main.settle();
        // rgb() compares the 8-bit colour channels and leaves alpha out.
        EXPECT_EQ(menuBarGround(main).rgb(), dark.rgb()) << choice;
        EXPECT_GT(menuTitleInk(main), 100) << choice << ": light titles on the dark bar";
        main.saveImage(QStringLiteral("menu-bar-sign-in-%1.png").arg(QString::fromLatin1(choice)));
    }
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

TEST(MainWindow, TheMenuBarIsDarkOverTheOnboardingAndFollowsTheAppearanceOverTheHome)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana")});
    auto* model = accounts.model();
    ASSERT_NE(model, nullptr);
    // The session, the finished account check and the phase are all set before the window is
    // built, so it comes up on the onboarding and not on the sign-in page that a signed-out rider
    // gets.
    model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    testing::setCheckingAccount(*model, false);
    model->setPhase(AppModelPhase::onboarding);
    ShellWindow main(riders);
    main.appearanceSettings().setChoice(QStringLiteral("light"));
    QMetaObject::invokeMethod(main.item("riderAppRoot")->findChild<QObject*>("rootViewLogic"), "refresh");
    main.settle();
    const QColor dark = toQColor(VelmoraPalette::surface, true);
    const QColor light = toQColor(VelmoraPalette::surface, false);
    ASSERT_EQ(main.visibleItem("signInView"), nullptr);
    ASSERT_NE(main.visibleItem("onboardingView"), nullptr);
    // The appearance is light here, so it is this property of the screen, not the setting, that
    // goes with the dark bar.
    ASSERT_TRUE(main.item("riderAppRoot")->property("darkScreen").toBool());
    EXPECT_EQ(menuBarGround(main).rgb(), dark.rgb());
    EXPECT_GT(menuTitleInk(main), 100);
    main.saveImage(QStringLiteral("menu-bar-onboarding.png"));

    // The home: the bar follows the app's appearance again, once the warm-up that never
    // started has gone with its ride (0.4 s).
    model->saveFTP(220);
    model->completeOnboarding();
    QMetaObject::invokeMethod(main.item("riderAppRoot")->findChild<QObject*>("rootViewLogic"), "refresh");
    // Half a second on the accounts' virtual clock, enough to pass the 0.4 s after which the
    // warm-up's ride is gone.
    accounts.advance(0.5);
    main.settle();
    ASSERT_EQ(main.visibleItem("rideExecutionView"), nullptr);
    ASSERT_NE(main.visibleItem("homeView"), nullptr);
    EXPECT_EQ(menuBarGround(main).rgb(), light.rgb());
    EXPECT_LT(menuTitleInk(main), -100) << "dark titles on the light bar";
    main.saveImage(QStringLiteral("menu-bar-home-light.png"));
    main.appearanceSettings().setChoice(QStringLiteral("dark"));
    main.settle();
    EXPECT_EQ(menuBarGround(main).rgb(), dark.rgb());
    EXPECT_GT(menuTitleInk(main), 100);
    main.saveImage(QStringLiteral("menu-bar-home-dark.png"));
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

TEST(MainWindow, TheSignedOutScreenHasNothingThatRunsForEver)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana")}));
    ASSERT_NE(main.visibleItem("signInView"), nullptr);
    // Compared with an empty list, not by its size, so that a failure prints which parts are still
    // running and where.
    EXPECT_EQ(busyParts(main), QStringList());
    EXPECT_EQ(main.visibleItem("loadingSpinner"), nullptr);
}

TEST(MainWindow, ThePickerOverAnOpenedRiderHasNothingThatRunsForEver)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana"), rider("ben")}));
    main.click(main.visibleItem("riderTile_ben"));
    main.settle();
    ASSERT_NE(accounts.accounts->model(), nullptr);
    // The arrival is ended by hand before the picker is asked for, so its own movement is not
    // mistaken for something that never stops.
    accounts.accounts->endArrival("ben");
    accounts.accounts->requestPicker();
    main.settle();
    ASSERT_NE(main.visibleItem("riderPicker"), nullptr);
    EXPECT_EQ(busyParts(main), QStringList());
}

TEST(MainWindow, TheLoadingScreenTurnsItsSpinnerOnlyWhileItShows)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana")});
    auto* model = accounts.model();
    ASSERT_NE(model, nullptr);
    model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    model->setPhase(AppModelPhase::loading);
    ShellWindow main(riders);
    ASSERT_NE(main.visibleItem("loadingSpinner"), nullptr);
    EXPECT_EQ(busyParts(main).size(), 1);
    // It tells that work goes on, so it turns for a rider who asked for less motion too.
    main.appearanceSettings().setReduceMotion(true);
    main.settle();
    QSet<QObject*> seen;
    QStringList busy;
    // Walks the items directly, because busyParts() would switch reduced motion off again and
    // defeat the check.
    collectBusy(main.window()->contentItem(), seen, busy);
    EXPECT_EQ(busy.size(), 1) << "turning under reduced motion";

    model->setPhase(AppModelPhase::ready);
    // The phase was changed on the model itself, so the root view is told to refresh before the
    // window is looked at.
    QMetaObject::invokeMethod(main.item("riderAppRoot")->findChild<QObject*>("rootViewLogic"), "refresh");
    main.settle();
    EXPECT_EQ(main.visibleItem("loadingSpinner"), nullptr);
    EXPECT_EQ(busyParts(main), QStringList());
}

TEST(MainWindow, OneRiderWithoutAPINOpensStraightIntoTheRiderApp)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana")}));
    ASSERT_NE(accounts.accounts->model(), nullptr);
    // No picker was shown, so there is nothing to arrive from and the rider app is simply there.
    EXPECT_FALSE(accounts.accounts->arriving().has_value());
    ASSERT_NE(main.visibleItem("riderAppRoot"), nullptr);
    EXPECT_EQ(main.item("riderPicker"), nullptr);
    EXPECT_EQ(main.item("launchLogo"), nullptr);
    // Signed out: the sign-in page; one rider only, so no way back to the picker.
    EXPECT_NE(main.visibleItem("signInView"), nullptr);
    EXPECT_EQ(main.visibleItem("profilesButton"), nullptr);
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

TEST(MainWindow, AnOpenedRiderSeesLoadingThenTheHome)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana")});
    auto* model = accounts.model();
    ASSERT_NE(model, nullptr);
    model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    model->setPhase(AppModelPhase::loading);
    ShellWindow main(riders);
    EXPECT_EQ(main.text("loadingText"), QStringLiteral("Loading tarvik…"));
    EXPECT_EQ(main.visibleItem("homeView"), nullptr);

    model->setPhase(AppModelPhase::ready);
    QMetaObject::invokeMethod(main.item("riderAppRoot")->findChild<QObject*>("rootViewLogic"), "refresh");
    main.settle();
    EXPECT_EQ(main.visibleItem("loadingIndicator"), nullptr);
    EXPECT_NE(main.visibleItem("homeView"), nullptr);
}

TEST(MainWindow, ProfilesOnASignedOutRiderBringsThePickerOverIt)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana"), rider("ben")});
    ShellWindow main(riders);
    main.click(main.visibleItem("riderTile_ben"));
    ASSERT_NE(accounts.accounts->model(), nullptr);
    riders.endArrival("ben");
    main.settle();
    // Once the arrival has ended the picker is gone altogether, not just hidden; until then it
    // would still lie beneath.
    EXPECT_EQ(main.item("riderPicker"), nullptr);
    ASSERT_NE(main.visibleItem("profilesButton"), nullptr);
    EXPECT_EQ(main.visibleItem("profilesButton")->property("text").toString(), QStringLiteral("Profiles"));

    // Escape on the signed-out page brings up the picker, the same way back that the Profiles
    // button offers.
    main.key(Qt::Key_Escape);
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::picker);
    ASSERT_NE(main.visibleItem("riderPicker"), nullptr);
    // A rider is open under the picker, so it can be cancelled.
    ASSERT_NE(main.visibleItem("pickerCancel"), nullptr);
    main.click(main.visibleItem("pickerCancel"));
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::none);
}

TEST(MainWindow, TheAddTileOpensTheAddRiderSignInAndCancelReturns)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana"), rider("ben")});
    ShellWindow main(riders);
    main.click(main.visibleItem("addRiderTile"));
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::addRider);
    ASSERT_NE(main.visibleItem("addRiderLayer"), nullptr);
    main.click(main.visibleItem("addRiderCancel"));
    // Cancel goes back to the picker and not to Gate::none, as no rider has been opened yet.
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::picker);
    EXPECT_EQ(main.visibleItem("addRiderLayer"), nullptr);
}

TEST(MainWindow, FeedbackOpensOnceAndComesForwardAgain)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana")}));
    QVariant first;
    // openWindow is called by name and both takes and returns a QVariant, so the window has to be
    // cast out of the result.
    QMetaObject::invokeMethod(main.window(), "openWindow", Q_RETURN_ARG(QVariant, first), Q_ARG(QVariant, "feedback"));
    auto* feedback = qvariant_cast<QQuickWindow*>(first);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->title(), QStringLiteral("Submit Feedback"));
    QVariant again;
    QMetaObject::invokeMethod(main.window(), "openWindow", Q_RETURN_ARG(QVariant, again), Q_ARG(QVariant, "feedback"));
    // The same pointer means that the second request found the open window again and did not build
    // another one.
    EXPECT_EQ(qvariant_cast<QQuickWindow*>(again), feedback);
    feedback->close();
}

} // namespace
} // namespace tarvik
