#include "foundation/RideIDList.h"

#include "foundation/DamagedRecord.h"
#include "foundation/FailureNote.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/TextFormat.h"

#include <exception>
#include <unordered_set>

namespace tarvik {

namespace {

// The rides a damaged list held: the entries of an array, else the quoted names in the text.
long long ridesIn(const std::string& text)
{
    try {
        const Json decoded = json::decode(text);
        return decoded.is_array() ? static_cast<long long>(decoded.size()) : 0;
    } catch (const std::exception&) {
        // fallback: not JSON at all: the names still in it are counted below.
    }
    long long names = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"')
            continue;
        std::size_t end = i + 1;
        while (end < text.size() && text[end] != '"')
            end += text[end] == '\\' ? 2 : 1;
        if (end > i + 1)
            ++names; // a name cut short by the end of the text counts too
        i = end;
    }
    return names;
}

} // namespace

std::vector<std::string> RideIDList::read(const std::function<void()>& onDamaged) const
{
    return read([&onDamaged](long long) {
        if (onDamaged)
            onDamaged();
    });
}

std::vector<std::string> RideIDList::read(const std::function<void(long long lost)>& onDamaged) const
{
    std::optional<std::string> text;
    std::optional<std::vector<std::string>> stored;
    try {
        text = store->read(key);
        if (text && !text->empty())
            stored = json::fromJson<std::vector<std::string>>(json::decode(*text));
    } catch (const std::exception& error) {
        // A store may fail with any error; the list is reset either way.
        const long long lost = text ? ridesIn(*text) : 0;
        if (onDamaged)
            onDamaged(lost);
        if (text) {
            const bool kept = DamagedRecord::keep(*store, key, *text);
            FailureNote::note(formatText("%@ could not be read (%@), %lld rides in it", key.c_str(), error.what(), lost) + (kept ? "; set aside as " + DamagedRecord::keyFor(key) : std::string()));
        }
        try {
            writeJSON(*store, key, std::vector<std::string>());
        } catch (const std::exception&) {
            // reported: the damage is reported already; a list that cannot be reset is reset on the next read.
        }
        return {};
    }
    if (!stored)
        return {};

    std::vector<std::string> ids;
    ids.reserve(stored->size());
    std::unordered_set<std::string> seen;
    for (auto& id : *stored) {
        if (seen.insert(id).second)
            ids.push_back(std::move(id));
    }
    return ids;
}

} // namespace tarvik
