// The rider picker alone in a window over rider accounts in memory: a tile per rider in registry
// order with its name, its status line and its lock, the add tile, and no lifted avatar while no
// tile is chosen. Grabbed in both looks.

#include "Testing/QmlViewHost.h"
#include "Testing/TestAccounts.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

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

// How far a pixel has moved between two grabs, summed over its channels.
int moved(const QImage& before, const QImage& after, QPointF at)
{
    const QColor a = before.pixelColor(at.toPoint()), b = after.pixelColor(at.toPoint());
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST_F(RiderPickerViewTest, TheHoveredRidersAvatarGlowsInItsColourFadingOutwardFromItsRing)
{
    auto* tile = view.visibleItem("riderTile_ben");
    ASSERT_NE(tile, nullptr);
    auto* avatar = QmlViewHost::itemIn(tile, "riderAvatar");
    ASSERT_NE(avatar, nullptr);
    const qreal size = avatar->width();
    const QPointF centre = avatar->mapToScene({size / 2, size / 2});
    // Below the badge, above the name line, at growing distances from the ring.
    const auto below = [&](qreal distance) { return centre + QPointF(0, size / 2 + distance); };

    const QImage resting = view.window->grabWindow();
    QTest::mouseMove(view.window.get(), tile->mapToScene({tile->width() / 2, tile->height() / 2}).toPoint());
    view.settle();
    const QImage hovered = view.window->grabWindow();
    const int near = moved(resting, hovered, below(2)), middle = moved(resting, hovered, below(8)),
              far = moved(resting, hovered, below(14));
    EXPECT_GE(near, 10) << "the glow shows right outside the ring";
    EXPECT_GT(near, middle + 4) << "and fades outward, as light from the ring does";
    EXPECT_GT(middle, far);
    // Towards the rider's own colour: each channel moves the way the ring's colour lies from the page.
    const QColor page = resting.pixelColor(below(2).toPoint()), glow = hovered.pixelColor(below(2).toPoint());
    const QColor ring = avatar->property("primary").value<QColor>();
    const int towards = (glow.red() - page.red()) * (ring.red() - page.red()) + (glow.green() - page.green()) * (ring.green() - page.green()) +
                        (glow.blue() - page.blue()) * (ring.blue() - page.blue());
    EXPECT_GT(towards, 0) << "in the rider's own colour";
    view.grabBoth(QStringLiteral("rider-picker-hovered"));

    QTest::mouseMove(view.window.get(), QPoint(4, 4));
    view.settle();
    EXPECT_LE(moved(resting, view.window->grabWindow(), below(2)), 2) << "gone when the pointer leaves";
}

} // namespace
} // namespace tarvik::testing
