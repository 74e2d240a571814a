#include "DeskNotifications.h"
#include "DesktopCommands.h"

#include "ShellFixture.h"
#include "ride/controller/ActiveRideController.h"

#include <QSignalSpy>

#include <future>

namespace tarvik::testing {
namespace {

// What the commands did, in order: the windows asked for and the notifications posted.
struct Record {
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
    auto& riders = memory.make({}, warmUp.get_future().share());
    DesktopCommands commands;
    commands.setAccountsObject(&riders);
    EXPECT_FALSE(commands.canSwitch());
    warmUp.set_value();
    memory.waitForRegistry();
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
    EXPECT_EQ(record.steps, (std::vector<std::string>{"open main", "settings"}));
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
    EXPECT_EQ(record.steps, (std::vector<std::string>{"open main", "new workout", "open feedback"}));
}

} // namespace
} // namespace tarvik::testing
