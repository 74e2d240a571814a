/*
 * Turns the ride's social state into what the tags over the other riders show. Names, emotes and
 * flags each walk the world riders, look one up in the session by its masked identifier and store
 * the result under the full one, so riders that differ only in the masked-off bits share a session
 * entry. Without social state the results are empty. Nothing is kept between calls but the flag
 * images, which sit in one cache for the whole process.
 */
#include "RideWorldLabels.h"

#include "account/RiderDetails.h"
#include "foundation/Bundle.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QString>
#include <QTextBoundaryFinder>

#include <mutex>

namespace tarvik {
namespace {

// Drops the top byte: 0x02000007 is looked up as 7.
constexpr uint32_t sessionMask = 0xFFFFFF;

// A missing key means the code was never looked up; a key with no image means it was and nothing
// was found. The lock guards the count as well as the map.
struct FlagCache {
    std::mutex lock;
    std::map<std::string, std::optional<QImage>> images;
    int reads = 0;
};

FlagCache& flagCache()
{
    static FlagCache cache;
    return cache;
}

// The pointer leads into the map itself, so it holds only as long as that entry does.
template<typename Map>
const typename Map::mapped_type* find(const Map& map, uint32_t key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

std::string RideWorldLabels::shownName(const std::optional<std::string>& name)
{
    const QString trimmed = name ? QString::fromStdString(*name).trimmed() : QString();
    if (trimmed.isEmpty())
        return QCoreApplication::translate("RideWorldLabels", "Rider").toStdString();
    // Characters as a reader counts them: a flag or an accented letter is one.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    qsizetype end = trimmed.size();
    while (graphemes.toNextBoundary() >= 0) {
        // A name of 30 characters ends at the 24th boundary; a shorter one runs out of boundaries
        // and stays whole. The end is a position in UTF-16 units, which can be well above the
        // count.
        if (++count == nameCharacters) {
            end = graphemes.position();
            break;
        }
    }
    return trimmed.left(end).toStdString();
}

std::map<uint32_t, std::string> RideWorldLabels::names(const RideWorldSocial* social)
{
    std::map<uint32_t, std::string> out;
    if (!social)
        return out;
    for (const auto& rider : social->worldRiders) {
        const std::string* name = find(social->session.names, rider.id & sessionMask);
        out[rider.id] = shownName(name ? std::optional(*name) : std::nullopt);
    }
    return out;
}

std::map<uint32_t, std::string> RideWorldLabels::emotes(const RideWorldSocial* social, bool showsEmotes, Date clock)
{
    std::map<uint32_t, std::string> out;
    if (!social || !showsEmotes)
        return out;
    for (const auto& rider : social->worldRiders) {
        const auto* received = find(social->session.emotes.received, rider.id & sessionMask);
        // Strictly less: a glyph shows at 3.9 s and is gone at 4.0 s.
        if (received && clock.secondsSince(received->at) < emoteSeconds)
            out[rider.id] = glyph(received->emote);
    }
    return out;
}

std::map<uint32_t, QImage> RideWorldLabels::flags(const RideWorldSocial* social)
{
    std::map<uint32_t, QImage> out;
    if (!social || social->session.countries.empty())
        return out;
    for (const auto& rider : social->worldRiders) {
        const std::string* country = find(social->session.countries, rider.id & sessionMask);
        if (!country)
            continue;
        if (auto image = flag(*country))
            out[rider.id] = *image;
    }
    return out;
}

std::set<uint32_t> RideWorldLabels::rookies(const RideWorldSocial* social)
{
    // Session identifiers as the session keeps them.
    return social ? social->session.rookies : std::set<uint32_t> {};
}

std::string RideWorldLabels::glyph(RideEmote emote)
{
    switch (emote) {
    case RideEmote::rideOn: return "\U0001F44D";
    case RideEmote::wave: return "\U0001F44B";
    case RideEmote::fire: return "\U0001F525";
    case RideEmote::strong: return "\U0001F4AA";
    case RideEmote::tough: return "\U0001F975";
    case RideEmote::gg: return "\U0001F3C1";
    }
    return {};
}

std::optional<double> RideWorldLabels::nextWake(const RideWorldSocial* social, Date clock)
{
    if (!social)
        return std::nullopt;
    std::optional<double> earliest;
    for (const auto& [from, received] : social->session.emotes.received) {
        // An emote that came 1.5 s ago has 2.5 s left, which gives a wake in 2.55 s.
        const double left = received.at.addingSeconds(emoteSeconds).secondsSince(clock);
        // Expired emotes may still be in the list; counting them would ask for a wake that is
        // already past.
        if (left > 0 && (!earliest || left < *earliest))
            earliest = left;
    }
    if (!earliest)
        return std::nullopt;
    // The slack puts the wake clearly beyond the expiry, so a timer that fires a little early does
    // not find the glyph still showing.
    return *earliest + expirySlack;
}

std::optional<QImage> RideWorldLabels::flag(const std::string& code)
{
    if (!RiderDetails::isCountryCode(code))
        return std::nullopt;
    const std::string key = QString::fromStdString(code).toLower().toStdString();
    FlagCache& cache = flagCache();
    // Held during the file read too, so two threads asking for the same code read it once.
    std::lock_guard<std::mutex> hold(cache.lock);
    if (auto it = cache.images.find(key); it != cache.images.end())
        return it->second;
    ++cache.reads;
    std::optional<QImage> image;
    const std::filesystem::path folder = flagFolder();
    if (!folder.empty()) {
        QImageReader reader(QString::fromStdString((folder / ("ride-flag-" + key + ".png")).string()), "png");
        QImage read = reader.read();
        if (!read.isNull())
            image = std::move(read);
    }
    // A miss is stored as well, so an image added to the folder later is not seen until the next
    // start.
    cache.images[key] = image;
    return image;
}

int RideWorldLabels::flagReads()
{
    FlagCache& cache = flagCache();
    std::lock_guard<std::mutex> hold(cache.lock);
    return cache.reads;
}

std::filesystem::path RideWorldLabels::flagFolder()
{
    std::error_code ec;
    const std::filesystem::path bundled = Bundle::main().resourceDirectory();
    // With the error code an unreadable path counts as no folder instead of throwing.
    if (!bundled.empty() && std::filesystem::is_directory(bundled / "Flags", ec))
        return bundled / "Flags";
    // Tries one level above the program, then two. If neither has the folder the path is empty,
    // and flags are then stored as misses.
    const std::filesystem::path app = QCoreApplication::applicationDirPath().toStdString();
    for (const auto& candidate : {app / ".." / "share" / "tarvik" / "Flags", app / ".." / ".." / "share" / "tarvik" / "Flags"}) {
        if (std::filesystem::is_directory(candidate, ec))
            return candidate;
    }
    return {};
}

} // namespace tarvik
