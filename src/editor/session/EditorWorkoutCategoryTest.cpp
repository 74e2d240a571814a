// The category the library gives a workout the rider made: from the editor's starters, as the
// rider names them or leaves their names, and from an imported file. The name decides when it
// names a category; otherwise the workout's intensity does.
#include "editor/session/WorkoutEditorSession.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "library/desk/DeskCategory.h"
#include "testing/ManualScheduler.h"
#include "training/WorkoutFileImport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvik {
namespace {

struct MadeWorkout {
    const char* what;
    DeskStarter starter;
    const char* name; // none keeps the starter's name
    DeskCategory category;
};

class EditorWorkoutCategoryTest : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // Made in the editor from a starter, named, saved and read back as the library reads it.
    DeskCategory saved(DeskStarter starter, const char* name)
    {
        WorkoutEditorSession session(repository, nullptr, std::nullopt, {}, clock);
        session.start(starter);
        if (name)
            session.setName(name);
        const std::string id = repository->save(session.workout(), std::nullopt, WorkoutVisibility::private_,
                                                std::nullopt, clock->now());
        for (const CatalogWorkout& item : repository->load())
            if (item.id == id)
                return DeskCategories::of(item);
        ADD_FAILURE() << "not saved";
        return DeskCategory::test;
    }

    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<LocalUserWorkoutsRepository> repository =
        std::make_shared<LocalUserWorkoutsRepository>(std::make_shared<InMemoryKeyValueStore>(), clock);
};

TEST_F(EditorWorkoutCategoryTest, AWorkoutMadeInTheEditorIsPlacedByItsNameElseByItsIntensity)
{
    const MadeWorkout cases[] = {
        {"the endurance starter", DeskStarter::endurance, nullptr, DeskCategory::endurance},
        {"the sweet spot starter", DeskStarter::sweetSpot, nullptr, DeskCategory::sweetSpot},
        // Its name is written with a subscript two, as the zones are.
        {"the VO2 max starter", DeskStarter::vo2, nullptr, DeskCategory::vo2},
        {"the ramp test starter", DeskStarter::rampTest, nullptr, DeskCategory::test},
        // Renamed without a category word: its intensity places it (5 x 3' at 115 % between
        // warming up and cooling down: IF below 0.9).
        {"plain intervals", DeskStarter::vo2, "Lunch intervals", DeskCategory::sweetSpot},
        {"plain steady ride", DeskStarter::endurance, "Tuesday", DeskCategory::endurance},
        // A name that says what it is wins over the intensity.
        {"named a test", DeskStarter::sweetSpot, "Editor test", DeskCategory::test},
        {"named for FTP", DeskStarter::endurance, "No FTP needed", DeskCategory::threshold},
    };
    for (const MadeWorkout& c : cases)
        EXPECT_EQ(DeskCategories::rawValue(saved(c.starter, c.name)), DeskCategories::rawValue(c.category)) << c.what;
}

TEST(ImportedWorkoutCategoryTest, AFiveMinuteWattsFileAtFortyTwoPercentIsRecovery)
{
    const std::string erg = "[COURSE HEADER]\nMINUTES WATTS\n[END COURSE HEADER]\n[COURSE DATA]\n0.00\t105\n5.00\t105\n"
                            "[END COURSE DATA]\n";
    const auto converted = WorkoutFileImport::convert(
        "Short spin.erg", std::span(reinterpret_cast<const std::uint8_t*>(erg.data()), erg.size()), 250);
    const CatalogWorkout item = CatalogWorkout::builtIn("imported:1", converted.workout);
    EXPECT_NEAR(item.metrics.intensityFactor, 0.42, 1e-9);
    EXPECT_EQ(DeskCategories::of(item), DeskCategory::recovery);
}

} // namespace
} // namespace tarvik
