/*
 * Tests the page bar's decisions against fixed expectations, then the FIT export against real
 * files. The bar tests are pure calls: presets and editors go in, and insets, menu actions,
 * summaries and button states come out. The undo test drives an editor through edit and undo, so
 * it also relies on the editor's idea of what counts as changed. The export tests share a fixture
 * that gives each test an empty temporary folder and removes it afterwards, even when a test has
 * taken away write permission.
 */
#include "ride/page/RideFITExport.h"
#include "ride/page/RidePageBar.h"
#include "ride/recording/FITExporter.h"

#include "ride/analysis/testing/RideTestRides.h"
#include "training/FitCrc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tarvik {
namespace {

using Action = RidePageBar::MenuItem::Action;

// Reduces a menu to its actions, so that a test can compare which items appear and in what order
// without repeating titles and flags.
std::vector<Action> actions(const std::vector<RidePageBar::MenuItem>& items)
{
    std::vector<Action> out;
    for (const auto& i : items)
        out.push_back(i.action);
    return out;
}

TEST(RidePageBarTest, InsetsKeepTheContentColumnAt1240)
{
    struct Case {
        double width;
        bool back;
        RidePageBar::Inset inset;
    };
    // The expected margins share what is left beyond 1240, but never fall below 84 leading and 36
    // trailing. At 1360 half the rest is 60, so only the trailing side grows; at 1408 it is 84 and
    // both sides match; at 1600 it is 180. With a back button both stay 36 whatever the width.
    for (const auto& c : std::vector<Case> {{0, false, {84, 36}}, {1000, false, {84, 36}}, {1312, false, {84, 36}}, {1360, false, {84, 60}}, {1408, false, {84, 84}}, {1600, false, {180, 180}}, {1600, true, {36, 36}}, {700, true, {36, 36}}})
        EXPECT_EQ(RidePageBar::inset(c.width, c.back), c.inset) << c.width;
    // The limit is exclusive: 1040 itself is no longer compact.
    EXPECT_TRUE(RidePageBar::compact(1039));
    EXPECT_FALSE(RidePageBar::compact(1040));
}

TEST(RidePageBarTest, TabMenusByKindOfPreset)
{
    const auto& summary = RidePagePreset::summary();
    EXPECT_EQ(actions(RidePageBar::tabMenu(summary, false, true, 3)), (std::vector {Action::customize, Action::removeTab}));
    // Reset appears only once the built-in differs from what was shipped, and it sits between the
    // two other items.
    EXPECT_EQ(actions(RidePageBar::tabMenu(summary, true, true, 3)),
              (std::vector {Action::customize, Action::reset, Action::removeTab}));
    // An id that is not built in makes this the rider's own preset, which gets a delete item in
    // place of remove.
    RidePagePreset own {"custom-1", "Tempo", summary.widgets, std::nullopt};
    const auto mine = RidePageBar::tabMenu(own, false, true, 3);
    EXPECT_EQ(actions(mine), (std::vector {Action::customize, Action::deletePreset}));
    EXPECT_TRUE(mine[1].destructive);
    EXPECT_TRUE(mine[1].enabled);
    // The last tab cannot go, but its item is shown disabled.
    EXPECT_FALSE(RidePageBar::tabMenu(own, false, true, 1)[1].enabled);
    // Without customising, the remove item stays in the menu but is disabled, even with three
    // tabs.
    EXPECT_FALSE(RidePageBar::tabMenu(summary, false, false, 3)[1].enabled);
    EXPECT_EQ(RidePageBar::tabMenu(summary, false, true, 3)[1].title, "Remove tab");
}

TEST(RidePageBarTest, GalleryOffersBuiltInsThatAddSomething)
{
    RidePagePresetStore::Saved saved;
    EXPECT_TRUE(RidePageBar::galleryBuiltIns(saved, false, true).empty());
    const auto offered = RidePageBar::galleryBuiltIns(saved, true, true);
    // Stops here on an empty list, as the loop below would otherwise pass without checking
    // anything.
    ASSERT_FALSE(offered.empty());
    for (const auto& p : offered)
        EXPECT_TRUE(std::find(saved.builtInTabs.begin(), saved.builtInTabs.end(), p.id) == saved.builtInTabs.end()) << p.id;
    for (const auto& p : RidePageBar::galleryBuiltIns(saved, true, false))
        EXPECT_EQ(RidePageBar::widgetSummary(p, false).find("Power and heart rate"), std::string::npos) << p.id;
    // With each built-in already a tab, nothing is left to offer.
    saved.builtInTabs.clear();
    for (const auto& p : RidePagePreset::builtIn())
        saved.builtInTabs.push_back(p.id);
    EXPECT_TRUE(RidePageBar::galleryBuiltIns(saved, true, true).empty());

    // These four kinds are left out of summaries, so a preset made of them alone gives an empty
    // text.
    RidePagePreset plain {"p", "P", {}, std::nullopt};
    for (auto k : {RideWidgetKind::hero, RideWidgetKind::verdict, RideWidgetKind::climbs, RideWidgetKind::apps})
        plain.widgets.push_back(RideWidget::make(k));
    EXPECT_EQ(RidePageBar::widgetSummary(plain, true), "");
    plain.widgets.push_back(RideWidget::make(RideWidgetKind::powerCurve));
    plain.widgets.push_back(RideWidget::make(RideWidgetKind::fitness));
    plain.widgets.push_back(RideWidget::make(RideWidgetKind::powerCurve));
    // Order and repeats are kept: the second power curve is listed again. With beta off, only the
    // fitness entry between them drops out.
    EXPECT_EQ(RidePageBar::widgetSummary(plain, true), "Power curve \u00B7 Fitness & form \u00B7 Power curve");
    EXPECT_EQ(RidePageBar::widgetSummary(plain, false), "Power curve \u00B7 Power curve");
}

TEST(RidePageBarTest, EditingRowButtons)
{
    EXPECT_FALSE(RidePageBar::nameAccepted("   "));
    EXPECT_FALSE(RidePageBar::nameAccepted(" \t"));
    EXPECT_TRUE(RidePageBar::nameAccepted("  Tempo "));
    EXPECT_FALSE(RidePageBar::undo(std::nullopt).enabled);

    // The editor on the shipped summary edits it in place, so undo means the shipped widgets and
    // is disabled until a widget goes.
    const auto tabs = std::vector<RidePagePreset> {RidePagePreset::summary(), RidePagePreset::workout()};
    RidePageEditor builtIn(RidePagePreset::summary(), tabs, false);
    auto u = RidePageBar::undo(builtIn);
    EXPECT_EQ(u.title, "Reset to default");
    EXPECT_TRUE(u.help);
    EXPECT_FALSE(u.enabled);
    builtIn.remove(builtIn.preset.widgets.front().id);
    EXPECT_TRUE(RidePageBar::undo(builtIn).enabled);
    RidePageBar::applyUndo(builtIn);
    EXPECT_EQ(builtIn.preset.widgets, RidePagePreset::summary().widgets);

    // As new, the editor holds a copy with its own id. There are no shipped widgets to return to,
    // so the button is a plain reset to the copy as it began, and a changed name alone enables it.
    RidePageEditor fresh(RidePagePreset::summary(), tabs, true);
    EXPECT_EQ(fresh.preset.name, "My summary");
    EXPECT_EQ(RidePageBar::undo(fresh).title, "Reset");
    EXPECT_FALSE(RidePageBar::undo(fresh).enabled);
    fresh.preset.name = "Hills";
    EXPECT_TRUE(RidePageBar::undo(fresh).enabled);
    RidePageBar::applyUndo(fresh);
    EXPECT_EQ(fresh.preset.name, "My summary");
    EXPECT_FALSE(RidePageBar::undo(fresh).enabled);
}

class RideFITExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; a leftover from an earlier process with the same id is removed first.
        folder = std::filesystem::path(::testing::TempDir()) / ("fit-export-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The overloads taking an error code do not throw, so a failed cleanup cannot fail the
        // test.
        std::error_code ignored;
        // One test leaves the folder read-only; without write permission its entries could not be
        // deleted.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

TEST_F(RideFITExportTest, ProposedNames)
{
    RideSummary s;
    // Spaces and punctuation become underscores, and those at the ends are trimmed. In the third
    // name the two inner underscores and the space give three in a row. A name with nothing left
    // falls back to "ride".
    for (const auto& [name, file] : std::vector<std::pair<std::string, std::string>> {
             {"Morning Ride!", "Morning_Ride.fit"}, {"  ?!", "ride.fit"}, {"__Hill__ 5x5", "Hill___5x5.fit"}}) {
        s.name = name;
        EXPECT_EQ(RideFITExport::proposedName(s), file) << name;
    }
}

TEST_F(RideFITExportTest, WritesAFileThatChecksOutAndReplacesAnOldOne)
{
    const auto records = test_rides::ride({{120, test_rides::Second {.watts = 200, .bpm = 140, .cadence = 90}}});
    RideSummary s;
    s.name = "Hill";
    s.distanceKM = 1.5;
    const auto file = folder / "Hill.fit";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the export replaces it.
    std::ofstream(file) << "an older file";
    EXPECT_EQ(RideFITExport::write(records, s, file), std::nullopt);
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A 14-byte header and a 2-byte checksum make 16, so anything useful is longer, and the
    // indexing below stays in range.
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes[0], 14);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), ".FIT");
    // The size is stored low byte first. The top byte is widened before its shift, so that it
    // cannot run into the sign bit of an int.
    const std::uint32_t dataSize = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint32_t(bytes[7]) << 24;
    EXPECT_EQ(dataSize + 16, bytes.size());
    FitCrc crc;
    // The checksum covers header and data, but not its own two bytes at the end, which are also
    // stored low byte first.
    crc.update(std::span(bytes.data(), bytes.size() - 2));
    EXPECT_EQ(crc.value(), bytes[bytes.size() - 2] | bytes[bytes.size() - 1] << 8);
    // The encoder is given the summary's distance, so equal bytes show that the export passes it
    // on.
    EXPECT_EQ(bytes, *FITExporter::encode(records, 1.5));
}

TEST_F(RideFITExportTest, FailuresSayWhy)
{
    RideSummary s;
    EXPECT_EQ(RideFITExport::write({}, s, folder / "empty.fit"), "There are no recorded samples to export.");
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.fit"));
    const auto records = test_rides::ride({{60, test_rides::Second {.watts = 200}}});
    const auto missing = RideFITExport::write(records, s, folder / "no-such-folder" / "ride.fit");
    ASSERT_TRUE(missing);
    // Only the start of the message is compared, as the reason after it comes from the system.
    EXPECT_EQ(missing->rfind("Could not write FIT file: ", 0), 0u) << *missing;
    // Root ignores permission bits, so the read-only folder would not stop the write there.
    if (::geteuid() != 0) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const auto locked = RideFITExport::write(records, s, folder / "ride.fit");
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->rfind("Could not write FIT file: ", 0), 0u);
    }
}

} // namespace
} // namespace tarvik
