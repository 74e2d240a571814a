#include "RiderNameTagLayers.h"

#include <QGuiApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "tags";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

class RiderNameTags : public ::testing::Test {
protected:
    void SetUp() override { app(); }
};

QStringList* warningsSeen = nullptr;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (warningsSeen && type != QtDebugMsg && type != QtInfoMsg)
        warningsSeen->append(text);
}

// The faces are made on the first tag of a process (each ride's world starts one): Qt says nothing.
// First in the file, so the faces are still to be made when the tests run in one process.
TEST_F(RiderNameTags, TheFirstTagsFacesAreMadeWithoutAWarning)
{
    QStringList seen;
    warningsSeen = &seen;
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    RiderNameTag tag;
    tag.name = "Mara";
    tag.rookie = true;
    const auto drawn = tag.draw(1);
    qInstallMessageHandler(previous);
    warningsSeen = nullptr;
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(seen.isEmpty()) << seen.join('\n').toStdString();
}

TEST_F(RiderNameTags, LongNamesAreCutAtFifteenCharacters)
{
    EXPECT_EQ(RiderNameTag::shownName("Sixteen chars ok"), QString("Sixteen chars ok"));
    EXPECT_EQ(RiderNameTag::shownName("Seventeen chars!!"), QString("Seventeen chars") + QChar(0x2026));
    // User-perceived characters: a flag emoji counts once.
    EXPECT_EQ(RiderNameTag::shownName("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"
                                      "abcdefghijklmno"),
              QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"
                                "abcdefghijklmno"));
}

TEST_F(RiderNameTags, PointSizeHoldsAcrossScalesAndTheRowFitsItsMarks)
{
    RiderNameTag tag;
    tag.name = "Mara";
    const auto one = tag.draw(1), two = tag.draw(2);
    ASSERT_TRUE(one && two);
    EXPECT_NEAR(one->size.width(), two->size.width(), 1.0);
    EXPECT_NEAR(one->size.height(), two->size.height(), 1.0);
    EXPECT_EQ(two->image.width(), qRound(two->size.width() * 2));
    EXPECT_EQ(one->box.topLeft(), QPointF(2, 2));
    const double plainRow = one->box.height();
    EXPECT_NEAR(plainRow, 10, 1.01); // the cap height
    tag.rookie = true;
    tag.flag = QImage(32, 24, QImage::Format_RGBA8888);
    const auto marked = tag.draw(1);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->box.height(), 12);
    EXPECT_GT(marked->box.width(), one->box.width() + 37);
    // A far tag draws neither flag nor mark.
    tag.tier = RiderNameTag::Tier::far;
    const auto far = tag.draw(1);
    ASSERT_TRUE(far);
    EXPECT_LT(far->box.width(), marked->box.width() - 30);
    EXPECT_FALSE(tag.draw(0));
    EXPECT_FALSE(tag.draw(std::nan("")));
}

// A near tag's flag fills its 16 × 12 point box rounded at radius 2: its picture stops short of
// each corner of the box and fills the rest.
TEST_F(RiderNameTags, TheFlagIsClippedToItsRoundedCorners)
{
    RiderNameTag tag;
    tag.name = "Mara";
    tag.flag = QImage(32, 24, QImage::Format_RGBA8888);
    tag.flag->fill(Qt::red);
    const double scale = 4;
    const auto drawn = tag.draw(scale);
    ASSERT_TRUE(drawn);
    // The flag box leads the name row, at the box's top-left.
    const QRectF flag(drawn->box.left(), drawn->box.top(), 16, 12);
    const auto red = [&](QPointF at) {
        const QColor c = drawn->image.pixelColor((at * scale).toPoint());
        return c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    struct Spot {
        const char* name;
        QPointF at;
        bool flagShows;
    };
    const double in = 0.2; // a device pixel inside the box's corner
    for (const Spot& spot : {Spot {"top left", flag.topLeft() + QPointF(in, in), false},
                             Spot {"top right", flag.topRight() + QPointF(-in, in), false},
                             Spot {"bottom left", flag.bottomLeft() + QPointF(in, -in), false},
                             Spot {"bottom right", flag.bottomRight() + QPointF(-in, -in), false},
                             Spot {"middle", flag.center(), true},
                             Spot {"top edge", QPointF(flag.center().x(), flag.top() + in), true},
                             Spot {"left edge", QPointF(flag.left() + in, flag.center().y()), true}}) {
        SCOPED_TRACE(spot.name);
        EXPECT_EQ(red(spot.at), spot.flagShows);
    }
}

TEST_F(RiderNameTags, AnEmoteTurnsTheOutlinePurple)
{
    RiderNameTag plain;
    plain.name = "WWWW";
    RiderNameTag waving = plain;
    waving.emoji = "!";
    const auto a = plain.draw(2), b = waving.draw(2);
    ASSERT_TRUE(a && b);
    auto purplish = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.alpha() > 80 && c.blue() > c.green() + 40;
            }
        return n;
    };
    EXPECT_EQ(purplish(a->image), 0);
    EXPECT_GT(purplish(b->image), 10);
    EXPECT_GT(b->box.height(), a->box.height());
}

std::vector<VelmoraWorldRiderScreenPosition> row(int count, double distance = 30)
{
    std::vector<VelmoraWorldRiderScreenPosition> anchors;
    for (int i = 0; i < count; ++i)
        anchors.push_back({uint32_t(i + 1), 0.05 + 0.1 * i, 0.5, distance, 1});
    return anchors;
}

std::map<uint32_t, std::string> namesFor(int count)
{
    std::map<uint32_t, std::string> names;
    for (int i = 0; i < count; ++i)
        names[uint32_t(i + 1)] = "R" + std::to_string(i + 1);
    return names;
}

TEST_F(RiderNameTags, AtMostEightShowAndLastFramesTagsKeepTheirPlace)
{
    RiderNameTagLayers layers;
    layers.update(row(9), namesFor(9), {}, {}, {}, QSizeF(2000, 400), 1, true);
    ASSERT_EQ(layers.scene().tags.size(), 8u);
    EXPECT_EQ(layers.scene().tags.back().id, 8u);
    // Rider 9 now comes first in the report but rider 1..8 were shown: they keep their tags.
    auto anchors = row(9);
    std::rotate(anchors.rbegin(), anchors.rbegin() + 1, anchors.rend());
    layers.update(anchors, namesFor(9), {}, {}, {}, QSizeF(2000, 400), 1, true);
    EXPECT_EQ(layers.scene().tags.front().id, 1u);
    EXPECT_EQ(layers.scene().tags.size(), 8u);
    // Disabled: nothing shows, and the order starts again from the report.
    layers.update(anchors, namesFor(9), {}, {}, {}, QSizeF(2000, 400), 1, false);
    EXPECT_TRUE(layers.scene().tags.empty());
    layers.update(anchors, namesFor(9), {}, {}, {}, QSizeF(2000, 400), 1, true);
    EXPECT_EQ(layers.scene().tags.front().id, 9u);
}

TEST_F(RiderNameTags, TiersHoldNearALittleLongerThanTheyTakeToBecomeNear)
{
    RiderNameTagLayers layers;
    const auto names = namesFor(1);
    auto at = [&](double distance) {
        layers.update({{1, 0.5, 0.5, distance, 1}}, names, {}, {}, {}, QSizeF(800, 400), 1, true);
        return *layers.tierOf(1);
    };
    EXPECT_EQ(at(71), RiderNameTag::Tier::far); // no tag yet
    EXPECT_EQ(at(69), RiderNameTag::Tier::near);
    EXPECT_EQ(at(71), RiderNameTag::Tier::near); // was near
    EXPECT_EQ(at(73), RiderNameTag::Tier::far);
    EXPECT_EQ(at(71), RiderNameTag::Tier::far); // was far
}

TEST_F(RiderNameTags, OpacityEdgesOverlapsAndBounds)
{
    RiderNameTagLayers layers;
    const auto names = namesFor(3);
    layers.update({{1, 0.5, 0.5, 30, 0.01}, {2, 0.2, 0.5, 30, 0.011}}, names, {}, {}, {}, QSizeF(800, 400), 1, true);
    ASSERT_EQ(layers.scene().tags.size(), 1u);
    EXPECT_EQ(layers.scene().tags[0].id, 2u);
    // Two riders at the same spot: only one gets a tag, the one tagged last frame although it
    // comes second.
    layers.update({{1, 0.5, 0.5, 30, 1}, {2, 0.502, 0.5, 30, 1}}, names, {}, {}, {}, QSizeF(800, 400), 1, true);
    ASSERT_EQ(layers.scene().tags.size(), 1u);
    EXPECT_EQ(layers.scene().tags[0].id, 2u);
    // At the top edge the tag stays 4 points inside the view.
    layers.update({{3, 0.5, 0, 30, 1}}, names, {}, {}, {}, QSizeF(800, 400), 1, true);
    ASSERT_EQ(layers.scene().tags.size(), 1u);
    EXPECT_NEAR(layers.scene().tags[0].frame.top() + 2, 4, 0.5);
    // A view narrower than the tag shows none.
    layers.update({{3, 0.5, 0.5, 30, 1}}, names, {}, {}, {}, QSizeF(12, 400), 1, true);
    EXPECT_TRUE(layers.scene().tags.empty());
    // A name that goes removes its tag; an unchanged tag is not drawn again.
    const int draws = layers.draws();
    layers.update({{3, 0.5, 0.5, 30, 1}}, names, {}, {}, {}, QSizeF(800, 400), 1, true);
    layers.update({{3, 0.5, 0.5, 30, 1}}, names, {}, {}, {}, QSizeF(800, 400), 1, true);
    EXPECT_EQ(layers.draws(), draws);
    layers.update({{3, 0.5, 0.5, 30, 1}}, {}, {}, {}, {}, QSizeF(800, 400), 1, true);
    EXPECT_EQ(layers.cachedTags(), 0u);
}

} // namespace
} // namespace tarvik
