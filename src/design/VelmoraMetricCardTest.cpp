/*
 * Checks the metric defaults, then how a card overrides them, and last the sizes and colours of
 * the card surface. Cards are built with designated initialisers, so fields a case does not
 * mention keep their defaults. Expected texts and numbers are literals and must be updated with
 * the design.
 */
#include "design/VelmoraMetricCard.h"

#include "design/SystemColors.h"
#include "design/VelmoraPalette.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(VelmoraMetricKind, TableOfTitlesUnitsSymbolsAndTints)
{
    EXPECT_EQ(title(VelmoraMetricKind::heartRate), "Heart rate");
    EXPECT_EQ(unit(VelmoraMetricKind::duration), std::nullopt);
    EXPECT_EQ(unit(VelmoraMetricKind::speed), "km/h");
    EXPECT_EQ(symbol(VelmoraMetricKind::power), "bolt.fill");
    EXPECT_EQ(defaultTint(VelmoraMetricKind::heartRate), SystemColors::pink);
    EXPECT_EQ(defaultTint(VelmoraMetricKind::intensity), VelmoraPalette::brand);
    // Guards the number of kinds; a new one also needs a case in each of the four lookup
    // functions.
    EXPECT_EQ(allVelmoraMetricKinds.size(), 8u);
}

TEST(VelmoraMetricCard, TintAndUnit)
{
    // One card is changed step by step, so order matters: each tint check adds a setting that
    // outranks the ones already present. The colour stays set when warning is turned on, which
    // shows that warning wins over it.
    VelmoraMetricCard card {.kind = VelmoraMetricKind::heartRate, .value = "142"};
    EXPECT_EQ(card.tint(), SystemColors::pink);
    card.color = VelmoraPalette::brand;
    EXPECT_EQ(card.tint(), VelmoraPalette::brand);
    card.warning = true;
    EXPECT_EQ(card.tint(), SystemColors::orange);
    EXPECT_EQ(card.displayUnit(), "bpm");
    // An empty unit must come back as empty text, unlike the duration card below, which has no
    // unit at all.
    card.unit = "";
    EXPECT_EQ(card.displayUnit(), "");
    EXPECT_EQ((VelmoraMetricCard {.kind = VelmoraMetricKind::duration}.displayUnit()), std::nullopt);
}

TEST(VelmoraMetricCard, SpokenLabel)
{
    struct Case {
        VelmoraMetricCard card;
        const char* label;
    };
    // The cases cover a missing value, a zone badge with a target, a badge that is not a zone, a
    // hidden unit, a replaced title and a card with nothing to speak but its title. In the second
    // and third, the detail symbol alone decides whether "target" is spoken.
    const Case cases[] = {
        {{.kind = VelmoraMetricKind::power, .value = "\u2014"}, "Power, unavailable"},
        {{.kind = VelmoraMetricKind::power, .value = "245", .detail = "250 W", .detailSymbol = "target", .badge = "Z3"},
         "Power, Zone 3, 245 W, target 250 W"},
        {{.kind = VelmoraMetricKind::power, .value = "245", .detail = "avg", .badge = "Max"}, "Power, Max, 245 W, avg"},
        {{.kind = VelmoraMetricKind::power, .value = "245", .unit = ""}, "Power, 245"},
        {{.kind = VelmoraMetricKind::duration, .value = "1:02:03", .title = "Moving"}, "Moving, 1:02:03"},
        {{.kind = VelmoraMetricKind::cadence, .value = "", .unit = ""}, "Cadence"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.card.accessibilityLabel(), c.label);
}

TEST(VelmoraMetricCard, LayoutByProminence)
{
    // The minimum height depends on both prominence and detail, so each is varied here.
    EXPECT_DOUBLE_EQ(VelmoraMetricCard::layout(VelmoraMetricProminence::compact, false).minimumHeight, 72);
    EXPECT_DOUBLE_EQ(VelmoraMetricCard::layout(VelmoraMetricProminence::standard, true).minimumHeight, 102);
    const auto hero = VelmoraMetricCard::layout(VelmoraMetricProminence::hero, true);
    EXPECT_DOUBLE_EQ(hero.minimumHeight, 118);
    EXPECT_DOUBLE_EQ(hero.padding, 14);
    EXPECT_DOUBLE_EQ(hero.iconTileSize, 28);
    EXPECT_EQ(hero.valueFont, (FontSpec {"GeistMono-Bold", 38}));
    EXPECT_EQ(hero.unitFont, (FontSpec {"Geist-Medium", 15}));
    EXPECT_EQ(VelmoraMetricCard::layout(VelmoraMetricProminence::compact, true).valueFont,
              (FontSpec {"GeistMono-SemiBold", 20}));
    // A warning changes only the weight; the size stays 12.
    EXPECT_EQ(VelmoraMetricCard::detailFont(true), (FontSpec {"Geist-SemiBold", 12}));
    EXPECT_EQ(VelmoraMetricCard::detailFont(false), (FontSpec {"Geist-Medium", 12}));
}

TEST(VelmoraCardStyle, RadiusIsHeldAndTheHairlineFollowsTheScheme)
{
    // 18 is cut to 14, while 8 is already below the limit and passes through.
    EXPECT_DOUBLE_EQ(VelmoraCardStyle::cornerRadius(18), 14);
    EXPECT_DOUBLE_EQ(VelmoraCardStyle::cornerRadius(8), 8);
    // resolve(true) picks the second colour and opacity given to dynamic(), and resolve(false) the
    // first.
    EXPECT_EQ(VelmoraCardStyle::hairline().resolve(true), (DesignColor {0xffffff, 0.08}));
    EXPECT_EQ(VelmoraCardStyle::hairline().resolve(false), (DesignColor {0x000000, 0.06}));
    EXPECT_DOUBLE_EQ(VelmoraCardStyle::shadow().resolve(true).alpha, 0.12);
    EXPECT_DOUBLE_EQ(VelmoraCardStyle::shadow().resolve(false).alpha, 0.04);
    // Compared with a tolerance because products such as 26 × 0.52 = 13.52 are not exact in
    // binary.
    EXPECT_NEAR(VelmoraIconTile::symbolSize(26), 13.52, 1e-12);
    EXPECT_NEAR(VelmoraIconTile::cornerRadius(26), 7.02, 1e-12);
}

} // namespace
} // namespace tarvik
