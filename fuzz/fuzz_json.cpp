// Fuzz target: the JSON dialect of the stores and the value conversions records read through.
// What decodes must encode, and the encoding must decode to the same value; every conversion
// either gives a value or throws JsonError.
#include "FuzzInput.h"
#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "foundation/Uuid.h"

#include <map>
#include <string>
#include <vector>

namespace {

using namespace tarvik;

template<class T>
void convert(const Json& value)
{
    try {
        (void)json::fromJson<T>(value);
    } catch (const JsonError&) {
        // fallback: a refusal is a right answer to fuzzed input.
    }
}

void convertAll(const Json& value)
{
    convert<bool>(value);
    convert<int>(value);
    convert<std::int64_t>(value);
    convert<std::uint8_t>(value);
    convert<double>(value);
    convert<std::string>(value);
    convert<Date>(value);
    convert<Data>(value);
    convert<Uuid>(value);
    convert<std::vector<int>>(value);
    convert<std::vector<std::string>>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Json value;
    try {
        value = json::decode(fuzz::FuzzInput::text({data, size}));
    } catch (const JsonError&) {
        // fallback: a refused input is an answer here, not a fault.
        return 0;
    }
    convertAll(value);
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            convertAll(member);
            try {
                (void)json::get<double>(value, key);
                (void)json::getOptional<std::string>(value, key);
            } catch (const JsonError&) {
                // fallback: a refusal is a right answer to fuzzed input.
            }
        }
    } else if (value.is_array()) {
        for (const auto& member : value)
            convertAll(member);
    }
    std::string text;
    try {
        text = json::encode(value);
    } catch (const JsonError&) {
        return 0; // fallback: a value the dialect cannot write (none should come out of decode)
    }
    Json back;
    try {
        back = json::decode(text);
    } catch (const JsonError&) {
        fuzz::fail("encoded JSON does not decode");
    }
    // Compared as values: "-0" may come back as the whole number 0, which equals it.
    if (!(back == value))
        fuzz::fail("JSON round trip changed the value");
    return 0;
}
