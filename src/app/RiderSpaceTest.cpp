/*
 * Exercises rider spaces on real files in a temporary folder and on a keychain held in memory. The
 * fixture redirects the settings location by an environment variable, so suites opened by name end
 * up in that folder as well. Tests of erase follow one pattern: they fill the places of several
 * owners, erase one space, then check both what went and what stayed. The keychain is wrapped in
 * the caching store as in the app, and tests look at the map underneath as well as through the
 * cache.
 */
#include "app/RiderSpace.h"

#include "app/RiderSpaceError.h"
#include "storage/CachedSecureStringStore.h"
#include "storage/ListableSecureStringStore.h"
#include "storage/ScopedSecureStringStore.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/SecureStoreError.h"
#include "ride/courses/CustomCourses.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// The keychain stand-in: a map that can list its keys and count the removals asked of it.
class MemoryKeychain final : public ListableSecureStringStore {
public:
    // Public, so tests can see the full key names beneath the scoped view and the cache. The
    // transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> items;
    bool failRemovals = false;

    std::optional<std::string> read(std::string_view key) override
    {
        auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional(it->second);
    }
    void write(std::string_view key, std::string_view value) override { items.insert_or_assign(std::string(key), std::string(value)); }
    void remove(std::string_view key) override
    {
        // Thrown before the lookup, so the item stays and even the removal of an absent key fails.
        if (failRemovals)
            throw SecureStoreError::keychain(-25308);
        // Removing an absent key is no error, which erase depends on when a space is empty or
        // erased a second time.
        if (auto it = items.find(key); it != items.end())
            items.erase(it);
    }
    std::vector<std::string> allKeys() override
    {
        // A copy of the names, so the caller may remove items while going through it.
        std::vector<std::string> keys;
        for (const auto& [key, value] : items)
            keys.push_back(key);
        return keys;
    }
};

// A key-value store whose reads fail.

void writeFile(const fs::path& file, const std::string& text = "x")
{
    // Creates missing parent folders, which lets tests name a deep path directly. The default text
    // gives the file one byte.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Each test gets a folder, a keychain and a cache of its own, and the environment is put back
// afterwards.
class RiderSpaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::path(testing::TempDir()) / "tarvik-rider-space-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // buffer, and the pattern holds the real path from here on.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        support = root / "data" / "tarvik";
        fs::create_directories(support);
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            previousConfig = old;
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        keychain = std::make_shared<MemoryKeychain>();
        // Both layers are kept at hand: tests write through the cache and inspect the keychain
        // below it.
        cached = std::make_shared<CachedSecureStringStore>(keychain, false);
        folders = RiderSpace::Folders {support, std::nullopt, std::nullopt};
    }
    void TearDown() override
    {
        // A variable that was not set before is unset again, not left as an empty one.
        if (previousConfig)
            setenv("XDG_CONFIG_HOME", previousConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        // The error code keeps a failed cleanup from throwing out of the teardown.
        fs::remove_all(root, ec);
    }

    // Where a suite opened by name puts its file under the redirected configuration folder.
    fs::path suiteFile(const std::string& name) const { return root / "config" / "tarvik" / (name + ".sqlite"); }

    RiderSpace riderSpace(std::string_view id) { return RiderSpace::forRider(id, cached, folders); }

    // A standard domain of this test's own.
    std::shared_ptr<UserDefaultsKeyValueStore> standardDomain()
    {
        // Each call opens the same file anew, so two calls in one test share their stored keys.
        return std::make_shared<UserDefaultsKeyValueStore>(root / "config" / "tarvik" / "app.tarvik.sqlite");
    }

    fs::path root;
    fs::path support;
    std::optional<std::string> previousConfig;
    std::shared_ptr<MemoryKeychain> keychain;
    std::shared_ptr<CachedSecureStringStore> cached;
    RiderSpace::Folders folders;
};

TEST_F(RiderSpaceTest, CleanIdsAreKeptAndCleanedOnesCarryADigestOfTheRawId)
{
    // The digests are written out because the result names stored data: a change in the cleaning
    // or the digest would make an existing rider's suite, keychain items and folder unreachable.
    const std::pair<std::string, std::string> cases[] = {
        {"abc-DEF_123", "abc-DEF_123"},
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", "3F2504E0-4F89-11D3-9A0C-0305E82C3301"},
        {"Z\u00fcrich", "Z\u00fcrich"},
        {"\u6771\u4eac\u0663", "\u6771\u4eac\u0663"}, // Unicode letters and numbers count
        {"a.b", "a_b-2e7336dc8eba87ef"},
        {"a/b", "a_b-c14cddc033f64b9d"},
    };
    for (const auto& [id, cleaned] : cases)
        EXPECT_EQ(RiderSpace::cleanedID(id), cleaned) << id;

    // Replaced: dots, slashes, blanks, symbols, control characters and invalid UTF-8.
    for (const std::string& id : std::vector<std::string> {"..", "/", " a", "a@b.c", "a\u2603", std::string("a\0b", 3), "a\xff"}) {
        const auto cleaned = RiderSpace::cleanedID(id);
        // A digest suffix consists of "-" and hexadecimal digits, so none of these characters can
        // come in through it either.
        EXPECT_EQ(cleaned.find_first_of("./ @\xff"), std::string::npos) << cleaned;
        EXPECT_EQ(cleaned.find('\0'), std::string::npos) << cleaned;
        EXPECT_TRUE(UserDefaultsKeyValueStore::isValidSuiteName(cleaned)) << cleaned;
        // A space is made again from the id whenever it is needed, so the same id must give the
        // same name each time.
        EXPECT_EQ(RiderSpace::cleanedID(id), cleaned) << "stable";
    }
}

TEST_F(RiderSpaceTest, IdsThatCleanAlikeGetSpacesOfTheirOwn)
{
    // All five clean to "a_b". Four of them get a digest of their raw id, and "a_b" keeps its
    // plain name.
    const std::string ids[] = {"a.b", "a/b", "a_b", "a b", "a@b"};
    std::set<std::string> suites, prefixes, directories;
    for (const auto& id : ids) {
        auto space = riderSpace(id);
        suites.insert(*space.suiteName);
        // The space exposes only the general store type, so the cast is needed to get at the
        // prefix.
        prefixes.insert(std::dynamic_pointer_cast<ScopedSecureStringStore>(space.secure)->prefix());
        directories.insert(space.directory->string());
    }
    // A set drops duplicates, so its size equals the number of ids only when no two share a name.
    EXPECT_EQ(suites.size(), std::size(ids));
    EXPECT_EQ(prefixes.size(), std::size(ids));
    EXPECT_EQ(directories.size(), std::size(ids));
}

TEST_F(RiderSpaceTest, EmptyAndOverlongIdsHaveNoSpace)
{
    // Three ways to fail: no id, a clean id over the limit of 234 bytes, and 230 dots, which would
    // fit if the digest did not bring them to 247 bytes.
    for (std::string id : {std::string(), std::string(300, 'a'), std::string(230, '.')}) {
        // Written as try and catch because the kind of the error is checked, not just its type.
        try {
            riderSpace(id);
            ADD_FAILURE() << "space made for an id of " << id.size() << " bytes";
        } catch (const RiderSpaceError& error) {
            EXPECT_EQ(error.kind(), RiderSpaceError::Kind::unusableRiderID);
        }
    }
    // The longest id whose suite file name still fits.
    EXPECT_NO_THROW(riderSpace(std::string(234, 'a')));
}

TEST_F(RiderSpaceTest, ARidersPlacesAreNamedAfterTheCleanedId)
{
    auto space = riderSpace("u1");
    EXPECT_EQ(space.suiteName, "velmora.rider.u1");
    EXPECT_EQ(space.directory, support / "Riders" / "u1");
    EXPECT_EQ(space.defaults->file(), suiteFile("velmora.rider.u1"));
    EXPECT_EQ(space.store, space.defaults);

    space.secure->write("velmora_session_v1", "session");
    // The raw key is "rider." + "u1" + "." + the key. Finding it in the map also shows that the
    // cache passes writes on.
    EXPECT_EQ(keychain->items.at("rider.u1.velmora_session_v1"), "session");
    space.store->write("k", "v");
    // A second store opened on the same file sees the value, so it reached the file and not just
    // the first store's memory.
    EXPECT_EQ(UserDefaultsKeyValueStore(suiteFile("velmora.rider.u1")).read("k"), "v");

    auto withoutFolder = RiderSpace::forRider("u1", cached, RiderSpace::Folders {});
    EXPECT_FALSE(withoutFolder.directory);

    auto shared = RiderSpace::shared(standardDomain(), cached);
    EXPECT_FALSE(shared.suiteName);
    EXPECT_FALSE(shared.directory);
    // The very same object, with no scoped view around it, so its keys carry no prefix.
    EXPECT_EQ(shared.secure, cached);
    EXPECT_EQ(shared.store, shared.defaults);
}

TEST_F(RiderSpaceTest, KeyListsHaveTheirFixedOrder)
{
    EXPECT_EQ(RiderSpace::secureKeys(), (std::vector<std::string> {"velmora_session_v1", "velmora_sign_in_link_v1"}));
    const auto& keys = RiderSpace::legacyKeys();
    // 55 names written out, 2 made from the providers and 5 from the profile fields. ASSERT stops
    // the test here, before the fixed positions below are read.
    ASSERT_EQ(keys.size(), 62u);
    // A set of the same size shows that no key is listed twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 62u);
    EXPECT_EQ(keys[0], "ftp_history_v1");
    EXPECT_EQ(keys[36], "velmora_sync_v1");
    EXPECT_EQ(keys[37], "ride.intervalAlerts");
    EXPECT_EQ(keys[52], "onboarding.firstRideReadyCard");
    EXPECT_EQ(keys[53], "ride.world.withOthers");
    EXPECT_EQ(keys[54], "ride.world.social");
    EXPECT_EQ(keys[55], "intervals_profile_pulled_v1");
    EXPECT_EQ(keys[56], "trainingpeaks_profile_pulled_v1");
    EXPECT_EQ(keys[57], "intervals_profile_sync_ftp_v1");
    EXPECT_EQ(keys[61], "intervals_profile_sync_zones_v1");
}

TEST_F(RiderSpaceTest, ErasingARiderRemovesOnlyThatRidersPlaces)
{
    auto ana = riderSpace("ana");
    auto bo = riderSpace("bo");
    cached->write("riders_v1", "registry");
    cached->write("install_id_v1", "install");
    for (const auto& key : RiderSpace::secureKeys()) {
        ana.secure->write(key, "ana");
        bo.secure->write(key, "bo");
    }
    // Not one of the two secure keys, so it can only be removed by listing the keychain for the
    // prefix.
    ana.secure->write("strava_token_v1", "token");
    // One usable id with a file, then ids that must do no harm: one that would climb to "x" when
    // joined to a path, one with a dot, one without the "gpx-" start, an empty one and one that
    // has no file.
    ana.store->write("velmora.customCourseIDs", "gpx-aaa,gpx-b/../x,gpx-c.d,zurich,,gpx-missing");
    bo.store->write("velmora.customCourseIDs", "gpx-bbb");
    const auto courses = support / "Courses";
    writeFile(courses / "gpx-aaa.json");
    writeFile(courses / "gpx-bbb.json");
    // The file that "gpx-b/../x" would reach if it were used as a path.
    writeFile(courses / "x.json");
    writeFile(courses / "gpx-c.d.json");
    writeFile(*ana.directory / "velmora_rides.db");
    writeFile(*ana.directory / "nested" / "ride_1.dat");
    writeFile(*bo.directory / "velmora_rides.db");
    writeFile(support / "outside.txt");
    // Lies beside the riders' folders, so it would vanish if the erase took the whole riders
    // folder.
    writeFile(support / "Riders" / "stray.txt");
    writeFile(root / "elsewhere" / "target.txt");
    // A link inside Ana's folder to one outside. Only the link may go; the target file is checked
    // below.
    fs::create_symlink(root / "elsewhere", *ana.directory / "link");

    ana.erase(folders);

    // Keychain: all of Ana's items, and only hers; the cache knows they are gone.
    for (const auto& key : {"velmora_session_v1", "velmora_sign_in_link_v1", "strava_token_v1"}) {
        EXPECT_FALSE(keychain->items.contains(std::string("rider.ana.") + key)) << key;
        // Read through the cache: it would still return the old value if items were removed from
        // the keychain behind its back.
        EXPECT_EQ(ana.secure->read(key), std::nullopt) << key;
    }
    EXPECT_EQ(keychain->items.at("rider.bo.velmora_session_v1"), "bo");
    EXPECT_EQ(keychain->items.at("rider.bo.velmora_sign_in_link_v1"), "bo");
    EXPECT_EQ(keychain->items.at("riders_v1"), "registry");
    EXPECT_EQ(keychain->items.at("install_id_v1"), "install");

    // Settings and folders.
    EXPECT_FALSE(fs::exists(suiteFile("velmora.rider.ana")));
    // The store was opened before the erase and must not go on returning settings of the removed
    // suite.
    EXPECT_EQ(ana.store->read("velmora.customCourseIDs"), std::nullopt);
    EXPECT_EQ(bo.store->read("velmora.customCourseIDs"), "gpx-bbb");
    EXPECT_FALSE(fs::exists(*ana.directory));
    EXPECT_TRUE(fs::exists(*bo.directory / "velmora_rides.db"));
    EXPECT_TRUE(fs::exists(support / "outside.txt"));
    EXPECT_TRUE(fs::exists(support / "Riders" / "stray.txt"));
    EXPECT_TRUE(fs::exists(root / "elsewhere" / "target.txt"));

    // Courses: Ana's own; ids that are not course ids are skipped.
    EXPECT_FALSE(fs::exists(courses / "gpx-aaa.json"));
    // The lookup by name must forget the course as well, not only the file be gone.
    EXPECT_EQ(CustomCourses::name("gpx-aaa", courses), std::nullopt);
    EXPECT_TRUE(fs::exists(courses / "gpx-bbb.json"));
    EXPECT_TRUE(fs::exists(courses / "x.json"));
    EXPECT_TRUE(fs::exists(courses / "gpx-c.d.json"));

    // A second erase finds nothing left to remove and succeeds.
    EXPECT_NO_THROW(ana.erase(folders));
}

TEST_F(RiderSpaceTest, ErasingRemovesTheNamedSuiteNeverTheDomainItFellBackTo)
{
    auto standard = standardDomain();
    standard->write("velmora.analytics.enabled", "true");
    auto rider = riderSpace("cy");
    rider.store->write("k", "v");

    // A space whose settings went to the standard domain still names its own suite.
    RiderSpace fellBack = rider;
    // The suite name and the folder remain those of "cy"; only the two settings stores are
    // swapped. The erase must therefore go by suiteName and not by whatever `defaults` points to.
    fellBack.defaults = standard;
    fellBack.store = standard;
    fellBack.erase(folders);

    EXPECT_FALSE(fs::exists(suiteFile("velmora.rider.cy")));
    EXPECT_EQ(standard->read("velmora.analytics.enabled"), "true");
}

TEST_F(RiderSpaceTest, ErasingTheSharedSpaceRemovesOnlyTheLegacyRidersData)
{
    auto standard = standardDomain();
    // One or more keys from each source: written out in the list, built from a field name, and
    // matched by prefix, the bare prefix included.
    for (const auto& key : {"velmora.analytics.enabled", "ride.world.look", "ftp_history_v1",
                            "intervals_profile_sync_zones_v1", "trainingpeaks_synced_2024", "trainingpeaks_synced_"})
        standard->write(key, "legacy");
    // Keys that must stay. "trainingpeaks_synced" lacks the last underscore and so falls just
    // outside the prefix.
    for (const auto& key : {"velmora.demoDevices", "trainingpeaks_synced", "support_log_cursor_v1"})
        standard->write(key, "app-wide");
    // The first two are to go. The other three share the unscoped keychain and stay, since nothing
    // is listed there by prefix.
    for (const auto& key : {"velmora_session_v1", "velmora_sign_in_link_v1", "riders_v1", "install_id_v1",
                            "rider.ana.velmora_session_v1"})
        cached->write(key, "kept?");

    const auto library = root / "Library";
    const auto documents = root / "Documents";
    const RiderSpace::Folders all {support, library, documents};
    // Three folders with three names each, nine files in all, and every one must go.
    for (const auto& folder : {support, library / "LocalDatabase", documents})
        for (const auto& name : {"velmora_rides.db", "velmora_rides.db-wal", "velmora_rides.db-shm"})
            writeFile(folder / name);
    // Names around the pattern: the first two match, the next three miss at the end or the start,
    // and the last resembles the database without being one of its three names.
    for (const auto& name : {"ride_1.dat", "ride_.dat", "ride_2.dat.bak", "ride_3.data", "my_ride_4.dat",
                             "velmora_rides.db.bak"})
        writeFile(support / name);
    // Both have a matching name in a place that is not searched for ride files: a rider's own
    // folder and the documents folder.
    writeFile(support / "Riders" / "ana" / "ride_5.dat");
    writeFile(documents / "ride_6.dat");

    RiderSpace::shared(standard, cached).erase(all);

    // The whole list is compared, so a legacy key left behind fails the test just as a lost
    // app-wide key does.
    EXPECT_EQ(standard->allKeys(),
              (std::vector<std::string> {"support_log_cursor_v1", "trainingpeaks_synced", "velmora.demoDevices"}));
    EXPECT_FALSE(keychain->items.contains("velmora_session_v1"));
    EXPECT_FALSE(keychain->items.contains("velmora_sign_in_link_v1"));
    for (const auto& key : {"riders_v1", "install_id_v1", "rider.ana.velmora_session_v1"})
        EXPECT_TRUE(keychain->items.contains(key)) << key;

    for (const auto& folder : {support, library / "LocalDatabase", documents})
        for (const auto& name : {"velmora_rides.db", "velmora_rides.db-wal", "velmora_rides.db-shm"})
            EXPECT_FALSE(fs::exists(folder / name)) << (folder / name);
    EXPECT_FALSE(fs::exists(support / "ride_1.dat"));
    EXPECT_FALSE(fs::exists(support / "ride_.dat"));
    for (const auto& name : {"ride_2.dat.bak", "ride_3.data", "my_ride_4.dat", "velmora_rides.db.bak"})
        EXPECT_TRUE(fs::exists(support / name)) << name;
    // Only the top of Application Support holds shared ride files.
    EXPECT_TRUE(fs::exists(support / "Riders" / "ana" / "ride_5.dat"));
    EXPECT_TRUE(fs::exists(documents / "ride_6.dat"));
}

TEST_F(RiderSpaceTest, ErasingTheSharedSpaceWithNothingStoredSucceeds)
{
    writeFile(support / "outside.txt");
    // The settings, keychain and ride files are all missing here, and each removal must accept
    // that.
    EXPECT_NO_THROW(RiderSpace::shared(standardDomain(), cached).erase(folders));
    EXPECT_TRUE(fs::exists(support / "outside.txt"));
    // Nor does a missing data folder or none at all make it fail.
    EXPECT_NO_THROW(RiderSpace::shared(standardDomain(), cached).erase(RiderSpace::Folders {root / "missing"}));
    // With no folders at all, only the keychain and the settings are left to go through.
    EXPECT_NO_THROW(RiderSpace::shared(standardDomain(), cached).erase(RiderSpace::Folders {}));
}

TEST_F(RiderSpaceTest, TheRidersFolderItselfIsNeverErased)
{
    auto space = riderSpace("ana");
    space.secure->write("velmora_session_v1", "kept");
    writeFile(support / "Riders" / "bo" / "velmora_rides.db");
    // The riders folder written in several ways, with a trailing slash, through ".." and with ".",
    // and the data folder itself.
    for (const auto& folder : {support / "Riders", support / "Riders" / "", support / "Riders" / "ana" / "..",
                               support / "Riders" / ".", support}) {
        // A copy, so the folder is the only thing that differs from a sound space.
        RiderSpace damaged = space;
        damaged.directory = folder;
        EXPECT_THROW(damaged.erase(folders), RiderSpaceError) << folder;
    }
    EXPECT_TRUE(fs::exists(support / "Riders" / "bo" / "velmora_rides.db"));
    // The session would be among the first things lost, so finding it shows that the refusal comes
    // before any removal.
    EXPECT_EQ(keychain->items.at("rider.ana.velmora_session_v1"), "kept");
}

TEST_F(RiderSpaceTest, AFailureStopsTheEraseWhereItHappened)
{
    auto space = riderSpace("ana");
    space.store->write("velmora.customCourseIDs", "gpx-aaa");
    space.secure->write("velmora_session_v1", "session");
    writeFile(*space.directory / "velmora_rides.db");

    // A course "file" that cannot be removed: a folder with something in it.
    writeFile(support / "Courses" / "gpx-aaa.json" / "inside");
    // Fails in the first step, while deleting the course. The keychain item and the folder checked
    // next belong to later steps and are untouched.
    EXPECT_THROW(space.erase(folders), Error);
    EXPECT_TRUE(keychain->items.contains("rider.ana.velmora_session_v1"));
    EXPECT_TRUE(fs::exists(*space.directory));
    // Clears the obstacle so that the next erase gets past the courses and fails in the keychain
    // step instead.
    fs::remove_all(support / "Courses");

    keychain->failRemovals = true;
    EXPECT_THROW(space.erase(folders), SecureStoreError);
    // Still readable through the cache, so a removal that failed has not made the cache forget the
    // item.
    EXPECT_EQ(space.secure->read("velmora_session_v1"), "session");
    // The suite and the folder come after the keychain, so both are still complete.
    EXPECT_TRUE(fs::exists(suiteFile("velmora.rider.ana")));
    EXPECT_TRUE(fs::exists(*space.directory));

    keychain->failRemovals = false;
    // The same space is erased again without further preparation and finishes the remaining steps.
    space.erase(folders);
    EXPECT_FALSE(fs::exists(*space.directory));
}

TEST_F(RiderSpaceTest, UnreadableCourseIdsCountAsNone)
{
    auto space = riderSpace("ana");
    writeFile(*space.directory / "velmora_rides.db");
    auto unreadable = std::make_shared<ScriptedKeyValueStore>();
    unreadable->failsReads = true;
    // Only `store` is replaced. The course ids are read from it, while the suite is still removed
    // by its name.
    space.store = unreadable;
    // The failed read is caught inside erase and gives an empty list of courses, so the remaining
    // steps still run.
    EXPECT_NO_THROW(space.erase(folders));
    EXPECT_FALSE(fs::exists(*space.directory));
}

TEST_F(RiderSpaceTest, WithoutAListableKeychainOnlyTheTwoKeysGo)
{
    // This store cannot list its keys, so the search for prefixed items ends without removing
    // anything.
    auto memory = std::make_shared<InMemorySecureStringStore>();
    auto space = RiderSpace::forRider("ana", memory, folders);
    space.secure->write("velmora_session_v1", "s");
    space.secure->write("other_v1", "o");
    space.erase(folders);
    EXPECT_EQ(memory->read("rider.ana.velmora_session_v1"), std::nullopt);
    // Left in place, because without a listing erase knows only the two fixed names.
    EXPECT_EQ(memory->read("rider.ana.other_v1"), "o");
}

} // namespace
} // namespace tarvik
