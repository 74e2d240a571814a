// Dropping the process's clean file pages from its resident set, against the real kernel: the
// pages of a read-only file mapping leave and read back the same; a mapping written once and
// then made read-only keeps what was written.

#include "CleanPageRelease.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace tarvik {
namespace {

// Checks how readHead() splits the head line of a mapping in /proc/self/smaps into its address
// range and one flag. A line can parse and still not count: the head of a writable mapping returns
// true but leaves readOnlyPrivateFile false.
TEST(CleanPageRelease, ReadsWhichMappingsAreReadOnlyPrivateFiles)
{
    struct Case {
        const char* line;
        bool file;
        std::size_t start, end;
    };
    // The flag needs all of these: no write permission, 'p' for private, and a named file that
    // still exists. The rows that fail are a writable one, a shared one ('s'), a deleted file, the
    // bracketed kernel names and a mapping with no name.
    const Case cases[] = {
        {"7f12a000-7f12c000 r-xp 00000000 fe:01 1234   /usr/lib/x86_64-linux-gnu/libfoo.so.1", true, 0x7f12a000, 0x7f12c000},
        {"7f12c000-7f12d000 r--p 00002000 fe:01 1234   /usr/share/icu/72.1/icudt72l.dat", true, 0x7f12c000, 0x7f12d000},
        {"7f12d000-7f12e000 rw-p 00003000 fe:01 1234   /usr/lib/x86_64-linux-gnu/libfoo.so.1", false, 0x7f12d000, 0x7f12e000},
        {"7f12e000-7f12f000 r--s 00000000 fe:01 99     /home/r/.cache/mesa_shader_cache/index", false, 0x7f12e000, 0x7f12f000},
        {"7f12f000-7f130000 r-xp 00000000 fe:01 77     /opt/tarvik/libold.so (deleted)", false, 0x7f12f000, 0x7f130000},
        {"7ffd1000-7ffd3000 r-xp 00000000 00:00 0      [vdso]", false, 0x7ffd1000, 0x7ffd3000},
        {"55d0a000-55d2b000 rw-p 00000000 00:00 0      [heap]", false, 0x55d0a000, 0x55d2b000},
        {"7f130000-7f140000 r--p 00000000 00:00 0 ", false, 0x7f130000, 0x7f140000},
    };
    for (const Case& c : cases) {
        CleanPageRelease::Mapping m;
        ASSERT_TRUE(CleanPageRelease::readHead(c.line, m)) << c.line;
        EXPECT_EQ(m.readOnlyPrivateFile, c.file) << c.line;
        EXPECT_EQ(m.start, c.start) << c.line;
        EXPECT_EQ(m.end, c.end) << c.line;
    }
    // A field line such as Rss is refused, which tells it apart from the head of the next mapping.
    CleanPageRelease::Mapping m;
    EXPECT_FALSE(CleanPageRelease::readHead("Rss:                 120 kB", m));
}

// Starts from a mapping that may be released and changes one field at a time, putting it back
// before the next, so each refusal has a single cause.
TEST(CleanPageRelease, LeavesAMappingWithAnyPageOfItsOwn)
{
    CleanPageRelease::Mapping m;
    m.start = 0x1000;
    m.end = 0x3000;
    m.readOnlyPrivateFile = true;
    m.residentKilobytes = 8;
    EXPECT_TRUE(CleanPageRelease::releasable(m));
    // Anonymous pages are private copies that differ from the file. One 4 kB page of the 8 kB
    // resident is enough to refuse the whole mapping.
    m.anonymousKilobytes = 4;
    EXPECT_FALSE(CleanPageRelease::releasable(m));
    m.anonymousKilobytes = 0;
    m.residentKilobytes = 0;
    EXPECT_FALSE(CleanPageRelease::releasable(m));
    m.residentKilobytes = 8;
    m.readOnlyPrivateFile = false;
    EXPECT_FALSE(CleanPageRelease::releasable(m));
}

// The resident kilobytes /proc/self/smaps gives the mapping that starts at `at`.
long residentOf(const void* at)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    char head[32];
    // The dash ends the address, so a longer address that begins with the same digits does not
    // match.
    std::snprintf(head, sizeof head, "%lx-", reinterpret_cast<unsigned long>(at));
    while (std::getline(smaps, line)) {
        if (line.rfind(head, 0) == 0)
            inside = true;
        else if (inside && line.rfind("Rss:", 0) == 0)
            return std::strtol(line.c_str() + 4, nullptr, 10);
    }
    // -1 means the mapping was not found, which a caller can tell from 0, a mapping with nothing
    // resident.
    return -1;
}

TEST(CleanPageRelease, ACleanFileMappingLeavesTheResidentSetAndReadsBackTheSame)
{
    char path[] = "/tmp/clean-page-release-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t size = std::size_t(page) * 16;
    std::string bytes(size, '\0');
    // With 4096-byte pages, 4096 % 26 is 14, so page 0 starts with 'a' and page 1 with 'o':
    // neighbouring pages differ.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    ASSERT_EQ(write(fd, bytes.data(), size), ssize_t(size));

    auto* clean = static_cast<char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    ASSERT_NE(clean, MAP_FAILED);
    // Written once, then read-only, as the loader leaves a library's relocated data.
    auto* written = static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
    ASSERT_NE(written, MAP_FAILED);
    std::memset(written, 'Z', size);
    ASSERT_EQ(mprotect(written, size, PROT_READ), 0);
    close(fd);

    // Reading one byte of each page brings it in; volatile keeps the compiler from dropping the
    // reads.
    volatile char sum = 0;
    for (std::size_t i = 0; i < size; i += std::size_t(page))
        sum = char(sum + clean[i]);
    EXPECT_GT(residentOf(clean), 0);

    EXPECT_GT(CleanPageRelease::releaseNow(), 0u);

    // Measured before the comparison below, which brings the pages back in.
    EXPECT_EQ(residentOf(clean), 0);
    EXPECT_EQ(std::string(clean, size), bytes);
    EXPECT_EQ(std::string(written, size), std::string(size, 'Z'));
    munmap(clean, size);
    munmap(written, size);
    // The file goes last: unlinked earlier, its mappings would be listed as deleted and not be
    // released.
    unlink(path);
}

} // namespace
} // namespace tarvik
