// Saving what the editor built: to the shared library of the local backend and then to the
// rider's own workouts (kept as ZWO text), with the ids kept across saves, retries that do not
// write the library twice, and every failure said in words.
#include "editor/session/WorkoutEditorSession.h"

#include "account/client/testing/VelmoraBackendFixture.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "testing/ManualScheduler.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "library/RemoteLibraryRepository.h"
#include "localbackend/LocalLibrary.h"
#include "testing/ScriptedKeyValueStore.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;

// Sessions opened within one test share the backend, the key-value store and the secure store, so
// a second session sees what the first one saved. The online and identified switches of open()
// leave out the writer or the identity to reach the paths without them.
class WorkoutSaveModelTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        // The base class goes first: the library repository built next needs the backend's address
        // and the loader.
        VelmoraBackendTest::SetUp();
        library = std::make_shared<RemoteLibraryRepository>(QUrl(service().baseURL()), loader);
        repository = std::make_shared<LocalUserWorkoutsRepository>(store, clock);
    }
    localbackend::LocalLibrary& service() const { return backend->get<localbackend::LocalLibrary>(); }
    std::unique_ptr<WorkoutEditorSession> open(WorkoutEditorRequest request = {}, bool online = true, bool identified = true)
    {
        std::optional<InstallIdentity> identity;
        if (identified)
            identity = InstallIdentity {secure};
        return std::make_unique<WorkoutEditorSession>(repository, online ? library : nullptr, identity, request, clock);
    }
    // The library rows this installation owns, by id.
    std::map<std::string, Json> published() const
    {
        std::map<std::string, Json> rows;
        for (const auto& [id, row] : service().workouts().items())
            rows[id] = row;
        return rows;
    }
    // Counts requests and not successes, so a refused publish is included.
    int publishes() const { return static_cast<int>(backend->requestsTo("POST", QStringLiteral("library/workouts")).size()); }
    int updates() const { return static_cast<int>(backend->requestsTo("PUT", QStringLiteral("library/workouts/{id}")).size()); }

    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<ScriptedKeyValueStore> store = std::make_shared<ScriptedKeyValueStore>();
    std::shared_ptr<SecureStringStore> secure = std::make_shared<InMemorySecureStringStore>();
    std::shared_ptr<RemoteLibraryRepository> library;
    std::shared_ptr<LocalUserWorkoutsRepository> repository;
};

Workout built(WorkoutEditorSession& s)
{
    return s.workout();
}

TEST_F(WorkoutSaveModelTest, AWorkoutBuiltInTheEditorReadsBackTheSameFromBothStores)
{
    auto s = open();
    s->setName("  Over-unders ");
    s->setNotes("Two sets\nof five");
    s->start(DeskStarter::sweetSpot);
    // The starter selects nothing, so the free ride goes to the end, at index 3 behind the
    // starter's three blocks. The cues set on that index below belong to it.
    s->add(DeskBlockPreset::freeRide);
    auto drafts = s->drafts();
    drafts[0].cadence = 95;
    // Entered with 30 before 5, so the comparisons below also cover how the order of cues comes
    // through the text format.
    drafts[1].cues = {{30, "Settle in"}, {5, "Go"}};
    drafts[1].offCues = {{10, "Spin easy"}};
    drafts[3].cues = {{0, "Your pace"}};
    s->setDrafts(drafts);
    s->setVisibility(WorkoutVisibility::public_);
    EXPECT_EQ(s->saveTitle(), "Publish workout");
    ASSERT_TRUE(await(s->save()));
    EXPECT_FALSE(s->hasChanges());
    EXPECT_EQ(s->saveTitle(), "Update workout");
    ASSERT_TRUE(s->saver().remoteID());
    ASSERT_TRUE(s->saver().localID());
    EXPECT_TRUE(s->saver().localID()->starts_with("user:"));

    // Built after the save and compared with both stores, so the trimmed name, the line break in
    // the notes, the cadence and the cues all have to survive the ZWO text.
    const Workout expected = built(*s);
    EXPECT_EQ(expected.name, "Over-unders");
    const auto local = repository->load();
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].workout, expected) << "through ZWO text and back";
    EXPECT_EQ(local[0].visibility, WorkoutVisibility::public_);
    EXPECT_EQ(local[0].remoteId, s->saver().remoteID());
    const Json row = published().at(*s->saver().remoteID());
    EXPECT_EQ(ZWOCodec::parse(row["content"].get<std::string>()), expected);
    EXPECT_EQ(row["visibility"], "public");

    // The saved workout opens again for editing as the same drafts.
    auto again = open({Uuid::random(), local[0], std::nullopt});
    EXPECT_EQ(again->workout(), expected);
    EXPECT_EQ(again->saver().remoteID(), s->saver().remoteID());
    EXPECT_EQ(again->saveTitle(), "Update workout");
}

TEST_F(WorkoutSaveModelTest, LaterSavesUpdateAndSkipTheLibraryWhenNothingItHoldsChanged)
{
    auto s = open();
    s->setName("Tempo");
    s->add(DeskBlockPreset::steady);
    ASSERT_TRUE(await(s->save()));
    const auto localID = s->saver().localID();
    EXPECT_EQ(publishes(), 1);
    // Nothing has changed since the first save, so the model skips the library and writes locally
    // only. Each of the two later saves differs in one thing, first the visibility and then the
    // power, and costs one update each.
    ASSERT_TRUE(await(s->save()));
    EXPECT_EQ(publishes(), 1);
    EXPECT_EQ(updates(), 0) << "the same workout and visibility: local write only";
    s->setVisibility(WorkoutVisibility::link);
    ASSERT_TRUE(await(s->save()));
    EXPECT_EQ(updates(), 1) << "a visibility change writes the library again";
    s->nudgePower(s->drafts()[0].id, 0.1);
    ASSERT_TRUE(await(s->save()));
    EXPECT_EQ(updates(), 2);
    EXPECT_EQ(s->saver().localID(), localID);
    EXPECT_EQ(repository->load().size(), 1u) << "the same local entry is replaced";
    EXPECT_EQ(published().size(), 1u);
}

TEST_F(WorkoutSaveModelTest, EditingAPublishedWorkoutUpdatesIt)
{
    auto first = open();
    first->setName("Mine");
    first->add(DeskBlockPreset::ramp);
    ASSERT_TRUE(await(first->save()));
    // The entry from the local store carries the library id, and through it the second session
    // updates instead of publishing. The one publish counted at the end is the first session's.
    const CatalogWorkout item = repository->load().at(0);
    auto edit = open({Uuid::random(), item, std::nullopt});
    edit->add(DeskBlockPreset::cooldown);
    ASSERT_TRUE(await(edit->save()));
    EXPECT_EQ(publishes(), 1);
    EXPECT_EQ(updates(), 1);
    EXPECT_EQ(repository->load().at(0).workout.blocks.size(), 2u);
    EXPECT_EQ(repository->load().at(0).id, item.id);
}

TEST_F(WorkoutSaveModelTest, FailuresKeepTheDraftAndSayWhy)
{
    auto s = open();
    s->setName("Refused");
    s->add(DeskBlockPreset::steady);
    // Refuses one request only, so the next save reaches the library without further setup.
    backend->fail("POST", QStringLiteral("library/workouts"), {.status = 429, .times = 1});
    EXPECT_FALSE(await(s->save()));
    EXPECT_EQ(s->saver().error(), "Could not save workout. The library is busy. Please wait a moment before trying again.");
    EXPECT_TRUE(s->hasChanges()) << "the baseline stays";
    EXPECT_FALSE(s->saver().remoteID());
    EXPECT_TRUE(repository->load().empty()) << "nothing written locally";
    EXPECT_FALSE(s->isSaving());

    // Now the library accepts the workout and the local write fails. The session keeps the new
    // library id, yet still counts as changed, because the save as a whole did not succeed.
    store->failsWrites = true;
    EXPECT_FALSE(await(s->save()));
    EXPECT_EQ(s->saver().error(),
              "Saved to the library, but not on this device. Keep this editor open and retry saving. disk full");
    EXPECT_TRUE(s->saver().remoteID());
    EXPECT_TRUE(s->hasChanges());
    store->failsWrites = false;
    // Workout and visibility equal what the library already took, so this retry goes straight to
    // the local store. The publish count stays at two and no update is sent.
    ASSERT_TRUE(await(s->save()));
    EXPECT_FALSE(s->saver().error());
    EXPECT_EQ(publishes(), 2) << "one refused, one published; the retry wrote locally only";
    EXPECT_EQ(updates(), 0);
    EXPECT_FALSE(s->hasChanges());

    // The session itself refuses, before the save model runs, so no error text is set.
    auto nameless = open(WorkoutEditorRequest {}, false);
    nameless->add(DeskBlockPreset::steady);
    EXPECT_FALSE(await(nameless->save())) << "no name: refused before anything happens";
    EXPECT_FALSE(nameless->saver().error());

    // A writer without an identity fails before a request is sent; the reason appears behind the
    // usual prefix.
    auto anonymous = open(WorkoutEditorRequest {}, true, false);
    anonymous->setName("No identity");
    anonymous->add(DeskBlockPreset::steady);
    EXPECT_FALSE(await(anonymous->save()));
    EXPECT_EQ(anonymous->saver().error(),
              "Could not save workout. Your installation identity is unavailable. Reopen tarvik and try again.");

    // Without a writer the same disk failure gets the plain prefix, since there is no library copy
    // to mention. The store is shared by the whole test, so its failure flag has to be cleared
    // before the last save.
    auto offline = open(WorkoutEditorRequest {}, false);
    offline->setName("Local only");
    offline->add(DeskBlockPreset::steady);
    store->failsWrites = true;
    EXPECT_FALSE(await(offline->save()));
    EXPECT_EQ(offline->saver().error(), "Could not save workout. disk full");
    store->failsWrites = false;
    ASSERT_TRUE(await(offline->save()));
    EXPECT_FALSE(offline->saver().remoteID());
    EXPECT_EQ(offline->saveTitle(), "Save workout");
}

TEST_F(WorkoutSaveModelTest, EditsMadeWhileSavingStayUnsaved)
{
    auto s = open(WorkoutEditorRequest {}, true);
    s->setName("Busy");
    s->add(DeskBlockPreset::steady);
    // The save runs at once up to its library request, so the session is already busy when the
    // call returns, before anything is awaited.
    auto saving = s->save();
    EXPECT_TRUE(s->isSaving());
    EXPECT_FALSE(s->canSave());
    EXPECT_FALSE(await(s->save())) << "one save at a time";
    // The save took its workout by value, so this ramp is not part of it. The stored workout has
    // one block, and the session still has changes against what was saved.
    s->add(DeskBlockPreset::ramp);
    // The task is moved into await() because it cannot be copied.
    EXPECT_TRUE(await(std::move(saving)));
    EXPECT_TRUE(s->hasChanges());
    EXPECT_EQ(repository->load().at(0).workout.blocks.size(), 1u);
}

} // namespace
} // namespace tarvik
