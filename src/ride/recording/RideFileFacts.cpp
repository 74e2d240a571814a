#include "ride/recording/RideFileFacts.h"

#include "foundation/Json.h"

#include <algorithm>

namespace tarvik {

std::string RideFileFacts::encode(const RideFileFacts& facts, std::size_t maxBytes)
{
    std::string name = facts.name.substr(0, maxBytes);
    while (true) {
        Json j = Json::object();
        json::put(j, "name", name);
        json::put(j, "simulation", facts.isSimulation);
        json::put(j, "ftp", facts.ftp);
        json::put(j, "route", facts.routeID);
        json::put(j, "workout", facts.workoutID);
        json::put(j, "review", facts.pendingReview);
        json::put(j, "interrupted", facts.interrupted);
        std::string text = json::encode(j);
        if (text.size() <= maxBytes || name.empty())
            return text.size() <= maxBytes ? text : std::string();
        // Cut the name by one character (never inside a UTF-8 sequence) and try again.
        std::size_t cut = name.size() - std::min<std::size_t>(name.size(), 1 + (text.size() - maxBytes) / 6);
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
}

std::optional<RideFileFacts> RideFileFacts::decode(std::string_view text)
{
    try {
        const Json j = json::decode(text);
        if (!j.is_object())
            return std::nullopt;
        RideFileFacts facts;
        facts.name = json::getOptional<std::string>(j, "name").value_or("");
        facts.isSimulation = json::getOptional<bool>(j, "simulation").value_or(false);
        facts.ftp = json::getOptional<int>(j, "ftp").value_or(0);
        facts.routeID = json::getOptional<std::string>(j, "route");
        facts.workoutID = json::getOptional<std::string>(j, "workout");
        facts.pendingReview = json::getOptional<bool>(j, "review").value_or(false);
        facts.interrupted = json::getOptional<bool>(j, "interrupted").value_or(false);
        return facts;
    } catch (const JsonError&) {
        // fallback: a slot that does not read holds no facts; the other slot or none stands.
        return std::nullopt;
    }
}

} // namespace tarvik
