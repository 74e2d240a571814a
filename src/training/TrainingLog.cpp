#include "training/TrainingLog.h"

#include "foundation/Error.h"

#include <memory>
#include <mutex>

namespace tarvik::TrainingLog {
namespace {

std::mutex sinkMutex;
std::shared_ptr<const Sink> currentSink;

} // namespace

void setSink(Sink sink)
{
    auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard lock(sinkMutex);
    currentSink = std::move(next);
}

void note(const std::string& text)
{
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = currentSink;
    }
    // Called outside the lock so a sink may itself log or replace the sink.
    if (sink)
        (*sink)(text);
}

void noteFailure(std::string_view operation, const Error& error)
{
    std::string text(operation);
    text += " failed: ";
    text += error.description();
    note(text);
}

} // namespace tarvik::TrainingLog
