// The top bar's logo alone in a window: a click plays the motion, which comes back to rest 2.25 s
// later on the animation clock; a newer click starts the wait again; reduced motion ignores clicks.
#include "Design/Appearance.h"
#include "Design/tests/ManualAnimationClock.h"
#include "ShellFixture.h"
#include "foundation/InMemoryKeyValueStore.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace tarvik::testing {
namespace {

// Tests call load() themselves, so they can change the appearance before the logo is created.
// After that, time on the animation clock moves only through frames->step().
class DesktopBarLogoViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shellApplication();
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(false);
        // Installed before any QML is loaded, so the scene starts with this appearance and its
        // in-memory store.
        Appearance::install(appearance.get());
    }
    // Undoes load() from the clock back to the engine, so the window goes before the engine behind
    // its contents. The installed pointer is cleared while the appearance still exists.
    void TearDown() override
    {
        frames.reset();
        window.reset();
        component.reset();
        engine.reset();
        Appearance::install(nullptr);
    }
    void load()
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        component = std::make_unique<QQmlComponent>(engine.get());
        // The URL only names this inline text in error messages and serves as the base for
        // relative paths; nothing is read from it.
        component->setData(R"(
            import QtQuick
            import Tarvik.Design
            import Tarvik.Shell
            Rectangle {
                width: 200; height: 64
                color: Desk.bg
                DesktopBarLogo { objectName: "logo"; x: 20; y: 20; markHeight: 25 }
            })",
                           QUrl(QStringLiteral("qrc:/bar-logo-test.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(200, 64);
        root = qobject_cast<QQuickItem*>(component->create());
        ASSERT_NE(root, nullptr);
        // An item is drawn and receives clicks only once it hangs below the window's content item.
        root->setParentItem(window->contentItem());
        window->show();
        QCoreApplication::processEvents();
        logo = root->findChild<QQuickItem*>("logo");
        ASSERT_NE(logo, nullptr);
        // After the window, whose own driver it replaces.
        frames = std::make_unique<ManualAnimationClock>();
    }
    // Sends a real mouse event through the window rather than calling the logo, so hit testing and
    // the click handling are covered too.
    void click()
    {
        const QPointF centre = logo->mapToScene(QPointF(logo->width() / 2, logo->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCoreApplication::processEvents();
    }
    // A missing property would also read as false, so the checks that expect true guard the
    // property's name as well.
    bool playing() const { return logo->property("playing").toBool(); }
    // Saves pictures for looking at and checks nothing itself. The name bar-logo-rest gives
    // bar-logo-rest-light.png and bar-logo-rest-dark.png in the output folder, or in the working
    // directory when the variable is unset.
    void keep(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        for (const char* choice : {"light", "dark"}) {
            appearance->setChoice(QString::fromLatin1(choice));
            // Lets the scene take up the new colours before the window is grabbed.
            QCoreApplication::processEvents();
            window->grabWindow().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(choice) + ".png");
        }
        appearance->setChoice(QStringLiteral("light"));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ManualAnimationClock> frames;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    // Plain pointers into the loaded scene, null until load() has run.
    QQuickItem* root = nullptr;
    QQuickItem* logo = nullptr;
};

TEST_F(DesktopBarLogoViewTest, AClickPlaysTheMotionUntilItComesToRest)
{
    load();
    EXPECT_FALSE(playing());
    click();
    EXPECT_TRUE(playing());
    frames->step(1000);
    EXPECT_TRUE(playing());
    // 1000 + 1240 = 2240 ms, just short of the 2250 ms rest; the next 20 ms pass it.
    frames->step(1240);
    EXPECT_TRUE(playing()) << "2.24 s in";
    frames->step(20);
    EXPECT_FALSE(playing()) << "idle again after 2.25 s";
    keep(QStringLiteral("bar-logo-rest"));
}

TEST_F(DesktopBarLogoViewTest, ANewerClickStartsTheWaitAgain)
{
    load();
    click();
    frames->step(2000);
    ASSERT_TRUE(playing());
    click();
    // If the first click's wait still counted, the motion would have ended 250 ms into this step.
    frames->step(2000);
    EXPECT_TRUE(playing()) << "4 s after the first click, 2 s after the second";
    // Now 2260 ms after the second click, so its own wait is over.
    frames->step(260);
    EXPECT_FALSE(playing());
}

TEST_F(DesktopBarLogoViewTest, ReducedMotionIgnoresClicks)
{
    // Set before load(), so the logo never exists with motion allowed.
    appearance->setReduceMotion(true);
    load();
    click();
    EXPECT_FALSE(playing());
    // Calls the replay directly, which shows that the refusal does not rest on the click handling
    // alone.
    QMetaObject::invokeMethod(logo, "replay");
    EXPECT_FALSE(playing());
}

} // namespace
} // namespace tarvik::testing
