#pragma once

#include "ride/recording/SQLiteRideHistory.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// Reading the columns of one result row of the ride history: a column of another kind, or none,
// reads as nothing.
namespace SQLiteRideRow {

inline const SQLiteRideHistory::SQLiteValue& at(const SQLiteRideHistory::Row& row, const std::string& column)
{
    static const SQLiteRideHistory::SQLiteValue null;
    auto it = row.find(column);
    return it == row.end() ? null : it->second;
}

inline std::optional<std::string> textOf(const SQLiteRideHistory::Row& row, const std::string& column)
{
    if (auto* v = std::get_if<std::string>(&at(row, column)))
        return *v;
    return std::nullopt;
}

inline std::optional<std::int64_t> integerOf(const SQLiteRideHistory::Row& row, const std::string& column)
{
    if (auto* v = std::get_if<std::int64_t>(&at(row, column)))
        return *v;
    return std::nullopt;
}

inline std::optional<int> intOf(const SQLiteRideHistory::Row& row, const std::string& column)
{
    auto v = integerOf(row, column);
    if (!v)
        return std::nullopt;
    return static_cast<int>(*v);
}

} // namespace SQLiteRideRow
} // namespace tarvik
