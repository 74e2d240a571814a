#pragma once

#include "foundation/Error.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarvik {

// The system-log lines of the update code ("updates" category). The programs route them into
// their logging with setSink; until then they go to standard error.
class UpdateLog {
public:
    UpdateLog() = delete;

    using Sink = std::function<void(std::string_view line)>;
    // Safe to call from any thread; an empty sink restores standard error.
    static void setSink(Sink sink);
    static void error(std::string_view line);
    // A line of the default level, through the same sink.
    static void note(std::string_view line);

    // Inside a catch block: logs "<name> failed: <description>" for the exception being handled.
    static void caught(std::string_view name) noexcept;

    // Runs `step`. Its value when it succeeds (true for a step without one); when it throws, logs
    // "<name> failed: <description>" and answers nothing (false). The error goes no further.
    template<class Step>
    static auto attempt(std::string_view name, Step&& step)
    {
        using Result = std::invoke_result_t<Step&>;
        if constexpr (std::is_void_v<Result>) {
            try {
                step();
                return true;
            } catch (...) {
                failed(name, std::current_exception());
                return false;
            }
        } else {
            try {
                return std::optional<Result>(step());
            } catch (...) {
                failed(name, std::current_exception());
                return std::optional<Result>();
            }
        }
    }

private:
    static void failed(std::string_view name, std::exception_ptr error);
};

} // namespace tarvik
