#pragma once

#include "app/AppModel.h"
#include "app/PINLockout.h"
#include "app/RiderAccent.h"
#include "app/RiderAppLifecycle.h"
#include "app/RiderRegistry.h"
#include "app/RiderSpace.h"
#include "app/RiderTileStat.h"
#include "diagnostics/InstallIdentity.h"
#include "foundation/Clock.h"
#include "foundation/Date.h"
#include "foundation/Scheduler.h"
#include "foundation/SecureStringStore.h"
#include "foundation/Uuid.h"
#include "ride/recording/RideSummary.h"
#include "account/RiderDetails.h"
#include "account/sync/VelmoraRideSync.h"
#include "account/client/VelmoraServing.h"
#include "account/VelmoraSession.h"

#include <QObject>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The one app-wide model of the local riders: the registry, the one open rider's model, the cover
// over the app (picker or add-rider), the switch guard and the PIN lock. Main thread only; each
// observed member notifies only when its value really changes.
class RiderAccounts final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int riderCount READ riderCount NOTIFY registryChanged)
    Q_PROPERTY(Gate gate READ gate NOTIFY gateChanged)
    Q_PROPERTY(bool hasModel READ hasModel NOTIFY modelChanged)
    Q_PROPERTY(tarvik::AppModel* model READ model NOTIFY modelChanged)
    // The open rider's lifecycle, made with each model; the rider's app view drives it.
    Q_PROPERTY(tarvik::RiderAppLifecycle* lifecycle READ lifecycle NOTIFY modelChanged)
    Q_PROPERTY(tarvik::VelmoraRideSync* addRiderSync READ addRiderSyncObject NOTIFY addRiderSyncChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(QString arriving READ arrivingID NOTIFY arrivingChanged)
    Q_PROPERTY(bool arrivesFromSignIn READ arrivesFromSignIn NOTIFY arrivingChanged)
    Q_PROPERTY(QUrl openedWorkoutFile READ openedWorkoutFileURL NOTIFY openedWorkoutFileChanged)
    Q_PROPERTY(bool hasOpenedWorkoutFile READ hasOpenedWorkoutFile NOTIFY hasOpenedWorkoutFileChanged)

public:
    enum class Gate { none, picker, addRider };
    Q_ENUM(Gate)

    // The storage space of a rider, or the shared space for none.
    using SpaceFactory = std::function<RiderSpace(const RiderProfile* profile)>;
    using ModelFactory = std::function<std::shared_ptr<AppModel>(const RiderSpace& space)>;
    // The completed rides of a history database (none: the shared history at its default place)
    // with its recordings folder; throws when the history cannot be read.
    using HistoryReader = std::function<std::vector<RideSummary>(const std::optional<std::filesystem::path>& database,
                                                                 const std::optional<std::filesystem::path>& recordings)>;

    // Runs a job away from the main thread, one job at a time in the order given (the keychain
    // store's worker). The job reports back to the main thread itself.
    using KeychainWork = std::function<void(std::function<void()> job)>;

    // What the app takes from its surroundings; tests replace them. Empty members take the
    // defaults: spaces over `secure`, the rider's model over its live environment, the rider's ride history database, a
    // live scheduler and its clock, and the registry's keychain calls on the main thread.
    struct Seams {
        SpaceFactory space;
        ModelFactory makeModel;
        HistoryReader history;
        std::shared_ptr<Scheduler> scheduler;
        std::shared_ptr<const Clock> clock;
        // With it, the registry is read, migrated and saved there, so a keychain waiting on an
        // unlock prompt never holds up the window; `space` must then be safe to call there.
        KeychainWork keychainWork;
    };

    // A confirmation asked before any switch, registered by an open workout editor. `ask` gets a
    // continuation and decides whether and when to call it.
    struct BeforeSwitch {
        Uuid owner;
        std::function<void(std::function<void()> proceed)> ask;
    };

    struct TileStatValue {
        RiderTileStat stat;
        std::string value;
    };

    static constexpr int wrongPINLimit = PINLockout::wrongPINLimit;
    static constexpr double lockoutSeconds = PINLockout::firstLockSeconds;

    static constexpr const char* unreadableText =
        "This device's riders could not be read. Rider changes won\u2019t be saved until they can be read again.";
    static constexpr const char* rideBlocksSwitchText = "Finish or discard your ride before switching riders.";
    static constexpr const char* rideBlocksRemovalText = "Finish or discard your ride before removing this rider.";
    static constexpr const char* sessionNotSavedText = "Could not save this sign-in on the device. Try again.";
    static constexpr const char* eraseFailedText = "Some of this rider's data could not be removed from the device.";
    static constexpr const char* profilePulledAccountKey = "velmora.profilePulledAccount";
    // "Could not save riders: " and the store's message, shown when a save in the background fails.
    static constexpr const char* notSavedPrefix = "Could not save riders: ";

    // `ready`, when given and valid, must finish before the registry may be read: until then
    // `loading` is true and the registry loads on the main thread as soon as it has. Without it
    // the registry is read here. With `keychainWork`, `loading` stays true until the registry
    // read there has come back, and the rest of the load follows on the main thread.
    RiderAccounts(std::shared_ptr<SecureStringStore> secure, std::optional<std::shared_future<void>> ready,
                  std::shared_ptr<VelmoraServing> service, InstallIdentity installIdentity, Seams seams = {},
                  QObject* parent = nullptr);
    ~RiderAccounts() override;

    // Observed state.
    bool loading() const { return isLoading; }
    const RiderRegistry& registry() const { return riders; }
    int riderCount() const { return static_cast<int>(riders.riders.size()); }
    Gate gate() const { return currentGate; }
    AppModel* model() const { return openModel.get(); }
    bool hasModel() const { return openModel != nullptr; }
    RiderAppLifecycle* lifecycle() const { return openLifecycle.get(); }
    VelmoraRideSync& addRiderSync() const { return *addSync; }
    const std::optional<std::string>& error() const { return lastError; }
    const std::optional<std::string>& arriving() const { return arrivingRider; }
    bool arrivesFromSignIn() const { return fromSignIn; }
    const std::optional<QUrl>& openedWorkoutFile() const { return workoutFile; }

    const InstallIdentity& installIdentity() const { return identity; }
    bool registryUnreadable() const { return unreadable; }
    const std::optional<std::string>& resettingPIN() const { return pinReset; }
    // The row of the rider opened last, or null.
    const RiderProfile* active() const;

    // Load, open, select and the PIN lock.
    bool canSwitch() const;
    bool requiresPIN(const std::string& id) const;
    // Seconds left of the rider's lockout, or none.
    std::optional<double> pinLockout(const std::string& id) const;
    // The scheduler the accounts keep time with, for views that count a lockout down.
    Scheduler& scheduling() const { return *scheduler; }
    // Switches to the rider; true when the rider is open now. Wrong PINs count even while a ride
    // keeps the switch from happening.
    bool select(const std::string& id, const std::optional<std::string>& pin);
    // Throw VelmoraSyncError (message) for a PIN that is not four digits and while the registry is
    // unreadable or loading, and the store's error when the save fails; then nothing changed.
    void setPIN(const std::string& pin, const std::string& id);
    void removePIN(const std::string& id);
    Q_INVOKABLE void requestPicker();
    Q_INVOKABLE void dismissGate();
    // The arrival of rider `id` has played: clears `arriving` unless a newer arrival took over.
    void endArrival(const std::string& id);
    const std::optional<BeforeSwitch>& beforeSwitch() const { return switchHook; }
    void setBeforeSwitch(std::optional<BeforeSwitch> hook) { switchHook = std::move(hook); }

    // Add, adopt, remove and session changes.
    Q_INVOKABLE void requestAddRider();
    Q_INVOKABLE void addRider();
    void forgotPIN(const std::string& id);
    Q_INVOKABLE void addRiderSignedIn();
    // The open model's account session changed.
    void sessionChanged();
    void noteName(const RiderDetails& details, const std::string& id);
    // The model's details as the active rider's name, when its session belongs to that rider.
    void noteName(const AppModel& model);
    void setTileStats(std::optional<std::vector<RiderTileStat>> stats, const std::string& id);
    // Everything local is final before the backend sign-out, which is awaited last.
    QCoro::Task<> remove(std::string id);
    int pendingUploads(const std::string& id) const;
    bool hasRecoverableRide() const;
    static std::shared_ptr<VelmoraRideSync> makeAddRiderSync(std::shared_ptr<VelmoraServing> service,
                                                             std::shared_ptr<Scheduler> scheduler);

    // Migration, opened workout files, tile statistics, accents.
    static RiderRegistry migrate(const SpaceFactory& space, Date now, bool movesSession);
    static bool mayClaim(const RiderSpace& space, const std::string& userID);
    // Keeps a workout file (zwo, erg, mrc, fit) for the open rider; false for anything else.
    Q_INVOKABLE bool openWorkoutFile(const QUrl& url);
    bool hasOpenedWorkoutFile() const;
    std::optional<QUrl> takeOpenedWorkoutFile();
    std::vector<RideSummary> rides(const RiderProfile& profile) const;
    std::vector<TileStatValue> tileStats(const RiderProfile& profile, Date now) const;
    RiderAccent accent(const std::string& id) const;

    Date now() const { return clock->now(); }

signals:
    void loadingChanged();
    void registryChanged();
    void gateChanged();
    void modelChanged();
    void addRiderSyncChanged();
    void errorChanged();
    void arrivingChanged();
    void openedWorkoutFileChanged();
    void hasOpenedWorkoutFileChanged();

private:
    // What reading the stored registry (and the legacy migration) gave.
    struct RegistryRead {
        RiderRegistry registry;
        bool unreadable = false;
        // The stored wrong-PIN state of the riders that have one, read with the registry.
        std::map<std::string, PINLockout> lockouts;
    };
    static RegistryRead readRegistry(SecureStringStore& secure, const SpaceFactory& space, Date now);
    void load();
    void loadInBackground();
    void finishLoad(RegistryRead read);
    void noteNotSaved(const std::string& description);
    void persist();
    void launch();
    void open(RiderProfile profile, bool arriving, bool fromSignIn);
    void recordWrongPIN(const std::string& id);
    // The rider's wrong-PIN state, read from the secure store the first time (unreadable: none).
    PINLockout& lockoutOf(const std::string& id) const;
    void storeLockout(const std::string& id) const;
    // Forgets the rider's wrong PINs, in memory and in the secure store.
    void clearLockout(const std::string& id);
    void whenSwitchAllowed(std::function<void()> body);
    void addRiderBody();
    void adopt(const VelmoraSession& session, bool inPlace, const std::optional<VelmoraRideSync::InviteState>& invite);
    // Writes the registry straight to the store; on failure the rows are put back as they were
    // and the store's error is thrown.
    void saveDirectly(RiderRegistry changed);

    void setLoading(bool value);
    void setRegistry(RiderRegistry value);
    void setGate(Gate value);
    void setModel(std::shared_ptr<AppModel> value);
    void setError(std::optional<std::string> value);
    void setArriving(std::optional<std::string> id, bool signIn);
    void setWorkoutFile(std::optional<QUrl> url);
    void noteWorkoutFileState();

    VelmoraRideSync* addRiderSyncObject() const { return addSync.get(); }
    QString errorText() const { return lastError ? QString::fromStdString(*lastError) : QString(); }
    QString arrivingID() const { return arrivingRider ? QString::fromStdString(*arrivingRider) : QString(); }
    QUrl openedWorkoutFileURL() const { return workoutFile.value_or(QUrl()); }

    std::shared_ptr<SecureStringStore> secure;
    std::shared_ptr<VelmoraServing> service;
    InstallIdentity identity;
    SpaceFactory space;
    ModelFactory makeModel;
    HistoryReader history;
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<const Clock> clock;

    RiderRegistry riders;
    std::shared_ptr<AppModel> openModel;
    std::unique_ptr<RiderAppLifecycle> openLifecycle;
    Gate currentGate = Gate::none;
    std::shared_ptr<VelmoraRideSync> addSync;
    std::optional<std::string> lastError;
    std::optional<std::string> arrivingRider;
    bool fromSignIn = false;
    std::optional<QUrl> workoutFile;
    bool workoutFileOffered = false;
    // Wrong-PIN state per rider, read from the secure store on first use and written back on
    // every change, so a restart gives no fresh tries.
    mutable std::map<std::string, PINLockout> failedPINs;
    std::optional<std::string> pinReset;
    bool unreadable = false;
    bool isLoading = false;
    std::optional<BeforeSwitch> switchHook;

    std::optional<std::shared_future<void>> ready;
    ScheduledWork readyPoll;
    KeychainWork keychainWork;
};

} // namespace tarvik
