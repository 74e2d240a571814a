/*
 * Drives the devices page and the devices pill with clicks and virtual time, and checks what their
 * items show against the repository, the trainer service and the recorded analytics. The fixture
 * stacks a virtual stick, the ANT+ service, the demo service and the page logic, and one manual
 * clock serves them all, so nothing waits for real time. A page test calls open() to build a view
 * and its logic, then ride() to broadcast, run due work and move the clock. The pill tests load
 * their own view and leave the page logic unset. Expectations come after a ride or a settle,
 * because a click alone does not bring the items up to date.
 */
#include "devices/ant/testing/VirtualANTStick.h"

#include "DevicesFixture.h"

#include "DevicesPageLogic.h"
#include "DevicesPillLogic.h"
#include "ManualAnimationClock.h"
#include "devices/DemoDeviceTrainerService.h"
#include "devices/ant/ANTPlusTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "diagnostics/live/FeedbackWindowRequest.h"

#include <QQuickItem>

namespace tarvik::testing {
namespace {

// The middle number turns up in the trainer's name, "ANT+ Trainer 4660". The ID's string() form is
// the key in the repository and the tail of item names such as deviceRow_ and ownedDevice_.
const ANTDeviceID antTrainer {17, 4660, 5};
const ANTDeviceID belt {120, 12345, 1};
const ANTPage trainerPage {25, 1, 90, 0, 0, 0xC8, 0x00, 0x30}; // 90 rpm, 200 W
// The closing 142 is the number the heart-rate slot has to show once the belt is paired.
const ANTPage beltPage {0, 0, 0, 0, 0, 0, 0, 142};

// The Loader stays inactive while logic is null, so the page's bindings to logic.model and
// logic.live are first evaluated when open() hands the logic over.
const char* pageBody = R"(Item {
    id: host
    width: 1100; height: 900
    property var logic: null
    Loader {
        anchors.fill: parent
        active: host.logic !== null
        sourceComponent: DesktopDevicesView { model: host.logic.model; live: host.logic.live }
    }
})";

// A usage-analytics client that keeps what it is asked to send.
class RecordingAnalytics final : public UsageAnalytics {
public:
    // Both flags start true, so a test that says nothing about consent gets its events recorded.
    bool running = true;
    bool optedIn = true;
    std::vector<std::pair<std::string, Properties>> events;
    bool started() const override { return running; }
    bool enabled() const override { return optedIn; }
    // Records without looking at either flag, so an empty list shows that the caller checked
    // consent before it called.
    void track(const std::string& event, const Properties& properties) override { events.emplace_back(event, properties); }
};

// The devices page over the real ANT+ service on a virtual stick (a trainer and a heart-rate
// belt in range) wrapped by the demo service, all on virtual time.
class DevicesPageView : public ::testing::Test {
protected:
    // Members are built in this order and lean on the ones above: timers refers to clock, stick
    // takes clock, and repo takes settings.
    ManualScheduler clock {Date(800000000)};
    Scheduler& timers = clock;
    std::shared_ptr<VirtualANTStick> stick = std::make_shared<VirtualANTStick>(clock);
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<LocalRememberedDevicesRepository> repo = std::make_shared<LocalRememberedDevicesRepository>(settings);
    std::shared_ptr<ANTPlusTrainerService> ant;
    // Wraps ant and shares settings and repo with the rest, so the page reaches ANT+ and demo
    // devices through one service.
    std::shared_ptr<DemoDeviceTrainerService> trainer;
    std::unique_ptr<DevicesView> view;
    std::unique_ptr<DevicesPageLogic> logic;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();

    // Builds the services but no view, so a test can still put remembered devices into repo before
    // the page first reads it.
    void SetUp() override
    {
        stick->devices = {{antTrainer, trainerPage, -50, true}, {belt, beltPage, -60, true}};
        // The time source is a lambda over the manual clock, so ages such as the five seconds
        // before a reading expires are measured in virtual time.
        ant = std::make_shared<ANTPlusTrainerService>(stick, Data {1, 2, 3, 4, 5, 6, 7, 8}, timers, [this] { return clock.now(); });
        // The last argument returns its first value whatever the second is, so nothing that
        // depends on it varies between runs.
        trainer = std::make_shared<DemoDeviceTrainerService>(ant, settings, *repo, clock, [](double low, double) { return low; });
        trainer->setDemoEnabled(true);
        settle();
    }
    // Left to the destructor, logic would go first, since it is declared after view, and the page
    // would outlive its model. The explicit resets turn that order round.
    void TearDown() override
    {
        // The page goes before the model it shows.
        view.reset();
        logic.reset();
    }
    // Can be called again within a test: view and logic are rebuilt, while the services, the
    // repository and the clock carry on with their state. A failed assertion in here leaves only
    // this function, not the test that called it.
    void open(bool dark = false, QSize size = {1100, 900}, bool reduceMotion = true)
    {
        // The old view goes first: it uninstalls its appearance when it goes.
        view.reset();
        logic.reset();
        view = std::make_unique<DevicesView>(reduceMotion);
        // The appearance is chosen before the page loads, so the first items are already built in
        // it.
        view->appearance().setChoice(dark ? "dark" : "light");
        logic = std::make_unique<DevicesPageLogic>();
        logic->use(repo, trainer, clock, analytics);
        QQuickItem* root = view->loadDevices(pageBody, size, dark ? QColor(0x17, 0x18, 0x1c) : QColor(Qt::white));
        ASSERT_TRUE(root);
        // The body names a fixed 1100 by 900, so a test with another window size needs the root
        // resized to match.
        root->setSize(QSizeF(size));
        // Setting this property activates the Loader and so creates the page. It has to follow
        // use(), or the page would bind to a logic that has no repository or service yet.
        root->setProperty("logic", QVariant::fromValue(static_cast<QObject*>(logic.get())));
        view->settle();
    }
    // Runs what is already due without moving the clock. Work that one pass leaves due gets up to
    // three more passes.
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            clock.runDue();
    }
    // Broadcast rounds at 4 Hz over `seconds` of virtual time.
    void ride(double seconds)
    {
        // ride(2) makes eight rounds. A quarter is exact in binary, so the sum carries no rounding
        // error and a whole number of seconds never gains or loses a round.
        for (double t = 0; t < seconds; t += 0.25) {
            stick->broadcast();
            // The first settle handles the broadcast at the moment it was sent, and the one after
            // the advance runs the timers that have just come due.
            settle();
            clock.advance(0.25);
            settle();
        }
        // Device work can be run with no page open, so the view is settled only if there is one.
        if (view)
            view->settle();
    }
    QString text(const char* name) const
    {
        QQuickItem* item = view->find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Slots and rows repeat the same child names, slotLine and deviceRowPair among them, so the
    // search is limited to one parent. Hidden items of that name are passed over, and null means
    // none is visible.
    QQuickItem* in(QQuickItem* under, const char* name) const
    {
        for (QQuickItem* item : KitView::items(under, name)) {
            if (item->isVisible())
                return item;
        }
        return nullptr;
    }
};

// Follows one trainer from scan to pairing to signal loss. trainerSlot is looked up once and used
// to the end, so the slot item must survive each of those changes.
TEST_F(DevicesPageView, PairsTheANTTrainerFromItsSlotAndShowsLiveReadings)
{
    open();
    // The page started the scan; the trainer slot opens by itself and suggests the strongest trainer.
    ride(2);
    QQuickItem* trainerSlot = view->find("slot_trainer");
    ASSERT_TRUE(trainerSlot);
    EXPECT_TRUE(trainerSlot->property("controllerTarget").toBool());
    EXPECT_EQ(trainerSlot->property("controllerCornerRadius").toDouble(), 16);
    EXPECT_EQ(in(trainerSlot, "slotTitle")->property("text").toString(), "Pair your trainer");
    EXPECT_TRUE(view->find("slotSources"));
    EXPECT_EQ(text("devicesSubtitle"), "Wake your devices and keep them close. Start with your trainer.");
    view->keepPicture("devices-page-scanning-light");

    // Close the auto-opened panel so the slot shows its Pair button, then pair.
    view->click(trainerSlot, {20, 20});
    view->settle();
    EXPECT_FALSE(view->find("slotSources"));
    QQuickItem* pair = in(trainerSlot, "slotPair");
    ASSERT_TRUE(pair);
    view->click(pair);
    view->settle();
    // Only the view has settled since the click, with no virtual time passed, so the pairing is
    // still under way here. The ride that follows lets it finish.
    EXPECT_EQ(logic->model()->pairingID(), antTrainer.string());
    ride(3);
    EXPECT_FALSE(logic->model()->pairingID());
    EXPECT_EQ(logic->model()->pairedID(), antTrainer.string());
    EXPECT_EQ(in(trainerSlot, "slotLine")->property("text").toString(), "Connected");
    EXPECT_EQ(repo->active(DeviceType::trainer)->id, antTrainer.string());
    // The pairing went to usage analytics once, with the rider's consent.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "trainer_paired");
    // The whole property set is compared, so an extra property, such as the trainer's name or ID,
    // would fail here.
    EXPECT_EQ(analytics->events[0].second,
              (UsageAnalytics::Properties {{"family", std::string("other")}, {"ok", true}}));
    // The trainer's power and cadence tick on the power and cadence slots in virtual time.
    EXPECT_EQ(in(view->find("slot_power"), "slotNumber")->property("text").toString(), "200");
    // The numbers are those noted beside trainerPage. No power meter or cadence sensor was paired,
    // so both come from the trainer.
    EXPECT_EQ(in(view->find("slot_cadence"), "slotNumber")->property("text").toString(), "90");
    EXPECT_EQ(in(view->find("slot_power"), "slotLine")->property("text").toString(), "Trainer");
    // The trainer's mark leads that line, 6 points before it.
    QQuickItem* powerLine = in(view->find("slot_power"), "slotLine");
    QQuickItem* lineRow = powerLine->parentItem();
    QQuickItem* mark = nullptr;
    for (QQuickItem* child : lineRow->childItems()) {
        // Takes any visible sibling that starts left of the text. The gap then runs from the
        // mark's right edge to the text, so a mark at 0 that is 12 wide puts the text at 18.
        if (child->isVisible() && child != powerLine && child->x() < powerLine->x())
            mark = child;
    }
    ASSERT_TRUE(mark) << "the trainer's mark";
    EXPECT_DOUBLE_EQ(powerLine->x() - (mark->x() + mark->width()), 6);
    EXPECT_TRUE(view->find("ownedDevices"));
    view->keepPicture("devices-page-paired-light");

    // The stick goes silent: the readings go after 5 s, the trainer drops.
    stick->silent = true;
    // Seven seconds make 28 silent rounds, two seconds more than the readings are kept for. The
    // slot then shows an en dash in place of the number.
    ride(7);
    EXPECT_EQ(in(view->find("slot_power"), "slotNumber")->property("text").toString(), "\u2013");
    EXPECT_EQ(in(trainerSlot, "slotLine")->property("text").toString(), "Not connected. Wake it with a pedal stroke.");
}

// Walks a remembered trainer to the demo trainer and back, then adds and forgets a belt. The
// repository holds the rider's choice and the service the connection, so the switch back is
// checked in both.
TEST_F(DevicesPageView, SwitchesTheTrainerToTheDemoTrainerPairsABeltAndForgets)
{
    // Remembered before open(), so the page starts with an active trainer, which is what keeps its
    // sources closed.
    repo->rememberDetected(antTrainer.string(), "ANT+ Trainer 4660", {DeviceType::trainer});
    open();
    ride(2);
    // A trainer is active: nothing opens by itself. Open the trainer's sources.
    EXPECT_FALSE(view->find("slotSources"));
    view->click(view->find("slot_trainer"), {20, 20});
    view->settle();
    QQuickItem* sources = view->find("slotSources");
    ASSERT_TRUE(sources);
    // Rows are named by device ID, so this finds the demo trainer wherever the list places it.
    QQuickItem* demoRow = in(sources, "deviceRow_velmora-demo-trainer");
    ASSERT_TRUE(demoRow);
    view->click(in(demoRow, "deviceRowPair"));
    ride(2);
    EXPECT_EQ(repo->active(DeviceType::trainer)->id, "velmora-demo-trainer");
    EXPECT_EQ(logic->model()->pairedID(), "velmora-demo-trainer");
    // The old trainer is still remembered, no longer in use, and can be switched back with "Use".
    QQuickItem* oldRow = in(view->find("slotSources"), ("deviceRow_" + antTrainer.string()).c_str());
    ASSERT_TRUE(oldRow);
    EXPECT_TRUE(in(oldRow, "deviceRowUse"));
    view->keepPicture("devices-page-sources-light");
    view->click(in(oldRow, "deviceRowUse"));
    ride(2);
    EXPECT_EQ(repo->active(DeviceType::trainer)->id, antTrainer.string());
    EXPECT_EQ(trainer->connectedTrainerID(), antTrainer.string());

    // Heart rate: the belt from the ANT+ scan, paired from the heart-rate slot's sources.
    view->click(view->find("slot_heartRate"), {20, 20});
    view->settle();
    QQuickItem* beltRow = in(view->find("slotSources"), ("deviceRow_" + belt.string()).c_str());
    ASSERT_TRUE(beltRow);
    view->click(in(beltRow, "deviceRowPair"));
    ride(2);
    // Pairing the belt fills the heart-rate role and leaves the trainer's role alone, as each
    // device type has its own active device.
    EXPECT_EQ(repo->active(DeviceType::heartRate)->id, belt.string());
    EXPECT_EQ(in(view->find("slot_heartRate"), "slotNumber")->property("text").toString(), "142");

    // Forget the belt from "Your devices".
    QQuickItem* owned = view->find(("ownedDevice_" + belt.string()).c_str());
    ASSERT_TRUE(owned);
    view->click(in(owned, "forget"));
    ride(1);
    // Forgetting has to clear the active role as well as remove the row, or the slot would keep
    // pointing at a device that is no longer listed.
    EXPECT_FALSE(repo->active(DeviceType::heartRate));
    EXPECT_EQ(view->find(("ownedDevice_" + belt.string()).c_str()), nullptr);
}

TEST_F(DevicesPageView, PairingSendsNothingWithoutTheRidersConsent)
{
    // Only consent is withdrawn, while running stays true, so the missing event can be put down to
    // consent alone.
    analytics->optedIn = false;
    open();
    ride(2);
    QQuickItem* trainerSlot = view->find("slot_trainer");
    ASSERT_TRUE(trainerSlot);
    view->click(trainerSlot, {20, 20});
    view->settle();
    QQuickItem* pair = in(trainerSlot, "slotPair");
    ASSERT_TRUE(pair);
    view->click(pair);
    ride(3);
    // The pairing has to succeed first. Without this check an empty event list could just mean
    // that nothing was paired.
    EXPECT_EQ(logic->model()->pairedID(), antTrainer.string());
    EXPECT_TRUE(analytics->events.empty());
}

// The error is set on the model by hand, so the test covers the notice and its two buttons, not
// how a pairing fails.
TEST_F(DevicesPageView, AFailureOffersTryAgainAndAReportThatOpensFeedbackWithTheFailure)
{
    open();
    ride(1);
    const std::string failure = "Could not pair ANT+ Trainer 4660: The trainer did not answer.";
    logic->model()->setError(failure);
    view->settle();
    EXPECT_EQ(text("noticeMessage"), QString::fromStdString(failure));
    QQuickItem* report = view->find("devicesReport");
    ASSERT_TRUE(report);
    view->keepPicture("devices-page-error-light");
    int opened = 0;
    // The request object is shared by the whole process and the lambda refers to a local counter,
    // so the connection must be cut before this function ends.
    const auto counting = QObject::connect(&FeedbackWindowRequest::shared(), &FeedbackWindowRequest::openRequested, [&] { ++opened; });
    view->click(report);
    view->settle();
    QObject::disconnect(counting);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(FeedbackWindowRequest::shared().origin(), (FeedbackOrigin {FeedbackOrigin::Kind::trainerError, failure}));
    // Cleared so that this failure does not stay on the shared request for whichever test runs
    // next.
    FeedbackWindowRequest::shared().clear();
    // "Try again" clears the failure and scans again.
    view->click(view->find("noticeRetry"));
    view->settle();
    EXPECT_FALSE(logic->model()->error());

    // The second open() builds a new logic with a model of its own, so the error has to be set
    // again for the dark picture.
    open(true);
    ride(1);
    logic->model()->setError(failure);
    view->settle();
    ASSERT_TRUE(view->find("devicesReport"));
    view->keepPicture("devices-page-error-dark");
}

// Checks the order from top to bottom by scene position, since the slots and the panel need not
// share a parent.
TEST_F(DevicesPageView, ANarrowWindowPutsTheTrainerAboveTheOtherFourWithItsSourcesUnderIt)
{
    open(false, {700, 900});
    ride(1);
    QQuickItem* trainerSlot = view->find("slot_trainer");
    QQuickItem* powerSlot = view->find("slot_power");
    ASSERT_TRUE(trainerSlot && powerSlot);
    const QPointF trainerAt = trainerSlot->mapToScene({0, 0});
    const QPointF powerAt = powerSlot->mapToScene({0, 0});
    // The trainer has a row to itself while four cards share the next. A factor of three, not
    // four, leaves room for the spacing between them.
    EXPECT_GT(trainerSlot->width(), 3 * powerSlot->width());
    // The trainer opened by itself: its sources sit between it and the row of four.
    QQuickItem* sources = view->find("slotSources");
    ASSERT_TRUE(sources);
    const double sourcesY = sources->mapToScene({0, 0}).y();
    // The one point taken off allows for rounding where two items touch.
    EXPECT_GT(sourcesY, trainerAt.y() + trainerSlot->height() - 1);
    EXPECT_GT(powerAt.y(), sourcesY + sources->height() - 1);
    // Heart rate open instead: its sources come under the row.
    view->click(view->find("slot_heartRate"), {20, 20});
    view->settle();
    // Opening heart rate moves the panel, so it is looked up afresh and not read through the
    // earlier sources pointer.
    EXPECT_GT(view->find("slotSources")->mapToScene({0, 0}).y(),
              view->find("slot_power")->mapToScene({0, 0}).y() + view->find("slot_power")->height() - 1);
    view->keepPicture("devices-page-narrow-light");
    // Closing heart rate brings the trainer's own panel back, as nothing was closed there.
    view->click(view->find("sourcesDone"));
    view->settle();
    // The role property tells whose panel this is, since the item name is the same for every slot.
    EXPECT_EQ(view->find("slotSources")->property("role").toString(), "trainer");
}

// The cards of one row stand at one height, the tallest card's, in a wide window (all five)
// and in a narrow one (the four under the trainer).
TEST_F(DevicesPageView, TheCardsOfARowStandAtOneHeight)
{
    // An empty window stands for the default size of open(). A default QSize is -1 by -1, which
    // isEmpty() reports as empty.
    struct Case {
        const char* name;
        QSize window;
        std::vector<const char*> row;
    };
    const std::vector<Case> cases {
        {"wide", {}, {"slot_trainer", "slot_power", "slot_cadence", "slot_heartRate", "slot_controller"}},
        {"narrow", {700, 900}, {"slot_power", "slot_cadence", "slot_heartRate", "slot_controller"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.window.isEmpty())
            open(false);
        else
            open(false, c.window);
        ride(1);
        double tallest = 0;
        std::vector<QQuickItem*> cards;
        for (const char* name : c.row) {
            QQuickItem* card = view->find(name);
            ASSERT_TRUE(card) << name;
            cards.push_back(card);
            // The implicit height is what a card's content asks for, and the height is what the
            // layout gave it. With 150, 180 and 160 asked for, all the cards must stand at 180.
            tallest = std::max(tallest, card->implicitHeight());
        }
        for (QQuickItem* card : cards) {
            EXPECT_DOUBLE_EQ(card->height(), tallest) << card->objectName().toStdString();
            // Equal tops prove that the cards really share one row, as equal heights alone would
            // also pass if they had wrapped.
            EXPECT_DOUBLE_EQ(card->mapToScene({0, 0}).y(), cards.front()->mapToScene({0, 0}).y());
        }
    }
}

TEST_F(DevicesPageView, PicturesInBothAppearances)
{
    repo->rememberDetected("velmora-demo-trainer", "Demo Trainer", {DeviceType::trainer});
    for (bool dark : {false, true}) {
        open(dark);
        // Connects through the service, not the page, so the pictures do not depend on the pairing
        // clicks. The service outlives open(), so the second round asks for a trainer it was
        // already given.
        trainer->connect("velmora-demo-trainer");
        ride(3);
        view->click(view->find("slot_power"), {20, 20});
        view->settle();
        view->keepPicture(dark ? "devices-page-dark" : "devices-page-light");
        EXPECT_TRUE(view->find("slotSources"));
        EXPECT_EQ(text("devicesTitle"), "Devices");
    }
}

// Runs with motion on, so two clocks are at work: ride() moves device time and frames.step() moves
// the animations.
TEST_F(DevicesPageView, AClosingPanelAndItsOutlineFadeOutBeforeTheyGo)
{
    open(false, {1100, 900}, false);
    ManualAnimationClock frames;
    ride(2);
    // The trainer slot opened by itself: its sources and the tab outline show once revealed.
    frames.step(600);
    view->settle();
    QQuickItem* sources = view->find("slotSources");
    ASSERT_TRUE(sources);
    ASSERT_TRUE(view->find("devicesTab"));
    EXPECT_DOUBLE_EQ(sources->opacity(), 1);
    EXPECT_DOUBLE_EQ(view->find("devicesTab")->opacity(), 1);

    view->click(view->find("slot_trainer"), {20, 20});
    view->settle();
    // A step of 48 lands inside the fade, and the 200 that follow go past its end, so the test
    // sees both the fading state and the removal.
    frames.step(48);
    // Part-way through the quick fade both are still there, fading.
    ASSERT_TRUE(view->find("slotSources"));
    // sources is the item found before the click, so this shows that the open panel itself fades
    // and is not replaced by a copy.
    EXPECT_LT(sources->opacity(), 1);
    EXPECT_GT(sources->opacity(), 0);
    ASSERT_TRUE(view->find("devicesTab"));
    EXPECT_LT(view->find("devicesTab")->opacity(), 1);
    frames.step(200);
    view->settle();
    EXPECT_FALSE(view->find("slotSources"));
    EXPECT_FALSE(view->find("devicesTab"));

    // Opened again, the panel comes back whole.
    view->click(view->find("slot_trainer"), {20, 20});
    view->settle();
    frames.step(600);
    ASSERT_TRUE(view->find("slotSources"));
    EXPECT_DOUBLE_EQ(view->find("slotSources")->opacity(), 1);
}

// The nearby list leaves as it came: its panel fades out with its rows still in it.
TEST_F(DevicesPageView, AClosingNearbyListFadesOutWithItsRows)
{
    // Motion has to be on here, as with reduced motion there would be no part-way state to look
    // at.
    open(false, {1100, 900}, false);
    ManualAnimationClock frames;
    ride(2);
    ASSERT_TRUE(view->find("nearbyToggle")) << "the belt is found nearby";
    view->click(view->find("nearbyToggle"));
    view->settle();
    frames.step(600);
    view->settle();
    QQuickItem* panel = view->find("nearbyPanel");
    ASSERT_TRUE(panel);
    // Kept as the measure for the fade: if the rows went before the panel did, its height would
    // drop below this.
    const double openHeight = panel->height();
    ASSERT_GT(openHeight, 40) << "a row for the belt";

    view->click(view->find("nearbyToggle"));
    view->settle();
    frames.step(48);
    view->settle();
    // Checked before panel is used again, since the pointer is of use only while the item is still
    // in the tree.
    ASSERT_TRUE(view->find("nearbyPanel"));
    EXPECT_GT(panel->opacity(), 0);
    EXPECT_LT(panel->opacity(), 1);
    EXPECT_DOUBLE_EQ(panel->height(), openHeight) << "the rows stay while it fades";
    frames.step(200);
    view->settle();
    EXPECT_FALSE(view->find("nearbyPanel"));
}

TEST_F(DevicesPageView, PillShowsLiveRolesWithNumbersAndTooltips)
{
    repo->rememberDetected("velmora-demo-trainer", "Demo Trainer", {DeviceType::trainer});
    // No open() here: the pill creates its own logic in QML, and the test fetches it from the
    // root's property to give it the services.
    view = std::make_unique<DevicesView>();
    QQuickItem* root = view->loadDevices("DeskDevicesPill {}", {300, 50});
    ASSERT_TRUE(root);
    auto* pill = root->property("logic").value<DevicesPillLogic*>();
    ASSERT_TRUE(pill);
    pill->use(repo, trainer, clock);
    view->settle();
    EXPECT_EQ(pill->tooltip("trainer"), "Demo Trainer: not connected");
    trainer->connect("velmora-demo-trainer");
    ride(3);
    EXPECT_TRUE(pill->isLive("trainer"));
    EXPECT_FALSE(pill->value("power").isEmpty());
    // "Power Meter: " is 13 characters long. What follows is a live value and is left unpinned.
    EXPECT_EQ(pill->tooltip("power").left(13), "Power Meter: ");
    EXPECT_TRUE(view->find("pillValue_power"));
    // The trainer role is live too but carries no number, so it must not have a value item.
    EXPECT_FALSE(view->find("pillValue_trainer"));
    view->keepPicture("devices-pill-light");
}

TEST_F(DevicesPageView, RestingOnAPillRoleShowsItsTipInTheKitsLook)
{
    repo->rememberDetected("velmora-demo-trainer", "Demo Trainer", {DeviceType::trainer});
    view = std::make_unique<DevicesView>();
    QQuickItem* root = view->loadDevices("DeskDevicesPill {}", {420, 140});
    ASSERT_TRUE(root);
    auto* pill = root->property("logic").value<DevicesPillLogic*>();
    ASSERT_TRUE(pill);
    pill->use(repo, trainer, clock);
    view->settle();
    QQuickItem* role = view->find("pillRole_trainer");
    ASSERT_TRUE(role);
    // The kit's hover tip, the one every page shows, rather than the plain control's.
    QQuickItem* kitTip = view->find("pillTip_trainer");
    ASSERT_TRUE(kitTip) << "the role has no design kit hover tip";
    QObject* tip = nullptr;
    // A tooltip is a popup and not an item, so the item search cannot find it. Its class is
    // matched by name, as Qt keeps that type out of its public headers.
    for (QObject* child : kitTip->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->property("visible").toBool());
    // No waiting for the rest: the tip's delay is taken out, the pointer really moves there.
    kitTip->setProperty("delay", 0);
    view->move(role, {role->width() / 2, role->height() / 2});
    view->settle();
    ASSERT_TRUE(tip->property("visible").toBool());
    EXPECT_EQ(tip->property("text").toString(), "Demo Trainer: not connected");
    auto* content = tip->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->property("text").toString(), "Demo Trainer: not connected");
    // The content sits inside the popup's own item, so its parent gives the full box, padding
    // included, for the bounds checks below.
    QQuickItem* box = content->parentItem();
    const QRectF shown(box->mapToScene(QPointF(0, 0)), QSizeF(box->width(), box->height()));
    EXPECT_GE(shown.left(), 0.0);
    // The limit is the window width passed to loadDevices() above.
    EXPECT_LE(shown.right(), 420.0);
    // Scene y grows downwards, so a top edge greater than the role's bottom edge means the tip is
    // below it.
    EXPECT_GT(shown.top(), role->mapToScene(QPointF(0, role->height())).y()) << "the tip shows under the role";
    view->keepPicture("devices-pill-tip-light");
    view->appearance().setChoice("dark");
    view->settle();
    view->keepPicture("devices-pill-tip-dark");
    view->appearance().setChoice("light");
    view->settle();

    // A point 60 past the root's right edge takes the pointer off the role and off the pill.
    view->move(root, {root->width() + 60, 120});
    view->settle();
    EXPECT_FALSE(tip->property("visible").toBool()) << "the tip goes with the pointer";
}

} // namespace
} // namespace tarvik::testing
