// The riding card's four settings over a rider's app model: titles and ranges, the values they
// read (defaults when nothing or nonsense is stored) and what a save writes; and the sign-in
// page's providers, headings and invite gate.

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "app/DeskRidingSetting.h"
#include "app/DeskSignInFlow.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/courses/LocalRiderProfileRepository.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tarvik {
namespace {

using S = DeskRidingSetting;

// An app model over an in-memory rider store, driven by a hand-moved clock. The scheduler is
// declared before the environments because their initialiser takes it.
class DeskRidingSettingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, since the event processing below needs an application object.
        testApplication();
        model = AppModel::make(environments(space, testing_support::unconfiguredClient()), testing_support::unconfiguredClient());
        // The clock moves by nothing and Qt's queue is then drained, so work already due at the
        // start does not spill into the test.
        scheduler->advance(0);
        QCoreApplication::processEvents();
    }
    void TearDown() override { model->shutdown(); }
    std::optional<std::string> read(std::string_view key) { return space.store->read(key); }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<AppModel> model;
};

TEST_F(DeskRidingSettingTest, TitlesRangesAndTheDefaults)
{
    struct Case {
        S setting;
        std::string title;
        std::pair<int, int> range;
        int shown;
    };
    // The rows stand in the order of allRidingSettings, as the loop pairs them by index. The last
    // column is what a rider with nothing stored sees.
    const Case cases[] = {
        {S::shiftDifficulty, "Shifting difficulty", {50, 150}, 100},
        {S::climbs, "Climbs", {50, 150}, 100},
        {S::downhills, "Downhills", {0, 100}, 50},
        {S::steepest, "Steepest climb", {8, 20}, 20},
    };
    // Stops here when a setting is added without a row, before the loop could read past the table.
    ASSERT_EQ(std::size(cases), allRidingSettings.size());
    for (std::size_t i = 0; i < allRidingSettings.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(allRidingSettings[i], c.setting);
        EXPECT_EQ(title(c.setting), c.title);
        EXPECT_EQ(range(c.setting), c.range);
        EXPECT_EQ(percent(c.setting, *model), c.shown) << c.title;
    }
    // A stored factor below the range shows clamped; unreadable hills show the defaults.
    space.store->write(LocalRiderProfileRepository::shiftDifficultyKey, "0.456");
    space.store->write(LocalRiderProfileRepository::climbsKey, "steep");
    // percent does not limit what it reads: 0.456 alone would round to 46, so 50 shows that the
    // model has already raised the factor to the lower bound.
    EXPECT_EQ(percent(S::shiftDifficulty, *model), 50);
    EXPECT_EQ(percent(S::climbs, *model), 100);
    // Nothing was stored for downhills, so this is its own default beside the unreadable climbs.
    EXPECT_EQ(percent(S::downhills, *model), 50);
}

TEST_F(DeskRidingSettingTest, ASaveIsClampedKeepsTheOtherHillsAndSkipsTheCurrentValue)
{
    // 160 is cut to 150 and stored as 150 / 100, which is exactly 1.5, so comparing for equality
    // is sound.
    save(S::shiftDifficulty, 160, *model);
    EXPECT_EQ(model->shiftDifficulty(), 1.5);
    EXPECT_EQ(percent(S::shiftDifficulty, *model), 150);

    save(S::climbs, 120, *model);
    save(S::downhills, 30, *model);
    // The values are climbs, downhills and steepest. The second save kept the 1.2 of the first,
    // and the untouched steepest is still its default of 20 percent.
    EXPECT_EQ(model->hillFeel(), HillFeel(1.2, 0.3, 0.2));
    // 5 lies under the lower bound of 8, so 0.08 is kept.
    save(S::steepest, 5, *model);
    EXPECT_EQ(model->hillFeel(), HillFeel(1.2, 0.3, 0.08));

    // The value already shown writes nothing.
    space.store->remove(LocalRiderProfileRepository::descentsKey);
    // With the key gone downhills reads as its default of 50 again, so saving 50 equals the
    // current value. A write would bring the key back, which the next line rules out.
    save(S::downhills, 50, *model);
    EXPECT_FALSE(read(LocalRiderProfileRepository::descentsKey));
}

TEST(DeskSignInFlowTest, ProvidersHeadingsAndGateTitles)
{
    using P = DeskSignInFlow::Provider;
    // Raw texts are matched exactly, so the capitalised "Apple" names no provider.
    EXPECT_EQ(DeskSignInFlow::provider("apple"), P::apple);
    EXPECT_EQ(DeskSignInFlow::provider("review"), P::review);
    EXPECT_EQ(DeskSignInFlow::provider("Apple"), std::nullopt);
    EXPECT_TRUE(DeskSignInFlow::usesBrowser(P::google));
    EXPECT_FALSE(DeskSignInFlow::usesBrowser(P::email));
    EXPECT_EQ(DeskSignInFlow::heading(true), "Sign in again");
    EXPECT_EQ(DeskSignInFlow::heading(false), "Sign in");

    using A = VelmoraAccessAction;
    // Each button changes its text only for its own action: while joining is under way, the check
    // button keeps its resting title.
    EXPECT_EQ(DeskSignInFlow::joinTitle(std::nullopt), "Join the waitlist");
    EXPECT_EQ(DeskSignInFlow::joinTitle(A::joining), "Joining\u2026");
    EXPECT_EQ(DeskSignInFlow::checkTitle(A::joining), "Check again");
    EXPECT_EQ(DeskSignInFlow::checkTitle(A::checking), "Checking\u2026");
    EXPECT_EQ(DeskSignInFlow::checkTitle(std::nullopt), "Check again");
}

// The same rider's app model, for the sign-in gate's reading of the session.
class DeskSignInFlowGateTest : public DeskRidingSettingTest {};

// Walks through the three sources in rising priority: no session gives an empty e-mail, a session
// without an invite state lends its e-mail as not waitlisted, and an invite state given with the
// session replaces both.
TEST_F(DeskSignInFlowGateTest, TheInviteGateFollowsTheSession)
{
    auto& sync = model->velmoraSync();
    EXPECT_EQ(DeskSignInFlow::invite(sync), (VelmoraInviteState {"", false}));
    sync.acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    EXPECT_EQ(DeskSignInFlow::invite(sync), (VelmoraInviteState {"ana@example.com", false}));
    sync.acceptSession({"token", "ana", "ana@example.com"}, VelmoraInviteState {"ana@example.com", true});
    EXPECT_EQ(DeskSignInFlow::invite(sync), (VelmoraInviteState {"ana@example.com", true}));
}

} // namespace
} // namespace tarvik
