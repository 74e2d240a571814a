/*
 * Connects a rider's Intervals.icu account by API key, reads its settings, lists planned workouts
 * with their files and forwards activities, all through the account backend; the settings update
 * serves other services too. Each call builds a path, sends it and checks the status before
 * reading the body. The checks differ on purpose: connecting reads refusals itself, a missing
 * workout file has its own error, and most others share checkIntegration. Planned events pass
 * through a tolerant date reader and then a filter for day range and usable ids. Ids are checked
 * before they enter a path, so a bad one fails without a request.
 */
#include "account/client/VelmoraClient.h"

#include "account/IntervalsIcuError.h"
#include "account/VelmoraRefusal.h"
#include "account/VelmoraSyncError.h"
#include "foundation/Utf8.h"
#include "integrations/PlannedWorkoutList.h"
#include "training/CalendarDay.h"

#include <charconv>

namespace tarvik {

namespace {

// Digits only, the whole text.
std::optional<int> number(std::string_view text)
{
    int value = 0;
    // from_chars stops at the first character that is no digit, so the end pointer must reach the
    // end of the text: "07" gives 7, "7:" gives nothing. It also accepts a leading minus, which is
    // why the sign is tested separately.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc {} || end != text.data() + text.size() || text.empty() || text.front() == '-' ||
        text.front() == '+')
        return std::nullopt;
    return value;
}

// "yyyy-MM-ddTHH:mm:ss" as wall time in the calendar's zone.
std::optional<Date> localDateTime(std::string_view text, const Calendar& calendar)
{
    // Fixes the length and separators first, so the substr offsets below stay in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto year = number(text.substr(0, 4)), month = number(text.substr(5, 2)), day = number(text.substr(8, 2));
    const auto hour = number(text.substr(11, 2)), minute = number(text.substr(14, 2)),
               second = number(text.substr(17, 2));
    // Hour, minute and second are bounded here, while month and day are left to
    // CalendarDay::parse. A second of 60 is refused.
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    // A day that does not exist (30 February) must not roll over into the next month.
    if (!CalendarDay::parse(text.substr(0, 10), calendar))
        return std::nullopt;
    const auto at = calendar.date(*year, *month, *day, *hour, *minute);
    if (!at)
        return std::nullopt;
    // The calendar call takes no seconds, so they are added afterwards: 07:30:15 is 07:30 plus 15.
    return Date(at->secondsSinceReferenceDate() + *second);
}

} // namespace

// The session and body are taken by value because they must live in the coroutine while it is
// suspended; references could outlast what they point to.
QCoro::Task<std::optional<IntegrationSettings::Reply>> VelmoraClient::updateIntegrationSettings(
    RideIntegration kind, Json body, VelmoraSession session) const
{
    const QString path = integrationPath(kind, "settings");
    auto call = send(path, "PUT", std::move(session), std::move(body));
    const Reply reply = co_await call;
    // Status failures throw from here, outside the try, so an empty result means that the update
    // was accepted but its reply could not be read.
    validate(reply);
    try {
        co_return IntegrationSettings::Reply::fromJson(reply.json());
    } catch (const std::exception&) {
        // fallback: the update went through; a reply that does not read leaves the caller its own values.
        co_return std::nullopt;
    }
}

QCoro::Task<> VelmoraClient::connectIntervals(std::string apiKey, std::optional<bool> importActivities,
                                              VelmoraSession session) const
{
    Json body = Json::object();
    body["apiKey"] = std::move(apiKey);
    // The key is left out when the caller has no opinion, which differs from sending false.
    if (importActivities)
        body["importActivities"] = *importActivities;
    auto call = send(integrationPath(RideIntegration::intervals, "api-key"), "POST", std::move(session), std::move(body));
    const Reply reply = co_await call;
    // Both statuses mean that the key was not taken. The refusal's own text wins, and the fixed
    // sentence serves when the body gives none. Other statuses, such as 401 for the session, go on
    // to validate.
    if (reply.status == 400 || reply.status == 502) {
        std::optional<VelmoraRefusal> refusal;
        try {
            refusal = VelmoraRefusal::fromJson(reply.json());
        } catch (const std::exception&) {
            // fallback: a body that is no refusal leaves the status to speak.
        }
        if (refusal)
            throw IntervalsIcuError::refusedWith(refusal->error);
        throw IntervalsIcuError::refusedWith("Intervals.icu did not accept this API key.");
    }
    validate(reply.status, nullptr);
}

QCoro::Task<std::optional<IntervalsAccountSettings>> VelmoraClient::intervalsSettings(VelmoraSession session) const
{
    auto call = optionalGet(integrationPath(RideIntegration::intervals, "settings"), std::move(session));
    const auto reply = co_await call;
    // No reply is an ordinary answer here, not an error: the account has no settings to give.
    if (!reply)
        co_return std::nullopt;
    // A reply that does not read throws, unlike in updateIntegrationSettings, where a missing
    // result is acceptable.
    const auto settings = IntegrationSettings::Reply::fromJson(reply->json());
    co_return IntervalsAccountSettings {settings.importActivities.value_or(false),
                                        settings.settings(RideIntegration::intervals)};
}

QCoro::Task<std::vector<PlannedWorkout>> VelmoraClient::intervalsEvents(Date from, Date to, VelmoraSession session,
                                                                        Calendar calendar) const
{
    const QString path = integrationPath(RideIntegration::intervals, "events");
    // The instants are turned into days of the caller's calendar: 23:00 on 14 March at UTC+2 asks
    // for 2026-03-14. The same calendar reads the events' dates and filters them below.
    QueryItems query {{QStringLiteral("from"), QString::fromStdString(CalendarDay::string(from, calendar))},
                      {QStringLiteral("to"), QString::fromStdString(CalendarDay::string(to, calendar))}};
    auto call = send(path, "GET", std::move(session), std::nullopt, std::nullopt, std::move(query));
    const Reply reply = co_await call;
    checkIntegration(RideIntegration::intervals, reply);
    const Json& envelope = reply.json();
    const Json events = json::get<Json>(envelope, "events");
    if (!events.is_array())
        throw JsonError("Expected an array but found " + json::typeName(events) + ".", "events");
    // Read every event before keeping any: a malformed reply gives no partial list.
    std::vector<PlannedWorkout> planned;
    for (const Json& event : events) {
        // The id and start are required, and a missing one throws for the whole reply. Name,
        // duration and tss may be absent.
        const auto id = json::get<std::string>(event, "id");
        const auto start = json::get<std::string>(event, "startDateLocal");
        const auto name = json::getOptional<std::string>(event, "name");
        const auto duration = json::getOptional<double>(event, "durationS");
        const auto tss = json::getOptional<double>(event, "tss");
        const auto date = scheduledDate(start, calendar);
        // A start that cannot be read as a date drops this event alone, as with "next Tuesday".
        if (!date)
            continue;
        planned.push_back(PlannedWorkout {id, *date, name.value_or("Workout"), duration, tss});
    }
    // Only events the app can ask a workout file for, each once, on the days asked for.
    co_return PlannedWorkoutList::kept(planned, from, to, calendar, [](const std::string& id) {
        try {
            // Uses the check that intervalsWorkoutZWO applies later, so a listed event can have
            // its file requested.
            safeID(id);
            return true;
        } catch (const VelmoraSyncError&) {
            // fallback: an id no path may hold names no event the app can open.
            return false;
        }
    });
}

QCoro::Task<std::string> VelmoraClient::intervalsWorkoutZWO(std::string eventID, VelmoraSession session) const
{
    const QString path = integrationPath(RideIntegration::intervals, "events/" + safeID(eventID) + "/workout.zwo");
    auto call = send(path, "GET", std::move(session));
    const Reply reply = co_await call;
    // Must precede checkIntegration, which would report this 404 as not connected.
    if (reply.status == 404)
        throw IntervalsIcuError(IntervalsIcuError::Kind::noStructuredWorkout);
    checkIntegration(RideIntegration::intervals, reply);
    const std::string text = reply.body.toStdString();
    // An empty or non-UTF-8 body is treated as having no steps to ride, so callers get non-empty,
    // valid text.
    if (text.empty() || !isValidUtf8(text))
        throw IntervalsIcuError(IntervalsIcuError::Kind::noStructuredWorkout);
    co_return text;
}

// Tries the strictest reading first: an instant with a zone, then wall time in the calendar's
// zone, then the day alone. With the order reversed, the first 19 characters of
// "2026-03-14T06:00:00Z" would pass as local time, which at UTC+2 is two hours too early.
std::optional<Date> VelmoraClient::scheduledDate(const std::string& text, const Calendar& calendar)
{
    try {
        return json::parseIsoDate(text);
    } catch (const std::exception&) {
        // fallback: no ISO 8601 date with a zone: read below as a local date.
    }
    // Characters after the 19th are ignored. If the time part is invalid, as in
    // "2026-03-01T25:00:00", the day below still counts.
    if (text.size() >= 19)
        if (const auto local = localDateTime(std::string_view(text).substr(0, 19), calendar))
            return local;
    if (text.size() >= 10)
        return CalendarDay::parse(std::string_view(text).substr(0, 10), calendar);
    return std::nullopt;
}

QCoro::Task<VelmoraIntegrationExport> VelmoraClient::intervalsUpload(std::string activityID, bool forward,
                                                                     VelmoraSession session) const
{
    const QString path = integrationPath(RideIntegration::intervals, "activities/" + safeID(activityID) + "/upload");
    // Both methods share one path and reply form: POST forwards the activity, GET only reads how
    // its upload stands.
    auto call = send(path, forward ? "POST" : "GET", std::move(session));
    const Reply reply = co_await call;
    checkIntegration(RideIntegration::intervals, reply);
    co_return VelmoraIntegrationExport::fromJson(reply.json());
}

} // namespace tarvik
