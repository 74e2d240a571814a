#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace tarvik::updatehashing {

// Folds one more value into a running hash, in the order the fields are declared.
template<class T>
void combine(std::size_t& seed, const T& value)
{
    seed ^= std::hash<T> {}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// A presence mark first, so an absent value never hashes like a present one.
template<class T>
void combine(std::size_t& seed, const std::optional<T>& value)
{
    combine(seed, value.has_value());
    if (value)
        combine(seed, *value);
}

} // namespace tarvik::updatehashing
