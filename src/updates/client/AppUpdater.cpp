/*
 * Runs the update cycle of the app: it waits, checks the feed, downloads and prepares a release,
 * and keeps the result staged for installing. A check passes through the trust state, the key set
 * and the release feed in that order, each verified against the one before. A record restored from
 * disk sits in cached until a check has hashed its archive; ready holds a record confirmed or
 * downloaded in this run. The phase tells the window what is going on, and the shared self slot
 * tells waiting coroutines whether the updater still exists.
 */
#include "updates/client/AppUpdater.h"

#include "foundation/Scheduler.h"
#include "foundation/Sleep.h"
#include "foundation/qt/TaskHandle.h"
#include "updates/UpdateDigest.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateSelection.h"
#include "updates/client/UpdateCopy.h"
#include "updates/client/UpdateDownloadError.h"
#include "updates/client/UpdateDownloader.h"
#include "updates/exchange/UpdateStore.h"

namespace tarvik {

namespace fs = std::filesystem;

namespace {

using Phase = AppUpdaterPhase;
using Problem = AppUpdaterPhase::Problem;

// The pauses before the first check, after a normal check and after one that ended in a problem
// phase.
constexpr double firstCheckDelay = 20;
constexpr double checkInterval = 21600;
constexpr double retryInterval = 3600;

// These texts are stored with rejections and read back by problemFrom. Renaming one makes
// rejections already stored under it show as a verification problem.
std::string_view rawText(Problem problem)
{
    switch (problem) {
    case Problem::check:
        return "check";
    case Problem::download:
        return "download";
    case Problem::verification:
        return "verification";
    case Problem::preparation:
        return "preparation";
    }
    return "verification";
}

std::optional<Problem> problemFrom(std::string_view text)
{
    // A new problem must be added to this list as well, or its stored text is not recognised.
    for (const Problem problem : {Problem::check, Problem::download, Problem::verification, Problem::preparation}) {
        if (rawText(problem) == text)
            return problem;
    }
    return std::nullopt;
}

// Picks the failures that count against the archive itself; other reasons leave a staged update in
// place.
bool isVerificationLike(UpdateInstallResult::Reason reason)
{
    using Reason = UpdateInstallResult::Reason;
    return reason == Reason::verification || reason == Reason::extraction || reason == Reason::systemRefused;
}

} // namespace

// loop is set once by start() and marks the updater as started. checking is set only while a check
// runs, so that later callers can wait for that check instead of starting another.
struct AppUpdater::Tasks {
    std::optional<TaskHandle<>> loop;
    std::optional<TaskHandle<>> checking;
};

// An explicit reason for being unavailable wins over the check for missing parts. That check needs
// this->, because the plain names mean the parameters, which have already been moved from.
AppUpdater::AppUpdater(std::optional<UpdateConfiguration> configuration, std::optional<UpdateHost> host,
                       std::optional<Phase::Unavailable> unavailable, std::shared_ptr<const UpdateStore> store,
                       std::shared_ptr<UpdateDownloader> downloader, Scheduler& scheduler, Prepare prepare, QObject* parent)
    : QObject(parent), configuration(std::move(configuration)), host(std::move(host)), updateStore(std::move(store)), downloader(std::move(downloader)), scheduler(scheduler), prepare(std::move(prepare)), tasks(std::make_unique<Tasks>()), self(std::make_shared<AppUpdater*>(this))
{
    if (unavailable)
        currentPhase.value = *unavailable;
    else if (!this->configuration || !this->host || !this->downloader)
        currentPhase.value = Phase::Unavailable::notConfigured;
}

// The slot is emptied before the loop is cancelled, so code holding a copy of self finds null from
// then on.
AppUpdater::~AppUpdater()
{
    *self = nullptr;
    if (tasks->loop)
        tasks->loop->cancel();
}

void AppUpdater::setPhase(Phase phase)
{
    // An unchanged phase sends no signal, so setting the same phase repeatedly causes no redraws.
    if (phase == currentPhase)
        return;
    currentPhase = std::move(phase);
    emit phaseChanged();
}

QString AppUpdater::barTitle() const
{
    return QString::fromStdString(UpdateCopy::barTitle(currentPhase).value_or(""));
}

QString AppUpdater::statusText() const
{
    return QString::fromStdString(UpdateCopy::status(currentPhase));
}

bool AppUpdater::updateReady() const
{
    return std::holds_alternative<Phase::Ready>(currentPhase.value);
}

void AppUpdater::setLastInstall(std::optional<UpdateInstallResult> result)
{
    if (result == lastInstallResult)
        return;
    lastInstallResult = std::move(result);
    emit lastInstallChanged();
}

UpdateURL AppUpdater::feedDocument(const char* name) const
{
    // The base may end in a slash or not: "feed" and "feed/" both give "feed/keyset.json". The
    // configuration must be present and the joined text must parse, since both are dereferenced
    // unchecked.
    const std::string& base = configuration->feedURL.text();
    return *UpdateURL::parse(base + (base.ends_with('/') ? "" : "/") + name);
}

void AppUpdater::start()
{
    // A second call does nothing. The order below matters: the last install outcome is matched
    // against the record that restoreReady has just loaded, and is looked at only here, so
    // setLastInstall must come before start().
    if (std::holds_alternative<Phase::Unavailable>(currentPhase.value) || tasks->loop)
        return;
    restoreReady();
    applyLastInstallOutcome();
    // The delay runs from the end of one check to the start of the next; a check started from the
    // Updates page in the meantime is joined, not repeated.
    tasks->loop = TaskHandle<>::start([alive = self, on = &scheduler](CancelToken token) -> QCoro::Task<> {
        double pause = firstCheckDelay;
        for (;;) {
            if (token.isCancelled())
                co_return;
            const bool slept = co_await sleepFor(*on, pause, token);
            if (!slept || !*alive)
                co_return;
            auto running = (*alive)->check();
            co_await std::move(running);
            // The updater may have been destroyed during the check, so the slot is tested before
            // the phase is read.
            if (!*alive || token.isCancelled())
                co_return;
            // Only the phase counts here. A failed check that left a staged update on show still
            // has the Ready phase, and so waits the longer interval; a release refused because of
            // an earlier rejection gets the shorter one.
            pause = std::holds_alternative<Problem>((*alive)->phase().value) ? retryInterval : checkInterval;
        }
    });
}

QCoro::Task<> AppUpdater::check()
{
    if (std::holds_alternative<Phase::Unavailable>(currentPhase.value))
        co_return;
    if (tasks->checking) {
        // A copy of the handle, because the caller that started the check resets tasks->checking
        // when it ends.
        const TaskHandle<> running = *tasks->checking;
        co_await running.finished();
        co_return;
    }
    const auto alive = self;
    const TaskHandle<> started(runCheck());
    tasks->checking = started;
    co_await started.finished();
    // Only the caller that started the check clears it; the updater may be gone by now.
    if (*alive)
        tasks->checking.reset();
}

// Any step that fails ends the check. Trouble with the feed leaves a staged update alone, while
// trouble with the stored trust state goes to failClosed, which drops it.
QCoro::Task<> AppUpdater::runCheck()
{
    if (!configuration || !host)
        co_return;
    // With a confirmed update the phase stays Ready throughout, so the offer does not vanish
    // during a routine check.
    if (!ready)
        setPhase({Phase::Checking {}});
    // A failure keeps a staged update on show: it is re-checked, not lost, when the feed is away.
    const auto failNotStaged = [this](Problem problem) {
        // A record that is only in cached does not hold the phase back: the problem is shown, and
        // the record stays for a later check to confirm.
        if (!ready)
            setPhase({problem});
    };
    const UpdateVerifier verifier {configuration->roots, configuration->channel, scheduler.now()};

    UpdateTrustState stored;
    try {
        stored = updateStore->loadTrustState();
    } catch (const std::exception& error) {
        // Without the stored state there is nothing to hold the new key set against, so the check
        // does not carry on with an empty one.
        UpdateLog::error("update trust state unreadable: " + describe(error));
        failClosed();
        co_return;
    }

    auto keysetFetch = fetchFeedDocument("keyset.json");
    const std::optional<Data> keysetFetched = co_await std::move(keysetFetch);
    if (!keysetFetched) {
        failNotStaged(Problem::check);
        co_return;
    }
    const Data& keysetData = *keysetFetched;
    std::optional<UpdateVerifiedKeyset> keyset;
    try {
        keyset = verifier.verifyKeyset(keysetData, stored);
    } catch (const std::exception& error) {
        UpdateLog::error("update key set rejected: " + describe(error));
        failNotStaged(Problem::verification);
        co_return;
    }
    // Saved before the release is fetched, so an accepted key set is remembered even if the rest
    // of the check fails. The staged update was vouched for under the earlier state and has to be
    // looked at again.
    if (keyset->state != stored) {
        try {
            updateStore->saveTrustState(keyset->state);
        } catch (const std::exception& error) {
            UpdateLog::error("update trust state not saved: " + describe(error));
            failClosed();
            co_return;
        }
        revouchReady(*keyset, keysetData, verifier);
    }

    auto releaseFetch = fetchFeedDocument("release.json");
    const std::optional<Data> releaseFetched = co_await std::move(releaseFetch);
    if (!releaseFetched) {
        failNotStaged(Problem::check);
        co_return;
    }
    const Data& releaseData = *releaseFetched;
    std::optional<UpdateVerifiedFeed> feed;
    try {
        feed = verifier.verifyRelease(releaseData, *keyset);
    } catch (const std::exception& error) {
        UpdateLog::error("update feed rejected: " + describe(error));
        failNotStaged(Problem::verification);
        co_return;
    }
    // Compared with the key set's state, not with stored, because that is what the store holds by
    // now.
    if (feed->state != keyset->state) {
        try {
            updateStore->saveTrustState(feed->state);
        } catch (const std::exception& error) {
            UpdateLog::error("update trust state not saved: " + describe(error));
            failClosed();
            co_return;
        }
    }
    // Reached only when both documents verified and any changed state was saved, so a failed check
    // leaves the shown time as it was.
    const Date checkedAt = scheduler.now();
    if (lastCheckedAt != checkedAt) {
        lastCheckedAt = checkedAt;
        emit lastCheckedChanged();
    }

    // With no release chosen for this host, an update staged earlier is dropped too.
    const auto chosen = UpdateSelection::best(feed->manifest, *host);
    if (!chosen) {
        if (ready || cached)
            discardReady();
        setPhase({Phase::UpToDate {}});
        co_return;
    }
    // Rejections go by the archive's hash, so a release with a different archive is not held back
    // by them. A problem text that is not recognised shows as verification.
    if (const auto rejection = updateStore->rejection(chosen->artifact.sha256, scheduler.now(), rejectionLifetime)) {
        if (ready || cached)
            discardReady();
        setPhase({problemFrom(rejection->problem).value_or(Problem::verification)});
        co_return;
    }

    // The release already staged: confirmed (its archive hashed once per run) and refreshed with
    // this check's documents, so its envelopes never fall behind the trust state.
    const auto staged = ready ? ready : cached;
    // The whole release must match, not just its version; the same version with another archive
    // hash is downloaded anew.
    if (staged && staged->release == *chosen) {
        // A record in ready was downloaded or hashed in this run already; one in cached has had
        // only its size compared.
        bool intact = ready.has_value();
        if (!intact) {
            // Up to 4 GiB: hashed off the window's thread, which answers the rider meanwhile.
            auto hashing = inBackground(hashRunner, [record = *staged, file = updateStore->readyArtifactURL(*staged)] {
                return isIntact(record, file);
            });
            const auto alive = self;
            intact = co_await hashing;
            if (!*alive)
                co_return;
        }
        // Other code may have run during the hashing and discarded or replaced the record, so it
        // is compared again before being confirmed.
        if (intact && (ready ? ready : cached) == staged) {
            cached.reset();
            UpdateReadyRecord refreshed = *staged;
            refreshed.release = *chosen;
            refreshed.keysetEnvelope = keysetData;
            refreshed.releaseEnvelope = releaseData;
            UpdateLog::attempt("save ready record", [&] { updateStore->saveReadyRecord(refreshed); });
            ready = refreshed;
            setPhase({Phase::Ready {chosen->version}});
            co_return;
        }
    }
    // Reached when nothing is staged, when the chosen release differs from the staged one, or when
    // the staged archive did not pass.
    auto downloading = download(*chosen, keysetData, releaseData);
    co_await std::move(downloading);
}

// Turns any failure into an empty result after logging it, so the caller treats an unreachable
// document as a check problem rather than as a failed verification.
QCoro::Task<std::optional<Data>> AppUpdater::fetchFeedDocument(const char* name)
{
    std::optional<std::string> failure;
    try {
        auto fetch = downloader->fetchDocument(feedDocument(name), UpdateDownloader::documentLimit);
        Data fetched = co_await std::move(fetch);
        co_return fetched;
    } catch (const std::exception& error) {
        failure = describe(error);
    }
    UpdateLog::error("update check failed: " + *failure);
    co_return std::nullopt;
}

// The arguments are taken by value so that the coroutine owns them across its waits. The old
// record is forgotten before the transfer starts, so a failed download leaves nothing staged.
QCoro::Task<> AppUpdater::download(UpdateRelease release, Data keyset, Data manifest)
{
    ready.reset();
    cached.reset();
    updateStore->forgetReadyRecord();
    updateStore->prune(release.artifact.sha256);
    const UpdateVersion version = release.version;
    setPhase({Phase::Downloading {version, 0}});
    // Reports that arrive after the download has moved on never move the phase back.
    auto progress = [alive = self, version](std::int64_t written, std::int64_t total) {
        AppUpdater* updater = *alive;
        if (!updater)
            return;
        // A total below 1 counts as no progress and avoids a division by zero; 50 of 200 bytes
        // gives 0.25.
        const double fraction = total < 1 ? 0 : static_cast<double>(written) / static_cast<double>(total);
        const auto* now = std::get_if<Phase::Downloading>(&updater->currentPhase.value);
        if (now && now->version == version && now->fraction != fraction)
            updater->setPhase({Phase::Downloading {version, fraction}});
    };
    fs::path file;
    std::optional<std::string> failure;
    bool digestMismatch = false;
    try {
        auto transfer = downloader->download(release.artifact, progress);
        fs::path downloaded = co_await std::move(transfer);
        file = std::move(downloaded);
    } catch (const UpdateDownloadError& error) {
        // A wrong digest is shown as a verification problem, any other failure as a download
        // problem. Neither records a rejection, so the next check may try the same archive again.
        digestMismatch = error.kind() == UpdateDownloadError::Kind::digestMismatch;
        failure = describe(error);
    } catch (const std::exception& error) {
        failure = describe(error);
    }
    if (failure) {
        UpdateLog::error("update download failed: " + *failure);
        setPhase({digestMismatch ? Problem::verification : Problem::download});
        co_return;
    }

    setPhase({Phase::Preparing {version}});
    UpdateReadyRecord record {release, file.filename().string(), keyset, manifest, scheduler.now(), std::nullopt};
    try {
        if (prepare) {
            auto preparing = prepare(record, file);
            UpdateReadyRecord prepared = co_await std::move(preparing);
            // Replaced only once prepare has finished, so the record that is saved includes what
            // prepare changed.
            record = std::move(prepared);
        }
        updateStore->saveReadyRecord(record);
    } catch (const std::exception& error) {
        failure = describe(error);
    }
    if (failure) {
        UpdateLog::error("update preparation failed: " + *failure);
        // Unlike a failed transfer, this blocks the archive for later checks until the rejection
        // runs out. A record that could not be saved ends here as well.
        updateStore->reject(release.artifact.sha256, rawText(Problem::preparation), scheduler.now());
        setPhase({Problem::preparation});
        co_return;
    }
    // Set before the phase, so a slot that reacts to phaseChanged by asking for the update already
    // finds it.
    ready = record;
    setPhase({Phase::Ready {version}});
}

// Checks the record's stored documents again with the trust state and time of this moment, so a
// record that was valid when saved can fail later. The manifest must list the very same release,
// it must still suit this host, and the file name must belong to the archive's hash.
bool AppUpdater::verify(const UpdateReadyRecord& record) const
{
    if (!configuration || !host)
        return false;
    try {
        const UpdateVerifier verifier {configuration->roots, configuration->channel, scheduler.now()};
        const auto keyset = verifier.verifyKeyset(record.keysetEnvelope, updateStore->loadTrustState());
        const auto feed = verifier.verifyRelease(record.releaseEnvelope, keyset);
        for (const auto& release : feed.manifest.releases) {
            if (release == record.release)
                return UpdateSelection::isEligible(release, *host) && UpdateStore::isArtifactFileName(record.fileName, release.artifact.sha256);
        }
    } catch (const std::exception&) {
        // fallback: a record that no longer verifies is not eligible.
    }
    return false;
}

bool AppUpdater::isIntact(const UpdateReadyRecord& record, const fs::path& file)
{
    try {
        // The size is compared first, so a truncated file is refused without reading it all for
        // the hash.
        return UpdateDownloader::fileSize(file) == record.release.artifact.size && UpdateDigest::sha256Hex(file) == record.release.artifact.sha256;
    } catch (const std::exception&) {
        UpdateLog::caught("check downloaded update");
        return false;
    }
}

void AppUpdater::restoreReady()
{
    if (!configuration || !host)
        return;
    const auto record = updateStore->loadReadyRecord();
    if (!record)
        return;
    // Only the size is looked at now; the first check hashes the archive.
    if (verify(*record) && UpdateDownloader::fileSize(updateStore->readyArtifactURL(*record)) == record->release.artifact.size) {
        // Kept in cached, not ready: the phase does not turn to Ready and verifiedReadyUpdate
        // gives nothing until a check has confirmed the archive.
        cached = record;
        return;
    }
    cached.reset();
    updateStore->forgetReadyRecord();
}

void AppUpdater::applyLastInstallOutcome()
{
    if (!lastInstallResult || lastInstallResult->status != UpdateInstallResult::Status::failed || !isVerificationLike(lastInstallResult->reason))
        return;
    const auto staged = ready ? ready : cached;
    // The helper refused this very archive: it is not offered again for a week.
    if (staged && lastInstallResult->version == staged->release.version)
        reject(*staged, Problem::verification);
}

// Asks whether the new key set still accepts the release document the staged update came with. If
// so, the new key set is stored beside it, so the pair verifies together later. An ineligible
// release, one not listed and a failed verification all fall through to the discard at the end.
void AppUpdater::revouchReady(const UpdateVerifiedKeyset& keyset, const Data& keysetData, const UpdateVerifier& verifier)
{
    if (!ready)
        return;
    try {
        const auto feed = verifier.verifyRelease(ready->releaseEnvelope, keyset);
        for (const auto& release : feed.manifest.releases) {
            if (release == ready->release) {
                if (!UpdateSelection::isEligible(release, *host))
                    break;
                UpdateReadyRecord revouched = *ready;
                revouched.keysetEnvelope = keysetData;
                UpdateLog::attempt("save ready record", [&] { updateStore->saveReadyRecord(revouched); });
                ready = revouched;
                return;
            }
        }
    } catch (const std::exception&) {
        // reported: no longer vouched for: discarded below, which the update log notes.
    }
    UpdateLog::note("ready update no longer vouched for by the key set; discarded");
    discardReady();
}

// Drops even a confirmed update, unlike an ordinary feed failure, because its standing cannot be
// judged without a dependable trust state.
void AppUpdater::failClosed()
{
    if (ready || cached)
        discardReady();
    setPhase({Problem::verification});
}

void AppUpdater::reject(const UpdateReadyRecord& record, Problem problem)
{
    updateStore->reject(record.release.artifact.sha256, rawText(problem), scheduler.now());
    discardReady();
    setPhase({problem});
}

// Clears memory and store together, so the update does not return at the next start. Only a Ready
// phase is changed; during Checking, the caller sets the phase that follows.
void AppUpdater::discardReady()
{
    ready.reset();
    cached.reset();
    updateStore->clearReady();
    if (std::holds_alternative<Phase::Ready>(currentPhase.value))
        setPhase({Phase::Idle {}});
}

// Repeats the document checks and the full hash on each call, since the file or the trust state
// may have changed since staging. The hash is computed on the calling thread, so a large archive
// takes time here.
std::optional<AppUpdater::ReadyUpdate> AppUpdater::verifiedReadyUpdate() const
{
    if (!ready || !configuration || !host || !verify(*ready))
        return std::nullopt;
    const fs::path file = updateStore->readyArtifactURL(*ready);
    if (!isIntact(*ready, file))
        return std::nullopt;
    return ReadyUpdate {*ready, file};
}

} // namespace tarvik
