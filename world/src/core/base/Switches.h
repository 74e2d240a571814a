#pragma once
// Every environment switch of the world, in one table: its name, what it does when unset, on which
// device it matters and what it changes. The readers in Env.h refuse a name the table lacks, so a
// switch cannot be added or misspelt without it. `world_bench --switches` lists them with their values.
#include <span>
#include <string>
#include <string_view>

namespace vw::env {

struct Switch {
    std::string_view name;
    std::string_view unset; // what holds when the variable is unset
    std::string_view device; // "any", "CPU device", "real GPU", "bench" or "tests"
    std::string_view what;
};

// Sorted by name.
std::span<const Switch> switches();
const Switch *find(std::string_view name);
// The table as text, one switch a line, with the value each has in this process.
std::string listSwitches();

} // namespace vw::env
