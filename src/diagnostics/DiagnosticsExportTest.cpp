/*
 * Checks the export against log lines built at chosen distances from one fixed instant, which is
 * also passed as the current time, so no result depends on the real clock. Stamps are written by
 * SupportLog::timestamp and read back by DiagnosticsExport::time, so the window tests also fail if
 * the two stop agreeing. The last test runs the whole path from raw lines to attachment text.
 */
#include "diagnostics/DiagnosticsExport.h"

#include "diagnostics/SupportLog.h"
#include "foundation/Date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

const double now = 1767225600; // 2026-01-01T00:00:00Z
const double day = 86400;

// The cap test counts on a 24-byte stamp here: 24 + 1 + 78 characters of text + 1 line feed = 104
// bytes.
std::string at(double unix, const std::string& rest)
{
    return SupportLog::timestamp(Date::fromUnix(unix)) + " " + rest;
}

TEST(DiagnosticsExportTest, ReadsTheLeadingTimestamp)
{
    EXPECT_DOUBLE_EQ(*DiagnosticsExport::time("2026-01-01T00:00:01.250Z app launch"), now + 1.25);
    EXPECT_DOUBLE_EQ(*DiagnosticsExport::time("1969-12-31T23:59:59Z x"), -1);
    EXPECT_DOUBLE_EQ(*DiagnosticsExport::time("2026-01-01T00:00:01Z"), now + 1);
    EXPECT_DOUBLE_EQ(*DiagnosticsExport::time("2026-01-01T00:00:01.x5Z"), now + 1); // no millisecond digits
    // These fail on different checks: length, month and day range, a non-digit in the year, and
    // the separators.
    for (const char* bad : {"2026-01-01 app", "2026-13-01T00:00:00.000Z", "2026-01-32T00:00:00.000Z", "2026-01-01T00:00",
                            "x026-01-01T00:00:00.000Z", "2026/01/01T00:00:00.000Z", ""})
        EXPECT_FALSE(DiagnosticsExport::time(bad)) << bad;
    EXPECT_EQ(DiagnosticsExport::daysFromCivil(1970, 1, 1), 0);
    // The day after a leap day, where the year counted from March begins.
    EXPECT_EQ(DiagnosticsExport::daysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(DiagnosticsExport::daysFromCivil(1969, 12, 31), -1);
}

TEST(DiagnosticsExportTest, WindowReachesBackToTheThirdLatestRideStart)
{
    const auto start = [](double daysAgo) { return at(now - daysAgo * day, "ride start ride erg"); };
    // Exactly two days old is still inside; the line without a time goes although it follows a
    // kept one.
    const std::vector<std::string> plain = {at(now - 3 * day, "app old"), at(now - 2 * day, "app edge"),
                                            at(now - day, "app recent"), "continuation"};
    EXPECT_EQ(DiagnosticsExport::window(plain, now), (std::vector<std::string> {plain[1], plain[2]}));

    // One second on either side of the 900-second lead-in before the start five days ago.
    const std::string before = at(now - 5 * day - 901, "app before lead-in");
    const std::string inside = at(now - 5 * day - 900, "app lead-in");
    const std::vector<std::string> three = {at(now - 6 * day, "app six"), before, inside, start(5), start(3), start(1)};
    EXPECT_EQ(DiagnosticsExport::window(three, now), (std::vector<std::string> {inside, start(5), start(3), start(1)}));

    std::vector<std::string> four = three;
    // A fourth, older start must not move the window: the third-latest is still the one five days
    // ago.
    four.insert(four.begin(), start(6));
    EXPECT_EQ(DiagnosticsExport::window(four, now).front(), inside);

    // A lead-in reaching past seven days opens the window at exactly seven days.
    const double early = now - 6 * day - 23 * 3600 - 50 * 60;
    // The only start is 6 days, 23 hours and 50 minutes old, so its lead-in would reach 7 days and
    // 5 minutes back.
    const std::vector<std::string> late = {at(now - 7 * day - 1, "app too old"), at(now - 7 * day, "app seven"),
                                           at(early, "ride start simulation free"), at(now + 60, "app future")};
    EXPECT_EQ(DiagnosticsExport::window(late, now), (std::vector<std::string> {late[1], late[2], late[3]}));
}

TEST(DiagnosticsExportTest, CapKeepsHeadAndTailWithAMarker)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back(at(now + i, "app " + std::string(74, 'x'))); // 104 bytes a line with its line feed
    // 100 lines of 104 bytes fill the limit exactly, which still counts as fitting.
    const auto [unchanged, none] = DiagnosticsExport::cap(lines, 10400);
    EXPECT_EQ(unchanged, lines);
    EXPECT_EQ(none, 0u);

    const auto [capped, omitted] = DiagnosticsExport::cap(lines, 2000);
    // Head: 500 bytes hold 4 lines; tail: up to 1800 - 416 bytes hold 13 lines.
    ASSERT_EQ(capped.size(), 4u + 1 + 13);
    EXPECT_EQ(omitted, 83u);
    EXPECT_EQ(capped[3], lines[3]);
    EXPECT_EQ(capped[4], "-- 83 lines (9 KB) left out, " + lines[4].substr(0, 24) + " to " + lines[86].substr(0, 24) + " --");
    EXPECT_EQ(capped[5], lines[87]);
    EXPECT_EQ(capped.back(), lines.back());
}

TEST(DiagnosticsExportTest, AttachmentIsTheSummaryAndTheRedactedCappedWindow)
{
    EXPECT_EQ(DiagnosticsExport::attachment({}, now).substr(0, 45), "[summary]\napp=unknown platform=unknown os=unk");
    EXPECT_NE(DiagnosticsExport::attachment({}, now).find("window=none to none lines=0 left_out=0"), std::string::npos);

    // The first line is dropped for its age and the second for having no time, so neither text may
    // appear below.
    std::vector<std::string> lines = {at(now - 3 * day, "app ancient a@b.io"), "orphan continuation"};
    std::string filler;
    for (int i = 0; i < 10; ++i)
        filler += "ab cd ";
    // About 500 KiB of lines in the window, each carrying an address to redact.
    for (int i = 0; i < 5000; ++i)
        lines.push_back(at(now - day + i, "app mail rider" + std::to_string(i) + "@example.com " + filler));
    const std::string text = DiagnosticsExport::attachment(lines, now);
    EXPECT_EQ(text.find("@example.com"), std::string::npos);
    EXPECT_EQ(text.find("ancient"), std::string::npos);
    EXPECT_EQ(text.find("orphan"), std::string::npos);
    const auto marker = text.find("\n-- ");
    ASSERT_NE(marker, std::string::npos);
    // stoul stops at the blank after the number, which gives the marker's own count to compare
    // with the summary's.
    const auto count = std::stoul(text.substr(marker + 4));
    EXPECT_NE(text.find("lines=5000 left_out=" + std::to_string(count) + "\n"), std::string::npos);
    // The first empty line parts summary and body, so the summary itself must not contain one.
    const auto body = text.substr(text.find("\n\n") + 2);
    EXPECT_LE(body.size(), DiagnosticsExport::attachmentLimit + 200);
    // The tail stops less than one line short of the limit minus 200, and a line here is about 100
    // bytes, so a gap of 400 would mean lines were dropped needlessly.
    EXPECT_GT(body.size(), DiagnosticsExport::attachmentLimit - 400);
}

} // namespace
} // namespace tarvik
