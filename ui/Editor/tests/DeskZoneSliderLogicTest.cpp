// The zone slider's track as QML reads it: one piece between each two cuts, drawn with a point's
// gap after each, so the pieces and gaps fill the part of the track the cuts span.

#include "DeskZoneSliderLogic.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tarvik {
namespace {

struct Track {
    const char* name;
    QVariantList cuts;
    double width;
    std::vector<double> pieces;
};

class DeskZoneSliderLogicTest : public ::testing::TestWithParam<Track> {};

TEST_P(DeskZoneSliderLogicTest, DrawsOnePieceBetweenEachTwoCuts)
{
    const Track& track = GetParam();
    const QVariantList widths = DeskZoneSliderLogic().segmentWidths(track.cuts, track.width);
    ASSERT_EQ(widths.size(), static_cast<qsizetype>(track.pieces.size()));
    for (qsizetype i = 0; i < widths.size(); ++i)
        EXPECT_DOUBLE_EQ(widths[i].toDouble(), track.pieces[static_cast<std::size_t>(i)]) << "piece " << i;
}

INSTANTIATE_TEST_SUITE_P(Tracks, DeskZoneSliderLogicTest,
                         ::testing::Values(
                             // 0 to 200 % of FTP over 200 points: a point per percent half, less the gap.
                             Track {"ZonesOverTheWholeTrack", {0.0, 0.55, 0.75, 2.0}, 200, {54, 19, 124}},
                             // A cut list QML hands as whole numbers reads the same.
                             Track {"WholeNumberCuts", {0, 1, 2}, 100, {49, 49}},
                             // Two cuts closer than the gap draw nothing rather than a negative width.
                             Track {"CutsCloserThanTheGap", {0.5, 0.505}, 100, {0}},
                             // One cut, or none, makes no piece.
                             Track {"OneCut", {1.0}, 100, {}},
                             Track {"NoCuts", {}, 100, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeskZoneSliderLogic, PiecesAndGapsFillTheSpannedTrack)
{
    const QVariantList cuts {0.0, 0.6, 0.76, 0.9, 1.05, 1.2, 2.0};
    const QVariantList widths = DeskZoneSliderLogic().segmentWidths(cuts, 320);
    const double drawn = std::accumulate(widths.begin(), widths.end(), 0.0,
                                         [](double sum, const QVariant& w) { return sum + w.toDouble(); });
    EXPECT_DOUBLE_EQ(drawn + static_cast<double>(widths.size()), 320);
}

} // namespace
} // namespace tarvik
