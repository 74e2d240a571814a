#include "updates/UpdateIdentity.h"

#include "foundation/Json.h"
#include "updates/UpdateHashing.h"

namespace tarvik {

namespace {

// Texts are compared byte for byte: these are ASCII identifiers, and a byte difference only ever
// refuses a match.
bool sameNonEmpty(const std::optional<std::string>& release, const std::optional<std::string>& installed)
{
    return release && !release->empty() && installed && *installed == *release;
}

} // namespace

bool UpdateIdentity::matches(const UpdateIdentity& installed, std::string_view platform) const
{
    // "linux" is this build's own platform; it is signed as the macOS build is (bundle identifier and
    // team), so it takes the same rule.
    if (platform == "macos" || platform == "linux")
        return sameNonEmpty(bundleID, installed.bundleID) && sameNonEmpty(teamID, installed.teamID);
    if (platform == "windows")
        return sameNonEmpty(packageName, installed.packageName) && sameNonEmpty(publisher, installed.publisher);
    return false;
}

Json UpdateIdentity::toJson() const
{
    Json json = Json::object();
    json::put(json, "bundleID", bundleID);
    json::put(json, "teamID", teamID);
    json::put(json, "packageName", packageName);
    json::put(json, "publisher", publisher);
    return json;
}

UpdateIdentity UpdateIdentity::fromJson(const Json& json)
{
    return {
        json::getOptional<std::string>(json, "bundleID"),
        json::getOptional<std::string>(json, "teamID"),
        json::getOptional<std::string>(json, "packageName"),
        json::getOptional<std::string>(json, "publisher"),
    };
}

} // namespace tarvik

std::size_t std::hash<tarvik::UpdateIdentity>::operator()(const tarvik::UpdateIdentity& identity) const noexcept
{
    std::size_t seed = 0;
    tarvik::updatehashing::combine(seed, identity.bundleID);
    tarvik::updatehashing::combine(seed, identity.teamID);
    tarvik::updatehashing::combine(seed, identity.packageName);
    tarvik::updatehashing::combine(seed, identity.publisher);
    return seed;
}
