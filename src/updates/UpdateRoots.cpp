/*
 * Reads the updater's key and host settings from the installed Info.json and turns them into trust
 * roots, a feed URL and a code-signing anchor. All three start at buildSettings, which looks for
 * the file once. The roots and the feed are then kept for the life of the process, while the
 * anchor is decoded again on each call.
 */
#include "updates/UpdateRoots.h"

#include "foundation/Base64.h"
#include "foundation/JsonError.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateTrustError.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tarvik {

std::vector<UpdateRootKey> UpdateRoots::rootsFromKeyText(std::string_view keyText)
{
    if (keyText.empty())
        return {};
    // The shared Base64 reader already refuses white space and missing padding.
    const auto key = keyFromText(keyText);
    if (!key)
        throw UpdateTrustError::malformed("public key");
    // A window date that does not parse throws JsonError. It is turned into UpdateTrustError
    // because production catches only that type.
    try {
        return {UpdateRootKey {*key, UpdateJSON::parseDate(rootNotBefore), UpdateJSON::parseDate(rootNotAfter)}};
    } catch (const JsonError&) {
        throw UpdateTrustError::malformed("public key");
    }
}

std::optional<UpdatePublicKey> UpdateRoots::keyFromText(std::string_view keyText)
{
    const auto bytes = base64::decode(keyText);
    // The length is settled before the key is built, so isUsable is asked only about 32-byte keys.
    if (!bytes || bytes->size() != 32)
        return std::nullopt;
    UpdatePublicKey key;
    key.rawRepresentation = *bytes;
    if (!key.isUsable())
        return std::nullopt;
    return key;
}

std::optional<UpdatePublicKey> UpdateRoots::codeSigningAnchor()
{
    return keyFromText(buildSettings().string(std::string(anchorSetting)).value_or(""));
}

std::optional<UpdateURL> UpdateRoots::feedFromHost(std::string_view host)
{
    return UpdateURL::parse("https://" + std::string(host) + "/feed/stable/");
}

const Bundle& UpdateRoots::buildSettings()
{
    static const Bundle bundle = [] {
        std::error_code error;
        // The link holds the program's real path, so for /opt/t/bin/tarvik the first place tried
        // is /opt/t/bin/../share/tarvik/Info.json. The first regular file found wins.
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            for (const auto& candidate : {program.parent_path() / ".." / "share" / "tarvik" / "Info.json",
                                          program.parent_path() / ".." / "Resources" / "Info.json",
                                          program.parent_path() / "share" / "tarvik" / "Info.json"}) {
                if (std::filesystem::is_regular_file(candidate, error))
                    return Bundle::fromFile(candidate, /*readsEnvironment=*/false);
            }
        }
        return Bundle({}, /*readsEnvironment=*/false);
    }();
    return bundle;
}

const std::vector<UpdateRootKey>& UpdateRoots::production()
{
    // A local static is initialized once even when several threads call at the same time.
    static const std::vector<UpdateRootKey> roots = [] {
        const auto text = buildSettings().string(std::string(rootKeySetting)).value_or("");
        try {
            return rootsFromKeyText(text);
        } catch (const UpdateTrustError& error) {
            std::fprintf(stderr, "tarvik: the built-in update root key does not read: %s\n", error.description().c_str());
            std::abort();
        }
    }();
    return roots;
}

const std::optional<UpdateURL>& UpdateRoots::productionFeed()
{
    static const std::optional<UpdateURL> feed = feedFromHost(buildSettings().string(std::string(hostSetting)).value_or(""));
    return feed;
}

} // namespace tarvik
