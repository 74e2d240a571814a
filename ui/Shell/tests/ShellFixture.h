#pragma once

// What the shell's tests share: the application object, the rider accounts of Testing/TestAccounts.h
// and the main window over them, offscreen.

#include "Design/Appearance.h"

#include "Testing/TestAccounts.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ExpectedWarnings.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace tarvik::testing {

// The test program's one application object (widgets, for the tray menu).
QApplication& shellApplication();

// The main window over the accounts, offscreen, with reduced motion so states show at once; with
// `appDelegate`, the home pages find it as the app's delegate, as they do in the app.
class ShellWindow {
public:
    explicit ShellWindow(RiderAccounts& accounts, QObject* appDelegate = nullptr);
    ~ShellWindow();

    QQuickWindow* window() const;
    // The first item of that name, or null; visibleItem also needs it and its parents visible.
    QQuickItem* item(const char* objectName) const;
    QList<QQuickItem*> items(const char* objectName) const;
    QQuickItem* visibleItem(const char* objectName) const;
    QString text(const char* objectName) const;
    // Lets bindings, deferred calls and zero-length timers run (no waiting on time).
    void settle();
    void click(QQuickItem* item);
    void type(const QString& text);
    void key(int key);
    // Grabs the window into the test output folder under that name.
    void saveImage(const QString& name);

    Appearance& appearanceSettings() { return *appearance; }

    // A warning holding `part` is one the test expects; any other fails it when the window goes.
    void expectWarning(const QString& part) { expected.expect(part.toStdString()); }

    QStringList warnings;

private:
    ExpectedWarnings expected;
    std::shared_ptr<InMemoryKeyValueStore> store;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<QQmlApplicationEngine> engine;
};

} // namespace tarvik::testing
