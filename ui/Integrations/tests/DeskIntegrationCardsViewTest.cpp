// The integration cards, header, badge, error notice and divider that every service page shares,
// alone in a window: what each shows for a connected, unconnected and still-checking service.
#include "DeskIntegrationLogic.h"
#include "Testing/QmlViewHost.h"

#include <QColor>

#include <array>
#include <vector>

namespace tarvik::testing {
namespace {

// Draws one card per service, taking each state from the map by the service's key. A key that is
// missing from the map gives undefined, which a card treats as still checking. The column is 40
// narrower than the page, so a window 640 wide leaves 600 for the cards and the divider.
const QByteArray cardsPage = R"(
    import QtQuick
    import Tarvik.Design
    import Tarvik.Integrations
    Rectangle {
        id: page
        property var states: ({})
        color: Desk.bg
        Column {
            x: 20; y: 20; width: page.width - 40; spacing: 12
            Repeater {
                model: ["strava", "intervals", "trainingpeaks", "discord", "appleHealth"]
                DeskIntegrationCard {
                    required property string modelData
                    width: parent.width
                    integration: modelData
                    isConnected: page.states[modelData]
                }
            }
            DeskDivider {}
            DeskIntegrationError { message: "Strava did not answer." }
        }
    })";

// Puts the header over values that a test can set from outside and counts its dismiss signals. The
// button nested in the header stands for the control a service page places there.
const QByteArray headerPage = R"(
    import QtQuick
    import Tarvik.Design
    import Tarvik.Integrations
    Rectangle {
        id: page
        property var connected: undefined
        property string description: ""
        property int dismissals: 0
        color: Desk.bg
        Column {
            x: 32; y: 20; width: page.width - 64; spacing: 28
            DeskIntegrationHeader {
                integration: "discord"
                isConnected: page.connected
                description: page.description
                onDismiss: page.dismissals += 1
                DeskButton { objectName: "pageTrailing"; title: "Disconnect"; kind: "glass"; size: 32 }
            }
        }
    })";

// One expected look of the badge. An invalid flag means the state is not known; then pill is
// false, the spinner is expected instead, and label and check are not looked at.
struct BadgeCase {
    QVariant flag;
    bool pill;
    QString label;
    bool check;
};

TEST(DeskIntegrationLogicTest, NamesLogosAndLabelsOfEachService)
{
    // Apple Health has a title and a logo in the table below but is left out of this list, so
    // having a name does not put a service on the page.
    EXPECT_EQ(DeskIntegrationLogic::listed(), (QStringList {"strava", "intervals", "trainingpeaks", "discord"}));
    const std::vector<std::array<QString, 3>> table {
        {"strava", "Strava", "StravaAppIcon"},
        {"intervals", "Intervals.icu", "IntervalsLogo"},
        {"appleHealth", "Apple Health", "AppleHealthIcon"},
        {"discord", "Discord", "DiscordLogo"},
        {"trainingpeaks", "TrainingPeaks", "TrainingPeaksLogo"},
    };
    for (const auto& [raw, name, asset] : table) {
        EXPECT_EQ(DeskIntegrationLogic::title(raw), name) << raw.toStdString();
        EXPECT_EQ(DeskIntegrationLogic::logoAsset(raw), asset) << raw.toStdString();
    }
    // Keys are matched by exact case: "strava" finds the service, while its display name "Strava"
    // is not a key and gives an empty title.
    EXPECT_EQ(DeskIntegrationLogic::title("Strava"), "");
    // QML's undefined arrives as an invalid QVariant and its null as one holding nullptr. Both
    // have to read as unknown and not as false, which would announce "Not connected" too early.
    EXPECT_EQ(DeskIntegrationLogic::connectionLabel(QVariant()), "Checking connection");
    EXPECT_EQ(DeskIntegrationLogic::connectionLabel(QVariant::fromValue(nullptr)), "Checking connection");
    EXPECT_EQ(DeskIntegrationLogic::connectionLabel(true), "Connected");
    EXPECT_EQ(DeskIntegrationLogic::connectionLabel(false), "Not connected");
    // The radius grows with the logo at 0.24 of its size: 48 gives 11.52 and 64 gives 15.36.
    EXPECT_DOUBLE_EQ(DeskIntegrationLogic::logoRadius(48), 11.52);
    EXPECT_DOUBLE_EQ(DeskIntegrationLogic::logoRadius(64), 15.36);
    EXPECT_EQ(DeskIntegrationLogic::errorLabel("No network."), "Error: No network.");
}

TEST(DeskIntegrationCardsViewTest, EachCardShowsItsServiceAndItsConnectionState)
{
    QmlViewHost host;
    // Three of the five services get a state. TrainingPeaks and Apple Health are left out of the
    // map on purpose, so their cards start out checking.
    ASSERT_TRUE(host.load(cardsPage, {640, 700},
                          {{"states", QVariantMap {{"strava", true}, {"intervals", false}, {"discord", true}}}}))
        << host.errors.toStdString();
    auto* strava = host.item("integrationCard.strava");
    ASSERT_NE(strava, nullptr);
    EXPECT_EQ(QmlViewHost::itemIn(strava, "integrationCardTitle")->property("text").toString(), "Strava");
    EXPECT_EQ(QmlViewHost::itemIn(strava, "integrationCardPitch")->property("text").toString(),
              "Upload every ride automatically");
    EXPECT_EQ(QmlViewHost::itemIn(QmlViewHost::itemIn(strava, "connectionBadgePill"), "badgeText")->property("text").toString(),
              "Connected");

    // TrainingPeaks' state is not known yet: a spinner in place of the badge, announced as checking.
    auto* peaks = host.item("integrationCard.trainingpeaks");
    ASSERT_NE(peaks, nullptr);
    // itemIn is expected to find the pill even while it is hidden, so badge and spinner both exist
    // in the card and visibility decides between them.
    EXPECT_FALSE(QmlViewHost::itemIn(peaks, "connectionBadgePill")->isVisible());
    EXPECT_TRUE(QmlViewHost::itemIn(peaks, "connectionSpinner")->isVisible());

    // Apple Health draws like any other kind although the page does not list it.
    auto* health = host.item("integrationCard.appleHealth");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(QmlViewHost::itemIn(health, "integrationCardTitle")->property("text").toString(), "Apple Health");
    EXPECT_EQ(QmlViewHost::itemIn(health, "integrationLogo")->property("assetName").toString(), "AppleHealthIcon");
    // The same 11.52 as logoRadius(48) gives, which ties the drawn card to the logic's rule.
    EXPECT_DOUBLE_EQ(QmlViewHost::itemIn(health, "integrationLogo")->property("radius").toDouble(), 11.52);

    // The error notice has no retry, and the divider is one point high over the full width.
    auto* error = host.item("integrationError");
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(QmlViewHost::itemIn(error, "noticeRetry")->isVisible());
    EXPECT_EQ(QmlViewHost::itemIn(error, "noticeMessage")->property("text").toString(), "Strava did not answer.");
    auto* divider = host.item("deskDivider");
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->height(), 1);
    // The page is 640 wide and the column takes 40 off for its margins, leaving 600.
    EXPECT_EQ(divider->width(), 600);

    // Once the state arrives the badge takes the spinner's place.
    host.root->setProperty("states", QVariantMap {{"trainingpeaks", false}});
    host.settle();
    EXPECT_TRUE(QmlViewHost::itemIn(peaks, "connectionBadgePill")->isVisible());
    EXPECT_FALSE(QmlViewHost::itemIn(peaks, "connectionSpinner")->isVisible());
    EXPECT_EQ(QmlViewHost::itemIn(peaks, "badgeText")->property("text").toString(), "Not connected");
    // The previous map held TrainingPeaks alone and sent the other cards back to checking; the
    // first states return before the picture is taken.
    host.root->setProperty("states", QVariantMap {{"strava", true}, {"intervals", false}, {"discord", true}});
    host.settle();
    host.grabBoth("integration-cards");
    // Read last, so warnings raised by the changes of state count as well as those from loading.
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join('\n').toStdString();
}

TEST(DeskIntegrationCardsViewTest, ConnectionBadgeTable)
{
    const std::vector<BadgeCase> table {
        {true, true, "Connected", true},
        {false, true, "Not connected", false},
        {QVariant(), false, "", false},
    };
    // A new host for each row shows how the badge starts out with that flag, with nothing left
    // over from the row before.
    for (const auto& row : table) {
        QmlViewHost host;
        ASSERT_TRUE(host.load(R"(
            import QtQuick
            import Tarvik.Integrations
            Item { property var flag; DeskConnectionBadge { isConnected: parent.flag } })",
                              {200, 40}, {{"flag", row.flag}}))
            << host.errors.toStdString();
        auto* pill = host.item("connectionBadgePill");
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->isVisible(), row.pill);
        // Exactly one of the two shows: a visible pill rules out the spinner and a hidden pill
        // requires it.
        EXPECT_EQ(host.item("connectionSpinner")->isVisible(), !row.pill);
        if (row.pill) {
            EXPECT_EQ(QmlViewHost::itemIn(pill, "badgeText")->property("text").toString(), row.label);
            EXPECT_EQ(QmlViewHost::itemIn(pill, "badgeIcon")->isVisible(), row.check);
        }
    }
}

TEST(DeskIntegrationCardsViewTest, HeaderShowsTheServiceGrowsWithItsTextAndLeavesByButtonOrEscape)
{
    QmlViewHost host;
    ASSERT_TRUE(host.load(headerPage, {720, 400}, {{"connected", true}, {"description", "Short."}}))
        << host.errors.toStdString();
    EXPECT_EQ(host.text("integrationHeaderTitle"), "Discord");
    EXPECT_EQ(host.text("integrationHeaderDescription"), "Short.");
    ASSERT_NE(host.visibleItem("pageTrailing"), nullptr);
    auto* card = host.item("integrationHeaderCard");
    ASSERT_NE(card, nullptr);
    // Kept as the baseline, with a description short enough for one line, to measure the growth
    // below.
    const qreal shortHeight = card->height();

    // The 19 characters repeated 30 times make 570, far too many for one line at this width, so
    // the text has to wrap.
    host.root->setProperty("description", QString("A long description ").repeated(30));
    host.settle();
    EXPECT_GT(card->height(), shortHeight + 20);
    auto* description = host.item("integrationHeaderDescription");
    // Maps the text's bottom edge into the card's coordinates. At or above the card's height means
    // that the card grew far enough to hold all of it.
    EXPECT_LE(description->mapToItem(card, QPointF(0, description->height())).y(), card->height());
    // A description of ordinary length goes back in, so the picture shows the header as a page
    // would.
    host.root->setProperty("description", "Your W/kg on Discord and your W/kg role in the tarvik server.");
    host.settle();
    host.grabBoth("integration-header");

    // Both ways out raise the same signal. The page merely counts it and stays open, so Escape
    // takes the count from 1 to 2.
    host.click(host.item("integrationBack"));
    EXPECT_EQ(host.root->property("dismissals").toInt(), 1);
    host.key(Qt::Key_Escape);
    EXPECT_EQ(host.root->property("dismissals").toInt(), 2);
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
