#pragma once

#include "foundation/Bundle.h"

#include <string>
#include <vector>

namespace tarvik {

// The rows of the Help settings page: the help site, the feedback entry, the support mail and
// the privacy policy. A link the build does not carry is left out rather than shown dead.
struct DeskHelpRows {
    struct Row {
        enum class Kind { link, feedback };
        Kind kind = Kind::link;
        std::string title;
        std::string detail; // with link: shown under the title
        std::string url;    // with link: the web or mail address to open

        bool operator==(const Row&) const = default;
    };

    static std::vector<Row> rows(const Bundle& bundle = Bundle::main());
    // The short form of a web address: its host, then "/" and the path without its outer slashes
    // when there is one ("example.com/support").
    static std::string display(const std::string& url);
};

} // namespace tarvik
