/*
 * Builds the path of a failure from the inside out: each enclosing level makes a new error with
 * its own key or index in front of the old path and the same reason.
 */
#include "foundation/JsonError.h"

namespace tarvik {

JsonError::JsonError(std::string reason, std::string path) : why(std::move(reason)), where(std::move(path)) {}

std::string JsonError::description() const
{
    if (where.empty())
        return why;
    return "\"" + where + "\": " + why;
}

JsonError JsonError::insideKey(std::string_view key) const
{
    std::string path(key);
    if (!where.empty()) {
        // An index follows its key without a dot: "[2].start" inside "rides" becomes
        // "rides[2].start".
        if (where.front() != '[')
            path += '.';
        path += where;
    }
    return JsonError(why, std::move(path));
}

JsonError JsonError::insideIndex(std::size_t index) const
{
    std::string path = "[" + std::to_string(index) + "]";
    if (!where.empty()) {
        if (where.front() != '[')
            path += '.';
        path += where;
    }
    return JsonError(why, std::move(path));
}

} // namespace tarvik
