// The trainer step's device rows lead with the picture of what they are: the sensors with their
// icons, a controller with its platform symbol, smaller, each drawn as itself.

#include "Testing/QmlViewHost.h"
#include "onboarding/FirstRideDeviceRow.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(OnboardingDeviceRowView, EachKindOfDeviceLeadsWithItsOwnPicture)
{
    struct Case {
        const char* type;
        const char* icon;
        const char* symbol;
        double size;
    };
    const Case cases[] = {
        {"trainer", "trainer", "", 18},
        {"heartRate", "heart-rate", "", 18},
        {"controller", "", "gamecontroller.fill", 15},
    };
    // As the trainer step hands them: a typed list of rows.
    QList<FirstRideDeviceRow> rows;
    for (const auto& c : cases) {
        FirstRideDeviceRow row;
        row.id = QString::fromLatin1(c.type);
        row.name = QStringLiteral("Device");
        row.type = QString::fromLatin1(c.type);
        row.state = QStringLiteral("found");
        rows.append(row);
    }
    QmlViewHost view;
    ASSERT_TRUE(view.load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Onboarding
        Rectangle {
            id: root
            required property var rows
            width: 420; height: 200
            color: DarkDesk.panel2
            Column {
                width: parent.width
                Repeater {
                    model: root.rows
                    DeskOnboardingDeviceRow { width: parent.width; devices: null }
                }
            }
        })",
                          {420, 200}, {{QStringLiteral("rows"), QVariant::fromValue(rows)}}))
        << view.errors.toStdString();
    view.settle();
    const auto icons = view.items("deviceSymbol");
    ASSERT_EQ(icons.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(icons[i]->property("name").toString(), QString::fromLatin1(cases[i].icon));
        EXPECT_EQ(icons[i]->property("symbol").toString(), QString::fromLatin1(cases[i].symbol));
        EXPECT_TRUE(icons[i]->property("known").toBool());
        EXPECT_EQ(icons[i]->property("size").toDouble(), cases[i].size);
    }
    view.grabBoth(QStringLiteral("onboarding-device-rows"));
}

} // namespace
} // namespace tarvik::testing
