/*
 * Encodes small made-up rides and reads the bytes back with a minimal FIT reader, so that
 * expectations are raw field numbers and integer units. record() makes one second of a ride, the
 * exporter turns a list of them into bytes, parse() splits these into messages and data() picks
 * those of one global number. The last test only writes a ride and its expected figures to the
 * folder an environment variable names, and is skipped without it.
 */
#include "ride/recording/FITExporter.h"

#include "training/FitCrc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace tarvik {
namespace {

// The messages of a FIT file in order, read with the layout the definitions give.
struct Message {
    bool definition = false;
    int local = 0;
    int global = 0;
    std::map<int, std::vector<std::uint8_t>> fields; // field number -> its bytes
    // Joins the bytes little-endian, so shorter fields come back zero-extended: a missing one-byte
    // value reads 0xFF, not 0xFFFFFFFF. A field may have at most four bytes, or the shift would
    // pass 32 bits; an absent field throws.
    std::uint32_t u32(int field) const
    {
        const auto& b = fields.at(field);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < b.size(); ++i) v |= std::uint32_t(b[i]) << (8 * i);
        return v;
    }
};

// Walks the bytes between the 14-byte header and the two CRC bytes. A definition stores its layout
// under its local number and later data messages are cut up by it, so data without an earlier
// definition throws.
std::vector<Message> parse(const std::vector<std::uint8_t>& file)
{
    std::map<int, std::pair<int, std::vector<std::pair<int, int>>>> layouts;
    std::vector<Message> messages;
    std::size_t end = file.size() - 2;
    for (std::size_t at = 14; at < end;) {
        std::uint8_t header = file[at++];
        Message m;
        m.local = header & 0x0F;
        if (header & 0x40) {
            m.definition = true;
            // The global number follows a reserved byte and the byte-order byte; it is read low
            // byte first, whatever that order byte says.
            m.global = file[at + 2] | (file[at + 3] << 8);
            int count = file[at + 4];
            at += 5;
            std::vector<std::pair<int, int>> fields;
            for (int i = 0; i < count; ++i, at += 3) fields.push_back({file[at], file[at + 1]});
            layouts[m.local] = {m.global, fields};
        } else {
            auto& layout = layouts.at(m.local);
            m.global = layout.first;
            for (auto [number, size] : layout.second) {
                m.fields[number] = {file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + size)};
                at += size;
            }
        }
        messages.push_back(std::move(m));
    }
    return messages;
}

// The pointers lead into the given vector, which has to outlive them and stay unchanged.
std::vector<const Message*> data(const std::vector<Message>& messages, int global)
{
    std::vector<const Message*> out;
    for (const auto& m : messages)
        if (!m.definition && m.global == global) out.push_back(&m);
    return out;
}

// Timestamp and elapsed move together, so the start stays at 1,700,000,000 for any second. 36 km/h
// is 10 m/s, matching the 10 m of route a second.
RideRecord record(double second, bool positioned = false)
{
    RideRecord r;
    r.timestamp = Date::fromUnix(1'700'000'000.0 + second);
    r.elapsed = second;
    r.sample.powerWatts = 200;
    r.sample.heartRateBPM = 140;
    r.sample.cadenceRPM = 90.4;
    r.sample.speedKPH = 36;
    r.sample.leftBalanceHalfPercent = 96;
    if (positioned)
        r.route = RouteSample {second * 10, 100, 0.05, 45.0, 7.0};
    return r;
}

// FIT counts seconds from its own epoch, 631,065,600 s after the Unix one.
constexpr std::uint32_t fitStart = 1'700'000'000 - 631'065'600;

TEST(FITExporterTest, OneRecordFile)
{
    auto file = *FITExporter::encode({record(1)}, 0.01);
    EXPECT_EQ(fitCRC(file), 0);
    EXPECT_EQ(file[0], 14);
    EXPECT_EQ(file[1], 0x20);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), ".FIT");
    std::uint32_t size = file[4] | (file[5] << 8) | (file[6] << 16) | (std::uint32_t(file[7]) << 24);
    EXPECT_EQ(size, file.size() - 16);

    auto messages = parse(file);
    std::vector<std::pair<bool, int>> order;
    for (const auto& m : messages) order.push_back({m.definition, m.global});
    // True marks a definition. The closing timer event (21) reuses the layout of the first, so no
    // definition precedes it.
    EXPECT_EQ(order, (std::vector<std::pair<bool, int>> {{true, 0}, {false, 0}, {true, 21}, {false, 21}, {true, 20}, {false, 20}, {false, 21}, {true, 19}, {false, 19}, {true, 18}, {false, 18}, {true, 34}, {false, 34}}));
    auto fileId = data(messages, 0)[0];
    EXPECT_EQ(fileId->u32(3), 0x5452564Bu);
    EXPECT_EQ(fileId->u32(4), fitStart);
    auto rec = data(messages, 20)[0];
    EXPECT_EQ(rec->u32(253), fitStart + 1);
    EXPECT_EQ(rec->u32(3), 140u);
    EXPECT_EQ(rec->u32(4), 90u);
    EXPECT_EQ(rec->u32(6), 10000u);
    EXPECT_EQ(rec->u32(7), 200u);
    // 96 half percent is 48 % left; the field holds the right share, 100 - 48 = 52, and the top
    // bit says so.
    EXPECT_EQ(rec->u32(30), 0x80u | 52u);
    auto lap = data(messages, 19)[0];
    EXPECT_EQ(lap->u32(7), 1000u);
    EXPECT_EQ(lap->u32(8), 1000u);
    auto session = data(messages, 18)[0];
    EXPECT_EQ(session->u32(9), 1000u);
    EXPECT_EQ(session->u32(26), 1u);
}

TEST(FITExporterTest, RecordFieldsAtTheirLimits)
{
    struct Case {
        const char* what;
        void (*change)(RideRecord&);
        int field;
        std::uint32_t expected;
    };
    // 45 degrees is 45 * 2^31 / 180 = 536870912 semicircles; -600 m gives (-600 + 500) * 5 = -500,
    // held at 0; a grade of -5 % is -500 hundredths, 0xFE0C in two's complement; 12.345 m rounds
    // to 1235 cm. Cadence and speed stop one below the all-ones value that means missing.
    const Case cases[] = {
        {"no heart rate", [](RideRecord& r) { r.sample.heartRateBPM.reset(); }, 3, 0xFF},
        {"heart rate 300", [](RideRecord& r) { r.sample.heartRateBPM = 300; }, 3, 255},
        {"cadence 300", [](RideRecord& r) { r.sample.cadenceRPM = 300; }, 4, 254},
        {"negative speed", [](RideRecord& r) { r.sample.speedKPH = -1; }, 6, 0xFFFF},
        {"huge speed", [](RideRecord& r) { r.sample.speedKPH = 1e6; }, 6, 65534},
        {"negative power", [](RideRecord& r) { r.sample.powerWatts = -4; }, 7, 0},
        {"huge power", [](RideRecord& r) { r.sample.powerWatts = 70000; }, 7, 0xFFFF},
        {"balance 250", [](RideRecord& r) { r.sample.leftBalanceHalfPercent = 250; }, 30, 0x80},
        {"no balance", [](RideRecord& r) { r.sample.leftBalanceHalfPercent.reset(); }, 30, 0xFF},
        {"latitude", [](RideRecord&) {}, 0, 536870912u},
        {"altitude", [](RideRecord& r) { r.route->elevationMeters = -600; }, 2, 0},
        {"grade", [](RideRecord& r) { r.route->grade = -0.05; }, 9, 0xFE0C},
        {"distance", [](RideRecord& r) { r.route->distanceMeters = 12.345; r.sample.speedKPH.reset(); }, 5, 1235},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = record(1, true);
        c.change(r);
        auto messages = parse(*FITExporter::encode({r}, std::nullopt));
        EXPECT_EQ(data(messages, 20)[0]->u32(c.field), c.expected);
        EXPECT_EQ(data(messages, 18)[0]->u32(9), 0xFFFFFFFFu);
    }
}

TEST(FITExporterTest, PausesPositionsAndLaps)
{
    // The 1.5 s step is no pause, the 5 s one is: the timer stops at 3 (from 2.5), starts again at
    // 7 and ends at 9 (from 8.5).
    std::vector<RideRecord> records {record(1), record(2.5), record(7.5, true), record(8.5, true)};
    auto messages = parse(*FITExporter::encode(records, 12.345));
    // Events: start, stop_all + start around the 5 s gap only, and the final stop_all.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> events;
    for (auto* e : data(messages, 21)) events.push_back({e->u32(1), e->u32(253)});
    EXPECT_EQ(events, (std::vector<std::pair<std::uint32_t, std::uint32_t>> {
                          {0, fitStart}, {4, fitStart + 3}, {0, fitStart + 7}, {4, fitStart + 9}}));
    // The positioned layout is defined just before the first positioned record.
    std::size_t definition = 0, firstPositioned = 0;
    // Index 0 can mean not found, as the file opens with the file_id definition. The last
    // definition is kept, so a repeated one further on would fail the check.
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (messages[i].definition && messages[i].local == 6) definition = i;
        if (!messages[i].definition && messages[i].local == 6 && !firstPositioned) firstPositioned = i;
    }
    EXPECT_EQ(definition + 1, firstPositioned);
    EXPECT_EQ(data(messages, 18)[0]->u32(9), 1234500u);

    std::vector<RideRecord> ride;
    for (int i = 0; i < 3600; ++i) {
        auto r = record(i + 1, true);
        r.route->distanceMeters = i < 5 ? 500.0 + i : double(i - 5); // put back at the line at record 5
        ride.push_back(r);
    }
    auto rideMessages = parse(*FITExporter::encode(ride, 1.0));
    auto laps = data(rideMessages, 19);
    ASSERT_EQ(laps.size(), 2u);
    // The record back at the line (i = 5, elapsed 6 s) still counts to the first lap; 6 s and 3594
    // s make the full 3600 s.
    EXPECT_EQ(laps[0]->u32(8), 6000u);
    EXPECT_EQ(laps[1]->u32(8), 3594000u);
    EXPECT_EQ(data(rideMessages, 18)[0]->u32(26), 2u);
}

TEST(FITExporterTest, NothingToWrite)
{
    EXPECT_FALSE(FITExporter::encode({}, 1.0));
    auto bad = record(1);
    bad.elapsed = -1;
    EXPECT_FALSE(FITExporter::encode({record(0.5), bad}, 1.0));
}

TEST(FITExporterTest, SanitizedNames)
{
    // Colon and space give an underscore each, the multiplication sign gives one although it is
    // two bytes in UTF-8, and the apostrophe's is trimmed.
    EXPECT_EQ(FITExporter::sanitizedName("Morning ride: 2\u00D720'"), "Morning_ride__2_20");
    EXPECT_EQ(FITExporter::sanitizedName("***"), "ride");
    EXPECT_EQ(FITExporter::sanitizedName("a-b_c"), "a-b_c");
}

// Writes a ride for the FIT SDK check (testdata/fit/check-activity.mjs) when asked to.
TEST(FITExporterTest, WritesRideForTheIndependentCheck)
{
    const char* out = std::getenv("TARVIK_FIT_CHECK_DIR");
    if (!out)
        GTEST_SKIP() << "TARVIK_FIT_CHECK_DIR not set";
    std::vector<RideRecord> ride;
    for (int i = 0; i < 600; ++i) ride.push_back(record(i + 1 + (i >= 300 ? 30 : 0), i >= 100));
    // Distance falls from 1009 m at i = 109 to 110 m at i = 110, which makes the second lap.
    // Records before 100 have no route to write to.
    for (int i = 100; i < 600; ++i) ride[i].route->distanceMeters = i < 110 ? 900.0 + i : double(i);
    auto file = *FITExporter::encode(ride, 5.25);
    std::filesystem::create_directories(out);
    std::ofstream(std::filesystem::path(out) / "activity.fit", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    std::ofstream(std::filesystem::path(out) / "activity.expected.json")
        << R"({"records":600,"laps":2,"timerSeconds":600,"distanceMeters":5250,"firstPower":200,"lastLat":536870912})";
}

} // namespace
} // namespace tarvik
