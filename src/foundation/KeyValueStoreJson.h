#pragma once

#include "foundation/Json.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// A store of strings under keys: KeyValueStore, SecureStringStore or anything of that shape.
template<class Store>
concept StringStore = requires(Store& store, std::string_view key, std::string_view value)
{
    {
        store.read(key)
        } -> std::convertible_to<std::optional<std::string>>;
    store.write(key, value);
};

// The value record kept as JSON under `key`, in the stored-record dialect (foundation/Json.h).
// Nothing when the key is absent or holds the empty string (which is not decoded). A failing
// read is passed on as thrown; text that does not decode as T throws JsonError.
template<class T, StringStore Store>
std::optional<T> readJSON(Store& store, std::string_view key)
{
    std::optional<std::string> text = store.read(key);
    if (!text || text->empty())
        return std::nullopt;
    return json::fromJson<T>(json::decode(*text));
}

// Keeps `value` as JSON under `key`. When encoding fails (JsonError) nothing is written; a
// failing write is passed on as thrown.
template<class T, StringStore Store>
void writeJSON(Store& store, std::string_view key, const T& value)
{
    const std::string text = json::encode(json::toJson(value));
    store.write(key, text);
}

} // namespace tarvik
