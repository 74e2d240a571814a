/*
 * Feeds folderKind a table of home folders under one bundle identifier and compares the kind it
 * names. No folder is created, so the answers have to come from the path text.
 */
#include "updates/install/AppDataFolder.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(AppDataFolder, AHomeFolderIsAContainerOnlyAsTheDataFolderOfOne)
{
    struct Case {
        const char* home;
        const char* kind;
    };
    // Both the Data name and a Containers grandparent are needed, and a trailing slash changes
    // nothing.
    const std::vector<Case> cases {
        {"/home/ana", "none"},
        {"/home/ana/Data", "none"},
        {"/Users/ana/Library/Containers/app.tarvik/Data", "bundleID"},
        {"/Users/ana/Library/Containers/app.tarvik/Data/", "bundleID"},
        {"/Users/ana/Library/Containers/5A1B2C3D-0000-4000-8000-000000000000/Data", "uuid"},
        {"/Users/ana/Library/Containers/app.tarvik", "none"},
        {"/Users/ana/Library/Elsewhere/app.tarvik/Data", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppDataFolder::folderKind(c.home, "app.tarvik"), c.kind) << c.home;
    EXPECT_EQ(AppDataFolder::folderKind("/Users/ana/Library/Containers/app.tarvik/Data", ""), "uuid") << "no identifier names no container";
}

} // namespace
} // namespace tarvik
