// The nearby riders panel in motion, on virtual time: folding, the emote strip coming and going,
// rows changing places, the flying emote and a cheer popping in; a press on an emote outlasts a
// redraw of the panel's values.

#include "ManualAnimationClock.h"
#include "RideScreenFixture.h"
#include "ride/hud/live/DeskEmoteFlight.h"
#include "ride/hud/live/DeskEmoteStrip.h"
#include "ride/hud/live/DeskNearbyRiderLine.h"

#include <QQmlExpression>
#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace tarvik::testing {
namespace {

// The panel over ready values the test hands in (`rows`, `strip`, `outgoing`); sends recorded.
const char* body = R"qml(Rectangle {
    width: 760; height: 300; color: "#3a4a5a"
    property list<deskNearbyRiderLine> rows
    property deskEmoteStrip strip
    property deskEmoteFlight outgoing
    property bool collapsed: false
    property var sends: []
    // Keeps the animation timer running: one that stops and starts again counts the idle time
    // as its first step on the test's clock.
    Item { NumberAnimation on opacity { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }
    DesktopNearbyRiders {
        objectName: "panel"; x: 400; y: 40
        rows: parent.rows; title: "Nearby"; riderCount: 2; hasSession: true
        collapsed: parent.collapsed; strip: parent.strip; outgoing: parent.outgoing
        onSent: (position) => parent.sends = parent.sends.concat([position])
    }
})qml";

DeskNearbyRiderLine line(const char* id, const char* name, bool own = false)
{
    DeskNearbyRiderLine row;
    row.id = QString::fromLatin1(id);
    row.name = QString::fromLatin1(name);
    row.own = own;
    row.gap = own ? QString() : QStringLiteral("+5 m");
    row.wkg = QStringLiteral("3.0");
    row.background = own ? QStringLiteral("own") : QStringLiteral("none");
    return row;
}

DeskEmoteStrip strip(double y = 0, const char* key = "everyone")
{
    DeskEmoteStrip s;
    s.visible = true;
    s.x = -39;
    s.y = y;
    s.key = QString::fromLatin1(key);
    const char* glyphs[] = {"\U0001F44D", "\U0001F44B", "\U0001F525", "\U0001F4AA", "\U0001F975", "\U0001F3C1"};
    for (const char* glyph : glyphs)
        s.buttons.append({QString::fromUtf8(glyph), QStringLiteral("tip"), QStringLiteral("name")});
    return s;
}

class NearbyRidersMotion : public ::testing::Test {
protected:
    bool open(bool reduceMotion = false)
    {
        view = std::make_unique<RideView>(reduceMotion);
        root = view->loadRide(QString::fromUtf8(body), {760, 300}, QColor("#3a4a5a"));
        if (!root)
            return false;
        // After the window: its render loop's own driver would run the animations on wall time.
        frames = std::make_unique<ManualAnimationClock>();
        root->setProperty("rows", QVariant::fromValue(QList<DeskNearbyRiderLine> {line("remote-4", "Ann"), line("local", "You", true)}));
        root->setProperty("strip", QVariant::fromValue(strip()));
        run(0.5);
        return true;
    }
    // Virtual time for the animations, the view settled before and after.
    void run(double seconds)
    {
        view->settle();
        frames->step(static_cast<qint64>(std::lround(seconds * 1000)));
        view->settle();
    }
    void grab(const QString& name)
    {
        view->keepPicture(name + QStringLiteral("-light"));
        view->appearance().setChoice(QStringLiteral("dark"));
        view->settle();
        view->keepPicture(name + QStringLiteral("-dark"));
        view->appearance().setChoice(QStringLiteral("light"));
        view->settle();
    }
    QWindow* window() const { return root->window(); }
    QList<QQuickItem*> named(const char* name) const
    {
        QList<QQuickItem*> out;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName() == QLatin1String(name))
                out << item;
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(root);
        return out;
    }
    QPoint centre(QQuickItem* item) const { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
    QQuickItem* stripItem() const { return named("ride.emoteStrip").value(0); }

    std::unique_ptr<RideView> view;
    QQuickItem* root = nullptr;
    std::unique_ptr<ManualAnimationClock> frames;
};

// A click is a press and, a moment later, a release: the panel redrawing its values meanwhile
// (a flight ending, the strip moved by a couple of points as the card row makes room) keeps the
// button pressed, and the emote pressed is the one sent.
TEST_F(NearbyRidersMotion, APressOnAnEmoteOutlastsARedrawOfThePanel)
{
    ASSERT_TRUE(open());
    const auto buttons = named("emoteButton");
    ASSERT_EQ(buttons.size(), 6);
    for (int position : {1, 3, 5}) {
        QQuickItem* button = named("emoteButton").at(position);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, centre(button));
        run(0.05);
        DeskEmoteFlight flight;
        flight.visible = true;
        flight.key = 100 + position;
        root->setProperty("outgoing", QVariant::fromValue(flight));
        root->setProperty("strip", QVariant::fromValue(strip(position % 2 ? 2 : 0)));
        run(0.05);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, centre(button));
        run(0.05);
        root->setProperty("outgoing", QVariant::fromValue(DeskEmoteFlight {}));
    }
    EXPECT_EQ(root->property("sends").toList(), (QVariantList {1, 3, 5}));
}

// The strip goes with a fade and a 0.96 scale about its trailing edge, and comes back the same
// way; a strip on its way out takes no click.
TEST_F(NearbyRidersMotion, TheStripFadesAndScalesAtItsTrailingEdge)
{
    ASSERT_TRUE(open());
    QQuickItem* s = stripItem();
    ASSERT_TRUE(s && s->isVisible());
    EXPECT_DOUBLE_EQ(s->opacity(), 1);
    const QPointF trailing = s->mapToScene(QPointF(s->width(), s->height() / 2));
    root->setProperty("strip", QVariant::fromValue(DeskEmoteStrip {}));
    run(0.1);
    EXPECT_GT(s->opacity(), 0.05);
    EXPECT_LT(s->opacity(), 0.95);
    EXPECT_LT(s->scale(), 1);
    EXPECT_GT(s->scale(), 0.96);
    EXPECT_NEAR(s->mapToScene(QPointF(s->width(), s->height() / 2)).x(), trailing.x(), 0.01) << "scaled about its trailing edge";
    EXPECT_EQ(named("emoteGlyph").at(0)->property("text").toString(), QString::fromUtf8("\U0001F44D")) << "the last buttons while it goes";
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(named("emoteButton").at(2)));
    run(0.2);
    EXPECT_FALSE(s->isVisible());
    EXPECT_NEAR(s->scale(), 0.96, 1e-6);
    EXPECT_TRUE(root->property("sends").toList().isEmpty());

    root->setProperty("strip", QVariant::fromValue(strip(40)));
    run(0.1);
    EXPECT_TRUE(s->isVisible());
    EXPECT_LT(s->opacity(), 0.95);
    EXPECT_EQ(s->y(), 40);
    run(0.2);
    EXPECT_DOUBLE_EQ(s->opacity(), 1);
    EXPECT_DOUBLE_EQ(s->scale(), 1);
}

// Folding eases the panel down to its header over 0.2 s and the rows go with it.
TEST_F(NearbyRidersMotion, FoldingEasesThePanelToItsHeader)
{
    ASSERT_TRUE(open());
    QQuickItem* panel = named("panel").value(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height(), 38 + 2 * 30 + 8);
    root->setProperty("collapsed", true);
    run(0.08);
    EXPECT_LT(panel->height(), 38 + 2 * 30 + 8);
    EXPECT_GT(panel->height(), 42);
    EXPECT_FALSE(stripItem()->property("shown").toBool()) << "no strip on a folded panel";
    run(0.2);
    EXPECT_EQ(panel->height(), 42);
    for (QQuickItem* row : named("nearbyRow"))
        EXPECT_FALSE(row->isVisible());
    root->setProperty("collapsed", false);
    run(0.3);
    EXPECT_EQ(panel->height(), 38 + 2 * 30 + 8);
}

// Ann drops behind the rider: her row glides from the top down to its new place over 0.35 s,
// and the rider's own row up to the top.
TEST_F(NearbyRidersMotion, RowsChangingPlacesGlide)
{
    ASSERT_TRUE(open());
    const auto rows = named("nearbyRow");
    ASSERT_EQ(rows.size(), 2);
    const double top = rows[0]->mapToScene(QPointF()).y();
    root->setProperty("rows", QVariant::fromValue(QList<DeskNearbyRiderLine> {line("local", "You", true), line("remote-4", "Ann")}));
    run(0.05);
    const auto nameIn = [](QQuickItem* row) { return row->findChild<QQuickItem*>(QStringLiteral("nearbyName"))->property("text").toString(); };
    ASSERT_EQ(nameIn(rows[1]), "Ann");
    const double annNow = rows[1]->mapToScene(QPointF()).y();
    EXPECT_GT(annNow, top + 0.5) << "she has begun to move down";
    EXPECT_LT(annNow, top + 30 - 0.5) << "not yet in her new place";
    run(0.35);
    EXPECT_NEAR(rows[1]->mapToScene(QPointF()).y(), top + 30, 0.01);
    EXPECT_NEAR(rows[0]->mapToScene(QPointF()).y(), top, 0.01);
}

// A sent emote glides from its button to its row in a spring and shows "Sent …" under the
// pointer; it fades once the panel lets it go.
TEST_F(NearbyRidersMotion, TheSentEmoteGlidesToItsRowAndNamesItself)
{
    ASSERT_TRUE(open());
    DeskEmoteFlight flight;
    flight.visible = true;
    flight.glyph = QString::fromUtf8("\U0001F4AA");
    flight.from = 3 + 32 * 3 + 15;
    flight.to = 38 + 15;
    flight.x = -39;
    flight.key = 1234;
    flight.tooltip = QStringLiteral("Sent Keep going!");
    root->setProperty("strip", QVariant::fromValue(DeskEmoteStrip {}));
    root->setProperty("outgoing", QVariant::fromValue(flight));
    run(0.016);
    QQuickItem* sent = named("ride.emoteSent").value(0);
    ASSERT_TRUE(sent && sent->isVisible());
    EXPECT_NEAR(sent->y() + 18, flight.from, 3) << "it starts on its button";
    run(0.15);
    const double midway = sent->y() + 18;
    EXPECT_LT(midway, flight.from - 5);
    EXPECT_GT(midway, flight.to + 1);
    run(0.6);
    EXPECT_NEAR(sent->y() + 18, flight.to, 0.5);
    // A redraw with the same send does not start it over.
    root->setProperty("outgoing", QVariant::fromValue(flight));
    run(0.05);
    EXPECT_NEAR(sent->y() + 18, flight.to, 0.5);

    QTest::mouseMove(window(), centre(sent));
    run(0.05);
    QTest::mouseMove(window(), centre(sent) + QPoint(1, 0));
    run(0.8);
    // The tip shows after a rest of the pointer on wall time; what it will show is here now.
    const auto tipText = [&] {
        for (QObject* o : sent->findChildren<QObject*>())
            if (o->property("showing").toBool())
                return o->property("text").toString();
        return QString();
    };
    EXPECT_EQ(tipText(), "Sent Keep going!");

    root->setProperty("outgoing", QVariant::fromValue(DeskEmoteFlight {}));
    run(0.15);
    EXPECT_GT(sent->opacity(), 0.05);
    EXPECT_LT(sent->opacity(), 0.95);
    run(0.3);
    EXPECT_FALSE(sent->isVisible());
    root->setProperty("outgoing", QVariant::fromValue(flight));
    run(0.8);
    grab(QStringLiteral("nearby-emote-sent"));
}

// A cheer comes in from 0.4 of its size with a spring; a second one from the same rider plays
// again.
TEST_F(NearbyRidersMotion, ACheerPopsInEveryTime)
{
    ASSERT_TRUE(open());
    DeskNearbyRiderLine ann = line("remote-4", "Ann");
    ann.background = QStringLiteral("cheer");
    ann.cheerGlyph = QString::fromUtf8("\U0001F44B");
    ann.cheerKey = 1;
    root->setProperty("rows", QVariant::fromValue(QList<DeskNearbyRiderLine> {ann, line("local", "You", true)}));
    run(0.032);
    QQuickItem* cheer = named("nearbyCheer").value(0);
    ASSERT_TRUE(cheer && cheer->isVisible());
    EXPECT_LT(cheer->scale(), 0.8);
    run(0.6);
    EXPECT_NEAR(cheer->scale(), 1, 0.01);
    EXPECT_NEAR(cheer->opacity(), 1, 0.01);
    grab(QStringLiteral("nearby-cheer"));
    ann.cheerKey = 2;
    root->setProperty("rows", QVariant::fromValue(QList<DeskNearbyRiderLine> {ann, line("local", "You", true)}));
    run(0.032);
    EXPECT_LT(cheer->scale(), 0.8) << "a second emote plays its entrance again";
}

// Under reduce motion every change is there at once.
TEST_F(NearbyRidersMotion, ReduceMotionShowsEveryChangeAtOnce)
{
    ASSERT_TRUE(open(true));
    QQuickItem* panel = named("panel").value(0);
    root->setProperty("collapsed", true);
    run(0.016);
    EXPECT_EQ(panel->height(), 42);
    root->setProperty("collapsed", false);
    root->setProperty("strip", QVariant::fromValue(DeskEmoteStrip {}));
    run(0.016);
    EXPECT_FALSE(stripItem()->isVisible());
    root->setProperty("strip", QVariant::fromValue(strip()));
    run(0.016);
    EXPECT_DOUBLE_EQ(stripItem()->opacity(), 1);
    EXPECT_DOUBLE_EQ(stripItem()->scale(), 1);
    root->setProperty("rows", QVariant::fromValue(QList<DeskNearbyRiderLine> {line("local", "You", true), line("remote-4", "Ann")}));
    run(0.016);
    const auto rows = named("nearbyRow");
    EXPECT_NEAR(rows[1]->mapToScene(QPointF()).y() - rows[0]->mapToScene(QPointF()).y(), 30, 0.01);
}

} // namespace
} // namespace tarvik::testing
