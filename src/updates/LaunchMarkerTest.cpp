/*
 * Checks that a marker survives writing and reading, and that a missing version, a pid given as
 * text and a time with a fraction of a second are refused.
 */
#include "updates/LaunchMarker.h"

#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(LaunchMarker, RoundTripsAndRefusesMistypedFields)
{
    const LaunchMarker marker {*UpdateVersion::parse("2.14.0+317"), 977, UpdateJSON::parseDate("2026-12-01T12:00:05Z")};
    const auto json = UpdateJSON::decode(UpdateJSON::encode(marker.toJson()));
    // Compares parsed objects, so spacing and key order do not matter.
    EXPECT_EQ(json, Json::parse(R"({"launchedAt":"2026-12-01T12:00:05Z","pid":977,"version":"2.14.0+317"})"));
    EXPECT_EQ(LaunchMarker::fromJson(json), marker);

    // Each text has a single fault, so the error can have no other cause.
    for (const char* text : {R"({"pid":977,"launchedAt":"2026-12-01T12:00:05Z"})",
                             R"({"version":"2.14.0+317","pid":"977","launchedAt":"2026-12-01T12:00:05Z"})",
                             R"({"version":"2.14.0+317","pid":977,"launchedAt":"2026-12-01T12:00:05.1Z"})"})
        EXPECT_THROW(LaunchMarker::fromJson(Json::parse(text)), JsonError) << text;
}

} // namespace
} // namespace tarvik
