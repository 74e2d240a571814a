// The library page when the shared library cannot be reached, through the real main window over
// the real rider accounts and models, with the library client talking to the local backend, which
// drops every library request: the page shows the house workouts the rider's cache keeps.

#include "JourneyFixture.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "foundation/Json.h"
#include "foundation/Sleep.h"
#include "library/LibraryCacheRepository.h"
#include "library/LibrarySync.h"
#include "library/RemoteLibraryRepository.h"
#include "library/WorkoutLibraryViewModel.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalLibrary.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik::testing {
namespace {

// The local backend reached without a socket, each answer a moment of virtual time late, as over
// a network: the request's task suspends before its answer comes.
class NetworkLate final : public UrlDataLoading {
public:
    NetworkLate(localbackend::LocalBackend& backend, std::shared_ptr<Scheduler> scheduler)
        : direct(std::make_shared<testing_support::DirectBackendLoader>(backend)), scheduler(std::move(scheduler))
    {
    }

    QCoro::Task<HttpReply> data(HttpRequest request) override
    {
        co_await sleepFor(*scheduler, 0.05);
        auto answer = direct->data(std::move(request));
        HttpReply reply = co_await answer;
        co_return reply;
    }

private:
    std::shared_ptr<UrlDataLoading> direct;
    std::shared_ptr<Scheduler> scheduler;
};

// Ana's app whose shared library is the local backend's, with six house workouts in her cache
// from an earlier launch.
struct OfflineLibrary : SignedInRiderApp {
    OfflineLibrary() : SignedInRiderApp({.folder = "library-offline-"})
    {
        library = std::make_shared<RemoteLibraryRepository>(QUrl(backend.get<localbackend::LocalLibrary>().baseURL()),
                                                            std::make_shared<NetworkLate>(backend, accounts.scheduler));
        adjust = [this](AppEnvironment& environment, const RiderSpace&) {
            environment.remoteLibrary = library;
            environment.libraryWriter = library;
        };
        Json rows = Json::array();
        for (int i = 1; i <= 6; ++i) {
            Workout workout;
            workout.name = "House " + std::to_string(i);
            workout.blocks = {WorkoutBlock::steady(300.0 * i, 0.6)};
            rows.push_back(Json {{"id", "house-" + std::to_string(i)}, {"content", ZWOCodec::encode(workout)}, {"author", LibrarySync::houseAuthor}, {"like_count", 0}, {"starts_24h", 0}});
        }
        store->write(LibraryCacheRepository::key, json::encode(rows));
    }

    std::shared_ptr<RemoteLibraryRepository> library;
};

TEST(LibraryOfflineJourney, TheCachedHouseWorkoutsShowWhileTheLibraryCannotBeReached)
{
    OfflineLibrary app;
    app.backend.fail("GET", QStringLiteral("library/workouts"), {.drop = true});
    app.open();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    app.run(2);
    ASSERT_TRUE(app.shows("desktopLibraryView"));
    EXPECT_TRUE(app.main->text("librarySearchPlaceholder").startsWith(QStringLiteral("Search 6 workouts")))
        << app.main->text("librarySearchPlaceholder").toStdString();
    for (int i = 1; i <= 6; ++i) {
        const std::string card = "workoutCard.remote:house-" + std::to_string(i);
        EXPECT_TRUE(app.shows(card.c_str())) << card;
    }
    std::vector<std::string> notices;
    for (QQuickItem* notice : app.main->items("libraryNotice"))
        notices.push_back(notice->property("message").toString().toStdString());
    EXPECT_EQ(notices, std::vector<std::string> {WorkoutLibraryViewModel::offlineText});
    app.main->saveImage(QStringLiteral("library-offline.png"));
}

} // namespace
} // namespace tarvik::testing
