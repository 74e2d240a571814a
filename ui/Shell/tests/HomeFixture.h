#pragma once

#include "Home/DesktopHomeLogic.h"
#include "ShellFixture.h"

#include "app/testing/AppEnvironmentTestFixture.h"
#include "foundation/InMemoryKeyValueStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvik::testing {

// The opened rider's window with the home on screen: Ana, onboarded, signed in and ready, on
// virtual time.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An onboarded rider: the launch steps that run in virtual time keep the home.
        auto store = std::make_shared<InMemoryKeyValueStore>();
        store->write(AppModel::onboardingCompletedKey, "true");
        accounts.stores["ana"] = store;
        auto& riders = accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        main = std::make_unique<ShellWindow>(riders);
        main->settle();
        takeHome();
    }
    // The home on screen now: the launch steps that run in virtual time may make it anew.
    void takeHome()
    {
        model = accounts.model();
        ASSERT_NE(main->visibleItem("homeView"), nullptr);
        logic = qobject_cast<DesktopHomeLogic*>(main->item("homeView")->property("homeLogic").value<QObject*>());
        ASSERT_NE(logic, nullptr);
        ASSERT_NE(logic->shell(), nullptr);
    }

    // The window saved as `name`-light.png and `name`-dark.png, back in the light look after.
    void grabBoth(const QString& name)
    {
        for (const char* choice : {"light", "dark"}) {
            main->appearanceSettings().setChoice(QString::fromLatin1(choice));
            main->settle();
            main->saveImage(name + "-" + choice + ".png");
        }
        main->appearanceSettings().setChoice(QStringLiteral("light"));
        main->settle();
    }

    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
    DesktopHomeLogic* logic = nullptr;
};

} // namespace tarvik::testing
