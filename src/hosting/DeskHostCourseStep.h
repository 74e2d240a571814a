#pragma once

#include "events/DeskHostDraft.h"
#include "foundation/Date.h"
#include "ride/courses/Route.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvik {

// The course step of the hosting wizard: which courses its grid offers and the one-line recap of
// the ride above it.
struct DeskHostCourseStep {
    using DisplayName = std::function<std::string(const std::string& id)>;

    // `courses` shortest first (equal lengths keep their order), narrowed to those whose display
    // name holds the query trimmed of spaces and tabs, in any letter case; a blank query keeps all.
    static std::vector<Route> routes(std::vector<Route> courses, const std::string& query, const DisplayName& displayName);
    // The search box shows once there are this many courses to look through.
    static bool showsSearch(std::size_t courseCount) { return courseCount >= 7; }
    // What, when and how long: "Tuesday Tempo · Tomorrow · 60 min".
    static std::string recap(const DeskHostDraft& draft, Date now);
    // Spaces and tabs cut from both ends; line breaks stay.
    static std::string trimmed(const std::string& text);
};

} // namespace tarvik
