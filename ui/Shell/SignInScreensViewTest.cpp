// The signed-out screens as the rider sees them: the flare's grain inside its soft ellipses and
// nowhere else, the sign-in page over its stage, the whole sign-in arrival played in virtual
// time, and the sign-in links that open the cover. The sign-in screens are always dark; they are
// grabbed under both appearances to show that.

#include "SignIn/AuthFlareItem.h"
#include "SignIn/DeskSignInCenter.h"
#include "ManualAnimationClock.h"
#include "RiderArrivalRow.h"
#include "ShellFixture.h"
#include "Design/TimedScript.h"

#include "Design/Appearance.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::testing {
namespace {

QString outputFolder()
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    return folder;
}

// How much neighbouring pixels differ, on average, in a square of the image around a point.
double roughness(const QImage& image, QPoint at, int half = 12)
{
    double sum = 0;
    int count = 0;
    for (int y = at.y() - half; y < at.y() + half; ++y)
        for (int x = at.x() - half; x < at.x() + half; ++x) {
            const QColor a = image.pixelColor(x, y);
            const QColor b = image.pixelColor(x + 1, y);
            sum += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha());
            ++count;
        }
    return sum / count;
}

TEST(AuthFlare, TheGrainShowsOnlyInsideTheMaskAndFollowsTheAppearance)
{
    const QSize size(620, 603);
    for (const bool dark : {true, false}) {
        const QImage flare = AuthFlareItem::render(size, dark);
        const QImage smooth = AuthFlareItem::render(size, dark, false);
        ASSERT_EQ(flare.size(), size);
        flare.save(outputFolder() + (dark ? "/auth-flare-dark.png" : "/auth-flare-light.png"));
        // Outside every ellipse: nothing at all, grain included.
        for (const QPoint corner : {QPoint(0, 0), QPoint(619, 0), QPoint(0, 602), QPoint(619, 602), QPoint(20, 300), QPoint(600, 300)})
            EXPECT_EQ(qAlpha(flare.pixel(corner)), 0) << dark << " at " << corner.x() << "," << corner.y();
        // Inside, where the mask is opaque: the glow with the grain over it, rougher than the
        // glow alone.
        const QPoint middle(310, 313);
        EXPECT_GT(qAlpha(flare.pixel(middle)), 200) << dark;
        EXPECT_GT(roughness(flare, middle), roughness(smooth, middle) + 2) << dark;
        // Near the outer glow's rim the mask has faded it to almost nothing.
        const QPoint rim(int(620 * (0.5 + 0.43)), int(603 * 0.52));
        EXPECT_LT(qAlpha(flare.pixel(rim)), 20) << dark;
    }
    // The appearances differ in their tints and their grain, not in where the flare shows.
    EXPECT_NE(AuthFlareItem::grainTile(true), AuthFlareItem::grainTile(false));
    EXPECT_NE(AuthFlareItem::render(size, true).pixel(310, 313), AuthFlareItem::render(size, false).pixel(310, 313));
    // The tile is the same on every run.
    EXPECT_EQ(AuthFlareItem::grainTile(true).pixel(5, 9), AuthFlareItem::grainTile(true).pixel(5, 9));
    EXPECT_TRUE(AuthFlareItem::render(QSize(0, 300), true).isNull());
    EXPECT_TRUE(AuthFlareItem::render(QSize(300, 0), true).isNull());
}

TEST(SignInPage, TheStageShowsTheGrainyFlareAndTheGlassPillInBothAppearances)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana")}));
    QQuickItem* flare = main.visibleItem("signInFlare");
    ASSERT_NE(flare, nullptr);
    ASSERT_GT(flare->width(), 0);
    // The flare lets the pointer through and says nothing to assistive tools.
    EXPECT_FALSE(flare->isEnabled());
    EXPECT_EQ(flare->acceptedMouseButtons(), Qt::NoButton);
    for (const char* choice : {"light", "dark"}) {
        main.appearanceSettings().setChoice(QString::fromLatin1(choice));
        main.settle();
        EXPECT_TRUE(flare->property("dark").toBool()) << choice << ": the page is always dark";
        main.saveImage(QStringLiteral("sign-in-page-%1.png").arg(QString::fromLatin1(choice)));
    }
    const QImage shot = main.window()->grabWindow();
    // Inside the flare the grain roughens the glow; the plain black beside it stays smooth.
    const QPointF inside = flare->mapToScene(QPointF(flare->width() * 0.5, flare->height() * 0.3));
    EXPECT_GT(roughness(shot, inside.toPoint(), 8), 1.5);
    const QPointF outside = flare->mapToScene(QPointF(flare->width() * 0.03, flare->height() * 0.05));
    EXPECT_LT(roughness(shot, outside.toPoint(), 8), 0.5);
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

// One view loaded on its own in an offscreen window, its timeline and animations on virtual
// time.
class ArrivalView : public ::testing::Test {
protected:
    void SetUp() override
    {
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(false);
        Appearance::install(appearance.get());
        TimedScript::setViewScheduler(&clock);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        window.resize(1400, 900);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        delete view;
        TimedScript::setViewScheduler(nullptr);
        Appearance::install(nullptr);
    }

    // `properties` are set on the root before its bindings run.
    QQuickItem* load(const QByteArray& qml, const QVariantMap& properties = {})
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tarvik.Design\nimport Tarvik.Shell\nimport Tarvik.SignIn\n" + qml, QUrl(QStringLiteral("qrc:/test/Arrival.qml")));
        QObject* made = component.beginCreate(engine.rootContext());
        if (!made) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        view = qobject_cast<QQuickItem*>(made);
        for (auto it = properties.begin(); it != properties.end(); ++it)
            view->setProperty(it.key().toUtf8().constData(), it.value());
        view->setParentItem(window.contentItem());
        view->setSize(window.size());
        component.completeCreate();
        return view;
    }
    QQuickItem* find(const char* name) const { return view->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    // Virtual time for the timeline and the animations alike, a frame at a time.
    void run(double seconds)
    {
        for (int frames = int(std::lround(seconds / 0.016)); frames > 0; --frames) {
            clock.advance(0.016);
            animations.step(16);
            QCoreApplication::processEvents();
        }
    }
    void grab(const QString& name)
    {
        for (const char* choice : {"light", "dark"}) {
            appearance->setChoice(QString::fromLatin1(choice));
            QCoreApplication::processEvents();
            EXPECT_TRUE(window.grabWindow().save(outputFolder() + "/" + name + "-" + choice + ".png"));
        }
    }

    // The application object before the engine and the window, which need one.
    struct Application {
        Application() { shellApplication(); }
    } application;
    ManualScheduler clock {Date(800000000)};
    ManualAnimationClock animations;
    std::unique_ptr<Appearance> appearance;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* view = nullptr;
};

TEST_F(ArrivalView, TheSignInArrivalCoversGlidesShowsTheLogoAndLineAndFadesToTheAppBeneath)
{
    // The app beneath, which counts the clicks that reach it.
    ASSERT_NE(load("Item {\n"
                   "  property int clicks: 0\n"
                   "  MouseArea { objectName: 'beneath'; anchors.fill: parent; onClicked: parent.clicks += 1 }\n"
                   "  DesktopSignInArrival { objectName: 'arrival'; anchors.fill: parent; ready: true }\n"
                   "}"),
              nullptr);
    QQuickItem* arrival = find("arrival");
    ASSERT_NE(arrival, nullptr);
    QSignalSpy covered(arrival, SIGNAL(covered()));
    QSignalSpy finished(arrival, SIGNAL(finish()));
    QQuickItem* flare = find("signInArrivalFlare");
    QQuickItem* black = find("signInArrivalCover");
    QQuickItem* logo = find("signInArrivalLogo");
    QQuickItem* line = find("signInArrivalLine");
    ASSERT_TRUE(flare && black && logo && line);

    // At the start, on a wide window the flare stands over the stage beside the side panel.
    auto flareCentre = [&] { return flare->mapToScene(QPointF(flare->width() / 2, flare->height() / 2)); };
    EXPECT_NEAR(flareCentre().x(), (1400 - 580) / 2.0, 1);
    EXPECT_NEAR(flare->scale(), 0.95 * 820 / 620, 1e-3);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(700, 100));
    EXPECT_EQ(view->property("clicks").toInt(), 0) << "the arrival takes the clicks while it covers";

    run(0.2);
    EXPECT_GT(black->opacity(), 0.2);
    EXPECT_LT(black->opacity(), 1);
    EXPECT_FALSE(logo->isVisible());
    run(0.9);
    EXPECT_DOUBLE_EQ(black->opacity(), 1);
    EXPECT_EQ(covered.count(), 1);
    EXPECT_TRUE(logo->isVisible());
    // The glide ends in the middle, 15.6 below it, at the flare's own size.
    run(0.8);
    EXPECT_NEAR(flareCentre().x(), 700, 2);
    EXPECT_NEAR(flareCentre().y(), 450 + 15.6, 2);
    EXPECT_NEAR(flare->scale(), 1, 0.01);
    run(0.5);
    // The logo's own frame clock counts display frames, not the animation driver: move it on
    // past its intro by hand.
    logo->setProperty("clock", logo->property("clock").toDouble() + 2.5);
    EXPECT_GT(logo->property("time").toDouble(), 2.25);
    EXPECT_FALSE(logo->property("still").toBool());
    EXPECT_NEAR(line->opacity(), 0.8, 0.01);
    EXPECT_FALSE(line->property("text").toString().isEmpty());
    grab(QStringLiteral("sign-in-arrival"));
    EXPECT_EQ(finished.count(), 0);

    // The fade-out starts at 2.71 s: from then on clicks reach the app beneath.
    run(0.4);
    EXPECT_LT(arrival->opacity(), 1);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(700, 100));
    EXPECT_EQ(view->property("clicks").toInt(), 1);
    run(0.5);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_DOUBLE_EQ(arrival->opacity(), 0);
    run(2);
    EXPECT_EQ(covered.count(), 1);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ArrivalView, TheRiderArrivalFliesTheAvatarOntoTheTopBarOnceTheSpaceIsReady)
{
    RiderArrivalRow ana;
    ana.id = QStringLiteral("ana");
    ana.displayName = QStringLiteral("Ana Berg");
    ana.initials = QStringLiteral("AB");
    ASSERT_NE(load("Rectangle {\n"
                   "  color: VelmoraPalette.canvas\n"
                   "  property riderArrivalRow rider\n"
                   "  property int fades: 0\n"
                   "  property int ends: 0\n"
                   "  property bool spaceReady: false\n"
                   "  RiderArrivalView {\n"
                   "    objectName: 'arrival'; anchors.fill: parent; ready: parent.spaceReady\n"
                   "    rider: parent.rider\n"
                   "    target: Qt.rect(1300, 20, 32, 32)\n"
                   "    onFadeBackdrop: parent.fades += 1\n"
                   "    onFinish: parent.ends += 1\n"
                   "  }\n"
                   "}",
                   {{QStringLiteral("rider"), QVariant::fromValue(ana)}}),
              nullptr);
    QQuickItem* name = find("arrivalName");
    ASSERT_NE(name, nullptr);
    run(0.7);
    EXPECT_NEAR(name->opacity(), 1, 0.01);
    grab(QStringLiteral("rider-arrival"));
    // The space takes its time: nothing flies before it is ready.
    run(1.5);
    EXPECT_EQ(view->property("fades").toInt(), 0);
    view->setProperty("spaceReady", true);
    run(0.1);
    EXPECT_EQ(view->property("fades").toInt(), 1);
    run(1);
    EXPECT_EQ(view->property("ends").toInt(), 1);
    EXPECT_NEAR(name->opacity(), 0, 0.01);
}

TEST(DeskSignInLink, ALinkInsideTheCoverOpensItAndOneOutsideDoesNothing)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana")}));
    QQmlEngine* engine = qmlEngine(main.window());
    ASSERT_NE(engine, nullptr);
    QQmlComponent component(engine);
    component.setData("import QtQuick\nimport Tarvik.Shell\nimport Tarvik.SignIn\n"
                      "Item {\n"
                      "  anchors.fill: parent\n"
                      "  DeskSignInCover {\n"
                      "    objectName: 'cover'; anchors.fill: parent; sync: null\n"
                      "    Item { anchors.fill: parent; DeskSignInLink { objectName: 'insideLink'; x: 40; y: 40 } }\n"
                      "  }\n"
                      "  DeskSignInLink { objectName: 'outsideLink'; x: 40; y: 140; title: 'Sign in again'; asLink: true }\n"
                      "}",
                      QUrl(QStringLiteral("qrc:/test/Links.qml")));
    auto* holder = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(holder, nullptr) << component.errorString().toStdString();
    holder->setParentItem(main.window()->contentItem());
    holder->setSize(main.window()->size());
    main.settle();
    auto* center = qobject_cast<DeskSignInCenter*>(holder->findChild<QObject*>(QStringLiteral("signInCenter")));
    ASSERT_NE(center, nullptr);

    main.click(holder->findChild<QQuickItem*>(QStringLiteral("outsideLink")));
    EXPECT_FALSE(center->isShowing());
    main.click(holder->findChild<QQuickItem*>(QStringLiteral("insideLink")));
    EXPECT_TRUE(center->isShowing());
    delete holder;
    main.settle();
}

} // namespace
} // namespace tarvik::testing
