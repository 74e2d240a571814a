#include "RootViewLogic.h"

#include "ShellFixture.h"
#include "ride/controller/ActiveRideController.h"

namespace tarvik {
namespace {

using testing::rider;
using testing::TestAccounts;

struct RootViewLogicTest : ::testing::Test {
    void SetUp() override
    {
        accounts.make({rider("ana")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
    }
    void signIn() { model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt); }

    TestAccounts accounts;
    AppModel* model = nullptr;
};

TEST_F(RootViewLogicTest, ContentFollowsThePhaseAndTheAccountCheck)
{
    signIn();
    const struct {
        AppModelPhase phase;
        bool checking;
        const char* content;
    } cases[] = {
        {AppModelPhase::loading, false, "loading"},
        {AppModelPhase::ready, false, "home"},
        {AppModelPhase::onboarding, true, "checkingAccount"},
        {AppModelPhase::onboarding, false, "onboarding"},
    };
    for (const auto& c : cases) {
        model->setPhase(c.phase);
        testing::setCheckingAccount(*model, c.checking);
        RootViewLogic logic;
        logic.setAccounts(accounts.accounts.get());
        EXPECT_EQ(logic.content(), QString::fromLatin1(c.content)) << c.content;
        EXPECT_FALSE(logic.showsSignInScreen());
        EXPECT_EQ(logic.loaded(), c.phase != AppModelPhase::loading);
    }
}

TEST_F(RootViewLogicTest, TheSignInStaysUntilTheArrivalHasCoveredTheWindow)
{
    model->setPhase(AppModelPhase::ready);
    RootViewLogic logic;
    logic.setAccounts(accounts.accounts.get());
    // No session at the first look: the sign-in shows, and an arrival is owed after it.
    EXPECT_TRUE(logic.showsSignIn());
    EXPECT_TRUE(logic.showsSignInScreen());
    EXPECT_FALSE(logic.showsSignInArrival());

    signIn();
    EXPECT_FALSE(logic.showsSignIn());
    EXPECT_TRUE(logic.showsSignInScreen());
    EXPECT_TRUE(logic.showsSignInArrival());
    EXPECT_FALSE(logic.showsHome());
    EXPECT_TRUE(logic.arrivalReady());

    logic.arrivalCovered();
    EXPECT_FALSE(logic.showsSignInScreen());
    EXPECT_TRUE(logic.showsHome());
    EXPECT_TRUE(logic.showsSignInArrival());

    logic.arrivalFinished();
    EXPECT_FALSE(logic.showsSignInArrival());
    EXPECT_TRUE(logic.showsHome());
}

TEST_F(RootViewLogicTest, ASessionLostDuringARideWaitsUntilTheRideIsIdle)
{
    signIn();
    model->activeRide().setStatus(ActiveRideController::Status::active);
    RootViewLogic logic;
    logic.setAccounts(accounts.accounts.get());
    model->velmoraSync().disconnect();
    EXPECT_FALSE(logic.showsSignInScreen());
    model->activeRide().setStatus(ActiveRideController::Status::idle);
    logic.refresh();
    EXPECT_TRUE(logic.showsSignInScreen());
}

TEST(RootViewLogic, AReplacedModelIsNeverReadAgain)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana"), rider("ben")});
    ASSERT_TRUE(riders.select("ana", std::nullopt));
    RootViewLogic logic;
    logic.setAccounts(&riders);
    ASSERT_TRUE(logic.hasModel());
    riders.requestPicker();
    // Going back to the open rider keeps the same model.
    ASSERT_TRUE(riders.select("ana", std::nullopt));
    EXPECT_TRUE(logic.hasModel());
    riders.requestPicker();
    ASSERT_TRUE(riders.select("ben", std::nullopt));
    EXPECT_FALSE(logic.hasModel());
    EXPECT_EQ(logic.sync(), nullptr);
    logic.refresh();
}

} // namespace
} // namespace tarvik
