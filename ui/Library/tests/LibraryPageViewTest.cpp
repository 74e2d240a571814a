// The library page offscreen over the real local backend: the shared library read page by page
// with the rider's own workouts, browsed, searched and filtered, driven by the keys, and a
// workout started towards the ride.

// Before the kit fixture, whose tarvik::testing would hide ::testing from the backend fixture.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "KitFixture.h"
#include "Design/DeskScrolling.h"
#include "DeskMonthPickerCell.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "library/RemoteLibraryRepository.h"
#include "library/page/DeskLibraryPageModel.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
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
namespace {

using testing_support::await;

Workout workout(const std::string& name, std::vector<WorkoutBlock> blocks, std::optional<std::string> description = {})
{
    Workout w;
    w.name = name;
    w.description = std::move(description);
    w.blocks = std::move(blocks);
    return w;
}

const char* hostBody = R"(
import Tarvik.Library
Item {
    id: host
    objectName: "libraryHost"
    property QtObject page: null
    width: 1512
    height: 960
    Loader {
        anchors.fill: parent
        active: host.page !== null
        sourceComponent: DesktopLibraryView { page: host.page }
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
        auto add = [&](const std::string& id, const Workout& w, int likes, int starts) {
            library.add(Json {{"id", id}, {"content", ZWOCodec::encode(w)}, {"author", "Velmora"}, {"like_count", likes}, {"starts_24h", starts}});
        };
        add("ss", workout("Sweet spot 3x12", {WorkoutBlock::steady(600, 0.55), WorkoutBlock::repeated(3, {WorkoutBlock::steady(720, 0.9), WorkoutBlock::steady(300, 0.55)}), WorkoutBlock::steady(300, 0.5)}), 320, 1500);
        add("vo2", workout("VO2 max 5x3", {WorkoutBlock::steady(600, 0.55), WorkoutBlock::repeated(5, {WorkoutBlock::steady(180, 1.2), WorkoutBlock::steady(180, 0.5)}), WorkoutBlock::steady(300, 0.5)}), 210, 40);
        add("rec", workout("Recovery spin", {WorkoutBlock::steady(1500, 0.5)}, "Easy legs after a hard day"), 90, 0);
        add("end", workout("Endurance base", {WorkoutBlock::ramp(600, 0.45, 0.65, RampKind::warmup), WorkoutBlock::steady(5400, 0.68), WorkoutBlock::ramp(600, 0.6, 0.4, RampKind::cooldown)}), 150, 12);
        add("ramp", workout("Ramp builder", {WorkoutBlock::ramp(2400, 0.5, 1.1, RampKind::ramp)}, "A ramp to the top"), 60, 3);
        add("tempo", workout("Tempo hour", {WorkoutBlock::steady(3600, 0.8)}), 120, 7);
        add("spr", workout("Sprint ladder", {WorkoutBlock::steady(600, 0.55), WorkoutBlock::repeated(6, {WorkoutBlock::steady(20, 1.8), WorkoutBlock::steady(220, 0.5)})}), 70, 0);
        add("ftp", workout("FTP test 20", {WorkoutBlock::steady(900, 0.6), WorkoutBlock::steady(1200, 1.0), WorkoutBlock::steady(600, 0.5)}), 400, 2200);
        add("thr", workout("Over-unders", {WorkoutBlock::repeated(4, {WorkoutBlock::steady(120, 1.05), WorkoutBlock::steady(120, 0.95)})}), 180, 11);
        add("long", workout("Long Z2 ride", {WorkoutBlock::steady(10800, 0.62)}), 80, 0);
        created->save(workout("My micro bursts", {WorkoutBlock::repeated(10, {WorkoutBlock::steady(15, 1.5), WorkoutBlock::steady(15, 0.5)})}),
                      std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(800000000));

        remote = std::make_shared<RemoteLibraryRepository>(QUrl(library.baseURL()), loader);
        feed = std::make_shared<WorkoutLibraryViewModel>(imported, created, remote, LibraryCacheRepository {store}, nullptr,
                                                         false, 100);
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
        services.rideUnderway = [this] { return underway; };
        services.prepareNewRide = [this] { ++prepared; };
        services.onStartRide = [this](const CatalogWorkout& item) { started.push_back(item.id); };
        services.onOpenEditor = [this](const WorkoutEditorRequest& request) { requests.push_back(request); };
        page = std::make_unique<DeskLibraryPageModel>(std::move(services), &state, &plans);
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
        view.reset();
        rowsChecked.reset();
        page.reset();
    }
    void open(bool dark)
    {
        if (view) {
            EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
        }
        view.reset();
        view = std::make_unique<testing::KitView>();
        view->appearance().setChoice(dark ? "dark" : "light");
        QQuickItem* root = view->load(QString::fromUtf8(hostBody), {1512, 960});
        ASSERT_TRUE(root);
        root->setProperty("page", QVariant::fromValue(static_cast<QObject*>(page.get())));
        view->settle();
    }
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
        if (!ridesFolderFresh) {
            std::filesystem::remove_all(folder);
            ridesFolderFresh = true;
        }
        std::filesystem::create_directories(folder);
        const Date start = clock->now();
        RideRecorder recorder(folder);
        RecordingRide row;
        row.id = id;
        row.name = "Ride " + id;
        row.startMilliseconds = static_cast<std::int64_t>((start.secondsSinceReferenceDate() + 978307200.0) * 1000);
        row.dataPath = recorder.begin(id, row.startMilliseconds).string();
        row.isSimulation = simulation;
        std::vector<RideRecord> records;
        for (int i = 0; i < minutes * 60; ++i) {
            RideRecord r;
            r.timestamp = start.addingSeconds(i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 200;
            recorder.append(r);
            records.push_back(r);
        }
        recorder.finalize();
        history->startRecording(row);
        RideSummary summary = RideSummary::fromRecords(id, row.name, records, 250, start);
        summary.isSimulation = simulation;
        history->finalizeRecording(id, summary);
    }
    bool ridesFolderFresh = false;
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        view->key(k, modifiers);
        view->settle();
    }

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
    std::unique_ptr<DeskLibraryPageModel> page;
    std::unique_ptr<QAbstractItemModelTester> rowsChecked;
    std::unique_ptr<testing::KitView> view;
    bool underway = false;
    int prepared = 0;
    std::vector<std::string> started;
    std::vector<WorkoutEditorRequest> requests;
};

TEST_F(LibraryPageViewTest, BrowsingShowsTodayTheBarAndTheSections)
{
    ASSERT_FALSE(feed->hasMore());
    open(false);
    EXPECT_EQ(page->phase(), QStringLiteral("browsing"));
    EXPECT_EQ(page->columns(), 5);
    EXPECT_NE(find("todayRow"), nullptr);
    EXPECT_NE(find("freeRideCard"), nullptr);
    EXPECT_EQ(text("holdText"), QStringLiteral("Hold 180 W"));
    EXPECT_NE(find("sectionHead.short"), nullptr);
    EXPECT_NE(find("sectionHead.long"), nullptr);
    EXPECT_EQ(text("librarySearchPlaceholder"), QStringLiteral("Search 11 workouts, or try \u201C45 min easy\u201D"));
    // Three suggestions in the Today row (five columns less the quick-ride and summary columns).
    EXPECT_EQ(page->today().size(), 3u);
    EXPECT_EQ(page->today().front().item.id, "remote:ftp"); // the most liked, never ridden
    keep(QStringLiteral("library-browsing-light"));
    open(true);
    keep(QStringLiteral("library-browsing-dark"));
}

TEST_F(LibraryPageViewTest, ACardDoesNotLightUpUnderThePointerWhileThePageScrolls)
{
    open(false);
    QList<QQuickItem*> cards;
    for (QQuickItem* item : testing::KitView::items(view->window()->contentItem(), "cardOutline")) {
        QQuickItem* card = item->parentItem();
        const QPointF top = card->mapToScene({0, 0});
        if (card->isVisible() && top.y() > 0 && top.y() + card->height() < 900)
            cards.append(card);
    }
    ASSERT_GE(cards.size(), 2);
    QQuickItem* first = cards[0];
    QQuickItem* second = cards[1];
    auto lit = [](QQuickItem* card) { return card->property("active").toBool(); };

    // While the rider scrolls, the card the pointer comes onto keeps its resting look.
    DeskScrolling::shared().began(find("libraryList"));
    ASSERT_TRUE(DeskScrolling::shared().active());
    view->move(first, {first->width() / 2, first->height() / 2});
    view->settle();
    EXPECT_FALSE(lit(first));
    EXPECT_FALSE(find("cardOutline"));
    DeskScrolling::shared().ended();
    view->settle();
    EXPECT_FALSE(lit(first)) << "the scroll's end is no entry";

    // Without a scroll the next card lights up, and leaving it puts it out, scroll or not.
    view->move(second, {second->width() / 2, second->height() / 2});
    view->settle();
    EXPECT_TRUE(lit(second));
    EXPECT_TRUE(find("cardOutline"));
    DeskScrolling::shared().began(find("libraryList"));
    view->move(second, {second->width() / 2, second->height() + 40});
    view->settle();
    EXPECT_FALSE(lit(second));
    DeskScrolling::shared().ended();
}

TEST_F(LibraryPageViewTest, SearchShowsTheHintChipsAndResults)
{
    open(true);
    QQuickItem* input = find("librarySearchInput");
    ASSERT_NE(input, nullptr);
    view->click(input);
    for (const char c : std::string("45 min hard"))
        QTest::keyClick(view->window(), c);
    view->settle();
    EXPECT_EQ(page->searchText(), QStringLiteral("45 min hard"));
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
    EXPECT_NE(find("librarySearchHint"), nullptr);
    EXPECT_NE(find("libraryChip.1"), nullptr);
    keep(QStringLiteral("library-search-dark"));

    // Tab makes the typed length and effort filters.
    key(Qt::Key_Tab);
    EXPECT_EQ(page->searchText(), QString());
    EXPECT_TRUE(page->lengthSet());
    EXPECT_EQ(page->lengthValue(), QStringLiteral("35\u201350 min"));
    EXPECT_EQ(page->effortValue(), QStringLiteral("Hard +1"));
    EXPECT_EQ(find("librarySearchHint"), nullptr);

    page->setSearchText(QStringLiteral("ramp"));
    page->setLength(0, 180);
    page->clearEfforts();
    view->settle();
    ASSERT_EQ(page->matches().size(), 1u);
    EXPECT_EQ(page->matches().front().item().id, "remote:ramp");
    EXPECT_EQ(text("libraryResultCount"), QStringLiteral("1 workout"));
    keep(QStringLiteral("library-one-result-light"));
    open(true);
    EXPECT_EQ(text("libraryResultCount"), QStringLiteral("1 workout"));
    keep(QStringLiteral("library-one-result-dark"));
}

TEST_F(LibraryPageViewTest, TheMenusShowEachRowWithItsCheckAndCount)
{
    open(false);
    // By the row's whole name: a length's title holds an en dash.
    const std::function<QQuickItem*(QQuickItem*, const QString&)> under = [&](QQuickItem* item, const QString& name) {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == name && child->isVisible())
                return child;
            if (QQuickItem* found = under(child, name))
                return found;
        }
        return static_cast<QQuickItem*>(nullptr);
    };
    const auto row = [&](const QString& name) { return under(view->window()->contentItem(), name); };
    page->toggleEffort(QStringLiteral("hard"));
    page->setMenu(QStringLiteral("length"));
    view->settle();
    for (const DeskLengthMenuRow& length : page->lengthRowList()) {
        QQuickItem* item = row(QStringLiteral("lengthRow.") + length.title);
        ASSERT_NE(item, nullptr) << length.title.toStdString();
        EXPECT_EQ(item->property("title").toString(), length.title);
        EXPECT_EQ(item->property("on").toBool(), length.checked) << length.title.toStdString();
        // Any length shows no count; a preset shows its matches, none too.
        EXPECT_EQ(item->property("hasCount").toBool(), length.counted) << length.title.toStdString();
        if (length.counted)
            EXPECT_EQ(item->property("count").toInt(), length.count) << length.title.toStdString();
    }
    EXPECT_FALSE(row(QStringLiteral("lengthRow.Any length"))->property("hasCount").toBool());
    page->closeMenu(QStringLiteral("length"));
    page->setMenu(QStringLiteral("effort"));
    view->settle();
    for (const DeskEffortMenuRow& effort : page->effortRowList()) {
        QQuickItem* item = row(QStringLiteral("effortRow.") + effort.level);
        ASSERT_NE(item, nullptr) << effort.level.toStdString();
        EXPECT_EQ(item->property("title").toString(), effort.title);
        EXPECT_EQ(item->property("on").toBool(), effort.level == QStringLiteral("hard"));
        EXPECT_EQ(item->property("count").toInt(), effort.count) << effort.level.toStdString();
    }
    page->closeMenu(QStringLiteral("effort"));
    page->setMenu(QStringLiteral("sort"));
    view->settle();
    int on = 0;
    for (const DeskSortMenuRow& sort : page->sortRowList()) {
        QQuickItem* item = row(QStringLiteral("sortRow.") + sort.key);
        ASSERT_NE(item, nullptr) << sort.key.toStdString();
        EXPECT_EQ(item->property("title").toString(), sort.title);
        on += item->property("on").toBool() ? 1 : 0;
    }
    EXPECT_EQ(on, 1);
}

TEST_F(LibraryPageViewTest, FiltersMenusAndTheEmptyState)
{
    open(false);
    page->setMenu(QStringLiteral("length"));
    view->settle();
    EXPECT_NE(find("lengthMenu"), nullptr);
    keep(QStringLiteral("library-length-menu-light"));
    page->setLength(90, 180);
    page->closeMenu(QStringLiteral("length"));
    page->toggleMineOnly();
    view->settle();
    EXPECT_EQ(page->resultCount(), 0);
    EXPECT_NE(find("libraryEmpty"), nullptr);
    EXPECT_EQ(text("libraryEmptyTitle"), QStringLiteral("No of your workouts of 90+ min"));
    // Without "Yours" two long workouts are left, without the length one own workout.
    const QList<DeskLibraryFix> fixes = page->fixList();
    ASSERT_EQ(fixes.size(), 2);
    EXPECT_EQ(fixes[0].title, QStringLiteral("Remove Yours"));
    EXPECT_EQ(fixes[0].count, 2);
    EXPECT_EQ(fixes[1].title, QStringLiteral("Remove 90+ min"));
    EXPECT_EQ(fixes[1].count, 1);
    keep(QStringLiteral("library-empty-light"));
    open(true);
    keep(QStringLiteral("library-empty-dark"));
    QQuickItem* clear = find("libraryFixClearAll");
    ASSERT_NE(clear, nullptr);
    view->click(clear);
    view->settle();
    EXPECT_EQ(page->phase(), QStringLiteral("browsing"));
}

TEST_F(LibraryPageViewTest, KeysMoveTheSelectionOpenAndStart)
{
    open(false);
    page->chooseSort(QStringLiteral("Shortest first"));
    view->settle();
    ASSERT_EQ(page->phase(), QStringLiteral("results"));
    const int cards = page->cardCount();
    ASSERT_EQ(cards, 11);
    QQuickItem* input = find("librarySearchInput");
    ASSERT_NE(input, nullptr);
    view->click(input);
    key(Qt::Key_Down);
    EXPECT_EQ(page->keyCard(), 0);
    EXPECT_FALSE(page->searchFocused());
    EXPECT_NE(find("cardOutline"), nullptr);
    key(Qt::Key_Right);
    EXPECT_EQ(page->keyCard(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(page->keyCard(), std::min(cards - 1, 6));
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    EXPECT_EQ(page->keyCard(), 0);
    key(Qt::Key_S, Qt::ShiftModifier); // not the page's
    EXPECT_EQ(page->keyCard(), 0);
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.front(), page->matches().front().item().id);
    EXPECT_EQ(prepared, 1);
    underway = true;
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(started.size(), 1u); // nothing starts while a ride is under way
    underway = false;
    key(Qt::Key_Space);
    EXPECT_TRUE(page->previewOpen());
    keep(QStringLiteral("library-preview-light"));
    page->closePreview();
    view->settle();
    key(Qt::Key_Up);
    EXPECT_EQ(page->keyCard(), -1);
    EXPECT_TRUE(page->searchFocused());
    key(Qt::Key_Escape);
    EXPECT_EQ(page->searchText(), QString());
    key(Qt::Key_Escape);
    EXPECT_FALSE(page->searchFocused());
}

TEST_F(LibraryPageViewTest, QuickRidesStartThroughThePage)
{
    open(false);
    QQuickItem* raise = find("powerRaise");
    ASSERT_NE(raise, nullptr);
    view->click(raise);
    view->settle();
    EXPECT_EQ(text("holdText"), QStringLiteral("Hold 185 W"));
    EXPECT_EQ(settings->read(DeskLibraryPageModel::powerTargetKey), std::optional<std::string>("185"));
    view->click(find("startPowerTarget"));
    view->click(find("startFreeRide"));
    EXPECT_EQ(started, (std::vector<std::string> {"powertarget", "freeride"}));
}

TEST_F(LibraryPageViewTest, TheMonthCardCountsARideAsSoonAsItEnds)
{
    open(false);
    EXPECT_EQ(text("summaryStats"), QStringLiteral("0 rides \u00B7 0 km \u00B7 0 TSS"));
    // The page stays on screen under the ride; the ride ends with a real ride and a simulated one
    // in the history.
    underway = true;
    page->rideStatusChanged();
    keepRide("real", 3, false);
    keepRide("simulated", 2, true);
    underway = false;
    page->rideStatusChanged();
    view->settle();
    // Simulated rides are kept in the history only: the card counts the real one alone.
    EXPECT_EQ(text("summaryStats").section(QStringLiteral(" \u00B7 "), 0, 0), QStringLiteral("1 ride"));
    EXPECT_EQ(page->summaryTime(), QStringLiteral("3 min"));
    keep(QStringLiteral("library-month-card-after-ride-light"));
    open(true);
    EXPECT_EQ(text("summaryStats").section(QStringLiteral(" \u00B7 "), 0, 0), QStringLiteral("1 ride"));
    keep(QStringLiteral("library-month-card-after-ride-dark"));
}

TEST_F(LibraryPageViewTest, SeeAllAndOwnWorkoutsDelete)
{
    open(false);
    page->seeAll(QStringLiteral("short"));
    view->settle();
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
    EXPECT_EQ(page->lengthValue(), QStringLiteral("\u226430 min"));
    page->clearAll();
    page->toggleMineOnly();
    view->settle();
    ASSERT_EQ(page->matches().size(), 1u);
    const QString id = QString::fromStdString(page->matches().front().item().id);
    page->askDelete(id);
    view->settle();
    EXPECT_NE(find("libraryDeleteContent"), nullptr);
    EXPECT_EQ(page->pendingDeleteTitle(), QStringLiteral("Delete My micro bursts?"));
    page->confirmDelete();
    for (int i = 0; i < 50 && !page->matches().empty(); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(page->matches().empty());
    EXPECT_TRUE(created->load().empty());
}

TEST_F(LibraryPageViewTest, AFilePickThatFailsSaysWhy)
{
    open(false);
    EXPECT_EQ(find("libraryNotice"), nullptr);
    // These tests have no widgets, so the desktop's chooser cannot be shown.
    tap(find("libraryImport"));
    view->settle();
    QQuickItem* notice = find("libraryNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->property("message").toString(), QStringLiteral("Import failed: the file chooser is not available"));
    EXPECT_TRUE(notice->property("isError").toBool());
    EXPECT_TRUE(imported->load().empty());
    keep(QStringLiteral("library-import-failed"));
}

TEST_F(LibraryPageViewTest, ACardSchedulesItsWorkoutOnAPickedDay)
{
    // Now is 1 January 2001, 00:00 UTC on the page's clock.
    open(false);
    QQuickItem* card = find("workoutCard.remote:ss");
    ASSERT_TRUE(card);
    EXPECT_FALSE(find("cardActions"));
    view->move(card, {40, 40});
    view->settle();
    QQuickItem* schedule = find("scheduleButton.remote:ss");
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->property("toolTipText").toString(), "Schedule");
    view->click(schedule);
    view->settle();
    ASSERT_TRUE(find("schedulePopoverContent"));
    EXPECT_EQ(text("scheduleName"), "Sweet spot 3x12");
    EXPECT_EQ(text("monthTitle"), "January 2001");
    EXPECT_FALSE(find("previousMonth")->isEnabled());
    keep("library-schedule-light");

    // The next month, its 12th: scheduled for that day, and the popover closes.
    tap(find("nextMonth"));
    EXPECT_EQ(text("monthTitle"), "February 2001");
    EXPECT_TRUE(find("previousMonth")->isEnabled());
    // The pointer moves to each thing it clicks, as a rider's does.
    tap(find("monthDay.12"));
    tap(find("scheduleConfirm"));
    EXPECT_FALSE(find("schedulePopoverContent")) << text("scheduleError").toStdString();
    const auto scheduled = (ScheduledWorkoutsRepository {store, clock}).load();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].workoutID, std::string("remote:ss"));
    EXPECT_EQ(CalendarDay::string(scheduled[0].date, Calendar::systemLocal(2)), "2001-02-12");

    // Opened again it shows the day chosen before; Escape closes it without scheduling.
    view->move(card, {40, 40});
    tap(find("scheduleButton.remote:ss"));
    EXPECT_EQ(text("monthTitle"), "February 2001");
    ASSERT_TRUE(find("monthDay.12"));
    EXPECT_TRUE(find("monthDay.12")->property("modelData").value<DeskMonthPickerCell>().selected);
    EXPECT_FALSE(find("scheduleError"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(find("schedulePopoverContent"));
    EXPECT_EQ((ScheduledWorkoutsRepository {store, clock}.load().size()), 1u);
}

TEST_F(LibraryPageViewTest, SchedulePopoverInTheDark)
{
    open(true);
    QQuickItem* card = find("workoutCard.remote:vo2");
    ASSERT_TRUE(card);
    view->move(card, {40, 40});
    view->settle();
    ASSERT_TRUE(find("scheduleButton.remote:vo2"));
    view->click(find("scheduleButton.remote:vo2"));
    view->settle();
    ASSERT_TRUE(find("monthPicker"));
    keep("library-schedule-dark");
}

TEST_F(LibraryPageViewTest, TheSheetShowsAWorkoutAndCarriesOutItsChoices)
{
    open(false);
    std::string id;
    for (const auto& match : page->matches())
        if (match.item().workout.name == "Sweet spot 3x12")
            id = match.item().id;
    ASSERT_FALSE(id.empty());
    page->openPreview(QString::fromStdString(id));
    view->settle();
    ASSERT_TRUE(find("workoutSheet"));
    EXPECT_EQ(text("sheetTitle"), "Sweet spot 3x12");
    EXPECT_EQ(text("sheetByLine"), page->sheet()->byLine());
    EXPECT_EQ(text("stepCount"), "3");
    QList<QQuickItem*> rows;
    for (QQuickItem* row : testing::KitView::items(view->window()->contentItem(), "stepRow"))
        rows.append(row);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(testing::KitView::items(rows[1], "stepChild").size(), 2) << "the repeat opens into its two parts";
    QStringList stats;
    for (QQuickItem* value : testing::KitView::items(view->window()->contentItem(), "sheetStatValue"))
        stats.append(value->property("text").toString());
    ASSERT_EQ(stats.size(), 4);
    EXPECT_EQ(stats[0], "1h 06m") << "10 + 3 x 17 + 5 minutes";
    EXPECT_EQ(testing::KitView::items(view->window()->contentItem(), "zoneSegment").size(),
              page->sheet()->zoneSegments().size());
    EXPECT_TRUE(find("sheetStart")->isEnabled());
    EXPECT_EQ(find("workout.batteryNote"), nullptr) << "no battery reading, no note";
    EXPECT_EQ(find("sheetSave"), nullptr) << "without loaded likes there is no Save";

    // Pointing at the middle of the profile lights the repeat row.
    QQuickItem* profile = find("sheetProfile");
    ASSERT_TRUE(profile);
    view->move(profile, {profile->width() / 2, profile->height() / 2});
    view->settle();
    EXPECT_EQ(page->sheet()->hoverRow(), 1);
    EXPECT_TRUE(find("stepRepetition")) << "the repetition under the pointer is counted";
    keep(QStringLiteral("library-sheet-light"));
    view->appearance().setChoice("dark");
    view->settle();
    keep(QStringLiteral("library-sheet-dark"));
    view->appearance().setChoice("light");
    view->settle();

    // The rounded corners cut the steps panel and the sheet's ground: the dimmed page shows
    // at the very corners, the sheet's colours just inside them.
    QQuickItem* sheet = find("workoutSheet");
    QQuickItem* steps = find("stepsPanel");
    ASSERT_TRUE(sheet && steps);
    const QColor panel = steps->property("color").value<QColor>();
    const QColor ground = sheet->property("color").value<QColor>();
    const double w = sheet->width();
    const double h = sheet->height();
    view->move(sheet, {w / 2, h - 30}); // away from the rows and the profile
    view->settle();
    EXPECT_TRUE(testing::sameColor(view->pixel(sheet, {20, 2}), panel));
    EXPECT_TRUE(testing::sameColor(view->pixel(sheet, {2, h - 20}), panel));
    EXPECT_TRUE(testing::sameColor(view->pixel(sheet, {w - 20, h - 2}), ground));
    for (const QPointF corner : {QPointF(1, 1), QPointF(1, h - 1), QPointF(w - 1, 1), QPointF(w - 1, h - 1)}) {
        const QColor seen = view->pixel(sheet, corner);
        EXPECT_FALSE(testing::sameColor(seen, panel, 6)) << corner.x() << "," << corner.y();
        EXPECT_FALSE(testing::sameColor(seen, ground, 6)) << corner.x() << "," << corner.y();
    }

    // Duplicate closes the sheet and then asks for the editor on a copy.
    tap(find("sheetDuplicate"));
    view->settle();
    EXPECT_FALSE(page->previewOpen());
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].duplicate.has_value());
    EXPECT_EQ(requests[0].duplicate->id, id);
    EXPECT_FALSE(requests[0].editing.has_value());

    // Close chooses nothing; Start rides after the sheet has gone.
    page->openPreview(QString::fromStdString(id));
    view->settle();
    tap(find("sheetClose"));
    view->settle();
    EXPECT_FALSE(page->previewOpen());
    EXPECT_TRUE(started.empty());
    page->openPreview(QString::fromStdString(id));
    view->settle();
    tap(find("sheetStart"));
    view->settle();
    EXPECT_FALSE(page->previewOpen());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], id);
    EXPECT_EQ(requests.size(), 1u);
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

// A ten-minute imported workout among the short ones: it shows once, in the Today row or under
// "Short on time", and "See all" counts and lists every short workout, the imported one too.
TEST_F(LibraryPageViewTest, AShortImportedWorkoutShowsOnceAndSeeAllListsEveryShortWorkout)
{
    // Imported through the page while it shows, as the rider's Import does.
    open(false);
    const QString file = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("Ten quick.zwo"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(ZWOCodec::encode(workout("Ten quick", {WorkoutBlock::steady(600, 0.7)}))));
    }
    page->importFile(QUrl::fromLocalFile(file));
    std::string importedID;
    for (const auto& item : imported->load())
        importedID = item.id;
    ASSERT_FALSE(importedID.empty());
    const auto inPage = [&] {
        for (const auto& match : page->matches())
            if (match.item().id == importedID)
                return true;
        for (const auto& section : page->sections())
            for (const auto& match : section.matches)
                if (match.item().id == importedID)
                    return true;
        for (const auto& entry : page->today())
            if (entry.item.id == importedID)
                return true;
        return false;
    };
    for (int i = 0; i < 50 && !inPage(); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    view->settle();
    QFile::remove(file);

    int shown = 0;
    for (const auto& entry : page->today())
        shown += entry.item.id == importedID;
    int seeAllCount = 0;
    for (const auto& section : page->sections()) {
        if (section.kind == DeskLibrarySection::Kind::short_) {
            seeAllCount = section.seeAllCount;
            for (const auto& match : section.matches)
                shown += match.item().id == importedID;
        }
    }
    EXPECT_EQ(shown, 1);
    keep(QStringLiteral("library-short-imported-light"));
    open(true);
    keep(QStringLiteral("library-short-imported-dark"));

    page->seeAll(QStringLiteral("short"));
    view->settle();
    ASSERT_EQ(page->phase(), QStringLiteral("results"));
    EXPECT_EQ(static_cast<int>(page->matches().size()), seeAllCount);
    bool listed = false;
    for (const auto& match : page->matches())
        listed = listed || match.item().id == importedID;
    EXPECT_TRUE(listed);
}

} // namespace
} // namespace tarvik
