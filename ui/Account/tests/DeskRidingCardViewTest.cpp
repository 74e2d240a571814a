// The account pane's riding card: its values saved as each editor closes and kept within their
// ranges, its rulers' ticks in both looks, and the FTP history chart following the rider's
// history. The card alone in a window over the opened rider's model.

#include "Testing/HomePageTest.h"

#include "app/AppModel.h"
#include "diagnostics/testing/AppLocaleInternals.h"
#include "ride/courses/HillFeel.h"
#include "training/FTPHistory.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace tarvik::testing {
namespace {

// The riding card alone in a window over the signed-in rider's model.
class RidingCardTest : public HomePageTest {
protected:
    static constexpr const char* ridingCard = R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Account
            Rectangle {
                id: root
                width: 760; height: 420
                color: Desk.bg
                property var appModel: null
                property string reported: "none"
                DeskRidingCard { x: 24; y: 24; width: 712; appModel: root.appModel; onReport: (failure) => root.reported = failure }
            })";
    void load(const char* qml = ridingCard)
    {
        ASSERT_TRUE(main->host.load(qml, {760, 420}, {{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model)}}))
            << main->host.errors.toStdString();
        root = main->host.root;
        window = main->window();
    }
    // A frame runs the polish pass: until then a Row rebuilt by a save leaves its new cells
    // stacked at its start, and a tap aimed at one lands on the first.
    void settle() { main->settle(); }
    void tap(QQuickItem* target) { main->click(target); }
    // The first shown item of that name in the card's window.
    QQuickItem* shown(const char* name) const { return within(name).value(0); }
    QList<QQuickItem*> within(const char* name) const
    {
        QList<QQuickItem*> out;
        collectShown(root, QString::fromLatin1(name), out);
        return out;
    }
    QStringList values() const
    {
        QStringList out;
        for (QQuickItem* item : within("metricValue"))
            out.push_back(item->property("text").toString());
        return out;
    }
    QString reported() const { return root->property("reported").toString(); }
    void grab(const QString& name) { main->host.grabBoth(name); }
    void look(const char* choice) { main->host.dark(QLatin1String(choice) == QLatin1String("dark")); }

    QQuickItem* root = nullptr;
    QQuickWindow* window = nullptr;

private:
    static void collectShown(QQuickItem* under, const QString& name, QList<QQuickItem*>& out)
    {
        if (!under)
            return;
        for (QQuickItem* child : under->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == name)
                out.push_back(child);
            collectShown(child, name, out);
        }
    }
};

TEST_F(RidingCardTest, AValueIsSavedWhenItsEditorClosesAndStaysWithinItsRange)
{
    load();
    EXPECT_EQ(values(), (QStringList {"100", "100", "50", "20"})) << "a rider who never changed them";
    tap(shown("ridingCell.shiftDifficulty"));
    ASSERT_NE(shown("ridingEditor"), nullptr);
    for (int i = 0; i < 5; ++i)
        tap(shown("rulerMore"));
    grab(QStringLiteral("riding-card"));
    // Another cell saves the open one and opens its own.
    tap(shown("ridingCell.climbs"));
    EXPECT_EQ(values()[0], QStringLiteral("105"));
    EXPECT_DOUBLE_EQ(model->shiftDifficulty(), 1.05);
    EXPECT_EQ(reported(), QString()) << "a success reports nothing";
    EXPECT_TRUE(within("ridingEditor").size() == 1);

    // Closing without a change stores nothing and still reports success.
    tap(shown("ridingDone"));
    EXPECT_EQ(shown("ridingEditor"), nullptr);
    EXPECT_EQ(values()[1], QStringLiteral("100"));

    // The steepest climb never goes beyond 20 %.
    tap(shown("ridingCell.steepest"));
    tap(shown("rulerMore"));
    tap(shown("rulerMore"));
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("ridingEditor"), nullptr);
    EXPECT_EQ(values()[3], QStringLiteral("20"));
    tap(shown("ridingCell.downhills"));
    for (int i = 0; i < 3; ++i)
        tap(shown("rulerLess"));
    tap(shown("ridingCell.downhills"));
    EXPECT_EQ(values()[2], QStringLiteral("47"));
    EXPECT_DOUBLE_EQ(model->hillFeel().descentScale, 0.47);
}

// The ruler's ticks stand out from the card in both looks: on the light page they were drawn in
// the dark covers' light ink and all but vanished.
// The riding card is laid out as every account card: its title and note 20 points in, the note
// 4 points under the title and the cells 18 points under the note; the open editor 12 points
// under the cells.
TEST_F(RidingCardTest, TheCardIsLaidOutAsTheOtherAccountCards)
{
    load();
    settle();
    QQuickItem* card = shown("ridingCard");
    QQuickItem* title = shown("accountCardTitle");
    QQuickItem* note = shown("accountCardNote");
    QQuickItem* cell = shown("ridingCell.shiftDifficulty");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(note, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Riding");
    const auto at = [&](QQuickItem* item) { return item->mapToItem(card, QPointF(0, 0)); };
    EXPECT_DOUBLE_EQ(at(title).x(), 20);
    EXPECT_DOUBLE_EQ(at(title).y(), 20);
    EXPECT_DOUBLE_EQ(at(cell).x(), 20);
    // The note's own top padding is its 4 points under the title.
    EXPECT_DOUBLE_EQ(at(note).y(), at(title).y() + title->height());
    EXPECT_DOUBLE_EQ(note->property("topPadding").toDouble(), 4);
    EXPECT_DOUBLE_EQ(at(cell).y(), at(note).y() + note->height() + 18);
    EXPECT_NEAR(cell->width(), (card->width() - 40 - 3 * 10) / 4, 0.01);
    EXPECT_NEAR(card->height(), at(cell).y() + cell->height() + 20, 0.01);

    tap(cell);
    settle();
    QQuickItem* editor = shown("ridingEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_NEAR(at(editor).y(), at(cell).y() + cell->height() + 12, 0.01);
}

TEST_F(RidingCardTest, TheRulersTicksStandOutFromTheCardInBothLooks)
{
    load();
    tap(shown("ridingCell.shiftDifficulty"));
    QQuickItem* ruler = shown("numberRuler");
    ASSERT_NE(ruler, nullptr);
    for (const char* choice : {"light", "dark"}) {
        look(choice);
        const QImage image = window->grabWindow();
        // A row through the ticks, clear of the centre marker.
        const QRectF area = ruler->mapRectToScene(QRectF(0, 0, ruler->width(), ruler->height()));
        const int y = static_cast<int>(area.top() + 8);
        double lightest = 0, darkest = 1;
        for (int x = static_cast<int>(area.left()) + 4; x < static_cast<int>(area.right()) - 4; ++x) {
            if (std::abs(x - area.center().x()) < 10)
                continue;
            const double lightness = QColor(image.pixel(x, y)).lightnessF();
            lightest = std::max(lightest, lightness);
            darkest = std::min(darkest, lightness);
        }
        EXPECT_GT(lightest - darkest, 0.4) << choice;
    }
    look("light");
}

TEST_F(RidingCardTest, TheFTPHistoryChartFollowsTheRidersHistory)
{
    load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Account
        Rectangle {
            id: root
            width: 760; height: 420
            color: Desk.bg
            property var appModel: null
            Rectangle {
                x: 24; y: 24; width: 420; height: 180; radius: 16
                color: Desk.panel; border.color: Desk.line2
                FTPSparkline {
                    objectName: "ftpSparkline"
                    x: 16; y: 16; width: parent.width - 32; height: parent.height - 32
                    appModel: root.appModel
                    accent: Desk.sun; label: Desk.ink2; axis: Desk.ink3; baselineColor: Desk.line2; dotFill: Desk.panel
                    Accessible.name: "FTP history"
                    Accessible.description: spokenValue
                }
            }
        })");
    auto* chart = shown("ftpSparkline");
    ASSERT_NE(chart, nullptr);
    FTPHistory history;
    history.entries = {{210, Date::fromUnix(1735732800)}, {236, Date::fromUnix(1741003200)}, {248, Date::fromUnix(1746273600)}};
    model->setFTPHistory(history);
    settle();
    const QString spoken = chart->property("spokenValue").toString();
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("210 watts on "))) << spoken.toStdString();
    EXPECT_EQ(spoken.count(QStringLiteral(" watts on ")), 3);
    // Each entry's day is spoken as the display locale writes an abbreviated date.
    struct Case {
        const char* locale;
        const char* first;
    };
    for (const Case c : {Case {"en_US", "210 watts on Jan 1, 2025"}, Case {"en_GB", "210 watts on 1 Jan 2025"},
                         Case {"de_DE", "210 watts on 1. Jan. 2025"}, Case {"ja_JP", "210 watts on 2025年1月1日"},
                         Case {"zh_CN", "210 watts on 2025年1月1日"}}) {
        const AppLocaleInternals::Pin pin(QLocale(QString::fromLatin1(c.locale)));
        const QString said = chart->property("spokenValue").toString();
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.first))) << c.locale << ": " << said.toStdString();
    }
    grab(QStringLiteral("ftp-sparkline"));
    const QImage shot = window->grabWindow();
    // Something is drawn in the accent along the chart.
    bool accented = false;
    for (int x = 40; x < 440 && !accented; x += 2)
        for (int y = 40; y < 200 && !accented; ++y)
            accented = shot.pixelColor(x, y).saturation() > 120;
    EXPECT_TRUE(accented);
}

} // namespace
} // namespace tarvik::testing
