#pragma once

// The settings page's view tests: an opened rider's home with the settings on screen.

#include "DeskNotifications.h"
#include "Settings/SettingsViewLogic.h"

#include "tests/HomeFixture.h"

#include "Testing/ShownItems.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

namespace tarvik::testing {

class SettingsViewTest : public HomeTest {
protected:
    void SetUp() override
    {
        // The app-wide settings the Sound page writes, kept in memory.
        accounts.adjustEnvironment = [this](AppEnvironment& environment) { environment.standardSettings = standard; };
        HomeTest::SetUp();
    }
    void open(const QString& pane)
    {
        DeskNotifications::shared().postOpenDesktopSettings(pane);
        main->settle();
        ASSERT_NE(main->visibleItem("settingsView"), nullptr);
    }
    QString selectedPane() const
    {
        QQuickItem* view = main->visibleItem("settingsView");
        auto* logic = view ? qobject_cast<SettingsViewLogic*>(view->property("logic").value<QObject*>()) : nullptr;
        return logic ? logic->pane() : QString();
    }

    std::shared_ptr<KeyValueStore> standard = std::make_shared<InMemoryKeyValueStore>();
};

} // namespace tarvik::testing
