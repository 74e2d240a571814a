#pragma once
// The library's environment switches: a switch counts as set when the variable is present,
// whatever its value, even empty. Each is declared in the table of Switches.cpp; reading one the
// table lacks is a fault.
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

namespace vw::env {

// Faults unless the table declares `name`; returns it.
const char *declared(const char *name);

inline bool present(const char *name) { return std::getenv(declared(name)) != nullptr; }
inline std::optional<std::string> value(const char *name) {
    const char *v = std::getenv(declared(name));
    if (!v) return std::nullopt;
    return std::string(v);
}
// The number the variable holds, or nothing when it is unset or holds anything else besides.
inline std::optional<float> number(const char *name) {
    const auto v = value(name);
    if (!v) return std::nullopt;
    float n = 0;
    const auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    if (ec != std::errc() || p != v->data() + v->size()) return std::nullopt;
    return n;
}
// A device choice a developer can force: `yes` or `no` as the variable's value, else `otherwise`.
inline bool either(const char *name, const char *yes, const char *no, bool otherwise) {
    const auto v = value(name);
    if (v && *v == yes) return true;
    if (v && *v == no) return false;
    return otherwise;
}

} // namespace vw::env
