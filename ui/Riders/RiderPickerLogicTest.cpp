#include "RiderPickerLogic.h"

#include "Testing/GoldenRows.h"
#include "Testing/TestAccounts.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "app/RiderTileStat.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The picker over three riders: Ana Lopes with a PIN and signed out, Ben signed in, and Cy,
// signed in, who chose to show only the rides of this month. No one has ridden here yet, so no
// tile shows statistics.
class RiderPickerLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        auto ana = rider("ana", "1234", "Ana Lopes");
        auto ben = rider("ben");
        ben.signedIn = true;
        auto cy = rider("cy", std::nullopt, "Cy Ode");
        cy.signedIn = true;
        cy.tileStats = std::vector<RiderTileStat> {{RidingSummary::Period::month, RiderTileStat::Metric::rides}};
        accounts.make({ana, ben, cy});
        accounts.waitForRegistry();
        picker.setAccounts(accounts.accounts.get());
    }
    std::vector<std::string> ids() const
    {
        std::vector<std::string> out;
        for (const RiderTile& tile : picker.tiles())
            out.push_back(tile.id.toStdString());
        return out;
    }

    TestAccounts accounts;
    RiderPickerLogic picker;
};

TEST_F(RiderPickerLogicTest, EachRiderHasATileInRegistryOrder)
{
    expectRowsMatchGolden(QVariant::fromValue(picker.tiles()), "rider-picker-tiles");
    EXPECT_EQ(picker.tile(QStringLiteral("ben")), picker.tiles().at(1));
    EXPECT_TRUE(picker.tile(QStringLiteral("dee")).id.isEmpty());
    EXPECT_EQ(picker.columns(), 4) << "three riders and the add tile";
    picker.setMaxColumns(3);
    EXPECT_EQ(picker.columns(), 3);
}

TEST_F(RiderPickerLogicTest, ARiderWithoutAPINOpensAtOnce)
{
    EXPECT_TRUE(picker.requiresPIN(QStringLiteral("ana")));
    EXPECT_FALSE(picker.requiresPIN(QStringLiteral("ben")));
    EXPECT_FALSE(picker.requiresPIN(QStringLiteral("dee")));
    picker.choose(QStringLiteral("ben"));
    accounts.advance(0);
    ASSERT_NE(accounts.accounts->model(), nullptr);
    EXPECT_EQ(accounts.accounts->registry().activeID, std::optional<std::string>("ben"));
    EXPECT_TRUE(picker.tile(QStringLiteral("ben")).isCurrent);
    EXPECT_TRUE(picker.hasModel());
    // Back at the picker minutes later, the open rider reads as active now; the others as when
    // they were last opened.
    accounts.advance(150);
    picker.setAccounts(nullptr);
    picker.setAccounts(accounts.accounts.get());
    EXPECT_EQ(picker.tile(QStringLiteral("ben")).statusText.toStdString(), "now");
    EXPECT_NE(picker.tile(QStringLiteral("cy")).statusText.toStdString(), "now");
}

TEST_F(RiderPickerLogicTest, RemovingARiderAsksByNameAndTakesTheTileAway)
{
    EXPECT_EQ(picker.removeQuestion(QStringLiteral("ana")), QStringLiteral("Remove Ana Lopes from this computer?"));
    EXPECT_EQ(picker.removeQuestion(QStringLiteral("ben")), QStringLiteral("Remove ben from this computer?"));
    QSignalSpy tiles(&picker, &RiderPickerLogic::tilesChanged);
    picker.removeRider(QStringLiteral("cy"));
    for (int i = 0; i < 20 && ids().size() == 3; ++i)
        accounts.advance(0.1);
    EXPECT_EQ(ids(), (std::vector<std::string> {"ana", "ben"}));
    EXPECT_GE(tiles.count(), 1);
    EXPECT_TRUE(picker.error().isEmpty());
}

} // namespace
} // namespace tarvik::testing
