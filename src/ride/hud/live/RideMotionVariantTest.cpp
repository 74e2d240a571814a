/*
 * Checks that a motion survives the trip through its variant with pause and distance alone, and
 * that a plain map reads as that same motion.
 */
#include "ride/hud/live/RideMotionVariant.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace tarvik {
namespace {

RideMotion gliding(double elapsedTo)
{
    RideMotion m;
    m.elapsed = RideTween {10, elapsedTo, Date(100)};
    m.distance = RideTween {500, 510, Date(100)};
    m.paused = true;
    return m;
}

TEST(RideMotionVariant, TheViewsGetThePauseAndTheDistanceGlideAndHandThemBack)
{
    const QVariant value = RideMotionVariant::toVariant(gliding(11));
    ASSERT_EQ(value.metaType(), QMetaType::fromType<RideMotionValue>());
    const auto back = RideMotionVariant::fromVariant(value);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->paused);
    EXPECT_EQ(back->distance, (RideTween {500, 510, Date(100)}));
    EXPECT_FALSE(back->elapsed) << "the gliding views follow distance only";
    // toVariant leaves the elapsed tween out, so ends of 11 and 12 pack into equal values.
    EXPECT_EQ(value, RideMotionVariant::toVariant(gliding(12))) << "a new clock alone changes nothing they show";
}

TEST(RideMotionVariant, APlainObjectOfAViewOfItsOwnReadsTheSameAndNothingIsNoMotion)
{
    const QVariantMap plain {{"paused", true},
                             {"distance", QVariantMap {{"from", 500}, {"to", 510}, {"start", 100}}}};
    EXPECT_EQ(RideMotionVariant::fromVariant(plain), RideMotionVariant::fromVariant(RideMotionVariant::toVariant(gliding(11))));
    EXPECT_FALSE(RideMotionVariant::fromVariant(QVariant()));
    // Unlike QVariant(), this variant is valid but null, so it needs the isNull check.
    EXPECT_FALSE(RideMotionVariant::fromVariant(QVariant::fromValue(nullptr)));
    EXPECT_FALSE(RideMotionVariant::fromVariant(QVariantMap {}));
}

} // namespace
} // namespace tarvik
