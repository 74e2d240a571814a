/*
 * Tests the launch lock with real files and real flock calls but on virtual time: the pause given
 * to takeSharedLock advances a manual scheduler, so a 30-second wait costs no real time and
 * scheduled actions can free or replace the lock in the middle of it. The other side is played
 * within the same process through a second open of the lock file, which works because flock ties a
 * lock to the open file description, not to the process. The last tests cover build-id comparison
 * and the walking of ELF notes.
 */
#include "updates/exchange/LaunchInterlock.h"

#include "testing/ManualScheduler.h"
#include "updates/UpdateLog.h"
#include "updates/exchange/ElfBuildID.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using LaunchInterlock::LockOutcome;

class LaunchInterlockTest : public ::testing::Test {
protected:
    // The held descriptor belongs to the whole process, so without this a lock taken in one test
    // would still be there in the next.
    void TearDown() override { LaunchInterlock::releaseHeld(); }

    // The helper's side: an exclusive lock on its own open of the file.
    int holdExclusively()
    {
        fs::create_directories(updates);
        const int fd = ::open((updates / "launch.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        // The caller has to close the descriptor, and closing it is also what gives the lock back.
        return fd;
    }

    // Each pause moves the scheduler on by the poll time, which runs the actions that have fallen
    // due. pauses counts them, so 0 means that the first attempt settled the outcome.
    LockOutcome take(double wait = 30)
    {
        return LaunchInterlock::takeSharedLock(updates, wait, 0.05, scheduler, [this](double s) {
            ++pauses;
            scheduler.advance(s);
        });
    }

    UpdateTestFolder folder;
    // Two levels are missing at first, so a test that does not create them shows that taking the
    // lock creates the parent too.
    fs::path updates = folder / "missing parent" / "tarvik Updates";
    ManualScheduler scheduler;
    int pauses = 0;
};

TEST_F(LaunchInterlockTest, CreatesTheFolderAndHoldsASharedLock)
{
    // Under this umask a plain mkdir with mode 0777 would give 0755, so the permission check below
    // shows that the folder is closed to others regardless. The umask is process-wide and is put
    // back at the end.
    const mode_t previous = ::umask(022);
    EXPECT_EQ(LaunchInterlock::heldDescriptor(), -1);
    EXPECT_EQ(take(), LockOutcome::acquired);
    const int held = LaunchInterlock::heldDescriptor();
    EXPECT_GE(held, 0);
    // Without close-on-exec, a program started from this process would inherit the descriptor and
    // could keep the lock alive after this process has ended.
    EXPECT_EQ(fcntl(held, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    // The helper cannot take it exclusively while this process runs.
    const int helper = ::open((updates / "launch.lock").c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(::flock(helper, LOCK_EX | LOCK_NB), 0);
    ::close(helper);
    // Downloaded archives pass through it: the rider's account only, whatever the umask.
    EXPECT_EQ(fs::status(updates).permissions() & fs::perms::all, fs::perms::owner_all);
    ::umask(previous);
}

TEST_F(LaunchInterlockTest, AnotherInstancesSharedLockDoesNotDelay)
{
    fs::create_directories(updates);
    const int other = ::open((updates / "launch.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Shared locks go together, so the take below succeeds at its first attempt and no pause is
    // counted.
    ASSERT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
    EXPECT_EQ(take(), LockOutcome::acquired);
    EXPECT_EQ(pauses, 0);
    ::close(other);
}

TEST_F(LaunchInterlockTest, AnInstallHoldingTheLockPastTheWaitTimesOut)
{
    const int helper = holdExclusively();
    EXPECT_EQ(take(30), LockOutcome::timedOut);
    // Time moves in steps of 0.05, so the deadline is noticed at 30 or, if the sums round down,
    // one step later; 0.06 allows for that step.
    EXPECT_NEAR(scheduler.continuousSeconds(), 30, 0.06);
    EXPECT_EQ(LaunchInterlock::heldDescriptor(), -1);
    ::close(helper);
}

TEST_F(LaunchInterlockTest, AnInstallReleasingWithinTheWaitLetsTheLaunchGoOn)
{
    const int helper = holdExclusively();
    // Closing the descriptor frees the lock at virtual second 2. The next poll is at most one step
    // later, which gives the limit of 2.05 below plus a little for rounding.
    auto release = scheduler.after(2, [helper] { ::close(helper); });
    EXPECT_EQ(take(30), LockOutcome::acquired);
    EXPECT_LE(scheduler.continuousSeconds(), 2.05 + 1e-9);
}

TEST_F(LaunchInterlockTest, ALockFileReplacedWhileWaitingIsOpenedAgain)
{
    const int helper = holdExclusively();
    // The helper's lock goes with its file: unlinked and re-made, the stale descriptor is dropped.
    auto replace = scheduler.after(1, [this, helper] {
        // By now take() has the old file open and is polling it. Once the lock is free its flock
        // succeeds, but on a file that no longer has a name, so isLockFile answers false and the
        // outer loop opens a new one.
        fs::remove(updates / "launch.lock");
        ::close(helper);
    });
    EXPECT_EQ(take(30), LockOutcome::acquired);
    struct stat named {};
    struct stat held {};
    ASSERT_EQ(::stat((updates / "launch.lock").c_str(), &named), 0);
    ASSERT_EQ(::fstat(LaunchInterlock::heldDescriptor(), &held), 0);
    // Equal inode numbers show that the held descriptor is the file now bearing the name, not the
    // one removed.
    EXPECT_EQ(named.st_ino, held.st_ino);
}

TEST_F(LaunchInterlockTest, ALockFileWithASecondLinkFailsAtOnce)
{
    ::close(holdExclusively());
    // The second name raises the link count to 2. openLockFile rejects that, and damagedLockFile
    // gives no cause for it, so the file is not set aside and nothing is polled.
    fs::create_hard_link(updates / "launch.lock", updates / "other");
    EXPECT_EQ(take(), LockOutcome::lockFailed);
    EXPECT_EQ(pauses, 0);
}

// Something in the lock file's place that is no lock file is set aside once, its cause in the log,
// and the launch goes on with a fresh lock; the next launch finds that one and says nothing.
TEST_F(LaunchInterlockTest, WhatStandsInTheLockFilesPlaceIsSetAsideAndTheLaunchGoesOn)
{
    // The cause has to match damagedLockFile's text word for word, since it is compared as part of
    // the whole log line.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* cause;
    } cases[] = {
        {"folder", [](const fs::path& lock) { fs::create_directories(lock / "inside"); }, "a folder"},
        {"pipe", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, "a pipe"},
        {"link", [](const fs::path& lock) { fs::create_symlink("/nonexistent/launch.lock", lock); }, "a link"},
        {"unreadable", [](const fs::path& lock) {
             // Mode 0 makes the open fail with "Permission denied" for an ordinary user. Mode bits
             // do not stop root, so under root the expected cause is a different one.
             UpdateTestFolder::put(lock, "");
             ASSERT_EQ(::chmod(lock.c_str(), 0), 0);
             // Another user's: what keeps even the superuser running these tests from using it.
             if (::geteuid() == 0)
                 ASSERT_EQ(::chown(lock.c_str(), 65534, 65534), 0);
         },
         ::geteuid() == 0 ? "another user's file" : "a file that cannot be opened (Permission denied)"},
    };
    std::vector<std::string> lines;
    UpdateLog::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // Starting from an empty folder, the file found set aside below can only come from this
        // case.
        fs::remove_all(updates);
        fs::create_directories(updates);
        c.make(updates / "launch.lock");
        EXPECT_EQ(take(), LockOutcome::acquired);
        std::vector<std::string> aside;
        for (const auto& entry : fs::directory_iterator(updates))
            if (entry.path().filename().string().starts_with("launch.lock.damaged-"))
                aside.push_back(entry.path().filename().string());
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "\"launch.lock\" was " + std::string(c.cause) + ", not a lock file; moved aside as \"" + aside[0] + "\"");
        // symlink_status does not follow links, so a link still in the lock's place would not pass
        // as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(updates / "launch.lock")));
        LaunchInterlock::releaseHeld();
        // Stands for the next launch: it finds the fresh regular file, so the number of log lines
        // stays at 1.
        EXPECT_EQ(take(), LockOutcome::acquired);
        EXPECT_EQ(lines.size(), 1u);
        LaunchInterlock::releaseHeld();
    }
    UpdateLog::setSink({});
}

TEST_F(LaunchInterlockTest, ASecondLockReplacesTheFirst)
{
    ASSERT_EQ(take(), LockOutcome::acquired);
    const int first = LaunchInterlock::heldDescriptor();
    // Both locks are shared, so the second is granted while the first is still held.
    ASSERT_EQ(take(), LockOutcome::acquired);
    EXPECT_NE(LaunchInterlock::heldDescriptor(), -1);
    // The first descriptor was closed (a number the second may reuse, so ask the kernel for its file).
    if (LaunchInterlock::heldDescriptor() != first) {
        EXPECT_EQ(fcntl(first, F_GETFD), -1);
    }
    LaunchInterlock::releaseHeld();
    EXPECT_EQ(LaunchInterlock::heldDescriptor(), -1);
}

TEST_F(LaunchInterlockTest, AFolderThatCannotBeOpenedFails)
{
    UpdateTestFolder::put(folder / "file", "x");
    // The path leads to a plain file, which fails to open as a folder. No waiting is reached, so
    // the pause may do nothing.
    EXPECT_EQ(LaunchInterlock::takeSharedLock(folder / "file", 1, 0.05, scheduler, [](double) {}), LockOutcome::lockFailed);
}

TEST(LaunchInterlockNames, Refusals)
{
    EXPECT_EQ(LaunchInterlock::toString(LaunchInterlock::Refusal::installInProgress), "installInProgress");
    EXPECT_EQ(LaunchInterlock::toString(LaunchInterlock::Refusal::stillReplaced), "stillReplaced");
}

TEST(LaunchInterlockIdentity, TheRunningProgramMatchesItsOwnFileAndNoOther)
{
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(LaunchInterlock::runningExecutableMatchesBundle(self), std::optional<bool>(true));
    // Another build: any other program with a build-id.
    for (const char* other : {"/bin/ls", "/usr/bin/env"}) {
        // A program without a build-id would give no answer instead of false, so it is passed
        // over; the first one that has an id is enough.
        if (ElfBuildID::ofFile(other)) {
            EXPECT_EQ(LaunchInterlock::runningExecutableMatchesBundle(other), std::optional<bool>(false));
            break;
        }
    }
    EXPECT_EQ(LaunchInterlock::runningExecutableMatchesBundle("/nonexistent/tarvik"), std::nullopt);
}

// Builds one ELF note: name size, description size and type as 32-bit words in the machine's byte
// order, then the name and the description, each padded to 4 bytes. The header keeps the unpadded
// sizes. A 4-byte name and a 5-byte description give 12 + 4 + 8 = 24 bytes.
Data note(std::uint32_t type, std::string_view name, const Data& desc)
{
    const std::uint32_t header[3] = {static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(desc.size()), type};
    Data bytes(reinterpret_cast<const std::uint8_t*>(header), reinterpret_cast<const std::uint8_t*>(header) + 12);
    bytes.insert(bytes.end(), name.begin(), name.end());
    // Rounds the size up to a multiple of 4: 16 stays 16, while 21 becomes 24 at the second
    // rounding below.
    bytes.resize((bytes.size() + 3) & ~std::size_t(3));
    bytes.insert(bytes.end(), desc.begin(), desc.end());
    bytes.resize((bytes.size() + 3) & ~std::size_t(3));
    return bytes;
}

TEST(ElfBuildID, NotesAreWalkedSafely)
{
    // Five bytes need padding to 8, so this also shows that the padding is not returned as part of
    // the id.
    const Data id {1, 2, 3, 4, 5};
    // The name's size includes its closing zero, so the length 4 is given explicitly; without it
    // the view would end before the zero. The walk has to step over these 12 + 4 + 4 = 20 bytes to
    // reach the build-id.
    Data notes = note(1, std::string_view("GNU\0", 4), {9, 9, 9, 9}); // an ABI tag first
    const Data buildID = note(3, std::string_view("GNU\0", 4), id);
    notes.insert(notes.end(), buildID.begin(), buildID.end());
    EXPECT_EQ(ElfBuildID::inNotes(notes), id);

    // Another vendor's note of type 3 is not a build-id.
    EXPECT_EQ(ElfBuildID::inNotes(note(3, std::string_view("XYZ\0", 4), id)), std::nullopt);
    // A note whose description runs past the end.
    Data cut = buildID;
    // Of the 24 bytes 20 remain. The description starts at offset 16, so 4 bytes are left where
    // the header claims 5.
    cut.resize(cut.size() - 4);
    EXPECT_EQ(ElfBuildID::inNotes(cut), std::nullopt);
    Data huge = buildID;
    const std::uint32_t tooLong = 0xFFFFFFF0u;
    // Offset 4 holds the description size. Added to the offset 16 in 32 bits, 0xFFFFFFF0 would
    // wrap round to 0 and seem to fit, so the bounds check must not overflow.
    std::memcpy(huge.data() + 4, &tooLong, 4);
    EXPECT_EQ(ElfBuildID::inNotes(huge), std::nullopt);
    EXPECT_EQ(ElfBuildID::inNotes({}), std::nullopt);
}

TEST(ElfBuildID, FilesThatAreNotProgramsHaveNone)
{
    UpdateTestFolder folder;
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // escape. The magic bytes are right, but the rest of the header is missing.
    UpdateTestFolder::put(folder / "short", "\x7f"
                                            "ELF");
    // At 200 bytes this is longer than a 64-byte ELF header, so its content has to rule it out,
    // not its length.
    UpdateTestFolder::put(folder / "text", std::string(200, 'x'));
    EXPECT_EQ(ElfBuildID::ofFile(folder / "short"), std::nullopt);
    EXPECT_EQ(ElfBuildID::ofFile(folder / "text"), std::nullopt);
    EXPECT_EQ(ElfBuildID::ofFile(folder / "missing"), std::nullopt);
    EXPECT_EQ(ElfBuildID::ofFile(fs::read_symlink("/proc/self/exe")), ElfBuildID::ofRunningProgram());
}

} // namespace
} // namespace tarvik
