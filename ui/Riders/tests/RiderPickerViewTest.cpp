// The rider picker alone in a window over rider accounts in memory: a tile per rider in registry
// order with its name, its status line and its lock, the add tile, and no lifted avatar while no
// tile is chosen. Grabbed in both looks.

#include "Testing/QmlViewHost.h"
#include "Testing/TestAccounts.h"

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

class RiderPickerViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto ana = rider("ana", "1234", "Ana Lopes");
        auto ben = rider("ben");
        accounts.make({ana, ben});
        accounts.waitForRegistry();
        ASSERT_TRUE(view.load(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Riders
            Rectangle {
                id: root
                required property QtObject accounts
                color: VelmoraPalette.canvas
                RiderPickerView { objectName: "picker"; anchors.fill: parent; accounts: root.accounts }
            })",
                              {900, 620}, {{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(accounts.accounts.get())}}))
            << view.errors.toStdString();
        accounts.advance(1);
        view.settle();
    }

    TestAccounts accounts;
    QmlViewHost view;
};

TEST_F(RiderPickerViewTest, EachRiderHasATileWithItsNameAndLockBesideTheAddTile)
{
    for (const QString& warning : view.warnings)
        ADD_FAILURE() << warning.toStdString();
    auto* ana = view.visibleItem("riderTile_ana");
    auto* ben = view.visibleItem("riderTile_ben");
    ASSERT_NE(ana, nullptr);
    ASSERT_NE(ben, nullptr);
    EXPECT_LT(ana->mapToScene({0, 0}).x(), ben->mapToScene({0, 0}).x()) << "registry order";
    const auto text = [](QQuickItem* tile, const char* name) {
        auto* item = QmlViewHost::itemIn(tile, name);
        return item ? item->property("text").toString() : QString();
    };
    EXPECT_EQ(text(ana, "riderName"), QStringLiteral("Ana Lopes"));
    EXPECT_EQ(text(ana, "riderStatus"), QStringLiteral("Sign in again"));
    EXPECT_NE(QmlViewHost::itemIn(ana, "riderLock"), nullptr);
    EXPECT_TRUE(QmlViewHost::itemIn(ana, "riderLock")->isVisible());
    EXPECT_FALSE(QmlViewHost::itemIn(ben, "riderLock")->isVisible());
    EXPECT_NE(view.visibleItem("addRiderTile"), nullptr);
    EXPECT_FALSE(view.visibleItem("liftedAvatar"));
    view.grabBoth(QStringLiteral("rider-picker"));
}

} // namespace
} // namespace tarvik::testing
