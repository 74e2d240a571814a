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
    // "done", "working", "idle" or "failed", as the views read it.
    static const char* name(Kind kind)
    {
        switch (kind) {
        case Kind::done: return "done";
        case Kind::working: return "working";
        case Kind::failed: return "failed";
        case Kind::idle: break;
        }
        return "idle";
    }

    bool operator==(const ConnectedAppStatus&) const = default;
};

} // namespace tarvik
