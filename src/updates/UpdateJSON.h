#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The JSON dialect of update records: written with sorted keys, pretty-printed, dates as ISO 8601
// texts in UTC with whole seconds and "Z", bytes as padded Base64. Readers refuse any other date
// form. The trust state is not written here: its store uses the compact writer.
class UpdateJSON {
public:
    UpdateJSON() = delete;

    // The record text of `value`. Throws JsonError as json::encodeSortedPretty does.
    static std::string encode(const Json& value);
    // Reads a record text. Throws JsonError.
    static Json decode(std::string_view text);

    // "2026-10-09T15:48:07Z"; fractions of a second are dropped.
    static std::string dateText(Date date);
    // Exactly "YYYY-MM-DDTHH:MM:SSZ". Throws JsonError for any other text.
    static Date parseDate(std::string_view text);

    // A date member as the readers above take it. A missing or null required key fails.
    static Date getDate(const Json& object, std::string_view key);
    static std::optional<Date> getOptionalDate(const Json& object, std::string_view key);
    static void putDate(Json& object, std::string_view key, Date date);
    static void putDate(Json& object, std::string_view key, const std::optional<Date>& date);
};

} // namespace tarvik
