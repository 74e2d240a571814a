#pragma once

#include "Appearance.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ExpectedWarnings.h"

#include <QColor>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace tarvik::testing {

// The test program's one application object.
QGuiApplication& kitApplication();

// A window holding one kit view loaded from QML text, with its own appearance over an
// in-memory store (reduce motion on by default, so states show at once).
class KitView {
public:
    explicit KitView(bool reduceMotion = true);
    ~KitView();

    // Loads `body` (a QML object, the kit imported) into a window of that size; the root item
    // is placed at (0, 0). Fails the test on QML errors.
    QQuickItem* load(const QString& body, QSize size = {400, 200}, const QColor& background = Qt::white);

    QQuickItem* item(const char* objectName) const;
    // Every item of that name below `under` in the item tree (Repeater delegates included).
    static QList<QQuickItem*> items(QQuickItem* under, const char* objectName);
    QQuickWindow* window() const { return window_.get(); }
    QQuickItem* root() const { return root_; }
    Appearance& appearance() { return *appearance_; }
    std::shared_ptr<InMemoryKeyValueStore> store() const { return store_; }
    QQmlEngine& engine() { return engine_; }

    // Renders the window and returns the colour at a point of an item (item coordinates).
    QColor pixel(QQuickItem* item, QPointF point);
    QImage grab();
    static QSize restingStrip();
    // Lets bindings, layouts and deferred deletes settle (no waiting on time).
    void settle();

    // Mouse and keys in window coordinates of an item's point.
    void click(QQuickItem* item, QPointF point);
    void click(QQuickItem* item) { click(item, {item->width() / 2, item->height() / 2}); }
    void press(QQuickItem* item, QPointF point);
    void release(QQuickItem* item, QPointF point);
    void move(QQuickItem* item, QPointF point);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // A warning holding `part` is one the test expects; any other fails it when the view goes.
    void expectWarning(const QString& part) { expected.expect(part.toStdString()); }
    // Takes the view down (as a page that is left), before the models it shows go.
    void unload();

    QStringList warnings;

private:
    ExpectedWarnings expected;
    // Made before the engine, which needs the application.
    struct ApplicationFirst {
        ApplicationFirst() { kitApplication(); }
    } applicationFirst_;
    std::shared_ptr<InMemoryKeyValueStore> store_;
    std::unique_ptr<Appearance> appearance_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQmlComponent> component_;
    QQuickItem* root_ = nullptr;
};

// `foreground` drawn over an opaque `background`.
QColor over(const QColor& foreground, const QColor& background);
// Channels within `tolerance` of each other (alpha ignored: grabs are opaque).
::testing::AssertionResult sameColor(const QColor& actual, const QColor& expected, int tolerance = 2);

} // namespace tarvik::testing
