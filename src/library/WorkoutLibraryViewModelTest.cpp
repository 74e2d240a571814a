// The library feed against the local backend: own workouts, pages of the shared library, the
// offline cache and its first-run sync.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/StringTable.h"
#include "foundation/SystemClock.h"
#include "foundation/qt/TaskHandle.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "library/RemoteLibraryRepository.h"
#include "library/WorkoutLibraryViewModel.h"
#include "localbackend/LocalLibrary.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;

// Takes minutes and stores seconds, so 30 gives a block of 1800 s.
Workout steady(const std::string& name, double minutes)
{
    Workout workout;
    workout.name = name;
    workout.blocks = {WorkoutBlock::steady(minutes * 60, 0.7)};
    return workout;
}

std::vector<std::string> names(const std::vector<CatalogWorkout>& items)
{
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item.workout.name);
    return out;
}

class WorkoutLibraryViewModelTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, since service() reads the inherited `backend`.
        VelmoraBackendTest::SetUp();
        library = std::make_shared<RemoteLibraryRepository>(QUrl(service().baseURL()), loader);
    }
    localbackend::LocalLibrary& service() const { return backend->get<localbackend::LocalLibrary>(); }
    // Adds a row to the local backend's library. The content is encoded as ZWO because the feed
    // has to decode it again, and `id` is what own workouts are later matched against.
    void shared(const std::string& id, const std::string& name, double minutes, const char* author = "Velmora")
    {
        service().add(Json {{"id", id}, {"content", ZWOCodec::encode(steady(name, minutes))}, {"author", author}});
    }
    // Each model gets the fixture's current `likes`, which is null unless the test sets it before
    // this call. Models made in one test share the same store, and so the same cache.
    std::shared_ptr<WorkoutLibraryViewModel> make(std::shared_ptr<RemoteLibraryProviding> remote, int pageSize = 100,
                                                  bool syncsCache = false)
    {
        return std::make_shared<WorkoutLibraryViewModel>(imported, created, std::move(remote), LibraryCacheRepository {store},
                                                         likes, syncsCache, pageSize);
    }
    // Fills the cache directly, in the order given, without a sync.
    void cacheRows(const std::vector<std::pair<std::string, double>>& rows)
    {
        std::vector<RemoteWorkoutRow> cached;
        for (const auto& [name, minutes] : rows)
            cached.push_back({.id = "c-" + name, .content = ZWOCodec::encode(steady(name, minutes))});
        LibraryCacheRepository {store}.replace(cached);
    }
    std::vector<QString> pageOffsets() const
    {
        std::vector<QString> offsets;
        // Requests with an author belong to the cache sync; the feed's own pages are asked for
        // without one, and only those are counted.
        for (const auto& r : backend->requestsTo("GET", QStringLiteral("library/workouts")))
            if (!r.query.contains(QStringLiteral("author")))
                offsets.push_back(r.query.at(QStringLiteral("offset")));
        return offsets;
    }

    // The store and clock stay declared above the two repositories, whose initializers use them.
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<LocalUserWorkoutsRepository> created = std::make_shared<LocalUserWorkoutsRepository>(store, clock);
    std::shared_ptr<LocalImportedWorkoutsRepository> imported = std::make_shared<LocalImportedWorkoutsRepository>(store, clock);
    std::shared_ptr<RemoteLibraryRepository> library;
    std::shared_ptr<WorkoutLikes> likes;
};

TEST_F(WorkoutLibraryViewModelTest, OwnWorkoutsComeFirstAndTheSharedLibraryIsReadPageByPage)
{
    // Saved longest first, so the expected order shows that own workouts are sorted by duration,
    // 20 minutes before 90.
    created->save(steady("Long own", 90), std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(1));
    created->save(steady("Short own", 20), std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(2));
    shared("a", "Shared A", 60);
    shared("b", "Shared B", 30);
    shared("c", "Shared C", 45);
    shared("d", "Shared D", 15);
    // Four shared workouts in pages of two need three requests, the last of them empty.
    const auto model = make(library, 2);
    await(model->bootstrap());
    EXPECT_EQ(model->offset(), 2);
    EXPECT_TRUE(model->hasMore());
    EXPECT_FALSE(model->isFeedComplete());
    await(model->loadNextPage(false));
    EXPECT_TRUE(model->hasMore()); // an exactly full page
    await(model->loadNextPage(false));
    EXPECT_FALSE(model->hasMore());
    EXPECT_TRUE(model->isFeedComplete());
    EXPECT_EQ(pageOffsets(), (std::vector<QString> {"0", "2", "4"}));
    // The shared part stays in the service's order, 60, 30, 45, 15 minutes, because it is not
    // sorted again on the device.
    EXPECT_EQ(names(model->displayedItems()),
              (std::vector<std::string> {"Short own", "Long own", "Shared A", "Shared B", "Shared C", "Shared D"}));
    EXPECT_FALSE(model->offlineMessage());
}

TEST_F(WorkoutLibraryViewModelTest, WithoutTheServiceTheCacheIsShownOrderedAndOffline)
{
    cacheRows({{"Cached long", 80}, {"Cached short", 10}});
    // A repository without an address is not configured, so the feed goes straight to the cache.
    const auto model = make(std::make_shared<RemoteLibraryRepository>(std::nullopt, loader));
    await(model->bootstrap());
    // The rows were cached longest first; the device sorts them, as no service did.
    EXPECT_EQ(names(model->displayedItems()), (std::vector<std::string> {"Cached short", "Cached long"}));
    EXPECT_EQ(model->offlineMessage(), std::optional<std::string>(WorkoutLibraryViewModel::offlineText));
    EXPECT_FALSE(model->pageError());
    EXPECT_TRUE(model->isFeedComplete());
    EXPECT_FALSE(model->isLoadingPage());

    // With the cache gone, a new model has nothing to show and reports the missing configuration
    // instead of the offline message.
    store->remove(LibraryCacheRepository::key);
    const auto empty = make(std::make_shared<RemoteLibraryRepository>(std::nullopt, loader));
    await(empty->bootstrap());
    EXPECT_EQ(empty->pageError(), std::optional<std::string>(WorkoutLibraryViewModel::unconfiguredText));
}

TEST_F(WorkoutLibraryViewModelTest, OnAFirstRunAFailedFirstPageWaitsForTheCacheSync)
{
    shared("a", "Curated", 30);
    // The curated download works; the feed's own page does not.
    const auto standard = backend->requestsTo("GET", QStringLiteral("library/workouts")); // none yet
    EXPECT_TRUE(standard.empty());
    // Splits the two downloads that use this path: the feed's page, sent without an author, gets a
    // 503, while the sync's request is answered with the stored rows.
    backend->route("GET", QStringLiteral("library/workouts"), [this](localbackend::LocalRequest& r) {
        if (!r.query.contains(QStringLiteral("author")))
            return localbackend::LocalResponse::error(503, "busy");
        Json rows = Json::array();
        for (const auto& [id, stored] : service().workouts().items())
            rows.push_back(Json {{"id", id}, {"content", stored["content"]}, {"author", stored["author"]}});
        return localbackend::LocalResponse::of(rows);
    });
    // The cache is empty at the start, so bootstrap keeps the sync's handle and the fallback waits
    // for it. Without that wait the cache could still be empty when read.
    const auto model = make(library, 100, true);
    await(model->bootstrap());
    EXPECT_TRUE(model->isUsingCacheFallback());
    EXPECT_EQ(names(model->displayedItems()), std::vector<std::string> {"Curated"});
    EXPECT_FALSE(LibraryCacheRepository {store}.isEmpty());
    // A page error would mean the cache was read before the sync had filled it.
    EXPECT_FALSE(model->pageError());
}

TEST_F(WorkoutLibraryViewModelTest, ALaterPageFailureKeepsWhatCameAndRetryAsksForTheSameOffset)
{
    shared("a", "A", 10);
    shared("b", "B", 20);
    shared("c", "C", 30);
    const auto model = make(library, 2);
    await(model->bootstrap());
    // Set after bootstrap so that the first page succeeds, and for one request only, so that the
    // retry gets through.
    backend->fail("GET", QStringLiteral("library/workouts"), {.status = 500, .times = 1});
    await(model->loadNextPage(false));
    EXPECT_EQ(model->pageError(), std::optional<std::string>(WorkoutLibraryViewModel::moreFailedText));
    EXPECT_EQ(model->remoteItems().size(), 2u);
    // The feed counts as complete although a third workout is still to come, because the failure
    // stopped it.
    EXPECT_TRUE(model->isFeedComplete());
    // There is no initial failure and `remote` is not empty, so retry asks for a later page and
    // does not bootstrap.
    await(model->retry());
    EXPECT_FALSE(model->pageError());
    EXPECT_EQ(names(model->remoteItems()), (std::vector<std::string> {"A", "B", "C"}));
    // The failed request left the offset at 2, so the retry repeats it and nothing is skipped.
    EXPECT_EQ(pageOffsets(), (std::vector<QString> {"0", "2", "2"}));
}

TEST_F(WorkoutLibraryViewModelTest, APublishedOwnWorkoutReplacesTheLibrarysCopy)
{
    shared("pub", "Mine published", 30);
    shared("x", "Other", 40);
    const auto model = make(library);
    await(model->bootstrap());
    ASSERT_EQ(model->remoteItems().size(), 2u);
    // The remote id "pub" ties this workout to the shared row of the same id. The equal names play
    // no part in the match.
    created->save(steady("Mine published", 30), std::nullopt, WorkoutVisibility::public_, std::string("pub"), Date(5));
    await(model->reloadLocalItems());
    // The shared copy goes without a new fetch; only the own workouts are read again.
    EXPECT_EQ(names(model->remoteItems()), std::vector<std::string> {"Other"});
    EXPECT_EQ(names(*model->localItems()), std::vector<std::string> {"Mine published"});
}

// The library page asks for a page as soon as the own workouts are read, before the bootstrap's
// own first load: that load is the feed's first too, so a library out of reach shows the cache.
TEST_F(WorkoutLibraryViewModelTest, AFirstPageThePageAsksForFallsBackToTheCacheToo)
{
    cacheRows({{"Cached long", 50}, {"Cached short", 20}});
    // The connection is dropped, so the service is configured but out of reach, unlike a
    // repository without an address.
    backend->fail("GET", QStringLiteral("library/workouts"), {.drop = true});
    const auto model = make(library);
    std::optional<TaskHandle<>> paging;
    // The slot holds a plain pointer; a shared_ptr kept in the model's own connection would keep
    // the model alive.
    QObject::connect(model.get(), &WorkoutLibraryViewModel::changed, [&paging, model = model.get()] {
        // First true when the own workouts have just been read and bootstrap has not yet begun its
        // load. The isLoadingPage check also stops a signal sent by the new load from starting
        // another before `paging` is assigned.
        if (!paging && model->localItems() && !model->isLoadingPage())
            paging = TaskHandle<>::start([model]() -> QCoro::Task<> {
                // Passes false on purpose: the model itself has to see that nothing shared has
                // arrived and treat this as the first load.
                auto page = model->loadNextPage(false);
                co_await page;
            });
    });
    // Bootstrap's own load may find this one running and return at once, so its end does not mean
    // the page is done.
    await(model->bootstrap());
    ASSERT_TRUE(paging);
    // Wraps the handle's completion in a task that await accepts. The handle is taken by value, so
    // it lives as long as the coroutine.
    const auto waitFor = [](TaskHandle<> handle) -> QCoro::Task<> {
        auto done = handle.finished();
        co_await done;
    };
    await(waitFor(*paging));
    EXPECT_TRUE(model->isUsingCacheFallback());
    EXPECT_EQ(names(model->displayedItems()), (std::vector<std::string> {"Cached short", "Cached long"}));
    EXPECT_EQ(model->pageError(), std::nullopt);
}

// The feed's notices are the rider's language, looked up by their English text.
TEST_F(WorkoutLibraryViewModelTest, TheNoticesAreInTheRidersLanguage)
{
    // Answers three keys with a translation and returns other keys unchanged, so texts not listed
    // stay in English.
    StringTable::setProvider([](std::string_view key, std::string_view) -> std::string {
        if (key == WorkoutLibraryViewModel::offlineText)
            return "Shranjene vadbe";
        if (key == WorkoutLibraryViewModel::unconfiguredText)
            return "Knjižnica ni nastavljena.";
        // The trailing space is part of the key, because the cause is appended straight after it.
        if (key == "Could not load your saved workouts. ")
            return "Vaših vadb ni bilo mogoče naložiti. ";
        return std::string(key);
    });
    cacheRows({{"Cached", 30}});
    const auto offline = make(std::make_shared<RemoteLibraryRepository>(std::nullopt, loader));
    await(offline->bootstrap());
    EXPECT_EQ(offline->offlineMessage(), std::optional<std::string>("Shranjene vadbe"));

    store->remove(LibraryCacheRepository::key);
    const auto empty = make(std::make_shared<RemoteLibraryRepository>(std::nullopt, loader));
    await(empty->bootstrap());
    EXPECT_EQ(empty->pageError(), std::optional<std::string>("Knjižnica ni nastavljena."));

    // Content that does not decode makes the load of the own workouts throw. The cause follows the
    // translated text, so only the start is compared.
    store->write(LocalImportedWorkoutsRepository::key, R"([{"id":"imported:1:a.zwo","filename":"a.zwo","content":"broken"}])");
    const auto unreadable = make(library);
    await(unreadable->bootstrap());
    ASSERT_TRUE(unreadable->initialError());
    EXPECT_TRUE(unreadable->initialError()->starts_with("Vaših vadb ni bilo mogoče naložiti. ")) << *unreadable->initialError();
    // The provider is shared beyond this test, so it is cleared for those that expect English.
    StringTable::setProvider({});
}

TEST_F(WorkoutLibraryViewModelTest, UnreadableOwnWorkoutsStopTheFeedUntilRetry)
{
    // An imported workout whose text no longer reads ends the load of the own workouts.
    store->write(LocalImportedWorkoutsRepository::key, R"([{"id":"imported:1:a.zwo","filename":"a.zwo","content":"broken"}])");
    const auto model = make(library);
    await(model->bootstrap());
    // Still unset, not empty: the failed read stored nothing.
    EXPECT_FALSE(model->localItems());
    ASSERT_TRUE(model->initialError());
    EXPECT_TRUE(model->initialError()->starts_with("Could not load your saved workouts. ")) << *model->initialError();
    // Bootstrap stops at the failed read, so the service was not asked for a page.
    EXPECT_TRUE(pageOffsets().empty());
    // Once the broken entry is gone, retry clears the failure and runs the whole bootstrap again.
    store->remove(LocalImportedWorkoutsRepository::key);
    await(model->retry());
    EXPECT_TRUE(model->localItems());
    EXPECT_FALSE(model->initialError());
}

TEST_F(WorkoutLibraryViewModelTest, SavedOnlyShowsTheLikedWorkouts)
{
    shared("a", "Liked", 30);
    shared("b", "Not liked", 20);
    const auto secure = std::make_shared<InMemorySecureStringStore>();
    // Set before make, which hands the model whatever `likes` holds at that moment.
    likes = std::make_shared<WorkoutLikes>(library, InstallIdentity {secure});
    const auto model = make(library);
    await(model->bootstrap());
    // Bootstrap starts the likes load without waiting for it, so the test awaits one itself before
    // toggling.
    await(likes->load());
    await(likes->toggle("a", 0));
    WorkoutFilter saved;
    saved.likedOnly = true;
    // Nothing is fetched here; the workout that is not liked is left out when displayedItems is
    // built, and `remote` still holds both.
    model->setFilter(saved);
    EXPECT_EQ(names(model->displayedItems()), std::vector<std::string> {"Liked"});
}

} // namespace
} // namespace tarvik
