#pragma once
// The library's environment switches, read through the table of Switches.cpp: reading a name the
// table lacks, with a reader of another kind than the table's, or a value the switch does not take
// is a fault. Each reader returns nothing for an unset variable.
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Switches.h"

namespace vw::env {

// A Flag switch: whether it is on.
bool flag(const char *name);
// A Word switch: the index of its value in the table's words.
std::optional<size_t> word(const char *name);
// A Word switch of two words: true for the first, false for the second ("on|off", "fine|cheap").
std::optional<bool> either(const char *name);
// A List switch: the words it names, as bits (1 << their index in the table's words).
std::optional<uint32_t> list(const char *name);
// A Number switch.
std::optional<double> number(const char *name);
// A Text switch.
std::optional<std::string> text(const char *name);
// Faults on a variable of the environment named like a switch (VW_...) that the table lacks: one
// misspelt, or one this world no longer has, would otherwise change nothing without a word.
void refuseUnknown();

} // namespace vw::env
