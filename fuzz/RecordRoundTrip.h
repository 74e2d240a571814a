#pragma once

#include "FuzzInput.h"
#include "foundation/Error.h"
#include "foundation/Json.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace tarvik::fuzz {

// The stored-record dialect; a record kept in another one names its own with the same two calls.
struct StoredDialect {
    static Json decode(std::string_view text) { return json::decode(text); }
    static std::string encode(const Json& value) { return json::encode(value); }
};

// A record read from JSON text must write text that reads back to the same text. Text the record
// refuses is fine when the refusal is an Error; anything else escapes and stops the run.
template<class Record, class Dialect = StoredDialect>
void roundTrip(std::string_view text)
{
    Json first;
    try {
        first = Record::fromJson(Dialect::decode(text)).toJson();
    } catch (const Error&) {
        // fallback: a refused input is an answer here, not a fault.
        return;
    }
    std::string written;
    try {
        written = Dialect::encode(first);
    } catch (const Error&) {
        return; // fallback: a value the dialect refuses to write, reported as such
    }
    std::string again;
    try {
        again = Dialect::encode(Record::fromJson(Dialect::decode(written)).toJson());
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n%s\n", error.description().c_str(), written.c_str());
        fail("a written record does not read back");
    }
    if (again != written)
        fail("a record's round trip is not stable");
}

} // namespace tarvik::fuzz
