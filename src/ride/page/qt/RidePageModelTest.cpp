/*
 * Checks how a page model turns tab choices, edits and deletions into stored settings. Each test
 * starts with an empty in-memory store, drives a model built over it, and looks at the model, at
 * what a second store object reads back, or at the raw key. Two remembered selections run through
 * the tests: the model's first flag decides whether `select` sets `selectedID` or
 * `freeSelectedID`, and the second whether customising is on.
 */
#include "ride/page/qt/RidePageModel.h"

#include "foundation/InMemoryKeyValueStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

std::vector<std::string> ids(const std::vector<RidePagePreset>& presets)
{
    std::vector<std::string> out;
    for (const auto& p : presets)
        out.push_back(p.id);
    return out;
}

struct PageFixture : ::testing::Test {
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    // Loads through a fresh store object on each call, so an expectation on it proves that a
    // change was written and not just held by the model.
    RidePagePresetStore::Saved stored() const { return RidePagePresetStore(settings).load(); }
};

TEST_F(PageFixture, WithoutCustomisingOnlyTheReleaseTabsShow)
{
    RidePageModel page(settings, true, false);
    EXPECT_EQ(ids(page.presets()), (std::vector<std::string> {"summary", "analysis"}));
    EXPECT_EQ(page.selected().id, "summary"); // "workout" is no tab here
    // Selecting a tab that does not show writes nothing: the key stays absent, and the saved
    // selection reads "workout" while "summary" is in effect.
    page.select("workout");
    EXPECT_EQ(page.saved().selectedID, "workout");
    EXPECT_FALSE(settings->read(RidePagePresetStore::key));
    page.select("analysis");
    EXPECT_EQ(stored().selectedID, "analysis");
    EXPECT_EQ(page.selected().id, "analysis");
}

TEST_F(PageFixture, SelectingAnAvailableBuiltInAddsItsTab)
{
    RidePageModel page(settings, false, true);
    page.select("endurance");
    // The three default tabs keep their order and the new one goes to the end.
    EXPECT_EQ(stored().builtInTabs, (std::vector<std::string> {"summary", "workout", "analysis", "endurance"}));
    EXPECT_EQ(stored().freeSelectedID, "endurance");
    EXPECT_EQ(page.selected().id, "endurance");
}

TEST_F(PageFixture, RemovingTheSelectedTabMovesBothSelections)
{
    RidePageModel page(settings, true, true);
    page.select("analysis");
    auto s = page.saved();
    // `select` set `selectedID` here, so the other selection is pointed at the same tab by hand;
    // the removal then has two to move.
    s.freeSelectedID = "analysis";
    page.setSaved(s);
    page.removeTab("analysis");
    EXPECT_EQ(stored().selectedID, "summary");
    EXPECT_EQ(stored().freeSelectedID, "summary");
    page.removeTab("workout");
    page.removeTab("summary"); // the last tab stays
    EXPECT_EQ(ids(page.presets()), (std::vector<std::string> {"summary"}));
}

TEST_F(PageFixture, DoneStoresCopiesAndDropsStaleOverrides)
{
    RidePageModel page(settings, true, true);
    QSignalSpy editorSpy(&page, &RidePageModel::editorChanged);
    // With true the editor works on a copy under a new id; with false, as further down, it edits
    // the preset under its own id.
    page.setEditor(RidePageEditor(RidePagePreset::summary(), page.presets(), true));
    EXPECT_EQ(page.editorEyebrow(), std::optional<std::string>("New preset, based on Summary"));
    const std::string copyID = page.editor()->preset.id;
    // Handing back an equal editor must not signal again, so the count stays at 1.
    page.setEditor(page.editor());
    EXPECT_EQ(editorSpy.count(), 1);
    page.setInspected(std::string("hero"));
    page.done();
    EXPECT_FALSE(page.editor());
    EXPECT_FALSE(page.inspected());
    EXPECT_EQ(page.selected().id, copyID);
    EXPECT_EQ(ids(stored().custom), (std::vector<std::string> {copyID}));

    page.setEditor(RidePageEditor(page.selected(), page.presets(), false));
    EXPECT_EQ(page.editorEyebrow(), std::optional<std::string>("Edit preset"));
    page.setEditor(std::nullopt);

    auto s = page.saved();
    // An override is a custom entry carrying a built-in's id. This one lacks the last widget, so
    // "summary" counts as changed.
    RidePagePreset stale = RidePagePreset::summary();
    stale.widgets.pop_back();
    s.custom.push_back(stale);
    page.setSaved(s);
    EXPECT_TRUE(page.isChanged("summary"));
    // The editor opens on the shipped preset, so `done` finds no difference to keep and removes
    // the stored override.
    page.setEditor(RidePageEditor(RidePagePreset::summary(), page.presets(), false));
    page.done();
    EXPECT_FALSE(page.isChanged("summary"));
    EXPECT_EQ(stored().selectedID, "summary");
}

TEST_F(PageFixture, DeleteOwnPresetAndDismissFTP)
{
    RidePageModel page(settings, false, true);
    RidePagePreset mine {"custom-1", "Mine", {}, std::nullopt};
    auto s = page.saved();
    s.custom = {mine};
    s.freeSelectedID = "custom-1";
    // This selection points elsewhere, so deleting the preset must leave it alone.
    s.selectedID = "workout";
    page.setSaved(s);
    page.deletePreset("summary"); // built-ins are never deleted
    page.deletePreset("custom-1");
    EXPECT_TRUE(stored().custom.empty());
    EXPECT_EQ(stored().freeSelectedID, "summary");
    EXPECT_EQ(stored().selectedID, "workout");

    // The list keeps the newest 50: after ride-0 to ride-50 it starts at ride-1. Dismissing
    // ride-50 again appends a second entry and pushes ride-1 out, so index 0 is ride-2 and indexes
    // 48 and 49 are both ride-50.
    for (int i = 0; i < 51; ++i)
        page.dismissFTP("ride-" + std::to_string(i));
    page.dismissFTP("ride-50");
    const auto dismissed = stored().ftpDismissed;
    ASSERT_EQ(dismissed.size(), 50u);
    EXPECT_EQ(dismissed.front(), "ride-2");
    EXPECT_EQ(dismissed.back(), "ride-50");
    EXPECT_EQ(dismissed[48], "ride-50");
}

TEST_F(PageFixture, SwitchingCustomisingOffEndsEditing)
{
    RidePageModel page(settings, true, true);
    page.setEditor(RidePageEditor(page.selected(), page.presets(), true));
    page.setInspected(std::string("hero"));
    // The open copy is dropped, not saved, which the absent key shows.
    page.setCustomizes(false);
    EXPECT_FALSE(page.isEditing());
    EXPECT_FALSE(page.inspected());
    EXPECT_FALSE(settings->read(RidePagePresetStore::key));
}

TEST_F(PageFixture, DamagedStoredPresetsFallBackToTheDefault)
{
    // The id is a number where presets carry text; one such entry resets the whole saved state.
    settings->write(RidePagePresetStore::key, "{\"custom\": [ {\"id\": 3} ]}");
    RidePageModel page(settings, true, true);
    EXPECT_EQ(page.saved(), RidePagePresetStore::Saved {});
}

} // namespace
} // namespace tarvik
