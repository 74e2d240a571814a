#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

namespace tarvik {

// One FTP value of the rider's history and when it took effect.
struct FTPEntry {
    int watts = 0;
    Date date;

    // {"watts": 250, "date": "2025-03-01T09:30:00.000Z"}; the date is read with or without
    // fractional seconds, and any other text fails with "Unsupported ISO-8601 date".
    Json toJson() const;
    static FTPEntry fromJson(const Json& j);

    friend bool operator==(const FTPEntry&, const FTPEntry&) = default;
};

} // namespace tarvik
