#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/qt/BackgroundWork.h"
#include "updates/UpdateConfiguration.h"
#include "updates/UpdateHost.h"
#include "updates/UpdateInstallBlocker.h"
#include "updates/UpdateRelease.h"
#include "updates/UpdateVerifiedKeyset.h"
#include "updates/UpdateVerifier.h"
#include "updates/client/AppUpdaterPhase.h"
#include "updates/exchange/UpdateInstallResult.h"
#include "updates/exchange/UpdateReadyRecord.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

class Scheduler;
class UpdateDownloader;
class UpdateStore;

// The app's side of updating, alive for the whole run: checks the signed feed 20 s after start
// and then every 6 h (1 h after a check that failed), or on demand; verifies it against the trust
// state the app has accepted; chooses the release for this installation; downloads, checks and
// stages it for the helper to install at quit. A staged update is only ever handed on while the
// documents it came with still verify, its release is still eligible and its archive still has
// its size and digest. Main thread only; nothing here throws to the caller: failures are logged
// and become the phase.
class AppUpdater : public QObject {
    Q_OBJECT
    // What the top bar's update item shows: its title (empty: no item), its help text, and
    // whether an update is ready.
    Q_PROPERTY(QString barTitle READ barTitle NOTIFY phaseChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY phaseChanged)
    Q_PROPERTY(bool updateReady READ updateReady NOTIFY phaseChanged)

public:
    using Phase = AppUpdaterPhase;
    using Problem = AppUpdaterPhase::Problem;
    // A platform's work on a downloaded archive before it counts as ready (none here: the record
    // is passed through).
    using Prepare = std::function<QCoro::Task<UpdateReadyRecord>(UpdateReadyRecord record, std::filesystem::path file)>;

    struct ReadyUpdate {
        UpdateReadyRecord record;
        std::filesystem::path file;
    };

    AppUpdater(std::optional<UpdateConfiguration> configuration, std::optional<UpdateHost> host,
               std::optional<Phase::Unavailable> unavailable, std::shared_ptr<const UpdateStore> store,
               std::shared_ptr<UpdateDownloader> downloader, Scheduler& scheduler, Prepare prepare = {},
               QObject* parent = nullptr);
    ~AppUpdater() override;

    const Phase& phase() const { return currentPhase; }
    std::optional<Date> lastChecked() const { return lastCheckedAt; }
    const std::optional<UpdateInstallResult>& lastInstall() const { return lastInstallResult; }
    void setLastInstall(std::optional<UpdateInstallResult> result);
    const UpdateStore& store() const { return *updateStore; }
    QString barTitle() const;
    QString statusText() const;
    bool updateReady() const;

    // Where a staged archive restored from disk is hashed at the first check: Qt's thread pool,
    // never the window's thread.
    BackgroundRunner hashRunner = threadPoolRunner();

    // The shell's answer to whether an install must wait; answers none until it is set.
    std::function<std::optional<UpdateInstallBlocker>()> installBlocker = [] { return std::nullopt; };

    // Restores what is staged, applies the last install's outcome and starts the check loop;
    // once, and never while updates are unavailable.
    void start();
    // One check, or the one already running; ends when it has.
    QCoro::Task<> check();

    // Drops the staged update and its files; a ready phase becomes idle.
    void discardReady();
    // The staged update confirmed in this run, still vouched for and intact; none otherwise.
    std::optional<ReadyUpdate> verifiedReadyUpdate() const;

    // How long a rejected archive is not fetched again.
    static constexpr double rejectionLifetime = 604800;

signals:
    void phaseChanged();
    void lastCheckedChanged();
    void lastInstallChanged();

private:
    QCoro::Task<> runCheck();
    void setPhase(Phase phase);
    void restoreReady();
    void applyLastInstallOutcome();
    void revouchReady(const UpdateVerifiedKeyset& keyset, const Data& keysetData, const UpdateVerifier& verifier);
    void failClosed();
    void reject(const UpdateReadyRecord& record, Problem problem);
    QCoro::Task<> download(UpdateRelease release, Data keyset, Data manifest);
    bool verify(const UpdateReadyRecord& record) const;
    // Whether the file has the record's archive size and digest; safe on any thread.
    static bool isIntact(const UpdateReadyRecord& record, const std::filesystem::path& file);
    UpdateURL feedDocument(const char* name) const;
    // The feed document, or none (logged) when it cannot be fetched.
    QCoro::Task<std::optional<Data>> fetchFeedDocument(const char* name);

    Phase currentPhase;
    std::optional<Date> lastCheckedAt;
    std::optional<UpdateInstallResult> lastInstallResult;
    std::optional<UpdateConfiguration> configuration;
    std::optional<UpdateHost> host;
    std::shared_ptr<const UpdateStore> updateStore;
    std::shared_ptr<UpdateDownloader> downloader;
    Scheduler& scheduler;
    Prepare prepare;
    std::optional<UpdateReadyRecord> ready;
    std::optional<UpdateReadyRecord> cached;
    // The check loop and the check in flight (kept out of this header, which moc reads).
    struct Tasks;
    std::unique_ptr<Tasks> tasks;
    // Cleared when the updater goes, so its loop and progress reports stop touching it.
    std::shared_ptr<AppUpdater*> self;
};

} // namespace tarvik
