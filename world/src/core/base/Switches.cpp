/*
 * Declares the switches as a table fixed at compile time and turns environment text into typed
 * values checked against it. A reader such as number() goes through read(), which finds the row,
 * checks its kind, fetches the variable and hands the text to parse(); a value the row does not
 * take ends in refuse(). An unset variable comes back as nothing, and the caller supplies what
 * then holds. refuseUnknown() works the other way, from the environment to the table. No value is
 * cached, so each read sees the environment as it is at that moment.
 */
#include "core/base/Switches.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

#include "core/base/Env.h"
#include "core/base/Fault.h"

namespace vw::env {
namespace {

constexpr double kMetres = 100000; // beyond any course

// These row builders share their names with the readers further down; the number of arguments
// tells them apart, so flag(name) reads a variable and flag(name, audience, meaning) makes a row.
constexpr Switch flag(std::string_view name, std::string_view audience, std::string_view meaning) {
    return {name, Kind::Flag, {}, 0, 0, false, "off", audience, meaning};
}
// The order of `words` is part of the contract: word() returns the position, and either() takes
// the first as true, so an on/off switch must be written "on|off". `unset` is text for the list
// and does not set a default.
constexpr Switch word(std::string_view name, std::string_view words, std::string_view unset, std::string_view audience,
                      std::string_view meaning) {
    return {name, Kind::Word, words, 0, 0, false, unset, audience, meaning};
}
// Each word's position is its bit in a 32-bit mask, so a list can hold at most 32 words, and
// reordering them changes what list() returns.
constexpr Switch list(std::string_view name, std::string_view words, std::string_view audience, std::string_view meaning) {
    return {name, Kind::List, words, 0, 0, false, "none", audience, meaning};
}
constexpr Switch number(std::string_view name, double low, double high, bool whole, std::string_view unset,
                        std::string_view audience, std::string_view meaning) {
    return {name, Kind::Number, {}, low, high, whole, unset, audience, meaning};
}
constexpr Switch text(std::string_view name, std::string_view unset, std::string_view audience, std::string_view meaning) {
    return {name, Kind::Text, {}, 0, 0, false, unset, audience, meaning};
}

// A new row goes in at its place by character code, or the build stops. An underscore sorts after
// the capitals, which is why VW_TEXTURE_CODEC stands before VW_TEX_TRACE, and a name that begins
// another comes first, as VW_BENCH_COURSE does before VW_BENCH_COURSE_FAR.
constexpr Switch kSwitches[] = {
    word("VW_BAKED_GROUND", "on|off", "off on a CPU device, else on", "any", "the ground painted with the baked sun shadows of houses, walls, hedges and trees"),
    number("VW_BENCH_AT", 0, kMetres, false, "500", "bench", "metres: the rider's distance before each camera's frames"),
    number("VW_BENCH_BUDGET_MS", 1, 1000, false, "12", "bench", "ms: the frame budget handed to the governor in the auto row"),
    text("VW_BENCH_CAMERAS", "all four", "bench", "chase,side,...: only those camera rows"),
    text("VW_BENCH_CONFIGS", "every row", "bench", "full,minimal,...: only those quality rows"),
    text("VW_BENCH_COURSE", "the synthetic loop", "bench", "a route .json: a shipped course's points, scenery and places"),
    flag("VW_BENCH_COURSE_FAR", "bench", "the course's own far field, as the app draws it"),
    text("VW_BENCH_COURSE_FILES", "beside the route", "bench", "a folder: where the course's scenery and places are"),
    flag("VW_BENCH_DARK", "bench", "every row at dusk"),
    number("VW_BENCH_FAR_CELL", 0, 1000, false, "the device's far grain", "bench", "metres: the synthetic far field's cell, from 10 (0 leaves it out)"),
    text("VW_BENCH_FRAMES", "none", "bench", "a folder: each row's last frame as <config>-<camera>.ppm"),
    number("VW_BENCH_PACE_MS", 0, 10000, false, "none", "bench", "ms: frames paced at this interval, as a host ticks"),
    number("VW_BENCH_SCALE", 0.25, 1, false, "each row's own", "bench", "every row at that render scale"),
    list("VW_BENCH_SHOW", "cpu|drawn|least|trees|work", "bench", "more figures: each row's CPU time a frame (cpu), the triangles each group draws (drawn), each pass's least time over the row's frames (least), the tree instances drawn (trees), the vertices, triangles and fragments a frame (work)"),
    text("VW_BENCH_SPOTS", "a whole lap", "bench", "metres,...: the course lap only at those spots"),
    number("VW_BUILD_THREADS", 1, 16, true, "the processors, at most 16", "any", "the world build's workers"),
    text("VW_COURSE_FILES_DIR", "none", "tests", "a folder: the shipped courses' files for the course tests"),
    text("VW_COURSE_ROUTES_DIR", "none", "tests", "a folder: the shipped courses' routes for the course tests"),
    word("VW_FAR_LAND", "on|off", "on", "any", "the land beyond the ground drawn to the horizon"),
    flag("VW_FRAME_TRACE", "any", "frames per second, update, GPU and per-pass times, what is away and the pipelines made and drawn, on standard error every 5 s"),
    word("VW_GRADUAL_START", "on|off", "as the host asks", "CPU device", "the first frames draw the ground and the sky, the other passes joining one a frame; their shaders compile once the first frame is out"),
    number("VW_GROUND_DETAIL_M", 0, kMetres, false, "120 at full scale on a CPU device, nearer the smaller the picture, else everywhere", "any", "metres: where the ground's far level stands in (0: the full ground everywhere)"),
    word("VW_GROUND_RESIDENCE", "on|off", "on on a CPU device", "CPU device", "the ground's near level and the maize kept in memory only about the eye, the rest in a scratch file beside the caches"),
    word("VW_HORIZON", "on|off", "on on a CPU device", "any", "chunks the land hides from the eye left out"),
    flag("VW_LOAD_MEM", "any", "the memory of each build phase on standard error"),
    flag("VW_LOAD_TRACE", "any", "each build phase's end time on standard error"),
    number("VW_MEMORY_BUDGET", 0, 1048576, false, "as the host asks", "CPU device", "megabytes: the resident memory a larger render scale must leave room within (0: none); past it the scale steps down"),
    word("VW_MSAA", "on|off", "off on a CPU device", "any", "four samples a pixel, or one with the edges smoothed in the composite"),
    flag("VW_PIPELINES_UP_FRONT", "any", "every pipeline made at once rather than when first drawn"),
    flag("VW_REQUIRE_GPU", "tests", "a missing Vulkan 1.3 device fails the GPU tests instead of skipping them"),
    number("VW_SOFTWARE_FRAME_RATE", 10, 60, false, "30 by day, 25 at dusk and on two cores or fewer", "CPU device", "frames a second: the least frame rate the render scale is lowered to keep"),
    flag("VW_SYNC_VALIDATION", "tests", "the validation layer's synchronisation checks"),
    text("VW_TESTDATA_DIR", "the source tree's", "tests", "a folder: the reference frames"),
    word("VW_TEXTURE_CODEC", "rgba|astc|bc", "bc, astc or rgba as the device samples (rgba on a CPU device)", "any", "the textures' compression, where the device samples it"),
    flag("VW_TEX_TRACE", "any", "a line per texture build on standard error"),
    text("VW_TREE_ASSET", "the built-in trees", "any", "a folder: tree records read from there"),
    text("VW_TREE_DUMP", "none", "any", "a folder: the placed trees written there"),
    flag("VW_UPDATE_REFERENCES", "tests", "outside CI: the reference frames rewritten"),
    flag("VW_VALIDATION", "any", "the Vulkan validation layer, errors on standard error"),
};

// The comparison is strict, so two equal names fail it as well as two out of order; the binary
// search in find() depends on this.
constexpr bool sorted() {
    for (size_t i = 1; i < std::size(kSwitches); ++i)
        if (!(kSwitches[i - 1].name < kSwitches[i].name)) return false;
    return true;
}
static_assert(sorted(), "the switches are sorted by name, each once");
// SwitchesTest.cpp checks the same limit, so the two numbers change together.
static_assert(std::size(kSwitches) <= 40, "a switch is a choice a developer or a support case still needs: keep them few");

// Without a format, to_chars picks the shortest text that reads back as the same double: 16 gives
// "16", 0.25 gives "0.25", and 100000 gives "1e+05", which is shorter than its digits.
std::string shown(double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// It must not return: parse() goes straight on after a call to it, and in the List case would
// otherwise read an empty index.
[[noreturn]] void refuse(const Switch &s, std::string_view value) {
    VW_FAULT(std::string(s.name) + "=\"" + std::string(value) + "\" is not a value it takes: " + allowed(s));
}

// A Word's value among its words, or nothing.
std::optional<size_t> wordIndex(const Switch &s, std::string_view value) {
    size_t index = 0;
    // The end of the text closes the last word as a '|' would, and `at` then steps past the size
    // to stop the loop. With "rgba|astc|bc" and "bc", the pieces start at 0, 5 and 10, so the
    // index is 2. The comparison is exact: case counts, and "ON" does not match "on".
    for (size_t at = 0; at <= s.words.size(); ++index) {
        const size_t end = std::min(s.words.find('|', at), s.words.size());
        if (s.words.substr(at, end - at) == value) return index;
        at = end + 1;
    }
    return std::nullopt;
}

// Both checks come before the environment is looked at, so a misspelt name or a wrong kind faults
// even while the variable is unset. The reference is to a row of the constant table and stays
// valid.
const Switch &declaredAs(const char *name, Kind kind) {
    const Switch *s = find(name);
    if (!s) VW_FAULT(std::string("an environment switch missing from the table: ") + name);
    if (s->kind != kind) VW_FAULT(std::string("the environment switch ") + name + " read as another kind than the table's");
    return *s;
}

// Nothing means unset; a variable set to empty text still goes to parse(), where its kind decides
// whether that is a value.
std::optional<Parsed> read(const char *name, Kind kind) {
    const Switch &s = declaredAs(name, kind);
    const char *v = std::getenv(name);
    if (!v) return std::nullopt;
    return parse(s, v);
}

} // namespace

std::span<const Switch> switches() { return kSwitches; }

// lower_bound gives the first row not less than `name`, which may be a different switch or the
// end, hence the second test.
const Switch *find(std::string_view name) {
    const auto it = std::lower_bound(std::begin(kSwitches), std::end(kSwitches), name,
                                     [](const Switch &s, std::string_view n) { return s.name < n; });
    return it != std::end(kSwitches) && it->name == name ? &*it : nullptr;
}

// Used both in the fault text and in the list, so the two agree. A Word "on|off" becomes "on |
// off", while a List's words are joined by commas, as they are typed.
std::string allowed(const Switch &s) {
    switch (s.kind) {
    case Kind::Flag: return "set (empty, 1 or on; 0 or off as unset)";
    case Kind::Word: {
        std::string out;
        for (char c : s.words) out += c == '|' ? std::string(" | ") : std::string(1, c);
        return out;
    }
    case Kind::List: {
        std::string out = "any of ";
        for (char c : s.words) out += c == '|' ? std::string(",") : std::string(1, c);
        return out;
    }
    case Kind::Number: return (s.whole ? "a whole number " : "a number ") + shown(s.low) + ".." + shown(s.high);
    case Kind::Text: return "<text>";
    }
    return {};
}

Parsed parse(const Switch &s, std::string_view value) {
    Parsed p;
    switch (s.kind) {
    // Off is a value taken, not a fault: it leaves `on` at false, so flag() answers the same as
    // for an unset variable.
    case Kind::Flag:
        if (value.empty() || value == "1" || value == "on") p.on = true;
        else if (value != "0" && value != "off") refuse(s, value);
        return p;
    case Kind::Word:
        if (const auto index = wordIndex(s, value)) p.word = *index;
        else refuse(s, value);
        return p;
    case Kind::List:
        // Empty pieces are skipped, so "least,,cpu" and an empty value are taken, and a repeated
        // word sets the same bit again. For VW_BENCH_SHOW, "work,cpu" sets bits 4 and 0, giving
        // 17. One unknown word refuses the whole value, quoted in full.
        for (size_t at = 0; at <= value.size();) {
            const size_t end = std::min(value.find(',', at), value.size());
            const std::string_view piece = value.substr(at, end - at);
            if (!piece.empty()) {
                const auto index = wordIndex(s, piece);
                if (!index) refuse(s, value);
                p.words |= 1u << *index;
            }
            at = end + 1;
        }
        return p;
    case Kind::Number: {
        const char *first = value.data(), *last = first + value.size();
        // from_chars stops at the first character it cannot use, so `end != last` refuses "30 "
        // with its trailing space. It does accept "nan", which would pass both range comparisons,
        // so isfinite has to catch it. Both bounds are taken; for a whole switch 2.5 fails because
        // its floor is 2.
        const auto [end, ec] = std::from_chars(first, last, p.number);
        if (value.empty() || ec != std::errc() || end != last || !std::isfinite(p.number) || p.number < s.low || p.number > s.high ||
            (s.whole && p.number != std::floor(p.number)))
            refuse(s, value);
        return p;
    }
    case Kind::Text: p.text = std::string(value); return p;
    }
    return p;
}

// Unset and an explicit "off" both give false; a caller cannot tell them apart here.
bool flag(const char *name) {
    const auto p = read(name, Kind::Flag);
    return p && p->on;
}

std::optional<size_t> word(const char *name) {
    const auto p = read(name, Kind::Word);
    return p ? std::optional<size_t>(p->word) : std::nullopt;
}

// For switches with exactly two words, counted by their single '|', so VW_TEXTURE_CODEC with three
// faults even while unset. Index 0, "on", gives true and index 1 gives false; unset stays nothing,
// distinct from off.
std::optional<bool> either(const char *name) {
    const Switch &s = declaredAs(name, Kind::Word);
    if (std::count(s.words.begin(), s.words.end(), '|') != 1) VW_FAULT(std::string("the environment switch ") + name + " has more than two values");
    const auto index = word(name);
    return index ? std::optional<bool>(*index == 0) : std::nullopt;
}

// An empty mask differs from nothing: the variable was set but named no word.
std::optional<uint32_t> list(const char *name) {
    const auto p = read(name, Kind::List);
    return p ? std::optional<uint32_t>(p->words) : std::nullopt;
}

std::optional<double> number(const char *name) {
    const auto p = read(name, Kind::Number);
    return p ? std::optional<double>(p->number) : std::nullopt;
}

// Text is not checked here, so a variable set to empty gives an empty string rather than nothing.
std::optional<std::string> text(const char *name) {
    auto p = read(name, Kind::Text);
    return p ? std::optional<std::string>(std::move(p->text)) : std::nullopt;
}

// Checks names alone; a known switch's value is checked when it is read. Variables without the VW_
// prefix are passed over, and the first one unknown to the table faults.
void refuseUnknown() {
    for (char **e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        if (name.starts_with("VW_") && !find(name))
            VW_FAULT(std::string(name) + " is not an environment switch of this world (world_bench --switches lists them)");
    }
}

std::string listSwitches() {
    size_t width = 0;
    // The longest name sets the column: VW_SOFTWARE_FRAME_RATE has 22 characters, so with two
    // spaces between, the allowed values start after 24.
    for (const Switch &s : kSwitches) width = std::max(width, s.name.size());
    std::string out;
    for (const Switch &s : kSwitches) {
        out += s.name;
        out.append(width + 2 - s.name.size(), ' ');
        out += allowed(s);
        // getenv needs a terminated string, which a string_view does not promise, so the name is
        // copied.
        const std::string name(s.name);
        const char *v = std::getenv(name.c_str());
        out += v ? "  = " + std::string(v) : "  unset: " + std::string(s.unset);
        out += "  [";
        out += s.audience;
        out += "] ";
        out += s.meaning;
        out += '\n';
    }
    return out;
}

} // namespace vw::env
