#include "app/RideStorage.h"

#include "storage/UserDefaultsKeyValueStore.h"
#include "ride/recording/RecordingRide.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Sets the usual desktop umask for one test and puts the old one back.
class UsualUmask {
public:
    UsualUmask() : old(::umask(022)) {}
    ~UsualUmask() { ::umask(old); }

private:
    mode_t old;
};

// Every folder and file below `root` with a mode that lets another local user in.
std::vector<std::string> readableByOthers(const fs::path& root)
{
    std::vector<std::string> open;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) != 0) {
            open.push_back(entry.path().string() + " unreadable");
            continue;
        }
        const mode_t wanted = S_ISDIR(status.st_mode) ? 0700 : 0600;
        if ((status.st_mode & 0777) != wanted)
            open.push_back(entry.path().string() + " " + std::to_string(status.st_mode & 0777));
    }
    return open;
}

// FTP, weight, rider details and ride positions are the rider's alone: every folder a rider and a
// ride make is 0700 and every file 0600, whatever the process umask lets through.
TEST(RideStorageTest, EverythingARideAndARiderWriteIsPrivate)
{
    UsualUmask umask;
    const fs::path root = fs::path(::testing::TempDir()) / "ride-storage-modes";
    fs::remove_all(root);
    const fs::path rider = root / "data" / "tarvik" / "riders" / "r1";
    {
        auto storage = RideStorage::live(rider);
        ASSERT_FALSE(storage.persistenceError) << *storage.persistenceError;
        RecordingRide row;
        row.id = "ride1";
        row.name = "Ride";
        row.startMilliseconds = 1000;
        row.dataPath = storage.recorder->fileURL("ride1").string();
        storage.history->startRecording(row);
        storage.recorder->begin("ride1", 1000);
        RideRecord record;
        record.timestamp = Date::fromUnix(2);
        record.elapsed = 1;
        record.sample.powerWatts = 200;
        record.route = RouteSample {10, 100, 0.01, 46.5, 14.5};
        storage.recorder->append(record);
        storage.recorder->finalize();

        UserDefaultsKeyValueStore settings(root / "config" / "tarvik" / "rider-r1.sqlite");
        settings.write("ftp_v1", "250");
        settings.write("weight_v1", "72.5");
        EXPECT_EQ(readableByOthers(root), std::vector<std::string> {});
    }
    EXPECT_EQ(readableByOthers(root), std::vector<std::string> {});

    // Folders and databases an earlier version left open are closed on the next start.
    fs::permissions(rider, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(rider / RideStorage::databaseName,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    {
        auto storage = RideStorage::live(rider);
        ASSERT_FALSE(storage.persistenceError);
    }
    struct stat status {};
    ASSERT_EQ(::stat(rider.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((rider / RideStorage::databaseName).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    fs::remove_all(root);
}

} // namespace
} // namespace tarvik
