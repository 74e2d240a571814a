// The nearby riders panel and its emote strip, drawn from ready values as the rider sees them.

#include "RideScreenFixture.h"
#include "ride/hud/live/DeskEmoteStrip.h"
#include "ride/hud/live/DeskNearbyRiderLine.h"

#include <QAccessible>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTest>

#include <vector>

namespace tarvik::testing {
namespace {

// A stand-in model with the panel's members; it records the picks and sends. Its rows and strip
// are typed values the test hands in (`standInRows`, `standInStrip`).
const char* panelBody = R"qml(Rectangle {
    width: 420; height: 420; color: "#3a4a5a"
    QtObject {
        id: model
        objectName: "model"
        property string title: "Nearby"
        property int riderCount: 2
        property bool collapsed: false
        property bool hasSession: true
        property var picks: []
        property var befriends: []
        property var sends: []
        property list<deskNearbyRiderLine> rows
        property deskEmoteStrip strip
        function pick(id) { picks = picks.concat([id]) }
        function send(k) { sends = sends.concat([k]) }
        function toggleCollapsed() { collapsed = !collapsed }
        function befriend(id) { befriends = befriends.concat([id]) }
    }
    DesktopNearbyRiders {
        objectName: "panel"; x: 80; y: 10
        rows: model.rows; title: model.title; riderCount: model.riderCount
        collapsed: model.collapsed; hasSession: model.hasSession; strip: model.strip
        onCollapseToggled: model.toggleCollapsed()
        onPicked: (id) => model.pick(id)
        onSent: (position) => model.send(position)
        onBefriended: (id) => model.befriend(id)
    }
})qml";

DeskNearbyRiderLine line(QString id, QString name, QString gap, QString wkg, QString background, QString accessibleName)
{
    DeskNearbyRiderLine row;
    row.id = std::move(id);
    row.name = std::move(name);
    row.gap = std::move(gap);
    row.wkg = std::move(wkg);
    row.background = std::move(background);
    row.accessibleName = std::move(accessibleName);
    row.actionName = QStringLiteral("Send an emote");
    return row;
}

// The tests index rows, names, marks and cells by this order: 0 is Ann, 1 the rider's own row, 2
// Ben. Ann has the first-ride mark, a cheer and a friend button; the own row has no friend cell;
// Ben has no cheer and is already a friend. A change to a row here changes the ids, texts and
// positions expected below.
QList<DeskNearbyRiderLine> standInRows()
{
    DeskNearbyRiderLine ann = line("remote-4", "Ann Lee", "+25 m", "3.4", "cheer",
                                   "Ann Lee: Hi!, Ann Lee, First ride on tarvik, Germany, 25 m ahead, 3.4 watts per kilogram");
    ann.rookie = true;
    ann.rookieLabel = QStringLiteral("First ride on tarvik");
    ann.cheerGlyph = QString::fromUtf8("\U0001F44B");
    ann.cheerKey = 1;
    ann.cheerTooltip = QStringLiteral("Ann Lee: Hi!");
    // The first string is the relation that decides how the cell looks and behaves, the second its
    // accessible name. "none" gives Ann a button to press, while "friend" gives Ben a mark that
    // takes no press.
    ann.friendCell = {QStringLiteral("none"), QStringLiteral("Add Ann Lee as a friend")};
    DeskNearbyRiderLine own = line("local", "You", "", "2.1", "own", "You, , your position, 2.1 watts per kilogram");
    own.own = true;
    // The gap starts with a true minus sign (U+2212) and the effort is an em dash, while the
    // accessible name puts both into words: "behind" and "power unavailable".
    DeskNearbyRiderLine ben = line("remote-9", "Ben", QString::fromUtf8("\u22121.5 km"), QString::fromUtf8("\u2014"),
                                   "none", "Ben, , 1.5 km behind, power unavailable");
    ben.friendCell = {QStringLiteral("friend"), QStringLiteral("Friend")};
    return {ann, own, ben};
}

// The strip's x is measured from the panel's left edge: at -39 with a width of 36 its right edge
// falls at -3, three points clear of the panel. With the panel at x 80 the strip starts at 41 and
// still fits in the narrow window.
DeskEmoteStrip standInStrip()
{
    DeskEmoteStrip strip;
    strip.visible = true;
    strip.x = -39;
    strip.key = QStringLiteral("everyone");
    // A click reports the button's position in this table, counted from 0, so a new order here
    // changes what the tests must expect.
    const char* emotes[][2] = {{"\U0001F44D", "Ride on!"}, {"\U0001F44B", "Hi!"}, {"\U0001F525", "On fire!"}, {"\U0001F4AA", "Keep going!"}, {"\U0001F975", "Tough one"}, {"\U0001F3C1", "Good ride"}};
    int key = 1;
    for (const auto& [glyph, name] : emotes) {
        const QString to = QString::fromUtf8(name) + QStringLiteral(" to everyone nearby");
        // Key and position differ by one: "Keep going!" is at position 3 and its tip reads "Keep
        // going! to everyone nearby (4)". The accessible name, the last value, leaves the number
        // out. arg() works on the short suffix alone, so a percent sign in an emote's name could
        // not be taken for a place marker.
        strip.buttons.append({QString::fromUtf8(glyph), to + QStringLiteral(" (%1)").arg(key++), to});
    }
    return strip;
}

// GoogleTest builds a new fixture for each test, so the recorded picks, sends and befriends start
// empty and the panel starts expanded.
class NearbyRidersView : public ::testing::Test {
protected:
    // Runs in the root's context, where the id `model` resolves, so a test can read what the panel
    // reported and can also assign, as in `model.rows = []`.
    QVariant evaluate(const QString& expression)
    {
        return QQmlExpression(qmlContext(view.root()), view.root(), expression).evaluate();
    }
    // Accessible.name is an attached property, which a plain QObject::property() call does not
    // reach. The expression runs in the item's own context because the attached type is resolved
    // through the imports of the document that declares the item.
    static QString accessibleName(QQuickItem* item)
    {
        return QQmlExpression(qmlContext(item), item, QStringLiteral("Accessible.name")).evaluate().toString();
    }
    QStringList texts(const char* name)
    {
        QStringList out;
        for (QQuickItem* item : KitView::items(view.root(), name))
            out << item->property("text").toString();
        return out;
    }
    // Loads the panel over the stand-in model with its rows and strip; `wide`: at the right of a
    // wide window, as on the ride screen.
    bool load(bool wide = false)
    {
        QString body = QString::fromUtf8(panelBody);
        // replace() changes nothing when the text it looks for is absent, so these strings must
        // stay equal to the ones in panelBody. With the panel at x 440 the strip starts at 401,
        // which leaves room for a tip on its left; at x 80 there are only 41 points.
        if (wide)
            body.replace(QStringLiteral("width: 420; height: 420"), QStringLiteral("width: 760; height: 420")).replace(QStringLiteral("x: 80; y: 10"), QStringLiteral("x: 440; y: 10"));
        // The window size repeats the width and height in the body. After a failed load there is
        // no root to search, so this returns first, and the tests stop on it with ASSERT_TRUE.
        if (!view.loadRide(body, {wide ? 760 : 420, 420}, QColor("#3a4a5a")))
            return false;
        QObject* model = view.root()->findChild<QObject*>(QStringLiteral("model"));
        // The panel is created with an empty list and gets its rows through the binding on the
        // model. The tests look up row items as soon as load() returns, so settle() has to come
        // after both properties are set.
        model->setProperty("rows", QVariant::fromValue(standInRows()));
        model->setProperty("strip", QVariant::fromValue(standInStrip()));
        view.settle();
        return true;
    }
    RideView view;
};

TEST_F(NearbyRidersView, RowsShowNamesGapsAndEfforts)
{
    ASSERT_TRUE(load());
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    QQuickItem* panel = view.find("panel");
    ASSERT_TRUE(panel && panel->isVisible());
    // Three rows of 30 and 46 points for everything else make 136. The 30 is confirmed below by
    // the distance between two neighbouring rows.
    EXPECT_EQ(panel->height(), 38 + 3 * 30 + 8);
    EXPECT_EQ(texts("nearbyName"), (QStringList {"Ann Lee", "You", "Ben"}));
    const auto rows = KitView::items(view.root(), "nearbyRow");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2]->y() - rows[1]->y(), 30);
    EXPECT_EQ(view.find("nearbyTitle")->property("text").toString(), "NEARBY") << "the card caption's capitals";
    EXPECT_TRUE(view.find("nearbyCaption")->isVisible());
    // A row keeps its mark as an item even when it does not show, so the index is the row's own
    // and an absent mark is an invisible item, not a shorter list.
    const auto rookies = KitView::items(view.root(), "nearbyRookie");
    EXPECT_TRUE(rookies[0]->isVisible());
    EXPECT_FALSE(rookies[1]->isVisible());
    const auto cheers = KitView::items(view.root(), "nearbyCheer");
    EXPECT_TRUE(cheers[0]->isVisible());
    EXPECT_FALSE(cheers[2]->isVisible());
    const auto names = KitView::items(view.root(), "nearbyName");
    EXPECT_TRUE(names[1]->property("font").value<QFont>().bold()) << "the rider's own row is bold";
    EXPECT_FALSE(names[2]->property("font").value<QFont>().bold());
    EXPECT_EQ(accessibleName(rows[2]), "Ben, , 1.5 km behind, power unavailable");

    // The pick goes from the row through the panel's signal to the model's pick(). What arrives is
    // the row's id, not its index.
    view.click(rows[2]);
    EXPECT_EQ(evaluate("model.picks").toStringList(), QStringList {"remote-9"});
    view.keepPicture(QStringLiteral("nearby-riders-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("nearby-riders-dark"));
}

TEST_F(NearbyRidersView, TheStripSendsEachEmoteAndNamesItsRecipients)
{
    ASSERT_TRUE(load());
    QQuickItem* strip = view.find("ride.emoteStrip");
    ASSERT_TRUE(strip && strip->isVisible());
    EXPECT_EQ(strip->width(), 36);
    EXPECT_EQ(strip->height(), 196);
    EXPECT_EQ(strip->mapToItem(view.find("panel"), QPointF {}).x(), -39);
    const auto buttons = KitView::items(view.root(), "emoteButton");
    ASSERT_EQ(buttons.size(), 6);
    EXPECT_EQ(accessibleName(buttons[0]), "Ride on! to everyone nearby");
    // The first and last buttons pin both ends of the range: 0 and 5 arrive, not the keys 1 and 6
    // that their tips show.
    for (int k : {0, 5})
        view.click(buttons[k]);
    EXPECT_EQ(evaluate("model.sends").toList(), (QVariantList {0, 5}));

    // Moving quickly to the next button keeps the new one highlighted whatever order the exits come in.
    view.move(buttons[1], {15, 15});
    view.move(buttons[2], {15, 15});
    EXPECT_EQ(strip->property("hovered").toInt(), 2);
}

TEST_F(NearbyRidersView, ACollapsedPanelIsOnlyItsHeaderAndAnEmptyListNothing)
{
    ASSERT_TRUE(load());
    // The panel reports the click, the model flips `collapsed`, and the binding carries the new
    // value back to the panel, so the height is read after settling.
    view.click(view.find("nearbyHeaderButton"));
    view.settle();
    QQuickItem* panel = view.find("panel");
    EXPECT_EQ(panel->height(), 42);
    EXPECT_FALSE(view.find("nearbyCaption")->isVisible());
    // isVisible() gives the effective visibility, so a row also counts as hidden when an item
    // above it is hidden.
    for (QQuickItem* row : KitView::items(view.root(), "nearbyRow"))
        EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(view.find("ride.emoteStrip")->isVisible());
    // riderCount still says 2 here, so it is the empty list that hides the whole panel, header
    // included.
    evaluate("model.rows = []");
    view.settle();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(NearbyRidersView, FriendCellsAskOrShowTheRelation)
{
    ASSERT_TRUE(load());
    const auto cells = KitView::items(view.root(), "nearbyFriend");
    ASSERT_EQ(cells.size(), 3);
    EXPECT_TRUE(cells[0]->isVisible());
    EXPECT_FALSE(cells[1]->isVisible()) << "no friend cell on the rider's own row";
    EXPECT_TRUE(cells[2]->isVisible());
    EXPECT_EQ(accessibleName(cells[0]), "Add Ann Lee as a friend");
    EXPECT_EQ(accessibleName(cells[2]), "Friend");
    const auto icons = KitView::items(view.root(), "nearbyFriendIcon");
    EXPECT_EQ(icons[0]->property("symbol").toString(), "person.badge.plus");
    EXPECT_EQ(icons[2]->property("symbol").toString(), "person.fill.checkmark");
    EXPECT_EQ(icons[0]->width(), 11);
    EXPECT_EQ(icons[2]->width(), 10);
    view.click(cells[0]);
    EXPECT_EQ(evaluate("model.befriends").toStringList(), QStringList {"remote-4"});
    // This has to be checked before the next click, which does pick a row.
    EXPECT_TRUE(evaluate("model.picks").toStringList().isEmpty()) << "the friend button does not pick the row";
    view.click(cells[2]);
    EXPECT_EQ(evaluate("model.befriends").toStringList(), QStringList {"remote-4"}) << "a friend's mark is no button";
    EXPECT_EQ(evaluate("model.picks").toStringList(), QStringList {"remote-9"}) << "a click on the mark picks the row";
    // The names make room for the cell: the gap column keeps its place.
    const auto gaps = KitView::items(view.root(), "nearbyGap");
    // Ann's row shows a friend cell and the own row does not, so equal right edges mean the cell
    // took its room from elsewhere. The edges are measured in the panel's coordinates because the
    // two gaps sit in different rows.
    EXPECT_EQ(gaps[0]->mapToItem(view.find("panel"), QPointF {}).x() + gaps[0]->width(),
              gaps[1]->mapToItem(view.find("panel"), QPointF {}).x() + gaps[1]->width());
    view.keepPicture(QStringLiteral("nearby-riders-friends-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("nearby-riders-friends-dark"));
}

// The panel lies over the world in the display's dark scheme: its accent colours are the dark
// scheme's in either appearance.
TEST_F(NearbyRidersView, TheAccentsAreTheDarkSchemesInEitherAppearance)
{
    ASSERT_TRUE(load());
    // `index` counts among the items of one name, in row order. `property` may be a dotted path
    // such as border.color, which is why it is evaluated as an expression. `alpha` belongs to the
    // colour, not to the item's opacity.
    struct Accent {
        const char* name;
        int index;
        const char* property;
        double alpha;
    };
    // Friend icon 2 is Ben's mark and background 0 is Ann's "cheer" row. No row is picked in this
    // test: the colours are read as properties, not as pixels, so the picked layer need not be
    // showing.
    const std::vector<Accent> accents {
        {"nearbyTitleIcon", 0, "color", 1},
        {"nearbyFriendIcon", 2, "color", 1},
        {"nearbyRowPicked", 0, "color", 0.34},
        {"nearbyRowPicked", 0, "border.color", 0.7},
        {"nearbyRowBackground", 0, "color", 0.12},
    };
    const QColor sun(0xb5, 0x8c, 0xff);
    for (const char* scheme : {"light", "dark"}) {
        // One loaded panel goes through both schemes, so the second round also covers a change of
        // appearance while the panel is up.
        view.appearance().setChoice(QString::fromLatin1(scheme));
        view.settle();
        for (const Accent& accent : accents) {
            SCOPED_TRACE(std::string(scheme) + " " + accent.name + " " + accent.property);
            const auto items = KitView::items(view.root(), accent.name);
            ASSERT_GT(items.size(), accent.index);
            const QColor c = QQmlExpression(qmlContext(items[accent.index]), items[accent.index], accent.property).evaluate().value<QColor>();
            // rgb() reports the colour as opaque, so the translucent accents compare equal here
            // and their alpha is checked apart. The tolerance of 0.01 is wider than one 8-bit
            // alpha step, about 0.004.
            EXPECT_EQ(c.rgb(), sun.rgb());
            EXPECT_NEAR(c.alphaF(), accent.alpha, 0.01);
        }
    }
}

TEST_F(NearbyRidersView, TheKeyboardReachesTheHeaderRowsFriendButtonsAndEmotes)
{
    ASSERT_TRUE(load());
    view.window()->requestActivate();
    QQuickItem* header = view.find("nearbyHeaderButton");
    header->forceActiveFocus(Qt::TabFocusReason);
    view.settle();
    // value(0) gives a null pointer when the item has no ring, where indexing would run past the
    // list; the assertion below turns that into a plain failure.
    const auto ringOf = [](QQuickItem* item) { return KitView::items(item, "rideFocusRing").value(0); };
    ASSERT_TRUE(ringOf(header));
    EXPECT_TRUE(ringOf(header)->isVisible()) << "the focus shows";
    // Space collapses and Return opens again. Both are needed before the Tab steps, since a
    // collapsed panel hides the rows they go to.
    view.key(Qt::Key_Space);
    EXPECT_TRUE(evaluate("model.collapsed").toBool());
    view.key(Qt::Key_Return);
    EXPECT_FALSE(evaluate("model.collapsed").toBool());

    // Tab: Ann's row, her friend button, then past the own row to Ben's row (his mark is no button).
    const auto rows = KitView::items(view.root(), "nearbyRow");
    const auto cells = KitView::items(view.root(), "nearbyFriend");
    view.key(Qt::Key_Tab);
    EXPECT_TRUE(rows[0]->hasActiveFocus());
    EXPECT_TRUE(ringOf(rows[0])->isVisible());
    EXPECT_FALSE(ringOf(header)->isVisible());
    view.key(Qt::Key_Space);
    EXPECT_EQ(evaluate("model.picks").toStringList(), QStringList {"remote-4"});
    view.key(Qt::Key_Tab);
    EXPECT_TRUE(cells[0]->hasActiveFocus());
    view.key(Qt::Key_Space);
    EXPECT_EQ(evaluate("model.befriends").toStringList(), QStringList {"remote-4"});
    view.key(Qt::Key_Tab);
    EXPECT_TRUE(rows[2]->hasActiveFocus()) << "the rider's own row is skipped";
    // Then the emote strip's buttons.
    view.key(Qt::Key_Tab);
    const auto buttons = KitView::items(view.root(), "emoteButton");
    EXPECT_TRUE(buttons[0]->hasActiveFocus());
    // The first Tab after Ben's row reached button 0 and this one reaches button 1, so Space sends
    // position 1.
    view.key(Qt::Key_Tab);
    view.key(Qt::Key_Space);
    EXPECT_EQ(evaluate("model.sends").toList(), (QVariantList {1}));
    view.keepPicture(QStringLiteral("nearby-riders-keyboard-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("nearby-riders-keyboard-dark"));
    // A click leaves the keyboard focus where it was: clicks never take it.
    view.click(rows[2]);
    EXPECT_TRUE(buttons[1]->hasActiveFocus());
}

// Under the pointer a row names its rider, the first-ride mark what it means and a cheer who
// sent it; an emote button takes clicks on its circle, not on the square's corners.
TEST_F(NearbyRidersView, TipsNameTheRiderTheMarkAndTheCheerAndTheButtonsAreRound)
{
    ASSERT_TRUE(load());
    // Puts the pointer on the item's middle and returns the text of the first object beneath it
    // that says it is showing. With no tip up the result is an empty string, which fails the
    // comparisons below.
    const auto tipOver = [this](QQuickItem* item) {
        view.move(item, {item->width() / 2, item->height() / 2});
        for (QObject* o : item->findChildren<QObject*>())
            if (o->property("showing").toBool())
                return o->property("text").toString();
        return QString();
    };
    EXPECT_EQ(tipOver(KitView::items(view.root(), "nearbyName").at(0)), "Ann Lee");
    EXPECT_EQ(tipOver(KitView::items(view.root(), "nearbyRookie").at(0)), "First ride on tarvik");
    EXPECT_EQ(tipOver(KitView::items(view.root(), "nearbyCheer").at(0)), "Ann Lee: Hi!");

    const auto buttons = KitView::items(view.root(), "emoteButton");
    // Measured from the button's middle at (15, 15), the point (2, 2) is about 18.4 away and (15,
    // 27) is 12 away, so the round click area has to end between the two.
    view.click(buttons[3], {2, 2});
    EXPECT_TRUE(evaluate("model.sends").toList().isEmpty()) << "a corner outside the circle";
    view.click(buttons[3], {15, 27});
    EXPECT_EQ(evaluate("model.sends").toList(), (QVariantList {3}));
    EXPECT_EQ(QQmlExpression(qmlContext(view.find("ride.emoteStrip")), view.find("ride.emoteStrip"), "Accessible.role").evaluate().toInt(),
              int(QAccessible::Grouping));
}

// A button's tip stands beside the strip, level with its button, so it hides no other emote; the
// emotes next to it, above and below, take the rider's click with the tip still up.
TEST_F(NearbyRidersView, AButtonsTipStandsBesideTheStripLevelWithItsButton)
{
    ASSERT_TRUE(load(true));
    QQuickItem* strip = view.find("ride.emoteStrip");
    // Without the delay the tip is up once the hover has settled, and the test needs no timed
    // wait.
    strip->setProperty("tipDelay", 0);
    const auto buttons = KitView::items(view.root(), "emoteButton");
    view.move(buttons[3], {15, 15});
    view.settle();
    QObject* tipObject = strip->findChild<QObject*>(QStringLiteral("emoteTip"));
    ASSERT_NE(tipObject, nullptr);
    EXPECT_TRUE(tipObject->property("visible").toBool());
    EXPECT_EQ(tipObject->property("text").toString(), "Keep going! to everyone nearby (4)");
    // Where it is drawn, in the window.
    auto* shown = qobject_cast<QQuickItem*>(tipObject->property("contentItem").value<QObject*>())->parentItem();
    ASSERT_NE(shown, nullptr);
    // The tip's frame, reached as the parent of its content, and the strip are both mapped to the
    // scene, so their edges can be compared whatever items they sit in.
    const QRectF tipRect = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
    const QRectF stripRect = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
    EXPECT_LT(tipRect.right(), stripRect.left()) << "to the left of the strip";
    EXPECT_NEAR(tipRect.center().y(), buttons[3]->mapToScene(QPointF(15, 15)).y(), 0.5) << "level with its button";
    view.keepPicture(QStringLiteral("nearby-emote-tip-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("nearby-emote-tip-dark"));
    for (int k : {2, 4}) {
        // Each round brings the pointer back to button 3 and makes sure the tip is up just before
        // the click; a tip lying over a neighbour would then keep the click from it.
        QTest::mouseMove(view.window(), buttons[3]->mapToScene(QPointF(15, 15)).toPoint());
        view.settle();
        ASSERT_TRUE(tipObject->property("visible").toBool());
        view.click(buttons[k]);
    }
    EXPECT_EQ(evaluate("model.sends").toList(), (QVariantList {2, 4}));
}

} // namespace
} // namespace tarvik::testing
