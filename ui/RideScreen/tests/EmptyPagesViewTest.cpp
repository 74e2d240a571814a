/*
 * Loads small QML snippets for the coming-soon card, the empty page, the bare empty state and the
 * plain empty view, then checks what each puts on screen. Every test makes its own view, looks
 * items up by object name and reads their properties. A root that failed to load stops the test
 * before any lookup is dereferenced. Where a test changes state from C++, it settles the view
 * before reading, so that bindings have caught up.
 */
#include "RideScreenFixture.h"
#include "DeskComingSoonLine.h"
#include "Testing/SpokenTexts.h"

#include <QQmlExpression>

namespace tarvik::testing {
namespace {

TEST(DeskComingSoonPageView, TheCardNamesTheSectionAndItsTeasers)
{
    // Both appearances run the same checks, and the scheme also ends the picture's name, so the
    // two pictures do not share one.
    for (const char* scheme : {"light", "dark"}) {
        RideView view;
        view.appearance().setChoice(QString::fromLatin1(scheme));
        QQuickItem* root = view.loadRide(R"(Item {
            width: 900; height: 600
            property int clicks: 0
            DeskComingSoonPage {
                anchors.fill: parent
                section: "clubs"
                preview: Component {
                    Rectangle {
                        color: Desk.panel2
                        MouseArea { objectName: "previewArea"; anchors.fill: parent; onClicked: clicks++ }
                        DeskText { x: 40; y: 40; textStyle: "pageTitle"; text: "Clubs" }
                    }
                }
            }
        })",
                                         {900, 600});
        ASSERT_TRUE(root);
        EXPECT_EQ(view.find("comingSoonTitle")->property("text").toString(), "Clubs");
        EXPECT_EQ(view.find("comingSoonBadge")->property("text").toString(), "Coming soon");
        const auto rows = KitView::items(root, "comingSoonRow");
        // The count is asserted, not just expected, because the first and third rows are indexed
        // right after it.
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0]->property("item").value<DeskComingSoonLine>().title, "Start or join a club");
        EXPECT_EQ(rows[2]->property("item").value<DeskComingSoonLine>().title, "Who's riding");
        EXPECT_DOUBLE_EQ(view.find("comingSoonCard")->width(), 400);
        // The page behind takes no clicks.
        view.click(root, {60, 60});
        // The preview's mouse area fills the preview and would raise this counter, so zero means
        // the click was stopped above it.
        EXPECT_EQ(root->property("clicks").toInt(), 0);
        view.keepPicture(QStringLiteral("coming-soon-") + QLatin1String(scheme));
    }
}

// A screen reader hears the card as one element that says the badge, the title and every teaser's
// title and detail in the order they show, and reads none of them again inside it.
TEST(DeskComingSoonPageView, TheCardIsReadAsOneElementWithEveryTextInOrder)
{
    for (const char* section : {"clubs", "events"}) {
        SCOPED_TRACE(section);
        RideView view;
        QQuickItem* root = view.loadRide(QStringLiteral("DeskComingSoonPage { width: 900; height: 600; section: \"%1\" }").arg(QLatin1String(section)),
                                         {900, 600});
        ASSERT_TRUE(root);
        const QStringList shown = shownTexts(view.find("comingSoonCard"));
        // Badge and title make two texts, so more than four means at least three more strings come
        // from the teasers.
        ASSERT_GT(shown.size(), 4) << "the badge, the title and the teasers";
        // The expected title is the section with its first letter raised: "clubs" becomes "Clubs".
        EXPECT_EQ(shown.mid(0, 2), QStringList({"Coming soon", QString::fromLatin1(section).replace(0, 1, QString::fromLatin1(section).at(0).toUpper())}));
        QAccessibleInterface* card = spokenElement(view.find("comingSoonCard"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->role(), QAccessible::StaticText);
        // The spoken name is built from the texts found on screen, giving "Coming soon, Clubs,
        // ...", so a teaser added to the card but left out of the name fails here.
        EXPECT_EQ(card->text(QAccessible::Name), shown.join(QStringLiteral(", ")));
        EXPECT_EQ(spokenInside(card), QStringList()) << "nothing inside the card is read again";
        // The list compares whole strings, so the card's own joined name may appear here while a
        // lone title or detail may not.
        for (const QString& text : spokenInside(spokenElement(root)))
            EXPECT_FALSE(shown.contains(text)) << text.toStdString() << " is read beside the card";
    }
}

TEST(DeskComingSoonRowView, AnUnknownIconShowsTheFlag)
{
    RideView view;
    // The parentheses make the braces an object literal; without them QML would read a block of
    // statements.
    QQuickItem* root = view.loadRide(R"(DeskComingSoonRow { item: ({icon: "no-such-icon", title: "T", detail: "D"}) })");
    ASSERT_TRUE(root);
    EXPECT_EQ(view.find("comingSoonIcon")->property("name").toString(), "flag");
}

// The store carries just the three properties these states depend on. It starts signed in, not
// loaded and without an error, which is the loading state.
const char* emptyBody = R"(Item {
    id: host
    width: 600; height: 400
    property var store: QtObject {
        property bool isSignedOut: false
        property bool hasLoaded: false
        property string loadError: ""
    }
    DeskEmptyPage {
        anchors.fill: parent
        social: host.store
        icon: "calendar"
        title: "No events yet"
        message: "Events you join show here."
        actions: Component { DeskButton { objectName: "emptyAction"; title: "Browse events"; kind: "glass" } }
    }
})";

// Takes one page through its states by changing the store under it, so it also shows that the page
// follows changes after it was created.
TEST(DeskEmptyPageView, SignedOutLoadingThenTextOrFailure)
{
    RideView view;
    QQuickItem* root = view.loadRide(QString::fromLatin1(emptyBody), {600, 400});
    ASSERT_TRUE(root);
    QObject* store = root->property("store").value<QObject*>();
    // An item that was never created and one that is hidden both count as not shown.
    const auto shown = [&](const char* name) { return view.find(name) && view.find(name)->isVisible(); };
    EXPECT_TRUE(shown("emptyLoading"));
    EXPECT_FALSE(shown("emptyTitle"));
    // hasLoaded is still false here, so an error alone must end the loading state.
    store->setProperty("loadError", "The server could not be reached.");
    view.settle();
    EXPECT_FALSE(shown("emptyLoading"));
    EXPECT_EQ(view.find("emptyMessage")->property("text").toString(), "The server could not be reached.");
    EXPECT_TRUE(shown("emptyAction"));
    // The error is still set, so this also fixes the precedence: being signed out wins over a
    // failure.
    store->setProperty("isSignedOut", true);
    view.settle();
    EXPECT_TRUE(shown("emptySignIn"));
    EXPECT_EQ(view.find("emptySignIn")->property("text").toString(), "Sign in to see your clubs and events.");
    EXPECT_FALSE(shown("emptyTitle"));
    store->setProperty("isSignedOut", false);
    store->setProperty("loadError", "");
    store->setProperty("hasLoaded", true);
    view.settle();
    // With the error cleared, the message goes back from the failure text to the page's own.
    EXPECT_EQ(view.find("emptyMessage")->property("text").toString(), "Events you join show here.");
    view.keepPicture(QStringLiteral("empty-page"));
}

TEST(DeskEmptyTextView, NoActionsNoRoomBelow)
{
    RideView view;
    QQuickItem* root = view.loadRide(R"(DeskEmptyState { width: 400; height: 300; icon: "flag"
        DeskEmptyText { title: "Nothing"; message: "Yet." } })",
                                     {400, 300});
    ASSERT_TRUE(root);
    EXPECT_FALSE(view.find("emptyActions")->isVisible());
    // An invisible item keeps its height in QML, so hiding the actions is not enough to close the
    // gap below the text.
    EXPECT_DOUBLE_EQ(view.find("emptyActions")->height(), 0);
}

TEST(EmptyStateViewView, AButtonOnlyWithTitleAndAction)
{
    RideView view;
    QQuickItem* root = view.loadRide(R"(Item {
        width: 400; height: 300
        property int runs: 0
        EmptyStateView { objectName: "withBoth"; anchors.fill: parent; symbol: "bicycle"; title: "No ride"; message: "Start one."
                         actionTitle: "Start"; action: function() { runs++ } }
    })",
                                     {400, 300});
    ASSERT_TRUE(root);
    QQuickItem* button = view.find("emptyViewAction");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    view.click(button);
    EXPECT_EQ(root->property("runs").toInt(), 1);
    // A second view keeps the lookup by name apart from the first one's button.
    RideView other;
    ASSERT_TRUE(other.loadRide(R"(EmptyStateView { width: 400; height: 300; symbol: "bicycle"; title: "No ride"; message: "m"; actionTitle: "Start" })",
                               {400, 300}));
    // A title without an action still creates the button but must leave it hidden, since pressing
    // it could do nothing.
    EXPECT_FALSE(other.find("emptyViewAction")->isVisible());
}

} // namespace
} // namespace tarvik::testing
