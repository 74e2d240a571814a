/*
 * Works out what a rider's tile shows and converts the rider to and from JSON. initials builds on
 * displayName, so the choice between name and e-mail is made in one place. settingStat leaves the
 * profile unchanged, so a caller has to store its result in tileStats.
 */
#include "app/RiderProfile.h"
#include "foundation/Json.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <array>

namespace tarvik {

namespace {

// The first user-perceived character (grapheme cluster) of a non-empty word.
QString firstCharacter(const QString& word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    // toNextBoundary gives -1 when it finds no boundary, and then the first code unit is taken.
    return word.left(end > 0 ? end : 1);
}

} // namespace

std::string RiderProfile::displayName() const
{
    if (name && !name->empty())
        return *name;
    std::string_view rest = email;
    while (!rest.empty()) {
        const auto at = rest.find('@');
        const auto part = rest.substr(0, at);
        if (!part.empty())
            return std::string(part);
        if (at == std::string_view::npos)
            break;
        rest.remove_prefix(at + 1);
    }
    // Reached when the e-mail is empty or holds nothing but "@" signs.
    return email;
}

std::string RiderProfile::initials() const
{
    const auto display = displayName();
    QString letters;
    int words = 0;
    std::string_view rest = display;
    while (!rest.empty() && words < 2) {
        // The separators are single ASCII bytes, so this byte search cannot cut a UTF-8 character
        // in two.
        const auto end = rest.find_first_of(" ._");
        const auto word = rest.substr(0, end);
        if (!word.empty()) {
            letters += firstCharacter(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
            ++words;
        }
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    // Upper-casing can lengthen the text, as a sharp s becomes "SS", so the result may hold more
    // than two letters.
    const auto upper = letters.toUpper().toStdString();
    return upper.empty() ? "R" : upper;
}

std::vector<RiderTileStat> RiderProfile::settingStat(const std::optional<RiderTileStat>& stat, int slot) const
{
    const auto& current = tileStats ? *tileStats : RiderTileStat::defaults();
    std::array<std::optional<RiderTileStat>, 2> places;
    for (std::size_t i = 0; i < places.size() && i < current.size(); ++i)
        places[i] = current[i];
    if (slot == 0 || slot == 1) {
        if (stat) {
            // The old place is cleared before the new one is filled, as the other order could
            // erase the entry just set.
            for (auto& held : places) {
                if (held == stat) {
                    held.reset();
                    break;
                }
            }
        }
        places[static_cast<std::size_t>(slot)] = stat;
    }
    // Gaps close up here, so a statistic put into slot 1 while slot 0 is empty ends up at index 0.
    std::vector<RiderTileStat> result;
    for (const auto& held : places)
        if (held)
            result.push_back(*held);
    return result;
}

Json RiderProfile::toJson() const
{
    Json j;
    json::put(j, "id", id);
    json::put(j, "email", email);
    json::put(j, "name", name);
    json::put(j, "lastActive", lastActive);
    json::put(j, "pin", pin);
    json::put(j, "signedIn", signedIn);
    json::put(j, "usesLegacyStorage", usesLegacyStorage);
    json::put(j, "tileStats", tileStats);
    return j;
}

RiderProfile RiderProfile::fromJson(const Json& j)
{
    RiderProfile profile;
    profile.id = json::get<std::string>(j, "id");
    profile.email = json::get<std::string>(j, "email");
    profile.name = json::getOptional<std::string>(j, "name");
    profile.lastActive = json::get<Date>(j, "lastActive");
    profile.pin = json::getOptional<RiderPIN>(j, "pin");
    profile.signedIn = json::get<bool>(j, "signedIn");
    profile.usesLegacyStorage = json::get<bool>(j, "usesLegacyStorage");
    // An absent key leaves the defaults in force, while an empty array is kept as a choice of no
    // statistics.
    profile.tileStats = json::getOptional<std::vector<RiderTileStat>>(j, "tileStats");
    return profile;
}

} // namespace tarvik
