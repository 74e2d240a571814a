#include "RidePageViewFixture.h"

// Customising the ride page with the mouse: the hero's numbers added, removed and reordered in its
// settings, the details widget's fields, a widget resized and dropped into the gap of a row, the
// steps shown as a table and the profile's analysis tools switched.

#include "ride/analysis/RideField.h"

#include <functional>
#include <map>

namespace tarvik::testing {
namespace {

class RidePageEditingViewTest : public RidePageViewFixture {
protected:
    void SetUp() override
    {
        RidePageViewFixture::SetUp();
        ASSERT_TRUE(load());
        view.click(find("ride.customize"));
        ASSERT_TRUE(host->editing());
    }
    // No QML warning on the way.
    void TearDown() override { EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString(); }
    std::optional<RideWidget> widget(const std::string& id) const { return host->widgetRecord(id); }
    std::vector<std::string> fields(const std::string& id) const
    {
        std::vector<std::string> names;
        if (const auto w = widget(id))
            for (RideField f : w->fields)
                names.emplace_back(toString(f));
        return names;
    }
    // Scrolls the scroll area the item is in (the page or the settings) until the item is in it.
    void reveal(QQuickItem* item)
    {
        for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
            if (!at->inherits("QQuickFlickable"))
                continue;
            const double top = item->mapToItem(at, QPointF(0, 0)).y();
            const double limit = std::max(at->property("contentHeight").toDouble() - at->height(), 0.0);
            if (top < 0 || top + item->height() > at->height())
                at->setProperty("contentY", std::clamp(at->property("contentY").toDouble() + top - 12, 0.0, limit));
            view.settle();
            return;
        }
    }
    void clickShown(const std::string& name)
    {
        QQuickItem* item = findShown(name);
        ASSERT_TRUE(item) << name;
        reveal(item);
        view.click(item);
    }
    QQuickItem* chosenRow(const std::string& field) const { return findShown("ride.chosenRow." + field); }
    QQuickItem* inside(QQuickItem* under, const char* name) const
    {
        for (auto* item : KitView::items(under, name))
            if (item->isVisible())
                return item;
        return nullptr;
    }
    // The shown items under `under` whose names start with `prefix`.
    static QList<QQuickItem*> named(QQuickItem* under, const QString& prefix)
    {
        QList<QQuickItem*> out;
        std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
            for (auto* child : at->childItems()) {
                if (child->objectName().startsWith(prefix) && child->isVisible())
                    out << child;
                look(child);
            }
        };
        look(under);
        return out;
    }
    std::vector<std::string> ids() const
    {
        std::vector<std::string> out;
        for (const auto& w : host->shownPreset().widgets)
            out.push_back(w.id);
        return out;
    }
    // The settings of a widget, opened by its edit cell's settings button.
    void openSettings(const std::string& id)
    {
        QQuickItem* cell = find("ride.editCell." + id);
        ASSERT_TRUE(cell) << id;
        reveal(cell);
        QQuickItem* button = inside(cell, "ride.settingsButton");
        ASSERT_TRUE(button) << id;
        view.click(button);
        ASSERT_EQ(host->inspected().toStdString(), id);
    }
};

TEST_F(RidePageEditingViewTest, TheHerosNumbersAreRemovedAndAddedByClicks)
{
    openSettings("hero");
    const auto start = fields("hero");
    ASSERT_EQ(start.size(), 5u);
    EXPECT_EQ(find("ride.chosenCount")->property("text").toString(), "5 of 5");
    // Each chosen number wears its metric's tile, 22 pt and tinted by the field's metric.
    std::map<std::string, QColor> tints;
    for (const auto& field : start) {
        QQuickItem* tile = inside(chosenRow(field), "ride.chosenTile");
        ASSERT_TRUE(tile) << field;
        EXPECT_DOUBLE_EQ(tile->width(), 22) << field;
        EXPECT_FALSE(tile->property("symbol").toString().isEmpty()) << field;
        tints[field] = tile->property("color").value<QColor>();
    }
    ASSERT_TRUE(tints.count("normalizedPower") && tints.count("averageHeartRate")) << "the hero's numbers";
    EXPECT_NE(tints["normalizedPower"], tints["averageHeartRate"]) << "power and heart rate wear their own tints";
    keepPicture(view.grab(), "ride-page-hero-chosen-light");

    // The remove button of the second number takes it out; its picker row is unticked and the
    // unticked rows take clicks again.
    QQuickItem* second = chosenRow(start[1]);
    ASSERT_TRUE(second);
    view.click(inside(second, "ride.chosenRemove"));
    auto expected = start;
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(fields("hero"), expected);
    EXPECT_EQ(find("ride.chosenCount")->property("text").toString(), "4 of 5");
    EXPECT_FALSE(chosenRow(start[1]));
    EXPECT_EQ(findShown("ride.fieldRow." + start[1])->opacity(), 1.0);
    EXPECT_EQ(findShown("ride.fieldRow.energy")->opacity(), 1.0);

    // A click on an unticked row appends its field; the list is full again and the other unticked
    // rows are dimmed and take no clicks.
    clickShown("ride.fieldRow.energy");
    expected.push_back("energy");
    EXPECT_EQ(fields("hero"), expected);
    EXPECT_EQ(find("ride.chosenCount")->property("text").toString(), "5 of 5");
    ASSERT_TRUE(chosenRow("energy"));
    EXPECT_LT(findShown("ride.fieldRow." + start[1])->opacity(), 0.6);
    clickShown("ride.fieldRow." + start[1]);
    EXPECT_EQ(fields("hero"), expected);

    // A click on a ticked row removes its field wherever it stands.
    clickShown("ride.fieldRow." + expected[0]);
    expected.erase(expected.begin());
    EXPECT_EQ(fields("hero"), expected);
    keepPicture(view.grab(), "ride-page-hero-numbers-light");
}

TEST_F(RidePageEditingViewTest, TheHerosNumbersReorderByDraggingARowOntoAnother)
{
    openSettings("hero");
    const auto start = fields("hero");
    ASSERT_EQ(start.size(), 5u);
    const auto& a = start[0];
    const auto& c = start[2];
    const auto& e = start[4];

    // The first dropped on the third lands just before it.
    drag(chosenRow(a), chosenRow(c));
    EXPECT_EQ(fields("hero"), (std::vector<std::string> {start[1], a, c, start[3], e}));
    // The last dropped on the first row goes to the top.
    drag(chosenRow(e), chosenRow(start[1]));
    EXPECT_EQ(fields("hero"), (std::vector<std::string> {e, start[1], a, c, start[3]}));
    // A row dropped on the one after it, or on itself, stays where it is.
    drag(chosenRow(e), chosenRow(start[1]));
    drag(chosenRow(a), chosenRow(a));
    EXPECT_EQ(fields("hero"), (std::vector<std::string> {e, start[1], a, c, start[3]}));
    // The positions follow the new order.
    EXPECT_LT(chosenRow(e)->mapToScene({0, 0}).y(), chosenRow(start[1])->mapToScene({0, 0}).y());
}

TEST_F(RidePageEditingViewTest, TheDetailsFieldsHaveNoLimitAndNoChosenList)
{
    // The page's details widget: its settings are the grouped picker alone.
    ASSERT_TRUE(widget("details"));
    openSettings("details");
    EXPECT_FALSE(findShown("ride.chosenFields"));
    ASSERT_TRUE(findShown("ride.fieldPicker"));
    QStringList titles, counts;
    for (auto* item : KitView::items(find("ride.fieldPicker"), "ride.fieldGroupTitle"))
        titles << item->property("text").toString();
    for (auto* item : KitView::items(find("ride.fieldPicker"), "ride.fieldGroupCount"))
        counts << item->property("text").toString();
    EXPECT_EQ(counts, (QStringList {"7", "4", "6", "4"}));
    const auto groups = host->fieldGroups("details");
    ASSERT_EQ(groups.size(), 4);
    for (int i = 0; i < groups.size(); ++i)
        EXPECT_EQ(titles.value(i), groups[i].title);

    // Every field of the first two groups, one click each: none is refused.
    auto before = fields("details");
    std::vector<std::string> added;
    for (int g = 0; g < 2; ++g)
        for (const auto& choice : groups[g].fields) {
            if (choice.chosen)
                continue;
            clickShown("ride.fieldRow." + choice.field.toStdString());
            added.push_back(choice.field.toStdString());
        }
    ASSERT_GT(before.size() + added.size(), 5u);
    auto expected = before;
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(fields("details"), expected);
    for (const auto& group : host->fieldGroups("details"))
        for (const auto& choice : group.fields)
            EXPECT_FALSE(choice.disabled) << choice.field.toStdString();
}

TEST_F(RidePageEditingViewTest, AWidgetMadeSmallLeavesAGapThatTakesAWidgetDroppedFromAnotherRow)
{
    // The time in zone's size picker: "S", "M" and "L", no "Side"; "S" makes it small, and the
    // widgets after it pack so that the row of the peak power has room left.
    QQuickItem* cell = find("ride.editCell.timeInZone");
    ASSERT_TRUE(cell);
    reveal(cell);
    EXPECT_FALSE(inside(cell, "ride.settingsButton"));
    for (const char* size : {"ride.sizeSegment.small", "ride.sizeSegment.medium", "ride.sizeSegment.large"})
        EXPECT_TRUE(inside(cell, size) && inside(cell, size)->isEnabled()) << size;
    EXPECT_FALSE(inside(cell, "ride.sizeSegment.side"));
    view.click(inside(cell, "ride.sizeSegment.small"));
    EXPECT_EQ(widget("timeInZone")->size, RideWidgetSize::small);

    std::optional<RidePageGridRow> gapRow;
    for (const auto& row : host->rows(find("ride.grid")->width()))
        if (row.hasSlot)
            gapRow = row;
    ASSERT_TRUE(gapRow) << "a row with room left";
    ASSERT_EQ(gapRow->slot.before, "climbs") << gapRow->id.toStdString();
    QQuickItem* slot = inside(find("ride.row." + gapRow->id.toStdString()), "ride.dropSlot");
    ASSERT_TRUE(slot);
    reveal(find("ride.editCell.gettingFitter"));

    // The FTP suggestion of the row above, dragged into the gap: it goes to the end of that row,
    // before the climbs that follow it.
    const auto before = ids();
    drag(find("ride.editCell.ftpSuggestion"), slot);
    auto expected = before;
    expected.erase(std::find(expected.begin(), expected.end(), "ftpSuggestion"));
    expected.insert(std::find(expected.begin(), expected.end(), "climbs"), "ftpSuggestion");
    EXPECT_EQ(ids(), expected);
    keepPicture(view.grab(), "ride-page-gap-drop-light");

    // The connected apps dropped on the climbs of the row above land before them.
    reveal(find("ride.editCell.climbs"));
    drag(find("ride.editCell.apps"), find("ride.editCell.climbs"));
    expected.erase(std::find(expected.begin(), expected.end(), "apps"));
    expected.insert(std::find(expected.begin(), expected.end(), "climbs"), "apps");
    EXPECT_EQ(ids(), expected);
}

// The ride loaded anew on the same page, as marking it a real ride does: the edit in progress
// stays open with its change, and the rider finishes it.
TEST_F(RidePageEditingViewTest, TheRideLoadedAnewKeepsTheEditInProgress)
{
    QQuickItem* cell = find("ride.editCell.timeInZone");
    ASSERT_TRUE(cell);
    reveal(cell);
    view.click(inside(cell, "ride.sizeSegment.small"));
    ASSERT_EQ(widget("timeInZone")->size, RideWidgetSize::small);

    auto ride = host->ctx()->ride;
    ride.summary.isSimulation = false;
    host->show(ride);
    view.settle();
    EXPECT_TRUE(host->editing());
    ASSERT_TRUE(widget("timeInZone"));
    EXPECT_EQ(widget("timeInZone")->size, RideWidgetSize::small);
    ASSERT_TRUE(findShown("ride.done"));
    view.click(findShown("ride.done"));
    EXPECT_FALSE(host->editing());
    EXPECT_EQ(widget("timeInZone")->size, RideWidgetSize::small) << "the change was kept";
}

// What the editing controls do, said as the pointer rests on them: a cell's remove button and
// drag handle; a gallery card's size buttons and plus, which says so once its kind is on the page.
TEST_F(RidePageEditingViewTest, TheEditControlsSayWhatTheyDoAsThePointerRestsOnThem)
{
    QQuickItem* hero = find("ride.editCell.hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(restingTip(view, inside(hero, "ride.removeWidget")), "Remove Hero");
    EXPECT_EQ(restingTip(view, inside(hero, "ride.dragHandle")), "Drag to move");

    QQuickItem* onPage = findShown("ride.galleryCard.hero");
    ASSERT_TRUE(onPage);
    EXPECT_EQ(restingTip(view, inside(onPage, "ride.galleryAdd")), "On the page");
    // A kind the page lacks, its card scrolled into the panel.
    QQuickItem* missing = nullptr;
    for (auto* card : named(view.root(), "ride.galleryCard."))
        if (!missing && card->opacity() == 1.0)
            missing = card;
    ASSERT_TRUE(missing) << "a gallery card of a kind not on the page";
    reveal(missing);
    EXPECT_EQ(restingTip(view, inside(missing, "ride.galleryAdd")), "Add to the page");
    QStringList sizes;
    for (auto* button : named(missing, "ride.galleryAddSize."))
        sizes << restingTip(view, button);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QString& tip : sizes)
        EXPECT_TRUE(tip.startsWith("Add at ")) << tip.toStdString();
    EXPECT_TRUE(QStringList({"Add at S", "Add at M", "Add at L", "Add at Side"}).contains(sizes.first())) << sizes.join(", ").toStdString();

    // A beta kind's card wears the page's own Beta tag, with its help.
    QQuickItem* fitness = findShown("ride.galleryCard.fitness");
    ASSERT_TRUE(fitness);
    reveal(fitness);
    QQuickItem* tag = inside(fitness, "ride.betaTag");
    ASSERT_TRUE(tag);
    EXPECT_EQ(restingTip(view, tag), QString::fromUtf8("Still being finished. Turn off in Settings \u203A Beta features."));
}

// The gallery previews each kind on this ride, also a kind the page does not hold: the power
// zones preview shows its zone rows, at the kind's first size.
TEST_F(RidePageEditingViewTest, AGalleryCardPreviewsItsKindOnThisRideThoughThePageLacksIt)
{
    ASSERT_FALSE(host->widgetRecord("powerZones")) << "the workout page holds no power zones";
    QQuickItem* card = findShown("ride.galleryCard.powerZones");
    ASSERT_TRUE(card);
    reveal(card);
    QQuickItem* preview = inside(card, "ride.widget.powerZones");
    ASSERT_TRUE(preview) << "the preview draws the kind";
    int rows = 0;
    for (auto* item : KitView::items(preview, "ride.zoneTime"))
        rows += item->isVisible() && !item->property("text").toString().isEmpty();
    EXPECT_GE(rows, 5) << "a zone row per power zone with its time";
    EXPECT_FALSE(host->widgetRecord("powerZones")) << "a preview adds nothing to the page";
    keepPicture(view.grab(), "ride-gallery-preview-light");
    view.appearance().setChoice("dark");
    view.settle();
    keepPicture(view.grab(), "ride-gallery-preview-dark");
}

// The previews draw on a focus of their own over the page's own rows: a second pinned on the page
// shows its readout on the page's profile and nothing on the profile's preview.
TEST_F(RidePageEditingViewTest, TheGalleryPreviewsKeepTheirOwnFocus)
{
    QQuickItem* card = findShown("ride.galleryCard.profile");
    ASSERT_TRUE(card);
    reveal(card);
    RidePageHost* previews = host->previewHost();
    ASSERT_TRUE(previews);
    ASSERT_NE(previews->focus(), host->focus());
    // A focus of their own, but the page's rows: a long ride is held once, not once more for them.
    ASSERT_TRUE(previews->ctx());
    EXPECT_EQ(&previews->ctx()->ride.records, &host->ctx()->ride.records);
    host->focus()->setPinnedSecond(600);
    view.settle();
    EXPECT_FALSE(previews->focus()->pinnedSecond());
    QQuickItem* pageProfile = find("ride.cell.profile");
    ASSERT_TRUE(pageProfile);
    EXPECT_TRUE(inside(pageProfile, "ride.profileReadout")) << "the page shows the pinned second";
    EXPECT_FALSE(inside(card, "ride.profileReadout")) << "its preview does not";
    EXPECT_TRUE(inside(card, "ride.widget.profile")) << "the preview draws the profile";
}

// A gallery preview keeps none of the values the grid hands its cells: no metric tile on any
// preview, where the page's own cells show theirs.
TEST_F(RidePageEditingViewTest, AGalleryPreviewKeepsNoneOfTheGridsValues)
{
    int pageTiles = 0;
    for (auto* cell : named(view.root(), "ride.cell."))
        pageTiles += inside(cell, "ride.widgetMetric") != nullptr;
    EXPECT_GT(pageTiles, 0) << "the page's cells show their metric";
    int previews = 0;
    for (auto* card : named(view.root(), "ride.galleryCard.")) {
        ++previews;
        EXPECT_EQ(inside(card, "ride.widgetMetric"), nullptr) << card->objectName().toStdString();
    }
    EXPECT_GT(previews, 5);
}

// Each time the gallery shows again it starts afresh: no search text and the "All" tab.
TEST_F(RidePageEditingViewTest, TheGalleryStartsAfreshEachTimeItShows)
{
    QQuickItem* search = findShown("ride.gallerySearch");
    ASSERT_TRUE(search);
    view.click(search);
    for (const QChar c : QStringLiteral("zone"))
        QTest::keyClick(view.window(), c.toLatin1());
    view.settle();
    QQuickItem* tab = nullptr;
    for (auto* item : named(view.root(), "ride.galleryTab."))
        if (item->isVisible() && item->objectName() != QStringLiteral("ride.galleryTab.all"))
            tab = item;
    ASSERT_TRUE(tab);
    view.click(tab);
    ASSERT_TRUE(tab->property("selected").toBool());

    clickShown("ride.galleryClose");
    EXPECT_FALSE(findShown("ride.gallery"));
    clickShown("ride.widgets");
    ASSERT_TRUE(findShown("ride.gallery"));
    EXPECT_EQ(findShown("ride.gallerySearch")->property("text").toString(), QString());
    EXPECT_TRUE(findShown("ride.galleryTab.all")->property("selected").toBool());
}

// While the page is customised the widgets take no hover: the pointer on the profile moves no
// cursor of the page.
TEST_F(RidePageEditingViewTest, WhileCustomisingTheWidgetsTakeNoHover)
{
    QQuickItem* profile = find("ride.cell.profile");
    ASSERT_TRUE(profile);
    reveal(profile);
    for (const double at : {0.3, 0.5, 0.7})
        view.move(profile, QPointF(profile->width() * at, profile->height() * 0.6));
    view.settle();
    EXPECT_FALSE(host->focus()->hoverSecond());
}

TEST_F(RidePageEditingViewTest, TheStepsStyleAndTheProfilesToolsAreSetByClicks)
{
    openSettings("steps");
    EXPECT_EQ(find("ride.settingsSize")->property("text").toString(), "L");
    // Its sizes: large and side; "S" and "M" take no clicks, "Side" makes it a side widget.
    QQuickItem* cell = find("ride.editCell.steps");
    for (const char* size : {"ride.sizeSegment.small", "ride.sizeSegment.medium"}) {
        ASSERT_TRUE(inside(cell, size)) << size;
        view.click(inside(cell, size));
        EXPECT_EQ(widget("steps")->size, RideWidgetSize::large) << size;
    }
    ASSERT_TRUE(inside(cell, "ride.sizeSegment.side"));
    view.click(inside(cell, "ride.sizeSegment.side"));
    EXPECT_EQ(widget("steps")->size, RideWidgetSize::side);
    EXPECT_EQ(find("ride.settingsSize")->property("text").toString(), "Side");
    ASSERT_TRUE(findShown("ride.stepsList"));
    keepPicture(view.grab(), "ride-page-steps-side-light");
    view.click(inside(find("ride.editCell.steps"), "ride.sizeSegment.large"));
    EXPECT_EQ(widget("steps")->size, RideWidgetSize::large);

    EXPECT_TRUE(findShown("ride.stepsChoice"));
    EXPECT_FALSE(findShown("ride.bannerChoice"));
    EXPECT_FALSE(findShown("ride.toolsSwitch"));
    clickShown("ride.segment.table");
    EXPECT_EQ(widget("steps")->stepsStyle, RideWidget::StepsStyle::table);
    EXPECT_EQ(inside(find("ride.editCell.steps"), "ride.settingsLabel")->property("text").toString(), "Table");
    clickShown("ride.segment.cards");
    EXPECT_EQ(widget("steps")->stepsStyle, RideWidget::StepsStyle::cards);
    EXPECT_EQ(inside(find("ride.editCell.steps"), "ride.settingsLabel")->property("text").toString(), "Cards");

    openSettings("profile");
    EXPECT_TRUE(findShown("ride.toolsSwitch"));
    EXPECT_FALSE(findShown("ride.stepsChoice"));
    EXPECT_FALSE(findShown("ride.fieldPicker"));
    const bool tools = widget("profile")->tools;
    // The kit's switch, as every pane shows it, showing the widget's choice.
    EXPECT_TRUE(findShown("ride.toolsToggle")->inherits("QQuickSwitch"));
    EXPECT_EQ(findShown("ride.toolsToggle")->property("checked").toBool(), tools);
    clickShown("ride.toolsToggle");
    EXPECT_EQ(widget("profile")->tools, !tools);
    EXPECT_EQ(findShown("ride.toolsToggle")->property("checked").toBool(), !tools);
    keepPicture(view.grab(), "ride-page-profile-tools-light");
    clickShown("ride.toolsToggle");
    EXPECT_EQ(widget("profile")->tools, tools);

    // Table again, and done: the preset keeps it.
    openSettings("steps");
    clickShown("ride.segment.table");
    view.click(find("ride.done"));
    const auto stored = storedCustom("workout");
    ASSERT_TRUE(stored);
    const auto steps = std::find_if(stored->widgets.begin(), stored->widgets.end(), [](const RideWidget& w) { return w.id == "steps"; });
    ASSERT_NE(steps, stored->widgets.end());
    EXPECT_EQ(steps->stepsStyle, RideWidget::StepsStyle::table);
    EXPECT_TRUE(find("ride.stepsTable"));
}

} // namespace
} // namespace tarvik::testing
