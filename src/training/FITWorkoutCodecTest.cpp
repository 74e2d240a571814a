/*
 * Checks the codec against fixture files and against files built byte by byte. FitBuilder collects
 * records and file() wraps them in a matching header and checksum, so a test can spoil the records
 * and still reach the record reader. workoutFile builds on it with one fixed step layout filled
 * from TestStep values, where an all-ones value stands for a missing field. The local parse and
 * fileError helpers run the codec and hand back its result or the text of its refusal. Tests that
 * need another layout or broken bytes use the builder directly.
 */
#include "training/FITWorkoutCodec.h"

#include "training/FitCrc.h"
#include "training/WorkoutFileError.h"
#include "training/WorkoutFileImport.h"
#include "training/WorkoutValidationError.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tarvik {
namespace {

using Block = WorkoutBlock;
using Bytes = std::vector<std::uint8_t>;

// A file that can't be opened gives no bytes, which shows up as the codec's refusal of a non-FIT
// file rather than as a missing fixture.
Bytes readFixture(const std::string& name)
{
    std::ifstream in(tarvik::testing::testDataDir() + "/fit/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts FIT files together record by record, in the layout of the protocol.
class FitBuilder {
public:
    struct FieldDef {
        std::uint8_t number;
        std::uint8_t size;
    };

    explicit FitBuilder(bool bigEndian = false) : big(bigEndian) {}

    // `local` goes into the header byte as it is, so it must stay within 0 to 15. Developer sizes
    // switch on the 0x20 flag together with the extra count and triples, because the reader
    // expects those only when the flag is set.
    FitBuilder& define(std::uint8_t local, std::uint16_t global, const std::vector<FieldDef>& fields,
                       const std::vector<std::uint8_t>& developerSizes = {})
    {
        records.push_back(static_cast<std::uint8_t>(0x40 | (developerSizes.empty() ? 0 : 0x20) | local));
        records.push_back(0);
        records.push_back(big ? 1 : 0);
        append(records, value(global, 2));
        records.push_back(static_cast<std::uint8_t>(fields.size()));
        // The third byte of the triple is written as 0, since the codec goes by the size.
        for (const auto& f : fields) records.insert(records.end(), {f.number, f.size, 0x00});
        if (!developerSizes.empty()) {
            records.push_back(static_cast<std::uint8_t>(developerSizes.size()));
            for (const auto size : developerSizes) records.insert(records.end(), {0, size, 0});
        }
        return *this;
    }

    // Takes the whole header byte rather than a local type, so tests can pass compressed headers
    // such as 0xA5. Nothing checks that `bytes` fits the definition.
    FitBuilder& data(std::uint8_t header, const Bytes& bytes)
    {
        records.push_back(header);
        append(records, bytes);
        return *this;
    }

    // Keeps the low `size` bytes of `v`: 10000 in four bytes is 10 27 00 00 or, big-endian, 00 00
    // 27 10. `size` must not exceed 4, as the shift would then reach the width of `v`.
    Bytes value(std::uint32_t v, int size) const
    {
        Bytes out;
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * (big ? size - 1 - i : i))));
        return out;
    }

    // Pads with zeros or cuts to exactly `size`, since the bytes of a data record must match the
    // size in its definition.
    static Bytes text(const std::string& s, std::size_t size)
    {
        Bytes out(s.begin(), s.end());
        out.resize(size, 0);
        return out;
    }

    static void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

    // Leaves `records` alone, so a test can ask for a file, add records and ask again.
    Bytes file(std::uint8_t headerSize = 14) const
    {
        Bytes out {headerSize, 0x20, 0xD6, 0x52};
        const auto size = static_cast<std::uint32_t>(records.size());
        // The data size and the checksum are little-endian even for a big-endian builder; that
        // choice applies to the records alone.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
        out.insert(out.end(), {'.', 'F', 'I', 'T'});
        if (headerSize == 14) out.insert(out.end(), {0x00, 0x00});
        append(out, records);
        // Must come after the records are in, as it covers everything written so far.
        const std::uint16_t crc = fitCRC(out);
        out.push_back(static_cast<std::uint8_t>(crc));
        out.push_back(static_cast<std::uint8_t>(crc >> 8));
        return out;
    }

    // Open to the tests, which cut it short or append raw bytes to it.
    Bytes records;

private:
    bool big;
};

// All ones in four bytes, and still all ones when value() cuts it to one, so the codec reads
// either as absent.
constexpr std::uint32_t none = 0xFFFFFFFF;

// The defaults describe a step of type 0 with everything else missing. Tests fill it by position,
// as in {1, 100000} for duration type and value, so the order of the members matters. An index of
// 0xFFFF leaves the choice to workoutFile.
struct TestStep {
    std::uint32_t durationType = 0;
    std::uint32_t durationValue = none;
    std::uint32_t targetType = none;
    std::uint32_t targetValue = none;
    std::uint32_t low = none;
    std::uint32_t high = none;
    std::string name;
    std::string notes;
    std::uint32_t index = 0xFFFF;
};

// Target type 2 isn't among the codec's power targets, so a step with the default arguments is
// read as a free ride.
TestStep timed(std::uint32_t ms, std::uint32_t targetType = 2, std::uint32_t targetValue = 0,
               std::uint32_t low = none, std::uint32_t high = none)
{
    return {0, ms, targetType, targetValue, low, high};
}

// The start index travels in the duration value and the count in the target value, which is where
// the codec looks for them.
TestStep repeat(std::uint32_t from, std::uint32_t count)
{
    return {6, from, none, count};
}

// A workout file: file_id of `fileType`, a workout message, then the steps with their indices
// (or the given ones).
FitBuilder workoutFile(const std::vector<TestStep>& steps, std::uint32_t fileType = 5, bool big = false,
                       bool numberSteps = true)
{
    FitBuilder b(big);
    // No message 26 is written, so the workout takes the name given to parse unless a test adds
    // one. Local types 0 and 2 are in use; 1 is free for such additions.
    b.define(0, 0, {{0, 1}}).data(0, b.value(fileType, 1));
    // The loop below must append the values in exactly this order and with these sizes, 68 bytes
    // per step. One value out of place would shift all that follow.
    b.define(2, 27, {{254, 2}, {0, 24}, {1, 1}, {2, 4}, {3, 1}, {4, 4}, {5, 4}, {6, 4}, {8, 24}});
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        // A step's own index wins, then its position. With numberSteps off 0xFFFF is written,
        // which the codec takes as no index and replaces by its own count.
        Bytes bytes = b.value(s.index != 0xFFFF ? s.index : numberSteps ? static_cast<std::uint32_t>(i)
                                                                        : 0xFFFF,
                              2);
        FitBuilder::append(bytes, FitBuilder::text(s.name, 24));
        FitBuilder::append(bytes, b.value(s.durationType, 1));
        FitBuilder::append(bytes, b.value(s.durationValue, 4));
        FitBuilder::append(bytes, b.value(s.targetType, 1));
        FitBuilder::append(bytes, b.value(s.targetValue, 4));
        FitBuilder::append(bytes, b.value(s.low, 4));
        FitBuilder::append(bytes, b.value(s.high, 4));
        FitBuilder::append(bytes, FitBuilder::text(s.notes, 24));
        b.data(2, bytes);
    }
    return b;
}

FITWorkoutCodec::Result parse(const Bytes& bytes, std::optional<int> riderFTP = std::nullopt)
{
    return FITWorkoutCodec::parse(bytes, "Given", riderFTP);
}

// Gives the message of the refusal, or an empty string when the file was accepted. Exceptions of
// other types pass through and fail the test.
std::string fileError(const Bytes& bytes, std::optional<int> riderFTP = std::nullopt)
{
    try {
        parse(bytes, riderFTP);
    } catch (const WorkoutFileError& error) {
        return error.description();
    }
    return "";
}

// Repeated here because the codec keeps its own constant in an unnamed namespace.
const std::string damaged = "This .fit file is damaged or incomplete.";

TEST(FITWorkoutCodecTest, ZonesAndWattsFromTheSdk)
{
    const auto result = parse(readFixture("zones-and-watts.fit"), 250);
    EXPECT_EQ(result.workout.name, "Threshold Mix");
    EXPECT_EQ(result.workout.blocks, (std::vector {Block::steady(600, 0.65, std::nullopt, {{0, "Settle"}}),
                                                   Block::steady(300, 0.9, std::nullopt, {{0, "Hold steady"}})}));
    EXPECT_EQ(result.assumedFTP, 250);
    // The same file is refused without an FTP, because its watt target can't be turned into a
    // fraction.
    EXPECT_EQ(fileError(readFixture("zones-and-watts.fit")), WorkoutFileImport::missingFTP);
}

TEST(FITWorkoutCodecTest, PercentTargetsOpenTargetsAndRoundingFromTheSdk)
{
    // Percent targets don't depend on the rider, so the blocks must be the same with and without
    // an FTP, and none may be reported as used.
    for (const std::optional<int> ftp : {std::optional<int>(), std::optional<int>(250)}) {
        const auto result = parse(readFixture("percent-and-open.fit"), ftp);
        EXPECT_EQ(result.workout.name, "Given");
        EXPECT_EQ(result.workout.blocks, (std::vector {Block::steady(120, 0.75), Block::freeRide(60),
                                                       Block::freeRide(1), Block::freeRide(2)}));
        EXPECT_FALSE(result.assumedFTP.has_value());
    }
}

TEST(FITWorkoutCodecTest, RepeatsFromTheSdk)
{
    // Parsed without an FTP, so a target in watts inside these repeats would be refused.
    EXPECT_EQ(parse(readFixture("repeat.fit")).workout.blocks,
              std::vector {Block::repeated(5, {Block::steady(60, 1.1), Block::steady(60, 0.55)})});
    EXPECT_EQ(parse(readFixture("repeat-mixed.fit")).workout.blocks,
              std::vector {Block::repeated(3, {Block::steady(90, 0.825), Block::freeRide(30)})});
}

TEST(FITWorkoutCodecTest, HandBuiltLayoutsCheckedByTheSdk)
{
    // Both files must lead to the same workout; the name is printed to tell which one failed.
    for (const char* name : {"big-endian.fit", "header-12.fit"}) {
        const auto result = parse(readFixture(name), 200);
        EXPECT_EQ(result.workout.name, "Hand Built") << name;
        EXPECT_EQ(result.workout.blocks, (std::vector {Block::steady(300, 0.5, std::nullopt, {{0, "Warm"}}),
                                                       Block::steady(258, 1.55, std::nullopt, {{0, "Work"}})}))
            << name;
    }
}

TEST(FITWorkoutCodecTest, FilesThatAreNotWorkouts)
{
    EXPECT_EQ(fileError(readFixture("activity.fit")), "This .fit file is a recorded ride, not a structured workout.");
    // 6 is neither of the two types the codec knows, so the general message is expected, not the
    // one about rides.
    EXPECT_EQ(fileError(workoutFile({timed(60000)}, 6).file()), "This .fit file is not a structured workout.");
    FitBuilder noFileId;
    // Message 20 is skipped by its definition, so the file type is never set.
    noFileId.define(0, 20, {{3, 1}}).data(0, {120});
    EXPECT_EQ(fileError(noFileId.file()), "This .fit file is not a structured workout.");
    // A file_id without a usable type leaves no type, even after one that had it.
    FitBuilder typeless = workoutFile({timed(60000)});
    // Local type 0 still stands for file_id, and 0xFF is the invalid value of one byte, so this
    // record clears the 5 read before.
    typeless.data(0, {0xFF});
    EXPECT_EQ(fileError(typeless.file()), "This .fit file is not a structured workout.");
    // The last file_id decides.
    FitBuilder retyped = workoutFile({timed(60000)}, 4);
    retyped.data(0, {5});
    EXPECT_EQ(parse(retyped.file()).workout.blocks, std::vector {Block::freeRide(60)});
    EXPECT_EQ(fileError(workoutFile({}).file()), "This .fit workout has no steps.");
}

TEST(FITWorkoutCodecTest, HeaderAndIntegrity)
{
    const Bytes good = workoutFile({timed(60000)}).file();
    ASSERT_EQ(fileError(good), "");
    const std::string notFIT = "This is not a FIT file.";
    // One byte under the 14 that the codec asks for before it looks at anything else.
    EXPECT_EQ(fileError(Bytes(good.begin(), good.begin() + 13)), notFIT);
    Bytes badSize = good;
    badSize[0] = 13;
    EXPECT_EQ(fileError(badSize), notFIT);
    Bytes badSignature = good;
    badSignature[9] = 'f';
    EXPECT_EQ(fileError(badSignature), notFIT);

    // One byte short of the length that the header promises.
    EXPECT_EQ(fileError(Bytes(good.begin(), good.end() - 1)), damaged);
    Bytes flipped = good;
    // Byte 20 is the field number in the file_id definition. With the checksum ignored, a flip
    // from 0 to 1 would lose the file type and give the message about it, so `damaged` shows that
    // the checksum is compared.
    flipped[20] ^= 0x01;
    EXPECT_EQ(fileError(flipped), damaged);
    Bytes hugeDataSize = good;
    // This is the top byte of the data size, so the promised end lies about 4 GB away and must be
    // refused before the checksum is looked up there.
    hugeDataSize[7] = 0xFF;
    EXPECT_EQ(fileError(hugeDataSize), damaged);
    // The header CRC of a 14-byte header plays no part; a 12-byte header reads the same.
    Bytes headerCrc = good;
    headerCrc[12] = 0x12;
    headerCrc[13] = 0x34;
    // The file checksum covers the header as well, so it has to be redone; otherwise the file
    // would be refused for that and say nothing about bytes 12 and 13.
    const std::uint16_t crc = fitCRC(std::span(headerCrc).first(headerCrc.size() - 2));
    headerCrc[headerCrc.size() - 2] = static_cast<std::uint8_t>(crc);
    headerCrc[headerCrc.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
    EXPECT_EQ(fileError(headerCrc), "");
    EXPECT_EQ(fileError(workoutFile({timed(60000)}).file(12)), "");
    // Trailing bytes after the file CRC are not read.
    Bytes trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_EQ(fileError(trailing), "");
}

TEST(FITWorkoutCodecTest, RecordsThatRunPastTheEndAreDamage)
{
    // The builder is passed by value, so each cut starts from the whole one. file() takes size and
    // checksum from what is left, which leaves it to the record reader to notice the missing
    // bytes.
    const auto truncatedAfter = [](FitBuilder b, std::size_t drop) {
        b.records.resize(b.records.size() - drop);
        return b.file();
    };
    FitBuilder definitionOnly;
    // 12 bytes: the header, the fixed part of 5 and two triples of 3. Dropping 7 leaves 4 bytes of
    // the fixed part.
    definitionOnly.define(0, 0, {{0, 1}, {1, 2}});
    EXPECT_EQ(fileError(truncatedAfter(definitionOnly, 1)), damaged); // field triple cut
    EXPECT_EQ(fileError(truncatedAfter(definitionOnly, 7)), damaged); // fixed part cut
    FitBuilder withDeveloper;
    withDeveloper.define(0, 0, {{0, 1}}, {4, 2});
    EXPECT_EQ(fileError(truncatedAfter(withDeveloper, 2)), damaged); // developer triple cut
    FitBuilder developerData;
    developerData.define(0, 0, {{0, 1}}, {4}).data(0, {5, 1, 2, 3, 4});
    EXPECT_EQ(fileError(truncatedAfter(developerData, 1)), damaged); // developer bytes cut
    FitBuilder fieldData;
    // Field 3 isn't one the codec keeps, yet its missing byte must be noticed.
    fieldData.define(0, 0, {{0, 1}, {3, 4}}).data(0, {5, 1, 2, 3, 4});
    EXPECT_EQ(fileError(truncatedAfter(fieldData, 1)), damaged); // field bytes cut
    FitBuilder undefined;
    undefined.data(3, {5});
    EXPECT_EQ(fileError(undefined.file()), damaged);
    FitBuilder compressedUndefined;
    compressedUndefined.define(0, 0, {{0, 1}}).data(0xA5, {5}); // local type 1 in a compressed header
    EXPECT_EQ(fileError(compressedUndefined.file()), damaged);
}

TEST(FITWorkoutCodecTest, DefinitionsAndFieldValues)
{
    // Developer fields are skipped, a compressed time stamp header finds its local type, an
    // unknown message is skipped by its definition, and a redefinition replaces the earlier one.
    FitBuilder b;
    b.define(0, 0, {{0, 1}}).data(0, {5});
    // Three field bytes and three developer bytes make up the record. If the skip were off by one,
    // the next record header would be misread.
    b.define(1, 20, {{3, 1}, {7, 2}}, {3}).data(1, {1, 2, 3, 4, 5, 6});
    b.define(3, 27, {{1, 1}, {2, 4}, {3, 1}, {4, 4}}, {2});
    // The header is 0xE7, compressed with local type 3. Then come duration type 0, 0xEA60 or 60000
    // ms, target type 4 and zone 3, which is 0.825; the two 9s are the developer bytes.
    FitBuilder::append(b.records, {0x80 | (3 << 5) | 7, 0, 0x60, 0xEA, 0x00, 0x00, 4, 3, 0, 0, 0, 9, 9});
    // The new layout has no developer bytes, so their count must go with the old definition. The
    // record holds 0x03E8, 1000 ms, and later 0x1388, 5000 ms, so 5 s is expected.
    b.define(3, 27, {{2, 4}, {1, 1}, {2, 4}});
    b.data(3, {0xE8, 0x03, 0, 0, 0, 0x88, 0x13, 0, 0}); // duration_value twice: the later bytes count
    // A size-3 field gives no value; a uint8 0xFF gives no value.
    b.define(4, 27, {{1, 1}, {2, 4}, {3, 1}, {4, 3}});
    // With no usable target value and neither low nor high, this power step becomes a free ride of
    // 0x2710 ms, which is 10 s.
    b.data(4, {0, 0x10, 0x27, 0, 0, 4, 2, 0, 0});
    b.define(5, 27, {{1, 1}, {2, 4}, {3, 1}, {4, 4}});
    // The target type is missing here, so the 2 in the target value must not be taken for a zone.
    b.data(5, {0, 0x10, 0x27, 0, 0, 0xFF, 2, 0, 0, 0});
    const auto result = parse(b.file());
    EXPECT_EQ(result.workout.blocks, (std::vector {Block::steady(60, 0.825), Block::freeRide(5),
                                                   Block::freeRide(10), Block::freeRide(10)}));
}

TEST(FITWorkoutCodecTest, BigEndianDefinitions)
{
    // 90500 ms is 90.5 s and rounds to 91; zone 6 is 1.35. In the second step 1210 and 1230 are
    // 210 W and 230 W, which at an FTP of 200 are 1.05 and 1.15, with a mean of 1.1.
    TestStep zone = timed(90500, 4, 6);
    zone.name = "Big";
    const auto result = parse(workoutFile({zone, timed(30000, 7, 0, 1210, 1230)}, 5, true).file(), 200);
    EXPECT_EQ(result.workout.blocks, (std::vector {Block::steady(91, 1.35, std::nullopt, {{0, "Big"}}),
                                                   Block::steady(30, 1.1)}));
}

TEST(FITWorkoutCodecTest, PowerTargets)
{
    struct Case {
        TestStep step;
        WorkoutBlock block;
    };
    // The cases run with an FTP of 250. In the mixed one 1250 is 250 W and so 1.0, the same as 100
    // percent. The cases with just low or just high show that a lone bound is the target.
    const Case cases[] = {
        {timed(60000, 4, 1), Block::steady(60, 0.5)},
        {timed(60000, 10, 7), Block::steady(60, 1.6)},
        {timed(60000, 8, 0, 70, 80), Block::steady(60, 0.75)},
        {timed(60000, 9, 0, 70), Block::steady(60, 0.7)},
        {timed(60000, 4, none, none, 90), Block::steady(60, 0.9)},
        {timed(60000, 4, 0, 1250, 100), Block::steady(60, 1.0)},   // watts and percent mixed
        {timed(60000, 4, 0, 1000, 1000), Block::steady(60, 10.0)}, // 1000 is percent
        {timed(60000, 4, 0, 1001), Block::steady(60, 0.004)},      // 1001 is 1 W
        {timed(60000, 4, 0), Block::freeRide(60)},                 // power without values
        {timed(60000, 1, 3), Block::freeRide(60)},                 // heart rate
        {timed(60000, 2), Block::freeRide(60)},                    // open
        {timed(60000, none, 3), Block::freeRide(60)},              // no target type
        {timed(60000, 3, 2), Block::freeRide(60)},                 // cadence target
    };
    for (const auto& c : cases) {
        // Each case gets a file of its own, and its values are printed because the cases have no
        // names.
        EXPECT_EQ(parse(workoutFile({c.step}).file(), 250).workout.blocks, std::vector {c.block})
            << c.step.targetType << " " << c.step.targetValue << " " << c.step.low << " " << c.step.high;
    }
    // Zone 8 is one past the table. The refused step comes second to show that the message counts
    // from 1.
    EXPECT_EQ(fileError(workoutFile({timed(60000), timed(60000, 4, 8)}).file()),
              "Step 2 of this .fit workout targets an unknown power zone.");
}

TEST(FITWorkoutCodecTest, TimedStepsOnly)
{
    const std::string untimed = " of this .fit workout ends on distance, heart rate or a lap press. Only timed steps can be imported.";
    // One untimed step refuses the whole file, even after a step that could be imported.
    EXPECT_EQ(fileError(workoutFile({timed(60000), {1, 100000}}).file()), "Step 2" + untimed);
    // Just under the limit of 1000 ms.
    EXPECT_EQ(fileError(workoutFile({timed(999)}).file()), "Step 1" + untimed);
    EXPECT_EQ(fileError(workoutFile({{0, none}}).file()), "Step 1" + untimed);
    // In one byte `none` becomes 0xFF, so the duration type is missing.
    EXPECT_EQ(fileError(workoutFile({{none, 60000}}).file()), "Step 1" + untimed);
    EXPECT_EQ(fileError(workoutFile({timed(60000), timed(60000), {5, 1}}).file()), "Step 3" + untimed);
}

TEST(FITWorkoutCodecTest, Repeats)
{
    // Repeats nest: the second reaches back over the first and takes it into its own block.
    const auto on = timed(60000, 4, 5);
    const auto off = timed(60000, 4, 1);
    // The first repeat folds entries 0 and 1 into a block kept under index 0, and the 30 s step
    // follows with index 3. The second repeat starts at 0 again and so takes both.
    EXPECT_EQ(parse(workoutFile({on, off, repeat(0, 2), timed(30000), repeat(0, 3)}).file()).workout.blocks,
              std::vector {Block::repeated(
                  3, {Block::repeated(2, {Block::steady(60, 1.125), Block::steady(60, 0.5)}), Block::freeRide(30)})});
    // A repeat from a later index takes only the steps from there.
    EXPECT_EQ(parse(workoutFile({timed(30000), on, off, repeat(1, 4)}).file()).workout.blocks,
              (std::vector {Block::freeRide(30), Block::repeated(4, {Block::steady(60, 1.125), Block::steady(60, 0.5)})}));
    // Without message indices a step's index is the number of steps before it.
    EXPECT_EQ(parse(workoutFile({timed(30000), on, off, repeat(1, 2)}, 5, false, false).file()).workout.blocks,
              (std::vector {Block::freeRide(30), Block::repeated(2, {Block::steady(60, 1.125), Block::steady(60, 0.5)})}));
    // Only the low 12 bits of the message index count.
    TestStep flagged = on;
    // Without its upper four bits 0x1000 is 0, so the repeat from 0 finds this step.
    flagged.index = 0x1000;
    EXPECT_EQ(parse(workoutFile({flagged, repeat(0, 2)}).file()).workout.blocks,
              std::vector {Block::repeated(2, {Block::steady(60, 1.125)})});

    const std::string bad = "Step 3 of this .fit workout repeats steps that aren't in the file.";
    // The refused repeats in turn: a start past the last step, a count of 0, a count over 1000, no
    // start and no count.
    EXPECT_EQ(fileError(workoutFile({on, off, repeat(9, 2)}).file()), bad);
    EXPECT_EQ(fileError(workoutFile({on, off, repeat(0, 0)}).file()), bad);
    EXPECT_EQ(fileError(workoutFile({on, off, repeat(0, 1001)}).file()), bad);
    EXPECT_EQ(fileError(workoutFile({on, off, repeat(none, 2)}).file()), bad);
    EXPECT_EQ(fileError(workoutFile({on, off, repeat(0, none)}).file()), bad);
    // 1000 is the largest count accepted.
    EXPECT_EQ(parse(workoutFile({on, off, repeat(0, 1000)}).file()).workout.blocks[0].as<Block::Repeated>()->count, 1000);
}

TEST(FITWorkoutCodecTest, CuesFromNotesOrNames)
{
    TestStep both = timed(60000);
    both.name = "Name";
    // Both texts are set: the notes must win, and without their outer spaces.
    both.notes = "  Notes  ";
    TestStep named = timed(60000);
    named.name = "Only name";
    TestStep blank = timed(60000);
    // White space alone counts as no text, so this step must have no cue.
    blank.name = " \n ";
    TestStep invalid = timed(60000);
    // A lone 0xE9 isn't valid UTF-8. It must come back as the replacement character U+FFFD, bytes
    // EF BF BD, and not stop the import.
    invalid.name = "caf\xE9";
    const auto blocks = parse(workoutFile({both, named, blank, invalid}).file()).workout.blocks;
    EXPECT_EQ(blocks, (std::vector {Block::freeRide(60, {{0, "Notes"}}), Block::freeRide(60, {{0, "Only name"}}),
                                    Block::freeRide(60), Block::freeRide(60, {{0, "caf\xEF\xBF\xBD"}})}));
}

TEST(FITWorkoutCodecTest, WorkoutName)
{
    FitBuilder b = workoutFile({timed(60000)});
    // Local type 1 isn't used by workoutFile, so the step layout under 2 is untouched.
    b.define(1, 26, {{8, 16}}).data(1, FitBuilder::text("First", 16)).data(1, FitBuilder::text("Second", 16));
    EXPECT_EQ(parse(b.file()).workout.name, "Second");
    // The last workout message decides, even when it has no name.
    b.data(1, FitBuilder::text("", 16));
    EXPECT_EQ(parse(b.file()).workout.name, "Given");
}

TEST(FITWorkoutCodecTest, StepLimit)
{
    // 1000 ms is the shortest duration accepted, and the indices 0 to 4095 just fit in the 12 bits
    // that the codec keeps.
    std::vector<TestStep> steps(4096, timed(1000));
    EXPECT_EQ(parse(workoutFile(steps).file()).workout.blocks.size(), 4096u);
    steps.push_back(timed(1000));
    // The step over the limit is refused while the records are still being read, before any block
    // is built.
    EXPECT_THROW(parse(workoutFile(steps).file()), WorkoutValidationError);
}

TEST(FITWorkoutCodecTest, RandomDamageNeverCrashes)
{
    const Bytes good = readFixture("zones-and-watts.fit");
    std::uint32_t seed = 12345;
    // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same damage on every
    // run, so a failure can be repeated.
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes = good;
        const int flips = 1 + static_cast<int>(next() % 4);
        // Positions run from 14 to just before the last two bytes, which leaves a 14-byte header
        // and the checksum alone.
        for (int i = 0; i < flips; ++i) bytes[14 + next() % (bytes.size() - 16)] = static_cast<std::uint8_t>(next());
        // Keep the CRC right so the damage reaches the record reader.
        const std::uint16_t crc = fitCRC(std::span(bytes).first(bytes.size() - 2));
        bytes[bytes.size() - 2] = static_cast<std::uint8_t>(crc);
        bytes[bytes.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
        // The FTP lets steps with watt values go on to the conversion instead of being refused for
        // lack of one. An exception that isn't an Error escapes and fails the test.
        try {
            parse(bytes, 250);
        } catch (const Error&) {
            // fallback: a refusal is a right answer; the damage must only not crash.
        }
    }
}

} // namespace
} // namespace tarvik
