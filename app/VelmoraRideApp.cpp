#include "VelmoraRideApp.h"

#include "Design/VelmoraFont.h"
#include "Overlay/RideOverlayCoordinator.h"

#include "storage/CachedSecureStringStore.h"
#include "storage/DeviceSecureStringStore.h"
#include "storage/UserDefaultsKeyValueStore.h"
#include "diagnostics/live/CrashReportUploader.h"
#include "diagnostics/RideDiagnostics.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Bundle.h"
#include "foundation/qt/LiveScheduler.h"
#include "RideWorldScene.h"
#include "SignIn/DesktopLiveCourseLogic.h"
#include "app/AppEnvironmentShared.h"
#include "app/AppModelLog.h"
#include "updates/UpdateLog.h"
#include "updates/client/UpdateInstaller.h"
#include "updates/exchange/InstallHandoff.h"
#include "updates/exchange/UpdateStore.h"
#include "account/client/VelmoraClient.h"
#include "training/TrainingLog.h"

#include <QLoggingCategory>
#include <QMessageBox>

#include <cstdlib>
#include <string>
#include <string_view>

Q_LOGGING_CATEGORY(updatesLog, "tarvik.updates")

namespace tarvik {

std::filesystem::path VelmoraRideApp::courseFolder()
{
    std::filesystem::path courses = Bundle::main().resourceDirectory() / "Courses";
    std::error_code ec;
    if (Bundle::main().resourceDirectory().empty() || !std::filesystem::is_directory(courses, ec))
        courses = RideWorldScene::builtInCourseFolder();
    return courses;
}

VelmoraRideApp::VelmoraRideApp()
{
    VelmoraFont::registerOnce();
}

VelmoraRideApp::~VelmoraRideApp()
{
    // The coordinator's refresh runs on the scheduler: it goes first.
    overlayMember.reset();
}

RiderAccounts& VelmoraRideApp::accounts()
{
    if (!accountsMember)
        accountsMember = runStartupSequence();
    return *accountsMember;
}

RideOverlayCoordinator& VelmoraRideApp::overlay()
{
    if (!overlayMember) {
        overlayScheduler = std::make_unique<LiveScheduler>();
        overlayMember = std::make_unique<RideOverlayCoordinator>(UserDefaultsKeyValueStore::standard(), *overlayScheduler);
    }
    return *overlayMember;
}

std::unique_ptr<RiderAccounts> VelmoraRideApp::runStartupSequence()
{
    // The order matters: nothing that touches rider data runs before the launch interlock.
    RideDiagnostics::start(false);
    SupportLog::shared().noteLaunch(Bundle::main());
    // Crash markers of earlier runs and feedback still queued go out now, without holding the start.
    CrashReportUploader::shared().sendSoon();
    // The training model sits below the diagnostics layer; its lines reach the log through here.
    TrainingLog::setSink([](const std::string& text) { SupportLog::shared().note(SupportLog::Area::app, text); });
    // So do the update code's, which also keep their "updates" category in the system log.
    UpdateLog::setSink([](std::string_view line) {
        qCWarning(updatesLog, "%.*s", static_cast<int>(line.size()), line.data());
        SupportLog::shared().note(SupportLog::Area::app, line);
    });
    UpdateInstaller::recordLaunch(30, {}, [](LaunchInterlock::Refusal refusal) {
        const std::string support = Bundle::main().string("TarvikSupportEmail").value_or("");
        QMessageBox box(QMessageBox::Warning, QStringLiteral("tarvik"), QStringLiteral("tarvik didn't open"));
        box.setInformativeText(QString::fromStdString(InstallHandoff::launchRefusalMessage(refusal, support, UpdateStore::defaultRoot())));
        box.addButton(QStringLiteral("Quit"), QMessageBox::AcceptRole);
        box.exec();
        std::exit(1);
    });

    auto secure = CachedSecureStringStore::keychain();
    std::optional<std::shared_future<void>> ready;
    if (auto warmUp = DeviceSecureStringStore::ready(); warmUp.valid())
        ready = warmUp;
    auto service = VelmoraClient::live();
    auto shared = AppEnvironmentShared::live();
    // Rides show the 3D world under the display when the rider's choice says so, and the
    // signed-out window shows its live course in it.
    shared->rideWorld = [](Scheduler& scheduler) -> std::shared_ptr<RideWorldDisplay> {
        return std::make_shared<RideWorldScene>(scheduler, courseFolder());
    };
    DesktopLiveCourseLogic::Services backdrop;
    backdrop.world = [](Scheduler& scheduler) -> std::shared_ptr<RideWorldDisplay> {
        return std::make_shared<RideWorldScene>(scheduler, courseFolder(), RideWorldScene::liveCourseSettings());
    };
    DesktopLiveCourseLogic::setServices(std::move(backdrop));
    qCInfo(startupLog) << "start-up sequence done; registry waits for the keychain:" << ready.has_value();
    // The registry's keychain calls wait on the store's worker, never in the window: the desktop's
    // keyring may be asking the rider to unlock it.
    RiderAccounts::Seams seams;
    seams.keychainWork = [secure](std::function<void()> job) { secure->perform(std::move(job)); };
    return std::make_unique<RiderAccounts>(secure, ready, service, shared->installIdentity, std::move(seams));
}

} // namespace tarvik
