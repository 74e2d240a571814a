/*
 * Runs UpdateStore against real files in a test folder and checks both what its methods return and
 * what they leave on disk. Damaged input is planted with UpdateTestFolder::put, past the store's
 * own writing, and then read back through the store. The fixture's store starts without its root
 * folder, so a test calls prepare or relies on a save to make it. The UpdateStoreNames tests need
 * no fixture because they call static functions only.
 */
#include "updates/exchange/UpdateStore.h"

#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateTrustError.h"
#include "updates/testing/UpdateTestFeed.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Lower-case hex of the right length, so isArtifactFileName accepts it. The two digests differ
// from the first character, so a prefix match on one never catches the other.
const std::string digest(64, 'a');
const std::string otherDigest(64, 'b');
// A fixed time makes the ages in the rejection test exact.
const Date now = UpdateJSON::parseDate("2026-10-09T12:00:00Z");

// The release always carries `digest`, so a test makes a mismatched record by changing the file
// name alone.
UpdateReadyRecord readyRecord(std::string fileName)
{
    UpdateRelease release = UpdateTestFeed::release();
    release.artifact.sha256 = digest;
    return {release, std::move(fileName), Data {1, 2}, Data {3}, now, std::nullopt};
}

UpdateInstallResult installResult(std::string nonce = "N-1")
{
    return {std::move(nonce), UpdateInstallResult::Status::installed, UpdateInstallResult::Reason::none,
            UpdateVersion::parse("2.14.0+317"), now, true};
}

// `folder` must be declared before `store`, whose initializer uses it; members are initialized in
// declaration order.
class UpdateStoreTest : public ::testing::Test {
protected:
    UpdateTestFolder folder;
    UpdateStore store {folder / "tarvik Updates"};
};

TEST_F(UpdateStoreTest, TrustStateIsEmptyOnlyWhenProvablyAbsent)
{
    // No folder at all, nor its parents.
    EXPECT_EQ(UpdateStore(folder / "a" / "b" / "c").loadTrustState(), UpdateTrustState {});
    // The folder now exists but holds no trust.json, so absence is proved by listing the root
    // itself rather than by climbing to a parent.
    store.prepare();
    EXPECT_EQ(store.loadTrustState(), UpdateTrustState {});

    UpdateTrustState state;
    state.keysetVersion = 3;
    state.keysetEnvelope = Data {9, 8, 7};
    state.revokedKeyIDs = {"k1"};
    store.saveTrustState(state);
    EXPECT_EQ(store.loadTrustState(), state);

    UpdateTestFolder::put(store.root() / "trust.json", "{not json");
    // Caught by hand because the kind matters as well as the type, and EXPECT_THROW checks only
    // the type.
    try {
        store.loadTrustState();
        FAIL() << "a damaged trust state was used";
    } catch (const UpdateTrustError& error) {
        EXPECT_EQ(error.kind(), UpdateTrustError::Kind::unreadableState);
    }
}

// The folder keeps downloaded archives and the trust state: 0700 whatever the umask, its
// sub-folders and a folder a write makes as well.
TEST_F(UpdateStoreTest, FoldersAreTheRidersOnly)
{
    // Under this umask a plain mkdir with mode 0777 gives 0755, so a result of 0700 has to come
    // from the store. The umask belongs to the whole process, hence the restore at the end.
    const mode_t previous = ::umask(022);
    store.prepare();
    // The mask keeps the nine rwx bits, so a set-group-ID bit inherited from a parent folder does
    // not spoil the comparison.
    const auto modeOf = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    EXPECT_EQ(modeOf(store.root()), fs::perms::owner_all);
    EXPECT_EQ(modeOf(store.downloadsDirectory()), fs::perms::owner_all);
    EXPECT_EQ(modeOf(store.readyDirectory()), fs::perms::owner_all);
    // This store is never prepared: write alone has to create both the root and "inside" with the
    // narrow mode.
    UpdateStore fresh(folder / "fresh" / "tarvik Updates");
    fresh.write(std::string_view("x"), fresh.root() / "inside" / "record.json");
    EXPECT_EQ(modeOf(fresh.root()), fs::perms::owner_all);
    EXPECT_EQ(modeOf(fresh.root() / "inside"), fs::perms::owner_all);
    ::umask(previous);
}

TEST_F(UpdateStoreTest, IsAbsentOfAFileInAFile)
{
    UpdateTestFolder::put(folder / "file", "x");
    EXPECT_FALSE(UpdateStore::isAbsent(folder / "file"));
    EXPECT_TRUE(UpdateStore::isAbsent(folder / "missing"));
    // "file" exists but cannot be listed as a folder: its parent lists it, so nothing is absent.
    EXPECT_FALSE(UpdateStore::isAbsent(folder / "file" / "trust.json"));
    // The root has no parent that could list it, so its absence cannot be proved.
    EXPECT_FALSE(UpdateStore::isAbsent("/"));
}

TEST_F(UpdateStoreTest, ReadyRecordOnlyWithItsOwnDigestAsName)
{
    store.prepare();
    EXPECT_FALSE(store.loadReadyRecord());
    const auto good = readyRecord(digest + ".zip");
    store.saveReadyRecord(good);
    EXPECT_EQ(store.loadReadyRecord(), good);
    EXPECT_EQ(store.readyArtifactURL(good), store.readyDirectory() / (digest + ".zip"));

    // Each name breaks one rule: a path before the digest, upper case where the record's digest is
    // lower case, a suffix that is not allowed, and a well-formed digest that belongs to another
    // archive.
    for (const std::string& name : {"../" + digest + ".zip", std::string(64, 'A') + ".zip", digest + ".tar", otherDigest + ".zip"}) {
        SCOPED_TRACE(name);
        store.saveReadyRecord(readyRecord(name));
        EXPECT_FALSE(store.loadReadyRecord());
        // A refused record stays on disk.
        EXPECT_TRUE(fs::exists(store.root() / "ready.json"));
    }
    store.saveReadyRecord(readyRecord(digest + ".msix"));
    EXPECT_TRUE(store.loadReadyRecord());
    store.forgetReadyRecord();
    EXPECT_FALSE(store.loadReadyRecord());
}

TEST_F(UpdateStoreTest, ClearAndPruneTidyTheFolders)
{
    store.clearReady(); // nothing there: no failure
    store.prepare();
    store.saveReadyRecord(readyRecord(digest + ".zip"));
    for (const auto& name : {digest + ".zip", otherDigest + ".zip"})
        UpdateTestFolder::put(store.readyDirectory() / name, "z");
    for (const auto& name : {digest + ".part", digest + ".json", otherDigest + ".part", otherDigest + ".json"})
        UpdateTestFolder::put(store.downloadsDirectory() / name, "p");

    // Names beginning with the 64 "a" characters stay, whatever their suffix; those beginning with
    // "b" go from both folders.
    store.prune(digest);
    EXPECT_TRUE(fs::exists(store.readyDirectory() / (digest + ".zip")));
    EXPECT_TRUE(fs::exists(store.downloadsDirectory() / (digest + ".part")));
    EXPECT_TRUE(fs::exists(store.downloadsDirectory() / (digest + ".json")));
    EXPECT_FALSE(fs::exists(store.readyDirectory() / (otherDigest + ".zip")));
    EXPECT_FALSE(fs::exists(store.downloadsDirectory() / (otherDigest + ".part")));
    EXPECT_FALSE(fs::exists(store.downloadsDirectory() / (otherDigest + ".json")));

    store.clearReady();
    EXPECT_FALSE(store.loadReadyRecord());
    // is_empty throws for a missing path, so these two lines also check that clearReady empties
    // the folders without removing them.
    EXPECT_TRUE(fs::is_empty(store.readyDirectory()));
    EXPECT_TRUE(fs::is_empty(store.downloadsDirectory()));
}

TEST_F(UpdateStoreTest, RejectionsAgeOutAndKeepTheLatestTwenty)
{
    // Seven days of 86400 seconds.
    const double week = 604800;
    EXPECT_FALSE(store.rejection(digest, now, week));
    // Eight days are 691200 seconds, past the week, so the entry is stored but no longer current.
    store.reject(digest, "digestMismatch", now.addingSeconds(-8 * 86400));
    EXPECT_FALSE(store.rejection(digest, now, week));
    // Six days are 518400 seconds, within the week. The new problem text shows that the older
    // entry for this digest was replaced.
    store.reject(digest, "sizeMismatch", now.addingSeconds(-6 * 86400));
    ASSERT_TRUE(store.rejection(digest, now, week));
    EXPECT_EQ(store.rejection(digest, now, week)->problem, "sizeMismatch");
    store.reject(otherDigest, "verification", now.addingSeconds(86400));
    EXPECT_TRUE(store.rejection(otherDigest, now, week)); // dated tomorrow: current

    // Rejected again, the first digest moves to the end; 20 more distinct ones push out the oldest.
    store.reject(digest, "again", now);
    const auto listed = [&] { return UpdateJSON::decode(UpdateTestFolder::contents(store.root() / "rejected.json")); };
    // `digest` was rejected three times and `otherDigest` once, which leaves one entry for each.
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed().back()["sha256"], digest);
    // The last two characters run from "a0" to "b8", giving 19 distinct names of 64 characters.
    // With the two already listed that makes 21, so one entry has to go.
    for (int i = 0; i < 19; ++i)
        store.reject(std::string(62, 'c') + char('a' + i / 10) + char('0' + i % 10), "p", now);
    EXPECT_EQ(listed().size(), 20u);
    // `otherDigest` was at the front, because rejecting `digest` again had moved that one behind
    // it. Without the move, `digest` would have been dropped instead.
    EXPECT_FALSE(store.rejection(otherDigest, now, week));
    EXPECT_TRUE(store.rejection(digest, now, week));

    // An unreadable list is replaced.
    UpdateTestFolder::put(store.root() / "rejected.json", "[");
    // "[" does not decode, so the list is read as empty and this entry becomes the only one.
    store.reject(digest, "fresh", now);
    EXPECT_EQ(listed().size(), 1u);
}

TEST_F(UpdateStoreTest, InstallResultReadsWithinItsLimit)
{
    EXPECT_FALSE(store.loadInstallResult());
    auto result = installResult();
    // A result without a version has to survive the round trip too.
    result.version.reset();
    store.saveInstallResult(result);
    EXPECT_EQ(store.loadInstallResult(), result);

    // Padding the record with spaces to the limit, and one byte past it.
    const std::string text = UpdateJSON::encode(installResult().toJson());
    // JSON allows trailing white space, so the padding changes only the length: exactly 65535
    // bytes still reads, and the 65536 bytes written next do not.
    UpdateTestFolder::put(store.installResultURL(), text + std::string(UpdateStore::installResultLimit - text.size(), ' '));
    EXPECT_EQ(store.loadInstallResult(), installResult());
    UpdateTestFolder::put(store.installResultURL(), text + std::string(UpdateStore::installResultLimit + 1 - text.size(), ' '));
    EXPECT_FALSE(store.loadInstallResult());

    Json json = installResult().toJson();
    // The JSON is well formed but the reason is no known value, so the failure comes from fromJson
    // rather than from the decoder.
    json["reason"] = "cosmicRay";
    UpdateTestFolder::put(store.installResultURL(), UpdateJSON::encode(json));
    EXPECT_FALSE(store.loadInstallResult());

    store.clearInstallResult();
    EXPECT_FALSE(fs::exists(store.installResultURL()));
}

// A record that does not read is set aside once, with its words in the update log, so the launches
// after it neither read it again nor say so again.
TEST_F(UpdateStoreTest, AnUnreadableInstallResultIsSetAsideOnce)
{
    std::vector<std::string> lines;
    UpdateLog::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    UpdateTestFolder::put(store.installResultURL(), "\x7f garbage {");
    EXPECT_FALSE(store.loadInstallResult());
    EXPECT_FALSE(fs::exists(store.installResultURL()));
    std::vector<fs::path> aside;
    // Found by prefix, because the end of the name is chosen by DamagedFiles::setAside.
    for (const auto& entry : fs::directory_iterator(store.root()))
        if (entry.path().filename().string().starts_with("install-result.json.damaged-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("\"install-result.json\" could not be read (")) << lines[0];
    EXPECT_NE(lines[0].find("set aside as \"" + aside[0].filename().string() + "\""), std::string::npos) << lines[0];

    // The damaged file has left its place, so both calls now find it missing, which logs nothing.
    // unreportedInstallResult reads through loadInstallResult and so behaves the same.
    EXPECT_FALSE(store.loadInstallResult());
    EXPECT_FALSE(store.unreportedInstallResult());
    EXPECT_EQ(lines.size(), 1u) << "said once";
    // Setting the damaged file aside leaves the usual name free for the next result.
    store.saveInstallResult(installResult());
    EXPECT_EQ(store.loadInstallResult(), installResult());
    // The sink holds a reference to the local `lines`, so the log must not keep it beyond this
    // test.
    UpdateLog::setSink(nullptr);
}

TEST_F(UpdateStoreTest, InstallResultRecordKeys)
{
    // Checked as decoded text because these keys and words are the file format shared with the
    // helper; renaming one would stop existing records from being read.
    const Json json = UpdateJSON::decode(UpdateJSON::encode(installResult().toJson()));
    EXPECT_EQ(json["status"], "installed");
    EXPECT_EQ(json["reason"], "none");
    EXPECT_EQ(json["version"], "2.14.0+317");
    EXPECT_EQ(json["finishedAt"], "2026-10-09T12:00:00Z");
    EXPECT_EQ(json["backupRetained"], true);
    EXPECT_EQ(json["nonce"], "N-1");
}

TEST_F(UpdateStoreTest, AResultIsUnreportedUntilItsNonceIsMarked)
{
    store.saveInstallResult(installResult("N-1"));
    ASSERT_TRUE(store.unreportedInstallResult());
    // Only the nonce is stored, so an equal result built anew marks the saved one.
    store.markInstallResultReported(installResult("N-1"));
    EXPECT_EQ(UpdateTestFolder::contents(store.root() / "install-result-reported.txt"), "N-1");
    EXPECT_FALSE(store.unreportedInstallResult());
    // Saving leaves the reported marker alone. It still holds "N-1", which differs from "N-2", so
    // the new result is unreported.
    store.saveInstallResult(installResult("N-2"));
    EXPECT_TRUE(store.unreportedInstallResult());
}

TEST_F(UpdateStoreTest, WriteReplacesTheFileAndMakesItsFolder)
{
    const auto target = store.root() / "deep" / "file.txt";
    store.write(std::string_view("one"), target);
    store.write(std::string_view("two"), target);
    EXPECT_EQ(UpdateTestFolder::contents(target), "two");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST(UpdateStoreNames, ArtifactFileNames)
{
    // Refused in turn: an upper-case suffix, no suffix, an upper-case digest, a digest with a
    // character outside hex, and a name that starts with another digest. In the third and fourth
    // of these the name does match its digest, so only the digest's own form can refuse it.
    struct Case {
        std::string name;
        std::string sha256;
        bool accepted;
    } cases[] = {
        {digest + ".zip", digest, true},
        {digest + ".msix", digest, true},
        {digest + ".ZIP", digest, false},
        {digest, digest, false},
        {std::string(64, 'A') + ".zip", std::string(64, 'A'), false},
        {std::string(63, 'a') + "g.zip", std::string(63, 'a') + "g", false},
        {otherDigest + ".zip", digest, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateStore::isArtifactFileName(c.name, c.sha256), c.accepted) << c.name;
}

TEST(UpdateStoreNames, DefaultRootIsInTheAppsDataFolder)
{
    // Reads the real environment. The parent is "tarvik" only when XDG_DATA_HOME or HOME holds an
    // absolute path; the temporary-folder fallback has no such level.
    const auto root = UpdateStore::defaultRoot();
    EXPECT_EQ(root.filename(), "tarvik Updates");
    EXPECT_EQ(root.parent_path().filename(), "tarvik");
}

} // namespace
} // namespace tarvik
