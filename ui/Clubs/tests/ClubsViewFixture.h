#pragma once

#include "Home/DesktopHomeLogic.h"
#include "Testing/QmlViewHost.h"
#include "Testing/TestAccounts.h"

#include "app/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "app/RiderAccounts.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

#include <gtest/gtest.h>

namespace tarvik::testing {

// The window of one view, found through as the main window's tests find theirs: items by name
// anywhere under the window's content (the popups' overlay included), shown when they and all
// their parents are visible and not transparent.
class ViewWindow {
public:
    QQuickWindow* window() const { return host.window.get(); }
    QList<QQuickItem*> items(const char* objectName) const
    {
        QList<QQuickItem*> found;
        if (window())
            QmlViewHost::collect(window()->contentItem(), QString::fromLatin1(objectName), found);
        return found;
    }
    QQuickItem* item(const char* objectName) const
    {
        const auto found = items(objectName);
        return found.isEmpty() ? nullptr : found.first();
    }
    QQuickItem* visibleItem(const char* objectName) const
    {
        for (auto* found : items(objectName))
            if (shown(found))
                return found;
        return nullptr;
    }
    QString text(const char* objectName) const
    {
        auto* found = visibleItem(objectName);
        return found ? found->property("text").toString() : QString();
    }
    void settle() { host.settle(); }
    void click(QQuickItem* target) { host.click(target); }

    QmlViewHost host;
    QStringList& warnings = host.warnings;

private:
    static bool shown(QQuickItem* item)
    {
        for (auto* at = item; at; at = at->parentItem())
            if (!at->isVisible() || at->opacity() <= 0)
                return false;
        return true;
    }
};

// The clubs page alone in a desktop-sized window over the opened rider's home logic: Ana,
// onboarded, signed in and ready, on virtual time, her backend not configured (so loads and
// changes the backend would answer fail), with the modal layer the page's sheets show in.
class ClubsViewTest : public ::testing::Test {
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
        AppModel* model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        home.setAccountsObject(&riders);
        home.setAppModelObject(model);
        ASSERT_NE(home.shell(), nullptr);
        main = std::make_unique<ViewWindow>();
        ASSERT_TRUE(main->host.load(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Home
            import Tarvik.Clubs
            Rectangle {
                id: root
                required property DesktopHomeLogic home
                color: Desk.bg
                DesktopClubsView { anchors.fill: parent; home: root.home }
                DeskModalLayer { anchors.fill: parent; center: root.home.modal }
            })",
                                    {1440, 900}, {{QStringLiteral("home"), QVariant::fromValue<QObject*>(&home)}}))
            << main->host.errors.toStdString();
    }
    void TearDown() override
    {
        // The view first: its bindings must not outlive the home they read.
        main.reset();
    }

    // The window saved as `name`-light.png and `name`-dark.png, back in the light look after.
    void grabBoth(const QString& name) { main->host.grabBoth(name); }

    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    DesktopHomeLogic home;
    DesktopHomeLogic* logic = &home;
    std::unique_ptr<ViewWindow> main;
};

} // namespace tarvik::testing
