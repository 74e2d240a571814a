// The shared workout library client, its cache and the likes against the local backend over HTTPS.

#include "account/client/testing/VelmoraBackendFixture.h"
#include "storage/UserDefaultsKeyValueStore.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/StringTable.h"
#include "library/LibraryCacheRepository.h"
#include "library/LibrarySync.h"
#include "library/RemoteLibraryError.h"
#include "library/RemoteLibraryRepository.h"
#include "library/WorkoutLikes.h"
#include "localbackend/LocalLibrary.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>

namespace tarvik {
namespace {

using testing_support::await;

// Encodes a one-block workout as row content that the app's own parser can read back.
std::string zwo(const std::string& name, double minutes)
{
    Workout workout;
    workout.name = name;
    workout.blocks = {WorkoutBlock::steady(minutes * 60, 0.7)};
    return ZWOCodec::encode(workout);
}

// Runs a RemoteLibraryRepository against the fixture's backend. Tests check both ends: the
// requests the backend recorded and the workouts its library then holds.
class LibraryServiceTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        // The base goes first, as the next line uses the backend and the loader that belong to it.
        VelmoraBackendTest::SetUp();
        library = std::make_shared<RemoteLibraryRepository>(QUrl(service().baseURL()), loader);
    }

    // A reference to the live service, so a test can add to or replace its stored workouts while
    // the client is in use.
    localbackend::LocalLibrary& service() const { return backend->get<localbackend::LocalLibrary>(); }
    std::vector<RemoteWorkoutRow> rows(std::optional<std::string> author = std::nullopt,
                                       std::optional<WorkoutFilter> filter = std::nullopt, std::optional<int> limit = {},
                                       std::optional<int> offset = {})
    {
        return await(library->fetchRows(std::move(author), std::move(filter), limit, offset));
    }
    // Awaits the task and hands back the error it was expected to throw. Success or another
    // exception records a test failure and returns nothing, so callers assert on the result before
    // they read it. The catch for Error has to stand before the general one.
    template<class Error, class T>
    std::optional<Error> failureOf(QCoro::Task<T> task)
    {
        try {
            await(std::move(task));
        } catch (const Error& error) {
            return error;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "failed otherwise: " << error.what();
            return std::nullopt;
        }
        ADD_FAILURE() << "did not fail";
        return std::nullopt;
    }

    std::shared_ptr<RemoteLibraryRepository> library;
};

TEST_F(LibraryServiceTest, APageIsReadByAuthorLimitAndOffsetWithLenientCounts)
{
    service().add(Json {{"id", "a"}, {"content", zwo("Tempo", 30)}, {"author", "Velmora"}, {"type", "tempo"}, {"like_count", 3}});
    // Carries neither a type nor a like count, which must not keep the row from being read.
    service().add(Json {{"id", "b"}, {"content", zwo("Easy", 45)}, {"author", "Velmora"}});
    service().add(Json {{"id", "c"}, {"content", zwo("Other", 20)}, {"author", "Someone"}});
    const auto curated = rows("Velmora");
    ASSERT_EQ(curated.size(), 2u);
    EXPECT_EQ(curated[0].id, "a");
    EXPECT_EQ(curated[0].likeCount, 3);
    EXPECT_EQ(curated[0].type, std::optional<std::string>("tempo"));
    // Of a, b and c, offset 1 skips a and limit 1 stops after b.
    const auto second = rows(std::nullopt, std::nullopt, 1, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].id, "b");
    const auto& sent = backend->requests().back();
    EXPECT_EQ(sent.query.at(QStringLiteral("limit")), QStringLiteral("1"));
    EXPECT_FALSE(sent.headers.contains("x-velmora-install")); // reads carry no identity
}

TEST_F(LibraryServiceTest, TheFilterIsSentAsQueryItems)
{
    WorkoutFilter filter;
    // Both sets are filled out of order, and the query is expected to list them in one fixed order
    // whatever the order of insertion.
    filter.types = {WorkoutType::threshold, WorkoutType::endurance};
    filter.difficulties = {WorkoutDifficulty::veryHard, WorkoutDifficulty::easy};
    // The fraction is cut off, not rounded: 1799.9 is sent as 1799.
    filter.minDuration = 1799.9;
    filter.search = "  tempo \n";
    filter.sort = WorkoutSort::popular;
    rows(std::nullopt, filter);
    const auto& query = backend->requests().back().query;
    EXPECT_EQ(query.at(QStringLiteral("type")), QStringLiteral("endurance,threshold"));
    EXPECT_EQ(query.at(QStringLiteral("difficulty")), QStringLiteral("easy,veryHard"));
    EXPECT_EQ(query.at(QStringLiteral("minDuration")), QStringLiteral("1799"));
    EXPECT_EQ(query.at(QStringLiteral("q")), QStringLiteral("tempo"));
    EXPECT_EQ(query.at(QStringLiteral("sort")), QStringLiteral("popular"));
    // A bound that is not set is left out of the query instead of being sent with an empty value.
    EXPECT_FALSE(query.contains(QStringLiteral("maxDuration")));

    // No filter differs from a default filter: nothing is sent, not even the sort order.
    rows();
    EXPECT_TRUE(backend->requests().back().queryItems.isEmpty());
}

TEST_F(LibraryServiceTest, BadAnswersAreTypedErrors)
{
    // A status of 0 marks the cases whose error carries no status to check in its description.
    struct Case {
        const char* name;
        localbackend::LocalFault fault;
        RemoteLibraryError::Kind kind;
        int status;
    };
    // Even 201 with a readable empty array is a failure, so success is not taken from the 2xx
    // range as a whole. An id with a fraction or an author that is a number makes the whole page
    // unreadable. Each fault is used up by one request, so it cannot reach the next case.
    const Case cases[] = {
        {"201", {.status = 201, .body = Json::array(), .times = 1}, RemoteLibraryError::Kind::requestFailed, 201},
        {"500", {.status = 500, .times = 1}, RemoteLibraryError::Kind::requestFailed, 500},
        {"not JSON", {.malformed = true, .times = 1}, RemoteLibraryError::Kind::invalidPayload, 0},
        {"a bad row", {.status = 200, .body = Json::array({Json {{"id", 4.2}, {"content", "x"}}}), .times = 1}, RemoteLibraryError::Kind::invalidPayload, 0},
        {"an author that is no text", {.status = 200, .body = Json::array({Json {{"id", 1}, {"content", "x"}, {"author", 5}}}), .times = 1}, RemoteLibraryError::Kind::invalidPayload, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend->fail("GET", QStringLiteral("library/workouts"), c.fault);
        const auto error = failureOf<RemoteLibraryError>(library->fetchRows(std::nullopt, std::nullopt, {}, {}));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.kind);
        if (c.status) {
            EXPECT_EQ(error->description(), "The workout library request failed (" + std::to_string(c.status) + ").");
        }
    }
}

TEST(LibraryServiceErrors, DescriptionsAreInTheRidersLanguage)
{
    // The lookup key is the English text with its placeholder still in it. The number is put in
    // after the lookup, so a translation has to keep %lld.
    StringTable::setProvider([](std::string_view key, std::string_view) -> std::string {
        if (key == "The workout library request failed (%lld).")
            return "Zahteva knjižnici ni uspela (%lld).";
        if (key == "The library is busy. Please wait a moment before trying again.")
            return "Knjižnica je zasedena.";
        return std::string(key);
    });
    EXPECT_EQ(RemoteLibraryError::requestFailed(500).description(), "Zahteva knjižnici ni uspela (500).");
    // A write answered with 429 has a text of its own, without the number.
    EXPECT_EQ(RemoteLibraryWriteError::requestFailed(429).description(), "Knjižnica je zasedena.");
    // This text has no translation in the provider, so the key itself comes back and is shown in
    // English.
    EXPECT_EQ(RemoteLibraryError::of(RemoteLibraryError::Kind::invalidPayload).description(),
              "The workout library returned data this app could not read.");
    // Cleared so that later tests in this process read the English texts again.
    StringTable::setProvider({});
}

TEST_F(LibraryServiceTest, RowsReadLenientlyWhereTheServiceIsLoose)
{
    // A whole-number id becomes text, and a type that is no text counts as absent. Like counts are
    // cut to whole numbers, 3.9 to 3, and also read from text, "12" as 12, with 0 for "many". The
    // 24 hour starts do not read text, so "7" gives 0.
    const Json page = Json::array({Json {{"id", 42}, {"content", "x"}, {"type", 5}, {"like_count", 3.9}},
                                   Json {{"id", "b"}, {"content", "x"}, {"like_count", "12"}, {"starts_24h", "7"}},
                                   Json {{"id", "c"}, {"content", "x"}, {"like_count", "many"}, {"author", nullptr}}});
    backend->fail("GET", QStringLiteral("library/workouts"), {.status = 200, .body = page, .times = 1});
    const auto read = rows();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].id, "42");
    EXPECT_EQ(read[0].type, std::nullopt);
    EXPECT_EQ(read[0].likeCount, 3);
    EXPECT_EQ(read[1].likeCount, 12);
    EXPECT_EQ(read[1].startsLast24h, 0);
    EXPECT_EQ(read[2].likeCount, 0);
    EXPECT_EQ(read[2].author, std::nullopt);
    // Written back (the cache), absent texts are left out and the counts always written.
    EXPECT_EQ(read[2].toJson(), (Json {{"id", "c"}, {"content", "x"}, {"like_count", 0}, {"starts_24h", 0}}));
}

TEST(LibraryServiceAddress, OnlyAnHTTPSAddressWithAHostIsKeptTrimmed)
{
    // Returns the accepted address as text, so the checks also show what trimming and parsing made
    // of it, such as the scheme in lower case.
    const auto kept = [](const char* setting) -> std::optional<std::string> {
        const auto url = RemoteLibraryRepository::acceptedBaseURL(std::string(setting));
        return url ? std::optional(url->toString().toStdString()) : std::nullopt;
    };
    EXPECT_EQ(kept(" https://library.example/v1/\n"), std::optional<std::string>("https://library.example/v1/"));
    EXPECT_EQ(kept(" \nHTTPS://library.example/api \n"), std::optional<std::string>("https://library.example/api"));
    EXPECT_FALSE(kept("http://library.example/"));
    // The scheme is right, but three slashes leave the host empty.
    EXPECT_FALSE(kept("https:///path"));
    EXPECT_FALSE(kept("not a url"));
    EXPECT_FALSE(kept(""));
    EXPECT_FALSE(RemoteLibraryRepository::acceptedBaseURL(std::nullopt));
}

TEST_F(LibraryServiceTest, WithoutABaseURLReadsGiveNothingAndWritesAreUnconfigured)
{
    RemoteLibraryRepository none(std::nullopt, loader);
    EXPECT_FALSE(none.isConfigured());
    // Counted before the calls, so the comparison at the end proves that neither of them reached
    // the backend.
    const std::size_t before = backend->requests().size();
    EXPECT_TRUE(await(none.fetchRows(std::nullopt, std::nullopt, {}, {})).empty());
    // Reading the liked ids is a GET too, but here it fails as unconfigured instead of giving an
    // empty list.
    const auto error = failureOf<RemoteLibraryError>(none.likedWorkoutIDs("install"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), RemoteLibraryError::Kind::unconfigured);
    EXPECT_EQ(backend->requests().size(), before);
}

TEST_F(LibraryServiceTest, WritesAreSignedAndRefuseUnusableIdsBeforeSending)
{
    // The identity is passed with spaces and a line break around it. The header and the stored
    // owner below both show it trimmed.
    const std::string id = await(library->publish([] {
        Workout w;
        w.name = "Mine";
        w.blocks = {WorkoutBlock::steady(3600, 0.77)};
        return w;
    }(),
                                                  WorkoutVisibility::public_, "  install-1 \n"));
    const auto& published = backend->requests().back();
    EXPECT_EQ(published.header("X-Velmora-Install"), "install-1");
    EXPECT_EQ(published.header("Content-Type"), "application/json");
    const Json body = published.json();
    EXPECT_EQ(body["author"], "You");
    EXPECT_EQ(body["visibility"], "public");
    // The one steady block lasts 3600 seconds, and that is the duration sent.
    EXPECT_EQ(body["duration_s"], 3600);
    // The workout has no description, so the key is left out of the body altogether.
    EXPECT_FALSE(body.contains("description"));
    EXPECT_EQ(service().workouts()[id]["owner"], "install-1");

    await(library->reportStart(id, "install-2"));
    EXPECT_EQ(service().workouts()[id]["starts"], 1);

    const std::size_t before = backend->requests().size();
    // An identity of nothing but white space is refused like a missing one, before a request is
    // made.
    const auto blank = failureOf<RemoteLibraryWriteError>(library->likedWorkoutIDs(" \t"));
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->kind(), RemoteLibraryWriteError::Kind::missingIdentity);
    // The id becomes part of the request path. A slash would add a segment, ".." would climb one
    // up, an empty id would leave a segment blank, and "?" would begin the query.
    for (const char* bad : {"a/b", "..", "", "x?y"}) {
        const auto refused = failureOf<RemoteLibraryError>(library->setLike(bad, true, "install-1"));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->kind(), RemoteLibraryError::Kind::invalidPayload);
    }
    // Covers the blank identity and all four ids: none of them led to a request.
    EXPECT_EQ(backend->requests().size(), before);

    // Another installation does not own it.
    const auto foreign = failureOf<RemoteLibraryWriteError>(library->update(id, Workout {}, WorkoutVisibility::private_, "install-2"));
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->description(), "This installation does not own that workout. Duplicate it to save your own version.");
}

TEST_F(LibraryServiceTest, LikesRoundTripThroughTheServiceAndRollBackOnFailure)
{
    service().add(Json {{"id", "a"}, {"content", zwo("Tempo", 30)}, {"like_count", 4}});
    service().add(Json {{"id", "b"}, {"content", zwo("Easy", 30)}});
    // Kept in a variable because the install id lives in this store. The InstallIdentity made
    // further down reads the same id from it.
    const auto secure = std::make_shared<InMemorySecureStringStore>();
    const auto likes = std::make_shared<WorkoutLikes>(library, InstallIdentity {secure});

    await(likes->toggle("a", 4)); // not loaded yet: nothing happens
    EXPECT_TRUE(likes->states().empty());
    await(likes->load());
    ASSERT_TRUE(likes->isLoaded());
    // The count after the first load is the yardstick: a second load() on loaded likes must not
    // ask the service again.
    const int liked = static_cast<int>(backend->requestsTo("GET", QStringLiteral("library/workouts/liked")).size());
    await(likes->load());
    EXPECT_EQ(backend->requestsTo("GET", QStringLiteral("library/workouts/liked")).size(), static_cast<std::size_t>(liked));

    // The 4 is the count the page shows without this rider's like, so the state becomes 5 and
    // liked.
    await(likes->toggle("a", 4));
    EXPECT_EQ(likes->state("a", 4), (RemoteWorkoutLikeState {5, true}));
    EXPECT_TRUE(likes->likedIDs().contains("a"));
    const std::string install = InstallIdentity {secure}.identifier();
    // The service stores the like under the install id, which ties what was sent to the identity
    // in the secure store.
    EXPECT_EQ(service().workouts()["a"]["likes"], Json::array({install}));

    // A second installation sees the like counted, and its own set empty.
    const auto other = std::make_shared<WorkoutLikes>(library, InstallIdentity {std::make_shared<InMemorySecureStringStore>()});
    // Its own empty store gives it a different install id, so the like on "a" is not among its
    // likes.
    await(other->load());
    EXPECT_TRUE(other->likedIDs().empty());

    // A failed unlike shows the like again with the failure.
    backend->fail("DELETE", QStringLiteral("library/workouts/{id}/like"), {.status = 500, .times = 1});
    await(likes->toggle("a", 4));
    EXPECT_EQ(likes->state("a", 4), (RemoteWorkoutLikeState {5, true}));
    EXPECT_EQ(likes->errors().at("a"), WorkoutLikes::toggleFailedText);
    // The failed toggle does not stay pending, so the next one can go out.
    EXPECT_TRUE(likes->pending().empty());

    // The fault was used up by the failed try. This time the unlike succeeds, which also removes
    // the earlier error for "a".
    await(likes->toggle("a", 4));
    EXPECT_EQ(likes->state("a", 4), (RemoteWorkoutLikeState {4, false}));
    EXPECT_FALSE(likes->errors().contains("a"));
    EXPECT_TRUE(service().workouts()["a"]["likes"].empty());

    // Unliking a workout shown with no likes never goes below zero.
    EXPECT_EQ(likes->state("b", -3), (RemoteWorkoutLikeState {0, false}));
}

TEST_F(LibraryServiceTest, LikeFailuresAreInTheRidersLanguage)
{
    // The text constants of WorkoutLikes are the lookup keys as well, so changing one of them also
    // changes the key its translation is found by.
    StringTable::setProvider([](std::string_view key, std::string_view) -> std::string {
        if (key == WorkoutLikes::unavailableText)
            return "Všečki tu še niso na voljo.";
        if (key == WorkoutLikes::toggleFailedText)
            return "Všečka ni bilo mogoče posodobiti.";
        return std::string(key);
    });
    service().add(Json {{"id", "a"}, {"content", zwo("Tempo", 30)}});
    backend->fail("GET", QStringLiteral("library/workouts/liked"), {.status = 404, .times = 1});
    const auto likes = std::make_shared<WorkoutLikes>(library, InstallIdentity {std::make_shared<InMemorySecureStringStore>()});
    await(likes->load());
    EXPECT_EQ(likes->loadError(), std::optional<std::string>("Všečki tu še niso na voljo."));
    // The 404 is used up and this load succeeds. It is needed because toggle() does nothing until
    // the likes are loaded.
    await(likes->load());
    backend->fail("PUT", QStringLiteral("library/workouts/{id}/like"), {.status = 500, .times = 1});
    await(likes->toggle("a", 0));
    EXPECT_EQ(likes->errors().at("a"), "Všečka ni bilo mogoče posodobiti.");
    StringTable::setProvider({});
}

TEST_F(LibraryServiceTest, LikesOfAServerWithoutThemAreUnavailable)
{
    backend->fail("GET", QStringLiteral("library/workouts/liked"), {.status = 404, .times = 1});
    const auto likes = std::make_shared<WorkoutLikes>(library, InstallIdentity {std::make_shared<InMemorySecureStringStore>()});
    await(likes->load());
    // A failed load leaves the likes unloaded, which is why the next load() asks again and can
    // clear the error.
    EXPECT_FALSE(likes->isLoaded());
    EXPECT_EQ(likes->loadError(), std::optional<std::string>(WorkoutLikes::unavailableText));
    await(likes->load());
    EXPECT_TRUE(likes->isLoaded());
    EXPECT_FALSE(likes->loadError());
}

// The cache in a real store file, across a restart of the app.
class LibraryCacheTest : public LibraryServiceTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because the cache tests use its library client and backend as
        // well.
        LibraryServiceTest::SetUp();
        // The running test's name is part of the file name, so the tests of this class do not
        // share a store file.
        file = std::filesystem::path(::testing::TempDir()) /
               ("library-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sqlite");
        // Removes what an interrupted run may have left, or the first isEmpty() check could meet
        // old rows.
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }
    std::vector<std::string> names(const std::vector<CatalogWorkout>& items)
    {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(item.workout.name);
        return out;
    }

    std::filesystem::path file;
};

TEST_F(LibraryCacheTest, TheCacheSurvivesARestartAndAFailedSyncKeepsIt)
{
    service().add(Json {{"id", "a"}, {"content", zwo("Tempo", 30)}, {"author", "Velmora"}, {"type", "sweetspot"}});
    // This content does not parse. The row is still written to the cache and falls out on loading.
    service().add(Json {{"id", "b"}, {"content", "not a workout"}, {"author", "Velmora"}});
    {
        // The inner block ends this repository and its store before the file is opened again, so
        // what is read below must have reached the file.
        const LibraryCacheRepository cache {std::make_shared<UserDefaultsKeyValueStore>(file)};
        EXPECT_TRUE(cache.isEmpty());
        await(LibrarySync {library, cache, "Velmora"}.sync());
        EXPECT_FALSE(cache.isEmpty());
    }
    // A new process: the same file, the service gone.
    const LibraryCacheRepository cache {std::make_shared<UserDefaultsKeyValueStore>(file)};
    // The fault has to last through the next sync and is lifted by clearFaults() further down,
    // before the service is needed again.
    backend->fail("GET", QStringLiteral("library/workouts"), {.drop = true});
    // The lost connection neither throws out of sync() nor overwrites the rows stored before.
    await(LibrarySync {library, cache, "Velmora"}.sync());
    const auto items = cache.load();
    EXPECT_EQ(names(items), std::vector<std::string> {"Tempo"}); // the unreadable row stays out
    ASSERT_EQ(items.size(), 1u);
    // The catalogue id has the "remote:" prefix, while remoteId keeps the id as the service knows
    // it.
    EXPECT_EQ(items[0].id, "remote:a");
    EXPECT_EQ(items[0].remoteId, std::optional<std::string>("a"));
    EXPECT_EQ(items[0].author, std::optional<std::string>("Velmora"));
    // "sweetspot" is not a type name the parser accepts, so the listed type stays unset and the
    // workout is kept all the same.
    EXPECT_EQ(items[0].listedType, std::nullopt);
    backend->clearFaults();

    // An answer without rows empties it, so the next launch syncs again.
    service().workouts() = Json::object();
    await(LibrarySync {library, cache, "Velmora"}.sync());
    EXPECT_TRUE(cache.isEmpty());
    // The exact text matters, since isEmpty() compares with "[]" and does not parse.
    EXPECT_EQ(cache.store->read(LibraryCacheRepository::key), std::optional<std::string>("[]"));
}

// The workouts the local backend is seeded with carry the house author, so the app keeps them
// for the page to show when the service cannot be reached.
TEST_F(LibraryCacheTest, TheLocalBackendsSeedIsKeptForUseOffline)
{
    const char* testdata = std::getenv("TARVIK_TESTDATA_DIR");
    // Stops the test here, as building a path from a null pointer is undefined.
    ASSERT_NE(testdata, nullptr);
    const std::filesystem::path seed = std::filesystem::path(testdata).parent_path() / "localbackend" / "seed";
    ASSERT_TRUE(service().seed(seed));
    const auto seeded = service().workouts().size();
    // Without this check an empty seed would pass the comparison at the end as 0 == 0.
    ASSERT_GT(seeded, 0u);

    const LibraryCacheRepository cache {std::make_shared<UserDefaultsKeyValueStore>(file)};
    await(LibrarySync {library, cache, LibrarySync::houseAuthor}.sync());
    backend->fail("GET", QStringLiteral("library/workouts"), {.drop = true});
    await(LibrarySync {library, cache, LibrarySync::houseAuthor}.sync());
    // Equal counts mean that every seeded row carries the house author and has a workout that
    // parses; a row failing either would be missing here.
    EXPECT_EQ(cache.load().size(), seeded);
}

TEST_F(LibraryCacheTest, ADamagedCacheLoadsNothingAndIsNotCountedEmpty)
{
    const LibraryCacheRepository cache {std::make_shared<InMemoryKeyValueStore>()};
    // An empty array to a JSON parser, but not the exact text that isEmpty() looks for.
    cache.store->write(LibraryCacheRepository::key, "[ ]");
    EXPECT_FALSE(cache.isEmpty());
    EXPECT_TRUE(cache.load().empty());
    // Well-formed JSON, but an object where load() wants an array, so it is handled like damaged
    // text.
    cache.store->write(LibraryCacheRepository::key, "{\"id\":1}");
    EXPECT_TRUE(cache.load().empty());
    // No service configured: the sync leaves the cache alone.
    await(LibrarySync {std::make_shared<RemoteLibraryRepository>(std::nullopt, loader), cache, "Velmora"}.sync());
    EXPECT_EQ(cache.store->read(LibraryCacheRepository::key), std::optional<std::string>("{\"id\":1}"));
}

} // namespace
} // namespace tarvik
