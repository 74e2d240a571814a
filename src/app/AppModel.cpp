#include "app/AppModel.h"

#include "app/AppModelLog.h"
#include "app/AppScreen.h"
#include "app/RiderAccountsLog.h"
#include "ride/controller/ActiveRideController.h"
#include "world_session/RideWithOthersSetting.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/SocialRide.h"
#include "devices/DemoDeviceTrainerService.h"
#include "foundation/Bundle.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/Sleep.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/FailureNote.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "ride/recording/cache/HistoryCache.h"

#include <QPointer>

#include <algorithm>
#include <cctype>

namespace tarvik {

Q_LOGGING_CATEGORY(startupLog, "tarvik.startup")

namespace {

std::string trimmedLowercase(std::string_view text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    std::string result = first < last ? std::string(first, last) : std::string();
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

AppModel::AppModel(AppEnvironment environment, std::shared_ptr<VelmoraClient> profileClient)
    : env(std::move(environment)), client(std::move(profileClient))
{
}

AppModel::~AppModel() = default;

std::shared_ptr<AppModel> AppModel::make(AppEnvironment environment, std::shared_ptr<VelmoraClient> profileClient)
{
    std::shared_ptr<AppModel> model(new AppModel(std::move(environment), std::move(profileClient)));
    model->construct();
    return model;
}

void AppModel::construct()
{
    // The order is the one the rest of the app relies on: the ride first, the bootstrap before
    // the gamepads, the controllers started last.
    ride = makeRideController();
    rows = std::make_unique<AccountRowsSync>(env, client);
    friendsStore = std::make_shared<FriendsStore>(*client, env.velmoraSync, env.scheduler);
    // The account's ride-with-others flag becomes the rider's setting, unless an older one is
    // still there to be moved to the account first.
    friendsStore->rideWithOthersDidChange = [defaults = env.riderDefaults](bool withOthers) {
        try {
            if (defaults->read(RideWithOthersSetting::legacyKey))
                return;
            defaults->write(RideWithOthersSetting::key, withOthers ? "true" : "false");
        } catch (const std::exception& error) {
            qCWarning(startupLog, "Could not keep the ride-with-others setting: %s", describeError(error).c_str());
        }
    };
    connector = std::make_unique<TrainerConnector>(env.trainer, *env.rememberedDevices, true);

    const std::weak_ptr<AppModel> weak = weak_from_this();
    env.velmoraSync->afterSignIn = [weak]() -> QCoro::Task<> {
        auto model = weak.lock();
        if (!model)
            co_return;
        model->dropDemoDevicesIfNotOffered();
        co_await model->awaitAccountCheck(5.0);
    };
    // Changes of the session reach the derived properties.
    const auto derived = [this] { noteDerivedChange(); };
    connect(env.velmoraSync.get(), &VelmoraRideSync::sessionChanged, this, derived);
    connect(env.velmoraSync.get(), &VelmoraRideSync::inviteStateChanged, this, derived);
    connect(ride.get(), &ActiveRideController::statusChanged, this, derived);
    startAnalytics();

    bootstrapStart = env.scheduler->after(0, [weak] {
        auto model = weak.lock();
        if (!model)
            return;
        // The task holds the model until the bootstrap returns.
        model->bootstrapTask = TaskHandle<>::start([model]() -> QCoro::Task<> { co_await model->bootstrap(); });
    });

    setGamepads(std::make_unique<GamepadShifter>(*env.scheduler, [weak](ShiftInput input) {
        if (auto model = weak.lock())
            model->shiftRide(input);
    }));
    connector->start();
    ridePresence = std::make_shared<RidePresence>(*ride, env.velmoraSync, *client, env.installIdentity, env.scheduler);
    ridePresence->start();
    startSocial();
}

void AppModel::startAnalytics()
{
    if (!env.analytics)
        return;
    // An unreadable details record only means analytics starts without a country.
    std::optional<std::string> country;
    try {
        if (const auto stored = readJSON<RiderDetails>(*env.store(), RiderDetails::key))
            country = stored->country;
    } catch (const std::exception&) {
        FailureNote::caught("read the rider's country");
        // Analytics starts without a country.
    }
    env.analytics->start(country, env.riderDefaults);
    // The rider's uploads tell usage analytics how they ended (it drops them without consent).
    env.velmoraSync->analytics = env.analytics;
    if (const auto intervals = std::dynamic_pointer_cast<IntervalsUploader>(env.intervalsUploader))
        intervals->analytics = env.analytics;
}

void AppModel::setPhase(Phase value)
{
    if (currentPhase == value)
        return;
    currentPhase = value;
    emit phaseChanged();
    noteDerivedChange();
}

void AppModel::setFTPHistory(FTPHistory value)
{
    if (ftp == value)
        return;
    ftp = std::move(value);
    emit ftpHistoryChanged();
    noteDerivedChange();
}

void AppModel::setRiderDetails(RiderDetails value)
{
    const bool changed = !(details == value);
    details = std::move(value);
    if (changed)
        emit riderDetailsChanged();
    // Every write, an equal one too, brings the zones in line.
    const int maxHeartRate =
        details.maxHeartRate.value_or(details.estimatedMaxHeartRate(env.scheduler->now()).value_or(defaultMaxHeartRate));
    if (maxHeartRate == env.trainingZones->maxHeartRate())
        return;
    try {
        env.trainingZones->setMaxHeartRate(maxHeartRate);
    } catch (const std::exception& error) {
        qCWarning(startupLog, "Could not store the maximum heart rate: %s", describeError(error).c_str());
    }
}

void AppModel::setStartupMessage(std::optional<std::string> value)
{
    if (message == value)
        return;
    message = std::move(value);
    emit startupMessageChanged();
}

void AppModel::setStartupMessageText(const QString& text)
{
    setStartupMessage(text.isEmpty() ? std::nullopt : std::optional(text.toStdString()));
}

void AppModel::setCheckedAccount(std::optional<std::string> value)
{
    if (checked == value)
        return;
    checked = std::move(value);
    noteDerivedChange();
}

void AppModel::setHistoryWarm(bool value)
{
    if (warm == value)
        return;
    warm = value;
    emit historyWarmChanged();
}

void AppModel::setGamepads(std::unique_ptr<GamepadShifter> value)
{
    if (!shifter && !value)
        return;
    shifter = std::move(value);
    emit gamepadsChanged();
}

bool AppModel::checkingAccount() const
{
    const auto& session = env.velmoraSync->session();
    return currentPhase == Phase::onboarding && session && checked != session->userID;
}

std::optional<std::string> AppModel::syncableAccount() const
{
    const auto& session = env.velmoraSync->session();
    if (!session || env.velmoraSync->inviteState())
        return std::nullopt;
    return session->userID;
}

bool AppModel::expectsTrainingPeaks() const
{
    if (!env.velmoraSync->session())
        return false;
    try {
        return env.riderDefaults->read(trainingPeaksConnectedKey) == std::optional<std::string>("true");
    } catch (const std::exception& error) {
        qCWarning(startupLog, "Could not read the TrainingPeaks flag: %s", describeError(error).c_str());
        return false;
    }
}

void AppModel::noteDerivedChange()
{
    const bool checking = checkingAccount();
    if (checking != lastCheckingAccount) {
        lastCheckingAccount = checking;
        emit checkingAccountChanged();
    }
    const AppScreen screen(*this, {});
    if (!lastScreen || !(*lastScreen == screen)) {
        lastScreen = screen;
        emit screenChanged();
    }
}

void AppModel::reload()
{
    // The weight lives in the profile store and may have changed underneath.
    emit riderWeightKGChanged();

    auto& store = *env.store();
    bool detailsUnreadable = false;
    bool onboardingComplete = false;
    try {
        setRiderDetails(readJSON<RiderDetails>(store, RiderDetails::key).value_or(RiderDetails {}));
        onboardingComplete = store.read(onboardingCompletedKey).has_value();
    } catch (const std::exception& error) {
        qCCritical(startupLog, "Could not read rider details: %s", describeError(error).c_str());
        setRiderDetails(RiderDetails {});
        detailsUnreadable = true;
        onboardingComplete = false;
    }

    try {
        setCheckedAccount(store.read(profilePulledAccountKey));
    } catch (const std::exception&) {
        FailureNote::caught("read pulled profile account");
        setCheckedAccount(std::nullopt);
    }

    FTPHistory loaded;
    try {
        loaded = env.ftpRepository->load();
    } catch (const std::exception& error) {
        qCCritical(startupLog, "Could not load FTP history: %s", describeError(error).c_str());
        // Set aside once, so the next launch does not find it again; the account's FTP, when it
        // has one, takes its place at the next profile pass.
        try {
            env.ftpRepository->setAsideUnreadable();
            StoredDataNotices::shared().post(unreadableFTPHistoryText);
        } catch (const std::exception& aside) {
            qCCritical(startupLog, "Could not set the FTP history aside: %s", describeError(aside).c_str());
        }
        setFTPHistory(FTPHistory::empty);
        setStartupMessage(std::string(unreadableFTPText));
        setPhase(Phase::onboarding);
        return;
    }
    const bool ready = onboardingComplete && !loaded.entries.empty();
    setFTPHistory(std::move(loaded));
    setPhase(ready ? Phase::ready : Phase::onboarding);
    setStartupMessage(detailsUnreadable ? std::optional<std::string>(unreadableDetailsText) : std::nullopt);
}

void AppModel::loadStoredProfile()
{
    if (currentPhase != Phase::loading)
        return;
    try {
        setRiderDetails(readJSON<RiderDetails>(*env.store(), RiderDetails::key).value_or(RiderDetails {}));
        setFTPHistory(env.ftpRepository->load());
    } catch (const std::exception&) {
        // reported: the bootstrap's reload reads them again and tells the rider.
    }
}

void AppModel::shutdown()
{
    if (!shutDown) {
        shutDown = true;
        emit isShutDownChanged();
    }
    outboxNudge.cancel();
    setGamepads(nullptr);
    connector->stop();
    if (social)
        social->stop();
    // No withdrawal is sent: a report made just before is left to expire on the backend.
    if (ridePresence && ridePresence->task())
        ridePresence->task()->cancel();
    // The next rider must never see this rider's cached rides.
    HistoryCache::reset();
}

std::string AppModel::reviewAccountEmail()
{
    return trimmedLowercase(Bundle::main().string("TarvikReviewAccountEmail").value_or(""));
}

void AppModel::dropDemoDevicesIfNotOffered()
{
    if (env.demoDevicesRequested)
        return;
    const auto& session = env.velmoraSync->session();
    // Asked for at launch, they are there to sign in and ride with; once an account is signed
    // in, only the review account keeps them, as for every other launch.
    if (env.demoDevicesAtLaunch && !session)
        return;
    const auto demo = std::dynamic_pointer_cast<DemoDeviceTrainerService>(env.trainer);
    if (demo) {
        const std::string review = reviewAccountEmail();
        if (session && !review.empty() && trimmedLowercase(session->email) == review) {
            // The devices are shared by the riders of this computer: what another rider's
            // opening switched off comes back to the review account, and reconnects.
            try {
                if (!ride->underway() && demo->restoreSetAside())
                    connector->start();
            } catch (const std::exception& error) {
                qCWarning(startupLog, "Could not give the demo devices back: %s", describeError(error).c_str());
            }
            return;
        }
    }
    if (ride->underway())
        return;
    if (!demo || !demo->demoEnabled())
        return;
    try {
        demo->setAside();
    } catch (const std::exception& error) {
        qCWarning(startupLog, "Could not switch the demo devices off: %s", describeError(error).c_str());
    }
}

QCoro::Task<> AppModel::awaitAccountCheck(double limit, CancelToken token)
{
    if (shutDown || !checkingAccount() || token.isCancelled())
        co_return;
    // The check ends when the profile sync records the account, when the time is up, or when
    // the caller gives up waiting.
    const auto self = shared_from_this();
    CancelSource ended;
    const auto connection = connect(this, &AppModel::checkingAccountChanged, this, [this, ended] {
        if (!checkingAccount())
            ended.cancel();
    });
    const CancelRegistration givenUp = token.onCancel([ended] { ended.cancel(); });
    TaskHandle<>::start([self]() -> QCoro::Task<> { co_await self->syncProfile(); });
    const bool timedOut = co_await sleepFor(*self->env.scheduler, limit, ended.token());
    disconnect(connection);
    if (timedOut && self->checkingAccount() && self->env.velmoraSync->session())
        self->setCheckedAccount(self->env.velmoraSync->session()->userID);
}

QString AppModel::phaseName() const
{
    switch (currentPhase) {
    case Phase::loading: return QStringLiteral("loading");
    case Phase::onboarding: return QStringLiteral("onboarding");
    case Phase::ready: return QStringLiteral("ready");
    }
    return {};
}

QString AppModel::screenContent() const
{
    switch (AppScreen(*this, {}).content) {
    case AppScreen::Content::loading: return QStringLiteral("loading");
    case AppScreen::Content::checkingAccount: return QStringLiteral("checkingAccount");
    case AppScreen::Content::onboarding: return QStringLiteral("onboarding");
    case AppScreen::Content::home: return QStringLiteral("home");
    }
    return {};
}

bool AppModel::showsSignIn() const
{
    return AppScreen(*this, {}).showsSignIn;
}

bool AppModel::needsAccount() const
{
    return AppScreen(*this, {}).needsAccount;
}

} // namespace tarvik
