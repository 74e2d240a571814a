#include "updates/UpdateVerifier.h"

#include "updates/UpdateDigest.h"
#include "updates/UpdateJSON.h"
#include "updates/testing/UpdateTestFeed.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik {
namespace {

using Kind = UpdateTrustError::Kind;

constexpr double day = 86400;
const Date now = Date::fromUnix(1796126400); // 2026-12-01T12:00:00Z
const std::string keysetPurpose = "tarvik.update.keyset";
const std::string releasePurpose = "tarvik.update.release";

// One check of both documents. Cases change the records, the verifier, the state or the documents
// themselves; everything left alone verifies.
struct Scenario {
    UpdateTestFeed feed {now};
    UpdateVerifier verifier = feed.verifier();
    UpdateTrustState state;
    UpdateKeyset keyset = feed.keyset();
    UpdateReleaseManifest manifest = feed.manifest({UpdateTestFeed::release()});
    std::optional<Data> keysetDocument;
    std::optional<Data> releaseDocument;

    Data keysetBytes() const { return keysetDocument ? *keysetDocument : feed.keysetDocument(keyset); }
    Data releaseBytes() const { return releaseDocument ? *releaseDocument : feed.releaseDocument(manifest); }

    // Documents over a payload of any shape, signed as the feed signs.
    Data signedKeyset(const Json& payload, std::int64_t schema = 1) const
    {
        return UpdateTestFeed::bytes(
            UpdateTestFeed::envelope(keysetPurpose, UpdateTestFeed::payload(payload), {&feed.root}, schema));
    }
    Data signedRelease(const Json& payload, std::int64_t schema = 1) const
    {
        return UpdateTestFeed::bytes(
            UpdateTestFeed::envelope(releasePurpose, UpdateTestFeed::payload(payload), {&feed.releaseKey}, schema));
    }

    // The records as they stand, signed by other keys.
    Data keysetSignedBy(const std::vector<const UpdateTestKey*>& signers) const
    {
        return UpdateTestFeed::bytes(
            UpdateTestFeed::envelope(keysetPurpose, UpdateTestFeed::payload(keyset.toJson()), signers));
    }
    Data releaseSignedBy(const std::vector<const UpdateTestKey*>& signers) const
    {
        return UpdateTestFeed::bytes(
            UpdateTestFeed::envelope(releasePurpose, UpdateTestFeed::payload(manifest.toJson()), signers));
    }

    UpdateVerifiedKeyset verifyKeyset() const { return verifier.verifyKeyset(keysetBytes(), state); }
    UpdateVerifiedFeed verifyBoth() const { return verifier.verifyRelease(releaseBytes(), verifyKeyset()); }
};

struct Case {
    const char* name;
    std::function<void(Scenario&)> change;
    std::optional<UpdateTrustError> expected; // nothing: both documents verify
};

std::string outcome(const std::function<void()>& check)
{
    try {
        check();
        return "verified";
    } catch (const UpdateTrustError& error) {
        return error.description();
    }
}

std::string expectedText(const std::optional<UpdateTrustError>& expected)
{
    return expected ? expected->description() : "verified";
}

UpdateTrustError error(Kind kind)
{
    return UpdateTrustError(kind);
}

Json withKey(Json json, const char* key, Json value)
{
    json[key] = std::move(value);
    return json;
}

TEST(UpdateVerifier, KeysetStepRefusesWithItsTypedFailure)
{
    const UpdateTestKey stranger = UpdateTestKey::fromSeed(0x33);
    const Case cases[] = {
        {"valid", [](Scenario&) {}, std::nullopt},
        {"no roots, empty document",
         [](Scenario& s) {
             s.verifier.roots.keys.clear();
             s.keysetDocument = Data();
         },
         error(Kind::notConfigured)},
        {"no roots, oversized document",
         [](Scenario& s) {
             s.verifier.roots.keys.clear();
             s.keysetDocument = Data(UpdateEnvelope::maximumSize + 1, ' ');
         },
         error(Kind::notConfigured)},
        {"oversized document", [](Scenario& s) { s.keysetDocument = Data(UpdateEnvelope::maximumSize + 1, ' '); },
         error(Kind::tooLarge)},
        {"not an envelope",
         [](Scenario& s) {
             s.keysetDocument = Data {'{', '}'};
         },
         UpdateTrustError::malformed("envelope")},
        {"empty document", [](Scenario& s) { s.keysetDocument = Data(); }, UpdateTrustError::malformed("envelope")},
        {"signed by a stranger", [&](Scenario& s) { s.keysetDocument = s.keysetSignedBy({&stranger}); },
         error(Kind::untrustedSignature)},
        {"stranger claims the root's key ID",
         [&](Scenario& s) {
             auto envelope = UpdateTestFeed::envelope(keysetPurpose, UpdateTestFeed::payload(s.keyset.toJson()), {&stranger});
             envelope.signatures[0].keyID = s.feed.root.keyID();
             s.keysetDocument = UpdateTestFeed::bytes(envelope);
         },
         error(Kind::untrustedSignature)},
        {"signature altered",
         [](Scenario& s) {
             auto envelope = UpdateEnvelope::decode(s.keysetBytes());
             envelope.signatures[0].signature[0] ^= 0x80;
             s.keysetDocument = UpdateTestFeed::bytes(envelope);
         },
         error(Kind::untrustedSignature)},
        {"payload altered after signing",
         [](Scenario& s) {
             auto envelope = UpdateEnvelope::decode(s.keysetBytes());
             envelope.payload.push_back(' ');
             s.keysetDocument = UpdateTestFeed::bytes(envelope);
         },
         error(Kind::untrustedSignature)},
        {"no signatures",
         [](Scenario& s) {
             auto envelope = UpdateEnvelope::decode(s.keysetBytes());
             envelope.signatures.clear();
             s.keysetDocument = UpdateTestFeed::bytes(envelope);
         },
         error(Kind::untrustedSignature)},
        {"signed only by a release key", [](Scenario& s) { s.keysetDocument = s.keysetSignedBy({&s.feed.releaseKey}); },
         error(Kind::untrustedSignature)},
        {"root not yet counting", [](Scenario& s) { s.verifier.roots.keys[0].notBefore = now.addingSeconds(1); },
         error(Kind::untrustedSignature)},
        {"root no longer counting", [](Scenario& s) { s.verifier.roots.keys[0].notAfter = now.addingSeconds(-1); },
         error(Kind::untrustedSignature)},
        {"root counting from now", [](Scenario& s) { s.verifier.roots.keys[0].notBefore = now; }, std::nullopt},
        {"root counting until now", [](Scenario& s) { s.verifier.roots.keys[0].notAfter = now; }, std::nullopt},
        {"threshold 2, same root twice",
         [](Scenario& s) {
             s.verifier.roots.threshold = 2;
             s.keysetDocument = s.keysetSignedBy({&s.feed.root, &s.feed.root});
         },
         error(Kind::untrustedSignature)},
        {"threshold 2, two roots",
         [&](Scenario& s) {
             s.verifier.roots.threshold = 2;
             s.verifier.roots.keys.push_back({stranger.publicKey(), now, now});
             s.keysetDocument = s.keysetSignedBy({&s.feed.root, &stranger});
         },
         std::nullopt},
        {"threshold 0 still needs a root",
         [](Scenario& s) {
             s.verifier.roots.threshold = 0;
             s.keysetDocument = s.keysetSignedBy({});
         },
         error(Kind::untrustedSignature)},
        {"release document", [](Scenario& s) { s.keysetDocument = s.releaseBytes(); }, error(Kind::wrongPurpose)},
        {"envelope schema 2", [](Scenario& s) { s.keysetDocument = s.signedKeyset(s.keyset.toJson(), 2); },
         error(Kind::unsupportedSchema)},
        {"payload not JSON",
         [](Scenario& s) {
             s.keysetDocument = UpdateTestFeed::bytes(UpdateTestFeed::envelope(keysetPurpose, Data {'{', 'x'}, {&s.feed.root}));
         },
         UpdateTrustError::malformed("UpdateKeyset")},
        {"payload is a manifest", [](Scenario& s) { s.keysetDocument = s.signedKeyset(s.manifest.toJson()); },
         UpdateTrustError::malformed("UpdateKeyset")},
        {"payload with unknown fields",
         [](Scenario& s) {
             s.keysetDocument = s.signedKeyset(withKey(s.keyset.toJson(), "future", Json::object({{"x", 1}})));
         },
         std::nullopt},
        {"payload with fractional version",
         [](Scenario& s) { s.keysetDocument = s.signedKeyset(withKey(s.keyset.toJson(), "version", 1.5)); },
         UpdateTrustError::malformed("UpdateKeyset")},
        {"payload date with offset",
         [](Scenario& s) {
             s.keysetDocument = s.signedKeyset(withKey(s.keyset.toJson(), "issuedAt", "2026-12-01T13:00:00+01:00"));
         },
         UpdateTrustError::malformed("UpdateKeyset")},
        {"payload date with fraction",
         [](Scenario& s) {
             s.keysetDocument = s.signedKeyset(withKey(s.keyset.toJson(), "issuedAt", "2026-12-01T12:00:00.250Z"));
         },
         UpdateTrustError::malformed("UpdateKeyset")},
        {"payload key with bad Base64",
         [](Scenario& s) {
             auto json = s.keyset.toJson();
             json["keys"][0]["publicKey"] = "not base64!";
             s.keysetDocument = s.signedKeyset(json);
         },
         UpdateTrustError::malformed("UpdateKeyset")},
        {"payload names the release purpose", [](Scenario& s) { s.keyset.purpose = releasePurpose; },
         error(Kind::wrongPurpose)},
        {"payload schema 2", [](Scenario& s) { s.keyset.schema = 2; }, error(Kind::unsupportedSchema)},
        {"issued a day ahead", [](Scenario& s) { s.keyset.issuedAt = now.addingSeconds(day); }, std::nullopt},
        {"issued a day and a second ahead", [](Scenario& s) { s.keyset.issuedAt = now.addingSeconds(day + 1); },
         error(Kind::notYetValid)},
        {"expires now", [](Scenario& s) { s.keyset.expiresAt = now; }, error(Kind::expired)},
        {"expired and issued ahead",
         [](Scenario& s) {
             s.keyset.issuedAt = now.addingSeconds(2 * day);
             s.keyset.expiresAt = now.addingSeconds(-day);
         },
         error(Kind::notYetValid)},
        {"downgraded keyset",
         [](Scenario& s) {
             s.state.keysetVersion = 5;
             s.keyset.version = 4;
         },
         error(Kind::rollback)},
        {"negative version from the empty state", [](Scenario& s) { s.keyset.version = -1; }, error(Kind::rollback)},
        {"same version, other payload",
         [](Scenario& s) {
             s.state.keysetVersion = 1;
             s.state.keysetDigest = std::string(64, '0');
         },
         error(Kind::equivocation)},
        {"same version, no stored digest", [](Scenario& s) { s.state.keysetVersion = 1; }, std::nullopt},
        {"newer version, other payload",
         [](Scenario& s) {
             s.state.keysetVersion = 1;
             s.state.keysetDigest = std::string(64, '0');
             s.keyset.version = 2;
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        Scenario scenario;
        c.change(scenario);
        EXPECT_EQ(outcome([&] { scenario.verifyKeyset(); }), expectedText(c.expected)) << c.name;
    }
}

TEST(UpdateVerifier, ReleaseStepRefusesWithItsTypedFailure)
{
    const UpdateTestKey second = UpdateTestKey::fromSeed(0x44);
    const auto releaseWindow = [](Scenario& s, Date notBefore, Date notAfter) {
        s.keyset.keys[0].notBefore = notBefore;
        s.keyset.keys[0].notAfter = notAfter;
    };
    const Case cases[] = {
        {"valid", [](Scenario&) {}, std::nullopt},
        {"oversized document", [](Scenario& s) { s.releaseDocument = Data(UpdateEnvelope::maximumSize + 1, '['); },
         error(Kind::tooLarge)},
        {"not an envelope",
         [](Scenario& s) {
             s.releaseDocument = Data {'n', 'u', 'l', 'l'};
         },
         UpdateTrustError::malformed("envelope")},
        {"keyset document", [](Scenario& s) { s.releaseDocument = s.keysetBytes(); }, error(Kind::wrongPurpose)},
        {"envelope schema 2", [](Scenario& s) { s.releaseDocument = s.signedRelease(s.manifest.toJson(), 2); },
         error(Kind::unsupportedSchema)},
        {"signed only by the root", [](Scenario& s) { s.releaseDocument = s.releaseSignedBy({&s.feed.root}); },
         error(Kind::untrustedSignature)},
        {"signed by a key the keyset does not list", [&](Scenario& s) { s.releaseDocument = s.releaseSignedBy({&second}); },
         error(Kind::untrustedSignature)},
        {"one of two listed keys signs",
         [&](Scenario& s) {
             s.keyset.keys.push_back(UpdateTestFeed::releaseKeyEntry(second, now, now));
             s.releaseDocument = s.releaseSignedBy({&second});
         },
         std::nullopt},
        {"key revoked by an earlier keyset", [](Scenario& s) { s.state.revokedKeyIDs.insert(s.feed.releaseKey.keyID()); },
         error(Kind::untrustedSignature)},
        {"key revoked by this keyset", [](Scenario& s) { s.keyset.revoked.push_back(s.feed.releaseKey.keyID()); },
         error(Kind::untrustedSignature)},
        {"key not yet valid", [&](Scenario& s) { releaseWindow(s, now.addingSeconds(1), now.addingSeconds(day)); },
         error(Kind::untrustedSignature)},
        {"key valid until now", [&](Scenario& s) { releaseWindow(s, now.addingSeconds(-day), now); }, std::nullopt},
        {"key valid from now", [&](Scenario& s) { releaseWindow(s, now, now.addingSeconds(day)); }, std::nullopt},
        {"key past its window", [&](Scenario& s) { releaseWindow(s, now.addingSeconds(-day), now.addingSeconds(-1)); },
         error(Kind::untrustedSignature)},
        {"stated key ID is not the key's", [](Scenario& s) { s.keyset.keys[0].keyID = UpdateTestKey::fromSeed(0x55).keyID(); },
         error(Kind::untrustedSignature)},
        {"31-byte key", [](Scenario& s) { s.keyset.keys[0].publicKey.pop_back(); }, error(Kind::untrustedSignature)},
        {"33-byte key", [](Scenario& s) { s.keyset.keys[0].publicKey.push_back(0); }, error(Kind::untrustedSignature)},
        {"payload not JSON",
         [](Scenario& s) {
             s.releaseDocument = UpdateTestFeed::bytes(UpdateTestFeed::envelope(releasePurpose, Data {'['}, {&s.feed.releaseKey}));
         },
         UpdateTrustError::malformed("UpdateReleaseManifest")},
        {"payload with unknown fields",
         [](Scenario& s) {
             auto json = s.manifest.toJson();
             json["releases"][0]["unknown"] = "ignored";
             json["mirrors"] = Json::array({"x"});
             s.releaseDocument = s.signedRelease(json);
         },
         std::nullopt},
        {"payload with fractional sequence",
         [](Scenario& s) { s.releaseDocument = s.signedRelease(withKey(s.manifest.toJson(), "sequence", 1.0001)); },
         UpdateTrustError::malformed("UpdateReleaseManifest")},
        {"payload with fractional artifact size",
         [](Scenario& s) {
             auto json = s.manifest.toJson();
             json["releases"][0]["artifact"]["size"] = 1.5;
             s.releaseDocument = s.signedRelease(json);
         },
         UpdateTrustError::malformed("UpdateReleaseManifest")},
        {"payload date with offset",
         [](Scenario& s) {
             s.releaseDocument = s.signedRelease(withKey(s.manifest.toJson(), "expiresAt", "2026-12-08T12:00:00+00:00"));
         },
         UpdateTrustError::malformed("UpdateReleaseManifest")},
        {"payload names the keyset purpose", [](Scenario& s) { s.manifest.purpose = keysetPurpose; },
         error(Kind::wrongPurpose)},
        {"payload schema 0", [](Scenario& s) { s.manifest.schema = 0; }, error(Kind::unsupportedSchema)},
        {"issued a day and a second ahead", [](Scenario& s) { s.manifest.issuedAt = now.addingSeconds(day + 1); },
         error(Kind::notYetValid)},
        {"expires now", [](Scenario& s) { s.manifest.expiresAt = now; }, error(Kind::expired)},
        {"expires a second from now", [](Scenario& s) { s.manifest.expiresAt = now.addingSeconds(1); }, std::nullopt},
        {"other channel", [](Scenario& s) { s.manifest.channel = "beta"; }, error(Kind::wrongChannel)},
        {"channel in capitals", [](Scenario& s) { s.manifest.channel = "Stable"; }, error(Kind::wrongChannel)},
        {"verifier on another channel",
         [](Scenario& s) {
             s.verifier.channel = "beta";
             s.manifest.channel = "beta";
         },
         std::nullopt},
        {"expired and other channel",
         [](Scenario& s) {
             s.manifest.channel = "beta";
             s.manifest.expiresAt = now.addingSeconds(-1);
         },
         error(Kind::expired)},
        {"downgraded manifest",
         [](Scenario& s) {
             s.state.releaseSequence = 5;
             s.manifest.sequence = 4;
         },
         error(Kind::rollback)},
        {"same sequence, other payload",
         [](Scenario& s) {
             s.state.releaseSequence = 1;
             s.state.releaseDigest = std::string(64, 'f');
         },
         error(Kind::equivocation)},
        {"same sequence, no stored digest", [](Scenario& s) { s.state.releaseSequence = 1; }, std::nullopt},
    };
    for (const auto& c : cases) {
        Scenario scenario;
        c.change(scenario);
        EXPECT_EQ(outcome([&] { scenario.verifyBoth(); }), expectedText(c.expected)) << c.name;
    }
}

TEST(UpdateVerifier, AcceptedDocumentsAdvanceTheState)
{
    Scenario scenario;
    scenario.state.releaseSequence = 0;
    scenario.state.revokedKeyIDs = {"ed25519:old"};
    scenario.keyset.version = 3;
    scenario.keyset.revoked = {"ed25519:new"};
    scenario.manifest.sequence = 8;

    const auto keysetDocument = scenario.keysetBytes();
    const auto releaseDocument = scenario.releaseBytes();
    const auto verifiedKeyset = scenario.verifier.verifyKeyset(keysetDocument, scenario.state);
    EXPECT_EQ(verifiedKeyset.keyset, scenario.keyset);
    EXPECT_EQ(verifiedKeyset.state.keysetVersion, 3);
    EXPECT_EQ(verifiedKeyset.state.keysetDigest, UpdateDigest::sha256Hex(UpdateEnvelope::decode(keysetDocument).payload));
    EXPECT_EQ(verifiedKeyset.state.revokedKeyIDs, (std::set<std::string> {"ed25519:old", "ed25519:new"}));
    EXPECT_EQ(verifiedKeyset.state.keysetEnvelope, keysetDocument);
    EXPECT_EQ(verifiedKeyset.state.releaseSequence, 0);
    EXPECT_EQ(verifiedKeyset.state.releaseEnvelope, std::nullopt);

    const auto feed = scenario.verifier.verifyRelease(releaseDocument, verifiedKeyset);
    EXPECT_EQ(feed.keyset, scenario.keyset);
    EXPECT_EQ(feed.manifest, scenario.manifest);
    EXPECT_EQ(feed.state.keysetVersion, 3);
    EXPECT_EQ(feed.state.revokedKeyIDs, verifiedKeyset.state.revokedKeyIDs);
    EXPECT_EQ(feed.state.releaseSequence, 8);
    EXPECT_EQ(feed.state.releaseDigest, UpdateDigest::sha256Hex(UpdateEnvelope::decode(releaseDocument).payload));
    EXPECT_EQ(feed.state.releaseEnvelope, releaseDocument);

    // The same two documents again change nothing.
    const auto again = scenario.verifier.verifyRelease(releaseDocument, scenario.verifier.verifyKeyset(keysetDocument, feed.state));
    EXPECT_EQ(again.state, feed.state);
}

TEST(UpdateVerifier, OnlyTheIdenticalDocumentPassesUnderAnAcceptedNumber)
{
    Scenario scenario;
    scenario.keyset.version = 0;
    const auto first = scenario.verifyKeyset();
    EXPECT_TRUE(first.state.keysetDigest.has_value());

    // A version-0 keyset that differs only in white space of its payload.
    const auto payload = UpdateTestFeed::payload(scenario.keyset.toJson());
    Data spaced = payload;
    spaced.push_back('\n');
    const auto other = UpdateTestFeed::bytes(UpdateTestFeed::envelope(keysetPurpose, spaced, {&scenario.feed.root}));
    EXPECT_EQ(outcome([&] { scenario.verifier.verifyKeyset(other, first.state); }), "equivocation");
    EXPECT_EQ(scenario.verifier.verifyKeyset(scenario.keysetBytes(), first.state).state, first.state);

    // Sequences follow the same rule.
    const auto feed = scenario.verifier.verifyRelease(scenario.releaseBytes(), first);
    auto changed = scenario.manifest;
    changed.releases.clear();
    const auto sameSequence = scenario.feed.releaseDocument(changed);
    const UpdateVerifiedKeyset later {first.keyset, feed.state};
    EXPECT_EQ(outcome([&] { scenario.verifier.verifyRelease(sameSequence, later); }), "equivocation");
}

TEST(UpdateVerifier, RevocationOutlivesTheKeysetThatMadeIt)
{
    Scenario scenario;
    scenario.keyset.revoked = {scenario.feed.releaseKey.keyID()};
    const auto revoking = scenario.verifyKeyset();

    // Keyset 2 lists the key again and no longer revokes it.
    Scenario later;
    later.keyset.version = 2;
    later.state = revoking.state;
    EXPECT_EQ(outcome([&] { later.verifyBoth(); }), "untrustedSignature");
}

TEST(UpdateVerifier, ReleaseStepStartsFromTheVerifiedKeysetsState)
{
    Scenario scenario;
    scenario.state.releaseSequence = 9; // what the keyset step carried over
    const auto verifiedKeyset = scenario.verifyKeyset();
    EXPECT_EQ(verifiedKeyset.state.releaseSequence, 9);
    EXPECT_EQ(outcome([&] { scenario.verifier.verifyRelease(scenario.releaseBytes(), verifiedKeyset); }), "rollback");

    auto fresh = verifiedKeyset;
    fresh.state.releaseSequence = 0;
    EXPECT_EQ(outcome([&] { scenario.verifier.verifyRelease(scenario.releaseBytes(), fresh); }), "verified");

    // The keyset's own window was judged by the keyset step and is not judged again.
    fresh.keyset.expiresAt = now.addingSeconds(-day);
    EXPECT_EQ(outcome([&] { scenario.verifier.verifyRelease(scenario.releaseBytes(), fresh); }), "verified");
}

} // namespace
} // namespace tarvik
