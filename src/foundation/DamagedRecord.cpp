/*
 * Moves an unreadable record to its damaged key and reports it. Store failures become a false
 * result and a note, so a caller in the middle of a read can go on.
 */
#include "foundation/DamagedRecord.h"

#include "foundation/FailureNote.h"
#include "foundation/KeyValueStore.h"
#include "foundation/StoredDataNotices.h"

#include <exception>

namespace tarvik::DamagedRecord {

std::string keyFor(std::string_view key)
{
    return std::string(key) + ".damaged";
}

bool keep(KeyValueStore& store, std::string_view key, std::string_view text) noexcept
{
    try {
        // The copy is written before the original is removed, so a failure between the two leaves
        // both rather than neither.
        store.write(keyFor(key), text);
    } catch (const std::exception&) {
        FailureNote::caught("keep damaged " + std::string(key));
        return false;
    }
    try {
        store.remove(key);
    } catch (const std::exception&) {
        FailureNote::caught("remove damaged " + std::string(key));
        return false;
    }
    return true;
}

void setAside(KeyValueStore& store, std::string_view key, std::string_view text, std::string sentence,
              std::string_view why) noexcept
{
    // The result only chooses the wording of the note; the rider's sentence is posted even when
    // the copy failed.
    const bool kept = keep(store, key, text);
    try {
        FailureNote::note(std::string(key) + " could not be read (" + std::string(why) + ")" + (kept ? "; set aside as " + keyFor(key) : std::string("; it could not be set aside")));
        if (!sentence.empty())
            StoredDataNotices::shared().post(std::move(sentence));
    } catch (const std::exception&) {
        // noting: saying it must never fail the read that found it; the record is set aside either way.
    }
}

} // namespace tarvik::DamagedRecord
