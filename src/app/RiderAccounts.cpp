#include "app/RiderAccounts.h"

#include "app/RiderAccountsLog.h"
#include "app/storage/UserDefaultsKeyValueStore.h"
#include "foundation/TextFormat.h"
#include "foundation/qt/LiveScheduler.h"
#include "ride/recording/SQLiteRideHistory.h"
#include "app/AppEnvironment.h"
#include "account/client/VelmoraClient.h"
#include "account/VelmoraSyncError.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

namespace tarvik {

Q_LOGGING_CATEGORY(ridersLog, "tarvik.riders")

std::string describeError(const std::exception& error)
{
    if (const auto* typed = dynamic_cast<const Error*>(&error))
        return typed->description();
    return error.what();
}

namespace {

// How often the registry load looks whether the keychain warm-up has finished.
constexpr double readyPollSeconds = 0.01;

RiderAccounts::SpaceFactory defaultSpaces(std::shared_ptr<SecureStringStore> keychain)
{
    return [keychain](const RiderProfile* profile) {
        if (!profile || profile->usesLegacyStorage)
            return RiderSpace::shared(UserDefaultsKeyValueStore::standard(), keychain);
        return RiderSpace::forRider(profile->id, keychain, RiderSpace::Folders::user());
    };
}

std::vector<RideSummary> readHistory(const std::optional<std::filesystem::path>& database,
                                     const std::optional<std::filesystem::path>& recordings)
{
    return SQLiteRideHistory(database, recordings).listSummaries();
}

} // namespace

RiderAccounts::RiderAccounts(std::shared_ptr<SecureStringStore> secure, std::optional<std::shared_future<void>> ready,
                             std::shared_ptr<VelmoraServing> service, InstallIdentity installIdentity, Seams seams,
                             QObject* parent)
    : QObject(parent), secure(std::move(secure)), service(std::move(service)), identity(std::move(installIdentity)),
      space(std::move(seams.space)), makeModel(std::move(seams.makeModel)), history(std::move(seams.history)),
      scheduler(std::move(seams.scheduler)), clock(std::move(seams.clock))
{
    if (!space)
        space = defaultSpaces(this->secure);
    if (!makeModel)
        makeModel = [](const RiderSpace& riderSpace) {
            return AppModel::make(AppEnvironment::live(riderSpace, *AppEnvironmentShared::live()), VelmoraClient::live());
        };
    if (!history)
        history = readHistory;
    if (!scheduler)
        scheduler = std::make_shared<LiveScheduler>();
    if (!clock)
        clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
    addSync = makeAddRiderSync(this->service, scheduler);

    if (!ready || !ready->valid()) {
        load();
        return;
    }
    // The warm-up finishes on its own thread; looking at its future from the main thread keeps the
    // load there. The poll is a member, so it ends with the accounts.
    this->ready = std::move(ready);
    isLoading = true;
    readyPoll = scheduler->every(
        readyPollSeconds,
        [this] {
            if (this->ready->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            readyPoll.cancel();
            load();
        },
        true);
}

RiderAccounts::~RiderAccounts()
{
    readyPoll.cancel();
    if (openModel)
        openModel->shutdown();
}

const RiderProfile* RiderAccounts::active() const
{
    return riders.activeID ? riders.rider(*riders.activeID) : nullptr;
}

void RiderAccounts::load()
{
    setLoading(false);
    RiderRegistry loaded;
    try {
        if (auto stored = RiderRegistry::load(*secure))
            loaded = std::move(*stored);
        else
            loaded = migrate(space, now(), true);
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not read riders: %s", describeError(error).c_str());
        unreadable = true;
        // Built from the shared session without moving anything, and never saved: the stored
        // registry stays as it is for a later launch that can read it.
        try {
            loaded = migrate(space, now(), false);
        } catch (...) {
            loaded = RiderRegistry {};
        }
    }
    setRegistry(std::move(loaded));
    persist();
    launch();
    if (unreadable)
        setError(std::string(unreadableText));
}

void RiderAccounts::persist()
{
    if (unreadable || isLoading) {
        qCCritical(ridersLog, "Riders not saved: the stored registry could not be read");
        return;
    }
    try {
        riders.save(*secure);
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not save riders: %s", describeError(error).c_str());
    }
}

void RiderAccounts::launch()
{
    const bool anyPIN = std::any_of(riders.riders.begin(), riders.riders.end(),
                                    [](const RiderProfile& rider) { return rider.pin.has_value(); });
    if (riders.riders.size() >= 2 || anyPIN) {
        setGate(Gate::picker);
        return;
    }
    if (riders.riders.size() == 1) {
        open(riders.riders.front(), false, false);
        return;
    }
    setRegistry(RiderRegistry {riders.riders, std::nullopt});
    try {
        setModel(makeModel(space(nullptr)));
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not open the shared rider: %s", describeError(error).c_str());
        setError("Could not open this rider: " + describeError(error));
    }
}

void RiderAccounts::open(RiderProfile profile, bool arriving, bool signIn)
{
    // The space is made before the old model goes: a rider whose space cannot be made leaves
    // everything as it was instead of leaving a shut-down model on screen.
    std::optional<RiderSpace> riderSpace;
    try {
        riderSpace = space(&profile);
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not open a rider: %s", describeError(error).c_str());
        setError("Could not open this rider: " + describeError(error));
        return;
    }
    if (openModel)
        openModel->shutdown();
    if (arriving)
        setArriving(profile.id, signIn);
    else
        setArriving(std::nullopt, false);
    try {
        setModel(makeModel(*riderSpace));
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not open a rider: %s", describeError(error).c_str());
        setModel(nullptr);
        setArriving(std::nullopt, false);
        setError("Could not open this rider: " + describeError(error));
        setGate(Gate::picker);
        return;
    }
    RiderRegistry changed = riders;
    changed.activeID = profile.id;
    if (auto* row = changed.rider(profile.id))
        row->lastActive = now();
    setRegistry(std::move(changed));
    persist();
    setError(std::nullopt);
    setGate(Gate::none);
}

bool RiderAccounts::canSwitch() const
{
    if (isLoading)
        return false;
    if (!openModel)
        return true;
    return openModel->activeRide().status() == ActiveRideController::Status::idle;
}

bool RiderAccounts::requiresPIN(const std::string& id) const
{
    if (riders.activeID == id && openModel)
        return false;
    const auto* row = riders.rider(id);
    return row && row->pin.has_value();
}

std::optional<double> RiderAccounts::pinLockout(const std::string& id) const
{
    const auto entry = failedPINs.find(id);
    if (entry == failedPINs.end() || !entry->second.until)
        return std::nullopt;
    const double left = entry->second.until->secondsSince(now());
    if (left > 0)
        return left;
    return std::nullopt;
}

bool RiderAccounts::select(const std::string& id, const std::optional<std::string>& pin)
{
    const auto* row = riders.rider(id);
    if (!row)
        return false;
    if (requiresPIN(id)) {
        if (pinLockout(id) || !pin)
            return false;
        if (!row->pin || !row->pin->matches(*pin)) {
            recordWrongPIN(id);
            return false;
        }
        failedPINs.erase(id);
    }
    if (riders.activeID == id && openModel) {
        setGate(Gate::none);
        return true;
    }
    if (canSwitch()) {
        open(*row, true, false);
        return riders.activeID == id && openModel != nullptr;
    }
    setError(std::string(rideBlocksSwitchText));
    return false;
}

void RiderAccounts::recordWrongPIN(const std::string& id)
{
    auto& entry = failedPINs[id];
    entry.count += 1;
    if (entry.count >= wrongPINLimit) {
        entry.until = now().addingSeconds(lockoutSeconds);
        entry.count = 0;
    } else {
        entry.until.reset();
    }
}

void RiderAccounts::saveDirectly(RiderRegistry changed)
{
    // The rows shown are the rows stored: a failed save puts nothing into memory.
    changed.save(*secure);
    setRegistry(std::move(changed));
}

void RiderAccounts::setPIN(const std::string& pin, const std::string& id)
{
    if (!RiderPIN::isValid(pin))
        throw VelmoraSyncError::message(formatText("Use %lld digits.", 4LL));
    if (unreadable || isLoading)
        throw VelmoraSyncError::message(unreadableText);
    RiderRegistry changed = riders;
    auto* row = changed.rider(id);
    if (!row)
        return;
    row->pin = RiderPIN::make(pin);
    saveDirectly(std::move(changed));
}

void RiderAccounts::removePIN(const std::string& id)
{
    if (unreadable || isLoading)
        throw VelmoraSyncError::message(unreadableText);
    RiderRegistry changed = riders;
    auto* row = changed.rider(id);
    if (!row)
        return;
    row->pin.reset();
    saveDirectly(std::move(changed));
}

void RiderAccounts::whenSwitchAllowed(std::function<void()> body)
{
    if (!canSwitch())
        return;
    if (!switchHook) {
        body();
        return;
    }
    QPointer<RiderAccounts> self(this);
    switchHook->ask([self, body = std::move(body)] {
        if (self)
            body();
    });
}

void RiderAccounts::requestPicker()
{
    whenSwitchAllowed([this] {
        if (!canSwitch())
            return;
        setError(std::nullopt);
        setGate(Gate::picker);
    });
}

void RiderAccounts::dismissGate()
{
    if (openModel) {
        pinReset.reset();
        setGate(Gate::none);
    } else {
        setGate(Gate::picker);
    }
}

void RiderAccounts::setLoading(bool value)
{
    if (isLoading == value)
        return;
    isLoading = value;
    emit loadingChanged();
}

void RiderAccounts::setRegistry(RiderRegistry value)
{
    if (riders == value)
        return;
    riders = std::move(value);
    emit registryChanged();
}

void RiderAccounts::setGate(Gate value)
{
    if (currentGate == value)
        return;
    currentGate = value;
    emit gateChanged();
    noteWorkoutFileState();
}

void RiderAccounts::setModel(std::shared_ptr<AppModel> value)
{
    if (openModel == value)
        return;
    // The old rider's loop ends before the next rider's model takes over.
    openLifecycle.reset();
    openModel = std::move(value);
    if (openModel) {
        openLifecycle = std::make_unique<RiderAppLifecycle>(openModel);
        openLifecycle->setAccounts(this);
    }
    emit modelChanged();
    noteWorkoutFileState();
}

void RiderAccounts::setError(std::optional<std::string> value)
{
    if (lastError == value)
        return;
    lastError = std::move(value);
    emit errorChanged();
}

void RiderAccounts::setArriving(std::optional<std::string> id, bool signIn)
{
    if (arrivingRider == id && fromSignIn == signIn)
        return;
    arrivingRider = std::move(id);
    fromSignIn = signIn;
    emit arrivingChanged();
}

void RiderAccounts::setWorkoutFile(std::optional<QUrl> url)
{
    if (workoutFile == url)
        return;
    workoutFile = std::move(url);
    emit openedWorkoutFileChanged();
    noteWorkoutFileState();
}

void RiderAccounts::noteWorkoutFileState()
{
    const bool offered = hasOpenedWorkoutFile();
    if (offered == workoutFileOffered)
        return;
    workoutFileOffered = offered;
    emit hasOpenedWorkoutFileChanged();
}

} // namespace tarvik
