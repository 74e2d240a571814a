/*
 * Converts envelopes to and from JSON and finds which known keys signed one. Reading runs from
 * decode through fromJson to the fields; writing runs the other way, from encode through toJson.
 * Reading checks form only, so purpose and schema stay unjudged until verifiedKeyIDs compares them
 * and rebuilds the signed bytes with message.
 */
#include "updates/UpdateEnvelope.h"

#include "updates/UpdateJSON.h"

#include <charconv>

namespace tarvik {

namespace {

constexpr std::string_view domainPrefix = "tarvik-update-signature-v1\n";
constexpr std::int64_t supportedSchema = 1;

} // namespace

std::string_view UpdateEnvelope::purposeText(Purpose purpose)
{
    switch (purpose) {
    case Purpose::keyset: return "tarvik.update.keyset";
    case Purpose::release: return "tarvik.update.release";
    }
    return {};
}

Json UpdateEnvelope::Signature::toJson() const
{
    Json json = Json::object();
    json::put(json, "keyID", keyID);
    json::put(json, "signature", signature);
    return json;
}

UpdateEnvelope::Signature UpdateEnvelope::Signature::fromJson(const Json& json)
{
    return {json::get<std::string>(json, "keyID"), json::get<Data>(json, "signature")};
}

Json UpdateEnvelope::toJson() const
{
    Json json = Json::object();
    json::put(json, "purpose", purpose);
    json::put(json, "schema", schema);
    json::put(json, "payload", payload);
    json::put(json, "signatures", signatures);
    return json;
}

UpdateEnvelope UpdateEnvelope::fromJson(const Json& json)
{
    // The values fill the fields by position, so their order must follow the declaration in the
    // struct. Other keys in the JSON are not looked at.
    return {
        json::get<std::string>(json, "purpose"),
        json::get<std::int64_t>(json, "schema"),
        json::get<Data>(json, "payload"),
        json::get<std::vector<Signature>>(json, "signatures"),
    };
}

std::string UpdateEnvelope::encode() const
{
    return UpdateJSON::encode(toJson());
}

UpdateEnvelope UpdateEnvelope::decode(std::string_view bytes)
{
    // Exactly maximumSize bytes still pass; one more is refused before the parser does any work.
    if (bytes.size() > maximumSize)
        throw UpdateTrustError(UpdateTrustError::Kind::tooLarge);
    try {
        return fromJson(json::decode(bytes));
    } catch (const JsonError&) {
        throw UpdateTrustError::malformed("envelope");
    }
}

UpdateEnvelope UpdateEnvelope::decode(const Data& bytes)
{
    return decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string UpdateEnvelope::message(std::string_view purpose, std::int64_t schema, const Data& payload)
{
    // The longest 64-bit value, "-9223372036854775808", takes 20 characters, so to_chars cannot
    // run out of room. It writes no terminator, hence the explicit end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, schema).ptr;
    std::string text;
    text.reserve(domainPrefix.size() + purpose.size() + 1 + static_cast<std::size_t>(end - digits) + 1 + payload.size());
    text += domainPrefix;
    text += purpose;
    text += '\n';
    text.append(digits, end);
    text += '\n';
    text.append(reinterpret_cast<const char*>(payload.data()), payload.size());
    return text;
}

std::set<std::string> UpdateEnvelope::verifiedKeyIDs(Purpose expected, const std::map<std::string, UpdatePublicKey>& keys) const
{
    if (purpose != purposeText(expected))
        throw UpdateTrustError(UpdateTrustError::Kind::wrongPurpose);
    if (schema != supportedSchema)
        throw UpdateTrustError(UpdateTrustError::Kind::unsupportedSchema);

    const auto signedMessage = message(purpose, supportedSchema, payload);
    std::set<std::string> verified;
    for (const auto& signature : signatures) {
        // Only a success is recorded, so a failed signature does not stop a later valid one under
        // the same key ID, while repeats after a success skip the costly check.
        if (verified.contains(signature.keyID))
            continue;
        const auto key = keys.find(signature.keyID);
        if (key == keys.end())
            continue;
        if (key->second.verifies(signature.signature, signedMessage))
            verified.insert(signature.keyID);
    }
    return verified;
}

} // namespace tarvik
