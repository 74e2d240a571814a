#include "foundation/FailureNote.h"

#include "foundation/Error.h"

#include <exception>
#include <map>
#include <mutex>
#include <set>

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

FailureNote::Sink sinkNow()
{
    std::lock_guard lock(sinkMutex());
    return currentSink();
}

std::string describeCurrent()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return "unknown error";
    try {
        std::rethrow_exception(current);
    } catch (const Error& error) {
        return error.description();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        // noting: an exception of no known type carries no text: this is the failure text.
        return "unknown error";
    }
}

// The descriptions each step has noted once; a sorted set keyed by the step's name.
struct NotedOnce {
    std::mutex mutex;
    std::map<std::string, std::set<std::string>, std::less<>> byStep;
};

NotedOnce& notedOnce()
{
    static NotedOnce noted;
    return noted;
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
    text += describeCurrent();
    return text;
}

void FailureNote::caught(std::string_view what) noexcept
{
    try {
        const Sink sink = sinkNow();
        if (sink)
            sink(line(what));
    } catch (...) {
        // noting: noting a failure must never become one: a line that cannot be made is lost.
    }
}

void FailureNote::note(std::string_view text) noexcept
{
    try {
        const Sink sink = sinkNow();
        if (sink)
            sink(text);
    } catch (...) {
        // noting: noting must never become a failure: a line that cannot be passed on is lost.
    }
}

void FailureNote::caughtOnce(std::string_view what) noexcept
{
    try {
        const Sink sink = sinkNow();
        if (!sink)
            return;
        std::string description = describeCurrent();
        {
            NotedOnce& noted = notedOnce();
            std::lock_guard lock(noted.mutex);
            auto step = noted.byStep.find(what);
            if (step == noted.byStep.end())
                step = noted.byStep.emplace(std::string(what), std::set<std::string> {}).first;
            if (step->second.size() >= descriptionsPerStep || step->second.contains(description))
                return;
            step->second.insert(description);
        }
        std::string text(what);
        text += " failed: ";
        text += description;
        sink(text);
    } catch (...) {
        // noting: noting a failure must never become one: a line that cannot be made is lost.
    }
}

} // namespace tarvik
