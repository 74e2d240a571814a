#pragma once

#include <string>

namespace tarvik {

// A friend of the rider as the top bar's friends chip needs one: the name and what they are doing
// now. The least of it; replaced by the friends store's friend record.
struct Friend {
    enum class Status { riding, paused, idle, hidden };

    std::string id;
    std::string name;
    Status status = Status::idle;

    bool operator==(const Friend&) const = default;
};

} // namespace tarvik
