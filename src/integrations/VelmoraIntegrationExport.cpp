/*
 * Decodes an export reply and derives the web addresses the app may open from it. The status is
 * checked strictly, the other members are optional, and both address methods build on this app's
 * own constants rather than on an address from the reply.
 */
#include "integrations/VelmoraIntegrationExport.h"

#include "foundation/Json.h"

namespace tarvik {

namespace {

// Maps the wire text exactly; an unlisted text throws, which makes fromJson() fail as a whole.
VelmoraIntegrationExport::Status statusOf(const std::string& text)
{
    using S = VelmoraIntegrationExport::Status;
    if (text == "not_uploaded")
        return S::notUploaded;
    if (text == "uploading")
        return S::uploading;
    if (text == "uploaded")
        return S::uploaded;
    if (text == "failed")
        return S::failed;
    throw JsonError("Unknown export status \"" + text + "\".", "status");
}

// Compares explicit ranges, so the result does not vary with the locale as isalnum could. An empty
// id is refused, since it would lead to the bare activities page.
bool asciiAlphanumeric(const std::string& id)
{
    if (id.empty())
        return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

VelmoraIntegrationExport VelmoraIntegrationExport::fromJson(const Json& j)
{
    VelmoraIntegrationExport e;
    e.status = statusOf(json::get<std::string>(j, "status"));
    e.error = json::getOptional<std::string>(j, "error");
    e.uploadedAt = json::getOptional<std::string>(j, "uploadedAt");
    e.providerActivityId = json::getOptional<std::string>(j, "providerActivityId");
    e.foundSource = json::getOptional<std::string>(j, "foundSource");
    e.calendarURL = json::getOptional<std::string>(j, "calendarURL");
    return e;
}

std::optional<std::string> VelmoraIntegrationExport::activityURL() const
{
    if (!providerActivityId || !asciiAlphanumeric(*providerActivityId))
        return std::nullopt;
    std::string url = intervalsSite;
    url += "activities/";
    url += *providerActivityId;
    return url;
}

std::optional<std::string> VelmoraIntegrationExport::trainingPeaksCalendarURL() const
{
    // calendarURL serves only as a sign that the ride is on the calendar; its text is not used.
    if (status != Status::uploaded || !calendarURL)
        return std::nullopt;
    return std::string(trainingPeaksCalendar);
}

} // namespace tarvik
