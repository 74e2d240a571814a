#include "ride/recording/RideFileFacts.h"

#include "foundation/Json.h"
#include "foundation/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <iterator>

namespace tarvik {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Characters that break a line or turn the direction of the text after them.
bool isLayoutChanging(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Characters that draw nothing: blanks, format and joiner characters, fillers, variation
// selectors and tags.
bool isInvisible(char32_t c)
{
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range ranges[] = {
        {0x0009, 0x0009},
        {0x0020, 0x0020},
        {0x00A0, 0x00A0},
        {0x00AD, 0x00AD},
        {0x034F, 0x034F},
        {0x061C, 0x061C},
        {0x115F, 0x1160},
        {0x1680, 0x1680},
        {0x17B4, 0x17B5},
        {0x180B, 0x180F},
        {0x2000, 0x200F},
        {0x2028, 0x202F},
        {0x205F, 0x206F},
        {0x3000, 0x3000},
        {0x3164, 0x3164},
        {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFFB},
        {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    return std::any_of(std::begin(ranges), std::end(ranges), [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// Characters that show nothing of their own in a name: the blank ones above, the braille blank,
// the object replacement character, a mark with no letter to sit on, and characters of private
// use or not assigned, which no font the rider has can be counted on to draw.
bool showsNothing(char32_t c)
{
    if (isInvisible(c) || c == 0x2800 || c == 0xFFFC)
        return true;
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_SURROGATE:
    case U_FORMAT_CHAR: return true;
    default: return false;
    }
}

bool isOneLine(std::string_view text, std::size_t maxBytes)
{
    if (text.empty() || text.size() > maxBytes)
        return false;
    if (!isValidUtf8(text))
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (isControl(c) || isLayoutChanging(c))
            return false;
    }
    return true;
}

// A device text as the trainer services give one: empty, or one printable line of a sensible length.
bool isDeviceText(std::string_view text) { return text.empty() || isOneLine(text, 256); }

bool isDeviceAsTheAppWrites(const RideDevice& device)
{
    if (!isDeviceText(device.localID) || !isDeviceText(device.family) || !isDeviceText(device.protocolName) ||
        !isDeviceText(device.transport) || (device.name && !isDeviceText(*device.name)))
        return false;
    if (device.disconnects && *device.disconnects < 0)
        return false;
    if (device.info) {
        if (device.info->size() > 32)
            return false;
        for (const auto& [key, value] : *device.info)
            if (!isDeviceText(key) || !isDeviceText(value))
                return false;
    }
    return true;
}

} // namespace

std::string RideFileFacts::encode(const RideFileFacts& facts, std::size_t maxBytes)
{
    std::string name = facts.name.substr(0, maxBytes);
    auto devices = facts.devices;
    while (true) {
        Json j = Json::object();
        json::put(j, "name", name);
        json::put(j, "simulation", facts.isSimulation);
        json::put(j, "ftp", facts.ftp);
        json::put(j, "route", facts.routeID);
        json::put(j, "workout", facts.workoutID);
        json::put(j, "review", facts.pendingReview);
        json::put(j, "interrupted", facts.interrupted);
        if (devices)
            json::put(j, "devices", json::toJson(*devices));
        std::string text = json::encode(j);
        if (text.size() <= maxBytes)
            return text;
        // What does not fit goes: the last device first, then the name a character at a time
        // (never inside a UTF-8 sequence).
        if (devices && !devices->empty()) {
            devices->pop_back();
            continue;
        }
        if (name.empty())
            return std::string();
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
        facts.devices = json::getOptional<std::vector<RideDevice>>(j, "devices");
        return facts;
    } catch (const JsonError&) {
        // fallback: a slot that does not read holds no facts; the other slot or none stands.
        return std::nullopt;
    }
}

bool RideFileFacts::breaksALine(char32_t c) { return isControl(c) || isLayoutChanging(c); }

bool RideFileFacts::isPlainName(std::string_view name)
{
    if (!isOneLine(name, 4096))
        return false;
    // A name of which nothing shows would stand in the list as a blank row.
    for (std::size_t i = 0; i < name.size();)
        if (!showsNothing(nextCodePoint(name, i)))
            return true;
    return false;
}

bool RideFileFacts::isPlainCourseID(std::string_view id)
{
    if (id.empty() || id.size() > 128 || id.front() == '.')
        return false;
    return std::all_of(id.begin(), id.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.';
    });
}

bool RideFileFacts::leaveOutWhatTheAppWouldNotWrite()
{
    bool leftOut = false;
    if (ftp != 0 && (ftp < minFTP || ftp > maxFTP)) {
        ftp = 0;
        leftOut = true;
    }
    if (!name.empty() && !isPlainName(name)) {
        name.clear();
        leftOut = true;
    }
    if (routeID && !isPlainCourseID(*routeID)) {
        routeID.reset();
        leftOut = true;
    }
    if (workoutID && !isOneLine(*workoutID, 256)) {
        workoutID.reset();
        leftOut = true;
    }
    if (devices && (devices->size() > maxDevices || !std::all_of(devices->begin(), devices->end(), isDeviceAsTheAppWrites))) {
        devices.reset();
        leftOut = true;
    }
    return leftOut;
}

} // namespace tarvik
