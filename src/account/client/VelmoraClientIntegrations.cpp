/*
 * Reads a rider's profile and training zones from a connected service through the account backend.
 * The profile call fetches its own reply first, then runs the zones call and folds the result in,
 * taking the maximum heart rate from the zones. Both calls build their path from the service's
 * provider name and pass the reply through one shared check before reading JSON, so refusals and
 * missing connections surface as typed errors. A failed zones call leaves the profile standing,
 * while the same failure reaches a caller who asks for zones directly.
 */
#include "account/client/VelmoraClient.h"

#include "account/IntervalsIcuError.h"
#include "account/VelmoraRefusal.h"
#include "foundation/Utf8.h"

namespace tarvik {

namespace {

// A band name as the rider's zone list can show it: at most 80 code points.
std::string bandName(const std::string& name)
{
    // The limit counts code points while the cut is a byte offset, so a multi-byte character is
    // not split: 100 two-byte letters keep 160 bytes.
    constexpr int limit = 80;
    std::size_t at = 0;
    for (int count = 0; at < name.size() && count < limit; ++count)
        nextCodePoint(name, at);
    return name.substr(0, at);
}

std::optional<TrainingZoneKind> zoneKind(const std::string& key)
{
    if (key == "power")
        return TrainingZoneKind::power;
    if (key == "heartRate")
        return TrainingZoneKind::heartRate;
    return std::nullopt;
}

} // namespace

QString VelmoraClient::integrationPath(RideIntegration kind, std::string_view suffix)
{
    // A kind without a provider becomes an empty id, which pathID refuses by throwing, so no
    // request goes out for it.
    return QStringLiteral("v1/integrations/") + pathID(provider(kind).value_or("")) + QLatin1Char('/') +
           QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
}

void VelmoraClient::checkIntegration(RideIntegration kind, const Reply& reply)
{
    // Parsing sits alone in the try. The throws below stay outside it, or the catch would swallow
    // them.
    if (reply.status == 409 || reply.status == 502) {
        std::optional<VelmoraRefusal> refusal;
        try {
            refusal = VelmoraRefusal::fromJson(reply.json());
        } catch (const std::exception&) {
            // fallback: not a refusal body: the common check below decides.
        }
        if (refusal) {
            if (kind == RideIntegration::intervals && reply.status == 409)
                throw IntervalsIcuError::refusedWith(refusal->error);
            throw VelmoraSyncError::message(refusal->error);
        }
    }
    // Must come before validate, which knows nothing of the kind; for other services a 404 is left
    // to it.
    if (kind == RideIntegration::intervals && reply.status == 404)
        throw IntervalsIcuError(IntervalsIcuError::Kind::notConnected);
    validate(reply);
}

QCoro::Task<AthleteProfile> VelmoraClient::integrationAthlete(RideIntegration kind, VelmoraSession session) const
{
    const QString path = integrationPath(kind, "profile");
    // The session is copied here, not moved, because the zones call below needs it again.
    auto call = send(path, "GET", session);
    const Reply reply = co_await call;
    checkIntegration(kind, reply);
    const Json envelope = reply.json();
    const Json profile = json::get<Json>(envelope, "profile");

    AthleteProfile athlete;
    athlete.ftpWatts = json::getOptional<int>(profile, "ftpWatts");
    athlete.weightKG = json::getOptional<double>(profile, "weightKg");
    athlete.dateOfBirth = json::getOptional<std::string>(profile, "dateOfBirth");
    try {
        // Runs after a suspension and uses this client again, so the client must outlive the task.
        auto zonesCall = integrationZones(kind, session);
        athlete.zones = co_await zonesCall;
    } catch (const std::exception&) {
        // Zones are best effort: the profile stands without them.
        athlete.zones.clear();
    }
    if (const auto heart = athlete.zones.find(TrainingZoneKind::heartRate); heart != athlete.zones.end()) {
        const auto reference = heart->second.reference;
        // The range is inclusive: 100 and 230 are taken, 99 and 231 leave the maximum unset while
        // the zone set itself stays.
        if (reference && *reference >= 100 && *reference <= 230)
            athlete.maxHeartRate = reference;
    }
    co_return athlete;
}

QCoro::Task<TrainingZoneSets> VelmoraClient::integrationZones(RideIntegration kind, VelmoraSession session) const
{
    const QString path = integrationPath(kind, "zones");
    auto call = send(path, "GET", session);
    const Reply reply = co_await call;
    checkIntegration(kind, reply);
    const Json envelope = reply.json();
    const Json zones = json::get<Json>(envelope, "zones");
    if (!zones.is_object())
        throw JsonError("Expected an object but found " + json::typeName(zones) + ".", "zones");

    TrainingZoneSets sets;
    const Date now = Date::systemNow();
    for (const auto& [key, value] : zones.items()) {
        const auto zoneKindOfKey = zoneKind(key);
        if (!zoneKindOfKey)
            continue;
        TrainingZoneSet set;
        set.reference = json::getOptional<int>(value, "referenceValue");
        const Json bands = json::get<Json>(value, "bands");
        // Unlike a set that fails validate, a malformed shape throws and ends the whole read.
        // Unknown keys were skipped above, so their shape does not matter.
        if (!bands.is_array())
            throw JsonError("Expected an array but found " + json::typeName(bands) + ".", "bands");
        for (const Json& band : bands) {
            set.names.push_back(bandName(json::get<std::string>(band, "name")));
            // An open top band adds a name but no bound: Z1 to 130, Z2 to 150 and an open Z3 give
            // three names and the bounds 130, 150.
            if (const auto bound = json::getOptional<int>(band, "upperBound"))
                set.upperBounds.push_back(*bound);
        }
        set.source = ZoneSource {title(kind)};
        set.updatedAt = now;
        try {
            set.validate();
        } catch (const Error&) {
            continue; // fallback: a set the app cannot use is left out, the others stay
        }
        sets[*zoneKindOfKey] = std::move(set);
    }
    co_return sets;
}

} // namespace tarvik
