// The feedback form's logic over the rider accounts: who a signed-in rider's report comes from, the
// message counter and the 5,000 limit in characters as the rider counts them, the origin that a
// request brings and a close spends, and no form without riders.
#include "FeedbackWindowLogic.h"

#include "Testing/TestAccounts.h"

#include "diagnostics/live/FeedbackWindowRequest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

class FeedbackFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        FeedbackWindowRequest::shared().clear();
        RiderProfile ana = rider("ana", std::nullopt, "Ana Lopes");
        ana.signedIn = true;
        auto& riders = accounts.make({ana});
        accounts.waitForRegistry();
        riders.select("ana", std::nullopt);
        accounts.advance(0);
        logic.setProperty("accounts", QVariant::fromValue<QObject*>(&riders));
    }
    void TearDown() override { FeedbackWindowRequest::shared().clear(); }
    TestAccounts accounts;
    FeedbackWindowLogic logic;
};

TEST_F(FeedbackFormTest, TheFormComesFromTheOpenRiderByNameAndAddress)
{
    ASSERT_NE(logic.model(), nullptr);
    EXPECT_EQ(logic.senderText(), QStringLiteral("Ana Lopes (ana@example.com)"));
    EXPECT_EQ(logic.counter(), QStringLiteral("0 / 5000"));
    EXPECT_FALSE(logic.overLimit());
    EXPECT_TRUE(logic.signedOutNote().startsWith(QStringLiteral("Feedback comes from your tarvik account so we can reply.")));
}

// The limit is on characters as seen: 5,000 flags are within it though they take 20,000 units.
TEST_F(FeedbackFormTest, TheCounterAndTheLimitCountCharactersNotBytes)
{
    QSignalSpy form(&logic, &FeedbackWindowLogic::formChanged);
    QString flags;
    for (int i = 0; i < 5000; ++i)
        flags += QString::fromUtf8("\xF0\x9F\x87\xB5\xF0\x9F\x87\xB9");
    logic.model()->setMessage(flags.toStdString());
    EXPECT_GE(form.count(), 1);
    EXPECT_EQ(logic.counter(), QStringLiteral("5000 / 5000"));
    EXPECT_FALSE(logic.overLimit());
    logic.model()->setMessage((flags + QStringLiteral("!")).toStdString());
    EXPECT_EQ(logic.counter(), QStringLiteral("5001 / 5000"));
    EXPECT_TRUE(logic.overLimit());
}

// A trainer problem's text shows on the form; a later request moves the form to its origin; the
// window's close spends the request so the next plain opening shows none.
TEST_F(FeedbackFormTest, ARequestsOriginShowsUntilTheWindowCloses)
{
    EXPECT_TRUE(logic.originDetail().isEmpty());
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, "The trainer did not answer."});
    ASSERT_TRUE(logic.model()->origin());
    EXPECT_EQ(logic.originDetail(), QStringLiteral("The trainer did not answer."));
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}});
    EXPECT_EQ(logic.model()->origin()->title(), "About your last ride");
    EXPECT_TRUE(logic.originDetail().isEmpty()) << "only a trainer problem has a detail to show";
    logic.windowClosed();
    EXPECT_FALSE(FeedbackWindowRequest::shared().origin());
}

TEST(FeedbackWindowLogic, WithoutRidersThereIsNoFormToFill)
{
    testAccountsApplication();
    FeedbackWindowLogic logic;
    EXPECT_EQ(logic.model(), nullptr);
    EXPECT_TRUE(logic.senderText().isEmpty());
    EXPECT_EQ(logic.counter(), QStringLiteral("0 / 5000"));
    EXPECT_FALSE(logic.overLimit());
}

} // namespace
} // namespace tarvik::testing
