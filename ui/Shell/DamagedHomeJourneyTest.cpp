// A rider's home whose stored files were damaged before the launch, through the real main window
// over the real rider accounts and models, on virtual time: nothing ends or holds the launch, the
// rider is told in one sentence what was lost, the damaged file is kept beside a fresh one, and
// the next launch is quiet.

#include "JourneyFixture.h"

#include "foundation/StoredDataNotices.h"
#include "storage/UserDefaultsKeyValueStore.h"

#include <fstream>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

// A launch of Ana's app over her settings file at `file`.
struct Launch : SignedInRiderApp {
    Launch(const char* folder, const fs::path& file) : SignedInRiderApp({.folder = folder})
    {
        riderStore = std::make_shared<UserDefaultsKeyValueStore>(file);
        open();
        run(0.5);
    }
    // The one-sentence notice over her home, or "" when none shows.
    std::string notice() const { return shows("accountsError") ? main->text("accountsErrorText").toStdString() : ""; }
};

class DamagedHomeJourney : public ::testing::Test {
protected:
    void SetUp() override { StoredDataNotices::shared().reset(); }
    void TearDown() override { StoredDataNotices::shared().reset(); }

    // The files beside `file` whose names mark a set-aside copy.
    static std::vector<std::string> setAside(const fs::path& file)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged"))
                names.push_back(entry.path().filename().string());
        return names;
    }

    TestFolder home {"damaged-home-"};
};

TEST_F(DamagedHomeJourney, ADamagedSettingsFileIsToldOnceAndTheNextLaunchIsQuiet)
{
    const fs::path file = home.path / "ana.sqlite";
    std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
    {
        Launch first("damaged-settings-1-", file);
        EXPECT_TRUE(first.shows("homeView"));
        EXPECT_EQ(first.notice(), "Some of your saved settings could not be read and were reset.");
        first.main->saveImage(QStringLiteral("damaged-home-notice.png"));
    }
    EXPECT_EQ(setAside(file).size(), 1u);
    Launch second("damaged-settings-2-", file);
    EXPECT_TRUE(second.shows("homeView"));
    EXPECT_EQ(second.notice(), "");
    EXPECT_EQ(setAside(file).size(), 1u);
}

// A settings folder that is a file (as root here, the one way to deny a folder to a test) ends
// nothing: the rider's home opens and says her changes won't last.
TEST_F(DamagedHomeJourney, ASettingsFolderThatCannotBeUsedIsAMessageNotAnExit)
{
    std::ofstream(home.path / "config") << "x";
    Launch launch("unusable-settings-", home.path / "config" / "ana.sqlite");
    EXPECT_TRUE(launch.shows("homeView"));
    EXPECT_EQ(launch.notice(), "tarvik couldn't open its settings folder (" + (home.path / "config").string()
                                   + "), so changes to your settings won't be kept after you quit.");
    EXPECT_TRUE(fs::is_regular_file(home.path / "config"));
}

} // namespace
} // namespace tarvik::testing
