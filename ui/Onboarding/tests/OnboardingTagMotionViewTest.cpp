// The rider's tag and live numbers beside the warm-up's avatar, on virtual time: the group fades in
// as the world comes, the tag moves with the avatar as it sets off and the numbers fade in with it,
// each an ease-out of 0.4 s.

#include "Testing/TestAccounts.h"
#include "Testing/TimedViewTest.h"
#include "app/AppModel.h"
#include "onboarding/RideWarmUp.h"
#include "onboarding/OnboardingRoller.h"

#include <vector>

namespace tarvik::testing {
namespace {

// The kit's ease-out (a cubic Bézier through 0,0 0.58,1) at `x` in 0...1.
double easeOut(double x)
{
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        const double t = (lo + hi) / 2;
        const double bx = 3 * (1 - t) * t * t * 0.58 + t * t * t;
        (bx < x ? lo : hi) = t;
    }
    const double t = (lo + hi) / 2;
    return 3 * (1 - t) * (1 - t) * t * 0 + 3 * (1 - t) * t * t * 1 + t * t * t;
}

class OnboardingTagMotion : public TimedViewTest {
protected:
    void SetUp() override
    {
        TimedViewTest::SetUp();
        testAccountsApplication();
        accounts.make({rider("ana", std::nullopt, "Ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        warmUp = RideWarmUp::make(75, std::shared_ptr<const Clock>(accounts.scheduler, &accounts.scheduler->clock()));
        ASSERT_NE(warmUp, nullptr) << "the first-ride course loads";
        // A beat that never stops keeps the animation driver running, so every animation counts
        // from the virtual frame it starts on.
        ASSERT_TRUE(load("import QtQuick\nimport Tarvik.Onboarding\n",
                         "Item {\n"
                         "  property QtObject model\n"
                         "  property QtObject warm\n"
                         "  DesktopOnboardingView { anchors.fill: parent; appModel: parent.model; warmUp: parent.warm }\n"
                         "  Item { NumberAnimation on x { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }\n"
                         "}",
                         {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)},
                          {QStringLiteral("warm"), QVariant::fromValue<QObject*>(warmUp.get())}}));
        run(0.1);
    }
    void TearDown() override
    {
        delete view;
        view = nullptr;
        TimedViewTest::TearDown();
    }
    // Samples `read` at each time (seconds after now) and checks it against the ease-out from
    // `from` to `to` over 0.4 s, a frame's lag allowed.
    void expectEaseOut(const std::function<double()>& read, double from, double to)
    {
        double at = 0;
        for (const double t : {0.064, 0.16, 0.288, 0.5}) {
            run(t - at);
            at = t;
            const double early = easeOut(std::clamp((t - 0.032) / 0.4, 0.0, 1.0));
            const double late = easeOut(std::clamp(t / 0.4, 0.0, 1.0));
            const double reached = (read() - from) / (to - from);
            EXPECT_GE(reached, early - 0.03) << t << " s";
            EXPECT_LE(reached, late + 0.03) << t << " s";
        }
    }

    TestAccounts accounts;
    AppModel* model = nullptr;
    std::unique_ptr<RideWarmUp> warmUp;
};

TEST_F(OnboardingTagMotion, TheTagAndNumbersFollowTheAvatarOnAnEaseOutOfFourTenths)
{
    QQuickItem* tag = find("riderTag");
    QQuickItem* stats = find("riderStats");
    ASSERT_TRUE(tag && stats);
    QQuickItem* group = tag->parentItem();
    ASSERT_DOUBLE_EQ(group->opacity(), 0) << "no tag before the world is there";
    warmUp->setWorldReady(true);
    expectEaseOut([&] { return group->opacity(); }, 0, 1);

    EXPECT_FALSE(stats->isVisible()) << "no numbers while the avatar stands";
    const double standingY = tag->y();
    TrainerSample sample;
    sample.powerWatts = 180;
    sample.cadenceRPM = 88;
    warmUp->roller().tick(sample, true);
    ASSERT_FALSE(warmUp->roller().paused()) << "the avatar sets off";
    const double ridingY = window.height() * (0.483 - 0.468) + standingY;
    expectEaseOut([&] { return stats->opacity(); }, 0, 1);
    EXPECT_NEAR(tag->y(), ridingY, 0.5);
}

TEST_F(OnboardingTagMotion, TheTagMovesWithTheAvatarAsItSetsOff)
{
    QQuickItem* tag = find("riderTag");
    ASSERT_TRUE(tag);
    warmUp->setWorldReady(true);
    run(0.5);
    const double standingY = tag->y();
    TrainerSample sample;
    sample.powerWatts = 180;
    sample.cadenceRPM = 88;
    warmUp->roller().tick(sample, true);
    ASSERT_FALSE(warmUp->roller().paused());
    expectEaseOut([&] { return tag->y(); }, standingY, standingY + window.height() * (0.483 - 0.468));
}

} // namespace
} // namespace tarvik::testing
