#include "foundation/FailureNote.h"

#include "foundation/Error.h"

#include <exception>
#include <mutex>

namespace tarvik {

namespace {

std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

FailureNote::Sink& currentSink()
{
    static FailureNote::Sink sink;
    return sink;
}

} // namespace

void FailureNote::setSink(Sink sink)
{
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

std::string FailureNote::line(std::string_view what)
{
    std::string text(what);
    text += " failed: ";
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return text + "unknown error";
    try {
        std::rethrow_exception(current);
    } catch (const Error& error) {
        text += error.description();
    } catch (const std::exception& error) {
        text += error.what();
    } catch (...) {
        text += "unknown error";
    }
    return text;
}

void FailureNote::caught(std::string_view what) noexcept
{
    try {
        Sink sink;
        {
            std::lock_guard lock(sinkMutex());
            sink = currentSink();
        }
        if (sink)
            sink(line(what));
    } catch (...) {
        // Noting a failure must never become one: a line that cannot be made is lost.
    }
}

} // namespace tarvik
