// A new rider's warm-up among the others, over the local backend's world relay, on virtual time:
// Ana is still in the first-ride onboarding on the demo trainer, with her simulated rides let in
// among the others; Bo rides the first-ride course from a computer of his own (a relay client
// here) and sees her there, where her warm-up avatar rolls. Once the onboarding has gone, so has
// the warm-up from the world.

#include "JourneyFixture.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "foundation/Json.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalWorldRelay.h"
#include "onboarding/OnboardingRoller.h"
#include "world_session/RideWithOthersSetting.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/URLWorldSocket.h"
#include "world_session/live/WorldSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvik::testing {
namespace {

// The backend's TLS server, which the world sockets reach for real, needs the application first.
struct ApplicationFirst {
    ApplicationFirst() { shellApplication(); }
};

class WarmUpSharedWorldJourney : public ::testing::Test, private ApplicationFirst, protected SignedInRiderApp {
protected:
    WarmUpSharedWorldJourney() : SignedInRiderApp({.folder = "warm-up-shared-world-", .onboarded = false}) {}
    ~WarmUpSharedWorldJourney() override { unsetenv("TarvikExtraCAFile"); }

    void SetUp() override
    {
        setenv("TarvikExtraCAFile", backend.caFile().c_str(), 1);
        rememberDemoTrainer();
        open();
        ASSERT_NE(model, nullptr);
        auto scheduler = accounts.scheduler;
        backend.get<localbackend::LocalWorldRelay>().clock = [scheduler] { return scheduler->now().unixSeconds() * 1000; };
        // Ana lets her simulated rides (the demo trainer's) in among the others.
        const auto& env = model->environment();
        (env.riderDefaults ? env.riderDefaults : env.store())->write(RideWithOthersSetting::simulationKey, "true");
    }

    // The event loop with its real sockets until `done`, for at most 20 s of wall time; virtual
    // time stands still meanwhile.
    template<class F>
    bool waitFor(F done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return done();
    }

    std::string signInBo()
    {
        const Json session = backend.get<localbackend::LocalAccounts>().newSession("bo@example.com");
        return session["token"].get<std::string>();
    }
};

TEST_F(WarmUpSharedWorldJourney, OtherRidersSeeTheNewRiderWhereHerWarmUpRolls)
{
    // The account's check comes first (at most 5 s), then the onboarding with its warm-up.
    for (int i = 0; i < 20 && !shows("onboardingView"); ++i)
        run(0.5, 0.5);
    ASSERT_TRUE(shows("onboardingView")) << model->property("screenContent").toString().toStdString();
    run(2, 0.5);
    ASSERT_TRUE(waitFor([this] { return model->rideSocial()->session().isConnected(); })) << "the warm-up joins the world";
    ASSERT_TRUE(model->rideSocial()->connectedTo());
    EXPECT_EQ(model->rideSocial()->connectedTo()->first, OnboardingRoller::courseID);

    const QSslConfiguration tls = URLWorldSocket::tls(backend.caFile());
    WorldSession bo(
        backend.baseURL(), [tls](const WorldUpgradeRequest& request) { return std::make_unique<URLWorldSocket>(request, tls); },
        *accounts.scheduler);
    bo.connect(OnboardingRoller::courseID, signInBo());
    // Ana's warm-up goes on telling the world where she is, twice a virtual second.
    ASSERT_TRUE(waitFor([this, &bo] {
        run(0.25, 0.25);
        return bo.isConnected() && bo.riderCount() == 1;
    })) << "Bo sees Ana on the course";

    // Her warm-up rolls on the demo trainer; Bo sees her moving along the course.
    run(8, 0.5);
    ASSERT_TRUE(waitFor([this, &bo] {
        run(0.25, 0.25);
        return bo.riderCount() == 1 && bo.riders().front().distanceMeters > 0;
    }));
    EXPECT_GT(bo.riders().front().speedMetersPerSecond, 0);
    bo.disconnect();
}

} // namespace
} // namespace tarvik::testing
