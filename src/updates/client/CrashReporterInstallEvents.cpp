/*
 * Turns an install event into a JSON object and hands it to the crash reporter's queue. The sink
 * keeps no state but a reference, so the reporter must outlive it.
 */
#include "updates/client/CrashReporterInstallEvents.h"

#include "diagnostics/CrashReporter.h"
#include "foundation/Json.h"
#include "updates/UpdateLog.h"

namespace tarvik {

namespace {

// A value outside the enumeration also falls through to "error", so an event is never left without
// a level.
const char* levelName(UpdateInstallEvent::Level level)
{
    switch (level) {
    case UpdateInstallEvent::Level::info:
        return "info";
    case UpdateInstallEvent::Level::warning:
        return "warning";
    case UpdateInstallEvent::Level::error:
        break;
    }
    return "error";
}

// An empty map still gives an empty object, so both "tags" and "extras" are present in each event.
Json textMap(const std::map<std::string, std::string>& values)
{
    Json object = Json::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    return object;
}

} // namespace

bool CrashReporterInstallEvents::isEnabled() const
{
    const auto options = reporter.options();
    return reporter.isRunning() && options && !options->dsn.empty();
}

// Does not consult isEnabled(); that is for the caller to ask first. A failure to queue is only
// logged, and the caller is not told.
void CrashReporterInstallEvents::capture(const UpdateInstallEvent& event)
{
    if (!reporter.queueEvent(eventJSON(event)))
        UpdateLog::note("the install outcome could not be queued for the error reporter");
}

std::string CrashReporterInstallEvents::eventJSON(const UpdateInstallEvent& event)
{
    Json j = Json::object();
    json::put(j, "level", std::string(levelName(event.level)));
    json::put(j, "message", event.message);
    json::put(j, "fingerprint", event.fingerprint);
    j["tags"] = textMap(event.tags);
    j["extras"] = textMap(event.extras);
    return json::encode(j);
}

} // namespace tarvik
