/*
 * Drives a real updater, downloader and store against a local HTTPS feed, with a manual clock in
 * place of waiting. Each test publishes signed documents, makes an updater, moves the clock or
 * calls check(), and turns the event loop until the phase is no longer a busy one. The store
 * belongs to the fixture, not to the updater, so making a second updater in one test stands for
 * the next start of the app. Request counts run for the whole test, so they show what was fetched
 * again and what was not.
 */
#include "updates/client/AppUpdater.h"

#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalUpdateFeed.h"
#include "updates/UpdateDigest.h"
#include "updates/client/UpdateDownloader.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/testing/UpdateTestFeed.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <functional>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Phase = AppUpdaterPhase;
using Problem = AppUpdaterPhase::Problem;
using localbackend::LocalFault;

// The same version as the "2.0.0+1" that publish() announces: the last field is the number after
// the plus sign.
const UpdateVersion newVersion {2, 0, 0, 1};

// Copies the bytes, so the result may outlive the Data it came from, as with the temporary
// documents passed in below.
QByteArray bytesOf(const Data& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// The updater against the local backend's feed: the schedule runs on virtual time, the transfers
// over real HTTPS on the event loop.
class AppUpdaterTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The same instant the signer is made with, so the documents' dates and the updater's
        // clock agree.
        scheduler.setNow(Date(800000000));
        archive = QByteArray(200000, 'a');
        publish(archive);
    }

    // A feed whose one release carries `served` (its digest and size announced as `announced`).
    void publish(const QByteArray& served, std::optional<QByteArray> announced = std::nullopt)
    {
        auto& feed = backend.get<localbackend::LocalUpdateFeed>();
        // The archive goes up first because its URL is only known then, and the release has to
        // carry that URL before the manifest is signed.
        const QString path = feed.publishArchive("tarvik.zip", served);
        // Size and digest come from the announced bytes when given. That lets a test serve an
        // archive that does not match its correctly signed release.
        const QByteArray listed = announced.value_or(served);
        release = UpdateTestFeed::release("2.0.0+1");
        release.artifact.url = *UpdateURL::parse(backend.url(path).toString().toStdString());
        release.artifact.size = listed.size();
        release.artifact.sha256 = UpdateDigest::sha256Hex(std::string_view(listed.constData(), listed.size()));
        feed.publishDocument("stable", "keyset.json", bytesOf(signer.keysetDocument()));
        feed.publishDocument("stable", "release.json", bytesOf(signer.releaseDocument(signer.manifest({release}))));
    }

    std::unique_ptr<AppUpdater> updater(std::optional<Phase::Unavailable> unavailable = std::nullopt)
    {
        QFile ca(QString::fromStdString(backend.caFile().string()));
        ca.open(QIODevice::ReadOnly);
        // The local server's certificate is issued under its own authority, so the downloader is
        // given that authority's certificate to accept the HTTPS connection.
        auto downloader = std::make_shared<UpdateDownloader>(store, UpdateTransportPolicy {},
                                                             UpdateDownloader::Configuration {QSslCertificate::fromData(ca.readAll(), QSsl::Pem), 60}, scheduler);
        const UpdateConfiguration configuration {signer.roots(),
                                                 *UpdateURL::parse(backend.url("updates/stable/").toString().toStdString()), "stable"};
        return std::make_unique<AppUpdater>(configuration, UpdateTestFeed::host(), unavailable, store, downloader, scheduler);
    }

    // Runs the event loop until no check is running (and `done`, when given, holds); a wall-time
    // guard only ends a hung test.
    void settle(AppUpdater& u, std::function<bool()> done = {})
    {
        QElapsedTimer guard;
        guard.start();
        // A phase that is already Ready does not count as busy, so a re-check of a staged update
        // would end the wait at once. Such a test passes `done` to say what it is really waiting
        // for.
        const auto busy = [&] {
            const auto& v = u.phase().value;
            return std::holds_alternative<Phase::Checking>(v) || std::holds_alternative<Phase::Downloading>(v) || std::holds_alternative<Phase::Preparing>(v) || (done && !done());
        };
        while (busy() && guard.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // One more pass delivers events that were queued when the phase last changed.
        QCoreApplication::processEvents();
    }

    // Counts by the end of the path, and counts requests the backend answered with a fault too.
    // The total is never reset within a test.
    int fetches(const char* document) const
    {
        int count = 0;
        for (const auto& request : backend.requests())
            count += request.path.endsWith(QString::fromLatin1(document)) ? 1 : 0;
        return count;
    }

    int archiveFetches() const
    {
        int count = 0;
        for (const auto& request : backend.requests())
            count += request.path.startsWith("updates/archives/") ? 1 : 0;
        return count;
    }

    // Asks for a check directly, without start(), so the clock need not move and no 20 s delay
    // applies.
    void runCheck(AppUpdater& u)
    {
        auto task = u.check();
        settle(u);
    }

    // The application exists before the backend's server is made.
    bool applicationMade = (testApplication(), true);
    ManualScheduler scheduler;
    localbackend::LocalBackend backend;
    UpdateTestFolder folder;
    // Members are initialized in the order declared, so the folder must stay above the store that
    // lies in it.
    std::shared_ptr<UpdateStore> store = std::make_shared<UpdateStore>(folder / "tarvik Updates");
    UpdateTestFeed signer {Date(800000000)};
    UpdateRelease release;
    QByteArray archive;
};

TEST_F(AppUpdaterTest, TheFirstCheckComesTwentySecondsAfterStartAndStagesTheUpdate)
{
    auto u = updater();
    EXPECT_EQ(u->phase(), Phase {Phase::Idle {}});
    EXPECT_EQ(u->property("barTitle").toString(), QString());
    u->start();
    // The 20 s boundary is tested from both sides: nothing is fetched at 19 s, and one more second
    // sets off the check.
    scheduler.advance(19);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches("keyset.json"), 0);
    scheduler.advance(1);
    settle(*u);
    EXPECT_EQ(u->phase(), Phase {Phase::Ready {newVersion}});
    EXPECT_EQ(u->property("barTitle").toString(), QStringLiteral("Update ready"));
    EXPECT_TRUE(u->property("updateReady").toBool());
    // Equality holds because virtual time stands still while settle() runs, however long the
    // transfer really takes.
    EXPECT_EQ(u->lastChecked(), scheduler.now());
    const auto staged = u->verifiedReadyUpdate();
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->record.release, release);
    EXPECT_EQ(UpdateTestFolder::contents(staged->file).size(), static_cast<std::size_t>(archive.size()));
    EXPECT_EQ(store->loadReadyRecord(), staged->record);

    // Six hours after that check the staged update is confirmed again, without a new download;
    // a re-check of a ready update shows no phase of its own.
    scheduler.advance(21599);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches("keyset.json"), 1);
    scheduler.advance(1);
    // The phase stays Ready during this re-check, so only the new check time shows that it has
    // ended.
    settle(*u, [&] { return u->lastChecked() == scheduler.now(); });
    EXPECT_EQ(fetches("keyset.json"), 2);
    EXPECT_EQ(archiveFetches(), 1);
    EXPECT_EQ(u->phase(), Phase {Phase::Ready {newVersion}});
}

TEST_F(AppUpdaterTest, AFailedCheckIsTriedAgainAfterAnHour)
{
    // The fault hits the first document of the check, before anything can be verified or
    // downloaded.
    backend.fail("GET", "updates/stable/keyset.json", LocalFault {503});
    auto u = updater();
    u->start();
    scheduler.advance(20);
    settle(*u);
    EXPECT_EQ(u->phase(), Phase {Problem::check});
    // A check that failed leaves no check time behind, so the app cannot claim to have checked.
    EXPECT_FALSE(u->lastChecked());

    backend.clearFaults();
    // A failure shortens the wait to 3600 s. At 3599 s the count is still the one failed request,
    // and the next second brings the retry.
    scheduler.advance(3599);
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches("keyset.json"), 1);
    scheduler.advance(1);
    settle(*u);
    EXPECT_EQ(u->phase(), Phase {Phase::Ready {newVersion}});
}

// Each case spoils one thing in an otherwise good feed or store, then expects a phase, a number of
// archive requests and nothing staged. Zero requests means the updater stopped before downloading.
TEST_F(AppUpdaterTest, ChecksThatEndWithoutAnUpdate)
{
    struct Case {
        const char* name;
        std::function<void(AppUpdaterTest&)> setup;
        Phase phase;
        int archiveFetches;
    };
    const std::vector<Case> cases = {
        {"no release suits this installation",
         [](AppUpdaterTest& t) {
             auto& feed = t.backend.get<localbackend::LocalUpdateFeed>();
             feed.publishDocument("stable", "release.json", bytesOf(t.signer.releaseDocument(t.signer.manifest({}))));
         },
         Phase {Phase::UpToDate {}}, 0},
        {"the app's trust state does not read",
         [](AppUpdaterTest& t) { UpdateTestFolder::put(t.folder / "tarvik Updates" / "trust.json", "{not json"); },
         Phase {Problem::verification}, 0},
        {"a release document signed by an unknown key",
         [](AppUpdaterTest& t) {
             // Only the release document is replaced. The published keyset is still the signer's,
             // so the failure comes from the release signature and not from the keyset.
             UpdateTestFeed other(Date(800000000));
             other.releaseKey = UpdateTestKey::fromSeed(0x55);
             auto& feed = t.backend.get<localbackend::LocalUpdateFeed>();
             feed.publishDocument("stable", "release.json", bytesOf(other.releaseDocument(other.manifest({t.release}))));
         },
         Phase {Problem::verification}, 0},
        {"the archive was refused within the last week",
         [](AppUpdaterTest& t) { t.store->reject(t.release.artifact.sha256, "preparation", Date(800000000 - 604799)); },
         Phase {Problem::preparation}, 0},
        {"a rejection whose problem is unknown",
         [](AppUpdaterTest& t) { t.store->reject(t.release.artifact.sha256, "unknown", Date(800000000 - 10)); },
         Phase {Problem::verification}, 0},
        {"an archive whose bytes are not the announced ones",
         [](AppUpdaterTest& t) { t.publish(QByteArray(200000, 'b'), QByteArray(200000, 'a')); }, Phase {Problem::verification}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share the store and the feed. Without this reset, a rejection or broken trust file
        // from one case would decide the next, and a replaced release document would stay
        // published.
        fs::remove_all(folder / "tarvik Updates");
        store->prepare();
        publish(archive);
        // Earlier cases may have fetched the archive, so only the difference counts.
        const int before = archiveFetches();
        c.setup(*this);
        auto u = updater();
        runCheck(*u);
        EXPECT_EQ(u->phase(), c.phase);
        EXPECT_EQ(archiveFetches() - before, c.archiveFetches);
        EXPECT_FALSE(u->verifiedReadyUpdate());
        EXPECT_FALSE(store->loadReadyRecord());
    }
}

TEST_F(AppUpdaterTest, AnUnavailableUpdaterNeverChecks)
{
    auto u = updater(Phase::Unavailable::moveToApplications);
    u->start();
    auto task = u->check();
    // A full day is longer than the first delay, the retry and the regular interval, so a loop
    // that had started would have shown itself by now.
    scheduler.advance(86400);
    QCoreApplication::processEvents();
    EXPECT_EQ(u->phase(), Phase {Phase::Unavailable::moveToApplications});
    EXPECT_EQ(backend.requests().size(), 0u);
    // Nothing is even scheduled, which rules out a timer that fires and then does nothing.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(AppUpdaterTest, TwoCallersShareOneCheck)
{
    auto u = updater();
    auto first = u->check();
    // Called before the event loop has turned, so the first check is certainly still in flight.
    auto second = u->check();
    settle(*u);
    EXPECT_EQ(fetches("keyset.json"), 1);
    EXPECT_EQ(u->phase(), Phase {Phase::Ready {newVersion}});
}

// A staged archive restored at the next start is hashed at the first check off the window's
// thread: while the hash runs (held here until the test lets it go), the window's event loop
// answers, and the update is ready once the hash says the archive is intact.
TEST_F(AppUpdaterTest, ARestoredArchiveIsHashedWhileTheWindowAnswers)
{
    {
        // This updater only stages the archive. It is destroyed at the end of the block, and what
        // it staged stays in the store.
        auto u = updater();
        runCheck(*u);
        ASSERT_EQ(u->phase(), Phase {Phase::Ready {newVersion}});
    }
    auto u = updater();
    std::vector<std::function<void()>> hashes;
    // Keeps the job instead of running it, so the test decides when the hash happens. It has to be
    // set before the first check uses it.
    u->hashRunner = [&hashes](std::function<void()> job) { hashes.push_back(std::move(job)); };
    u->start();
    scheduler.advance(20);
    // The feed's documents come over the event loop; a wall-time guard only ends a hung test.
    QElapsedTimer guard;
    guard.start();
    while (hashes.empty() && guard.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_EQ(hashes.size(), 1u);
    EXPECT_EQ(u->phase(), Phase {Phase::Checking {}});
    bool answered = false;
    // A queued call runs only when the event loop gets a turn, so it proves that the thread is not
    // blocked by the hash.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&answered] { answered = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered) << "the window's thread answers while the archive is hashed";
    EXPECT_FALSE(u->verifiedReadyUpdate());

    // Runs the held job on another thread, as a thread pool would. The updater learns of the
    // result through the event loop, hence the settle() after the join.
    std::thread worker(hashes.front());
    worker.join();
    settle(*u);
    EXPECT_EQ(u->phase(), Phase {Phase::Ready {newVersion}});
    EXPECT_TRUE(u->verifiedReadyUpdate());
    EXPECT_EQ(archiveFetches(), 1) << "the archive on disk was kept, not fetched again";
}

TEST_F(AppUpdaterTest, AnUpdateTheHelperRefusedIsNotOfferedAgain)
{
    {
        auto u = updater();
        runCheck(*u);
        ASSERT_EQ(u->phase(), Phase {Phase::Ready {newVersion}});
    }
    // The next start restores what is staged; the helper's result says it refused this build.
    auto u = updater();
    // Set before start(), because start() is what applies the outcome to the restored update. The
    // version matches the staged one, so the failure concerns this very archive.
    u->setLastInstall(UpdateInstallResult {"n", UpdateInstallResult::Status::failed, UpdateInstallResult::Reason::extraction,
                                           newVersion, Date(800000000), false});
    u->start();
    // Already true when start() returns: neither the clock nor the event loop has moved, so no
    // check was involved.
    EXPECT_EQ(u->phase(), Phase {Problem::verification});
    EXPECT_FALSE(store->loadReadyRecord());
    // The digest is remembered as well as the record dropped; otherwise the next check would
    // download the same archive again.
    EXPECT_TRUE(store->rejection(release.artifact.sha256, scheduler.now(), AppUpdater::rejectionLifetime));
    // A restored update is never handed on before a check has confirmed it.
    EXPECT_FALSE(u->verifiedReadyUpdate());
}

} // namespace
} // namespace tarvik
