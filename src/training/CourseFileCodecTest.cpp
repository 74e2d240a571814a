/*
 * Checks the course file reader through its public `parse`, mostly on short texts assembled in the
 * tests and finally on two fixture files. Helpers wrap header, data and cue lines in their section
 * titles, call the reader as for an .erg or .mrc file, and turn a file error into its message. The
 * tests go from choosing the FTP scale through segments and cues to error messages, line breaks
 * and size limits. Expected blocks are compared whole, so kinds, durations, powers and cues must
 * match exactly.
 */
#include "training/CourseFileCodec.h"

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

// Binary mode keeps the line breaks as stored. A file that cannot be opened gives an empty string,
// which `parse` then rejects for having no data.
std::string readFixture(const std::string& name)
{
    std::ifstream in(tarvik::testing::testDataDir() + "/workouts/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string course(const std::string& header, const std::string& data, const std::string& text = "")
{
    std::string file = "[COURSE HEADER]\n" + header + "[END COURSE HEADER]\n[COURSE DATA]\n" + data + "[END COURSE DATA]\n";
    if (!text.empty()) file += "[COURSE TEXT]\n" + text + "[END COURSE TEXT]\n";
    return file;
}

// Targets are watts unless the column line says otherwise, so a test needs an FTP in the header or
// from the rider.
CourseFileCodec::Result erg(const std::string& text, std::optional<int> riderFTP = std::nullopt)
{
    return CourseFileCodec::parse(text, "Name", false, riderFTP);
}

CourseFileCodec::Result mrc(const std::string& text)
{
    return CourseFileCodec::parse(text, "Name", true, std::nullopt);
}

// Gives the message of a WorkoutFileError, or an empty string when parsing succeeds, so a missing
// error shows up as a mismatch.
std::string fileError(const std::string& text, bool percent = false, std::optional<int> riderFTP = std::nullopt)
{
    try {
        CourseFileCodec::parse(text, "Name", percent, riderFTP);
    } catch (const WorkoutFileError& error) {
        return error.description();
    }
    return "";
}

// Two flat stretches of ten minutes; the repeated 10 makes the jump from 100 to 200.
const std::string stepsData = "0 100\n10 100\n10 200\n20 200\n";

TEST(CourseFileCodecTest, WattsWithTheFilesOwnFtp)
{
    // The rider's 180 must lose to the file's 250: 100 / 250 = 0.4 and 200 / 250 = 0.8.
    const auto result = erg(course("FTP = 250 W\nMINUTES WATTS\n", stepsData), 180);
    EXPECT_EQ(result.workout.blocks, (std::vector {Block::steady(600, 0.4), Block::steady(600, 0.8)}));
    EXPECT_FALSE(result.assumedFTP.has_value());
    EXPECT_EQ(result.workout.name, "Name");
    EXPECT_FALSE(result.workout.author.has_value());
}

TEST(CourseFileCodecTest, WattsWithTheRidersFtp)
{
    const auto result = erg(course("MINUTES WATTS\n", stepsData), 200);
    EXPECT_EQ(result.workout.blocks, (std::vector {Block::steady(600, 0.5), Block::steady(600, 1.0)}));
    EXPECT_EQ(result.assumedFTP, 200);
    // A header FTP without a usable number falls back to the rider's.
    EXPECT_EQ(erg(course("FTP = none\nMINUTES WATTS\n", stepsData), 200).assumedFTP, 200);
    EXPECT_EQ(erg(course("FTP = 0\nMINUTES WATTS\n", stepsData), 200).assumedFTP, 200);

    EXPECT_EQ(fileError(course("MINUTES WATTS\n", stepsData)), WorkoutFileImport::missingFTP);
    // A rider FTP of 0 counts as none at all, since it cannot serve as a divisor.
    EXPECT_EQ(fileError(course("MINUTES WATTS\n", stepsData), false, 0), WorkoutFileImport::missingFTP);
    // Watts by default for .erg without a column line.
    EXPECT_EQ(fileError(course("", stepsData)), WorkoutFileImport::missingFTP);
}

TEST(CourseFileCodecTest, TheColumnLineChoosesTheScale)
{
    struct Case {
        std::string header;
        bool percent;
        double firstTarget;
    };
    // The first target is 100 throughout, so it reads as 1.0 for a percentage and as 0.5 for watts
    // at an FTP of 200.
    const Case cases[] = {
        {"MINUTES PERCENT\n", false, 1.0}, // says percent, whatever the extension
        {"minutes percent\n", false, 1.0}, // upper-cased before the test
        {"MINUTES PERCENT\n", true, 1.0},
        {"", true, 1.0},                           // .mrc without a column line
        {"MINUTES OTHER\n", true, 1.0},            // neither word: the extension decides
        {"FTP = 200\nMINUTES WATTS\n", true, 0.5}, // says watts, whatever the extension
        {"FTP = 200\nMINUTES OTHER\n", false, 0.5},
        {"FTP = 200\n", false, 0.5},
    };
    for (const auto& c : cases) {
        // Without a rider FTP, the watt cases pass only by using the one in the header.
        const auto result = CourseFileCodec::parse(course(c.header, stepsData), "n", c.percent, std::nullopt);
        EXPECT_EQ(result.workout.blocks[0].as<Block::Steady>()->powerFTP, c.firstTarget) << c.header;
        EXPECT_FALSE(result.assumedFTP.has_value());
    }
}

TEST(CourseFileCodecTest, RampKinds)
{
    EXPECT_EQ(mrc(course("", "0 50\n5 75\n")).workout.blocks, std::vector {Block::ramp(300, 0.5, 0.75, RampKind::warmup)});
    // This segment is first and last at once; falling makes it a cool-down, not a warm-up.
    EXPECT_EQ(mrc(course("", "0 75\n5 50\n")).workout.blocks, std::vector {Block::ramp(300, 0.75, 0.5, RampKind::cooldown)});
    // The targets jump at 5, 10 and 15 minutes, which keeps the four ramps apart. The second falls
    // and the third rises, yet both stay plain ramps because they are neither first nor last.
    EXPECT_EQ(mrc(course("", "0 50\n5 75\n5 80\n10 60\n10 70\n15 90\n15 60\n20 40\n")).workout.blocks,
              (std::vector {Block::ramp(300, 0.5, 0.75, RampKind::warmup), Block::ramp(300, 0.8, 0.6, RampKind::ramp),
                            Block::ramp(300, 0.7, 0.9, RampKind::ramp), Block::ramp(300, 0.6, 0.4, RampKind::cooldown)}));
    // Only the first segment can be a warm-up.
    EXPECT_EQ(mrc(course("", "0 50\n5 50\n10 80\n")).workout.blocks,
              (std::vector {Block::steady(300, 0.5), Block::ramp(300, 0.5, 0.8, RampKind::ramp)}));
}

TEST(CourseFileCodecTest, SegmentsJoinAndZeroLengthStepsVanish)
{
    // The two flat stretches up to 10 minutes merge into 600 s. The points repeated at 10 fill no
    // time and leave no block behind.
    EXPECT_EQ(mrc(course("", "0 60\n5 60\n10 60\n10 90\n10 90\n12 90\n")).workout.blocks,
              (std::vector {Block::steady(600, 0.6), Block::steady(120, 0.9)}));
    // Fractions are rounded to four decimals.
    EXPECT_EQ(mrc(course("", "0 33.333333\n1 33.333333\n")).workout.blocks, std::vector {Block::steady(60, 0.3333)});
    // Times are rounded to whole seconds, halves away from zero.
    EXPECT_EQ(mrc(course("", "0 50\n0.125 50\n")).workout.blocks, std::vector {Block::steady(8, 0.5)});
}

TEST(CourseFileCodecTest, TimesCountFromTheFirstPoint)
{
    // The course starts at 2 minutes, or 120 s. The cue at 150 s therefore lands at 30, while the
    // one at 100 s lies before the start and disappears.
    const auto result = mrc(course("", "2 50\n4 50\n6 80\n", "150\tEarly\n100\tBefore\n"));
    EXPECT_EQ(result.workout.blocks,
              (std::vector {Block::steady(120, 0.5, std::nullopt, {{30, "Early"}}), Block::ramp(120, 0.5, 0.8, RampKind::ramp)}));
}

TEST(CourseFileCodecTest, TextCueLines)
{
    struct Case {
        std::string line;
        std::optional<WorkoutCue> cue;
    };
    const std::string longMessage(600, 'a');
    // The last number is dropped only when a message stands before it, so "60\t10" keeps "10" as
    // its text. Lines that start with no number, or with a time below 0, above 86400 or not
    // finite, give no cue.
    const Case cases[] = {
        {"60\tSpin up\t10", WorkoutCue {60, "Spin up"}},
        {"90 Hold it", WorkoutCue {90, "Hold it"}},
        {"90    Hold   it  ", WorkoutCue {90, "Hold   it"}},
        {"60\tA\tB", WorkoutCue {60, "A B"}},
        {"60\t\tA \t B\t5\t", WorkoutCue {60, "A B"}},
        {"60\t10", WorkoutCue {60, "10"}},
        {"12.5\tRound", WorkoutCue {13, "Round"}},
        {"86400\tLast", WorkoutCue {86400, "Last"}},
        {"0\t" + longMessage, WorkoutCue {0, std::string(500, 'a')}},
        {"120", std::nullopt},
        {"Go\t60", std::nullopt},
        {"soon Go", std::nullopt},
        {"-5\tEarly", std::nullopt},
        {"86401\tLate", std::nullopt},
        {"inf\tNever", std::nullopt},
        {"nan Never", std::nullopt},
    };
    for (const auto& c : cases) {
        // One long flat segment holds every cue that reads.
        const auto result = mrc(course("", "0 50\n1441 50\n", c.line + "\n"));
        const auto& cues = result.workout.blocks.at(0).as<Block::Steady>()->cues;
        if (c.cue) {
            EXPECT_EQ(cues, std::vector {*c.cue}) << c.line;
        } else {
            EXPECT_TRUE(cues.empty()) << c.line;
        }
    }
}

TEST(CourseFileCodecTest, CuesGoToTheSegmentThatHoldsThem)
{
    // The segments are 0 to 60 and 60 to 120. B at 60 opens the second one at offset 0, C at 59
    // still belongs to the first although it is written after B, and the cue at 120 has no segment
    // left to go to.
    const auto result = mrc(course("", "0 50\n1 50\n2 70\n", "30\tA\n60\tB\n59\tC\n90\tD\n120\tEnd\n"));
    EXPECT_EQ(result.workout.blocks,
              (std::vector {Block::steady(60, 0.5, std::nullopt, {{30, "A"}, {59, "C"}}),
                            Block::ramp(60, 0.5, 0.7, RampKind::ramp, std::nullopt, {{0, "B"}, {30, "D"}})}));
}

TEST(CourseFileCodecTest, DataErrorsNameTheLine)
{
    // Three title lines come before the data, so "5 word" is the fifth line.
    EXPECT_EQ(fileError(course("", "0 50\n5 word\n"), true), "Line 5 of the course data is not a time and a target.");
    EXPECT_EQ(fileError("[COURSE DATA]\r\n0 50\r\n5 word\r\n", true), "Line 5 of the course data is not a time and a target.");
    EXPECT_EQ(fileError("[COURSE DATA]\n0 50\n10 60\n5 70\n", true), "Line 4 of the course data goes back in time.");
    // A lap marker is a time and the word LAP; the word alone, or first, is no marker.
    const std::string bad[] = {"5", "5 -1", "-1 5", "inf 5", "5 nan", "5,0 10", "1e999 5", "LAP", "LAP 5", "-1 LAP"};
    for (const auto& line : bad) {
        EXPECT_EQ(fileError("[COURSE DATA]\n" + line + "\n", true), "Line 2 of the course data is not a time and a target.") << line;
    }
    const std::string none = "The file has no course data: it needs at least two time and target lines.";
    // One point is not enough, since a segment needs a start and an end.
    EXPECT_EQ(fileError(course("", "0 50\n"), true), none);
    EXPECT_EQ(fileError("", true), none);
    // Points outside the data section are not data.
    EXPECT_EQ(fileError("0 50\n10 50\n[OTHER]\n0 50\n10 50\n", true), none);
}

TEST(CourseFileCodecTest, HeaderEntries)
{
    // Keys are matched in any letter case and values are trimmed.
    EXPECT_EQ(mrc(course("description = Hard one \n", "0 50\n1 50\n")).workout.description, "Hard one");
    // A repeated key keeps its last value.
    EXPECT_EQ(mrc(course("DESCRIPTION = First\nDESCRIPTION = Second\n", "0 50\n1 50\n")).workout.description, "Second");
    EXPECT_FALSE(mrc(course("DESCRIPTION =   \n", "0 50\n1 50\n")).workout.description.has_value());
    // Only the first "=" splits the line, so the value may contain more of them.
    EXPECT_EQ(mrc(course("DESCRIPTION = a = b\n", "0 50\n1 50\n")).workout.description, "a = b");
}

TEST(CourseFileCodecTest, ByteOrderMarkAndOtherLineBreaks)
{
    // Ends its lines with U+2028, U+0085 and a lone CR in turn. The literal is split because a hex
    // escape takes in all hex digits that follow, and would swallow the "0" or "1" that starts the
    // next line.
    const std::string text = "\xEF\xBB\xBF[COURSE DATA]\xE2\x80\xA8"
                             "0 50\xC2\x85"
                             "1 50\r";
    EXPECT_EQ(mrc(text).workout.blocks, std::vector {Block::steady(60, 0.5)});
    // Blanks inside the brackets and small letters do not hide a section title.
    EXPECT_EQ(mrc("[ course data ]\n0 50\n1 50\n").workout.blocks, std::vector {Block::steady(60, 0.5)});
}

TEST(CourseFileCodecTest, PointAndCueLimits)
{
    std::string data;
    // Minutes 0 to 19999 give exactly 20000 points, the most that is accepted; the extra line
    // below is one too many.
    for (int i = 0; i < 20000; ++i) data += std::to_string(i) + " 50\n";
    EXPECT_NO_THROW(mrc(course("", data)));
    EXPECT_THROW(mrc(course("", data + "20000 50\n")), WorkoutValidationError);

    std::string cues;
    // The same boundary for cues: 10000 lines pass and one more fails. They may all share one
    // time.
    for (int i = 0; i < 10000; ++i) cues += "1 x\n";
    EXPECT_NO_THROW(mrc(course("", "0 50\n1 50\n", cues)));
    EXPECT_THROW(mrc(course("", "0 50\n1 50\n", cues + "1 x\n")), WorkoutValidationError);
}

TEST(CourseFileCodecTest, Fixtures)
{
    // No rider FTP is passed, so the watts can only be converted with an FTP that the file names
    // itself.
    const auto sweet = CourseFileCodec::parse(readFixture("Sweet spot.erg"), "Sweet spot", false, std::nullopt);
    EXPECT_EQ(sweet.workout.description, "Over-unders around sweet spot");
    EXPECT_FALSE(sweet.assumedFTP.has_value());
    // The blocks start at 0, 600 and 1200 s, and cue offsets count from there: "Ease off" at 10 is
    // 1210 s into the course.
    EXPECT_EQ(sweet.workout.blocks,
              (std::vector {Block::steady(600, 0.4, std::nullopt, {{0, "Warm up easy"}}),
                            Block::steady(600, 0.8, std::nullopt, {{0, "Sweet spot now"}}),
                            Block::ramp(300, 0.6, 0.4, RampKind::cooldown, std::nullopt, {{10, "Ease off"}})}));

    // Read as percentages, so no FTP is needed at all.
    const auto tempo = CourseFileCodec::parse(readFixture("tempo.mrc"), "tempo", true, std::nullopt);
    EXPECT_EQ(tempo.workout.description, "Tempo blocks");
    EXPECT_EQ(tempo.workout.blocks,
              (std::vector {Block::ramp(300, 0.5, 0.75, RampKind::warmup, std::nullopt, {{90, "Settle in"}}),
                            Block::steady(600, 0.8, std::nullopt, {{0, "Tempo"}}),
                            Block::ramp(300, 0.6, 0.4, RampKind::cooldown)}));
}

} // namespace
} // namespace tarvik
