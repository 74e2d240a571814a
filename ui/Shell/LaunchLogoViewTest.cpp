/*
 * Loads the launch cover from a few lines of inline QML and checks what it shows with and without
 * a greeting. Each test builds its own LaunchCover, which puts an in-memory store and a
 * reduced-motion Appearance behind static hooks and takes them out again when it goes. The tests
 * then find the cover's children by object name and look in that same store for what was
 * remembered.
 */
#include "ShellFixture.h"

#include "app/LaunchLines.h"
#include "SignIn/LaunchLogoLogic.h"

#include <QDir>
#include <QQmlComponent>
#include <QTest>

namespace tarvik {
namespace {

// The cover on its own in a window of the main window's size, with reduced motion.
struct LaunchCover {
    explicit LaunchCover(bool greets)
    {
        // The store and the appearance go in before the QML is created, so that what the cover
        // reads from them while loading is already the test's own.
        LaunchLogoLogic::useStore(store);
        appearance = std::make_unique<Appearance>(store);
        appearance->setReduceMotion(true);
        Appearance::install(appearance.get());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        window.resize(1440, 900);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport Tarvik.Shell\nLaunchLogoView { width: 1440; height: 900; greets: %1 }")
                              .arg(greets ? "true" : "false")
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/launch-test/Cover.qml")));
        cover.reset(qobject_cast<QQuickItem*>(component.create()));
        // A constructor cannot use ASSERT, so a failed load is recorded here and leaves cover
        // null; each test checks that before it calls child(), which dereferences it.
        if (!cover) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        // This sets only the visual parent, which puts the cover in the window's scene; the
        // unique_ptr still owns it.
        cover->setParentItem(window.contentItem());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    ~LaunchCover()
    {
        // Members are destroyed after this body, so the cover is dropped by hand first, while the
        // appearance and the store are still installed.
        cover.reset();
        Appearance::install(nullptr);
        LaunchLogoLogic::useStore(nullptr);
    }
    QQuickItem* child(const char* name) const { return cover->findChild<QQuickItem*>(QString::fromLatin1(name)); }

    // Made before the engine, which needs the application.
    struct ApplicationFirst {
        ApplicationFirst() { testing::shellApplication(); }
    } applicationFirst;
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::unique_ptr<Appearance> appearance;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> cover;
};

TEST(LaunchLogoView, GreetsWithATaglineRememberedAsTheLastOne)
{
    LaunchCover launch(true);
    ASSERT_NE(launch.cover, nullptr);
    EXPECT_DOUBLE_EQ(launch.child("launchWordMark")->property("markHeight").toDouble(), 72);
    const QString line = launch.child("launchTagline")->property("text").toString();
    const auto& all = LaunchLines::all();
    EXPECT_NE(std::find(all.begin(), all.end(), line.toStdString()), all.end()) << line.toStdString();
    EXPECT_EQ(launch.store->read(LaunchLines::lastTaglineKey), std::optional(line.toStdString()));
    // With reduced motion the tagline shows at once.
    EXPECT_EQ(launch.child("launchTagline")->opacity(), 1);
    // Not ready: the cover stays up and keeps taking the clicks.
    EXPECT_FALSE(launch.cover->property("leaving").toBool());
    EXPECT_EQ(launch.cover->opacity(), 1);

    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    launch.window.grabWindow().save(folder + QStringLiteral("/launch-logo.png"));
}

TEST(LaunchLogoView, WithoutGreetingNoTaglineIsChosen)
{
    LaunchCover launch(false);
    ASSERT_NE(launch.cover, nullptr);
    EXPECT_FALSE(launch.child("launchTagline")->isVisible());
    // The store starts empty for each cover, so nullopt means that nothing was written under the
    // key.
    EXPECT_EQ(launch.store->read(LaunchLines::lastTaglineKey), std::nullopt);
}

} // namespace
} // namespace tarvik
