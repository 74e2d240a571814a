// What the library page's cards look like to the rider: the shadows they cast on the page, the
// search hint card that keeps clear of the result line, a result card with the searched words
// marked and its tips, and the delete question in the window's modal layer. Each in both
// appearances, grabbed to look at.

#include "LibraryPageViewFixture.h"

#include <QFont>
#include <QImage>

#include <cmath>

namespace tarvik {
namespace {

class LibraryLooksViewTest : public LibraryPageViewTest {
protected:
    // The page's pixel `below` points under the middle of `item`'s bottom edge, in the window's
    // image (which may be drawn at a scale).
    static QColor under(const QImage& image, const QQuickItem* item, qreal below, qreal scale)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() + below));
        return image.pixelColor(QPoint(static_cast<int>(at.x() * scale), static_cast<int>(at.y() * scale)));
    }
    static double lightness(const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }
    // How much darker the page is just under `item` with its shadow than without.
    double shade(const char* item, const char* shadow)
    {
        QQuickItem* shape = find(item);
        QQuickItem* cast = nullptr;
        for (QQuickItem* each : testing::KitView::items(view->window()->contentItem(), shadow))
            if (each->isVisible() && (each->parentItem() == shape || each->parentItem() == shape->parentItem()))
                cast = each;
        if (!shape || !cast) {
            ADD_FAILURE() << item << " or its shadow is not shown";
            return 0;
        }
        const QImage with = view->grab();
        const qreal scale = with.width() / static_cast<qreal>(view->window()->width());
        cast->setVisible(false);
        const QImage without = view->grab();
        cast->setVisible(true);
        return lightness(under(without, shape, 5, scale)) - lightness(under(with, shape, 5, scale));
    }
    // A visible text of the window (a popup's too) that reads `text`.
    QQuickItem* shownText(const QString& text)
    {
        std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
            if (!item->isVisible())
                return nullptr;
            if (item->inherits("QQuickText") && item->property("text").toString() == text)
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = search(child))
                    return found;
            return nullptr;
        };
        return search(view->window()->contentItem());
    }
    void typeSearch(const std::string& text)
    {
        view->click(find("librarySearchInput"));
        for (const char c : text)
            QTest::keyClick(view->window(), c);
        view->settle();
    }
};

// Every card of the Today row, the grid's workout cards and the riding summary stand on the page
// with a soft shadow below them, in the light and the dark look.
TEST_F(LibraryLooksViewTest, TheCardsCastTheirShadowsBelowThem)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(dark);
        EXPECT_GT(shade("workoutCard.remote:ss", "cardShadow"), 0.01);
        EXPECT_GT(shade("freeRideCard", "freeRideShadow"), 0.01);
        EXPECT_GT(shade("powerTargetCard", "powerTargetShadow"), 0.01);
        EXPECT_GT(shade("ridingSummaryCard", "ridingSummaryShadow"), 0.01);
        // The profile along a card's bottom keeps to the card's rounded corners.
        QQuickItem* card = find("workoutCard.remote:ss");
        const QImage image = view->grab();
        const qreal scale = image.width() / static_cast<qreal>(view->window()->width());
        const auto pixel = [&](qreal x, qreal y) {
            const QPointF at = card->mapToScene(QPointF(x, y)) * scale;
            return image.pixelColor(at.toPoint());
        };
        const QColor profile = pixel(8, card->height() - 2);
        const QColor corner = pixel(1, card->height() - 1);
        EXPECT_GT(std::abs(lightness(profile) - lightness(corner)), 0.05) << "the corner shows the page, not the profile";
        keep(dark ? QStringLiteral("library-cards-dark") : QStringLiteral("library-cards-light"));
    }
}

// The hint card under the search field casts its shadow and no longer lies over the result line:
// the chips and "Clear all" move down below it while it shows.
TEST_F(LibraryLooksViewTest, TheSearchHintKeepsClearOfTheResultLine)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        page->setSearchText(QString());
        open(dark);
        typeSearch("45 min hard");
        QQuickItem* hint = find("librarySearchHint");
        QQuickItem* line = find("libraryResultLine");
        ASSERT_NE(hint, nullptr);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(find("libraryClearAll"), nullptr) << "two typed constraints offer Clear all";
        const QRectF card = hint->mapRectToScene(QRectF(0, 0, hint->width(), hint->height()));
        const QRectF row = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
        EXPECT_GE(row.top(), card.bottom()) << "the result line starts below the hint card";
        EXPECT_GT(shade("librarySearchHint", "librarySearchHintShadow"), 0.005);
        keep(dark ? QStringLiteral("library-hint-dark") : QStringLiteral("library-hint-light"));
        view->click(find("librarySearchInput")); // keeps the focus; the next open starts afresh
    }
}

// A result card marks the searched words in its name, shows the riders' tip on its popularity
// mark, is one controller target with the card's corners and names its two actions.
TEST_F(LibraryLooksViewTest, AResultCardMarksTheSearchedWordsAndExplainsItsMarks)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(dark);
        page->setSearchText(QStringLiteral("sweet"));
        view->settle();
        // The card among the results (the Today row may suggest the same workout, unmarked).
        QQuickItem* results = find("cardRow.results/0");
        ASSERT_NE(results, nullptr);
        QQuickItem* card = testing::KitView::items(results, "workoutCard.remote:ss").value(0);
        ASSERT_NE(card, nullptr);
        QQuickItem* name = testing::KitView::items(card, "cardName").value(0);
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->property("text").toString().startsWith(QStringLiteral("<font color=\"#")))
            << name->property("text").toString().toStdString();
        EXPECT_TRUE(name->property("text").toString().contains(QStringLiteral(">Sweet</font> spot 3x12")));
        EXPECT_TRUE(card->property("controllerTarget").toBool());
        EXPECT_EQ(card->property("controllerCornerRadius").toDouble(), 16);
        EXPECT_NE(testing::KitView::items(card, "cardPreviewAction").value(0), nullptr);
        EXPECT_NE(testing::KitView::items(card, "cardStartAction").value(0), nullptr);

        QQuickItem* starts = testing::KitView::items(card, "cardStarts").value(0);
        ASSERT_NE(starts, nullptr);
        QQuickItem* tip = testing::KitView::items(starts, "cardStartsTip").value(0);
        ASSERT_NE(tip, nullptr);
        tip->setProperty("delay", 0); // the kit's rest before a tip, not waited for here
        view->move(starts, {starts->width() / 2, starts->height() / 2});
        view->settle();
        EXPECT_NE(shownText(QStringLiteral("1500 riders started this in the last 24 hours")), nullptr)
            << "the riders' tip shows on hover";
        keep(dark ? QStringLiteral("library-result-card-dark") : QStringLiteral("library-result-card-light"));
        view->move(find("librarySearchInput"), {2, 2});
    }
}

// The Saved and Yours tabs explain themselves on hover, and a controller reaches each filter
// control with a ring of its own shape: the tabs, a chip's remove button and "Clear all".
TEST_F(LibraryLooksViewTest, TheFilterControlsExplainThemselvesAndAControllerReachesThem)
{
    open(false);
    for (const auto& [name, tip] : {std::pair("savedTab", "Only saved workouts."), std::pair("yoursTab", "Only your own and imported workouts.")}) {
        SCOPED_TRACE(name);
        QQuickItem* tab = find(name);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->property("controllerTarget").toBool());
        EXPECT_EQ(tab->property("controllerCornerRadius").toDouble(), 10);
        QQuickItem* hoverTip = testing::KitView::items(tab, "filterTabTip").value(0);
        ASSERT_NE(hoverTip, nullptr);
        hoverTip->setProperty("delay", 0); // the kit's rest before a tip, not waited for here
        view->move(tab, {tab->width() / 2, tab->height() / 2});
        view->settle();
        EXPECT_NE(shownText(QString::fromUtf8(tip)), nullptr);
        view->move(find("librarySearchInput"), {2, 2});
        view->settle();
    }
    for (const auto& [name, radius] : {std::pair("lengthPill", 10.0), std::pair("sortPill", 10.0), std::pair("seeAll", 8.0)}) {
        SCOPED_TRACE(name);
        QQuickItem* item = find(name);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->property("controllerTarget").toBool());
        EXPECT_EQ(item->property("controllerCornerRadius").toDouble(), radius);
    }
    tap(find("lengthPill"));
    view->settle();
    QQuickItem* row = find("lengthRow.Any length");
    ASSERT_NE(row, nullptr) << "the length menu is open";
    EXPECT_TRUE(row->property("controllerTarget").toBool());
    EXPECT_EQ(row->property("controllerCornerRadius").toDouble(), 8);
    page->closeMenu(QStringLiteral("length"));
    view->settle();

    typeSearch("45 min hard");
    for (const auto& [name, radius] : {std::pair("chipRemove", 1.7976931348623157e308), std::pair("libraryClearAll", 8.0)}) {
        SCOPED_TRACE(name);
        QQuickItem* item = find(name);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->property("controllerTarget").toBool());
        EXPECT_EQ(item->property("controllerCornerRadius").toDouble(), radius);
    }
}

// The empty state's fixes are the kit's glass buttons with their 10 pt outline, and every count
// of the page (a card's facts, the tabs, a menu's rows and minutes, a fix, the result line and the
// riding summary's totals) is set in digits of equal width, so they line up and keep still.
TEST_F(LibraryLooksViewTest, TheFixesAreGlassButtonsAndTheCountsKeepTheirWidth)
{
    const auto tabular = [](QQuickItem* item) {
        return item && item->property("font").value<QFont>().families().contains(QStringLiteral("Geist Tabular Digits"));
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(dark);
        EXPECT_TRUE(tabular(testing::KitView::items(find("savedTab"), "tabCount").value(0)));
        EXPECT_TRUE(tabular(find("summaryStats")));
        QQuickItem* card = find("workoutCard.remote:ss");
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(tabular(testing::KitView::items(card, "cardDuration").value(0)));
        EXPECT_TRUE(tabular(testing::KitView::items(card, "cardTSS").value(0)));
        page->setMenu(QStringLiteral("length"));
        view->settle();
        EXPECT_TRUE(tabular(find("menuRowCount")));
        EXPECT_TRUE(tabular(testing::KitView::items(find("lengthMinimum"), "minutesInput").value(0)));
        page->closeMenu(QStringLiteral("length"));
        page->setLength(90, 180);
        page->toggleMineOnly();
        view->settle();
        EXPECT_TRUE(tabular(find("libraryResultCount")));
        EXPECT_TRUE(tabular(find("libraryResultOf")));
        QQuickItem* fix = find("libraryFix.0");
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(fix->property("kind").toString(), QStringLiteral("glass"));
        EXPECT_EQ(fix->property("outlineRadius").toDouble(), 10);
        EXPECT_EQ(fix->height(), 36);
        EXPECT_TRUE(tabular(testing::KitView::items(fix, "libraryFixCount").value(0)));
        // The glass outline stands out from the page around it.
        const QImage image = view->grab();
        const qreal scale = image.width() / static_cast<qreal>(view->window()->width());
        const auto pixel = [&](QQuickItem* item, QPointF at) {
            const QPointF p = item->mapToScene(at);
            return image.pixelColor(QPoint(static_cast<int>(p.x() * scale), static_cast<int>(p.y() * scale)));
        };
        EXPECT_GT(std::abs(lightness(pixel(fix, {0.75, fix->height() / 2})) - lightness(pixel(fix, {-6, fix->height() / 2}))), 0.02);
        keep(dark ? QStringLiteral("library-fixes-dark") : QStringLiteral("library-fixes-light"));
        // A press on it removes its constraint.
        tap(fix);
        view->settle();
        EXPECT_EQ(find("libraryFix.1"), nullptr);
    }
}

// The power target's step buttons each sit on a wash circle, a shade off the card around them.
TEST_F(LibraryLooksViewTest, ThePowerStepsSitOnTheirWashCircles)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(dark);
        const QImage image = view->grab();
        const qreal scale = image.width() / static_cast<qreal>(view->window()->width());
        for (const char* name : {"powerLower", "powerRaise"}) {
            SCOPED_TRACE(name);
            QQuickItem* step = find(name);
            ASSERT_NE(step, nullptr);
            const auto pixel = [&](QPointF at) {
                const QPointF p = step->mapToScene(at);
                return image.pixelColor(QPoint(static_cast<int>(p.x() * scale), static_cast<int>(p.y() * scale)));
            };
            // Inside the circle, clear of the icon, against the card just above the circle.
            const QColor inside = pixel({step->width() / 2, 3});
            const QColor card = pixel({step->width() / 2, -4});
            EXPECT_GT(std::abs(lightness(inside) - lightness(card)), 0.01);
        }
        keep(dark ? QStringLiteral("library-power-steps-dark") : QStringLiteral("library-power-steps-light"));
    }
}

// Each day's bar of the riding summary names its day in the kit's tip.
TEST_F(LibraryLooksViewTest, ASummaryBarNamesItsDayOnHover)
{
    open(false);
    QQuickItem* tip = find("summaryBarTip");
    ASSERT_NE(tip, nullptr);
    const QString text = tip->property("text").toString();
    EXPECT_FALSE(text.isEmpty());
    tip->setProperty("delay", 0); // the kit's rest before a tip, not waited for here
    QQuickItem* bar = tip->parentItem();
    view->move(bar, {bar->width() / 2, bar->height() / 2});
    view->settle();
    EXPECT_NE(shownText(text), nullptr) << text.toStdString();
}

// "Delete …?" of one of the rider's own workouts is the window's modal dialog: centred over the
// dimmed page with its shadow, Cancel keeps the workout.
TEST_F(LibraryLooksViewTest, TheDeleteQuestionIsTheWindowsModalDialog)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(dark);
        page->askDelete(QString::fromStdString(created->load().front().id));
        view->settle();
        QQuickItem* question = find("libraryDeleteContent");
        ASSERT_NE(question, nullptr);
        EXPECT_NE(find("deskModalShadow"), nullptr);
        EXPECT_NE(find("deskModalBackdrop"), nullptr);
        EXPECT_EQ(testing::KitView::items(question, "confirmTitle").value(0)->property("text").toString(),
                  QStringLiteral("Delete My micro bursts?"));
        keep(dark ? QStringLiteral("library-delete-dark") : QStringLiteral("library-delete-light"));
        tap(testing::KitView::items(question, "confirmKeep").value(0));
        view->settle();
        EXPECT_FALSE(page->deletePending());
        EXPECT_EQ(find("libraryDeleteContent"), nullptr);
        EXPECT_EQ(created->load().size(), 1u);
    }
}

// A workout's sheet is the window's modal dialog too: over the dimmed page with the layer's
// shadow; Escape closes it and the page has the keys again.
TEST_F(LibraryLooksViewTest, TheWorkoutSheetIsTheWindowsModalDialog)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(dark);
        page->openPreview(QStringLiteral("remote:ss"));
        view->settle();
        ASSERT_NE(find("libraryPreview"), nullptr);
        EXPECT_NE(find("workoutSheet"), nullptr);
        EXPECT_NE(find("deskModalShadow"), nullptr);
        keep(dark ? QStringLiteral("library-sheet-dark") : QStringLiteral("library-sheet-light"));
        view->key(Qt::Key_Escape);
        view->settle();
        EXPECT_FALSE(page->previewOpen());
        EXPECT_EQ(find("libraryPreview"), nullptr);
        EXPECT_TRUE(find("desktopLibraryView")->hasActiveFocus()) << "the page has the keys again";
    }
}

} // namespace
} // namespace tarvik
