#pragma once
// Every environment switch of the world, in one table: its name, the values it takes, what holds
// when it is unset, whom it serves and what it changes. The readers in Env.h refuse a name the
// table lacks and a value outside those it takes, so a switch can be neither misspelt nor given a
// value it silently ignores. `world_bench --switches` lists them with their values.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vw::env {

enum class Kind {
    Flag,   // on while set: empty, 1 or on; 0 or off is the same as unset
    Word,   // one of `words`
    List,   // any of `words`, separated by commas
    Number, // a number from `low` to `high`, both included (a whole one where `whole`)
    Text,   // any text: a folder, a file or a list the reader itself checks
};

struct Switch {
    std::string_view name;
    Kind kind;
    std::string_view words; // Word and List: the values it takes, separated by '|'
    double low = 0, high = 0;
    bool whole = false;
    std::string_view unset;    // what holds when the variable is unset
    std::string_view audience; // "any", "CPU device", "bench" or "tests"
    std::string_view meaning;
};

// Sorted by name.
std::span<const Switch> switches();
const Switch *find(std::string_view name);
// The values a switch takes, as the list shows them: "on | off", "1..16", "set", "<text>".
std::string allowed(const Switch &s);

// What a value means for its switch, checked against what the switch takes: a Flag's on or off,
// a Word's index in its words, a List's words as bits (1 << index), a Number's number, a Text's
// text. A value the switch does not take is a fault naming the switch and what it takes.
struct Parsed {
    bool on = false;
    size_t word = 0;
    uint32_t words = 0;
    double number = 0;
    std::string text;
};
Parsed parse(const Switch &s, std::string_view value);

// The table as text, one switch a line: its name, the values it takes, its value in this process
// (or what holds when it is unset), whom it serves and what it changes.
std::string listSwitches();

} // namespace vw::env
