#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// A failing sqlite3 call: the extended result code and SQLite's message for it.
class SqliteError : public Error {
public:
    SqliteError(int code, std::string message) : resultCode(code), text(std::move(message)) {}

    int code() const { return resultCode; }
    // The primary result code (SQLITE_CORRUPT, SQLITE_NOTADB, ...), without the extended bits.
    int primaryCode() const { return resultCode & 0xff; }
    const std::string& message() const { return text; }

    std::string description() const override { return text; }

private:
    int resultCode;
    std::string text;
};

} // namespace tarvik
