/*
 * Converts an install outcome to and from the JSON kept on disk. Two tables pair the status and
 * reason values with their texts and serve both directions, so writing and reading cannot drift
 * apart.
 */
#include "updates/exchange/UpdateInstallResult.h"

#include "foundation/EnumTable.h"
#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

namespace tarvik {

namespace {

using Status = UpdateInstallResult::Status;
using Reason = UpdateInstallResult::Reason;

// These texts are stored in the file and also reach the reporter's tags and fingerprint; changing
// one makes older files unreadable and splits the grouping.
constexpr EnumTable<Status, 3> statusNames {{{
    {Status::installed, "installed"},
    {Status::failed, "failed"},
    {Status::abandoned, "abandoned"},
}}};

// A new reason needs its enumerator, a row here and a higher count together.
constexpr EnumTable<Reason, 13> reasonNames {{{
    {Reason::none, "none"},
    {Reason::interrupted, "interrupted"},
    {Reason::timeout, "timeout"},
    {Reason::verification, "verification"},
    {Reason::locationNotWritable, "locationNotWritable"},
    {Reason::translocated, "translocated"},
    {Reason::readOnlyVolume, "readOnlyVolume"},
    {Reason::appStillRunning, "appStillRunning"},
    {Reason::requestInvalid, "requestInvalid"},
    {Reason::extraction, "extraction"},
    {Reason::internalError, "internalError"},
    {Reason::systemRefused, "systemRefused"},
    {Reason::notStarted, "notStarted"},
}}};

} // namespace

std::string_view toString(Status status) { return statusNames.toString(status); }
bool parse(std::string_view raw, Status* status) { return statusNames.parse(raw, status); }
std::string_view toString(Reason reason) { return reasonNames.toString(reason); }
bool parse(std::string_view raw, Reason* reason) { return reasonNames.parse(raw, reason); }

Json UpdateInstallResult::toJson() const
{
    Json json = Json::object();
    json::put(json, "nonce", nonce);
    json::put(json, "status", status);
    json::put(json, "reason", reason);
    // The version may be unknown, so it is the one field read back as optional.
    json::put(json, "version", version);
    UpdateJSON::putDate(json, "finishedAt", finishedAt);
    json::put(json, "backupRetained", backupRetained);
    return json;
}

UpdateInstallResult UpdateInstallResult::fromJson(const Json& json)
{
    // The values fill the struct by position and must follow the order in which its fields are
    // declared.
    return {
        json::get<std::string>(json, "nonce"),
        json::get<Status>(json, "status"),
        json::get<Reason>(json, "reason"),
        json::getOptional<UpdateVersion>(json, "version"),
        UpdateJSON::getDate(json, "finishedAt"),
        json::get<bool>(json, "backupRetained"),
    };
}

} // namespace tarvik
