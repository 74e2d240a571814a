// The workouts the local backend is seeded with say in their names and descriptions what they
// hold: how long they last and how many efforts of which length. A rider reads those words on the
// card and the sheet before riding, so each claim is checked against the workout itself.

#include "library/desk/DeskCategory.h"
#include "training/CatalogWorkout.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tarvik {
namespace {

struct SeedClaim {
    const char* file;
    const char* words; // the words of the name or description that make the claims below
    int minutes;       // the whole workout's length those words state; 0 when they state none
    int efforts;       // the number of hardest steps they state
    int effortSeconds; // and the length of each
    DeskCategory category;
};

const SeedClaim claims[] = {
    {"endurance-hour", "Endurance hour", 60, 0, 0, DeskCategory::endurance},
    {"recovery-spin", "Thirty very easy minutes", 30, 0, 0, DeskCategory::recovery},
    {"sweet-spot-3x10", "Three ten-minute blocks", 0, 3, 600, DeskCategory::sweetSpot},
    {"tempo-2x20", "Tempo 2 x 20", 0, 2, 1200, DeskCategory::tempo},
    // Four sets of six minutes, each three minutes over FTP between three under.
    {"threshold-over-unders", "four sets of six", 0, 12, 60, DeskCategory::threshold},
    {"vo2-5x3", "Five hard three-minute efforts", 0, 5, 180, DeskCategory::vo2},
    {"vo2-5x3", "done in 50 minutes", 50, 5, 180, DeskCategory::vo2},
};

std::filesystem::path seedFolder()
{
    const char* testdata = std::getenv("TARVIK_TESTDATA_DIR");
    return std::filesystem::path(testdata ? testdata : ".").parent_path() / "localbackend" / "seed";
}

Workout seed(const std::string& name)
{
    std::ifstream in(seedFolder() / (name + ".zwo"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ZWOCodec::parse(content);
}

double level(const WorkoutLeaf& leaf)
{
    return leaf.low && leaf.high ? std::max(*leaf.low, *leaf.high) : 0.0;
}

void PrintTo(const SeedClaim& claim, std::ostream* out)
{
    *out << claim.file << " \"" << claim.words << "\"";
}

class SeedWorkoutsTest : public ::testing::TestWithParam<SeedClaim> {};

TEST_P(SeedWorkoutsTest, SaysWhatTheWorkoutHolds)
{
    const SeedClaim& claim = GetParam();
    const Workout workout = seed(claim.file);
    const std::string text = workout.name + " " + workout.description.value_or("");
    ASSERT_NE(text.find(claim.words), std::string::npos) << claim.file << ": " << text;
    if (claim.minutes > 0) {
        EXPECT_DOUBLE_EQ(workout.totalDuration(), claim.minutes * 60.0) << claim.file;
    }
    if (claim.efforts > 0) {
        const auto leaves = workout.leaves();
        double top = 0;
        for (const WorkoutLeaf& leaf : leaves)
            top = std::max(top, level(leaf));
        int efforts = 0;
        for (const WorkoutLeaf& leaf : leaves) {
            if (level(leaf) == top) {
                EXPECT_DOUBLE_EQ(leaf.duration, claim.effortSeconds) << claim.file;
                ++efforts;
            }
        }
        EXPECT_EQ(efforts, claim.efforts) << claim.file;
    }
    EXPECT_EQ(DeskCategories::of(CatalogWorkout::builtIn(claim.file, workout)), claim.category) << claim.file;
}

INSTANTIATE_TEST_SUITE_P(EverySeed, SeedWorkoutsTest, ::testing::ValuesIn(claims),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + std::to_string(info.index);
                         });

TEST(SeedWorkoutsListTest, EverySeedFileHasItsClaimsChecked)
{
    std::set<std::string> checked;
    for (const SeedClaim& claim : claims)
        checked.insert(claim.file);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(seedFolder()))
        if (entry.path().extension() == ".zwo")
            files.insert(entry.path().stem().string());
    EXPECT_EQ(files, checked);
}

} // namespace
} // namespace tarvik
