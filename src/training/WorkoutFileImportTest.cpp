/*
 * Exercises the import from file name and bytes to the workout and its stored ZWO text, and the
 * guarded file read separately. Input comes from fixtures or from short texts written in the test,
 * and failures are compared as strings that `importError` builds from the kind and description of
 * the error. Several tests parse the produced content again, because the stored text and the
 * returned workout have to agree.
 */
#include "training/WorkoutFileImport.h"

#include "training/WorkoutFileError.h"
#include "training/WorkoutFileFormat.h"
#include "training/WorkoutRepositoryError.h"
#include "training/WorkoutValidationError.h"
#include "training/ZWOCodec.h"
#include "training/ZWOFormatError.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace tarvik {
namespace {

using Block = WorkoutBlock;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives empty bytes and no error, so a wrong fixture path shows up
// later as a reader failure.
Bytes readFixture(const std::string& path)
{
    std::ifstream in(tarvik::testing::testDataDir() + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

// The description of the error `convert` throws, prefixed by its kind; "" when it throws none.
std::string importError(std::string_view filename, const Bytes& data, std::optional<int> riderFTP = std::nullopt)
{
    // The prefix tells apart errors of different types with similar texts. An exception of any
    // other type is not caught and fails the calling test.
    try {
        WorkoutFileImport::convert(filename, data, riderFTP);
    } catch (const WorkoutRepositoryError& error) {
        return "repository: " + error.description();
    } catch (const WorkoutFileError& error) {
        return "file: " + error.description();
    } catch (const ZWOFormatError& error) {
        return "zwo: " + error.description();
    } catch (const WorkoutValidationError& error) {
        return "validation: " + error.description();
    }
    return "";
}

// "repository: " is added by `importError`; the sentence up to the second colon comes from the
// error's own description.
const std::string unsupported = "repository: The workout could not be imported: only .zwo, .erg, .mrc and .fit files are supported";

TEST(WorkoutFileImportTest, ZwoFilesAreKeptAsTheyAre)
{
    const Bytes data = readFixture("workouts/threshold.zwo");
    // The upper-case extension still selects the ZWO reader, while the returned name keeps its
    // case. The FTP of 250 is passed in but not reported back, since the ZWO path has no use for
    // it.
    const auto converted = WorkoutFileImport::convert("Tempo.ZWO", data, 250);
    EXPECT_EQ(converted.filename, "Tempo.ZWO");
    EXPECT_EQ(converted.content, std::string(data.begin(), data.end()));
    EXPECT_EQ(converted.workout, ZWOCodec::parse(converted.content));
    EXPECT_FALSE(converted.assumedFTP.has_value());
}

TEST(WorkoutFileImportTest, OnlyTheLastPathComponentNamesTheFile)
{
    const Bytes zwo = readFixture("workouts/threshold.zwo");
    EXPECT_EQ(WorkoutFileImport::convert("../../etc/Tempo.zwo", zwo, std::nullopt).filename, "Tempo.zwo");
    EXPECT_EQ(WorkoutFileImport::convert("/home/rider/Downloads/a.b.zwo", zwo, std::nullopt).filename, "a.b.zwo");
    // The spaces around the base name are trimmed, and as the text carries no name of its own, the
    // same base name becomes the workout's name.
    const auto erg = WorkoutFileImport::convert("../x/ Easy spin .erg", bytesOf("[COURSE DATA]\n0 100\n1 100\n"), 200);
    EXPECT_EQ(erg.filename, "Easy spin.zwo");
    EXPECT_EQ(erg.workout.name, "Easy spin");
    // The dot belongs to a directory here, so "plan" has no extension. In the next check the
    // trailing slash leaves an empty last component.
    EXPECT_EQ(importError("workouts.zwo/plan", zwo), unsupported);
    EXPECT_EQ(importError("Tempo.zwo/", zwo), unsupported);
}

TEST(WorkoutFileImportTest, UnsupportedExtensions)
{
    const Bytes data = readFixture("workouts/threshold.zwo");
    // "zwo" alone has no dot and so no extension, "." has an empty one, and for "plan.zwo.bak" the
    // text after the last dot counts.
    for (const char* name : {"plan.txt", "plan", "", ".", "zwo", "plan.zwo.bak", "plan.xml"}) {
        EXPECT_EQ(importError(name, data), unsupported) << name;
    }
}

TEST(WorkoutFileImportTest, ErgBecomesZwo)
{
    const auto converted = WorkoutFileImport::convert("Sweet spot.erg", readFixture("workouts/Sweet spot.erg"), 180);
    EXPECT_EQ(converted.filename, "Sweet spot.zwo");
    EXPECT_EQ(converted.workout.name, "Sweet spot");
    EXPECT_EQ(converted.workout.description, "Over-unders around sweet spot");
    EXPECT_FALSE(converted.assumedFTP.has_value()); // the file names its FTP
    // Encoding the returned workout gives the stored text again, so another save would not change
    // it.
    EXPECT_EQ(converted.content, ZWOCodec::encode(converted.workout));
    EXPECT_EQ(ZWOCodec::parse(converted.content), converted.workout);
    EXPECT_EQ(converted.workout.blocks.size(), 3u);
}

TEST(WorkoutFileImportTest, FtpForWattTargets)
{
    // 115 W held from minute 0 to minute 10. With a rider FTP of 230 this becomes 600 s at 115 /
    // 230 = 0.5, and 230 is reported as the assumed FTP.
    const Bytes watts = bytesOf("[COURSE HEADER]\nMINUTES WATTS\n[END COURSE HEADER]\n[COURSE DATA]\n0 115\n10 115\n");
    EXPECT_EQ(importError("Watts.erg", watts), "file: " + std::string(WorkoutFileImport::missingFTP));
    const auto converted = WorkoutFileImport::convert("Watts.erg", watts, 230);
    EXPECT_EQ(converted.assumedFTP, 230);
    EXPECT_EQ(converted.workout.blocks, std::vector {Block::steady(600, 0.5)});

    // Percent targets are already relative to FTP, so the import works without a rider value and
    // reports none.
    const auto percent = WorkoutFileImport::convert("tempo.mrc", readFixture("workouts/tempo.mrc"), std::nullopt);
    EXPECT_EQ(percent.filename, "tempo.zwo");
    EXPECT_FALSE(percent.assumedFTP.has_value());
}

TEST(WorkoutFileImportTest, TextEncodings)
{
    const Bytes windows = readFixture("workouts/windows-1252.erg");
    const auto converted = WorkoutFileImport::convert("Cafe.erg", windows, 240);
    // The literal is split before the last "e" because a hex escape takes all hex digits that
    // follow; "\xA9e" would be read as one escape.
    EXPECT_EQ(converted.workout.description, "Caf\xC3\xA9 ride \xE2\x80\x93 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                             "e");
    // The same bytes pass as ERG but not as ZWO: the Windows-1252 fallback exists for ERG and MRC
    // only.
    EXPECT_EQ(importError("Cafe.zwo", windows), "repository: The workout could not be imported: the selected file is not UTF-8 text");
    // Neither UTF-8 nor Windows-1252 (0x81 is undefined there).
    EXPECT_EQ(importError("Odd.mrc", bytesOf("[COURSE DATA]\n0 50\n1 50 \xC3\x81\x81\n")),
              "repository: The workout could not be imported: the selected file is not text");
}

TEST(WorkoutFileImportTest, SizeIsCheckedBeforeDecoding)
{
    // One byte over the limit. 0xFF never occurs in UTF-8, so the ZWO case would report an
    // encoding error if the text were looked at before the size.
    Bytes big(WorkoutFileImport::maximumFileBytes + 1, 0xFF);
    for (const char* name : {"big.zwo", "big.erg", "big.fit"}) {
        EXPECT_EQ(importError(name, big), "file: Workout file is too large.") << name;
    }
    // The extension is checked first.
    EXPECT_EQ(importError("big.txt", big), unsupported);
}

// An opened file is outside input: only a regular file is read, and never more than the limit.
TEST(WorkoutFileImportTest, ReadingAFileChecksItsKindAndSizeFirst)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "workout-file-read";
    // Clears what an interrupted earlier run may have left, since `mkfifo` below fails when the
    // name exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the content is written out
    // before the file is read.
    std::ofstream(folder / "ok.zwo", std::ios::binary) << "<workout_file/>";
    EXPECT_EQ(WorkoutFileImport::readFile(folder / "ok.zwo"), bytesOf("<workout_file/>"));

    std::ofstream(folder / "big.zwo", std::ios::binary) << std::string(101, 'x');
    // The limit is inclusive: 101 bytes pass with a limit of 101 and are refused with 100.
    EXPECT_EQ(WorkoutFileImport::readFile(folder / "big.zwo", 101).size(), 101u);
    EXPECT_THROW(WorkoutFileImport::readFile(folder / "big.zwo", 100), WorkoutFileError);
    // A sparse file far over the limit is refused from its size, before anything is read.
    std::filesystem::resize_file(folder / "big.zwo", std::uintmax_t {1} << 40);
    EXPECT_THROW(WorkoutFileImport::readFile(folder / "big.zwo"), WorkoutFileError);

    // Nobody opens this pipe for writing, so a blocking open would hang the test. The non-blocking
    // open returns, and the file type check then refuses the pipe.
    ASSERT_EQ(::mkfifo((folder / "pipe.zwo").c_str(), 0600), 0);
    std::filesystem::create_directories(folder / "folder.zwo");
    // The pipe and the folder are refused for their type and the missing file at the open; all
    // three arrive as the same error type.
    for (const char* name : {"pipe.zwo", "folder.zwo", "missing.zwo"})
        EXPECT_THROW(WorkoutFileImport::readFile(folder / name), WorkoutRepositoryError) << name;
    // A device that never reaches an end of file, which the type check must stop before the read
    // loop.
    EXPECT_THROW(WorkoutFileImport::readFile("/dev/zero"), WorkoutRepositoryError);
    std::filesystem::remove_all(folder);
}

TEST(WorkoutFileImportTest, FitRepeatsKeepTheirZwoForm)
{
    const auto mixed = WorkoutFileImport::convert("Mixed.fit", readFixture("fit/repeat-mixed.fit"), std::nullopt);
    EXPECT_EQ(mixed.filename, "Mixed.zwo");
    // The stored file is named after the name handed in, but the workout keeps the name found
    // inside the FIT data.
    EXPECT_EQ(mixed.workout.name, "Mixed Repeat"); // the file's own name
    ASSERT_EQ(mixed.workout.blocks.size(), 6u);
    EXPECT_EQ(mixed.workout.blocks[4], Block::steady(90, 0.825));
    EXPECT_EQ(mixed.workout.blocks[5], Block::freeRide(30));

    const auto steady = WorkoutFileImport::convert("Over.fit", readFixture("fit/repeat.fit"), std::nullopt);
    // The repeat stays one block with a count of 5; expanded it would be ten steady blocks.
    EXPECT_EQ(steady.workout.blocks, std::vector {Block::repeated(5, {Block::steady(60, 1.1), Block::steady(60, 0.55)})});

    const auto watts = WorkoutFileImport::convert("Mix.FIT", readFixture("fit/zones-and-watts.fit"), 250);
    // Some targets need the rider's FTP here, so the value used is reported, unlike in a file with
    // relative targets only.
    EXPECT_EQ(watts.assumedFTP, 250);
    EXPECT_EQ(watts.filename, "Mix.zwo");
}

TEST(WorkoutFileImportTest, ReaderErrorsPassThrough)
{
    EXPECT_EQ(importError("Ride.fit", readFixture("fit/activity.fit")),
              "file: This .fit file is a recorded ride, not a structured workout.");
    // Well-formed XML with the right root still fails, because the reader requires a <workout>
    // element.
    EXPECT_EQ(importError("Bad.zwo", bytesOf("<workout_file/>")), "zwo: missing <workout>");
    EXPECT_EQ(importError("Laughs.zwo", readFixture("workouts/billion-laughs.zwo")),
              "zwo: Workout XML must not contain document types or entities.");
    // Targets above the model's limit fail validation before anything is written.
    EXPECT_EQ(importError("Hard.mrc", bytesOf("[COURSE DATA]\n0 600\n1 600\n")),
              "validation: Workout exceeds supported limits or contains invalid values.");
    // The times are minutes, and 1441 is one more than the 1440 minutes of the 24-hour limit.
    EXPECT_EQ(importError("Long.mrc", bytesOf("[COURSE DATA]\n0 50\n1441 50\n")),
              "validation: Workout exceeds supported limits or contains invalid values.");
}

// Files other programs write, as those programs read them: element and attribute names in any
// case, an interval's ranged power (a ramp when its ends differ), and a lap marker among an ERG
// file's points. What no reader can take is still refused, naming what is wrong.
TEST(WorkoutFileImportTest, FilesOtherProgramsWriteReadAsThoseProgramsReadThem)
{
    // A case expects either blocks or an error text; an empty `error` means the import must
    // succeed.
    struct Case {
        const char* file;
        std::vector<WorkoutBlock> blocks;
        std::string error;
    };
    const Case cases[] = {
        {"free-ride-casing.zwo",
         {Block::ramp(300, 0.4, 0.7, RampKind::warmup), Block::freeRide(600, {{10, "Ride as you like"}}),
          Block::steady(300, 0.8, 90), Block::ramp(300, 0.6, 0.4, RampKind::cooldown)},
         ""},
        {"intervals-ranged.zwo",
         {Block::steady(300, 0.55),
          Block::repeated(3, {Block::ramp(60, 1.05, 1.15, RampKind::ramp), Block::steady(120, 0.5)}),
          Block::repeated(2, {Block::steady(30, 1.2), Block::steady(30, 0.45)})},
         ""},
        {"lap-marker.erg", {Block::steady(240, 0.4), Block::steady(240, 0.8), Block::steady(240, 0.6)}, ""},
        {"intervals-without-power.zwo", {}, "zwo: <IntervalsT> missing OnPower"},
        {"unknown-block.zwo", {}, "zwo: unknown block <MaxEffort>"},
        {"word-target.erg", {}, "file: Line 15 of the course data is not a time and a target."},
    };
    for (const Case& c : cases) {
        // Adds the fixture's name to failure messages from this round of the loop.
        SCOPED_TRACE(c.file);
        const Bytes data = readFixture(std::string("workouts/peer/") + c.file);
        // Stops at a missing fixture, which `readFixture` returns as empty bytes, before it can be
        // mistaken for a reader error.
        ASSERT_FALSE(data.empty());
        const std::string error = importError(c.file, data, 250);
        EXPECT_EQ(error, c.error);
        // Skips the block checks for an expected error and also for an unexpected one, already
        // reported above; calling `convert` again would throw out of the test and drop the
        // remaining cases.
        if (!error.empty() || !c.error.empty())
            continue;
        const auto converted = WorkoutFileImport::convert(c.file, data, 250);
        EXPECT_EQ(converted.workout.blocks, c.blocks);
        // What the library keeps reads back as the same workout.
        EXPECT_EQ(ZWOCodec::parse(converted.content).blocks, c.blocks);
    }
}

TEST(WorkoutFileImportTest, ImportedWorkoutIsWhatItsTextSays)
{
    // Cue offsets end up to the thousandth and durations in whole seconds.
    const Bytes data = bytesOf("[COURSE DATA]\n0 50\n0.5 50\n1 80\n[COURSE TEXT]\n10\tHi \xE2\x80\x94 there\n");
    const auto converted = WorkoutFileImport::convert("Cues.mrc", data, std::nullopt);
    // Equal targets at 0 and 0.5 minutes make a steady 30 s block at 0.5, and the rise from 50 to
    // 80 over the next half minute makes a ramp. The cue at 10 s falls into the first block, so
    // the ramp has none.
    EXPECT_EQ(converted.workout.blocks, (std::vector {Block::steady(30, 0.5, std::nullopt, {{10, "Hi \xE2\x80\x94 there"}}),
                                                      Block::ramp(30, 0.5, 0.8, RampKind::ramp)}));
    EXPECT_EQ(ZWOCodec::parse(converted.content), converted.workout);
}

TEST(WorkoutFileImportTest, FormatsAndErrors)
{
    for (const auto format : allWorkoutFileFormats) EXPECT_EQ(parseWorkoutFileFormat(toString(format)), format);
    // The parser itself is case-sensitive; `convert` accepts "Tempo.ZWO" because it lowers the
    // extension first.
    EXPECT_FALSE(parseWorkoutFileFormat("ZWO").has_value());
    EXPECT_EQ(workoutFileNamePatterns(), "*.zwo *.erg *.mrc *.fit *.ZWO *.ERG *.MRC *.FIT");
    const auto types = workoutFileFormatContentTypes();
    // One type for each of the four formats, plus the XML type at the end.
    ASSERT_EQ(types.size(), 5u);
    EXPECT_EQ(types.back(), "application/xml");
    EXPECT_EQ(WorkoutRepositoryError::unreadableStore("imported workouts").description(),
              "Your saved imported workouts could not be read.");
    EXPECT_EQ(WorkoutRepositoryError::unsupportedFile("no file was selected").kind, WorkoutRepositoryError::Kind::unsupportedFile);
}

} // namespace
} // namespace tarvik
