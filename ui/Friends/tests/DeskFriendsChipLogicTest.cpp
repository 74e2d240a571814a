// The friends chip's faces and title over the local backend for Anna: riding friends first, at
// most three, each as its row shows it, and the title following who rides.

#include "FriendsViewFixture.h"

#include "DeskFriendsChipLogic.h"

#include "foundation/qt/TaskHandle.h"

namespace tarvik::testing {
namespace {

class DeskFriendsChipLogicTest : public FriendsViewTest {
protected:
    void refresh()
    {
        TaskHandle<> handle(store->refresh());
        for (int i = 0; i < 50 && !handle.isFinished(); ++i)
            settleView(1);
    }
    std::vector<std::string> faces() const
    {
        std::vector<std::string> out;
        for (const DeskFriendRow& face : chip.faces())
            out.push_back(face.initials.toStdString() + (face.riding ? " riding" : ""));
        return out;
    }
    DeskFriendsChipLogic chip;
};

TEST_F(DeskFriendsChipLogicTest, RidingFriendsComeFirstAndAtMostThreeShow)
{
    chip.setStore(store.get());
    EXPECT_TRUE(chip.faces().isEmpty());
    EXPECT_EQ(chip.title(), QStringLiteral("Friends"));
    std::string di;
    for (const char* name : {"Bo Berg", "Cy Ode", "Di Fox", "Ed Gray"}) {
        const std::string id = person(std::string(name).substr(0, 2) + "@example.com", name);
        friends().befriend(anna.userID, id);
        if (std::string(name) == "Di Fox")
            di = id;
    }
    friends().setCurrent(di, Json {{"course", "alpe"}});
    refresh();
    const auto shown = faces();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "DF riding");
    EXPECT_EQ(chip.title(), QStringLiteral("Di's riding"));
}

} // namespace
} // namespace tarvik::testing
