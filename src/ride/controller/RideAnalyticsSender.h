#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarvik {

// Where the ride's usage events go. The sender decides whether an event leaves the computer
// (the client is started and the rider opted in); nothing is queued otherwise.
class RideAnalyticsSender {
public:
    using Value = std::variant<std::string, std::int64_t, bool>;
    using Properties = std::vector<std::pair<std::string, Value>>;

    virtual ~RideAnalyticsSender() = default;
    virtual void send(const std::string& event, const Properties& properties) = 0;
};

} // namespace tarvik
