#include "updates/UpdateLog.h"

#include <cstdio>
#include <mutex>

namespace tarvik {

namespace {

std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

UpdateLog::Sink& currentSink()
{
    static UpdateLog::Sink sink;
    return sink;
}

} // namespace

void UpdateLog::setSink(Sink sink)
{
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

void UpdateLog::error(std::string_view line)
{
    Sink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "tarvik.updates: %.*s\n", static_cast<int>(line.size()), line.data());
}

void UpdateLog::note(std::string_view line)
{
    error(line);
}

void UpdateLog::caught(std::string_view name) noexcept
{
    try {
        failed(name, std::current_exception());
    } catch (...) {
        // noting: logging a failure must never become one: a line that cannot be written is lost.
    }
}

void UpdateLog::failed(std::string_view name, std::exception_ptr error)
{
    std::string description;
    try {
        std::rethrow_exception(error);
    } catch (const Error& typed) {
        description = typed.description();
    } catch (const std::exception& other) {
        description = other.what();
    } catch (...) {
        // noting: an exception of no known type carries no text: this is the failure text.
        description = "an unknown error";
    }
    std::string line(name);
    line += " failed: ";
    line += description;
    UpdateLog::error(line);
}

} // namespace tarvik
