#pragma once

// One view loaded on its own in an offscreen window, its timeline and animations on virtual
// time, with motion on (the views under test are the ones that move).

#include "Design/Appearance.h"
#include "Design/TimedScript.h"
#include "Design/tests/ManualAnimationClock.h"
#include "Testing/TestAccounts.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Date.h"
#include "testing/ManualScheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tarvik::testing {

class TimedViewTest : public ::testing::Test {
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

    // Loads `qml` (the document after its imports) at the window's size before it completes, so
    // the timeline starts from where the view stands; `properties` are set on the root before its
    // bindings run.
    QQuickItem* load(const QByteArray& imports, const QByteArray& qml, const QVariantMap& properties = {})
    {
        QQmlComponent component(&engine);
        component.setData(imports + qml, QUrl(QStringLiteral("qrc:/test/TimedView.qml")));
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
    // The window saved as `name`-light.png and `name`-dark.png in the test output folder.
    void grab(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        for (const char* choice : {"light", "dark"}) {
            appearance->setChoice(QString::fromLatin1(choice));
            QCoreApplication::processEvents();
            EXPECT_TRUE(window.grabWindow().save(folder + "/" + name + "-" + choice + ".png"));
        }
    }

    // The application object before the engine and the window, which need one.
    struct Application {
        Application() { testAccountsApplication(); }
    } application;
    ManualScheduler clock {Date(800000000)};
    ManualAnimationClock animations;
    std::unique_ptr<Appearance> appearance;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* view = nullptr;
};

} // namespace tarvik::testing
