// The account pane's riding card: its values, its rulers, the FTP history chart and the connection view.

#include "tests/SettingsViewFixture.h"

namespace tarvik::testing {
namespace {

// The riding card alone in a window over the signed-in rider's model.
class RidingCardTest : public SettingsViewTest {
protected:
    // The report property starts as "none" so that a success, reported as an empty string, can be
    // told from no report at all. appModel is null only until load() hands in the model.
    static constexpr const char* ridingCard = R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Shell
            import Tarvik.Account
            import Tarvik.SignIn
            Rectangle {
                id: root
                width: 760; height: 420
                color: Desk.bg
                property var appModel: null
                property string reported: "none"
                DeskRidingCard { x: 24; y: 24; width: 712; appModel: root.appModel; onReport: (failure) => root.reported = failure }
            })";
    // Builds the window around any QML whose root is an Item with an appModel property. Its
    // assertions end only this helper, so after a failed load the calling test runs on.
    void load(const char* qml = ridingCard)
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        component = std::make_unique<QQmlComponent>(engine.get());
        component->setData(qml, QUrl(QStringLiteral("qrc:/settings-card-test.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(760, 420);
        // The model goes in as an initial property, not after creation, so that bindings such as
        // root.appModel.velmoraSync already find it when they are first evaluated. The cast gives
        // null if creation failed or the root isn't an Item.
        root = qobject_cast<QQuickItem*>(component->createWithInitialProperties({{QStringLiteral("appModel"), QVariant::fromValue<QObject*>(model)}}));
        ASSERT_NE(root, nullptr);
        // This sets only the visual parent. The fixture still owns the root and deletes it in
        // TearDown.
        root->setParentItem(window->contentItem());
        window->show();
        settle();
    }
    void TearDown() override
    {
        // The root goes first, while the window showing it and the engine running its bindings
        // still exist; the engine goes after everything made from it. Deleting null is harmless
        // when load() stopped early.
        delete root;
        window.reset();
        component.reset();
        engine.reset();
        HomeTest::TearDown();
    }
    void settle()
    {
        // Deferred deletes are sent explicitly because processEvents alone may leave them queued
        // outside an event loop. Several rounds are run since handling one event can post further
        // ones.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // A frame runs the polish pass: until then a Row rebuilt by a save leaves its new cells
        // stacked at its start, and a tap aimed at one lands on the first.
        if (window && window->isExposed())
            window->grabWindow();
    }
    void tap(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    // Gives the first match, or null when there is none; the tests rely on that null to see that
    // an editor has closed.
    QQuickItem* shown(const char* name) const { return within(root, name).value(0); }
    QStringList values() const { return texts(within(root, "ridingValue")); }
    QString reported() const { return root->property("reported").toString(); }
    void grab(const QString& name)
    {
        // Saves one picture for each look, so "riding-card" gives riding-card-light.png and
        // riding-card-dark.png, in the folder the environment names or else the working directory.
        for (const char* choice : {"light", "dark"}) {
            main->appearanceSettings().setChoice(QString::fromLatin1(choice));
            settle();
            const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
            window->grabWindow().save(folder + "/" + name + "-" + choice + ".png");
        }
        // Back to light, so that the steps after a grab run in the same look whichever picture
        // came last.
        main->appearanceSettings().setChoice(QStringLiteral("light"));
        settle();
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* root = nullptr;
};

TEST_F(RidingCardTest, AValueIsSavedWhenItsEditorClosesAndStaysWithinItsRange)
{
    load();
    // The order is shift difficulty, climbs, downhills, steepest; the indices used below depend on
    // it.
    EXPECT_EQ(values(), (QStringList {"100", "100", "50", "20"})) << "a rider who never changed them";
    tap(shown("ridingCell.shiftDifficulty"));
    ASSERT_NE(shown("ridingEditor"), nullptr);
    for (int i = 0; i < 5; ++i)
        tap(shown("ridingMore"));
    grab(QStringLiteral("riding-card"));
    // Another cell saves the open one and opens its own.
    tap(shown("ridingCell.climbs"));
    EXPECT_EQ(values()[0], QStringLiteral("105"));
    // The card shows a percentage while the model keeps a factor: five taps take 100 to 105,
    // stored as 1.05.
    EXPECT_DOUBLE_EQ(model->shiftDifficulty(), 1.05);
    // Since the property began as "none", an empty string also proves that the save did report.
    EXPECT_EQ(reported(), QString()) << "a success reports nothing";
    EXPECT_TRUE(within(root, "ridingEditor").size() == 1);

    // Closing without a change stores nothing and still reports success.
    tap(shown("ridingDone"));
    EXPECT_EQ(shown("ridingEditor"), nullptr);
    EXPECT_EQ(values()[1], QStringLiteral("100"));

    // The steepest climb never goes beyond 20 %.
    tap(shown("ridingCell.steepest"));
    // The value already stands at its upper limit of 20, so two unclamped taps would give 22.
    tap(shown("ridingMore"));
    tap(shown("ridingMore"));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("ridingEditor"), nullptr);
    EXPECT_EQ(values()[3], QStringLiteral("20"));
    tap(shown("ridingCell.downhills"));
    for (int i = 0; i < 3; ++i)
        tap(shown("ridingLess"));
    // Tapping the cell whose editor is open closes and saves it: 50 less three taps is 47, a scale
    // of 0.47.
    tap(shown("ridingCell.downhills"));
    EXPECT_EQ(values()[2], QStringLiteral("47"));
    EXPECT_DOUBLE_EQ(model->hillFeel().descentScale, 0.47);
}

// The ruler's ticks stand out from the card in both looks: on the light page they were drawn in
// the dark covers' light ink and all but vanished.
TEST_F(RidingCardTest, TheRulersTicksStandOutFromTheCardInBothLooks)
{
    load();
    tap(shown("ridingCell.shiftDifficulty"));
    QQuickItem* ruler = shown("ridingRuler");
    ASSERT_NE(ruler, nullptr);
    for (const char* choice : {"light", "dark"}) {
        main->appearanceSettings().setChoice(QString::fromLatin1(choice));
        settle();
        const QImage image = window->grabWindow();
        // A row through the ticks, clear of the centre marker.
        const QRectF area = ruler->mapRectToScene(QRectF(0, 0, ruler->width(), ruler->height()));
        const int y = static_cast<int>(area.top() + 8);
        // The bounds start inverted, at the opposite ends of the 0 to 1 lightness range, so the
        // first pixel sampled replaces both.
        double lightest = 0, darkest = 1;
        // Four pixels are left out at either end to keep the ruler's edges out of the measurement.
        for (int x = static_cast<int>(area.left()) + 4; x < static_cast<int>(area.right()) - 4; ++x) {
            if (std::abs(x - area.center().x()) < 10)
                continue;
            const double lightness = QColor(image.pixel(x, y)).lightnessF();
            lightest = std::max(lightest, lightness);
            darkest = std::min(darkest, lightness);
        }
        // Ticks of lightness 0.3 on a card of 0.95 differ by 0.65 and pass; at 0.75 they would
        // differ by 0.2 and fail.
        EXPECT_GT(lightest - darkest, 0.4) << choice;
    }
    main->appearanceSettings().setChoice(QStringLiteral("light"));
}

TEST_F(RidingCardTest, TheFTPHistoryChartFollowsTheRidersHistory)
{
    load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Shell
        import Tarvik.Account
        import Tarvik.SignIn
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
    // The history is set after the chart is loaded, so the chart has to follow a change and not
    // just read the model once.
    model->setFTPHistory(history);
    settle();
    const QString spoken = chart->property("spokenValue").toString();
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("210 watts on "))) << spoken.toStdString();
    // One phrase for each of the three entries, the earliest first; the wording of the days is
    // left unchecked.
    EXPECT_EQ(spoken.count(QStringLiteral(" watts on ")), 3);
    grab(QStringLiteral("ftp-sparkline"));
    const QImage shot = window->grabWindow();
    // Something is drawn in the accent along the chart.
    bool accented = false;
    // The chart begins at 24 + 16 = 40 in both directions and spans 388 by 148, so the scan covers
    // it and stays inside the panel's border. It stops at the first strongly saturated pixel.
    for (int x = 40; x < 440 && !accented; x += 2)
        for (int y = 40; y < 200 && !accented; ++y)
            accented = shot.pixelColor(x, y).saturation() > 120;
    EXPECT_TRUE(accented);
}

TEST_F(RidingCardTest, TheConnectionViewClosesOnASignInButNotForTheSessionItFound)
{
    load(R"(
        import QtQuick
        import Tarvik.Design
        import Tarvik.Shell
        import Tarvik.SignIn
        Rectangle {
            id: root
            width: 760; height: 420
            property var appModel: null
            property int closed: 0
            VelmoraConnectionView {
                anchors.fill: parent
                sync: root.appModel.velmoraSync
                onDismissed: root.closed += 1
            }
        })");
    ASSERT_NE(shown("velmoraConnectionView"), nullptr);
    // The rider is signed in before the view loads, so a view that treated any existing session as
    // a new sign-in would have closed by now.
    EXPECT_EQ(root->property("closed").toInt(), 0) << "the session it found stays";
    model->velmoraSync().acceptSession({"token2", "ana", "ana@example.com"}, std::nullopt);
    settle();
    // A count rather than a flag, so a view dismissed twice for one sign-in would fail here too.
    EXPECT_EQ(root->property("closed").toInt(), 1);
}

} // namespace
} // namespace tarvik::testing
