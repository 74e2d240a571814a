/*
 * Tests how presets are stored, edited and laid out. The store tests write raw text or whole
 * records into an in-memory store and check both what loads and what is reported or set aside. The
 * tab, selection and editor tests need no storage and work on records and presets built in place.
 * The row tests use bare widgets and a simple span function, so that the packing can be followed
 * by hand on a total of 12.
 */
#include "ride/page/RidePagePresetStore.h"

#include "foundation/FailureNote.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "ride/page/RidePageEditor.h"
#include "ride/page/RidePageRow.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Ids alone show which presets were listed and in what order.
std::vector<std::string> ids(const std::vector<RidePagePreset>& presets)
{
    std::vector<std::string> out;
    for (const auto& p : presets)
        out.push_back(p.id);
    return out;
}

// `settings` is declared before `store`, whose initialiser uses it, and the callback writes into
// `damage` of this same object. Reordering these members would hand the store a pointer that is
// not yet set.
struct StoreFixture : ::testing::Test {
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::vector<std::string> damage;
    RidePagePresetStore store {settings, [this](const std::string& why) { damage.push_back(why); }};

    // Goes around `save`, so that a test can store text which the store itself would not write.
    RidePagePresetStore::Saved loaded(const std::string& text)
    {
        settings->write(RidePagePresetStore::key, text);
        return store.load();
    }
};

TEST_F(StoreFixture, AbsentKeysTakeTheirDefaults)
{
    auto s = loaded(R"({"custom":[],"selectedID":"analysis"})");
    EXPECT_EQ(s.selectedID, "analysis");
    // The free selection follows the stored selection when its own key is absent.
    EXPECT_EQ(s.freeSelectedID, "analysis");
    EXPECT_EQ(s.builtInTabs, RidePagePreset::defaultTabs());
    s = loaded(R"({"custom":[]})");
    EXPECT_EQ(s.selectedID, "workout");
    EXPECT_EQ(s.freeSelectedID, "summary");
    // Absent keys are no damage, so the callback stays silent.
    EXPECT_TRUE(damage.empty());
}

TEST_F(StoreFixture, DamagedRecordFallsBackToTheDefaultAndIsReported)
{
    const std::string widget = R"({"id":"hero","kind":"hero","size":"large","fields":[],"stepsStyle":"cards","banner":"art"})";
    // Four kinds of damage: text that is not JSON, a widget without its "tools" key, a widget kind
    // that does not exist, and a number where a string belongs. Each one discards the whole
    // record, not just the bad part.
    for (const std::string& text : {std::string("{not json"), std::string(R"({"custom":[{"id":"x","name":"X","widgets":[)") + widget + "]}]}",
                                    std::string(R"({"custom":[{"id":"x","name":"X","widgets":[{"id":"a","kind":"sundial","size":"large","fields":[],"stepsStyle":"cards","banner":"art","tools":false}]}]})"),
                                    std::string(R"({"selectedID":5})")}) {
        damage.clear();
        EXPECT_EQ(loaded(text), RidePagePresetStore::Saved {}) << text;
        EXPECT_EQ(damage.size(), 1u) << text;
        // The damaged text is kept unchanged under the second key.
        EXPECT_EQ(settings->read(RidePagePresetStore::damagedKey), std::optional<std::string>(text));
        // Set aside: the next load is quiet.
        EXPECT_FALSE(settings->read(RidePagePresetStore::key));
        damage.clear();
        EXPECT_EQ(store.load(), RidePagePresetStore::Saved {});
        EXPECT_TRUE(damage.empty()) << text;
    }
}

TEST_F(StoreFixture, SavedRecordReadsBackWithEveryKey)
{
    RidePagePresetStore::Saved s;
    // A copy of a built-in made as new has a base, so "basedOn" appears in the stored text too.
    RidePageEditor copy(RidePagePreset::summary(), {}, true);
    s.custom = {copy.preset};
    s.selectedID = copy.preset.id;
    s.builtInTabs = {"summary"};
    s.ftpDismissed = {"ride-1"};
    store.save(s);
    const auto text = settings->read(RidePagePresetStore::key).value_or("");
    // The quotes are part of the search, so "selectedID" does not match inside "freeSelectedID".
    for (const char* key : {"\"custom\"", "\"selectedID\"", "\"freeSelectedID\"", "\"builtInTabs\"", "\"ftpDismissed\"", "\"basedOn\""})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    EXPECT_EQ(store.load(), s);
}

TEST(RidePagePresetStoreSaveTest, AStoreThatCannotWriteIsNotedInTheSupportLog)
{
    std::vector<std::string> lines;
    // The sink is shared by the whole process and captures a local vector, so it is taken out
    // again before the assertion below can leave the test.
    FailureNote::setSink([&](std::string_view line) { lines.emplace_back(line); });
    auto failing = std::make_shared<ScriptedKeyValueStore>();
    failing->failsWrites = true;
    RidePagePresetStore store {failing, [](const std::string&) {}};
    store.save(RidePagePresetStore::Saved {});
    FailureNote::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // Only the start is compared; the reason after it comes from the store that failed.
    EXPECT_EQ(lines.front().rfind("save the ride page presets failed: ", 0), 0u) << lines.front();
}

TEST(RidePagePresetsTest, TabsSelectionAndAvailable)
{
    RidePagePresetStore::Saved s;
    // Without tabs there is nothing to select from, and the shipped summary stands in.
    s.builtInTabs = {};
    EXPECT_TRUE(RidePagePresetStore::all(s).empty());
    EXPECT_EQ(RidePagePresetStore::selected(s, true).id, "summary");

    // The changed built-in differs in name and widgets, to show that only the widgets carry over
    // to the tab.
    RidePagePreset changed = RidePagePreset::summary();
    changed.name = "Mine";
    changed.widgets.pop_back();
    s.custom = {changed};
    // The unknown id is dropped, while the repeated one gives two tabs.
    s.builtInTabs = {"summary", "nope", "analysis", "analysis"};
    const auto tabs = RidePagePresetStore::all(s);
    EXPECT_EQ(ids(tabs), (std::vector<std::string> {"summary", "analysis", "analysis"}));
    EXPECT_EQ(tabs[0].name, RidePagePreset::summary().name);
    EXPECT_EQ(tabs[0].widgets, changed.widgets);
    s.builtInTabs = {"analysis"};
    EXPECT_EQ(ids(RidePagePresetStore::all(s)), (std::vector<std::string> {"analysis"})); // not listed as an own preset
    // The selected id is not a tab, so the first tab is taken.
    s.selectedID = "gone";
    EXPECT_EQ(RidePagePresetStore::selected(s, true).id, "analysis");
    EXPECT_EQ(ids(RidePagePresetStore::available(s)),
              (std::vector<std::string> {"summary", "workout", "endurance", "ftpTest", "recovery"}));
}

TEST(RidePageEditorTest, CopiesAsNewWithUniqueNamesAndBase)
{
    const RidePageEditor ftp(RidePagePreset::ftpTest(), {}, true);
    EXPECT_EQ(ftp.preset.name, "My ftp test");
    EXPECT_EQ(ftp.preset.basedOn, std::optional<std::string>("ftpTest"));
    EXPECT_EQ(ftp.preset.id.rfind("custom-", 0), 0u);
    // "custom-" has 7 characters and the random part 8.
    EXPECT_EQ(ftp.preset.id.size(), 15u);
    // The new name and id are already part of the original, so a fresh copy has no changes.
    EXPECT_FALSE(ftp.isDirty());

    // The source is itself a copy based on "endurance"; its copy must name that base and not
    // "custom-1".
    RidePagePreset hills {"custom-1", "Hills", {}, std::string("endurance")};
    const RidePageEditor first(hills, {hills}, true);
    EXPECT_EQ(first.preset.name, "Hills copy");
    EXPECT_EQ(first.preset.basedOn, std::optional<std::string>("endurance"));
    const RidePageEditor second(hills, {hills, first.preset}, true);
    EXPECT_EQ(second.preset.name, "Hills copy 2");
}

TEST(RidePageEditorTest, InsertMoveRemoveResize)
{
    RidePagePreset empty {"p", "P", {}, std::nullopt};
    RidePageEditor e(empty, {}, false);
    EXPECT_EQ(e.insert(RideWidgetKind::steps, RideWidgetSize::medium, std::nullopt), std::optional<std::string>("steps"));
    // Medium was asked for, but steps end up large: the size goes through the widget's factory,
    // which does not take each size for each kind.
    EXPECT_EQ(e.preset.widgets[0].size, RideWidgetSize::large);
    EXPECT_EQ(e.insert(RideWidgetKind::peakPower, std::nullopt, std::string("steps")), std::optional<std::string>("peakPower"));
    EXPECT_EQ(e.preset.widgets[0].kind, RideWidgetKind::peakPower);
    EXPECT_EQ(e.preset.widgets[0].size, RideWidgetSize::medium);
    // A preset takes one widget of a kind through insert, so the second steps widget is refused.
    EXPECT_EQ(e.insert(RideWidgetKind::steps, std::nullopt, std::nullopt), std::nullopt);
    // An anchor that does not exist puts the widget at the end.
    e.insert(RideWidgetKind::hero, std::nullopt, std::string("nobody"));
    EXPECT_EQ(e.preset.widgets.back().kind, RideWidgetKind::hero);
    EXPECT_TRUE(e.isDirty());

    // The order is now peakPower, steps, hero. The hero goes to the front, then back to the end,
    // and a move before itself changes nothing.
    e.move("hero", std::string("peakPower"));
    EXPECT_EQ(e.preset.widgets[0].id, "hero");
    e.move("hero", std::nullopt);
    EXPECT_EQ(e.preset.widgets.back().id, "hero");
    e.move("hero", std::string("hero"));
    EXPECT_EQ(e.preset.widgets.back().id, "hero");

    // Small is not allowed for steps and leaves the size at large; side is allowed and takes
    // effect.
    e.resize("steps", RideWidgetSize::small);
    EXPECT_EQ(e.widget("steps")->size, RideWidgetSize::large);
    e.resize("steps", RideWidgetSize::side);
    EXPECT_EQ(e.widget("steps")->size, RideWidgetSize::side);
    e.remove("steps");
    EXPECT_FALSE(e.contains(RideWidgetKind::steps));
}

TEST(RidePageEditorTest, HeroFieldsAreLimitedToFiveAndReorder)
{
    RidePagePreset p {"p", "P", {RideWidget::make(RideWidgetKind::hero)}, std::nullopt};
    RidePageEditor e(p, {}, false);
    ASSERT_EQ(e.preset.widgets[0].fields.size(), 5u);
    // The hero starts with five fields, so energy is refused until duration goes; it then joins at
    // the end.
    e.toggle(RideField::energy, "hero");
    EXPECT_EQ(e.preset.widgets[0].fields.size(), 5u);
    e.toggle(RideField::duration, "hero");
    EXPECT_EQ(e.preset.widgets[0].fields.size(), 4u);
    e.toggle(RideField::energy, "hero");
    EXPECT_EQ(e.preset.widgets[0].fields.back(), RideField::energy);
    // The target is clamped, so the first field, normalized power, becomes the last.
    e.moveField("hero", 0, 99);
    EXPECT_EQ(e.preset.widgets[0].fields.back(), RideField::normalizedPower);
    const auto before = e.preset.widgets[0].fields;
    // Five fields have indices 0 to 4, so 5 is out of range and nothing moves.
    e.moveField("hero", 5, 0);
    EXPECT_EQ(e.preset.widgets[0].fields, before);
}

// What the field picker offers: a full hero takes no more numbers but lets any go; other
// widgets take any number.
TEST(RidePageEditorTest, AFullHeroOffersOnlyItsOwnNumbers)
{
    RideWidget hero = RideWidget::make(RideWidgetKind::hero);
    ASSERT_EQ(hero.fields.size(), RidePageEditor::heroLimit);
    EXPECT_FALSE(RidePageEditor::canToggle(hero, RideField::energy));
    EXPECT_TRUE(RidePageEditor::canToggle(hero, hero.fields.front()));
    hero.fields.pop_back();
    EXPECT_TRUE(RidePageEditor::canToggle(hero, RideField::energy));
    RideWidget details = RideWidget::make(RideWidgetKind::details);
    // Fills the widget to six fields, one over the hero's limit, to show that other kinds have
    // none. Repeating one field is enough, since only the count matters.
    while (details.fields.size() <= RidePageEditor::heroLimit)
        details.fields.push_back(RideField::energy);
    EXPECT_TRUE(RidePageEditor::canToggle(details, RideField::duration));
}

// Packing needs only an id and a size here; the kind keeps its default.
RideWidget sized(const char* id, RideWidgetSize size)
{
    RideWidget w;
    w.id = id;
    w.size = size;
    return w;
}

// Widths out of 12. Side is as wide as small, but opens a row with lanes next to it.
int span(const RideWidget& w)
{
    switch (w.size) {
    case RideWidgetSize::small: return 3;
    case RideWidgetSize::medium: return 6;
    case RideWidgetSize::large: return 12;
    case RideWidgetSize::side: return 3;
    }
    return 0;
}

TEST(RidePageRowTest, PacksRowsAndSideLanes)
{
    using S = RideWidgetSize;
    // 3 + 3 + 6 fills the 12 exactly, so the fourth widget starts a new row.
    auto rows = RidePageRow::rows({sized("a", S::small), sized("b", S::small), sized("c", S::medium), sized("d", S::small)}, span);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id(), "a+b+c");
    EXPECT_EQ(rows[1].id(), "d");

    // The side widget takes 3 and leaves 9 for two lanes: m1 and s1 fill the first with 6 + 3, and
    // m2 opens the second. m3 does not fit there, as 6 + 6 exceeds 9, so it starts an ordinary
    // row. s2 follows it, although it would fit beside m2, because the order is kept.
    rows = RidePageRow::rows({sized("s", S::side), sized("m1", S::medium), sized("s1", S::small), sized("m2", S::medium),
                              sized("m3", S::medium), sized("s2", S::small)},
                             span);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, RidePageRow::Kind::side);
    ASSERT_EQ(rows[0].lanes.size(), 2u);
    EXPECT_EQ(rows[0].lanes[0].size(), 2u);
    EXPECT_EQ(rows[0].lanes[1].size(), 1u);
    EXPECT_EQ(rows[0].id(), "s+m1+s1+m2");
    EXPECT_EQ(rows[1].id(), "m3+s2");

    // A large widget is too wide for a lane, so the side widget stands alone without lanes.
    rows = RidePageRow::rows({sized("s", S::side), sized("l", S::large)}, span);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].lanes.empty());
    EXPECT_EQ(rows[1].id(), "l");
}

TEST(RidePageRowTest, FillsSpansToTheTotal)
{
    struct Case {
        std::vector<int> spans;
        std::vector<int> filled;
    };
    // Spans grow in proportion: 3 and 6 scale by 12/9 to 4 and 8. For 3, 6 and 2 the scaled values
    // are about 3.3, 6.5 and 2.2, and the one spare unit goes to the middle. Five spans of 2
    // become 2.4 each, and the two spare units go to the first two. A full row and an empty one
    // stay as they are.
    for (const auto& c : std::vector<Case> {{{3, 3}, {6, 6}}, {{3, 6}, {4, 8}}, {{3, 6, 2}, {3, 7, 2}}, {{2, 2, 2, 2, 2}, {3, 3, 2, 2, 2}}, {{6, 6}, {6, 6}}, {{}, {}}})
        EXPECT_EQ(RidePageRow::filled(c.spans, 12), c.filled);
}

} // namespace
} // namespace tarvik
