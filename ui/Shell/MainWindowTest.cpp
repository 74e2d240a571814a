#include "stubs/RiderAccounts.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QQmlExtensionPlugin>

#include <gtest/gtest.h>

#include <future>

Q_IMPORT_QML_PLUGIN(Tarvik_ShellPlugin)

namespace tarvik {
namespace {

// Made once and never destroyed: Qt Quick's own globals are gone by the time statics die.
QGuiApplication& application()
{
    if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "tarvik_ui_shell_tests";
    static char* argv[] = {name, nullptr};
    return *new QGuiApplication(argc, argv);
}

struct MainWindow {
    explicit MainWindow(RiderAccounts& accounts)
    {
        application();
        engine.setInitialProperties({{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&accounts)}});
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tarvik/Shell/Main.qml")));
    }
    QQuickWindow* window() const
    {
        return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }
    QQuickItem* item(const char* name) const { return window()->findChild<QQuickItem*>(QString::fromLatin1(name)); }

    QQmlApplicationEngine engine;
};

TEST(MainWindow, ShowsTheWordMarkAndTheLoadingIndicatorUntilTheRegistryIsRead)
{
    application();
    std::promise<void> warmUp;
    RiderAccounts accounts(nullptr, warmUp.get_future().share(), nullptr, {});
    MainWindow main(accounts);
    ASSERT_NE(main.window(), nullptr);
    EXPECT_EQ(main.window()->title(), QStringLiteral("tarvik"));
    ASSERT_NE(main.item("wordMark"), nullptr);
    EXPECT_EQ(main.item("wordMark")->property("text").toString(), QStringLiteral("tarvik"));
    ASSERT_NE(main.item("registryLoading"), nullptr);
    EXPECT_TRUE(main.item("registryLoading")->isVisible());

    QSignalSpy loaded(&accounts, &RiderAccounts::loadingChanged);
    warmUp.set_value();
    ASSERT_TRUE(loaded.wait(2000));
    EXPECT_FALSE(accounts.loading());
    EXPECT_FALSE(main.item("registryLoading")->isVisible());

    QImage shot = main.window()->grabWindow();
    EXPECT_FALSE(shot.isNull());
    shot.save(QStringLiteral("main-window.png"));
}

TEST(MainWindow, AccountsWithoutAWarmUpAreLoadedBeforeTheWindowIsBuilt)
{
    application();
    RiderAccounts accounts(nullptr, std::nullopt, nullptr, {});
    EXPECT_FALSE(accounts.loading());
    MainWindow main(accounts);
    ASSERT_NE(main.window(), nullptr);
    EXPECT_FALSE(main.item("registryLoading")->isVisible());
}

} // namespace
} // namespace tarvik
