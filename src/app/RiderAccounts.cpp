/*
 * Loads the stored riders, chooses between opening one and showing the picker, and replaces the
 * open model when the rider changes. The registry is read on the main thread or on a keychain
 * worker, and both ways end in `finishLoad`, which publishes it, saves it and launches. Later
 * edits are made on a copy that goes through `setRegistry`, and the setters emit only on a real
 * change. With a worker, writes are queued in the order of the changes, and load results and save
 * failures come back as queued calls. A registry that could not be read blocks saving for the rest
 * of the run.
 */
#include "app/RiderAccounts.h"

#include "diagnostics/SupportLog.h"

#include "app/RiderAccountsLog.h"
#include "ride/controller/ActiveRideController.h"
#include "storage/UserDefaultsKeyValueStore.h"
#include "foundation/TextFormat.h"
#include "foundation/qt/LiveScheduler.h"
#include "foundation/FailureNote.h"
#include "ride/recording/RideStorageFolders.h"
#include "ride/recording/SQLiteRideHistory.h"
#include "app/AppEnvironment.h"
#include "account/client/VelmoraClient.h"
#include "account/VelmoraSyncError.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <exception>

namespace tarvik {

Q_LOGGING_CATEGORY(ridersLog, "tarvik.riders")

std::string describeError(const std::exception& error)
{
    // The typed errors carry their own text in `description()`, which is preferred over `what()`.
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
        // No profile means there is no rider in the registry. That case and a rider marked as
        // legacy both use the shared storage; other riders get a space of their own by id.
        if (!profile || profile->usesLegacyStorage)
            return RiderSpace::shared(UserDefaultsKeyValueStore::standard(), keychain);
        return RiderSpace::forRider(profile->id, keychain, RiderSpace::Folders::user());
    };
}

std::vector<RideSummary> readHistory(const std::optional<std::filesystem::path>& database,
                                     const std::optional<std::filesystem::path>& recordings)
{
    // Another rider's history is only looked at: never made, rebuilt or told of from here.
    std::optional<std::filesystem::path> file = database;
    std::optional<std::filesystem::path> folder = recordings;
    // Without a database path both places are the default ones, and a recordings folder passed in
    // is replaced too.
    if (!file) {
        folder = RideStorageFolders::applicationSupport();
        if (!folder)
            return {};
        file = *folder / "velmora_rides.db";
    }
    // The overload with an error code does not throw: a path that cannot be looked at counts as
    // having no history. Failures to open or read an existing file still reach the caller.
    std::error_code missing;
    if (!std::filesystem::exists(*file, missing))
        return {};
    return SQLiteRideHistory::openToRead(*file, folder).listSummaries();
}

} // namespace

// Seams left empty get their live implementations first, because each way of loading uses them.
// The load then goes one of three ways: on the keychain worker, at once when there is no warm-up
// to wait for, or by polling until the warm-up has finished.
RiderAccounts::RiderAccounts(std::shared_ptr<SecureStringStore> secure, std::optional<std::shared_future<void>> ready,
                             std::shared_ptr<VelmoraServing> service, InstallIdentity installIdentity, Seams seams,
                             QObject* parent)
    : QObject(parent), secure(std::move(secure)), service(std::move(service)), identity(std::move(installIdentity)),
      space(std::move(seams.space)), makeModel(std::move(seams.makeModel)), history(std::move(seams.history)),
      scheduler(std::move(seams.scheduler)), clock(std::move(seams.clock)), keychainWork(std::move(seams.keychainWork))
{
    // The parameter `secure` has been moved from by now, so the member has to be named through
    // `this`.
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
    // The clock pointer shares ownership with the scheduler, so the clock inside it lives as long
    // as either pointer is held.
    if (!clock)
        clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
    // Needs the scheduler, so it comes after the default has been filled in.
    addSync = makeAddRiderSync(this->service, scheduler);

    // Here the worker itself waits for the warm-up, so no poll is needed. The loading flag is set
    // without its signal, since nothing can be connected during construction.
    if (keychainWork) {
        if (ready && ready->valid())
            this->ready = std::move(ready);
        isLoading = true;
        loadInBackground();
        return;
    }
    // A future without shared state counts as no warm-up, because waiting on it would be
    // undefined.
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
            // A wait of zero seconds only looks at the state and never blocks the main thread.
            if (this->ready->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            // Cancelled before the load, so that the load happens once.
            readyPoll.cancel();
            load();
        },
        true);
}

RiderAccounts::~RiderAccounts()
{
    // The poll's callback uses this object, so it is stopped before anything else is taken down.
    readyPoll.cancel();
    if (openModel)
        openModel->shutdown();
}

// Null when no rider is active or the active id has no row. The pointer leads into the held
// registry and must not be kept across `setRegistry`.
const RiderProfile* RiderAccounts::active() const
{
    return riders.activeID ? riders.rider(*riders.activeID) : nullptr;
}

// Works from its arguments alone, because `loadInBackground` runs it on the keychain worker. The
// registry comes from one of three places: the stored one, a migration when nothing is stored, or
// a migration that moves nothing when the stored one cannot be read.
RiderAccounts::RegistryRead RiderAccounts::readRegistry(SecureStringStore& secure, const SpaceFactory& space, Date now)
{
    RegistryRead read;
    try {
        // An empty result means nothing has been stored yet; a registry that is there but
        // unreadable throws instead. Only the first may start a real migration.
        if (auto stored = RiderRegistry::load(secure))
            read.registry = std::move(*stored);
        else
            read.registry = migrate(space, now, true);
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not read riders: %s", describeError(error).c_str());
        read.unreadable = true;
        // Built from the shared session without moving anything, and never saved: the stored
        // registry stays as it is for a later launch that can read it.
        try {
            read.registry = migrate(space, now, false);
        } catch (...) {
            FailureNote::caught("build rider registry from shared session");
            read.registry = RiderRegistry {};
        }
    }
    for (const auto& rider : read.registry.riders) {
        // Caught per rider, so one unreadable entry does not lose the attempts of the riders after
        // it.
        try {
            if (const auto text = secure.read(PINLockout::key(rider.id)))
                read.lockouts.insert_or_assign(rider.id, PINLockout::fromJson(json::decode(*text)));
        } catch (const std::exception& error) {
            qCWarning(ridersLog, "Could not read a rider's PIN attempts: %s", describeError(error).c_str());
        }
    }
    return read;
}

void RiderAccounts::load()
{
    // Has to come first: `finishLoad` saves the registry, and `persist` refuses while loading is
    // set.
    setLoading(false);
    finishLoad(readRegistry(*secure, space, now()));
}

void RiderAccounts::loadInBackground()
{
    // The job holds copies only; the answer comes back as a queued call that finds the accounts
    // gone when they are.
    const QPointer<RiderAccounts> self(this);
    // The time is taken here on the main thread, and the wait for the warm-up blocks only the
    // worker.
    keychainWork([self, store = secure, spaces = space, at = now(), waitFor = ready] {
        if (waitFor && waitFor->valid())
            waitFor->wait();
        // Held by pointer so that the queued call, whose captures are const, can still move the
        // result out.
        auto read = std::make_shared<RegistryRead>(readRegistry(*store, spaces, at));
        // Posted to the application object, so it runs on that object's thread, where `self` can
        // be checked and used without the accounts being destroyed in between.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, read] {
                if (!self)
                    return;
                self->setLoading(false);
                self->finishLoad(std::move(*read));
            },
            Qt::QueuedConnection);
    });
}

void RiderAccounts::finishLoad(RegistryRead read)
{
    // Once set, the flag stays, whatever a later read brings.
    unreadable = unreadable || read.unreadable;
    // The attempts are in memory before the registry is published and the picker can ask for a
    // PIN.
    for (auto& [id, lockout] : read.lockouts)
        failedPINs.insert_or_assign(id, std::move(lockout));
    setRegistry(std::move(read.registry));
    // Nothing to keep yet (no rider, none opened before): nothing is written, so a first launch
    // does not touch the keychain before there is a rider.
    if (!riders.riders.empty() || riders.activeID)
        persist();
    // The unreadable notice follows the launch, because a rider opened by it clears the error.
    launch();
    if (unreadable)
        setError(std::string(unreadableText));
}

void RiderAccounts::noteNotSaved(const std::string& description)
{
    qCCritical(ridersLog, "Could not save riders: %s", description.c_str());
    setError(notSavedPrefix + description);
}

// Saves what is already in memory. A failed save is shown as an error and the change stays for
// this run, unlike in `saveDirectly`.
void RiderAccounts::persist()
{
    // While loading, memory does not hold the stored riders yet, so a save would overwrite them
    // with nothing.
    if (unreadable || isLoading) {
        qCCritical(ridersLog, "Riders not saved: the stored registry could not be read");
        return;
    }
    if (!keychainWork) {
        try {
            riders.save(*secure);
        } catch (const std::exception& error) {
            noteNotSaved(describeError(error));
        }
        return;
    }
    // Saved in the order the changes were made; a failure is told in the window.
    const QPointer<RiderAccounts> self(this);
    // The job saves a copy, because `riders` may have changed by the time the worker gets to it.
    keychainWork([self, store = secure, snapshot = riders] {
        std::string failure;
        try {
            snapshot.save(*store);
            return;
        } catch (const std::exception& error) {
            failure = describeError(error);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, failure] {
                if (self)
                    self->noteNotSaved(failure);
            },
            Qt::QueuedConnection);
    });
}

// Two or more riders, or a single one with a PIN, lead to the picker. One rider without a PIN is
// opened straight away. Without riders the shared space is opened and no rider is active.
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
    // An active id left over without any rider is dropped.
    setRegistry(RiderRegistry {riders.riders, std::nullopt});
    try {
        setModel(makeModel(space(nullptr)));
    } catch (const std::exception& error) {
        qCCritical(ridersLog, "Could not open the shared rider: %s", describeError(error).c_str());
        setError("Could not open this rider: " + describeError(error));
    }
}

// The profile is taken by value, because callers pass a row of `riders`, and that registry is
// replaced during the call. A failure to make the model ends at the picker with no model, since
// the old one is already shut down.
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
    // The old model is shut down before the next is made, so the two never run side by side.
    if (openModel)
        openModel->shutdown();
    // Set before the model, so that listeners to `modelChanged` already see whether a rider is
    // arriving.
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
    // The log's lines from here on are this rider's, and go only with this rider's feedback.
    SupportLog::shared().noteRider(profile.id);
    // Edited as a copy, so that `setRegistry` can see a difference and emit its signal.
    RiderRegistry changed = riders;
    changed.activeID = profile.id;
    if (auto* row = changed.rider(profile.id))
        row->lastActive = now();
    setRegistry(std::move(changed));
    // Cleared before the save, which may set an error of its own that has to stay visible.
    setError(std::nullopt);
    persist();
    setGate(Gate::none);
}

// With a model open, only an idle ride controller allows a switch; a ride still being saved blocks
// it just as a running one does. Without a model there is no ride to lose.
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
    // The active id alone is not enough: after a start it is the one stored by the last run, and
    // its rider has not been opened yet.
    if (riders.activeID == id && openModel)
        return false;
    const auto* row = riders.rider(id);
    return row && row->pin.has_value();
}

// A value of any size means locked, none means an attempt is allowed. Asking can change the stored
// state: when `remaining` reports through `moved` that it did, the new state is written back.
std::optional<double> RiderAccounts::pinLockout(const std::string& id) const
{
    bool moved = false;
    const auto left = lockoutOf(id).remaining(now(), &moved);
    if (moved)
        storeLockout(id);
    return left;
}

// Answers from memory and adds an entry for a rider it has not met, so the reference it returns
// can be changed and then stored.
PINLockout& RiderAccounts::lockoutOf(const std::string& id) const
{
    if (const auto found = failedPINs.find(id); found != failedPINs.end())
        return found->second;
    // With a keychain worker every stored state came with the registry: none is none, and the main
    // thread never waits for the keychain.
    if (keychainWork)
        return failedPINs[id];
    PINLockout stored;
    try {
        if (const auto text = secure->read(PINLockout::key(id)))
            stored = PINLockout::fromJson(json::decode(*text));
    } catch (const std::exception& error) {
        qCWarning(ridersLog, "Could not read a rider's PIN attempts: %s", describeError(error).c_str());
    }
    return failedPINs.insert_or_assign(id, stored).first->second;
}

void RiderAccounts::storeLockout(const std::string& id) const
{
    const std::string key = PINLockout::key(id);
    // Encoded before the write is queued, so the worker never touches the map that the main thread
    // changes.
    const std::string text = json::encode(lockoutOf(id).toJson());
    const auto write = [store = secure, key, text] {
        try {
            store->write(key, text);
        } catch (const std::exception& error) {
            // The count still holds in memory for this run.
            qCWarning(ridersLog, "Could not store a rider's PIN attempts: %s", describeError(error).c_str());
        }
    };
    // In change order on the keychain worker, when there is one.
    if (keychainWork)
        keychainWork(write);
    else
        write();
}

void RiderAccounts::clearLockout(const std::string& id)
{
    const auto found = failedPINs.find(id);
    const bool known = found != failedPINs.end();
    if (known && found->second == PINLockout {})
        return; // nothing stored
    // A rider with no entry in memory may still have a stored one, so the removal goes ahead.
    // Memory is reset first, so later questions do not depend on when the removal runs.
    failedPINs.insert_or_assign(id, PINLockout {});
    const auto remove = [store = secure, key = PINLockout::key(id)] {
        try {
            store->remove(key);
        } catch (const std::exception& error) {
            qCWarning(ridersLog, "Could not clear a rider's PIN attempts: %s", describeError(error).c_str());
        }
    };
    if (keychainWork)
        keychainWork(remove);
    else
        remove();
}

// True only when the rider is the open one at the end. The PIN is settled before the switch, so a
// correct PIN clears the wrong attempts even if a ride then blocks the switch.
bool RiderAccounts::select(const std::string& id, const std::optional<std::string>& pin)
{
    const auto* row = riders.rider(id);
    if (!row)
        return false;
    if (requiresPIN(id)) {
        // The lockout is checked before the PIN, so during one even the right PIN is refused and
        // no attempt is counted. A missing PIN is not a wrong one and is not counted either.
        if (pinLockout(id) || !pin)
            return false;
        if (!row->pin || !row->pin->matches(*pin)) {
            recordWrongPIN(id);
            return false;
        }
        clearLockout(id);
    }
    // This rider is already open: only the gate closes, and the running model is kept.
    if (riders.activeID == id && openModel) {
        setGate(Gate::none);
        return true;
    }
    if (canSwitch()) {
        open(*row, true, false);
        // `open` reports failure only through the error text, so the outcome is read from the
        // state. If the space could not be made the old rider is still active; if the model could
        // not, there is none.
        return riders.activeID == id && openModel != nullptr;
    }
    setError(std::string(rideBlocksSwitchText));
    return false;
}

void RiderAccounts::recordWrongPIN(const std::string& id)
{
    lockoutOf(id).recordWrong(now());
    storeLockout(id);
}

// Throws when the save fails, with memory left unchanged, so callers such as `setPIN` can pass the
// failure on.
void RiderAccounts::saveDirectly(RiderRegistry changed)
{
    // The rows shown are the rows stored: a failed save puts nothing into memory.
    if (!keychainWork) {
        changed.save(*secure);
        setRegistry(std::move(changed));
        return;
    }
    // The caller needs the outcome at once, and the save must land after the saves queued before
    // it; so it waits for its turn on the keychain's worker.
    std::promise<std::exception_ptr> outcome;
    auto saved = outcome.get_future();
    // Capturing locals by reference works here because this function does not return before the
    // job has set the outcome.
    keychainWork([&outcome, &changed, store = secure] {
        try {
            changed.save(*store);
            outcome.set_value(nullptr);
        } catch (...) {
            // The exception is carried back from the worker and thrown again on the calling
            // thread.
            outcome.set_value(std::current_exception());
        }
    });
    if (auto failure = saved.get())
        std::rethrow_exception(failure);
    setRegistry(std::move(changed));
}

// An invalid PIN, a registry that cannot be saved and a failed save all throw; an unknown id
// changes nothing and returns quietly.
void RiderAccounts::setPIN(const std::string& pin, const std::string& id)
{
    if (!RiderPIN::isValid(pin))
        throw VelmoraSyncError::message(formatText("Use %lld digits.", 4LL));
    // Checked before the edit, because a save now would replace stored riders that were never
    // read.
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

// Drops the request when no switch is possible. Otherwise the body runs at once, or, with a hook
// set, when the hook calls it back.
void RiderAccounts::whenSwitchAllowed(std::function<void()> body)
{
    if (!canSwitch())
        return;
    if (!switchHook) {
        body();
        return;
    }
    QPointer<RiderAccounts> self(this);
    // The hook may answer after the accounts are gone, and the body may use them, as the one from
    // `requestPicker` does.
    switchHook->ask([self, body = std::move(body)] {
        if (self)
            body();
    });
}

void RiderAccounts::requestPicker()
{
    whenSwitchAllowed([this] {
        // Asked again because a ride may have started while the hook was waiting for its answer.
        if (!canSwitch())
            return;
        setError(std::nullopt);
        setGate(Gate::picker);
    });
}

void RiderAccounts::dismissGate()
{
    // With a model open there is something behind the gate to return to, and a pending PIN reset
    // is given up. Without one the picker has to stay.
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
    // Equal registries end here, so saving an unchanged one causes no signal.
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
    // Without a model the log lines belong to no rider. When one model replaces another, `open`
    // names the new rider itself.
    if (!value && openModel)
        SupportLog::shared().noteRider(std::nullopt);
    // The old rider's loop ends before the next rider's model takes over.
    openLifecycle.reset();
    openModel = std::move(value);
    if (openModel) {
        // The lifecycle is built for this one model, so each new model gets a new one, made before
        // `modelChanged` tells the listeners.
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

// Called after each change of gate, model or file. It compares the answer with the last one told,
// so several changes that leave it the same emit nothing.
void RiderAccounts::noteWorkoutFileState()
{
    const bool offered = hasOpenedWorkoutFile();
    if (offered == workoutFileOffered)
        return;
    workoutFileOffered = offered;
    emit hasOpenedWorkoutFileChanged();
}

} // namespace tarvik
