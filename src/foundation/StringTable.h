#pragma once

#include "foundation/TextFormat.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarvik {

// The app's default string table: a rider-facing text is looked up by its English key ("%lld m",
// "Block %lld · %@") in the current language. The layers below Qt cannot ask the translator, so
// the app installs a provider; without one (and for a key the provider does not know) the key
// itself is the text. Safe to call from any thread.
class StringTable {
public:
    // Takes the key and the translator comment; returns the text in the current language.
    using Provider = std::function<std::string(std::string_view key, std::string_view comment)>;

    // Replaces the provider; an empty function goes back to the English keys.
    static void setProvider(Provider provider);
    // The text of `key` in the current language, asked anew on every call so a change is followed.
    static std::string lookup(std::string_view key, std::string_view comment = {});
};

// The text of `key`, looked up in the string table, with the arguments filled in by formatText.
template<class... Args>
std::string localizedText(std::string_view key, const Args&... args)
{
    return formatText(StringTable::lookup(key), args...);
}

// As localizedText, with a translator comment for the lookup.
template<class... Args>
std::string localizedTextWithComment(std::string_view key, std::string_view comment, const Args&... args)
{
    return formatText(StringTable::lookup(key, comment), args...);
}

} // namespace tarvik
