#pragma once

#include "foundation/Bundle.h"
#include "updates/UpdatePublicKey.h"
#include "updates/UpdateRootKey.h"
#include "updates/UpdateURL.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tarvik {

// The trust roots and feed built into the program. They come from build settings in the install's
// Info.json: "TarvikUpdateRootKey" (Base64 of the raw 32-byte Ed25519 public key; empty leaves
// updates off), "TarvikUpdateHost" (the update download host) and "TarvikCodeSigningAnchorKey"
// (the key that certifies the team key installed builds are signed with).
class UpdateRoots {
public:
    UpdateRoots() = delete;

    static constexpr std::string_view rootKeySetting = "TarvikUpdateRootKey";
    static constexpr std::string_view hostSetting = "TarvikUpdateHost";
    static constexpr std::string_view anchorSetting = "TarvikCodeSigningAnchorKey";
    static constexpr std::string_view rootNotBefore = "2026-10-09T15:48:07Z";
    static constexpr std::string_view rootNotAfter = "2036-10-09T15:48:07Z";

    // The built-in root list, built once on first use. A key setting that does not read is a
    // broken build: the program ends with a fatal error here.
    static const std::vector<UpdateRootKey>& production();
    // "https://<host>/feed/stable/", built once; nothing when the text does not parse as a URL.
    static const std::optional<UpdateURL>& productionFeed();

    // The root list for a key text: empty for the empty text, else one root over the window above.
    // Throws UpdateTrustError malformed("public key") for text that is not padded Base64 without
    // white space, not 32 bytes, or not an Ed25519 key.
    static std::vector<UpdateRootKey> rootsFromKeyText(std::string_view keyText);
    static std::optional<UpdateURL> feedFromHost(std::string_view host);
    // The code-signing anchor; none when the setting is empty or does not read as a usable key.
    static std::optional<UpdatePublicKey> codeSigningAnchor();
    static std::optional<UpdatePublicKey> keyFromText(std::string_view keyText);

    // The install's Info.json found beside the running program, read without environment
    // overrides: no variable may change what the updater trusts.
    static const Bundle& buildSettings();
};

} // namespace tarvik
