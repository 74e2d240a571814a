/*
 * Fills the local backend with ten shared workouts, saves one more as the rider's own, and builds
 * a page model over both. SetUp stops at the model; a test calls open() to put it in a window, and
 * may call it again to see the same model in the other look. Services handed to the model report
 * back through counters and vectors on the fixture, so a test reads there what the page asked for.
 * Teardown runs the other way, window before model, because the window's bindings and the row
 * checker both point into the model.
 */
#pragma once

// The library page offscreen over the real local backend: the shared library read page by page
// with the rider's own workouts, browsed, searched and filtered, driven by the keys, and a
// workout started towards the ride.

// Before the kit fixture, whose tarvik::testing would hide ::testing from the backend fixture.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "KitFixture.h"
#include "Design/DeskScrolling.h"

#include "desktop/DeskModalCenter.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "library/RemoteLibraryRepository.h"
#include "library/page/DeskLibraryPageModel.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/testing/KeptRide.h"
#include "localbackend/LocalLibrary.h"
#include "training/CalendarDay.h"
#include "training/ZWOCodec.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <functional>
#include <fstream>
#include <unistd.h>
#include <QTest>

namespace tarvik {

using testing_support::await;

// Sets only these three fields and leaves the rest of the workout at its defaults. Without a third
// argument the description stays unset, which is not the same as an empty text.
inline Workout workout(const std::string& name, std::vector<WorkoutBlock> blocks, std::optional<std::string> description = {})
{
    Workout w;
    w.name = name;
    w.description = std::move(description);
    w.blocks = std::move(blocks);
    return w;
}

// Each Loader waits for its property, so neither view is ever built against a null object. The
// modal layer is declared second and therefore stacks above the page. The fixed size matches the
// one open() passes to load().
inline constexpr const char* hostBody = R"(
import Tarvik.Library
Item {
    id: host
    objectName: "libraryHost"
    property QtObject page: null
    property QtObject modal: null
    width: 1512
    height: 960
    Loader {
        anchors.fill: parent
        active: host.page !== null
        sourceComponent: DesktopLibraryView { page: host.page; modal: host.modal }
    }
    Loader {
        anchors.fill: parent
        active: host.modal !== null
        sourceComponent: DeskModalLayer { center: host.modal }
    }
}
)";

class LibraryPageViewTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        testing::kitApplication(); // the windows need the GUI application, made before any other
        VelmoraBackendTest::SetUp();
        auto& library = backend->get<localbackend::LocalLibrary>();
        // The workout travels as ZWO text, as the backend serves it, so the feed has to decode it
        // again. The page later puts a prefix on these ids: "ss" here is "remote:ss" in the tests.
        auto add = [&](const std::string& id, const Workout& w, int likes, int starts) {
            library.add(Json {{"id", id}, {"content", ZWOCodec::encode(w)}, {"author", "Velmora"}, {"like_count", likes}, {"starts_24h", starts}});
        };
        // Durations are in seconds: 600 + 3 x (720 + 300) + 300 = 3960, which is 66 minutes. The
        // length filters in the tests depend on these sums, so changing a block can move a workout
        // in or out of a result.
        add("ss", workout("Sweet spot 3x12", {WorkoutBlock::steady(600, 0.55), WorkoutBlock::repeated(3, {WorkoutBlock::steady(720, 0.9), WorkoutBlock::steady(300, 0.55)}), WorkoutBlock::steady(300, 0.5)}), 320, 1500);
        add("vo2", workout("VO2 max 5x3", {WorkoutBlock::steady(600, 0.55), WorkoutBlock::repeated(5, {WorkoutBlock::steady(180, 1.2), WorkoutBlock::steady(180, 0.5)}), WorkoutBlock::steady(300, 0.5)}), 210, 40);
        add("rec", workout("Recovery spin", {WorkoutBlock::steady(1500, 0.5)}, "Easy legs after a hard day"), 90, 0);
        add("end", workout("Endurance base", {WorkoutBlock::ramp(600, 0.45, 0.65, RampKind::warmup), WorkoutBlock::steady(5400, 0.68), WorkoutBlock::ramp(600, 0.6, 0.4, RampKind::cooldown)}), 150, 12);
        add("ramp", workout("Ramp builder", {WorkoutBlock::ramp(2400, 0.5, 1.1, RampKind::ramp)}, "A ramp to the top"), 60, 3);
        add("tempo", workout("Tempo hour", {WorkoutBlock::steady(3600, 0.8)}), 120, 7);
        add("spr", workout("Sprint ladder", {WorkoutBlock::steady(600, 0.55), WorkoutBlock::repeated(6, {WorkoutBlock::steady(20, 1.8), WorkoutBlock::steady(220, 0.5)})}), 70, 0);
        // Its 400 likes are the highest of the ten, and a test expects it as the first suggestion
        // of the day.
        add("ftp", workout("FTP test 20", {WorkoutBlock::steady(900, 0.6), WorkoutBlock::steady(1200, 1.0), WorkoutBlock::steady(600, 0.5)}), 400, 2200);
        add("thr", workout("Over-unders", {WorkoutBlock::repeated(4, {WorkoutBlock::steady(120, 1.05), WorkoutBlock::steady(120, 0.95)})}), 180, 11);
        // 10800 s is 180 minutes, the longest ride here. With "Endurance base" at 110 minutes it
        // makes up the two workouts that pass a 90 minute minimum.
        add("long", workout("Long Z2 ride", {WorkoutBlock::steady(10800, 0.62)}), 80, 0);
        // The only workout of the rider's own, 10 x (15 + 15) = 300 s or 5 minutes long. It goes
        // to the local repository and not to the backend, and brings the library to eleven.
        created->save(workout("My micro bursts", {WorkoutBlock::repeated(10, {WorkoutBlock::steady(15, 1.5), WorkoutBlock::steady(15, 0.5)})}),
                      std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(800000000));

        remote = std::make_shared<RemoteLibraryRepository>(QUrl(library.baseURL()), loader);
        feed = std::make_shared<WorkoutLibraryViewModel>(imported, created, remote, LibraryCacheRepository {store}, nullptr,
                                                         false, 100);
        // Waits for the first load to finish, so the page model below starts from a filled feed.
        await(feed->bootstrap());

        DeskLibraryServices services;
        services.library = feed;
        services.importedWorkouts = imported;
        services.userWorkouts = created;
        services.scheduledWorkouts = ScheduledWorkoutsRepository {store, clock};
        services.standardSettings = settings;
        services.clock = clock;
        services.rideHistory = history;
        services.calendar = Calendar::fixed(0);
        services.ftp = [] { return 250; };
        // Reads the flag at each call, so a test changes the answer just by setting `underway`.
        services.rideUnderway = [this] { return underway; };
        services.prepareNewRide = [this] { ++prepared; };
        services.onStartRide = [this](const CatalogWorkout& item) { started.push_back(item.id); };
        services.onOpenEditor = [this](const WorkoutEditorRequest& request) { requests.push_back(request); };
        services.onResumeDraft = [this] { ++resumed; };
        // The model is given the addresses of `state` and `plans`. Both are declared before
        // `page`, so they are destroyed after it.
        page = std::make_unique<DeskLibraryPageModel>(std::move(services), &state, &plans);
        // Watches the row model through every change a test makes. In Fatal mode a broken row
        // signal ends the whole test program instead of failing one test.
        rowsChecked = std::make_unique<QAbstractItemModelTester>(page->rows(),
                                                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
        // One page holds the whole library.
        page->appear();
    }
    void TearDown() override
    {
        if (view) {
            EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
        }
        // The order matters: the view's bindings and the tester both use the page, so they go
        // before it.
        view.reset();
        rowsChecked.reset();
        page.reset();
    }
    // The page in the light or dark look; with `motion` its animations run (else reduce motion
    // shows every end state at once).
    void open(bool dark, bool motion = false)
    {
        // The warnings belong to the view, so they are checked before it is replaced; otherwise
        // those of the first look would be lost when a test opens the second.
        if (view) {
            EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
        }
        // Dropped first because the assignment alone would build the new window while the old one
        // was still there.
        view.reset();
        view = std::make_unique<testing::KitView>(!motion);
        view->appearance().setChoice(dark ? "dark" : "light");
        QQuickItem* root = view->load(QString::fromUtf8(hostBody), {1512, 960});
        ASSERT_TRUE(root);
        // Set before the page, since setting the page activates its Loader, and the view then
        // finds the modal centre already in place.
        root->setProperty("modal", QVariant::fromValue(static_cast<QObject*>(&modal)));
        root->setProperty("page", QVariant::fromValue(static_cast<QObject*>(page.get())));
        view->settle();
    }
    // Returns the first visible item of that name, and null both when there is none and when all
    // are hidden. Tests use the null to say that something is not shown. An item at zero opacity
    // still counts as visible.
    QQuickItem* find(const char* name) const
    {
        // From the window's content, so the popups of its overlay are found too.
        for (QQuickItem* item : testing::KitView::items(view->window()->contentItem(), name)) {
            if (item->isVisible())
                return item;
        }
        return nullptr;
    }
    QString text(const char* name) const
    {
        QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    void keep(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        view->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // The pointer comes onto the item before the press, so hover handling runs first; on an item
    // 34 by 34 it arrives at 16, 16. A null item fails here but returns only from tap(), and the
    // test goes on.
    void tap(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        view->move(item, {item->width() / 2 - 1, item->height() / 2 - 1});
        view->click(item);
    }
    // A finished ride of `minutes` at 200 W that began now, kept in the history.
    void keepRide(const std::string& id, int minutes, bool simulation)
    {
        // A folder of this run's own: a recording left by an earlier run of the same ids would
        // refuse to be made again.
        const auto folder = std::filesystem::path(::testing::TempDir()) /
                            ("library-page-rides-" + std::to_string(::getpid()));
        // Emptied once per test, as the flag is a member and each test has its own fixture. A
        // second ride in the same test must not wipe the first one's recording.
        if (!ridesFolderFresh) {
            std::filesystem::remove_all(folder);
            ridesFolderFresh = true;
        }
        std::filesystem::create_directories(folder);
        RecordingRide row;
        row.id = id;
        row.name = "Ride " + id;
        row.isSimulation = simulation;
        // The length is passed in seconds, so 3 minutes become 180. The start is the manual
        // clock's time, which stands still unless a test moves it.
        tarvik::testing::keepSteadyRide(*history, folder, row, clock->now(), minutes * 60);
    }
    bool ridesFolderFresh = false;
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        view->key(k, modifiers);
        view->settle();
    }

    // Members are initialised in the order they are declared: the store and the clock must stay
    // above the repositories that are built from them.
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<LocalUserWorkoutsRepository> created = std::make_shared<LocalUserWorkoutsRepository>(store, clock);
    std::shared_ptr<LocalImportedWorkoutsRepository> imported = std::make_shared<LocalImportedWorkoutsRepository>(store, clock);
    std::shared_ptr<RemoteLibraryRepository> remote;
    std::shared_ptr<WorkoutLibraryViewModel> feed;
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    DeskLibraryState state;
    TodaysPlansModel plans;
    DeskModalCenter modal;
    std::unique_ptr<DeskLibraryPageModel> page;
    std::unique_ptr<QAbstractItemModelTester> rowsChecked;
    std::unique_ptr<testing::KitView> view;
    bool underway = false;
    int prepared = 0;
    std::vector<std::string> started;
    std::vector<WorkoutEditorRequest> requests;
    int resumed = 0;
};

} // namespace tarvik
