/*
 * Builds the outgoing frames by appending JSON text piece by piece, in a fixed key order and
 * without spaces. Numbers and free texts go through two helpers that return false when a value has
 * no JSON form, and the frame is then given up as a whole, so no partial text reaches the caller.
 */
#include "world_session/WorldRelay.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

// Shortest round-trip form, independent of the process locale.
bool appendNumber(std::string& out, double value)
{
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value))
        return false;
    // The shortest form of a double takes at most 24 characters, so 32 are enough.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return false;
    out.append(buffer, end);
    return true;
}

bool appendText(std::string& out, const std::string& text)
{
    try {
        // The library adds the quotes and escapes, and by default throws on invalid UTF-8.
        out += nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false; // fallback: not UTF-8
    }
}

} // namespace

std::optional<std::string> WorldRelay::position(const Position& p)
{
    std::string out = R"({"t":"pos","d":)";
    if (!appendNumber(out, p.distance))
        return std::nullopt;
    out += R"(,"v":)";
    if (!appendNumber(out, p.speed))
        return std::nullopt;
    out += R"(,"c":)";
    if (!appendNumber(out, p.cadence))
        return std::nullopt;
    out += p.paused ? R"(,"p":true)" : R"(,"p":false)";
    out += R"(,"country":)";
    if (!p.country)
        out += "null";
    else if (!appendText(out, *p.country))
        return std::nullopt;
    out += R"(,"wkg":)";
    if (!p.wattsPerKG)
        out += "null";
    else if (!appendNumber(out, *p.wattsPerKG))
        return std::nullopt;
    if (p.warmUp)
        out += R"(,"w":true)";
    if (p.stamp) {
        out += R"(,"st":)";
        if (!appendNumber(out, *p.stamp))
            return std::nullopt;
    }
    out += '}';
    return out;
}

std::optional<std::string> WorldRelay::timeProbe(double clientMilliseconds)
{
    std::string out = R"({"t":"time","c":)";
    if (!appendNumber(out, clientMilliseconds))
        return std::nullopt;
    out += '}';
    return out;
}

std::optional<std::string> WorldRelay::emote(const std::vector<uint32_t>& to, RideEmote emote)
{
    std::string out = R"({"t":"emote","to":[)";
    for (std::size_t i = 0; i < to.size(); ++i) {
        // The comma goes before each id but the first, so an empty list gives "to":[].
        if (i)
            out += ',';
        out += std::to_string(to[i]);
    }
    out += R"(],"e":")";
    // Written between the quotes unescaped, so an emote's text must not need JSON escaping.
    out += toString(emote);
    out += "\"}";
    return out;
}

} // namespace tarvik
