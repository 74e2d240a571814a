/*
 * Checks when the menu's commands are enabled, what they trigger and in which order, using rider
 * accounts built for each test. Record writes window requests and notifications into one list, so
 * their order can be compared. FakeDesktop swaps the PATH to decide which browser the Help pages
 * find. The notifications and the link opener are shared by the whole process, so a test must not
 * leave its connections or links behind.
 */
#include "DeskNotifications.h"
#include "DesktopBrowser.h"
#include "DesktopCommands.h"

#include "account/client/DesktopLinkOpener.h"

#include "ShellFixture.h"
#include "ride/controller/ActiveRideController.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <future>

namespace tarvik::testing {
namespace {

// What the commands did, in order: the windows asked for and the notifications posted.
struct Record {
    // The connections hang on `context`, so they end with the Record. The shared notifications
    // live on after the test and would otherwise call lambdas whose `this` is gone.
    explicit Record(DesktopCommands& commands)
    {
        QObject::connect(&commands, &DesktopCommands::openWindow, &context,
                         [this](const QString& id) { steps.push_back("open " + id.toStdString()); });
        auto& posts = DeskNotifications::shared();
        QObject::connect(&posts, &DeskNotifications::openDesktopSettings, &context,
                         [this](const QString& pane) { steps.push_back("settings" + pane.toStdString()); });
        QObject::connect(&posts, &DeskNotifications::openDesktopNewWorkout, &context,
                         [this] { steps.push_back("new workout"); });
    }
    QObject context;
    std::vector<std::string> steps;
};

TEST(DesktopCommands, WithNoRiderOpenOnlyNewWorkoutIsDisabled)
{
    shellApplication();
    TestAccounts memory;
    // A rider with a PIN waits in the picker: no rider is open.
    auto& riders = memory.make({rider("ana", "1234")});
    // Switching stays disabled until the registry has loaded, so the check of canSwitch() below
    // depends on this wait.
    memory.waitForRegistry();
    ASSERT_EQ(riders.model(), nullptr);
    DesktopCommands commands;
    commands.setAccountsObject(&riders);
    EXPECT_FALSE(commands.canCreate());
    EXPECT_TRUE(commands.canSwitch());

    Record record(commands);
    commands.newWorkout();
    EXPECT_TRUE(record.steps.empty()) << "a disabled item's shortcut does nothing";
}

TEST(DesktopCommands, WhileTheRegistryLoadsTheRiderItemsAreDisabled)
{
    shellApplication();
    TestAccounts memory;
    std::promise<void> warmUp;
    // The registry's loading waits for this future, which holds it in the loading state until
    // set_value() lets it go on.
    auto& riders = memory.make({}, warmUp.get_future().share());
    DesktopCommands commands;
    commands.setAccountsObject(&riders);
    EXPECT_FALSE(commands.canSwitch());
    warmUp.set_value();
    memory.waitForRegistry();
    // Runs the events queued for this thread before the state is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(commands.canSwitch());
}

TEST(DesktopCommands, ARideInProgressBlocksSwitchingButNotSettings)
{
    shellApplication();
    TestAccounts memory;
    testing_support::RideStorageFolder storage {memory.environments};
    auto& riders = memory.make({rider("ana")});
    ASSERT_NE(riders.model(), nullptr);
    DesktopCommands commands;
    commands.setAccountsObject(&riders);
    EXPECT_TRUE(commands.canCreate());
    EXPECT_TRUE(commands.canSwitch());
    // Created after the accounts are set, so the changed() of that call isn't counted and the one
    // expected below must come from the ride.
    QSignalSpy changes(&commands, &DesktopCommands::changed);
    testing_support::startRide(riders.model()->activeRide(), *memory.environments.trainer);
    EXPECT_GE(changes.count(), 1);
    EXPECT_FALSE(commands.canSwitch());

    Record record(commands);
    commands.switchProfile();
    commands.addAccount();
    EXPECT_TRUE(record.steps.empty());
    // Settings always answer, the main window first.
    commands.settings();
    // The pane's name is appended to "settings", so the bare word also shows that no pane was
    // asked for.
    EXPECT_EQ(record.steps, (std::vector<std::string> {"open main", "settings"}));
}

TEST(DesktopCommands, ItemsOpenTheMainWindowBeforeTheyAskTheHomeAndFeedbackOpensItsOwn)
{
    shellApplication();
    TestAccounts memory;
    auto& riders = memory.make({rider("ana")});
    DesktopCommands commands;
    commands.setAccountsObject(&riders);
    Record record(commands);
    commands.newWorkout();
    commands.feedback();
    EXPECT_EQ(record.steps, (std::vector<std::string> {"open main", "new workout", "open feedback"}));
}

// A desktop of tools of the test's own on the PATH: xdg-open (which never runs here), xdg-mime
// answering `handler` for https links, and the programs named in `programs`.
class FakeDesktop {
public:
    // The PATH is replaced, not extended, so browsers installed on the machine can't affect the
    // result. The scripts still run, as they name /bin/sh in full and use only what the shell has
    // built in.
    FakeDesktop(bool xdgOpen, const QString& handler, const QStringList& programs = {})
    {
        if (xdgOpen)
            tool(QStringLiteral("xdg-open"), QStringLiteral("exit 3"));
        tool(QStringLiteral("xdg-mime"), handler.isEmpty() ? QStringLiteral("exit 0") : QStringLiteral("echo ") + handler);
        for (const QString& program : programs)
            tool(program, QStringLiteral("exit 0"));
        path = qgetenv("PATH");
        browser = qgetenv("BROWSER");
        qputenv("PATH", bin.path().toLocal8Bit());
        qunsetenv("BROWSER");
    }
    // qgetenv() gives an empty value for an unset variable too, so an empty BROWSER is put back as
    // unset. The PATH is restored before the folder is removed, since members are destroyed after
    // this body.
    ~FakeDesktop()
    {
        qputenv("PATH", path);
        if (browser.isEmpty())
            qunsetenv("BROWSER");
        else
            qputenv("BROWSER", browser);
    }

private:
    void tool(const QString& name, const QString& body)
    {
        // Written in a function of its own because ASSERT_TRUE returns from where it stands and
        // needs a void function, which a constructor is not.
        QFile file(bin.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        file.close();
        // A search of the PATH passes over files that can't be executed.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir bin;
    QByteArray path;
    QByteArray browser;
};

// xdg-open alone opens no page and says nothing: the Help menu's pages then show themselves to
// copy, as a link the desktop refuses does; with a browser to find they go to the desktop.
TEST(DesktopCommands, WithoutABrowserTheHelpPagesShowThemselvesToCopy)
{
    shellApplication();
    struct Case {
        const char* name;
        bool xdgOpen;
        QString handler;
        QStringList programs;
        // The answer expected from DesktopBrowser::available(), which also decides whether the
        // pages are opened or shown to copy.
        bool browser;
    };
    const Case cases[] = {
        {"xdg-open with no browser", true, QString(), {}, false},
        {"a handler for https links", true, QStringLiteral("firefox-esr.desktop"), {}, true},
        {"a browser xdg-open knows", true, QString(), {QStringLiteral("x-www-browser")}, true},
        {"no xdg-open: the desktop services decide", false, QString(), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round of the loop, so each case starts from the real environment again.
        FakeDesktop desktop(c.xdgOpen, c.handler, c.programs);
        EXPECT_EQ(DesktopBrowser::available(), c.browser);
        DesktopCommands commands;
        QSignalSpy opened(&commands, &DesktopCommands::openLink);
        const QString shownOtherwise = c.browser ? QString() : QStringLiteral("https://tarvik.app/support/");
        commands.help();
        EXPECT_EQ(DesktopLinkOpener::shared().unopened(), shownOtherwise);
        commands.privacy();
        EXPECT_EQ(DesktopLinkOpener::shared().unopened(), c.browser ? QString() : QStringLiteral("https://tarvik.app/privacy/"));
        // One link each for help() and privacy() with a browser, and none without.
        EXPECT_EQ(opened.count(), c.browser ? 2 : 0);
        // The opener is shared: the privacy page shown in the first case would still be there in
        // the second, which expects none.
        DesktopLinkOpener::shared().dismiss();
    }
}

} // namespace
} // namespace tarvik::testing
