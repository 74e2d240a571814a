/*
 * Builds an AppModel over in-memory storage, a fake trainer and a manual clock, so tests decide
 * when time passes. The models a test makes share one space, one backend and one scheduler, so
 * what one of them stores can be read by the next. Values put in the store before make() are there
 * when the model is built.
 */
#pragma once

// One rider's app model over an in-memory space and virtual time, for the app model's tests.

#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/VelmoraTransportError.h"
#include "localbackend/LocalAccounts.h"

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppScreen.h"
#include "devices/DemoDeviceTrainerService.h"
#include "foundation/Json.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/recording/cache/HistoryCache.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "training/UserDefaultsFTPRepository.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace tarvik {

class AppModelTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    std::shared_ptr<AppModel> make()
    {
        auto environment = environments(space, backend);
        // Left null, the environment keeps its own fake trainer; a test that wants another must
        // set it before make().
        if (trainer)
            environment.trainer = trainer;
        return AppModel::make(environment, backend);
    }
    void advance(double seconds)
    {
        scheduler->advance(seconds);
        // Moving the clock does not run the Qt event loop, so events posted meanwhile are
        // delivered here.
        QCoreApplication::processEvents();
    }
    KeyValueStore& store() { return *space.store; }
    void recordFTP(int watts) { UserDefaultsFTPRepository(space.store).record(watts, Date(1000)); }
    void signIn(const AppModel& model, const std::string& email = "anna@example.com")
    {
        // The user id stays "anna" whatever the email, so two emails still mean one account.
        model.velmoraSync().acceptSession({"token", "anna", email}, std::nullopt);
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    // Must stay declared after the scheduler: it copies that pointer and dereferences it to build
    // its library.
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<VelmoraClient> backend = testing_support::unconfiguredClient();
    std::shared_ptr<TrainerService> trainer;
};

} // namespace tarvik
