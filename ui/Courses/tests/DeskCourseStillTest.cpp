#include "DeskCourseStill.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace tarvik::testing {
namespace {

// Still images among the resources: which are tried, in which order, for which look.
TEST(DeskCourseStill, StillImagesAreFoundByCourseLookAndVariantInOrder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path resources = folder.path().toStdString();
    for (const char* name : {"course-loop-map-dark.jpg", "course-loop-dark.jpg", "course-loop-scenery-dark.jpg", "course-hill-day.jpg"})
        std::ofstream(resources / name) << "x";
    const auto names = [&](const std::string& id, bool dark, bool map, bool scenery) {
        std::vector<std::string> out;
        for (const auto& file : DeskCourseStill::urls(id, dark, map, scenery, resources))
            out.push_back(file.filename().string());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names("loop", true, true, false), (Names {"course-loop-map-dark.jpg", "course-loop-dark.jpg"}));
    EXPECT_EQ(names("loop", true, false, false), (Names {"course-loop-dark.jpg"}));
    EXPECT_EQ(names("loop", true, true, true),
              (Names {"course-loop-map-dark.jpg", "course-loop-scenery-dark.jpg", "course-loop-dark.jpg"}));
    // No fallback from one look to the other.
    EXPECT_TRUE(names("loop", false, true, true).empty());
    EXPECT_TRUE(names("hill", true, false, false).empty());
    EXPECT_EQ(names("hill", false, false, false), (Names {"course-hill-day.jpg"}));
    // Ids that are not plain names never reach the file system; own courses have no stills.
    for (const char* id : {"", "../loop", "loop/x", "gpx-0123456789ab"})
        EXPECT_TRUE(names(id, true, true, true).empty()) << id;
}

} // namespace
} // namespace tarvik::testing
