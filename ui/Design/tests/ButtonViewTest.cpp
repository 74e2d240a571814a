/*
 * Loads buttons from inline QML into a test view, drives them with pointer and key input, and
 * reads back properties, child items found by object name, and drawn pixels. Expected colours
 * mostly come from the C++ design tables and are composed by hand where a fill is translucent.
 * Each test makes its own view, so hover, focus and appearance do not carry over. The tap sink is
 * set outside the view, so the test that sets it also has to clear it.
 */
#include "KitFixture.h"

#include "DeskAnalytics.h"
#include "KitColor.h"

#include "design/Desk.h"
#include "design/DeskButtonStyle.h"
#include "design/VelmoraPalette.h"

#include <QFontInfo>

#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

// The appearance is an argument and is not read from the view, so it has to match the choice the
// view was given.
QColor resolved(const DynamicColor& color, bool dark)
{
    return toQColor(color, dark);
}

// A point of the button's fill away from its label and rounded corners.
constexpr QPointF fillPoint {5, 20};

TEST(DeskButtonView, TitledButtonsSnapToStepsAndIconButtonsKeepTheirSize)
{
    KitView view;
    ASSERT_TRUE(view.load(R"(Column {
        DeskButton { objectName: "b359"; title: "Go"; size: 35.9 }
        DeskButton { objectName: "b36"; title: "Go"; size: 36 }
        DeskButton { objectName: "b48"; title: "Go"; size: 48 }
        DeskButton { objectName: "b100"; title: "Go"; size: 100 }
        DeskButton { objectName: "i28"; icon: "play"; label: "Play"; size: 28 }
        DeskButton { objectName: "i28b"; icon: "play"; label: "Play"; size: 28; iconSize: 16 }
    })",
                          {300, 400}));
    struct Case {
        const char* name;
        double height;
        int fontSize;
    };
    // A title's size goes to the nearest step, and a tie goes up: 35.9 gives 32, but 36, midway
    // between 32 and 40, gives 40. 48 gives 52, and 100 is held at 64.
    for (const Case& c : {Case {"b359", 32, 12}, Case {"b36", 40, 13}, Case {"b48", 52, 14}, Case {"b100", 64, 19}}) {
        SCOPED_TRACE(c.name);
        QQuickItem* button = view.item(c.name);
        EXPECT_DOUBLE_EQ(button->height(), c.height);
        QQuickItem* title = button->findChild<QQuickItem*>(QStringLiteral("buttonTitle"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), c.fontSize);
        // QFontInfo describes the font actually matched, not the one asked for, so this fails if
        // another face was substituted for the bold one.
        EXPECT_EQ(QFontInfo(title->property("font").value<QFont>()).styleName(), "Bold");
        // 0.42 × the step on both sides of the label.
        EXPECT_NEAR(button->width(), title->width() + 2 * 0.42 * c.height, 0.01);
    }
    QQuickItem* icon = view.item("i28");
    EXPECT_DOUBLE_EQ(icon->width(), 28);
    EXPECT_DOUBLE_EQ(icon->height(), 28);
    // 28 × 0.28 = 7.84 for the corner, and 28 × 0.42 = 11.76 for the icon. An explicit iconSize,
    // as on the last button, replaces the derived icon size.
    EXPECT_NEAR(icon->property("cornerRadius").toDouble(), 7.84, 1e-9);
    EXPECT_NEAR(icon->findChild<QQuickItem*>(QStringLiteral("buttonIcon"))->property("size").toDouble(), 11.76, 1e-9);
    EXPECT_DOUBLE_EQ(view.item("i28b")->findChild<QQuickItem*>(QStringLiteral("buttonIcon"))->property("size").toDouble(), 16);
}

TEST(DeskButtonView, KindsDrawTheirFillsInBothAppearances)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitView view;
        view.appearance().setChoice(dark ? "dark" : "light");
        // Used twice: the view is drawn on it, and the expected colours of translucent fills are
        // composed over it. The two must agree.
        const QColor bg = resolved(Desk::bg, dark);
        QQuickItem* root = view.load(R"(Column {
            spacing: 10
            DeskButton { objectName: "primary"; kind: "primary"; title: "Ride" }
            DeskButton { objectName: "danger"; kind: "danger"; title: "Delete" }
            DeskButton { objectName: "hot"; kind: "hot"; title: "Join" }
            DeskButton { objectName: "ghost"; kind: "ghost"; title: "Skip" }
            DeskButton { objectName: "glass"; kind: "glass"; title: "Keep" }
            DeskButton { objectName: "liquid"; kind: "liquid"; title: "Map" }
        })",
                                     {200, 300}, bg);
        ASSERT_TRUE(root);
        // Glass and liquid stack two layers: the material over the backdrop, then the kind's own
        // tint over that result. Composing in another order would give a different colour.
        const QColor material = over(toQColor(DeskButtonStyle::ultraThinMaterial, dark), bg);
        EXPECT_TRUE(sameColor(view.pixel(view.item("primary"), fillPoint), resolved(Desk::go, dark)));
        EXPECT_TRUE(sameColor(view.pixel(view.item("danger"), fillPoint), resolved(VelmoraPalette::danger, dark)));
        EXPECT_TRUE(sameColor(view.pixel(view.item("hot"), fillPoint), over(resolved(Desk::go.opacity(0.14), dark), bg)));
        // A ghost button paints no fill at rest, so the backdrop itself is expected.
        EXPECT_TRUE(sameColor(view.pixel(view.item("ghost"), fillPoint), bg));
        EXPECT_TRUE(sameColor(view.pixel(view.item("glass"), fillPoint), over(resolved(Desk::key, dark), material)));
        EXPECT_TRUE(sameColor(view.pixel(view.item("liquid"), fillPoint), over(QColor::fromRgbF(0, 0, 0, 0.45f), material)));

        // Inks and strokes of the kinds.
        auto title = [&](const char* name) {
            return view.item(name)->findChild<QQuickItem*>(QStringLiteral("buttonTitle"))->property("color").value<QColor>();
        };
        EXPECT_EQ(title("primary"), QColor(Qt::white));
        EXPECT_EQ(title("hot").rgb(), resolved(Desk::sun, dark).rgb());
        EXPECT_EQ(title("ghost").rgb(), resolved(Desk::ink2, dark).rgb());
        auto stroke = [&](const char* name) {
            return view.item(name)->findChild<QQuickItem*>(QStringLiteral("stroke"));
        };
        // border is a grouped property of the stroke, so its width is read by an expression in the
        // stroke's own context instead of a plain property() call.
        EXPECT_DOUBLE_EQ(QQmlExpression(qmlContext(stroke("glass")), stroke("glass"), "border.width").evaluate().toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(QQmlExpression(qmlContext(stroke("hot")), stroke("hot"), "border.width").evaluate().toDouble(), 1);
    }
}

TEST(DeskButtonView, HoverTakesTheKindsHoverLookOnlyWhenEnabled)
{
    KitView view;
    ASSERT_TRUE(view.load(R"(Column {
        spacing: 10
        DeskButton { objectName: "primary"; kind: "primary"; title: "Ride" }
        DeskButton { objectName: "ghost"; kind: "ghost"; title: "Skip" }
        DeskButton { objectName: "glass"; kind: "glass"; title: "Keep" }
        DeskButton { objectName: "off"; kind: "ghost"; title: "Off"; enabled: false }
    })",
                          {200, 240}));
    auto strokeColor = [&](const char* name) {
        QQuickItem* stroke = view.item(name)->findChild<QQuickItem*>(QStringLiteral("stroke"));
        return QQmlExpression(qmlContext(stroke), stroke, "border.color").evaluate().value<QColor>();
    };
    auto titleColor = [&](const char* name) {
        return view.item(name)->findChild<QQuickItem*>(QStringLiteral("buttonTitle"))->property("color").value<QColor>();
    };

    // Each move rests the pointer on the next button and thereby ends the hover of the one before,
    // so the order of the moves matters to the check that the primary button is back at rest.
    view.move(view.item("primary"), fillPoint);
    const QColor go = resolved(Desk::go, false);
    EXPECT_TRUE(sameColor(view.pixel(view.item("primary"), fillPoint), brightened(go, 0.05)));

    view.move(view.item("ghost"), fillPoint);
    // The wash is translucent and is composed over white, which this view shows behind its items
    // as no backdrop is passed.
    EXPECT_TRUE(sameColor(view.pixel(view.item("ghost"), fillPoint), over(resolved(Desk::wash, false), Qt::white)));
    EXPECT_EQ(titleColor("ghost").rgb(), resolved(Desk::ink, false).rgb());
    // Under the pointer no more: back to rest.
    EXPECT_TRUE(sameColor(view.pixel(view.item("primary"), fillPoint), go));

    view.move(view.item("glass"), fillPoint);
    EXPECT_EQ(strokeColor("glass").rgb(), brightened(resolved(Desk::sun, false), 0.05).rgb());

    view.move(view.item("off"), fillPoint);
    // The pointer is over the disabled ghost button, yet it keeps its resting look: bare backdrop,
    // and ink2 for the title instead of ink.
    EXPECT_TRUE(sameColor(view.pixel(view.item("off"), fillPoint), Qt::white));
    EXPECT_EQ(titleColor("off").rgb(), resolved(Desk::ink2, false).rgb());
}

TEST(DeskButtonView, DisabledButtonsAreHalfOpaqueAndIgnoreClicksAndPresses)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        property int actions: 0
        DeskButton { objectName: "off"; kind: "primary"; title: "Ride"; enabled: false; onAction: parent.actions++ }
        DeskButton { objectName: "on"; kind: "primary"; title: "Ride"; onAction: parent.actions++ }
    })",
                                 {200, 100});
    ASSERT_TRUE(root);
    QQuickItem* off = view.item("off");
    EXPECT_DOUBLE_EQ(off->opacity(), 0.5);
    // The whole item is drawn at half opacity, so its fill mixes with the white behind it: red
    // 0x73 = 115 becomes (115 + 255) / 2 = 185.
    EXPECT_TRUE(sameColor(view.pixel(off, fillPoint), over(QColor::fromRgbF(0x73 / 255.f, 0x46 / 255.f, 0xc9 / 255.f, 0.5f), Qt::white)));
    view.press(off, fillPoint);
    // An accepted press would shrink the button to 0.97, as the enabled one below does. The scale
    // is read before the release, since it returns to 1 afterwards in either case.
    EXPECT_DOUBLE_EQ(off->scale(), 1);
    view.release(off, fillPoint);
    EXPECT_EQ(root->property("actions").toInt(), 0);

    QQuickItem* on = view.item("on");
    view.press(on, fillPoint);
    EXPECT_DOUBLE_EQ(on->scale(), 0.97);
    view.release(on, fillPoint);
    EXPECT_DOUBLE_EQ(on->scale(), 1);
    // The count is shared by both buttons, so 1 means one action from this click and still none
    // from the disabled button.
    EXPECT_EQ(root->property("actions").toInt(), 1);
}

TEST(DeskButtonView, TheOutlineIsTheHitArea)
{
    KitView view;
    QQuickItem* root = view.load(R"(DeskButton { property int actions: 0; icon: "close"; label: "Close"; size: 40; round: true; onAction: actions++ })",
                                 {60, 60});
    ASSERT_TRUE(root);
    // (2, 2) lies inside the item's 40 by 40 square but about 25.5 from its centre (20, 20),
    // beyond the circle's radius of 20. A hit test on the bounding square would count this click.
    view.click(root, {2, 2});
    EXPECT_EQ(root->property("actions").toInt(), 0);
    view.click(root, {20, 20});
    EXPECT_EQ(root->property("actions").toInt(), 1);
    // The radius reported for a round button is an enormous number, not half its size, which would
    // be 20.
    EXPECT_GT(root->property("controllerCornerRadius").toDouble(), 1e300);
    EXPECT_TRUE(root->property("controllerPrimary").toBool());
}

TEST(DeskButtonView, ATapIsReportedBeforeTheActionAndOnlyWithAnIdentifier)
{
    KitView view;
    QQuickItem* root = view.load(R"(Column {
        property int actions: 0
        DeskButton { objectName: "tracked"; title: "Start"; tap: "home.start"; onAction: parent.actions++ }
        DeskButton { objectName: "untracked"; title: "Other"; onAction: parent.actions++ }
    })",
                                 {200, 100});
    ASSERT_TRUE(root);
    std::vector<std::pair<std::string, int>> taps;
    // The sink notes the action count at the moment of the tap. A recorded 0 proves that the
    // report came before the action, since the action raises the count.
    DeskAnalytics::setTapSink([&](const std::string& id) { taps.emplace_back(id, root->property("actions").toInt()); });
    view.click(view.item("tracked"));
    view.click(view.item("untracked"));
    // The sink refers to local variables of this test, so it must be cleared before they go. This
    // stands ahead of the ASSERT below, which would leave the function early on failure.
    DeskAnalytics::setTapSink(nullptr);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].first, "home.start");
    EXPECT_EQ(taps[0].second, 0);
    EXPECT_EQ(root->property("actions").toInt(), 2);
}

TEST(DeskButtonView, TooltipsAndAccessibleLabels)
{
    KitView view;
    ASSERT_TRUE(view.load(R"(Column {
        DeskButton { objectName: "icon"; icon: "trash"; label: "Delete ride" }
        DeskButton { objectName: "titled"; title: "Save" }
        DeskButton { objectName: "helped"; title: "Save"; help: "Keeps the ride" }
    })",
                          {200, 200}));
    // The help text is the tip when there is one; otherwise an icon button shows its label, and a
    // titled button has no tip. The title also serves as the label when none is given.
    EXPECT_EQ(view.item("icon")->property("toolTipText").toString(), "Delete ride");
    EXPECT_EQ(view.item("titled")->property("toolTipText").toString(), "");
    EXPECT_EQ(view.item("helped")->property("toolTipText").toString(), "Keeps the ride");
    EXPECT_EQ(view.item("titled")->property("label").toString(), "Save");
}

TEST(DeskButtonView, ALongTipAtTheWindowsEdgeWrapsAndStaysInsideTheWindow)
{
    KitView view;
    ASSERT_TRUE(view.load(R"(Item {
        DeskButton {
            objectName: "edge"; x: parent.width - width - 2; y: 10; icon: "play"; label: "Play"
            help: "Signed up. Click to cancel, and the host is told you are not coming after all this time."
        }
    })",
                          {300, 200}));
    // The button ends 2 short of the right edge, so a long tip centred on it would run out of the
    // window unless it is moved and wrapped.
    QQuickItem* button = view.item("edge");
    QObject* tip = nullptr;
    // The tooltip's C++ class is private to Qt Quick, so it is recognised by class name.
    // findChildren searches all descendants, not just direct children.
    for (QObject* child : button->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_NE(tip, nullptr);
    tip->setProperty("delay", 0);
    // Opened by call, so the placement is tested without any hovering.
    QMetaObject::invokeMethod(tip, "open");
    view.settle();
    ASSERT_TRUE(tip->property("opened").toBool());
    auto* content = tip->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    // The content item is only the text; its parent is the box around it, padding included.
    // Mapping the box's origin to the scene makes it comparable with the window's width of 300.
    QQuickItem* box = content->parentItem();
    const QRectF shown(box->mapToScene(QPointF(0, 0)), QSizeF(box->width(), box->height()));
    EXPECT_GE(shown.left(), 0.0);
    EXPECT_LE(shown.right(), 300.0);
    EXPECT_LE(box->width(), 360.0);
    EXPECT_GT(content->property("lineCount").toInt(), 1) << "the tip wraps";
    EXPECT_GE(box->height(), content->height()) << "the tip's box holds all its lines";
}

// A disabled button shows no tip, unless it keeps its tip to say why it is disabled.
TEST(DeskButtonView, OnlyAButtonThatKeepsItsTipShowsItWhileDisabled)
{
    KitView view;
    ASSERT_TRUE(view.load(R"(Column {
        spacing: 20
        DeskButton { objectName: "plain"; title: "Restart"; help: "Finish your ride first"; enabled: false }
        DeskButton { objectName: "keeps"; title: "Restart"; help: "Finish your ride first"; enabled: false; tipsWhileDisabled: true }
        DeskButton { objectName: "live"; title: "Restart"; help: "Restarts now"; tipsWhileDisabled: true }
    })",
                          {300, 200}));
    // The "live" row shows that keeping the tip while disabled does not take it away from an
    // enabled button.
    for (const auto& [name, shows] : {std::pair {"plain", false}, {"keeps", true}, {"live", true}}) {
        SCOPED_TRACE(name);
        QQuickItem* button = view.item(name);
        QObject* tip = nullptr;
        for (QObject* child : button->findChildren<QObject*>())
            if (child->inherits("QQuickToolTip"))
                tip = child;
        ASSERT_NE(tip, nullptr);
        tip->setProperty("delay", 0);
        view.move(button, {10, 10});
        view.move(button, {12, 10});
        EXPECT_EQ(tip->property("visible").toBool(), shows);
        // This point is clear of the buttons, so the next round also starts with the pointer
        // outside.
        view.move(view.root(), {290, 190});
        EXPECT_FALSE(tip->property("visible").toBool()) << "gone as the pointer leaves";
    }
}

// The tip of a button or of a hover area whose page goes away under a resting pointer (a click
// that opens another page) goes with it, rather than staying over the new page until the pointer
// leaves the old one's place.
TEST(DeskButtonView, ATipGoesWithItsPageUnderARestingPointer)
{
    struct Case {
        const char* name;
        const char* body;
    };
    const Case cases[] = {
        {"button", "DeskButton { objectName: 'owner'; icon: 'play'; label: 'Start Free ride' }"},
        {"hover tip", "Rectangle { objectName: 'owner'; width: 40; height: 40; DeskHoverTip { text: 'Start Free ride' } }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitView view;
        // The owner sits in a page item below the root, so the page can be disabled or hidden
        // without setting anything on the owner itself.
        QQuickItem* root = view.load(QStringLiteral("Item { Item { objectName: 'page'; anchors.fill: parent; %1 } }")
                                         .arg(QString::fromLatin1(c.body)),
                                     {200, 120});
        ASSERT_TRUE(root);
        QQuickItem* owner = view.item("owner");
        QObject* tip = nullptr;
        for (QObject* child : owner->findChildren<QObject*>())
            if (child->inherits("QQuickToolTip"))
                tip = child;
        ASSERT_NE(tip, nullptr);
        tip->setProperty("delay", 0); // no waiting: the pointer really rests there
        view.move(owner, {owner->width() / 2, owner->height() / 2});
        view.settle();
        // The tip must be up before the page goes, or its absence afterwards would prove nothing.
        ASSERT_TRUE(tip->property("visible").toBool());
        // A page another one covers is disabled beneath it; one another replaces is hidden.
        for (const char* gone : {"enabled", "visible"}) {
            SCOPED_TRACE(gone);
            // The pointer is not moved here, so the tip has to react to the state its owner
            // inherits from the page, not to the pointer leaving.
            view.item("page")->setProperty(gone, false);
            view.settle();
            EXPECT_FALSE(tip->property("visible").toBool()) << "the tip stays over the page that took its own's place";
            // Put back so that the second round tries hiding alone, on a page that is enabled
            // again.
            view.item("page")->setProperty(gone, true);
            view.settle();
        }
    }
}

TEST(DeskButtonView, KeyboardFocusMovesWithTabAndSpaceActivates)
{
    KitView view;
    QQuickItem* root = view.load(R"(Row {
        property int first: 0
        property int second: 0
        DeskButton { objectName: "first"; title: "One"; onAction: parent.first++ }
        DeskButton { objectName: "second"; title: "Two"; onAction: parent.second++ }
        DeskButton { objectName: "disabled"; title: "Three"; enabled: false }
    })",
                                 {400, 60});
    ASSERT_TRUE(root);
    // Focus is given with the reason the Tab key would give, as if the button had been reached
    // from the keyboard, and the ring is expected with it.
    view.item("first")->forceActiveFocus(Qt::TabFocusReason);
    view.settle();
    EXPECT_TRUE(view.item("first")->hasActiveFocus());
    EXPECT_TRUE(view.item("first")->findChild<QQuickItem*>(QStringLiteral("focusRing"))->isVisible());
    view.key(Qt::Key_Tab);
    EXPECT_TRUE(view.item("second")->hasActiveFocus());
    EXPECT_FALSE(view.item("first")->findChild<QQuickItem*>(QStringLiteral("focusRing"))->isVisible());
    // A key goes to the item with focus, so only the second button's count may rise.
    view.key(Qt::Key_Space);
    EXPECT_EQ(root->property("second").toInt(), 1);
    EXPECT_EQ(root->property("first").toInt(), 0);
    // The disabled button is skipped.
    view.key(Qt::Key_Tab);
    EXPECT_FALSE(view.item("disabled")->hasActiveFocus());
}

TEST(VelmoraButtonView, SharedStylesFillDimAndRegisterTargets)
{
    KitView view;
    // The grey backdrop, in place of white, helps tell a light surface fill from a button that
    // drew nothing.
    QQuickItem* root = view.load(R"(Column {
        spacing: 8
        VelmoraButton { objectName: "main"; text: "Save" }
        VelmoraSecondaryButton { objectName: "secondary"; text: "Discard"; foreground: "red" }
        VelmoraButton { objectName: "off"; text: "Off"; enabled: false }
    })",
                                 {200, 160}, QColor(0x808080));
    ASSERT_TRUE(root);
    QQuickItem* main = view.item("main");
    EXPECT_GE(main->height(), 40);
    // x = 4 falls within the 16 of padding before the label, so the pixel shows fill and no text.
    EXPECT_TRUE(sameColor(view.pixel(main, {4, 20}), resolved(VelmoraPalette::buttonFill, false)));
    EXPECT_TRUE(sameColor(view.pixel(view.item("secondary"), {4, 20}), resolved(VelmoraPalette::surface, false)));
    EXPECT_TRUE(main->property("controllerPrimary").toBool());
    EXPECT_FALSE(view.item("secondary")->property("controllerPrimary").toBool());
    // These styles dim where DeskButton behaves differently: 0.4 when disabled instead of 0.5, and
    // 0.75 opacity while pressed instead of a smaller scale.
    EXPECT_DOUBLE_EQ(view.item("off")->opacity(), 0.4);
    view.press(main, {4, 20});
    EXPECT_DOUBLE_EQ(main->opacity(), 0.75);
    view.release(main, {4, 20});
    EXPECT_DOUBLE_EQ(main->opacity(), 1);
    QQuickItem* label = main->property("contentItem").value<QQuickItem*>();
    // 32 is the padding of both sides together, 16 each.
    EXPECT_NEAR(main->width(), label->implicitWidth() + 32, 0.5);
}

} // namespace
} // namespace tarvik::testing
