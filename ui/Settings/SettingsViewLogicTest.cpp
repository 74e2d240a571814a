/*
 * Checks the settings logic without a rider's app model: account matching through the static
 * function, the panes and switches in their no-model state, and how openings and tab choices
 * settle the selected pane. The tests that build a SettingsViewLogic call
 * testAccountsApplication() first, and each pane scenario gets a fresh object because an opening
 * can be spent only once.
 */
#include "SettingsViewLogic.h"

#include "Testing/GoldenRows.h"
#include "Testing/TestAccounts.h"
#include "foundation/Json.h"
#include "testing/GoldenFile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The empty pair must fail although both sides are equal; otherwise an account without an e-mail
// would match an unset review address.
TEST(SettingsViewLogic, OnlyTheReviewAccountMatchesWhateverItsCaseAndBlanks)
{
    const struct {
        const char* email;
        const char* review;
        bool matches;
    } cases[] = {
        {"review@example.com", "review@example.com", true},
        {"  Review@Example.COM\n", "review@example.com", true},
        {"review@example.com", " REVIEW@example.com ", true},
        {"ana@example.com", "review@example.com", false},
        {"", "", false},
        {"ana@example.com", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsViewLogic::isReviewAccount(c.email, c.review), c.matches) << c.email << " / " << c.review;
}

// Without a rider's model: every pane but Simulation, in tab order, titled as the tabs read.
TEST(SettingsViewLogic, OffersEveryPaneButSimulationWithoutTheReviewAccount)
{
    testing::testAccountsApplication();
    SettingsViewLogic logic;
    expectMatchesGolden(shownJson(QVariant::fromValue(logic.panes())), "settings/panes.json");
    EXPECT_FALSE(logic.offersSimulation());
    EXPECT_FALSE(logic.hasDemoDevices());
    EXPECT_TRUE(logic.demoLocked()) << "no model, no switch to flip";
    // With no demo service the call returns before its try block, so the switch stays off and no
    // error is recorded.
    logic.setDemoEnabled(true);
    EXPECT_FALSE(logic.demoEnabled());
    EXPECT_TRUE(logic.demoError().isEmpty());
}

// The page opens on the pane it was asked for once; a later opening value (the view rebinding)
// must not pull the rider away from the tab they chose, and names that are no pane change nothing.
TEST(SettingsViewLogic, TheOpeningPaneCountsOnceAndUnknownNamesAreIgnored)
{
    testing::testAccountsApplication();
    const struct {
        const char* name;
        std::vector<const char*> openings;
        const char* tab;
        const char* shown;
    } cases[] = {
        {"no opening", {}, nullptr, "account"},
        {"opens on updates", {"updates"}, nullptr, "updates"},
        {"an unknown opening stays on account", {"nowhere"}, nullptr, "account"},
        {"a second opening is ignored", {"updates", "display"}, nullptr, "updates"},
        {"an unknown first opening still uses the one chance", {"nowhere", "display"}, nullptr, "account"},
        {"a tab before the opening wins", {"updates"}, "display", "display"},
        {"an unknown tab keeps the pane", {}, "nowhere", "account"},
    };
    for (const auto& c : cases) {
        SettingsViewLogic logic;
        // The tab goes first: in the row that has both, setPane("display") spends the opening, so
        // the "updates" that follows is dropped.
        if (c.tab)
            logic.setPane(QString::fromLatin1(c.tab));
        for (const char* opening : c.openings)
            logic.setOpening(QString::fromLatin1(opening));
        EXPECT_EQ(logic.pane().toStdString(), c.shown) << c.name;
    }
}

TEST(SettingsViewLogic, ChoosingTheShownPaneAgainSignalsNothing)
{
    testing::testAccountsApplication();
    SettingsViewLogic logic;
    QSignalSpy pane(&logic, &SettingsViewLogic::paneChanged);
    // "account" is the initial selection, so even this first call is a repeat choice.
    logic.setPane(QStringLiteral("account"));
    EXPECT_EQ(pane.count(), 0);
    logic.setPane(QStringLiteral("sound"));
    // The first "sound" emits; this one finds it already selected and returns early, leaving the
    // count at 1.
    logic.setPane(QStringLiteral("sound"));
    EXPECT_EQ(pane.count(), 1);
}

} // namespace
} // namespace tarvik::testing
