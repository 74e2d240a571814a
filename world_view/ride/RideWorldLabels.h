#pragma once
// What the name tags over the other riders say: a name for every world rider, an emote glyph for
// 4 s after it arrives, a country flag where one is known and among our flag images, and the
// rookies. Keyed by the full world rider identifier; the session is asked with its low 24 bits.
// Main thread only, but the flag cache guards itself.

#include "world_session/RideWorldSocial.h"

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tarvik {

class RideWorldLabels {
public:
    static constexpr double emoteSeconds = 4.0;
    static constexpr double expirySlack = 0.05;
    static constexpr int nameCharacters = 24;

    static std::map<uint32_t, std::string> names(const RideWorldSocial* social);
    static std::map<uint32_t, std::string> emotes(const RideWorldSocial* social, bool showsEmotes, Date clock);
    static std::map<uint32_t, QImage> flags(const RideWorldSocial* social);
    static std::set<uint32_t> rookies(const RideWorldSocial* social);

    // The glyph of an emote, as UTF-8.
    static std::string glyph(RideEmote emote);
    // A name as its tag shows it: trimmed, its first 24 characters, "Rider" when empty.
    static std::string shownName(const std::optional<std::string>& name);

    // When the emote clock wakes next: the earliest expiry after `clock` plus 0.05 s, as seconds
    // from `clock`; none when no shown glyph is left to expire.
    static std::optional<double> nextWake(const RideWorldSocial* social, Date clock);

    // The flag of a country code ("SI"): the image "ride-flag-si.png" of the flag folder, read
    // once per code for the life of the process (misses too). None for anything but two ASCII
    // capitals, which is not cached.
    static std::optional<QImage> flag(const std::string& code);
    // How often the cache read a file, for tests.
    static int flagReads();
    // Where the flag images are: <resources>/Flags beside the program, installed or in the build.
    static std::filesystem::path flagFolder();
};

} // namespace tarvik
