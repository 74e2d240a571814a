#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "updates/UpdateEnvelope.h"
#include "updates/UpdateKeyset.h"
#include "updates/UpdateRelease.h"
#include "updates/UpdateReleaseManifest.h"
#include "updates/UpdateHost.h"
#include "updates/UpdateTrustRoots.h"
#include "updates/UpdateVerifier.h"
#include "updates/testing/UpdateTestKey.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// A signed test feed around one instant: a root key that signs keysets, a release key that signs
// manifests, and documents made from records (or from any JSON payload, to test what the verifier
// refuses). Every default is valid at `now`.
class UpdateTestFeed {
public:
    explicit UpdateTestFeed(Date now);

    Date now;
    UpdateTestKey root = UpdateTestKey::fromSeed(0x11);
    UpdateTestKey releaseKey = UpdateTestKey::fromSeed(0x22);

    // The root, counting from a year before now to a year after.
    UpdateTrustRoots roots() const;
    // A verifier over roots() for channel "stable" at now.
    UpdateVerifier verifier() const;

    // Version 1, issued now, expiring in 30 days, listing releaseKey (valid a year either side).
    UpdateKeyset keyset() const;
    static UpdateKeyset::ReleaseKey releaseKeyEntry(const UpdateTestKey& key, Date notBefore, Date notAfter);
    // Sequence 1 on "stable", issued now, expiring in 7 days.
    UpdateReleaseManifest manifest(std::vector<UpdateRelease> releases = {}) const;
    // A valid "linux" release for the host below at version 2.0.0+1 (any fields can be changed).
    static UpdateRelease release(std::string_view version = "2.0.0+1");
    // The installation release() is meant for: version 1.0.0+1 on OS 6.1.
    static UpdateHost host();

    // The envelope of `payload` signed by each of `signers`, in order.
    static UpdateEnvelope envelope(std::string_view purpose, Data payload, const std::vector<const UpdateTestKey*>& signers,
                                   std::int64_t schema = 1);
    // The file bytes of an envelope.
    static Data bytes(const UpdateEnvelope& envelope);
    // A record's payload bytes as the feed writes them.
    static Data payload(const Json& record);

    // Documents signed by root (keyset) and releaseKey (release).
    Data keysetDocument(const UpdateKeyset& keyset) const;
    Data keysetDocument() const { return keysetDocument(keyset()); }
    Data releaseDocument(const UpdateReleaseManifest& manifest) const;
    Data releaseDocument() const { return releaseDocument(manifest({release()})); }
};

} // namespace tarvik
