#pragma once

// One page of the home alone in a desktop-sized window over the opened rider's home logic, the
// way the home's sections show it, with the modal layer its sheets show in.

#include "Home/DesktopHomeLogic.h"
#include "Testing/TestAccounts.h"
#include "Testing/ViewWindow.h"

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "foundation/InMemoryKeyValueStore.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvik::testing {

// Ana, onboarded, signed in and ready, on virtual time; her backend is `accounts.backend` (not
// configured unless the test sets one before SetUp, so loads and changes fail).
class HomePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        auto store = std::make_shared<InMemoryKeyValueStore>();
        store->write(AppModel::onboardingCompletedKey, "true");
        accounts.stores["ana"] = store;
        auto& riders = accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        accounts.waitForRegistry();
        riders.select("ana", std::nullopt);
        accounts.advance(0);
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        home.setAccountsObject(&riders);
        home.setAppModelObject(model);
        ASSERT_NE(home.shell(), nullptr);
        main = std::make_unique<ViewWindow>();
    }
    void TearDown() override
    {
        // The view first: its bindings must not outlive the home they read.
        main.reset();
    }

    // Shows the page `type` of the QML module `module` (a type whose `home` is the home's logic)
    // in a window of `size`.
    void showPage(const std::string& module, const std::string& type, QSize size = {1440, 900})
    {
        const std::string qml = "import QtQuick\nimport Tarvik.Design\nimport Tarvik.Home\nimport " + module + "\n" +
                                "Rectangle {\n    id: root\n    required property DesktopHomeLogic home\n    color: Desk.bg\n    " + type +
                                " { anchors.fill: parent; home: root.home }\n"
                                "    DeskModalLayer { anchors.fill: parent; center: root.home.modal }\n}\n";
        ASSERT_TRUE(main->host.load(QByteArray::fromStdString(qml), size,
                                    {{QStringLiteral("home"), QVariant::fromValue<QObject*>(&home)}}))
            << main->host.errors.toStdString();
    }
    // The window saved as `name`-light.png and `name`-dark.png, back in the light look after.
    void grabBoth(const QString& name) { main->host.grabBoth(name); }

    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    AppModel* model = nullptr;
    DesktopHomeLogic home;
    DesktopHomeLogic* logic = &home;
    std::unique_ptr<ViewWindow> main;
};

} // namespace tarvik::testing
