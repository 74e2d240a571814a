#include "diagnostics/SupportDiagnostics.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(SupportDiagnosticsTest, TheSummaryIsFiveLinesWithoutATrailingLineFeed)
{
    const SupportDiagnostics diagnostics {"0f1e", "1.2", "—", "Linux", "Debian GNU/Linux 12 (bookworm) 6.1.0"};
    EXPECT_EQ(diagnostics.clipboardText(),
              "install_id=0f1e\nversion=1.2\nbuild=—\nplatform=Linux\nos=Debian GNU/Linux 12 (bookworm) 6.1.0");
}

TEST(SupportDiagnosticsTest, NothingPairedIsThreeLinesAndFourWithAnError)
{
    EXPECT_EQ(SupportDiagnostics::devices({}, {}, TrainerConnection::disconnected, std::nullopt, std::nullopt),
              "[devices]\ntrainer_link=disconnected\nnone paired");
    EXPECT_EQ(SupportDiagnostics::devices({}, {}, TrainerConnection::connecting, std::nullopt, "Bluetooth is off"),
              "[devices]\ntrainer_link=connecting\ntrainer_error=Bluetooth is off\nnone paired");
}

TEST(SupportDiagnosticsTest, EachDeviceIsOneLineOfSixWordsWithoutItsName)
{
    const std::vector<RememberedDevice> remembered {
        {"AA:BB", "Wahoo KICKR 1234", DeviceType::trainer, true},
        {"ant:120:77", "My strap", DeviceType::heartRate, true},
        {"velmora-simulator", "Simulator", DeviceType::trainer, false},
        {"velmora-demo-power", "Demo power", DeviceType::power, true},
    };
    const auto text = SupportDiagnostics::devices(remembered, {"velmora-demo-power"}, TrainerConnection::connected,
                                                  "AA:BB", std::nullopt);
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "trainer_link=connected");
    // The connected trainer counts as connected although the set does not list it.
    EXPECT_TRUE(lines[2].starts_with("trainer wahoo ")) << lines[2];
    EXPECT_TRUE(lines[2].ends_with(" ble active connected")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("heartRate other ")) << lines[3];
    EXPECT_TRUE(lines[3].ends_with(" ant active not_connected")) << lines[3];
    EXPECT_TRUE(lines[4].ends_with(" demo inactive not_connected")) << lines[4];
    EXPECT_TRUE(lines[5].ends_with(" demo active connected")) << lines[5];
    EXPECT_EQ(text.find("strap"), std::string::npos);
    EXPECT_EQ(text.find("1234"), std::string::npos);
    for (const auto& line : std::vector(lines.begin() + 2, lines.end()))
        EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 5) << line;
}

} // namespace
} // namespace tarvik
