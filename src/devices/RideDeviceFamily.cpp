/*
 * Derives two labels for a device: its brand family, found by searching the name for fixed
 * fragments, and its protocol word, chosen from role and transport, with the name consulted only
 * for controllers that are not on ANT. Both name searches share one lower-casing step. The
 * fragment arrays and the table are compile-time constants, so the spans and views handed out stay
 * valid for the whole run of the program.
 */
#include "devices/RideDeviceFamily.h"

#include <array>

namespace tarvik {

namespace {

// Each array is a named constant because a table row keeps only a span over it, and a span does
// not keep its elements alive. Fragments must be written in lower case, since the name is folded
// before the search but they are not.
constexpr std::array<std::string_view, 4> wahoo {"kickr", "tickr", "wahoo", "elemnt"};
constexpr std::array<std::string_view, 1> tacx {"tacx"};
constexpr std::array<std::string_view, 4> elite {"elite", "suito", "direto", "justo"};
constexpr std::array<std::string_view, 2> saris {"saris", "cycleops"};
constexpr std::array<std::string_view, 1> zwift {"zwift"};
constexpr std::array<std::string_view, 1> wattbike {"wattbike"};
constexpr std::array<std::string_view, 2> jetblack {"jetblack", "victory"};
constexpr std::array<std::string_view, 1> magene {"magene"};
constexpr std::array<std::string_view, 1> thinkrider {"thinkrider"};
constexpr std::array<std::string_view, 1> vanRysel {"van rysel"};
// Several fragments are model words, so a name without the brand still matches: "HRM-Dual:123456"
// folds to text that contains "hrm-dual".
constexpr std::array<std::string_view, 7> garmin {"garmin", "hrm-pro", "hrm-dual", "hrm-fit", "hrm-run", "rally", "vector"};
constexpr std::array<std::string_view, 1> kinetic {"kinetic"};
constexpr std::array<std::string_view, 1> stages {"stages"};
constexpr std::array<std::string_view, 1> polar {"polar"};
constexpr std::array<std::string_view, 1> coospo {"coospo"};
constexpr std::array<std::string_view, 1> suunto {"suunto"};
constexpr std::array<std::string_view, 1> coros {"coros"};
// The full phrase is required, so a device named just "Apple" gives "other".
constexpr std::array<std::string_view, 1> apple {"apple watch"};
constexpr std::array<std::string_view, 2> favero {"assioma", "favero"};
constexpr std::array<std::string_view, 1> fourIiii {"4iiii"};
constexpr std::array<std::string_view, 2> sram {"quarq", "sram"};
constexpr std::array<std::string_view, 1> shimano {"shimano"};
constexpr std::array<std::string_view, 1> sigma {"sigma"};
constexpr std::array<std::string_view, 1> xoss {"xoss"};
constexpr std::array<std::string_view, 1> cycplus {"cycplus"};
constexpr std::array<std::string_view, 1> igpsport {"igpsport"};
constexpr std::array<std::string_view, 1> moofit {"moofit"};
constexpr std::array<std::string_view, 1> whoop {"whoop"};
constexpr std::array<std::string_view, 2> scosche {"scosche", "rhythm+"};

// Row order settles names that fit two rows: "Garmin KICKR" contains "kickr" from the first row
// and never reaches garmin. A new fragment that contains one from an earlier row would always be
// answered by that earlier row.
constexpr std::array<RideDeviceFamily::Row, 29> table {{
    {"wahoo", wahoo},
    {"tacx", tacx},
    {"elite", elite},
    {"saris", saris},
    {"zwift", zwift},
    {"wattbike", wattbike},
    {"jetblack", jetblack},
    {"magene", magene},
    {"thinkrider", thinkrider},
    {"van_rysel", vanRysel},
    {"garmin", garmin},
    {"kinetic", kinetic},
    {"stages", stages},
    {"polar", polar},
    {"coospo", coospo},
    {"suunto", suunto},
    {"coros", coros},
    {"apple", apple},
    {"favero", favero},
    {"4iiii", fourIiii},
    {"sram", sram},
    {"shimano", shimano},
    {"sigma", sigma},
    {"xoss", xoss},
    {"cycplus", cycplus},
    {"igpsport", igpsport},
    {"moofit", moofit},
    {"whoop", whoop},
    {"scosche", scosche},
}};

// Every fragment is ASCII, so folding ASCII letters is all the matching needs; other bytes of a
// UTF-8 name pass through unchanged and can never complete an ASCII fragment.
std::string lowercased(std::optional<std::string_view> name)
{
    // No name becomes empty text, which contains none of the fragments, so the callers need no
    // separate case for it.
    std::string text(name.value_or(std::string_view {}));
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

std::span<const RideDeviceFamily::Row> RideDeviceFamily::families()
{
    return table;
}

std::string RideDeviceFamily::family(std::optional<std::string_view> name)
{
    const std::string lower = lowercased(name);
    for (const auto& row : table) {
        for (auto fragment : row.fragments) {
            // A match may start anywhere, even inside a longer word, so a short or common word as
            // a fragment would claim unrelated names.
            if (lower.find(fragment) != std::string::npos)
                return std::string(row.family);
        }
    }
    return "other";
}

std::string RideDeviceFamily::protocolName(DeviceType role, std::optional<std::string_view> name, std::string_view transport)
{
    // Any transport other than "ant" takes the Bluetooth label, so a trainer on "demo" gives
    // "ftms".
    const bool ant = transport == "ant";
    switch (role) {
    case DeviceType::trainer:
        return ant ? "fec" : "ftms";
    case DeviceType::heartRate:
        return ant ? "hrm" : "hrs";
    case DeviceType::power:
        return ant ? "bp" : "cps";
    case DeviceType::cadence:
        return ant ? "bsc" : "csc";
    case DeviceType::controller:
        break;
    }
    if (ant)
        return "controller";
    // The space is part of each phrase below: "ZwiftPlay" matches none of them and ends as
    // "controller".
    const std::string lower = lowercased(name);
    if (lower.find("zwift click") != std::string::npos)
        return "zwift-click";
    if (lower.find("zwift play") != std::string::npos)
        return "zwift-play";
    if (lower.find("zwift ride") != std::string::npos)
        return "zwift-ride";
    return "controller";
}

} // namespace tarvik
