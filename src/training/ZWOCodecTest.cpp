/*
 * Checks the writer and reader of ZWO text against each other and against literal text, so that a
 * change on either side shows up. Tests build workouts with the block factories or wrap XML
 * fragments in a small document, pass them through encode and parse, and compare whole values.
 * Failures are told apart by type: text that cannot be read gives ZWOFormatError with an exact
 * message, while readable values outside the model's limits give WorkoutValidationError. The log
 * test replaces the shared log sink and must put it back.
 */
#include "testing/MissingTool.h"
#include "training/ZWOCodec.h"

#include "training/TrainingLog.h"
#include "training/WorkoutValidationError.h"
#include "training/XMLTreeBuilder.h"
#include "training/ZWOFormatError.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace tarvik {
namespace {

using Block = WorkoutBlock;

std::string readFixture(const std::string& name)
{
    // Binary mode keeps the fixture's bytes as they are on disk. A file that cannot be opened
    // gives an empty string instead of an error here, so a wrong name shows up later as a parse
    // failure.
    std::ifstream in(tarvik::testing::testDataDir() + "/workouts/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A ZWO document with the given block elements.
std::string document(const std::string& blocks, const std::string& head = "<name>W</name>")
{
    // Both arguments go in unescaped, which lets tests pass broken markup, stray bytes or a
    // missing name through the same frame.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workout_file>" + head + "<workout>" + blocks +
           "</workout></workout_file>";
}

Workout workoutOf(std::vector<WorkoutBlock> blocks)
{
    // The name equals the default head of document(), and the remaining fields keep their
    // defaults, so a round trip can be compared as a whole workout.
    Workout workout;
    workout.name = "W";
    workout.blocks = std::move(blocks);
    return workout;
}

// The message of the ZWOFormatError that parsing `text` throws; "" when it throws none.
std::string formatError(const std::string& text)
{
    try {
        ZWOCodec::parse(text);
    } catch (const ZWOFormatError& error) {
        // Only ZWOFormatError is turned into text. An exception of an unrelated type leaves this
        // function and fails the calling test, so an empty result means that parse returned
        // normally.
        return error.description();
    }
    return "";
}

TEST(ZWOCodecTest, WritesTheDocumentLineByLine)
{
    Workout workout;
    workout.name = "Test";
    workout.author = "A";
    workout.blocks = {Block::steady(300, 0.75, 90), Block::ramp(120, 0.5, 1.0, RampKind::warmup, std::nullopt, {{0, "Go"}})};
    // The exact text fixes several rules at once: an absent description still gets its element,
    // 1.0 is written as 1, a block without cues closes itself, one with cues encloses them, and no
    // line break follows the root.
    EXPECT_EQ(ZWOCodec::encode(workout),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<workout_file>\n"
              "  <author>A</author>\n"
              "  <name>Test</name>\n"
              "  <description></description>\n"
              "  <sportType>bike</sportType>\n"
              "  <workout>\n"
              "    <SteadyState Duration=\"300\" Power=\"0.75\" Cadence=\"90\"/>\n"
              "    <Warmup Duration=\"120\" PowerLow=\"0.5\" PowerHigh=\"1\">\n"
              "      <textevent timeoffset=\"0\" message=\"Go\"/>\n"
              "    </Warmup>\n"
              "  </workout>\n"
              "</workout_file>");
}

TEST(ZWOCodecTest, BlocksReadBackAsWritten)
{
    // Each block kind appears here, with and without cadence and cues. Durations are whole seconds
    // because fractions would not survive writing, whereas the cue offset 12.5 does.
    const std::vector<WorkoutBlock> blocks {
        Block::steady(300, 0.75, 90),
        Block::ramp(600, 0.4, 0.8, RampKind::warmup, 85, {{0, "Up"}, {12.5, "More"}}),
        Block::ramp(300, 0.9, 0.5, RampKind::cooldown),
        Block::ramp(60, 0.6, 0.7, RampKind::ramp),
        Block::freeRide(120, {{30, "Free"}}),
        Block::repeated(4, {Block::steady(30, 1.2, 100, {{5, "On"}}), Block::steady(60, 0.5, 80, {{10, "Off"}})}),
    };
    const std::string text = ZWOCodec::encode(workoutOf(blocks));
    // One element carries both steps, so their cues share one time line: the on cue stays at 5,
    // and the off cue at 10 becomes 30 + 10 = 40. Reading has to subtract the 30 again for the
    // comparison below to hold.
    EXPECT_NE(text.find("<IntervalsT Repeat=\"4\" OnDuration=\"30\" OffDuration=\"60\" OnPower=\"1.2\" "
                        "OffPower=\"0.5\" Cadence=\"100\" CadenceResting=\"80\">"),
              std::string::npos)
        << text;
    // The off step's cue is written after the on step's duration.
    EXPECT_NE(text.find("<textevent timeoffset=\"40\" message=\"Off\"/>"), std::string::npos) << text;
    EXPECT_EQ(ZWOCodec::parse(text), workoutOf(blocks));
}

TEST(ZWOCodecTest, DurationsAreWrittenAsWholeSeconds)
{
    // The fraction is cut off, not rounded: 30.7 gives 30, not 31. A workout with fractional
    // durations therefore does not read back equal to itself.
    const std::string text = ZWOCodec::encode(workoutOf({Block::steady(30.7, 1.0)}));
    EXPECT_NE(text.find("<SteadyState Duration=\"30\" Power=\"1\"/>"), std::string::npos) << text;
    EXPECT_EQ(ZWOCodec::parse(text).blocks, std::vector {Block::steady(30, 1.0)});
}

TEST(ZWOCodecTest, NumberTexts)
{
    // The rows sit on both sides of the switch to exponent form at 0.0001. The sum 0.1 + 0.2 needs
    // 17 significant digits, so any fixed shorter precision would fail that row.
    const std::pair<double, std::string> cases[] = {
        {1.0, "1"},
        {300.0, "300"},
        {0.5, "0.5"},
        {0.75, "0.75"},
        {0.0, "0"},
        {0.0001, "0.0001"},
        {86400, "86400"},
        {0.1 + 0.2, "0.30000000000000004"},
        {5e-05, "5e-05"},
        {1.5e-10, "1.5e-10"},
        {12.345, "12.345"},
        {1e-300, "1e-300"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ZWOCodec::numberText(value), text) << value;
    // Every form reads back as the same value.
    for (const auto& [value, text] : cases) {
        // This leaves out 300, 86400 and 12.345, which would make encode return the empty text.
        // The other nine values go through a full write and read.
        if (value > 5) continue; // beyond the target limit
        const std::string zwo = ZWOCodec::encode(workoutOf({Block::steady(60, value)}));
        // The comparison is exact on purpose, since the shortest text must give back the same
        // double and not merely a close one.
        EXPECT_EQ(ZWOCodec::parse(zwo).blocks[0].as<Block::Steady>()->powerFTP, value) << text;
    }
}

TEST(ZWOCodecTest, RepeatsOtherThanTwoSteadyStepsAreWrittenOut)
{
    // An IntervalsT element describes one steady on step and one steady off step, so a ramp as the
    // second step has no place in it.
    const auto repeat = Block::repeated(4, {Block::steady(60, 0.8), Block::ramp(60, 0.5, 0.6, RampKind::ramp)});
    const std::string text = ZWOCodec::encode(workoutOf({repeat}));
    EXPECT_EQ(text.find("IntervalsT"), std::string::npos);
    const Workout back = ZWOCodec::parse(text);
    // Four passes of two steps give 8 separate blocks, and indexes 6 and 7 are the last pass. The
    // size is asserted first because the lines below index into the vector.
    ASSERT_EQ(back.blocks.size(), 8u);
    EXPECT_EQ(back.blocks[6], Block::steady(60, 0.8));
    EXPECT_EQ(back.blocks[7], Block::ramp(60, 0.5, 0.6, RampKind::ramp));
}

// Writing a repeat out multiplies its blocks: a valid workout can give text beyond the block
// limit, which then fails on reading instead of coming back changed.
TEST(ZWOCodecTest, WrittenOutRepeatsCanExceedTheBlockLimit)
{
    // Five steps per pass rule out the IntervalsT form, so 1000 passes are written as 5000 blocks.
    // The nested form still validates, which is why encode returns text and the limit is met only
    // in parse.
    std::vector<WorkoutBlock> five(5, Block::steady(10, 0.6));
    const Workout workout = workoutOf({Block::repeated(1000, five)});
    ASSERT_NO_THROW(workout.validate());
    const std::string text = ZWOCodec::encode(workout);
    ASSERT_FALSE(text.empty());
    EXPECT_THROW(ZWOCodec::parse(text), WorkoutValidationError);
}

TEST(ZWOCodecTest, EscapesMarkupInTextsAndMessages)
{
    Workout workout = workoutOf({Block::steady(60, 1.0, std::nullopt, {{0, "a & b <c> \"d\""}})});
    workout.name = "Say \"hi\" & <go>";
    const std::string text = ZWOCodec::encode(workout);
    // Quotes are escaped in the message because it sits inside a quoted attribute. In the name,
    // which is element text, they stay as they are, and only the ampersand and angle brackets are
    // replaced.
    EXPECT_NE(text.find("message=\"a &amp; b &lt;c&gt; &quot;d&quot;\""), std::string::npos) << text;
    EXPECT_NE(text.find("<name>Say \"hi\" &amp; &lt;go&gt;</name>"), std::string::npos) << text;
    EXPECT_EQ(ZWOCodec::parse(text), workout);
}

// Line breaks, tabs and carriage returns survive as character references; characters XML cannot
// carry are left out, so the text always reads back, and xmllint agrees it is well-formed.
TEST(ZWOCodecTest, AnyTextWritesWellFormedXml)
{
    std::string hostile;
    // Covers the control characters from 1 to 31, of which XML 1.0 allows only tab, line feed and
    // carriage return. NUL is appended separately further down because it would end a string
    // literal early.
    for (int c = 1; c < 0x20; ++c) hostile.push_back(static_cast<char>(c));
    // In order: U+FFFE, U+FFFF, a byte that UTF-8 never uses, a two-byte lead without its second
    // byte, and an encoded surrogate. The bracket after the broken lead must survive. The literal
    // is split before "end" because the e would otherwise be read as another hex digit of the
    // escape. U+FFFD is legal and stays, and the closing "]]>" may not stand unescaped in element
    // text.
    hostile += "mid\xEF\xBF\xBE\xEF\xBF\xBF\xFF\xC3(\xED\xA0\x80"
               "end\xEF\xBF\xBD]]>";
    hostile.push_back('\0');
    hostile += "after";

    // Reading trims whitespace at both ends, so the leading "x" here and "n" in the name keep the
    // tab and line breaks inside the text, where they can be checked.
    Workout workout = workoutOf({Block::steady(60, 1.0, std::nullopt, {{0, "x" + hostile}, {1, "keep\tthis\nand\r\nthat"}})});
    workout.name = "n" + hostile;
    workout.author = "line one\nline two\r\nthree";
    workout.description = hostile;
    const std::string text = ZWOCodec::encode(workout);
    ASSERT_FALSE(text.empty());

    const Workout back = ZWOCodec::parse(text);
    const auto& cues = back.blocks[0].as<Block::Steady>()->cues;
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].message, "x\t\n\r"
                               "mid"
                               "("
                               "end\xEF\xBF\xBD]]>after");
    // Written raw, these characters would change on reading: XML turns line breaks and tabs in
    // attributes into spaces and a carriage return with line feed into a single line feed.
    EXPECT_EQ(cues[1].message, "keep\tthis\nand\r\nthat");
    EXPECT_EQ(back.author, "line one\nline two\r\nthree");
    EXPECT_EQ(back.name, "n\t\n\r"
                         "mid"
                         "("
                         "end\xEF\xBF\xBD]]>after");

    // The outside check comes last, so the comparisons above have already run on a machine without
    // xmllint.
    if (access("/usr/bin/xmllint", X_OK) != 0) TARVIK_SKIP_WITHOUT_TOOL("xmllint is not installed");
    // mkstemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/zwo-wellformed-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    const std::string command = std::string("/usr/bin/xmllint --noout ") + path + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // The file is removed before the status is checked, so a failed check leaves nothing behind.
    unlink(path);
    EXPECT_EQ(status, 0) << text;
}

TEST(ZWOCodecTest, MissingOrBlankTextsReadAsAbsentOrEmpty)
{
    const Workout plain = workoutOf({Block::freeRide(60)});
    const std::string text = ZWOCodec::encode(plain);
    EXPECT_NE(text.find("<author></author>"), std::string::npos);
    EXPECT_NE(text.find("<description></description>"), std::string::npos);
    const Workout back = ZWOCodec::parse(text);
    // An absent text and an empty element are the same to the reader, so author and description
    // come back without a value and not as an empty string.
    EXPECT_FALSE(back.author.has_value());
    EXPECT_FALSE(back.description.has_value());

    // The name is not optional: whitespace alone and a missing element both give the empty string.
    // These documents also show that a workout without blocks is accepted.
    EXPECT_EQ(ZWOCodec::parse(document("", "<name> \n\t </name>")).name, "");
    EXPECT_EQ(ZWOCodec::parse(document("", "")).name, "");
    const Workout texts = ZWOCodec::parse(document("", "<author>\n Me \n</author><description> d </description>"));
    EXPECT_EQ(texts.author, "Me");
    EXPECT_EQ(texts.description, "d");
}

TEST(ZWOCodecTest, ReadsAHandWrittenFile)
{
    const Workout workout = ZWOCodec::parse(readFixture("threshold.zwo"));
    EXPECT_EQ(workout.name, "Threshold & Spin");
    EXPECT_EQ(workout.author, "Coach Mira");
    EXPECT_EQ(workout.description, "Two blocks over threshold.");
    // The cue "Recover" counts from the start of the off step, not from the start of the interval.
    // The values mirror the fixture, so the two must be changed together.
    const std::vector<WorkoutBlock> expected {
        Block::ramp(600, 0.45, 0.75, RampKind::warmup, std::nullopt, {{0, "Easy start"}, {300, "Halfway"}}),
        Block::steady(480, 1.02, 92),
        Block::repeated(3, {Block::steady(60, 1.2, 100, {{10, "Go"}}), Block::steady(120, 0.55, std::nullopt, {{10, "Recover"}})}),
        Block::freeRide(300),
        Block::ramp(420, 0.7, 0.4, RampKind::cooldown),
    };
    EXPECT_EQ(workout.blocks, expected);
}

TEST(ZWOCodecTest, CuesThatDoNotReadAreSkipped)
{
    // A bad cue costs only itself, not the block or the file. Offsets from 0 to 86400 count, the
    // upper end included, even past the block's own 600 seconds. The misspelled mssage is accepted
    // as the message, and 2.0004 is rounded to 2. Kept cues stay in document order, not time
    // order.
    const Workout workout = ZWOCodec::parse(document(
        "<FreeRide Duration=\"600\">"
        "<textevent timeoffset=\"1\" mssage=\"typo\"/>"
        "<textevent timeoffset=\"-1\" message=\"negative\"/>"
        "<textevent timeoffset=\"soon\" message=\"text\"/>"
        "<textevent timeoffset=\"86400.5\" message=\"late\"/>"
        "<textevent timeoffset=\"86400\" message=\"last\"/>"
        "<textevent timeoffset=\"5\" message=\"  \"/>"
        "<textevent timeoffset=\"5\"/>"
        "<textevent message=\"no time\"/>"
        "<TextEvent timeoffset=\"5\" message=\"case\"/>"
        "<textevent timeoffset=\"2.0004\" message=\" rounded \"/>"
        "</FreeRide>"));
    // Names in another case read as other programs write them.
    const std::vector<WorkoutCue> expected {{1, "typo"}, {86400, "last"}, {5, "case"}, {2.0, "rounded"}};
    EXPECT_EQ(workout.blocks[0].as<Block::FreeRide>()->cues, expected);
}

TEST(ZWOCodecTest, IntervalCuesAreSplitBetweenOnAndOff)
{
    // One pass lasts 30 + 30 = 60 seconds. Offset 10 falls in the on step, 40 becomes 40 - 30 = 10
    // in the off step, and 70 lies in the second pass and is dropped, since both passes share the
    // same steps.
    const Workout workout = ZWOCodec::parse(document(
        "<IntervalsT Repeat=\"2\" OnDuration=\"30\" OffDuration=\"30\" OnPower=\"1.1\" OffPower=\"0.5\">"
        "<textevent timeoffset=\"10\" message=\"a\"/><textevent timeoffset=\"40\" message=\"b\"/>"
        "<textevent timeoffset=\"70\" message=\"c\"/></IntervalsT>"));
    EXPECT_EQ(workout.blocks, std::vector {Block::repeated(2, {Block::steady(30, 1.1, std::nullopt, {{10, "a"}}),
                                                               Block::steady(30, 0.5, std::nullopt, {{10, "b"}})})});
}

TEST(ZWOCodecTest, SteadyStateWithoutPower)
{
    // Without Power the range decides: different ends make a ramp, equal ends a steady block, and
    // a single end serves as the power. When Power is present it wins, and PowerLow is ignored.
    EXPECT_EQ(ZWOCodec::parse(document("<SteadyState Duration=\"60\" PowerLow=\"0.5\" PowerHigh=\"0.7\"/>")).blocks,
              std::vector {Block::ramp(60, 0.5, 0.7, RampKind::ramp)});
    EXPECT_EQ(ZWOCodec::parse(document("<SteadyState Duration=\"60\" PowerLow=\"0.6\" PowerHigh=\"0.6\"/>")).blocks,
              std::vector {Block::steady(60, 0.6)});
    EXPECT_EQ(ZWOCodec::parse(document("<SteadyState Duration=\"60\" PowerHigh=\"0.7\"/>")).blocks,
              std::vector {Block::steady(60, 0.7)});
    EXPECT_EQ(ZWOCodec::parse(document("<SteadyState Duration=\"60\" Power=\"0.9\" PowerLow=\"0.1\"/>")).blocks,
              std::vector {Block::steady(60, 0.9)});
}

TEST(ZWOCodecTest, BlockErrorsNameTheFirstBadAttribute)
{
    // The expected messages depend on the order in which attributes are read: Cadence "fast" is
    // reported although power is missing too. Durations must be whole numbers that fit the integer
    // type, powers must be finite, and spaces are not trimmed. The tag is quoted as it was
    // written, and a namespace prefix counts as part of the name.
    const std::pair<std::string, std::string> cases[] = {
        {"<SteadyState Duration=\"300.5\" Power=\"1\"/>", "<SteadyState> has invalid Duration"},
        {"<SteadyState Duration=\"300\" Power=\"inf\"/>", "<SteadyState> has invalid Power"},
        {"<SteadyState Duration=\"300\" Power=\"nan\"/>", "<SteadyState> has invalid Power"},
        {"<SteadyState Duration=\"300\" Power=\"1e999\"/>", "<SteadyState> has invalid Power"},
        {"<SteadyState Duration=\"300\" Power=\" 1\"/>", "<SteadyState> has invalid Power"},
        {"<SteadyState Power=\"1\"/>", "<SteadyState> missing Duration"},
        {"<SteadyState Duration=\"99999999999999999999\" Power=\"1\"/>", "<SteadyState> has invalid Duration"},
        {"<SteadyState Duration=\"60\" Cadence=\"fast\"/>", "<SteadyState> has invalid Cadence"},
        {"<SteadyState Duration=\"60\" PowerLow=\"x\"/>", "<SteadyState> has invalid PowerLow"},
        {"<SteadyState Duration=\"60\"/>", "<SteadyState> missing Power"},
        {"<Warmup Duration=\"60\" PowerHigh=\"1\"/>", "<Warmup> missing PowerLow"},
        {"<Cooldown Duration=\"60\" PowerLow=\"1\"/>", "<Cooldown> missing PowerHigh"},
        {"<Ramp Duration=\"60\" PowerLow=\"1\" PowerHigh=\"1\" Cadence=\"1.5\"/>", "<Ramp> has invalid Cadence"},
        {"<FreeRide/>", "<FreeRide> missing Duration"},
        {"<IntervalsT OffDuration=\"1\" Repeat=\"1\"/>", "<IntervalsT> missing OnDuration"},
        {"<IntervalsT OnDuration=\"1\" OffDuration=\"1\" OnPower=\"1\" OffPower=\"1\"/>", "<IntervalsT> missing Repeat"},
        {"<IntervalsT OnDuration=\"1\" OffDuration=\"1\" Repeat=\"2\" OffPower=\"1\"/>", "<IntervalsT> missing OnPower"},
        {"<IntervalsT OnDuration=\"1\" OffDuration=\"1\" Repeat=\"2\" OnPower=\"1\" Cadence=\"x\"/>", "<IntervalsT> has invalid Cadence"},
        {"<IntervalsT OnDuration=\"1\" OffDuration=\"1\" Repeat=\"2\" OnPower=\"1\" OffPower=\"1\" CadenceResting=\"-\"/>",
         "<IntervalsT> has invalid CadenceResting"},
        {"<MaxEffort Duration=\"60\"/>", "unknown block <MaxEffort>"},
        // Other casings read; an interval without any on power, ranged or not, still fails.
        {"<steadystate duration=\"60\"/>", "<steadystate> missing Power"},
        {"<INTERVALST OnDuration=\"1\" OffDuration=\"1\" Repeat=\"2\" PowerOffLow=\"1\"/>", "<INTERVALST> missing OnPower"},
        {"<IntervalsT OnDuration=\"1\" OffDuration=\"1\" Repeat=\"2\" PowerOnLow=\"x\" OffPower=\"1\"/>", "<IntervalsT> has invalid PowerOnLow"},
        {"<zwift:SteadyState Duration=\"60\" Power=\"1\"/>", "unknown block <zwift:SteadyState>"},
        // The first failing block ends the read.
        {"<FreeRide Duration=\"60\"/><Bogus/><FreeRide/>", "unknown block <Bogus>"},
    };
    for (const auto& [blocks, message] : cases) EXPECT_EQ(formatError(document(blocks)), message) << blocks;
}

TEST(ZWOCodecTest, StructureErrors)
{
    EXPECT_EQ(formatError("<workout><FreeRide Duration=\"1\"/></workout>"), "missing <workout_file>");
    EXPECT_EQ(formatError("<workout_file><name>x</name></workout_file>"), "missing <workout>");
    // The workout element must be a direct child of the root; one nested deeper is not searched
    // for.
    EXPECT_EQ(formatError("<workout_file><tags><workout/></tags></workout_file>"), "missing <workout>");
}

TEST(ZWOCodecTest, ModelLimitsApplyAfterReading)
{
    // A repeat of 0 is a readable number, so it passes the reader and is refused by validation.
    // The same split holds for the other rows here.
    const std::string tooMany = document("<IntervalsT Repeat=\"0\" OnDuration=\"30\" OffDuration=\"30\" OnPower=\"1\" OffPower=\"0.5\"/>");
    EXPECT_THROW(ZWOCodec::parse(tooMany), WorkoutValidationError);
    EXPECT_THROW(ZWOCodec::parse(document("<FreeRide Duration=\"9223372036854775807\"/>")), WorkoutValidationError);
    EXPECT_THROW(ZWOCodec::parse(document("<SteadyState Duration=\"60\" Power=\"1\" Cadence=\"99999999999\"/>")),
                 WorkoutValidationError);
    EXPECT_THROW(ZWOCodec::parse(document("<SteadyState Duration=\"60\" Power=\"-0.1\"/>")), WorkoutValidationError);
    // 4294967297 is 2^32 + 1. Cut down to 32 bits it would become 1, a valid repeat, so this row
    // fails if the count is narrowed before it is checked.
    EXPECT_THROW(ZWOCodec::parse(document(
                     "<IntervalsT Repeat=\"4294967297\" OnDuration=\"1\" OffDuration=\"1\" OnPower=\"1\" OffPower=\"1\"/>")),
                 WorkoutValidationError);
}

TEST(ZWOCodecTest, InvalidWorkoutEncodesAsEmptyTextAndLogsOnce)
{
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it is cleared right after encode, before that vector
    // goes out of scope and before later tests log anything.
    TrainingLog::setSink([&](const std::string& line) { lines.push_back(line); });
    const std::string text = ZWOCodec::encode(workoutOf({Block::steady(60, std::numeric_limits<double>::quiet_NaN())}));
    TrainingLog::setSink({});
    EXPECT_EQ(text, "");
    EXPECT_EQ(lines, std::vector<std::string> {"zwo encode failed: Workout exceeds supported limits or contains invalid values."});
}

TEST(ZWOCodecTest, SizeLimit)
{
    const std::string base = document("<FreeRide Duration=\"60\"/>");
    std::string exact = base;
    // The 7 is the length of the comment marks, 4 to open and 3 to close, so the filler brings the
    // text to exactly the limit. That size is still accepted, and one more space is refused.
    exact.insert(exact.find("<workout_file>"), std::string("<!--") + std::string(ZWOCodec::maximumTextBytes - base.size() - 7, 'x') + "-->");
    ASSERT_EQ(exact.size(), ZWOCodec::maximumTextBytes);
    EXPECT_EQ(ZWOCodec::parse(exact).blocks.size(), 1u);
    EXPECT_EQ(formatError(exact + " "), "Workout file is too large.");
}

TEST(ZWOCodecTest, DocumentTypesAndEntitiesAreRefused)
{
    const std::string refused = "Workout XML must not contain document types or entities.";
    EXPECT_EQ(formatError(readFixture("billion-laughs.zwo")), refused);
    EXPECT_EQ(formatError(readFixture("external-entity.zwo")), refused);
    // The bare word is enough, even in markup that is not well-formed. The message has no "invalid
    // XML" prefix, so this refusal comes before the XML reader is asked.
    EXPECT_EQ(formatError(document("<FreeRide Duration=\"60\"/>", "<name>n</name><!ENTITY")), refused);
    // Escaped, the same words are plain text, and the writer always escapes them.
    EXPECT_EQ(ZWOCodec::parse(document("", "<name>&lt;!DOCTYPE html&gt;</name>")).name, "<!DOCTYPE html>");
    Workout named = workoutOf({});
    named.name = "<!DOCTYPE x><!ENTITY y>";
    EXPECT_EQ(ZWOCodec::parse(ZWOCodec::encode(named)), named);
    // Past the text check (a UTF-16 document has no "<!DOCTYPE" bytes), the reader still refuses.
    std::string utf16("\xFF\xFE", 2);
    for (const char c : std::string("<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>")) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    try {
        // Calls the tree builder directly, because formatError() goes through the codec and its
        // text check. The prefix in the expected message shows that the refusal comes from the
        // reader itself.
        XMLTreeBuilder::parse(utf16);
        ADD_FAILURE() << "no error";
    } catch (const ZWOFormatError& error) {
        EXPECT_EQ(error.description(), "invalid XML: " + refused);
    }
}

TEST(ZWOCodecTest, HostileDocumentsAreRefusedAsInvalidXml)
{
    const std::string valid = document("<FreeRide Duration=\"60\"/>");
    const std::string cases[] = {
        "",
        "not xml",
        valid.substr(0, valid.size() / 2),                       // truncated
        document("<FreeRide Duration=\"60\">"),                  // unclosed
        document("<FreeRide Duration=\"60\" Duration=\"61\"/>"), // duplicate attribute
        document("<FreeRide Duration=\"60\"/>", "<name>&undefined;</name>"),
        document("<FreeRide Duration=\"60\"/>", "<name>caf\xE9</name>"), // Latin-1 byte
        document("<FreeRide Duration=\"60\"/>", std::string("<name>a\0b</name>", 16)),
        valid + "<workout_file/>", // second root
    };
    for (const auto& text : cases) {
        const std::string message = formatError(text);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the parser's own detail open.
        EXPECT_EQ(message.rfind("invalid XML", 0), 0u) << text << " -> " << message;
    }
}

TEST(ZWOCodecTest, NestingAndElementCountAreBounded)
{
    const auto nested = [](int levels) {
        // The root and "workout" are two levels; the rest nest inside an ignored element.
        std::string open;
        std::string close;
        // The root is one level and the loop adds levels - 1, so nested(32) is exactly 32 deep.
        // The empty workout element after it is needed for the accepted case to parse.
        for (int i = 0; i < levels - 1; ++i) {
            open += "<x>";
            close = "</x>" + close;
        }
        return "<workout_file>" + open + close + "<workout/></workout_file>";
    };
    EXPECT_EQ(formatError(nested(32)), "");
    EXPECT_EQ(formatError(nested(33)), "invalid XML: Workout XML is too complex.");

    const auto many = [](int elements) {
        std::string text = "<workout_file><workout/>";
        // The root and workout count as two elements, so the loop adds the remainder and 20000 is
        // the largest accepted total.
        for (int i = 0; i < elements - 2; ++i) text += "<x/>";
        return text + "</workout_file>";
    };
    EXPECT_EQ(formatError(many(20000)), "");
    EXPECT_EQ(formatError(many(20001)), "invalid XML: Workout XML is too complex.");

    // Very deep input stops at the limit instead of building the whole tree.
    std::string deep = "<workout_file>";
    for (int i = 0; i < 200000; ++i) deep += "<x>";
    // The elements are never closed, so a reader that went on to the end would report that instead
    // of the complexity limit.
    EXPECT_EQ(formatError(deep), "invalid XML: Workout XML is too complex.");
}

} // namespace
} // namespace tarvik
