/*
 * Loads small QML snippets with the design kit's controls and checks their geometry, colours,
 * texts and reactions to input. Each test builds its own KitView, finds items by objectName, then
 * reads their properties or samples pixels of the rendered window. Handlers in a snippet write
 * what a control reports into properties of the root item, and the test reads them back from
 * there. After changing a property from C++, a test lets the view settle before it checks what
 * follows from the change. Expected colours mostly come from the palette constants, blended with
 * over() where a translucent layer lies on a known background.
 */
#include "KitFixture.h"

#include "KitColor.h"

#include "design/Desk.h"
#include "design/SystemColors.h"
#include "design/VelmoraPalette.h"

#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>

namespace tarvik::testing {
namespace {

// Resolves a palette colour for the light scheme; the second argument of toQColor is the dark
// flag.
QColor light(const DynamicColor& color)
{
    return toQColor(color, false);
}

// Runs a QML expression in the item's own context with the item as scope. This reaches attached
// and grouped values such as Accessible.name or fontInfo.pixelSize, which a plain property()
// lookup by a single name does not. An expression that fails gives an invalid QVariant, which
// turns into an empty string or 0.
QVariant evaluate(QQuickItem* item, const char* expression)
{
    return QQmlExpression(qmlContext(item), item, QString::fromLatin1(expression)).evaluate();
}

// The snippet keeps text and focus in the page: the field's text and focused are bound to root
// properties, and the handlers write edits back to them. A typed letter therefore has to travel
// out through onEdited and back through the binding before query and the clear button agree.
TEST(DeskSearchFieldView, ClearButtonFollowsTheTextAndClearsWithoutTakingFocus)
{
    KitView view;
    QQuickItem* root = view.load(R"(Item {
        width: 300; height: 60
        property string query: ""
        property bool fieldFocus: false
        property int edits: 0
        DeskSearchField {
            objectName: "field"; width: 280
            text: parent.query; focused: parent.fieldFocus
            onEdited: (value) => { parent.query = value; parent.edits++ }
            onFocusEdited: (value) => parent.fieldFocus = value
        }
    })",
                                 {300, 60});
    ASSERT_TRUE(root);
    QQuickItem* field = view.item("field");
    QQuickItem* clear = view.item("clearSearch");
    EXPECT_DOUBLE_EQ(field->height(), 38);
    EXPECT_TRUE(view.item("searchPrompt")->isVisible());
    EXPECT_EQ(view.item("searchPrompt")->property("text").toString(), "Search");
    EXPECT_FALSE(clear->isVisible());
    // Without the clear button the text field reaches the right padding.
    QQuickItem* input = view.item("searchInput");
    // The field is 280 wide with 14 of padding on the right, so the input should end at 266; half
    // a pixel is allowed for rounding.
    EXPECT_NEAR(input->mapToItem(field, {input->width(), 0}).x(), 280 - 14, 0.5);
    EXPECT_TRUE(sameColor(view.pixel(field, {140, 2}), light(Desk::panel), 3));

    // Clicking the field hands the focus to the page.
    view.click(input);
    EXPECT_TRUE(root->property("fieldFocus").toBool());
    view.key(Qt::Key_A);
    EXPECT_EQ(root->property("query").toString(), "a");
    EXPECT_TRUE(clear->isVisible());
    EXPECT_FALSE(view.item("searchPrompt")->isVisible());
    // Deleting the only letter empties the query, which must hide the button again.
    view.key(Qt::Key_Backspace);
    EXPECT_FALSE(clear->isVisible());

    // Two spaces look empty but are still text, so the clear button has to show; a check on
    // trimmed text would fail here.
    root->setProperty("query", QStringLiteral("  "));
    view.settle();
    EXPECT_TRUE(clear->isVisible());
    view.click(clear);
    // Clearing goes through the page's query like any other edit, and neither the page's focus
    // flag nor the input's keyboard focus may be lost to the button.
    EXPECT_EQ(root->property("query").toString(), "");
    EXPECT_TRUE(root->property("fieldFocus").toBool());
    EXPECT_TRUE(input->hasActiveFocus());
}

// The reverse of the click in the test above: here the page raises its flag first and the field
// has to pull the keyboard focus into its inner input.
TEST(DeskSearchFieldView, ThePageSettingFocusMovesTheKeyboardFocusIn)
{
    KitView view;
    QQuickItem* root = view.load(R"(Item {
        width: 300; height: 60
        property bool fieldFocus: false
        DeskSearchField { objectName: "field"; width: 280; focused: parent.fieldFocus }
    })",
                                 {300, 60});
    ASSERT_TRUE(root);
    // Checked first, so that the focus seen later can only come from the flag.
    EXPECT_FALSE(view.item("searchInput")->hasActiveFocus());
    root->setProperty("fieldFocus", true);
    view.settle();
    EXPECT_TRUE(view.item("searchInput")->hasActiveFocus());
    EXPECT_EQ(view.item("searchInput")->property("Accessible.name").toString(), "");
}

// A width of 196 less one 16 px thumb leaves a 180 px track for the range 0 to 180, so one pixel
// is one unit. A thumb's x equals its value and its centre lies 8 px further right, which is why
// the pointer positions below are written as 8 plus a value. The handler stores each reported pair
// in the slider, so the next step starts from the values the last one left.
TEST(DeskRangeSliderView, GeometryAndDragsMoveTheNearerThumb)
{
    KitView view;
    QQuickItem* root = view.load(R"(DeskRangeSlider {
        width: 196
        boundsLower: 0; boundsUpper: 180; step: 5
        lower: 60; upper: 120
        onEdited: (lo, hi) => { lower = lo; upper = hi }
    })",
                                 {196, 16});
    ASSERT_TRUE(root);
    EXPECT_DOUBLE_EQ(root->height(), 16);
    EXPECT_DOUBLE_EQ(view.item("lowerThumb")->x(), 60); // centre at 8 + 60
    EXPECT_DOUBLE_EQ(view.item("upperThumb")->x(), 120);
    EXPECT_DOUBLE_EQ(view.item("lowerThumb")->width(), 16);
    EXPECT_DOUBLE_EQ(view.item("track")->width(), 180);
    // The span covers the chosen range, 120 - 60 = 60.
    EXPECT_DOUBLE_EQ(view.item("span")->width(), 60);
    EXPECT_TRUE(sameColor(view.pixel(view.item("span"), {30, 2}), light(Desk::ink), 3));
    EXPECT_TRUE(sameColor(view.pixel(view.item("lowerThumb"), {8, 8}), Qt::white, 3));

    // A press left of both moves the lower thumb; dragging past the upper one stops there.
    view.press(root, {8 + 20, 8});
    // 20 is 40 away from the lower value and 100 away from the upper one, so the lower thumb jumps
    // to the press.
    EXPECT_DOUBLE_EQ(root->property("lower").toDouble(), 20);
    view.move(root, {8 + 150, 8});
    EXPECT_DOUBLE_EQ(root->property("lower").toDouble(), 120);
    EXPECT_DOUBLE_EQ(root->property("upper").toDouble(), 120);
    // Both thumbs now stand at 120, yet the drag keeps hold of the lower one it began with. 97.4
    // is nearer to 95 than to 100, so the step of 5 gives 95.
    view.move(root, {8 + 97.4, 8});
    EXPECT_DOUBLE_EQ(root->property("lower").toDouble(), 95);
    view.release(root, {8 + 97.4, 8});

    // 170 is 50 from the upper value of 120 and 75 from the lower value of 95, so this time the
    // upper thumb is taken.
    view.press(root, {8 + 170, 8});
    EXPECT_DOUBLE_EQ(root->property("upper").toDouble(), 170);
    // Position 400 would stand for 392, far past the end, and is held at the upper bound of 180.
    view.move(root, {400, 8});
    EXPECT_DOUBLE_EQ(root->property("upper").toDouble(), 180);
    view.release(root, {400, 8});
}

// In regular form each key gets a cap of its own; in compact form all keys share a single cap, and
// that cap is there even for an empty list.
TEST(DeskKeysView, CapsInRegularAndCompactForm)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        spacing: 10
        DeskKeys { objectName: "regular"; keys: ["\u2318", "K"] }
        DeskKeys { objectName: "compact"; keys: ["\u2318", "K"]; compact: true }
        DeskKeys { objectName: "word"; keys: ["Space"] }
        DeskKeys { objectName: "wide"; keys: ["Space"]; capWidth: 60 }
        DeskKeys { objectName: "emptyCompact"; keys: []; compact: true }
    })",
                                 {200, 200});
    ASSERT_TRUE(root);
    // Counts only direct children named keyCap, so other children of the control do not disturb
    // the sizes checked below.
    auto caps = [&](const char* name) {
        QList<QQuickItem*> out;
        for (QQuickItem* child : view.item(name)->childItems()) {
            if (child->objectName() == QLatin1String("keyCap"))
                out.append(child);
        }
        return out;
    };
    const auto regular = caps("regular");
    ASSERT_EQ(regular.size(), 2);
    EXPECT_DOUBLE_EQ(regular[0]->width(), 20);
    EXPECT_DOUBLE_EQ(regular[0]->height(), 20);
    // The gap is measured from the right edge of the first cap to the left edge of the second.
    EXPECT_DOUBLE_EQ(regular[1]->x() - (regular[0]->x() + regular[0]->width()), 3);
    const auto compact = caps("compact");
    ASSERT_EQ(compact.size(), 1);
    EXPECT_DOUBLE_EQ(compact[0]->height(), 17);
    // Two keys in one cap need more room than its height of 17, so the cap grows sideways.
    EXPECT_GT(compact[0]->width(), 17);
    // The spoken name joins the keys with a space.
    EXPECT_EQ(evaluate(view.item("compact"), "Accessible.name").toString(), QString::fromUtf8("\u2318 K"));
    EXPECT_GT(caps("word")[0]->width(), 20);
    // With capWidth the cap must be at least 60 wide, though the word alone may need less.
    EXPECT_GE(caps("wide")[0]->width(), 60);
    ASSERT_EQ(caps("emptyCompact").size(), 1);
    // With nothing to show, the compact cap keeps a width of 17 and so stays square.
    EXPECT_DOUBLE_EQ(caps("emptyCompact")[0]->width(), 17);
    EXPECT_TRUE(sameColor(view.pixel(regular[0], {3, 10}), light(Desk::panel2), 6));
}

TEST(DeskTabsAndBadgesView, SelectedHoveredAndCounted)
{
    KitView view;
    QQuickItem* root = view.load(R"(Row {
        spacing: 10
        property int clicks: 0
        DeskCategoryTab { objectName: "on"; title: "Events"; on: true; onClicked: parent.clicks++ }
        DeskCategoryTab { objectName: "off"; title: "Clubs"; count: 12 }
        DeskCategoryTab { objectName: "none"; title: "Rides"; count: 0 }
        DeskCategoryTab { objectName: "negative"; title: "Rides"; count: -3 }
        DeskBadge { objectName: "plainBadge"; text: "Live"; tint: Desk.ok }
        DeskBadge { objectName: "iconBadge"; text: "Live"; tint: Desk.ok; icon: "check" }
    })",
                                 {640, 60});
    ASSERT_TRUE(root);
    QQuickItem* on = view.item("on");
    QQuickItem* off = view.item("off");
    EXPECT_DOUBLE_EQ(on->height(), 32);
    // Sampled close to the left edge at half height, clear of the title, so the fill is what gets
    // compared.
    EXPECT_TRUE(sameColor(view.pixel(on, {5, 16}), light(Desk::ink), 3));
    // Reads the colour from the title item instead of from pixels, where smoothed glyph edges
    // would blur it. rgb() leaves the alpha out of the comparison.
    auto titleColor = [&](QQuickItem* tab) {
        return tab->findChild<QQuickItem*>(QStringLiteral("tabTitle"))->property("color").value<QColor>().rgb();
    };
    EXPECT_EQ(titleColor(on), light(Desk::bg).rgb());
    EXPECT_EQ(titleColor(off), light(Desk::ink2).rgb());
    // Hovering lifts the title of an unselected tab from ink2 to ink.
    view.move(off, {6, 16});
    EXPECT_EQ(titleColor(off), light(Desk::ink).rgb());
    // Moving to the selected tab ends the hover on the other one, whose title falls back to ink2,
    // while the selected title keeps its colour under the pointer.
    view.move(on, {6, 16});
    EXPECT_EQ(titleColor(on), light(Desk::bg).rgb());
    EXPECT_EQ(titleColor(off), light(Desk::ink2).rgb());

    QQuickItem* count = off->findChild<QQuickItem*>(QStringLiteral("tabCount"));
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->property("text").toString(), "12");
    EXPECT_EQ(count->property("tint").value<QColor>().rgb(), light(Desk::sun).rgb());
    // For a count of zero or below the badge item still exists, so findChild succeeds, but it is
    // hidden.
    EXPECT_FALSE(view.item("none")->findChild<QQuickItem*>(QStringLiteral("tabCount"))->isVisible());
    EXPECT_FALSE(view.item("negative")->findChild<QQuickItem*>(QStringLiteral("tabCount"))->isVisible());
    view.click(on);
    EXPECT_EQ(root->property("clicks").toInt(), 1);

    QQuickItem* badge = view.item("plainBadge");
    EXPECT_DOUBLE_EQ(badge->height(), 22);
    QQuickItem* text = badge->findChild<QQuickItem*>(QStringLiteral("badgeText"));
    EXPECT_DOUBLE_EQ(text->mapToItem(badge, {0, 0}).x(), 8);
    QQuickItem* iconText = view.item("iconBadge")->findChild<QQuickItem*>(QStringLiteral("badgeText"));
    // The text starts after 8 of padding, a 13 px icon and a gap of 4, so at 25; without an icon
    // it starts at 8.
    EXPECT_DOUBLE_EQ(iconText->mapToItem(view.item("iconBadge"), {0, 0}).x(), 8 + 13 + 4);
    // Blended from the back to the front: the panel at 92 % over the white window, then the tint
    // at 14 % over that result. Swapping the layers would give another colour.
    const QColor wash = over(toQColor(Desk::ok.opacity(0.14), false), over(toQColor(Desk::panel.opacity(0.92), false), Qt::white));
    EXPECT_TRUE(sameColor(view.pixel(badge, {3, 11}), wash, 3));
}

// Counts, lengths and scrubbed times take equal-width digits: "11" is as wide as "88", so a tab's
// count does not change its width and lengths stand in columns; letters keep the text face.
TEST(TabularDigitsView, BadgesWorkoutLengthsAndReadoutTimesKeepTheirWidthAsDigitsChange)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        DeskBadge { objectName: "ones"; text: "11" }
        DeskBadge { objectName: "eights"; text: "88" }
        DeskBadge { objectName: "word"; text: "Live" }
        DeskText { objectName: "plainWord"; textStyle: "caption"; text: "Live" }
        DeskWorkoutMeta { objectName: "shortMeta"; item: ({metrics: {duration: 660, tss: 11}}) }
        DeskWorkoutMeta { objectName: "longMeta"; item: ({metrics: {duration: 3480, tss: 88}}) }
        ChartScrubReadout { objectName: "early"; time: "1:11"; items: [] }
        ChartScrubReadout { objectName: "late"; time: "8:08"; items: [] }
        DeskTitle { objectName: "titleOnes"; size: 28; monospacedDigits: true; text: "1H 11M" }
        DeskTitle { objectName: "titleEights"; size: 28; monospacedDigits: true; text: "8H 88M" }
    })",
                                 {400, 400});
    ASSERT_TRUE(root);
    // Measures implicitWidth, the width the content asks for, so a width imposed from outside
    // cannot hide a difference. With part set, the child of that name is measured instead of the
    // item itself.
    const auto width = [&](const char* name, const char* part = nullptr) {
        QQuickItem* item = view.item(name);
        if (part)
            item = item->findChild<QQuickItem*>(QString::fromLatin1(part));
        return item->property("implicitWidth").toDouble();
    };
    // Two item names whose texts differ only in their digits or figures, and the child to measure,
    // or null for the whole item.
    struct Case {
        const char* narrow;
        const char* wide;
        const char* part;
    };
    for (const Case& c : {Case {"ones", "eights", nullptr}, Case {"shortMeta", "longMeta", nullptr}, Case {"early", "late", "readoutTime"},
                          Case {"titleOnes", "titleEights", nullptr}}) {
        SCOPED_TRACE(c.narrow);
        // Two empty items would also be equally wide, so the width has to be above zero for the
        // comparison to mean anything.
        EXPECT_GT(width(c.narrow, c.part), 0);
        EXPECT_NEAR(width(c.narrow, c.part), width(c.wide, c.part), 0.5);
    }
    // The same word in a plain caption gives the reference width; equal-width digits must not
    // change how letters are set.
    EXPECT_NEAR(width("word", "badgeText"), width("plainWord"), 0.5) << "letters stay in the text face";
    // A title takes the display face's own figures, not the text face's.
    const QFont title = view.item("titleOnes")->property("font").value<QFont>();
    // Qt tries the families in order, so the digits family has to come first, with the display
    // face after it for the characters the first one lacks.
    EXPECT_EQ(title.families().value(0), QStringLiteral("Barlow Condensed Tabular Digits"));
    EXPECT_EQ(title.families().value(1), QStringLiteral("Barlow Condensed"));
}

TEST(DeskNoticeView, NeutralAndErrorLooksRetryAndWrapping)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        width: 300
        spacing: 10
        property int retries: 0
        DeskNotice { objectName: "neutral"; width: 300; message: "Synced."; retryTitle: "Retry" }
        DeskNotice { objectName: "error"; width: 300; isError: true; message: "Could not load."; retryTitle: "Retry"; canRetry: true; onRetried: parent.retries++ }
        DeskNotice { objectName: "long"; width: 300; message: "A long message that goes on and on so that it needs to wrap onto more than one line of the strip." }
    })",
                                 {300, 200});
    ASSERT_TRUE(root);
    QQuickItem* neutral = view.item("neutral");
    QQuickItem* error = view.item("error");
    EXPECT_DOUBLE_EQ(neutral->height(), 36);
    // This notice has a retryTitle but does not set canRetry, so a title alone must not bring the
    // button up.
    EXPECT_FALSE(neutral->findChild<QQuickItem*>(QStringLiteral("noticeRetry"))->isVisible());
    EXPECT_TRUE(sameColor(view.pixel(neutral, {5, 18}), light(Desk::panel), 2));
    // The error strip is the danger colour at 10 % over the white window, so the expected pixel is
    // computed as that blend.
    EXPECT_TRUE(sameColor(view.pixel(error, {5, 18}), over(toQColor(VelmoraPalette::danger.opacity(0.1), false), Qt::white), 2));
    EXPECT_EQ(error->findChild<QQuickItem*>(QStringLiteral("noticeMessage"))->property("color").value<QColor>().rgb(),
              light(VelmoraPalette::danger).rgb());
    EXPECT_EQ(neutral->findChild<QQuickItem*>(QStringLiteral("noticeMessage"))->property("color").value<QColor>().rgb(),
              light(Desk::ink2).rgb());
    QQuickItem* retry = error->findChild<QQuickItem*>(QStringLiteral("noticeRetry"));
    // Asserted before the click, since a click aimed at a hidden button would say nothing about
    // onRetried.
    ASSERT_TRUE(retry->isVisible());
    view.click(retry);
    EXPECT_EQ(root->property("retries").toInt(), 1);
    // 36 is the height of a strip with one line, so a greater height shows that the message has
    // wrapped.
    EXPECT_GT(view.item("long")->height(), 36);
}

// The control reports clicks and leaves the selection to the page: the handler only appends to
// chosen and never changes selected.
TEST(DeskChoiceView, SegmentsShowTheSelectionAndReportEveryClick)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        spacing: 10
        property var chosen: []
        DeskChoice { objectName: "regular"; options: ["near", "far"]; selected: "far"; onChoose: (o) => parent.chosen = parent.chosen.concat([o]) }
        DeskChoice { objectName: "compact"; compact: true; options: [true, false]; selected: true; function label(o) { return o ? "On" : "Off" } }
        DeskChoice { objectName: "nothing"; options: [1, 2]; selected: 3 }
    })",
                                 {300, 140});
    ASSERT_TRUE(root);
    auto segments = [&](const char* name) {
        return KitView::items(view.item(name), "choiceSegment");
    };
    auto regular = segments("regular");
    ASSERT_EQ(regular.size(), 2);
    EXPECT_DOUBLE_EQ(regular[0]->height(), 32);
    // The control is 3 larger than its segments on each side: 32 + 2 * 3 = 38. The compact form
    // adds 2 on each side: 26 + 2 * 2 = 30.
    EXPECT_DOUBLE_EQ(view.item("regular")->height(), 38);
    EXPECT_DOUBLE_EQ(regular[0]->mapToItem(view.item("regular"), {0, 0}).x(), 3);
    EXPECT_FALSE(regular[0]->property("isSelected").toBool());
    EXPECT_TRUE(regular[1]->property("isSelected").toBool());
    EXPECT_TRUE(sameColor(view.pixel(regular[1], {4, 16}), light(Desk::ink), 3));
    // "far" is already selected and its click is still reported, so chosen holds "far" first and
    // then "near".
    view.click(regular[1]);
    view.click(regular[0]);
    EXPECT_EQ(root->property("chosen").toStringList(), (QStringList {"far", "near"}));

    auto compact = segments("compact");
    ASSERT_EQ(compact.size(), 2);
    EXPECT_DOUBLE_EQ(compact[0]->height(), 26);
    EXPECT_DOUBLE_EQ(view.item("compact")->height(), 30);
    // The snippet replaces label(), so the options true and false appear as "On" and "Off".
    EXPECT_EQ(compact[0]->property("contentItem").value<QQuickItem*>()->property("text").toString(), "On");
    // QFontInfo describes the font that was really found, so this also fails when the SemiBold
    // face is not available and another takes its place.
    EXPECT_EQ(QFontInfo(compact[0]->property("contentItem").value<QQuickItem*>()->property("font").value<QFont>()).styleName(),
              "SemiBold");
    // The selected value 3 is not among the options 1 and 2, so no segment may be marked.
    for (QQuickItem* segment : segments("nothing"))
        EXPECT_FALSE(segment->property("isSelected").toBool());
}

TEST(VelmoraMetricCardView, SizesTintsAndSpokenLabel)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        spacing: 10
        VelmoraMetricCard { objectName: "power"; width: 220; kind: "power"; value: "245"; badge: "Z3"; detail: "250 W"; detailSymbol: "target"; prominence: "hero" }
        VelmoraMetricCard { objectName: "heart"; width: 220; kind: "heartRate"; value: "142"; prominence: "compact" }
        VelmoraMetricCard { objectName: "warned"; width: 220; kind: "heartRate"; value: "182"; warning: true; detail: "High" }
        VelmoraMetricCard { objectName: "bare"; width: 220; kind: "duration"; value: "1:02"; showsSurface: false }
    })",
                                 {240, 480}, QColor(0xf5f5f7));
    ASSERT_TRUE(root);
    QQuickItem* power = view.item("power");
    // Heights are lower bounds, since text may make a card taller: 118 for hero, 72 for compact
    // and 102 when no prominence is given.
    EXPECT_GE(power->height(), 118);
    // The spoken name is fuller than what the card shows: the badge "Z3" becomes "Zone 3" and the
    // value is followed by its unit.
    EXPECT_EQ(evaluate(power, "Accessible.name").toString(), "Power, Zone 3, 245 W, target 250 W");
    EXPECT_DOUBLE_EQ(power->findChild<QQuickItem*>(QStringLiteral("metricTile"))->width(), 28);
    EXPECT_EQ(power->findChild<QQuickItem*>(QStringLiteral("metricUnit"))->property("text").toString(), "W");

    QQuickItem* heart = view.item("heart");
    EXPECT_GE(heart->height(), 72);
    const QColor pink = toQColor(SystemColors::pink, false);
    EXPECT_EQ(heart->findChild<QQuickItem*>(QStringLiteral("metricTile"))->property("color").value<QColor>().rgb(), pink.rgb());
    // The surface is the tint at 8 % over the card colour.
    EXPECT_TRUE(sameColor(view.pixel(heart, {heart->width() - 8, heart->height() / 2}),
                          over(toQColor(SystemColors::pink.opacity(0.08), false), QColor(0xf5f5f7)), 3));

    QQuickItem* warned = view.item("warned");
    // A warning replaces the pink that a heart rate card otherwise has with orange.
    EXPECT_EQ(warned->findChild<QQuickItem*>(QStringLiteral("metricTile"))->property("color").value<QColor>().rgb(),
              toQColor(SystemColors::orange, false).rgb());
    EXPECT_GE(warned->height(), 102);
    EXPECT_EQ(KitView::items(warned, "metricDetail").value(0)->isVisible(), true);

    QQuickItem* bare = view.item("bare");
    EXPECT_FALSE(bare->findChild<QQuickItem*>(QStringLiteral("metricSurface"))->isVisible());
    // A duration such as "1:02" carries no unit, so the unit item is there but hidden.
    EXPECT_FALSE(bare->findChild<QQuickItem*>(QStringLiteral("metricUnit"))->isVisible());
    // Without its surface the card lets the window's background through unchanged.
    EXPECT_TRUE(sameColor(view.pixel(bare, {110, 80}), QColor(0xf5f5f7), 1));
}

// A detail too long for a narrow card shrinks, down to three quarters of its size, then is cut at
// the card's padding instead of running past its edge.
TEST(VelmoraMetricCardView, ALongDetailShrinksAndStaysInsideTheCard)
{
    KitView view;
    QQuickItem* root = view.load(R"(Rectangle {
        width: 420; height: 240; color: VelmoraPalette.canvas
        Column {
            VelmoraMetricCard { objectName: "narrow"; width: 150; kind: "power"; value: "245"; detail: "Target 250 W for the whole block"; detailSymbol: "target" }
            VelmoraMetricCard { objectName: "wide"; width: 400; kind: "power"; value: "245"; detail: "250 W"; detailSymbol: "target" }
        }
    })",
                                 {420, 240}, QColor(0xf5f5f7));
    ASSERT_TRUE(root);
    // Looks for the detail row first and then for the text inside it. value(0) of an empty list is
    // null, so a card without a detail gives null and stops the test at its assertion.
    const auto detailText = [](QQuickItem* card) {
        QQuickItem* row = KitView::items(card, "metricDetail").value(0);
        return row ? KitView::items(row, "metricDetailText").value(0) : nullptr;
    };
    QQuickItem* narrow = view.item("narrow");
    QQuickItem* text = detailText(narrow);
    ASSERT_TRUE(text);
    // Mapped into the card's coordinates, so the text's offset within its row is counted too.
    const double right = text->mapToItem(narrow, QPointF(text->width(), 0)).x();
    // With a width of 150 and 12 of padding, the text must end by 138, plus half a pixel for
    // rounding.
    EXPECT_LE(right, narrow->width() - 12 + 0.5);
    EXPECT_TRUE(text->property("truncated").toBool());
    // The font property holds the size that was asked for, while fontInfo tells the size really
    // used after shrinking.
    const double size = text->property("font").value<QFont>().pixelSize();
    const double shown = evaluate(text, "fontInfo.pixelSize").toDouble();
    EXPECT_LT(shown, size);
    // Rounded down because the fitted size may fall on a whole pixel: for a size of 13, three
    // quarters are 9.75 and 9 is still accepted.
    EXPECT_GE(shown, std::floor(size * 0.75));

    // The counterpart: a short detail in a wide card is neither cut nor shrunk, so both sizes must
    // agree.
    QQuickItem* fits = detailText(view.item("wide"));
    ASSERT_TRUE(fits);
    EXPECT_FALSE(fits->property("truncated").toBool());
    EXPECT_DOUBLE_EQ(evaluate(fits, "fontInfo.pixelSize").toDouble(), fits->property("font").value<QFont>().pixelSize());
    // Saves one picture per scheme for looking at, in the current folder if the variable is not
    // set. No expectation depends on them.
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    for (const char* scheme : {"light", "dark"}) {
        view.appearance().setChoice(QLatin1String(scheme));
        view.settle();
        view.grab().save(folder + QStringLiteral("/metric-card-long-detail-%1.png").arg(QLatin1String(scheme)));
    }
}

TEST(ChartScrubView, RuleDotsAndRingsFollowTheAppearance)
{
    for (bool dark : {false, true}) {
        KitView view;
        // The scheme is chosen before loading, so the items are created in it.
        view.appearance().setChoice(dark ? "dark" : "light");
        QQuickItem* root = view.load(R"(Item {
            width: 200; height: 100
            ChartScrubRule { objectName: "atStart"; anchors.fill: parent; position: 0 }
            ChartScrubRule { objectName: "rule"; anchors.fill: parent; position: 120; dots: [{ y: 40, color: "#ff0000" }] }
            ChartScrubRule { objectName: "atEnd"; anchors.fill: parent; position: 200 }
        })",
                                     {200, 100}, QColor(0x808080));
        ASSERT_TRUE(root);
        // The rule is kept half a pixel inside either edge, so that it is not cut in half there:
        // position 0 is drawn at 0.5 and position 200 at 199.5.
        EXPECT_DOUBLE_EQ(view.item("atStart")->property("drawnX").toDouble(), 0.5);
        EXPECT_DOUBLE_EQ(view.item("atEnd")->property("drawnX").toDouble(), 199.5);
        QQuickItem* rule = view.item("rule");
        EXPECT_TRUE(sameColor(view.pixel(rule, {120, 40}), QColor(0xff0000), 3));
        // In the dark scheme the ring is black at 70 % over the grey background; in the light one
        // it is opaque white. The point 4.5 px beside the dot's centre falls on it.
        const QColor ring = dark ? over(QColor::fromRgbF(0, 0, 0, 0.7f), QColor(0x808080)) : QColor(Qt::white);
        EXPECT_TRUE(sameColor(view.pixel(rule, {120 + 4.5, 40}), ring, 8));
        // At y 90 the sample is well below the dot at 40, so it meets the rule itself, ink at 90 %
        // over the grey.
        EXPECT_TRUE(sameColor(view.pixel(rule, {120, 90}), over(toQColor(VelmoraPalette::ink.opacity(0.9), dark), QColor(0x808080)), 3));
    }
}

// A readout given less width than its line needs shrinks the line, to 0.7 of its size at most,
// and cuts what is still too long; given room, it keeps its size.
TEST(ChartScrubView, AReadoutTooLongForItsWidthShrinksThenIsCut)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        width: 420
        readonly property var values: [{label: "Power", value: "1250 W", color: "#ff9500"},
                                       {label: "Heart rate", value: "172 bpm", color: "#ff2d55"},
                                       {label: "Target", value: "Z5 320 W", color: "#34c759"}]
        ChartScrubReadout { objectName: "roomy"; width: 420; time: "1:02:34"; fixedSize: 20; items: parent.values }
        ChartScrubReadout { objectName: "tight"; width: 300; time: "1:02:34"; fixedSize: 20; items: parent.values }
        ChartScrubReadout { objectName: "tiny"; width: 150; time: "1:02:34"; fixedSize: 20; items: parent.values }
    })",
                                 {420, 120}, QColor(0xf5f5f7));
    ASSERT_TRUE(root);
    // The right end of the last value as drawn, in the readout's own points.
    const auto drawnEnd = [](QQuickItem* readout) {
        // Index 2 is the last of the three values. mapToItem includes any scaling between the two
        // items, so a shrunk line is measured as it appears. A missing value gives -1, which the
        // check on natural catches.
        QQuickItem* last = KitView::items(readout, "readoutValue").value(2);
        return last ? last->mapToItem(readout, QPointF(last->width(), 0)).x() : -1.0;
    };
    QQuickItem* roomy = view.item("roomy");
    const double natural = drawnEnd(roomy);
    // These two bounds make the other widths meaningful: the line fits into 420 but not into 300.
    ASSERT_GT(natural, 300) << "the line needs more than the tight width";
    ASSERT_LT(natural, 420);
    EXPECT_DOUBLE_EQ(roomy->property("fit").toDouble(), 1);
    EXPECT_FALSE(roomy->clip());

    QQuickItem* tight = view.item("tight");
    EXPECT_LE(drawnEnd(tight), 300 + 0.5);
    // A line that ended well short of 300 would have been shrunk more than needed. As its natural
    // length is below 420, the scale needed stays above 300 / 420, about 0.71, so the limit of 0.7
    // is not reached and nothing is cut.
    EXPECT_NEAR(drawnEnd(tight), 300, 2) << "shrunk just enough";
    EXPECT_FALSE(tight->clip());

    QQuickItem* tiny = view.item("tiny");
    // 150 is less than half of the natural length, so fitting the line would take a scale below
    // 0.5. The scale stops at 0.7 and clipping takes care of the rest.
    EXPECT_DOUBLE_EQ(tiny->property("fit").toDouble(), 0.7);
    EXPECT_TRUE(tiny->clip()) << "past 0.7 the rest is cut";
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    for (const char* scheme : {"light", "dark"}) {
        view.appearance().setChoice(QLatin1String(scheme));
        view.settle();
        view.grab().save(folder + QStringLiteral("/scrub-readout-fit-%1.png").arg(QLatin1String(scheme)));
    }
}

TEST(ChartScrubView, SurfaceReportsHoverDragAndEnd)
{
    KitView view;
    QQuickItem* root = view.load(R"(Item {
        width: 200; height: 100
        property var positions: []
        property var zooms: []
        ChartScrubSurface {
            objectName: "surface"; anchors.fill: parent
            onZoom: (g) => parent.zooms = parent.zooms.concat([g.kind])
            onScrub: (x) => parent.positions = parent.positions.concat([x === undefined ? "end" : x])
        }
    })",
                                 {300, 100});
    ASSERT_TRUE(root);
    QQuickItem* surface = view.item("surface");
    // Starts from an empty list, so that positions reported while loading do not count as the
    // first one.
    root->setProperty("positions", QVariantList());
    // No button is down yet, so this first position comes from hovering alone.
    view.move(surface, {50, 50});
    view.press(surface, {60, 50});
    // 260 lies outside the 200 px surface but inside the 300 px window. The drag goes on there and
    // reports the position as it is, not held at 200.
    view.move(surface, {260, 50});
    view.release(surface, {260, 50});
    const QVariantList positions = root->property("positions").toList();
    // At least the hover at 50, the press at 60, the drag to 260 and the end; repeated positions
    // in between are allowed.
    ASSERT_GE(positions.size(), 4);
    EXPECT_EQ(positions[0].toDouble(), 50);
    EXPECT_TRUE(positions.contains(QVariant(60.0)));
    EXPECT_TRUE(positions.contains(QVariant(260.0)));
    // The snippet turns an undefined position into "end", which must be the last report once the
    // button is released outside the surface.
    EXPECT_EQ(positions.last().toString(), "end");
    // QTest takes window coordinates here. The surface fills an item at the window's origin, so
    // (80, 50) lies inside it.
    QTest::mouseDClick(view.window(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 50));
    view.settle();
    EXPECT_TRUE(root->property("zooms").toStringList().contains("doubleTap"));
}

TEST(AttentionPulseView, SteadyUnderReduceMotionAndTransparentToClicks)
{
    KitView view;
    QQuickItem* root = view.load(R"(Item {
        width: 120; height: 80
        property int clicks: 0
        property bool on: true
        MouseArea { anchors.fill: parent; onClicked: parent.clicks++ }
        AttentionPulse { objectName: "pulse"; anchors.fill: parent; active: parent.on; color: "#ff9500" }
    })",
                                 {120, 80});
    ASSERT_TRUE(root);
    QQuickItem* outline = view.item("pulseOutline");
    // With motion reduced the outline and the glow hold fixed opacities, so they can be compared
    // exactly without waiting for a moment in the animation.
    EXPECT_DOUBLE_EQ(outline->opacity(), 0.95);
    EXPECT_DOUBLE_EQ(view.item("pulseGlow")->opacity(), 0.55);
    // The pulse is declared after the MouseArea and so lies above it; the click counts only if the
    // pulse lets it through.
    view.click(root, {60, 40});
    EXPECT_EQ(root->property("clicks").toInt(), 1);
    root->setProperty("on", false);
    view.settle();
    EXPECT_FALSE(view.item("pulse")->isVisible());
    // Switched off, the pulse is hidden and the area underneath goes on taking clicks.
    view.click(root, {60, 40});
    EXPECT_EQ(root->property("clicks").toInt(), 2);
}

TEST(AttentionPulseView, PulseStartsFaintAndRestartsAfterSwitchingOff)
{
    KitView view(false);
    QQuickItem* root = view.load(R"(AttentionPulse { width: 120; height: 80; active: false })", {120, 80});
    ASSERT_TRUE(root);
    EXPECT_DOUBLE_EQ(root->property("phase").toDouble(), 0);
    // Phase 0 is the faint end of the pulse, with the outline at 0.2.
    EXPECT_DOUBLE_EQ(root->property("outlineOpacity").toDouble(), 0.2);
    root->setProperty("active", true);
    view.settle();
    // Set by hand to a point in mid-pulse, so the return to 0 is visible however far the animation
    // has run. Without that reset the next pulse would start part of the way through.
    root->setProperty("phase", 0.7);
    root->setProperty("active", false);
    view.settle();
    EXPECT_DOUBLE_EQ(root->property("phase").toDouble(), 0);
}

TEST(NumericFlipView, ReduceMotionSwapsTheValueAtOnce)
{
    KitView view;
    QQuickItem* root = view.load(R"(NumericFlipText { text: "240"; font: VelmoraFont.face("GeistMono-Bold", 22) })", {100, 40});
    ASSERT_TRUE(root);
    root->setProperty("text", QStringLiteral("245"));
    view.settle();
    // The new text is set on the outer control, while flipText is the inner item that shows it. A
    // y of 0 and full opacity mean it is at rest, with nothing left of a transition.
    QQuickItem* shown = view.item("flipText");
    EXPECT_EQ(shown->property("text").toString(), "245");
    EXPECT_DOUBLE_EQ(shown->y(), 0);
    EXPECT_DOUBLE_EQ(shown->opacity(), 1);
}

TEST(TextStylesView, StylesSetFaceCaseTrackingAndColour)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        DeskText { objectName: "eyebrow"; textStyle: "eyebrow"; text: "intervals" }
        DeskText { objectName: "styled"; textStyle: "eyebrow"; styleCase: false; text: "intervals" }
        DeskText { objectName: "link"; textStyle: "link"; text: "Open" }
        DeskText { objectName: "page"; textStyle: "pageTitle"; text: "Library" }
        DeskText { objectName: "rich"; text: "<b>not bold</b>" }
    })",
                                 {300, 200});
    ASSERT_TRUE(root);
    const QFont eyebrow = view.item("eyebrow")->property("font").value<QFont>();
    // The capitals come from the font, so the text property itself stays in lower case.
    EXPECT_EQ(eyebrow.capitalization(), QFont::AllUppercase);
    EXPECT_NEAR(eyebrow.letterSpacing(), 0.6, 0.01);
    EXPECT_EQ(eyebrow.pixelSize(), 11);
    // Compared with rgba(), so the alpha of ink3 counts here as well.
    EXPECT_EQ(view.item("eyebrow")->property("color").value<QColor>().rgba(), toQColor(Desk::ink3, false).rgba());
    // styleCase: false switches off the capitals alone; the letter spacing of the style stays at
    // 0.6.
    EXPECT_EQ(view.item("styled")->property("font").value<QFont>().capitalization(), QFont::MixedCase);
    EXPECT_NEAR(view.item("styled")->property("font").value<QFont>().letterSpacing(), 0.6, 0.01);
    EXPECT_EQ(view.item("link")->property("color").value<QColor>().rgb(), light(Desk::sun).rgb());
    // QFontInfo gives the family really in use, so a silent fallback to another font would fail
    // here.
    EXPECT_EQ(QFontInfo(view.item("page")->property("font").value<QFont>()).family(), "Barlow Condensed");
    // Plain text is the default, so markup inside a string is shown as written and not
    // interpreted.
    EXPECT_EQ(view.item("rich")->property("textFormat").toInt(), 0 /* Text.PlainText */);
}

} // namespace
} // namespace tarvik::testing
