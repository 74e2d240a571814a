#include "app/RiderAccounts.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"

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

// Accounts over stores in memory, with nothing stored: the shared rider opens once loaded.
struct MemoryAccounts {
    explicit MemoryAccounts(std::optional<std::shared_future<void>> ready)
        : accounts(secure, std::move(ready), nullptr, {}, seams())
    {
    }
    RiderAccounts::Seams seams()
    {
        RiderAccounts::Seams made;
        made.space = [secure = secure, store = store](const RiderProfile*) {
            RiderSpace space;
            space.store = store;
            space.secure = secure;
            return space;
        };
        return made;
    }

    std::shared_ptr<InMemorySecureStringStore> secure = std::make_shared<InMemorySecureStringStore>();
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    RiderAccounts accounts;
};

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
    MemoryAccounts memory(warmUp.get_future().share());
    RiderAccounts& accounts = memory.accounts;
    MainWindow main(accounts);
    ASSERT_NE(main.window(), nullptr);
    EXPECT_EQ(main.window()->title(), QStringLiteral("tarvik"));
    ASSERT_NE(main.item("wordMark"), nullptr);
    EXPECT_EQ(main.item("wordMark")->property("text").toString(), QStringLiteral("tarvik"));
    ASSERT_NE(main.item("registryLoading"), nullptr);
    EXPECT_TRUE(main.item("registryLoading")->isVisible());

    QSignalSpy loaded(&accounts, &RiderAccounts::loadingChanged);
    warmUp.set_value();
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_FALSE(accounts.loading());
    EXPECT_FALSE(main.item("registryLoading")->isVisible());

    QImage shot = main.window()->grabWindow();
    EXPECT_FALSE(shot.isNull());
    shot.save(QStringLiteral("main-window.png"));
}

TEST(MainWindow, AccountsWithoutAWarmUpAreLoadedBeforeTheWindowIsBuilt)
{
    application();
    MemoryAccounts memory(std::nullopt);
    RiderAccounts& accounts = memory.accounts;
    EXPECT_FALSE(accounts.loading());
    MainWindow main(accounts);
    ASSERT_NE(main.window(), nullptr);
    EXPECT_FALSE(main.item("registryLoading")->isVisible());
}

} // namespace
} // namespace tarvik
