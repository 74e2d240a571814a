/*
 * Tests the helper from both ends: the fixture's tests start the real updater program in a
 * temporary applications folder and judge it by the files it leaves, while the plain tests call
 * its argument, process and data folder functions directly. The fixture's `release` signs the
 * builds and the feed documents, and its public keys go into each helper's Info.json, so that
 * program accepts what the test publishes. The data folder is handed over through XDG_DATA_HOME,
 * which links the test, the helper and the relaunched app.
 */
#include "UpdaterHelper.h"

#include "foundation/Base64.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalUpdateFeed.h"
#include "testing/TestPaths.h"
#include "updates/InstallJournal.h"
#include "updates/UpdateHost.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateSelection.h"
#include "updates/UpdateVerifier.h"
#include "updates/client/UpdateDownloader.h"
#include "updates/exchange/InstallHandoff.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/install/AppDataFolder.h"
#include "updates/install/SignedManifest.h"
#include "updates/install/InstallTransaction.h"
#include "updates/testing/UpdateTestFolder.h"
#include "updates/testing/UpdateTestRelease.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Status = UpdateInstallResult::Status;

// The feed test gives the first as the host's version and expects the second to be chosen,
// installed and confirmed.
const UpdateVersion oldVersion {2, 14, 0, 317};
const UpdateVersion newVersion {2, 15, 0, 402};

// Runs the event loop until `task` ends; a guard of 30 s of wall time ends a test that would hang.
template<typename T>
T await(QCoro::Task<T> task)
{
    // An optional lets T be a type without a default constructor.
    std::optional<T> value;
    std::exception_ptr failure;
    bool done = false;
    // Everything comes in as parameters, which a coroutine keeps in its own frame; captures would
    // live only as long as the lambda object.
    auto runner = [](QCoro::Task<T> inner, std::optional<T>* out, std::exception_ptr* error, bool* finished) -> QCoro::Task<> {
        try {
            out->emplace(co_await inner);
        } catch (...) {
            *error = std::current_exception();
        }
        *finished = true;
    };
    // The runner starts at once, so a task that never suspends has set `done` before the loop is
    // reached.
    auto running = runner(std::move(task), &value, &failure, &done);
    QElapsedTimer guard;
    guard.start();
    while (!done && guard.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (!done)
        throw std::runtime_error("the task did not end");
    // The failure is looked at before the value, which is empty when the task threw.
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

// Info.json carries public keys as the Base64 text of their raw bytes.
std::string base64Of(const UpdatePublicKey& key)
{
    return base64::encode(key.rawRepresentation);
}

// A temporary "applications folder" with an installed, signed tarvik.app that carries the real
// helper program in its Helpers folder, and the app's data folder beside it.
class UpdaterHelperTest : public ::testing::Test {
protected:
    // The event loop that `await` turns needs an application object before the test body runs.
    UpdaterHelperTest() { testApplication(); }

    // The helper is not told this path; it has to find it from its own place inside the app.
    fs::path target() const { return folder / "Applications" / "tarvik.app"; }
    fs::path dataHome() const { return folder / "data"; }
    // This has to match the folder the helper arrives at from XDG_DATA_HOME, and the one the
    // program in `makeBuild` writes its launch file to.
    fs::path exchange() const { return dataHome() / "tarvik" / "tarvik Updates"; }
    fs::path helperIn(const fs::path& app) const
    {
        return app / "Contents" / "Helpers" / "tarvik Updater.app" / "Contents" / "MacOS" / "tarvik-updater";
    }

    // A build of `version` whose program, once started, confirms its launch the way the app does.
    void makeBuild(const fs::path& app, const UpdateVersion& version)
    {
        release.makeApp(app, version, "");
        // The script writes its start time in UTC, its process id and the build's version to a
        // hidden file, then renames it, so a reader never meets a half-written launch.json. It
        // finds the folder through XDG_DATA_HOME, which the helper must therefore pass on when it
        // relaunches. The kernel runs a script through its shell, so the process's exe link names
        // the shell and not this file.
        UpdateTestFolder::put(app / "Contents" / "MacOS" / "tarvik",
                              "#!/bin/sh\n"
                              "d=\"$XDG_DATA_HOME/tarvik/tarvik Updates\"\n"
                              "printf '{\"launchedAt\": \"%s\", \"pid\": %s, \"version\": \"" +
                                  version.description() + "\"}' \"$(date -u +%Y-%m-%dT%H:%M:%SZ)\" \"$$\" > \"$d/.launch\" && mv \"$d/.launch\" \"$d/launch.json\"\n");
        ::chmod((app / "Contents" / "MacOS" / "tarvik").c_str(), 0755);
        fs::create_directories(helperIn(app).parent_path());
        fs::copy_file(testing::testPath("TARVIK_UPDATER_PROGRAM"), helperIn(app));
        // Two steps up from the program is the helper bundle's "Contents", so the settings land in
        // its own "Resources". The identifier given here also names the state folder the tests
        // read, and both keys belong to `release`, which signs the documents and the builds.
        UpdateTestFolder::put(helperIn(app).parent_path().parent_path() / "Resources" / "Info.json",
                              "{\"CFBundleIdentifier\": \"velmora.app\", \"TarvikUpdateRootKey\": \"" + base64Of(release.feed.root.publicKey()) + "\", \"TarvikUpdateHost\": \"updates.tarvik.test\", \"TarvikCodeSigningAnchorKey\": \"" + base64Of(release.anchor.publicKey()) + "\"}");
        // Signing comes last, when the program, the helper and its settings are in place; a file
        // changed afterwards would no longer match the signature.
        release.sign(app);
    }

    // Runs the helper program as the app starts it, with a guard against a hang; its exit status.
    int runHelper(const fs::path& helper, std::vector<std::string> arguments)
    {
        // The full path is needed because posix_spawn does not search PATH. When the 120 seconds
        // run out, timeout exits with 124, which the tests' comparison with 0 reports.
        arguments.insert(arguments.begin(), {"/usr/bin/timeout", "120", helper.string()});
        std::vector<char*> argv;
        // The pointers lead into the strings, so they are taken only after the insertion above,
        // which may move them.
        for (auto& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // These two variables are the whole environment of the helper and of the app it
        // relaunches: the first keeps them in the test's data folder, the second lets the build's
        // script find `date` and `mv`.
        std::vector<std::string> variables {"XDG_DATA_HOME=" + dataHome().string(), "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (auto& v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        pid_t child = 0;
        if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return -1;
        int status = 0;
        ::waitpid(child, &status, 0);
        // An end by a signal has no exit status and gives -1, the same as a failed start.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::optional<UpdateInstallResult> result() const
    {
        try {
            return UpdateInstallResult::fromJson(UpdateJSON::decode(UpdateTestFolder::contents(exchange() / "install-result.json")));
        } catch (const std::exception&) {
            // fallback: no result written, or none that reads: the tests expect none.
            return std::nullopt;
        }
    }

    // Looks beside the app for hidden folders with the updater's prefix; one that is still there
    // means the install was not cleaned up.
    bool workFolderLeft() const
    {
        for (const auto& entry : fs::directory_iterator(folder / "Applications")) {
            if (entry.path().filename().string().starts_with(".tarvik-update-"))
                return true;
        }
        return false;
    }

    UpdateTestFolder folder;
    // The helper checks the documents against the system clock, so they are dated now.
    UpdateTestRelease release {Date::systemNow()};
};

// The road of one update: the signed feed and archive served by the local backend, checked and
// downloaded by the app's downloader and verifier, handed off at quit, installed by the real helper
// program, relaunched, confirmed and committed.
TEST_F(UpdaterHelperTest, AnUpdateFromTheFeedIsInstalledRelaunchedAndCommitted)
{
    makeBuild(target(), oldVersion);
    // The new build has a parent folder of its own, because that whole folder is zipped on the
    // next line.
    makeBuild(folder / "build" / "tarvik.app", newVersion);
    const std::string archive = UpdateTestRelease::zip(folder / "build");

    localbackend::LocalBackend backend;
    auto& feed = backend.get<localbackend::LocalUpdateFeed>();
    const QString archivePath = feed.publishArchive("tarvik-2.15.0.zip", QByteArray::fromStdString(archive));
    // The archive is published first, since the release entry is made with its URL.
    const auto published = release.release(newVersion, archive, backend.url(archivePath).toString().toStdString());
    const Data keysetBytes = release.keysetDocument();
    feed.publishDocument("stable", "keyset.json", QByteArray::fromStdString(std::string(keysetBytes.begin(), keysetBytes.end())));
    const Data manifest = release.releaseDocument({published});
    feed.publishDocument("stable", "release.json", QByteArray::fromStdString(std::string(manifest.begin(), manifest.end())));

    // The app's side: fetch, verify, choose, download and stage.
    auto store = std::make_shared<UpdateStore>(exchange());
    store->prepare();
    // The backend's own certificate authority is handed to the downloader, so its connections can
    // be verified without touching the system's certificates.
    QFile ca(QString::fromStdString(backend.caFile().string()));
    ca.open(QIODevice::ReadOnly);
    ManualScheduler scheduler;
    UpdateDownloader downloader(store, UpdateTransportPolicy {}, {QSslCertificate::fromData(ca.readAll(), QSsl::Pem), 60}, scheduler);
    const auto url = [&](const char* name) { return *UpdateURL::parse(backend.url(QString("updates/stable/") + name).toString().toStdString()); };
    const Data keysetDocument = await(downloader.fetchDocument(url("keyset.json"), UpdateDownloader::documentLimit));
    const Data releaseDocument = await(downloader.fetchDocument(url("release.json"), UpdateDownloader::documentLimit));
    const UpdateVerifier verifier {release.feed.roots(), "stable", Date::systemNow()};
    // The order matters: the keyset is checked first, against the stored trust state, and the
    // release is then checked with that keyset. The state that results is saved for the next
    // check.
    const auto keyset = verifier.verifyKeyset(keysetDocument, store->loadTrustState());
    const auto verified = verifier.verifyRelease(releaseDocument, keyset);
    store->saveTrustState(verified.state);
    // The host claims the old version, and the same identifier and team as the signed builds, so
    // the published release counts as an update for it.
    UpdateHost host {std::string(UpdateHost::currentPlatform()), std::string(UpdateHost::currentArchitecture()), oldVersion, UpdateHost::currentOSVersion(), {"velmora.app", "T3AM", std::nullopt, std::nullopt}, 1, "mac-app-zip"};
    const auto chosen = UpdateSelection::best(verified.manifest, host);
    ASSERT_TRUE(chosen);
    const fs::path staged = await(downloader.download(chosen->artifact));
    // The record keeps both documents as they were fetched, beside the choice made from them and
    // the name of the staged file.
    const UpdateReadyRecord ready {*chosen, staged.filename().string(), keysetDocument, releaseDocument, Date::systemNow(), std::nullopt};
    store->saveReadyRecord(ready);

    // At quit: the request and the hand-off file, then the helper started with it.
    ASSERT_TRUE(InstallHandoff::writeRequest(*store, InstallHandoff::request(ready, ::getpid(), true, Date::systemNow())));
    // The request above names this test's process as the requester. It stays alive throughout, but
    // its program lies outside the target, so the helper does not take it for the running app.
    const auto handoff = InstallHandoff::writeHandoff(*store);
    ASSERT_TRUE(handoff);
    // The helper joins its worker before it exits, so the checks below read the final state.
    EXPECT_EQ(runHelper(helperIn(target()), {handoff->string()}), 0);

    // The version is read from the app folder itself, so this shows the swap and not just what the
    // helper reported.
    const auto installed = InstallTransaction::bundleInfo(target());
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->version, newVersion);
    EXPECT_TRUE(SignedManifest::isValidlySigned(target(), "T3AM", "velmora.app", release.anchor.publicKey()));
    const auto outcome = result();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, Status::installed);
    EXPECT_EQ(outcome->version, newVersion);
    // The relaunched build confirmed its start, so the backup is gone and the journal committed.
    EXPECT_FALSE(outcome->backupRetained);
    EXPECT_FALSE(workFolderLeft());
    // The journal lies in the state folder the helper forms from the data home, "tarvik Updater"
    // and the bundle identifier.
    const auto journal = InstallJournal::fromJson(
        UpdateJSON::decode(UpdateTestFolder::contents(dataHome() / "tarvik Updater" / "velmora.app" / "journal.json")));
    EXPECT_EQ(journal.phase, InstallJournal::Phase::committed);
    EXPECT_EQ(InstallHandoff::previousLaunchVersion(*store), newVersion);
    // The request is used up, so a later plain start finds nothing to repeat.
    EXPECT_FALSE(fs::exists(exchange() / "install-request.json"));
    // The hand-off named the app's data folder, kept for later plain starts.
    EXPECT_EQ(UpdateTestFolder::contents(dataHome() / "tarvik Updater" / "velmora.app" / "container.txt"),
              (dataHome() / "tarvik").string());
}

// The same helper runs twice, first from a wrong place and then from the right one, to show that
// its place alone decides whether it acts.
TEST_F(UpdaterHelperTest, AHelperOutsideAnAppFolderTouchesNothing)
{
    makeBuild(target(), oldVersion);
    fs::create_directories(folder / "elsewhere");
    // The bundle is copied with its settings, so the helper still finds its keys and identifier
    // and stops only at the check of where it lies.
    fs::copy(target() / "Contents" / "Helpers" / "tarvik Updater.app", folder / "elsewhere" / "tarvik Updater.app",
             fs::copy_options::recursive);
    fs::create_directories(exchange());
    // This is valid JSON without a request's fields, so it can be refused but not carried out.
    UpdateTestFolder::put(exchange() / "install-request.json", "{}");
    EXPECT_EQ(runHelper(folder / "elsewhere" / "tarvik Updater.app" / "Contents" / "MacOS" / "tarvik-updater", {}), 0);
    EXPECT_TRUE(fs::exists(exchange() / "install-request.json"));
    // The state folder would be made when the data folder is remembered, a step that comes after
    // the check of the helper's place.
    EXPECT_FALSE(fs::exists(dataHome() / "tarvik Updater"));

    // Inside the app, a plain start settles what there is and answers the unreadable request.
    EXPECT_EQ(runHelper(helperIn(target()), {}), 0);
    // A refused request is removed as well, and the reason goes into the result file.
    EXPECT_FALSE(fs::exists(exchange() / "install-request.json"));
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->reason, UpdateInstallResult::Reason::requestInvalid);
}

TEST(UpdaterHelperArguments, TheHandOffIsTheFirstArgumentBesidesTheContainer)
{
    EXPECT_EQ(UpdaterHelper::handoff({}), std::nullopt);
    // The folder after the flag is skipped, and the last argument is ignored because the search
    // ends at the first match.
    EXPECT_EQ(UpdaterHelper::handoff({"--container", "/d", "/d/tarvik Updates/updater.tarvikhandoff", "/other"}),
              fs::path("/d/tarvik Updates/updater.tarvikhandoff"));
    // The flag without its folder must not be taken for the file.
    EXPECT_EQ(UpdaterHelper::handoff({"--container"}), std::nullopt);
}

TEST(UpdaterHelperProcesses, OnlyAProgramInTheTargetsMacOSFolderCountsAsTheAppRunning)
{
    const UpdateTestFolder folder;
    const fs::path app = folder / "tarvik.app";
    // A sibling whose name merely begins with "MacOS" does not count.
    for (const char* place : {"MacOS", "MacOSX"}) {
        fs::create_directories(app / "Contents" / place);
        // A copied binary is used and not a script, so the process's exe link names the copy
        // inside the app folder.
        fs::copy_file("/usr/bin/sleep", app / "Contents" / place / "tarvik");
    }
    const auto start = [](const fs::path& program) {
        // posix_spawn takes pointers to writable characters, hence the local strings.
        std::string path = program.string();
        std::string seconds = "120";
        char* argv[] = {path.data(), seconds.data(), nullptr};
        pid_t child = 0;
        EXPECT_EQ(::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ), 0);
        return child;
    };
    // Waiting after the kill reaps the child, so the process is gone for certain when the last
    // check looks for it.
    const auto stop = [](pid_t child) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    };

    const pid_t sibling = start(app / "Contents" / "MacOSX" / "tarvik");
    // Being named as the requester does not help a live process whose program lies in the wrong
    // folder.
    EXPECT_FALSE(UpdaterHelper::isRunning(app, sibling, 0));
    EXPECT_FALSE(UpdaterHelper::isRunning(app, std::nullopt, 0));
    const pid_t running = start(app / "Contents" / "MacOS" / "tarvik");
    // The same id is passed as requester and as exception: the exception holds only for the walk
    // through /proc, so the answer is still true.
    EXPECT_TRUE(UpdaterHelper::isRunning(app, running, running));
    EXPECT_TRUE(UpdaterHelper::isRunning(app, std::nullopt, 0));
    // With no requester named, the exception hides the one process that would match.
    EXPECT_FALSE(UpdaterHelper::isRunning(app, std::nullopt, running));
    EXPECT_FALSE(UpdaterHelper::isRunning(folder / "other.app", std::nullopt, 0));
    stop(running);
    stop(sibling);
    EXPECT_FALSE(UpdaterHelper::isRunning(app, std::nullopt, 0));
}

// Walks the sources in their order of rank, hand-off, argument, remembered folder and fallback, by
// spoiling one after another. The steps build on each other: the remembered file written midway
// serves the later checks.
TEST(AppDataFolderTest, CandidatesAreTakenInOrderWhenTheyHoldARealUpdateFolder)
{
    const UpdateTestFolder folder;
    const fs::path state = folder / "state";
    const fs::path a = folder / "a";
    const fs::path b = folder / "b";
    fs::create_directories(a / "tarvik Updates");
    fs::create_directories(b / "tarvik Updates");
    // The file is never created; `resolve` goes by the path and the folder around it.
    const fs::path handoffA = a / "tarvik Updates" / "updater.tarvikhandoff";
    using AppDataFolder::Resolution;
    using Source = AppDataFolder::Source;

    // Both name a usable folder here, and the hand-off wins.
    EXPECT_EQ(AppDataFolder::resolve(handoffA, {"--container", b.string()}, folder / "fallback", state), (Resolution {a, Source::handoff}));
    EXPECT_EQ(AppDataFolder::resolve(std::nullopt, {"--container", b.string()}, folder / "fallback", state),
              (Resolution {b, Source::argument}));
    // A hand-off file that is not in a "tarvik Updates" folder names nothing.
    EXPECT_EQ(AppDataFolder::resolve(a / "updater.tarvikhandoff", {}, folder / "fallback", state),
              (Resolution {folder / "fallback", Source::bundleID}));

    // Remembered from a hand-off, with a line break after it.
    AppDataFolder::remember({a, Source::handoff}, state);
    // The file is written over with a line break at its end, which must not become part of the
    // path.
    UpdateTestFolder::put(state / "container.txt", a.string() + "\n");
    // A flag without a folder names nothing, so the remembered folder is next.
    EXPECT_EQ(AppDataFolder::resolve(std::nullopt, {"--container"}, folder / "fallback", state), (Resolution {a, Source::remembered}));

    // A folder reached through a link, or without a real update folder, is refused.
    fs::create_directory_symlink(b, folder / "link");
    // The link leads to a folder that was accepted under its real path above, so it is the link
    // that is refused.
    EXPECT_EQ(AppDataFolder::resolve(std::nullopt, {"--container", (folder / "link").string()}, folder / "fallback", state).source,
              Source::remembered);
    fs::remove_all(a / "tarvik Updates");
    fs::create_directory_symlink(b / "tarvik Updates", a / "tarvik Updates");
    // The remembered folder now holds only a link in place of its update folder and drops out. The
    // fallback is taken although it was never created.
    EXPECT_EQ(AppDataFolder::resolve(std::nullopt, {}, folder / "fallback", state), (Resolution {folder / "fallback", Source::bundleID}));

    // Only what a hand-off or an argument named is remembered.
    AppDataFolder::remember({b, Source::bundleID}, state);
    // The line break is still there, so the file was not rewritten at all.
    EXPECT_EQ(UpdateTestFolder::contents(state / "container.txt"), a.string() + "\n");
    AppDataFolder::remember({b, Source::argument}, state);
    // A folder named by an argument replaces the old one, written without a line break.
    EXPECT_EQ(UpdateTestFolder::contents(state / "container.txt"), b.string());
}

} // namespace
} // namespace tarvik
