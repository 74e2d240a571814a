#pragma once

#include <cstddef>
#include <string_view>

namespace tarvik {

// Drops from the process's resident set the pages of its files that it maps read-only and
// privately and has never written: the code and data of the libraries and the app, the ICU data,
// the fonts. They stay in the system's page cache, and a page touched again comes back at a page
// fault of about a microsecond, without reading the disk. What a start ran once (the world's first
// build, the device's first compiles, the pages the rider passed) otherwise stays resident for the
// whole ride though nothing runs it again, and the memory governor weighs it as the ride's.
// A mapping with any page of its own (written once, as the loader's relocations are, then made
// read-only) is left whole: dropping it would read the file's bytes back over what was written.
class CleanPageRelease {
public:
    struct Mapping {
        std::size_t start = 0, end = 0;
        bool readOnlyPrivateFile = false; // "r--p" or "r-xp" with a file behind it
        std::size_t residentKilobytes = 0;
        std::size_t anonymousKilobytes = 0;
    };
    // Whether a mapping may be dropped.
    static bool releasable(const Mapping& mapping);
    // Reads one mapping's head line of /proc/self/smaps ("start-end perms offset dev inode path").
    static bool readHead(std::string_view line, Mapping& mapping);
    // Drops every releasable mapping of this process; gives the kilobytes that were resident in
    // them (0 where the system does not say).
    static std::size_t releaseNow();
};

} // namespace tarvik
