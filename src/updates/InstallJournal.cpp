/*
 * Turns an install journal into JSON and back, and tells whether its transaction is over. One name
 * table serves both directions of the phase text, so the name toJson writes is the one fromJson
 * accepts. The two conversions spell the same ten keys, and a key changed in one must change in
 * the other.
 */
#include "updates/InstallJournal.h"

#include "foundation/EnumTable.h"
#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

#include <array>
#include <utility>

namespace tarvik {

namespace {

using Phase = InstallJournal::Phase;

// The row count is part of the type: a new phase needs its row here and a larger count.
constexpr EnumTable<Phase, 8> phaseNames {{{
    {Phase::preparing, "preparing"},
    {Phase::swapping, "swapping"},
    {Phase::swapped, "swapped"},
    {Phase::relaunching, "relaunching"},
    {Phase::installed, "installed"},
    {Phase::committed, "committed"},
    {Phase::rolledBack, "rolledBack"},
    {Phase::abandoned, "abandoned"},
}}};

} // namespace

std::string_view toString(InstallJournal::Phase phase)
{
    return phaseNames.toString(phase);
}

bool parse(std::string_view raw, InstallJournal::Phase* phase)
{
    return phaseNames.parse(raw, phase);
}

bool InstallJournal::isFinished() const
{
    // installed is left out on purpose of the rule: the new build is in place then, but
    // InstallRecovery still has to choose between commit, keepInstalled and giveUp.
    return phase == Phase::committed || phase == Phase::rolledBack || phase == Phase::abandoned;
}

Json InstallJournal::toJson() const
{
    Json json = Json::object();
    json::put(json, "transactionID", transactionID);
    json::put(json, "nonce", nonce);
    json::put(json, "targetPath", targetPath);
    json::put(json, "workPath", workPath);
    json::put(json, "fromVersion", fromVersion);
    json::put(json, "toVersion", toVersion);
    json::put(json, "phase", phase);
    UpdateJSON::putDate(json, "swappedAt", swappedAt);
    json::put(json, "relaunchAttempted", relaunchAttempted);
    UpdateJSON::putDate(json, "startedAt", startedAt);
    return json;
}

InstallJournal InstallJournal::fromJson(const Json& json)
{
    // Values reach the members by position. Two exchanged lines of the same type, such as
    // fromVersion and toVersion, would still compile and silently swap the values. swappedAt is
    // the one key read as optional.
    return {
        json::get<std::string>(json, "transactionID"),
        json::get<std::string>(json, "nonce"),
        json::get<std::string>(json, "targetPath"),
        json::get<std::string>(json, "workPath"),
        json::get<UpdateVersion>(json, "fromVersion"),
        json::get<UpdateVersion>(json, "toVersion"),
        json::get<Phase>(json, "phase"),
        UpdateJSON::getOptionalDate(json, "swappedAt"),
        json::get<bool>(json, "relaunchAttempted"),
        UpdateJSON::getDate(json, "startedAt"),
    };
}

} // namespace tarvik
