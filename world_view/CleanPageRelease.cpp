/*
 * Reads /proc/self/smaps to its end into a list of mappings, then asks the kernel through madvise
 * to drop the pages of those that qualify. A head line opens a mapping and the field lines below
 * it fill in its sizes, so the order of the lines carries meaning. readHead and releasable work on
 * their arguments alone; releaseNow does the reading and the dropping.
 */
#include "CleanPageRelease.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tarvik {

bool CleanPageRelease::releasable(const Mapping& mapping)
{
    return mapping.readOnlyPrivateFile && mapping.end > mapping.start && mapping.anonymousKilobytes == 0 &&
           mapping.residentKilobytes > 0;
}

bool CleanPageRelease::readHead(std::string_view line, Mapping& mapping)
{
    // "7f12a000-7f12c000 r-xp 00000000 fe:01 1234   /usr/lib/x86_64-linux-gnu/libfoo.so.1"
    const std::string text(line);
    unsigned long long start = 0, end = 0;
    char perms[8] = {};
    int consumed = 0;
    // Skipped fields and %n are not counted, so 3 means start, end and permissions were read.
    // Without a path, consumed reaches the end of the text and path stays empty.
    if (std::sscanf(text.c_str(), "%llx-%llx %7s %*s %*s %*s %n", &start, &end, perms, &consumed) < 3)
        return false;
    mapping = Mapping {};
    mapping.start = static_cast<std::size_t>(start);
    mapping.end = static_cast<std::size_t>(end);
    const std::string_view path = consumed > 0 && std::size_t(consumed) <= text.size()
                                      ? std::string_view(text).substr(std::size_t(consumed))
                                      : std::string_view();
    // A file's own path, still there: not the kernel's [vdso] and the like, nor a file replaced
    // since it was mapped.
    const bool file = !path.empty() && path.front() == '/' && path.find(" (deleted)") == std::string_view::npos;
    mapping.readOnlyPrivateFile = file && perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p';
    return true;
}

std::size_t CleanPageRelease::releaseNow()
{
    std::FILE* smaps = std::fopen("/proc/self/smaps", "re");
    if (!smaps)
        return 0;
    // Read whole first: dropping pages while the list is read could change it under the reading.
    std::vector<Mapping> mappings;
    char* line = nullptr;
    std::size_t capacity = 0;
    Mapping current;
    bool open = false;
    while (getline(&line, &capacity, smaps) > 0) {
        std::string_view text(line);
        if (!text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        Mapping head;
        // A head line has a colon too, in its device number, but also the hyphen of its address
        // range.
        if (text.find(':') != std::string_view::npos && text.find('-') == std::string_view::npos) {
            unsigned long kb = 0;
            if (std::sscanf(line, "Rss: %lu kB", &kb) == 1)
                current.residentKilobytes = kb;
            else if (std::sscanf(line, "Anonymous: %lu kB", &kb) == 1)
                current.anonymousKilobytes = kb;
            continue;
        }
        if (readHead(text, head)) {
            // A mapping's sizes follow its head, so it is complete only when the next head comes
            // or the file ends.
            if (open)
                mappings.push_back(current);
            current = head;
            open = true;
        }
    }
    if (open)
        mappings.push_back(current);
    std::free(line);
    std::fclose(smaps);
    std::size_t released = 0;
    // For 7f12a000-7f12c000 (8 kB), Rss 8 with Anonymous 0 adds 8; with Anonymous 4 the mapping is
    // left alone.
    for (const Mapping& m : mappings)
        if (releasable(m) && madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0)
            released += m.residentKilobytes;
    return released;
}

} // namespace tarvik
