#pragma once

// One view alone in an offscreen window, loaded from QML text over the modules its test program
// imports, with its own appearance (reduced motion, so states show at once) and a grab of each
// appearance.

#include "Design/Appearance.h"
#include "Testing/TestAccounts.h"
#include "Testing/WindowFrame.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ExpectedWarnings.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tarvik::testing {

class QmlViewHost {
public:
    QmlViewHost()
    {
        testAccountsApplication();
        appearance = std::make_unique<Appearance>(std::make_shared<InMemoryKeyValueStore>());
        appearance->setReduceMotion(true);
        appearance->setChoice(QStringLiteral("light"));
        Appearance::install(appearance.get());
    }
    ~QmlViewHost()
    {
        // The view first: its bindings must not outlive the engine that runs them.
        delete root;
        root = nullptr;
        settle();
        window.reset();
        component.reset();
        engine.reset();
        Appearance::install(nullptr);
        // Whatever the view printed, its teardown included, that the test did not expect.
        std::vector<std::string> printed;
        for (const QString& warning : warnings)
            printed.push_back(warning.toStdString());
        expected.check(printed);
    }
    QmlViewHost(const QmlViewHost&) = delete;
    QmlViewHost& operator=(const QmlViewHost&) = delete;

    // Loads `qml` (a whole document) with `properties` set on its root; false with the errors
    // in `errors` when it does not load.
    bool load(const QByteArray& qml, QSize size, const QVariantMap& properties = {})
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QObject::connect(engine.get(), &QQmlEngine::warnings, engine.get(), [this](const QList<QQmlError>& list) {
            for (const auto& w : list)
                warnings.append(w.toString());
        });
        component = std::make_unique<QQmlComponent>(engine.get());
        component->setData(qml, QUrl(QStringLiteral("qrc:/view-host-test.qml")));
        if (!component->isReady()) {
            errors = component->errorString();
            return false;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        root = qobject_cast<QQuickItem*>(component->createWithInitialProperties(properties));
        if (!root) {
            errors = component->errorString();
            return false;
        }
        root->setParentItem(window->contentItem());
        root->setSize(size);
        window->show();
        // Keys and shortcuts go to the active window only.
        window->requestActivate();
        settle();
        return true;
    }
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // A frame runs the polish pass, so positioners and layouts have placed their items.
        if (window && window->isExposed())
            WindowFrame::draw(*window);
        QCoreApplication::processEvents();
    }
    // Items by name in the item tree below the root (Repeater and Loader items included).
    QQuickItem* item(const char* objectName) const
    {
        const auto found = items(objectName);
        return found.isEmpty() ? nullptr : found.front();
    }
    QList<QQuickItem*> items(const char* objectName) const
    {
        QList<QQuickItem*> found;
        if (root)
            collect(root, QString::fromLatin1(objectName), found);
        return found;
    }
    static QQuickItem* itemIn(QQuickItem* under, const char* objectName)
    {
        QList<QQuickItem*> found;
        if (under)
            collect(under, QString::fromLatin1(objectName), found);
        return found.isEmpty() ? nullptr : found.front();
    }
    // The item of that name that the rider can see: it and all its parents visible.
    QQuickItem* visibleItem(const char* objectName) const
    {
        for (auto* candidate : items(objectName))
            if (candidate->isVisible() && candidate->opacity() > 0)
                return candidate;
        return nullptr;
    }
    QString text(const char* objectName) const
    {
        auto* found = visibleItem(objectName);
        return found ? found->property("text").toString() : QString();
    }
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    void key(int code)
    {
        if (!window->isActive()) {
            window->requestActivate();
            settle();
        }
        QTest::keyClick(window.get(), static_cast<Qt::Key>(code));
        settle();
    }
    void dark(bool on)
    {
        appearance->setChoice(on ? QStringLiteral("dark") : QStringLiteral("light"));
        settle();
    }
    // Saves the window in light and dark under `name` in the test output folder; ends in light.
    void grabBoth(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        for (const bool on : {false, true}) {
            dark(on);
            window->grabWindow().save(folder + QLatin1Char('/') + name + (on ? "-dark.png" : "-light.png"));
        }
        dark(false);
    }

    static void collect(QQuickItem* under, const QString& name, QList<QQuickItem*>& found)
    {
        for (auto* child : under->childItems()) {
            if (child->objectName() == name)
                found.append(child);
            collect(child, name, found);
        }
    }

    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* root = nullptr;
    // A warning holding `part` is one the test expects; any other fails it.
    void expectWarning(const QString& part) { expected.expect(part.toStdString()); }

    QString errors;
    QStringList warnings;
    ExpectedWarnings expected;
};

} // namespace tarvik::testing
