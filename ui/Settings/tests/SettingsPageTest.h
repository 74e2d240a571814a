#pragma once

// The settings page alone in a window over the opened rider's app model and home logic, its
// sheets in the home's modal centre and the account pane handed in as the shell hands it.

#include "SettingsViewLogic.h"

#include "Testing/HomePageTest.h"
#include "Testing/ShownItems.h"

#include "foundation/InMemoryKeyValueStore.h"

#include <QQuickItem>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace tarvik::testing {

inline const QString refusal = QStringLiteral("Zone limits must be positive, increasing whole numbers with a name for each zone.");

class SettingsPageTest : public HomePageTest {
protected:
    void SetUp() override
    {
        // The app-wide settings the Sound page writes, kept in memory.
        accounts.adjustEnvironment = [this](AppEnvironment& environment) { environment.standardSettings = standard; };
        HomePageTest::SetUp();
    }
    // Shows the page on `pane` (empty: the page's own first pane), or switches the shown page to it.
    void open(const QString& pane)
    {
        if (!main->host.root) {
            ASSERT_TRUE(main->host.load(page, {1440, 900},
                                        {{QStringLiteral("home"), QVariant::fromValue<QObject*>(&home)}, {QStringLiteral("opening"), pane}}))
                << main->host.errors.toStdString();
        }
        main->host.root->setProperty("opening", pane);
        main->settle();
        ASSERT_NE(main->visibleItem("settingsView"), nullptr);
    }
    QString selectedPane() const
    {
        QQuickItem* view = main->visibleItem("settingsView");
        auto* logic = view ? qobject_cast<SettingsViewLogic*>(view->property("logic").value<QObject*>()) : nullptr;
        return logic ? logic->pane() : QString();
    }
    // Types `text` over a field as a rider would: into the focused field, then Return.
    void typeOver(QQuickItem* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        field->setProperty("text", text);
        main->key(Qt::Key_Return);
    }
    QQuickItem* card(const char* name) const { return main->visibleItem(name); }

    std::shared_ptr<KeyValueStore> standard = std::make_shared<InMemoryKeyValueStore>();

private:
    static constexpr const char* page = R"(
import QtQuick
import Tarvik.Design
import Tarvik.Home
import Tarvik.Account
import Tarvik.Settings
Rectangle {
    id: root
    required property DesktopHomeLogic home
    property string opening: ""
    color: Desk.bg
    SettingsView {
        anchors.fill: parent
        appModel: root.home.appModel
        accounts: root.home.accounts
        opening: root.opening
        modal: root.home.modal
        accountPane: Component {
            DesktopAccountView {
                appModel: root.home.appModel
                riders: root.home.accounts
                modalCenter: root.home.modal
                ridingCard: Component { DeskRidingCard { appModel: root.home.appModel } }
            }
        }
    }
    DeskModalLayer { anchors.fill: parent; center: root.home.modal }
}
)";
};

} // namespace tarvik::testing
