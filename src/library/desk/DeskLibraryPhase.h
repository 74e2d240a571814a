#pragma once

#include <string>

namespace tarvik {

// What the library page shows: the first load's failure, the loading feed, the Today row and
// sections, or a flat list of results.
struct DeskLibraryPhase {
    enum class Kind { failed, loading, browsing, searching };

    Kind kind = Kind::loading;
    std::string message; // for failed

    bool operator==(const DeskLibraryPhase&) const = default;
};

} // namespace tarvik
