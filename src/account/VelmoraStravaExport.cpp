/*
 * Decodes the state of a ride's export and maps its status to and from the backend's words. One
 * table serves both directions, and fromJson() goes through parse() for the status.
 */
#include "account/VelmoraStravaExport.h"

#include "account/VelmoraWire.h"
#include "foundation/EnumTable.h"
#include "foundation/JsonError.h"

namespace tarvik {

namespace {

// Changing a word here changes both what toString() gives and what parse() accepts; a new status
// needs its own row and a higher count.
constexpr EnumTable<VelmoraStravaExport::Status, 5> rawValues {{{
    {VelmoraStravaExport::Status::notUploaded, "not_uploaded"},
    {VelmoraStravaExport::Status::queued, "queued"},
    {VelmoraStravaExport::Status::uploading, "uploading"},
    {VelmoraStravaExport::Status::uploaded, "uploaded"},
    {VelmoraStravaExport::Status::failed, "failed"},
}}};

} // namespace

std::string_view toString(VelmoraStravaExport::Status status)
{
    const std::string_view raw = rawValues.toString(status);
    // An empty lookup result falls back to "not_uploaded", so callers do not get an empty word.
    return raw.empty() ? "not_uploaded" : raw;
}

bool parse(std::string_view raw, VelmoraStravaExport::Status* out)
{
    return rawValues.parse(raw, out);
}

VelmoraStravaExport VelmoraStravaExport::fromJson(const Json& j)
{
    VelmoraStravaExport e;
    const auto word = json::get<std::string>(j, "status");
    // An unknown word fails the whole record, so it cannot pass for the default notUploaded.
    if (!parse(word, &e.status))
        throw JsonError("Unknown export status \"" + word + "\".", "status");
    e.providerActivityId = json::getOptional<std::string>(j, "providerActivityId");
    e.error = json::getOptional<std::string>(j, "error");
    // Unlike the status, a date that cannot be read only leaves uploadedAt empty;
    // getOptionalDate() would throw here.
    if (const auto text = json::getOptional<std::string>(j, "uploadedAt"))
        e.uploadedAt = velmorawire::internetDate(*text);
    e.description = json::getOptional<std::string>(j, "description");
    return e;
}

} // namespace tarvik
