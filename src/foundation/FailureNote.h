#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tarvik {

// Where a caught failure goes that the code goes on without: one line "<what> failed:
// <description>" for the support log, which installs itself as the sink the first time it is
// used. Without a sink (tests, tools) the line goes nowhere. Any thread may note.
class FailureNote {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Replaces the sink; an empty one drops every line.
    static void setSink(Sink sink);

    // Notes the exception being handled; only inside a catch block. `what` names the step that
    // failed ("read route"), the exception's description follows.
    static void caught(std::string_view what) noexcept;

    // As `caught`, for a step that runs again and again (a getter QML reads on every redraw): a
    // process notes each description once per `what`, and at most `descriptionsPerStep` of
    // them, so a broken store does not flood the log. Nothing is remembered while no sink takes
    // the line.
    static void caughtOnce(std::string_view what) noexcept;

    static constexpr std::size_t descriptionsPerStep = 8;

    // A line of its own, for what a store found damaged and set aside without an exception at
    // hand (the store says so once; the next launch finds nothing to say).
    static void note(std::string_view text) noexcept;

    // The line `caught` passes on for the exception being handled.
    static std::string line(std::string_view what);
};

} // namespace tarvik
