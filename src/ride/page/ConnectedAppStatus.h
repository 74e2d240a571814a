#pragma once

#include <string>

namespace tarvik {

// Where one ride stands at one connected service, with the text that says so.
struct ConnectedAppStatus {
    enum class Kind { done, working, idle, failed };

    Kind kind = Kind::idle;
    std::string text;

    static ConnectedAppStatus done(std::string text) { return {Kind::done, std::move(text)}; }
    static ConnectedAppStatus working(std::string text) { return {Kind::working, std::move(text)}; }
    static ConnectedAppStatus idle(std::string text) { return {Kind::idle, std::move(text)}; }
    static ConnectedAppStatus failed(std::string text) { return {Kind::failed, std::move(text)}; }

    bool operator==(const ConnectedAppStatus&) const = default;
};

} // namespace tarvik
