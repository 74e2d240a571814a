/*
 * Opens a recorded threshold ride in a window and checks what the page draws, what it tells
 * assistive tools and how editing changes the preset. Each test calls load() first, because the
 * items it looks up by name exist only once the view is built. Input goes in as clicks and drags
 * or straight through the host, and results are read back from the item tree, the host or the
 * settings store. Changes made directly on the host or an item are followed by view.settle()
 * before anything that depends on them is read.
 */
#include "RidePageViewFixture.h"

#include "DeskRideInk.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/DeskRideProfileData.h"

#include <QQmlContext>
#include <QQmlExpression>

// The riders-met list of the summary comes with the friends module, whose card shows club badges.
// The hero draws the course outline of the courses module.

namespace tarvik::testing {
namespace {

using RidePageViewTest = RidePageViewFixture;

TEST_F(RidePageViewTest, ShowsTheWorkoutPageOfARecordedRide)
{
    ASSERT_TRUE(load());
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString();
    ASSERT_TRUE(find("ride.grid"));
    EXPECT_TRUE(find("ride.presetTab.workout"));
    ASSERT_TRUE(find("ride.steps"));
    EXPECT_TRUE(find("ride.hero"));
    // The edit cell must not exist at all, while the end slot and the inspector below do exist and
    // are merely hidden. find() returns hidden items too, so a null test on those two would say
    // nothing about what the rider sees.
    EXPECT_FALSE(find("ride.editCell.hero"));
    EXPECT_FALSE(find("ride.endSlot")->isVisible());
    EXPECT_FALSE(find("ride.inspector")->isVisible());
    // A stretched large widget takes the whole grid width.
    EXPECT_NEAR(find("ride.cell.hero")->width(), find("ride.grid")->width(), 0.5);
    // The hero's numbers and one card per interval of the 5 × 5:00.
    QStringList values;
    for (auto* item : KitView::items(view.root(), "ride.readingNumber"))
        values << item->property("text").toString();
    EXPECT_TRUE(values.contains("1:00:00")) << values.join(", ").toStdString();
    ASSERT_TRUE(find("ride.stepCards"));
    int cards = 0;
    // Hidden fade items are found by name as well, so only the visible ones count towards the five
    // intervals.
    for (auto* item : KitView::items(find("ride.stepCards"), "ride.stepFade"))
        cards += item->isVisible() ? 1 : 0;
    EXPECT_EQ(cards, 5);
    // The picture is only written to the output folder for a person to look at; nothing compares
    // it, so a change in looks alone does not fail here.
    keepPicture(view.grab(), "ride-page-light");
}

// The visible texts under an item, in item order; a numeral's text counts once.
QStringList shownTexts(QQuickItem* under)
{
    QStringList out;
    if (!under || !under->isVisible())
        return out;
    const int text = under->metaObject()->indexOfProperty("text");
    // The type is checked too: an item whose "text" is not a string is treated as a plain
    // container. A non-empty string ends the descent, so the parts a numeral is built from are not
    // listed a second time, while an empty one falls through to the children.
    if (text >= 0 && under->metaObject()->property(text).userType() == QMetaType::QString) {
        const QString value = under->property("text").toString().trimmed();
        if (!value.isEmpty())
            return {value};
    }
    for (auto* child : under->childItems())
        out << shownTexts(child);
    return out;
}

// The plan's band is drawn in the colours of its zones (warm-up, threshold, recovery): the
// legend's "Plan" box shows those zones side by side, lowest first, not one zone's colour.
TEST_F(RidePageViewTest, ThePlansLegendBoxShowsTheZonesItsBandIsDrawnIn)
{
    ASSERT_TRUE(load());
    const DeskRideContext& c = *host->ctx();
    // The expected zones are worked out from the same records and plan the page holds, so the test
    // follows the recording instead of fixing a list of colours.
    const auto zones = RidePlanColumns::zones(DeskRideProfileData::targetSeries(c.ride.records, c.planned), c.zones);
    ASSERT_GT(zones.size(), 2u);
    QQuickItem* plan = nullptr;
    for (QQuickItem* item : KitView::items(view.root(), "ride.legendItem"))
        if (item->isVisible() && item->property("label").toString() == QStringLiteral("Plan"))
            plan = item;
    ASSERT_NE(plan, nullptr);
    // value(0) yields null for an empty list, so a missing swatch fails the assertion below
    // instead of reading out of range.
    QQuickItem* box = KitView::items(plan, "ride.legendSwatch").value(0);
    ASSERT_NE(box, nullptr);
    const auto colors = box->property("colors").value<QList<QColor>>();
    ASSERT_EQ(colors.size(), static_cast<qsizetype>(zones.size()));
    for (std::size_t i = 0; i < zones.size(); ++i)
        EXPECT_EQ(colors[static_cast<qsizetype>(i)], DeskRideInk::zone(zones[i])) << i;
    // The property check above proves which colours the box was given; these two pixels prove they
    // are painted, with the lowest zone at the left and the highest further right. The tolerance
    // of 24 leaves room for blended edges.
    EXPECT_TRUE(sameColor(view.pixel(box, {1, 4.5}), DeskRideInk::zone(zones.front()), 24));
    EXPECT_TRUE(sameColor(view.pixel(box, {8, 4.5}), DeskRideInk::zone(zones.back()), 24));
}

TEST_F(RidePageViewTest, AStepCardTellsAssistiveToolsEverythingItShows)
{
    ASSERT_TRUE(load());
    const auto steps = host->ctx()->analysis.intervals();
    ASSERT_EQ(steps.size(), 5u);
    for (const auto& step : steps) {
        auto* card = find("ride.stepCard." + std::to_string(step.start));
        ASSERT_TRUE(card) << step.title();
        // Accessible is an attached property, which property() cannot read by that dotted name, so
        // it is evaluated as a QML expression in the card's own context.
        const QString name = QQmlExpression(qmlContext(card), card, "Accessible.name").evaluate().toString();
        const QStringList texts = shownTexts(card);
        // Without a minimum, a card that showed no texts would pass the loop below without a
        // single check.
        ASSERT_GE(texts.size(), 6) << texts.join(" | ").toStdString();
        // Title, length, power, target, share, heart rate, cadence and the fade note, in order.
        qsizetype from = 0;
        // Each search starts after the previous match, which enforces the order and makes repeats
        // count: if a card shows "5:00" twice, the name must hold it twice. After a miss the
        // position stays put, so the remaining texts are still checked.
        for (const QString& text : texts) {
            const qsizetype at = name.indexOf(text, from);
            EXPECT_GE(at, 0) << "\"" << text.toStdString() << "\" missing from \"" << name.toStdString() << "\"";
            if (at >= 0)
                from = at + text.size();
        }
    }
}

TEST_F(RidePageViewTest, ShowsTheWorkoutPageInTheDark)
{
    ASSERT_TRUE(load(true));
    ASSERT_TRUE(find("ride.steps"));
    keepPicture(view.grab(), "ride-page-dark");
}

TEST_F(RidePageViewTest, DraggingAWidgetToTheEndSlotAndDoneSavesThePreset)
{
    ASSERT_TRUE(load());
    view.click(find("ride.customize"));
    ASSERT_TRUE(host->editing());
    EXPECT_TRUE(find("ride.inspector")->isVisible());
    EXPECT_TRUE(find("ride.gallery"));
    keepPicture(view.grab(), "ride-page-editing-light");

    // Scrolled to the end of the page: the end slot and the last widgets are in the window.
    auto* scroll = find("ride.pageScroll");
    // The furthest scroll position is the content height less the visible height: 4000 of content
    // in a 1400 high area would give 2600.
    scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
    view.settle();
    auto* slot = find("ride.endSlot");
    ASSERT_TRUE(slot && slot->isVisible());
    // A copy taken before the drag, so the order and size can be compared afterwards.
    const auto widgets = host->shownPreset().widgets;
    QQuickItem* cell = nullptr;
    std::string moved;
    // The last widget is left out, since dropping it at the end would change nothing. Writing i +
    // 1 < size() also holds for an empty list, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < widgets.size() && !cell; ++i) {
        auto* candidate = find(("ride.editCell." + widgets[i].id).c_str());
        const QPointF top = candidate ? candidate->mapToScene({0, 0}) : QPointF();
        // The cell must lie wholly inside the 1500 high window for the mouse to grab its middle: a
        // top of 200 with a height of 400 passes, a top of 1200 with a height of 300 ends at 1500
        // and is skipped.
        if (candidate && top.y() > 80 && top.y() + candidate->height() < 1450) {
            cell = candidate;
            moved = widgets[i].id;
        }
    }
    ASSERT_TRUE(cell);
    drag(cell, slot);
    EXPECT_EQ(host->shownPreset().widgets.back().id, moved);
    // An equal count shows the widget was moved, not copied or dropped.
    EXPECT_EQ(host->shownPreset().widgets.size(), widgets.size());

    view.click(find("ride.done"));
    EXPECT_FALSE(host->editing());
    // Reads through a newly made preset store on the same settings, so it sees what Done wrote and
    // not the host's own state.
    const auto stored = storedCustom("workout");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->widgets.back().id, moved);
}

TEST_F(RidePageViewTest, DraggingAGalleryCardOntoACellInsertsBeforeIt)
{
    ASSERT_TRUE(load());
    host->startEditing(true);
    view.settle();
    find("ride.gallery")->setProperty("query", "curve");
    view.settle();
    // The query has to narrow the gallery to a single section before the card is dragged.
    EXPECT_EQ(KitView::items(view.root(), "ride.gallerySection").size(), 1);
    auto* card = find("ride.galleryCard.powerCurve");
    auto* target = find("ride.editCell.hero");
    ASSERT_TRUE(card && target);
    drag(card, target);
    const auto widgets = host->shownPreset().widgets;
    ASSERT_GE(widgets.size(), 2u);
    EXPECT_EQ(widgets[0].id, "powerCurve");
    EXPECT_EQ(widgets[1].id, "hero");
    EXPECT_EQ(find("ride.galleryCard.powerCurve")->opacity(), 0.6);
}

TEST_F(RidePageViewTest, ClickingAHeroOpensItsSettingsAndABannerChoiceWritesThePreset)
{
    ASSERT_TRUE(load());
    host->startEditing(false);
    view.settle();
    view.click(find("ride.editCell.hero"));
    EXPECT_EQ(host->inspected(), "hero");
    ASSERT_TRUE(find("ride.widgetSettings"));
    EXPECT_FALSE(find("ride.gallery"));
    EXPECT_EQ(find("ride.chosenCount")->property("text").toString(), "5 of 5");
    // With all five places taken, the row of the energy field is drawn faded.
    EXPECT_LT(find("ride.fieldRow.energy")->opacity(), 0.6);
    view.click(find("ride.segment.outline"));
    EXPECT_EQ(host->shownPreset().widgets.front().banner, RideWidget::Banner::outline);
    keepPicture(view.grab(), "ride-page-settings-light");
    view.appearance().setChoice("dark");
    view.settle();
    keepPicture(view.grab(), "ride-page-settings-dark");
    view.click(find("ride.settingsBack"));
    EXPECT_EQ(host->inspected(), "");
    EXPECT_TRUE(find("ride.gallery"));
    keepPicture(view.grab(), "ride-page-editing-dark");
}

TEST_F(RidePageViewTest, TheStepsAsATableShowEveryStepAndAClickOnAHeadSortsThem)
{
    ASSERT_TRUE(load());
    host->startEditing(false);
    host->setStepsStyle("steps", "table");
    host->finishEditing();
    view.settle();
    auto* table = find("ride.stepsTable");
    ASSERT_TRUE(table);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString();
    for (const char* head : {"ride.stepsHead.step", "ride.stepsHead.power"})
        EXPECT_TRUE(find(head)) << head;
    const auto steps = host->ctx()->analysis.steps;
    ASSERT_GE(steps.size(), 2u);
    // Looks the row up by its step's start on every call, so no pointer is kept across the sort,
    // which may rebuild the rows.
    const auto row = [&](const RideStep& step) { return find("ride.stepsRow." + std::to_string(step.start)); };
    for (const auto& step : steps)
        ASSERT_TRUE(row(step)) << step.start;
    // Compares positions in the scene, because the order of items in the tree need not be the
    // order on screen.
    EXPECT_LT(row(steps.front())->mapToScene({0, 0}).y(), row(steps.back())->mapToScene({0, 0}).y());
    // A row is one element for assistive tools, saying every cell it shows, in order.
    for (const auto& step : steps) {
        const QString name = QQmlExpression(qmlContext(row(step)), row(step), "Accessible.name").evaluate().toString();
        qsizetype from = 0;
        for (const QString& text : shownTexts(row(step))) {
            if (text == QStringLiteral("\u2013"))
                continue; // a column that does not apply
            const qsizetype at = name.indexOf(text, from);
            EXPECT_GE(at, 0) << "\"" << text.toStdString() << "\" missing from \"" << name.toStdString() << "\"";
            if (at >= 0)
                from = at + text.size();
        }
    }
    keepPicture(view.grab(), "ride-steps-table-light");
    // Again on the step column: the last step comes first.
    view.click(find("ride.stepsHead.step"));
    // The same comparison turned round: one click on the column that was already ascending
    // reverses it.
    EXPECT_GT(row(steps.front())->mapToScene({0, 0}).y(), row(steps.back())->mapToScene({0, 0}).y());
    view.appearance().setChoice("dark");
    view.settle();
    keepPicture(view.grab(), "ride-steps-table-dark");
}

} // namespace
} // namespace tarvik::testing
