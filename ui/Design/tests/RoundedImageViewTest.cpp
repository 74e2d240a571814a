// The kit's rounded picture: a picture cut to its corners under the renderer the tests run on
// (where `clip` would only cut to the rectangle), with its edge inside the shape.

#include "KitFixture.h"

#include <QImage>
#include <QTemporaryDir>

namespace tarvik::testing {
namespace {

// The test writes one red PNG, shows it through three items side by side, and samples single
// pixels of the drawn result. White is what shows wherever an item leaves a pixel unpainted.
TEST(RoundedImageView, APictureIsCutToItsCornersAndEdgedInside)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The picture has the items' own 72 by 54 size, so no scaling or cropping enters into the
    // samples.
    QImage red(72, 54, QImage::Format_RGB32);
    red.fill(QColor(0xd0, 0x20, 0x20));
    const QString file = folder.filePath(QStringLiteral("flag.png"));
    ASSERT_TRUE(red.save(file));

    KitView view;
    // Both paths go through one two-argument arg() call, which fills the markers in a single pass,
    // so a percent sign inside the first URL is not taken for a marker.
    QQuickItem* root = view.load(QStringLiteral(R"(Row {
        spacing: 10
        DeskRoundedImage { objectName: "plain"; width: 72; height: 54; radius: 12; source: "%1" }
        DeskRoundedImage { objectName: "edged"; width: 72; height: 54; radius: 12; source: "%1"; edgeColor: "#2040d0"; edgeWidth: 4 }
        DeskRoundedImage { objectName: "missing"; width: 72; height: 54; radius: 12; source: "%2" }
    })")
                                     .arg(QUrl::fromLocalFile(file).toString(), QUrl::fromLocalFile(folder.filePath("none.png")).toString()),
                                 {250, 60});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.item("plain")->property("ready").toBool());
    EXPECT_FALSE(view.item("missing")->property("ready").toBool());
    const QColor picture(0xd0, 0x20, 0x20), edge(0x20, 0x40, 0xd0);
    struct Case {
        const char* item;
        QPointF at;
        QColor expected;
        const char* what;
    };
    // With radius 12 the top-left arc is centred on (12, 12). The point (1, 1) lies about 15.6
    // from it and so outside the shape, while (36, 1) is on the straight stretch and within the 4
    // wide edge.
    const Case cases[] = {
        {"plain", {1, 1}, Qt::white, "top-left corner cut"},
        {"plain", {70.5, 1}, Qt::white, "top-right corner cut"},
        {"plain", {1, 52.5}, Qt::white, "bottom-left corner cut"},
        {"plain", {70.5, 52.5}, Qt::white, "bottom-right corner cut"},
        {"plain", {36, 27}, picture, "the picture"},
        {"plain", {36, 1}, picture, "the picture up to its straight edge"},
        {"edged", {36, 1}, edge, "the edge inside the shape"},
        {"edged", {1, 1}, Qt::white, "the edge follows the cut corner"},
        {"edged", {36, 27}, picture, "the picture inside its edge"},
        {"missing", {36, 27}, Qt::white, "a source that does not read draws nothing"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(sameColor(view.pixel(view.item(c.item), c.at), c.expected, 8)) << c.what << ": " << view.pixel(view.item(c.item), c.at).name().toStdString();
    const QString out = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    view.grab().save(out + QStringLiteral("/kit-rounded-image.png"));
}

} // namespace
} // namespace tarvik::testing
