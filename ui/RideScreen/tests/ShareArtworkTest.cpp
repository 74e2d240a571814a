/*
 * Checks the shareable ride picture from its drawing up to the sheet that users work with. The
 * artwork tests render a generated ride directly and probe single pixels, text lines and sizes.
 * The sheet tests go through format choice, saving and photo loading, where a result arrives later
 * through the event loop and a signal. The view tests load the QML sheet, reach the same sheet
 * object through the root's property and compare what is shown with its state. Many tests also
 * keep pictures for people to look at.
 */
#include "RideScreenFixture.h"

#include "ChartTrace.h"
#include "RideShareArtwork.h"
#include "RideSharePhoto.h"
#include "RideShareSheet.h"
#include "Design/VelmoraFont.h"
#include "diagnostics/testing/AppLocaleInternals.h"
#include "foundation/Date.h"

#include "Testing/CraftedImages.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

namespace tarvik::testing {
namespace {

// Gives one record per second with both ends included, so 3600 seconds make 3601 records. The
// flags leave out only the summary's averages: the records carry power samples either way.
CompletedRide sampleRide(bool power = true, bool heart = true, int seconds = 3600)
{
    CompletedRide ride;
    ride.summary.id = "ride-1";
    ride.summary.name = "Thursday <i>tempo</i> on the hills";
    ride.summary.startTime = Date(787000000);
    ride.summary.duration = seconds;
    if (power)
        ride.summary.averagePowerWatts = 212;
    if (heart)
        ride.summary.averageHeartRateBPM = 142;
    for (int i = 0; i <= seconds; i += 1) {
        RideRecord record;
        record.elapsed = i;
        record.timestamp = Date(787000000 + i);
        // A slow wave between 120 and 240 W, with 90 W more in the last 299 seconds of each 900.
        // At i = 700 the sine part is 43 after truncation and 700 % 900 is above 600, so the
        // sample is 180 + 43 + 90 = 313 W.
        record.sample.powerWatts = 180 + static_cast<int>(60 * std::sin(i / 300.0)) + (i % 900 > 600 ? 90 : 0);
        ride.records.push_back(record);
    }
    return ride;
}

// The default ride is built anew for each call, so a test may change its artwork without touching
// another's.
RideShareArtwork artwork(RideShareFormat format, CompletedRide ride = sampleRide())
{
    kitApplication(); // fonts need the application
    RideShareArtwork art;
    art.ride = std::move(ride);
    art.format = format;
    return art;
}

TEST(RideShareArtwork, RendersEachFormatAtItsSizeAndGround)
{
    // The argument is a scale: 1080 x 1920 at 3 means a canvas of 360 x 640 units. Pixel positions
    // in the tests that render at 1 are in those units.
    const QImage story = artwork(RideShareFormat::story).render(3);
    EXPECT_EQ(story.size(), QSize(1080, 1920));
    EXPECT_FALSE(story.hasAlphaChannel());
    // The base colour at the lower left, the purple glow at the top-right corner.
    EXPECT_TRUE(sameColor(story.pixelColor(3, 1917), QColor::fromRgbF(0.08f, 0.055f, 0.14f), 2));
    EXPECT_TRUE(sameColor(story.pixelColor(1078, 2), QColor::fromRgbF(0.35f, 0.2f, 0.55f), 4));
    keepPicture(story, QStringLiteral("share-story"));

    const QImage post = artwork(RideShareFormat::post).render(3);
    EXPECT_EQ(post.size(), QSize(1080, 1350));
    keepPicture(post, QStringLiteral("share-post"));

    const QImage overlay = artwork(RideShareFormat::overlay).render(3);
    EXPECT_EQ(overlay.size(), QSize(1080, 1920));
    EXPECT_TRUE(overlay.hasAlphaChannel());
    // Alpha is probed in the middle and near the lower left corner, where the story has its opaque
    // base colour.
    EXPECT_EQ(qAlpha(overlay.pixel(540, 900)), 0);
    EXPECT_EQ(qAlpha(overlay.pixel(3, 1917)), 0);
    QImage onGrey(overlay.size(), QImage::Format_RGB32);
    onGrey.fill(QColor(60, 60, 60));
    // The painter is a temporary that ends with this statement, so the picture is no longer being
    // painted on when it is saved.
    QPainter(&onGrey).drawImage(0, 0, overlay);
    keepPicture(onGrey, QStringLiteral("share-overlay"));
}

TEST(RideShareArtwork, DarkLetteringOnlyInTheOverlayAndNoPhotoThere)
{
    auto story = artwork(RideShareFormat::story);
    const QImage plain = story.render(1);
    story.darkInk = true;
    // Compares the whole picture, so one pixel changed by the ink setting would fail.
    EXPECT_EQ(story.render(1), plain);

    auto overlay = artwork(RideShareFormat::overlay);
    QImage photo(100, 100, QImage::Format_RGB32);
    photo.fill(Qt::red);
    overlay.photo = photo;
    // The photo is opaque red, so any trace of it here would raise the alpha above 0.
    EXPECT_EQ(qAlpha(overlay.render(1).pixel(180, 300)), 0) << "the overlay never draws the photo";
    overlay.darkInk = true;
    const QImage dark = overlay.render(3);
    QImage onWhite(dark.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, dark);
    keepPicture(onWhite, QStringLiteral("share-overlay-dark"));
    // Somewhere the lettering is the dark ink.
    bool darkSeen = false;
    // Looks at every third pixel in both directions and stops at the first hit. Full alpha is
    // required because a partly transparent edge pixel can also report the ink's colour.
    for (int y = 0; y < dark.height() && !darkSeen; y += 3)
        for (int x = 0; x < dark.width() && !darkSeen; x += 3)
            darkSeen = qAlpha(dark.pixel(x, y)) == 255 && sameColor(dark.pixelColor(x, y), QColor::fromRgbF(0.09f, 0.07f, 0.14f), 3);
    EXPECT_TRUE(darkSeen);

    auto withPhoto = artwork(RideShareFormat::story);
    withPhoto.photo = photo;
    const QImage shot = withPhoto.render(1);
    // The photo fills the canvas under the scrim: red shows through, darkest at the bottom.
    EXPECT_GT(qRed(shot.pixel(5, 320)), 150);
    // Row 636 is almost at the foot of the 640 high canvas and row 320 is its middle, so less red
    // there means a denser scrim.
    EXPECT_LT(qRed(shot.pixel(5, 636)), qRed(shot.pixel(5, 320)));
}

TEST(RideShareArtwork, TheDateIsTheDisplayLocalesAbbreviatedDateInCapitals)
{
    // Made from a local date and time, so the moment falls on 3 January in whatever time zone the
    // test runs.
    const Date start = Date::fromUnix(static_cast<double>(QDateTime(QDate(2027, 1, 3), QTime(19, 3)).toSecsSinceEpoch()));
    struct Case {
        const char* locale;
        const char* text;
    };
    const Case cases[] = {
        {"en_US", "JAN 3, 2027"},
        {"en_GB", "3 JAN 2027"},
        {"de_DE", "3. JAN. 2027"},
        {"ja_JP", "2027年1月3日"},
        {"zh_CN", "2027年1月3日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Must be a named object: it lives to the end of the loop pass, while a temporary would be
        // gone before the text is made.
        const AppLocaleInternals::Pin pin(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(RideShareArtwork::dateText(start).toStdString(), c.text);
    }
}

TEST(RideShareArtwork, ADateInCapitalsAndTheRideTimeAtTheHour)
{
    // Capitals are unchanged by toUpper, so equality means that the text was in capitals already.
    // An empty text would pass too, hence the next check.
    EXPECT_EQ(RideShareArtwork::dateText(Date(787000000)), RideShareArtwork::dateText(Date(787000000)).toUpper());
    EXPECT_FALSE(RideShareArtwork::dateText(Date(787000000)).isEmpty());
    // Without power: no trace, only the ride time (the picture differs from the one with power).
    const QImage withPower = artwork(RideShareFormat::story).render(1);
    // 3599 seconds is one second short of the default ride's full hour.
    const QImage without = artwork(RideShareFormat::story, sampleRide(false, false, 3599)).render(1);
    EXPECT_NE(withPower, without);
    keepPicture(artwork(RideShareFormat::story, sampleRide(false, false, 3599)).render(2), QStringLiteral("share-story-no-power"));
}

// The ride's name takes at most three lines of the column; a longer one is cut with an ellipsis
// at the end of the third, every line within the column.
TEST(RideShareArtwork, ANameBeyondThreeLinesEndsTheThirdWithAnEllipsis)
{
    kitApplication(); // fonts need the application
    const QFont font = VelmoraFont::font(QStringLiteral("GeistMono-Bold"), 24);
    const double width = 240;
    struct Case {
        const char* name;
        QString text;
        int lines;
        // True when the whole text found room and nothing was cut.
        bool fits;
    };
    const QString words = QStringLiteral("Saturday long ride over the three passes with the club and a coffee stop in the village square");
    const std::vector<Case> cases {
        {"one line", QStringLiteral("Morning spin"), 1, true},
        {"empty", QString(), 0, true},
        {"beyond three lines", words, 3, false},
        {"one word wider than the column", QString(60, QLatin1Char('W')), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so the check below passes only if lines()
        // really writes its result.
        bool fits = !c.fits;
        const QStringList lines = RideShareArtwork::lines(c.text, font, width, 3, &fits);
        // Stops here on a wrong count, since lines.back() below needs at least one line.
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(fits, c.fits);
        for (const QString& line : lines)
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line), width + 0.5) << line.toStdString();
        if (!c.fits) {
            EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
        } else if (!lines.isEmpty()) {
            // Joining with single spaces must give back the text, so wrapping neither loses nor
            // repeats a word.
            EXPECT_EQ(lines.join(' '), c.text);
        }
    }
    CompletedRide ride = sampleRide();
    ride.summary.name = words.toStdString() + " and back home again before the rain came in";
    keepPicture(artwork(RideShareFormat::story, ride).render(2), QStringLiteral("share-story-long-name"));
}

TEST(ChartTrace, HalosGoUnderEveryTraceAndALonePointIsADot)
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Two crossing lines, a lone point and an empty trace, which must be accepted and draw nothing
    // that disturbs the others.
    drawChartTrace(painter, {{QPointF(5, 30), QPointF(55, 30)}, {QPointF(30, 5), QPointF(30, 55)}, {QPointF(10, 10)}, {}},
                   Qt::red, 2, Qt::white);
    painter.end();
    // At the crossing the later line's halo does not cut the first trace: red, not white.
    EXPECT_TRUE(sameColor(image.pixelColor(30, 30), Qt::red, 10));
    EXPECT_TRUE(sameColor(image.pixelColor(20, 30), Qt::red, 10));
    // Around y = 30 the trace covers 29 to 31 and the halo 27.5 to 32.5, so pixel row 31, which
    // spans 31 to 32, lies in the halo alone.
    EXPECT_TRUE(sameColor(image.pixelColor(20, 31), Qt::white, 30)); // the 5-wide halo beside the 2-wide trace
    // The lone point: a red dot of radius 2 in a white halo of radius 3.5.
    EXPECT_TRUE(sameColor(image.pixelColor(10, 10), Qt::red, 10));
    // This pixel's centre is about 2.5 from the point: outside the dot's radius of 2, inside the
    // halo's 3.5. The pixel at x = 15 is about 5.5 away and keeps the background.
    EXPECT_TRUE(sameColor(image.pixelColor(12, 10), Qt::white, 30));
    EXPECT_TRUE(sameColor(image.pixelColor(15, 10), Qt::black, 10));
}

TEST(RideShareSheet, SavesCopiesAndNamesThePicture)
{
    kitApplication();
    RideShareSheet sheet;
    const CompletedRide ride = sampleRide();
    sheet.setRide(ride);
    // Two empty containers could both give a null address, and the comparison below would then
    // prove nothing.
    ASSERT_FALSE(ride.records.empty());
    // Equal addresses show one shared block of rows; equal contents would not.
    EXPECT_EQ(sheet.artwork().ride.records.data(), ride.records.data()) << "the sheet draws the page's rows, not a copy";
    EXPECT_EQ(sheet.suggestedFileName(), "tarvik-Story.png");
    sheet.setFormat("Post");
    EXPECT_EQ(sheet.suggestedFileName(), "tarvik-Post.png");
    sheet.setFormat("post"); // not a format: unchanged
    EXPECT_EQ(sheet.format(), "Post");
    QTemporaryDir dir;
    const QString path = dir.filePath("ride.png");
    // An empty string means success; otherwise the returned text is the message for the user.
    EXPECT_EQ(sheet.savePng(QUrl::fromLocalFile(path)), QString());
    QImage saved(path);
    // The size is that of Post, since the rejected "post" left the format as it was.
    EXPECT_EQ(saved.size(), QSize(1080, 1350));
    // A folder that does not exist fails and says so, nothing is left behind.
    const QString failure = sheet.savePng(QUrl::fromLocalFile(dir.filePath("missing/ride.png")));
    EXPECT_EQ(failure, "The image could not be saved.");
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/ride.png")));
    sheet.setFormat("Overlay");
    QImage overlay;
    // Reads the encoded bytes back, so the check covers the transparency that survives in the PNG
    // and not just that of the rendered image.
    overlay.loadFromData(sheet.png(), "PNG");
    EXPECT_TRUE(overlay.hasAlphaChannel());
    EXPECT_EQ(overlay.size(), QSize(1080, 1920));
}

// The photo is outside input read on a pool thread: it goes through the logo loader's checks, so
// 184 bytes that declare a 2 GB text chunk, a thousand scans, a pipe in the file's place or a
// format no photo comes in give no photo, at once and without the memory they ask for; honest
// text chunks are left out of a photo that reads.
TEST(RideSharePhoto, APhotoIsReadThroughTheLoadersChecks)
{
    kitApplication();
    QTemporaryDir dir;
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QByteArray png = crafted::encoded(picture, "png");
    QByteArray ihdr(13, '\0');
    // The PNG header begins with width and height as big-endian 32-bit numbers, here 1 by 1, so
    // the picture itself asks for next to no memory.
    qToBigEndian<quint32>(1, ihdr.data());
    qToBigEndian<quint32>(1, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = 2;
    QByteArray lying = QByteArray("\x89PNG\r\n\x1a\n", 8) + crafted::pngChunk("IHDR", ihdr);
    // The explicit length of 16 keeps the zero bytes inside the literal, at which a plain C string
    // would end. The chunk declares 0x7FFFFF00 bytes, but only 143 follow its type.
    lying += QByteArray("\x7F\xFF\xFF\x00zTXtComment\0", 16) + QByteArray(135, 'a');
    // 8 bytes of signature, 25 of header chunk, 16 and 135 make 184.
    ASSERT_EQ(lying.size(), 184);
    // The file is closed when the lambda returns, so its bytes are on disk before a case reads the
    // path.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile out(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    // Nobody writes to this pipe, so a reader that opened it in the ordinary blocking way would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // On Linux ru_maxrss is in kilobytes, so the result is in megabytes. It is the process's
    // highest value so far and never falls.
    const auto peak = [] {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    };
    struct Case {
        const char* name;
        QString path;
        QSize size;
    };
    // A null image has the size 0 x 0, which is how a refused file is told from one that reads.
    const Case cases[] = {
        {"a photo", write("photo.png", png), {640, 480}},
        {"a photo with 64 megabytes of text", write("texts.png", crafted::withTextChunks(png, 64, 1 << 20)), {640, 480}},
        {"a text chunk declaring 2 GB", write("lying.png", lying), {0, 0}},
        {"five thousand scans", write("scans.jpg", crafted::withScans(picture, 5000)), {0, 0}},
        {"a bitmap", write("photo.bmp", crafted::encoded(picture, "bmp")), {0, 0}},
        {"a pipe", fifo, {0, 0}},
    };
    // Taken after all the files are made: their cost is already in the peak, and the difference at
    // the end is what reading them adds on top.
    const long long before = peak();
    for (const Case& c : cases) {
        const QImage image = RideSharePhoto::thumbnail(c.path);
        EXPECT_EQ(image.size(), c.size) << c.name;
        EXPECT_TRUE(image.textKeys().isEmpty()) << c.name;
    }
    EXPECT_LT(peak() - before, 64) << "megabytes more at the peak";
}

TEST(RideShareSheet, APhotoThatCannotBeReadShowsTheErrorAndKeepsTheLastOne)
{
    kitApplication();
    QTemporaryDir dir;
    QImage big(4000, 3000, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    ASSERT_TRUE(big.save(dir.filePath("photo.png")));
    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    // Closing flushes the text to disk, so the loader meets these bytes and not an empty file.
    junk.close();

    RideShareSheet sheet;
    sheet.setRide(sampleRide());
    // Connected before the first load, so a signal that comes early is still caught.
    QSignalSpy loaded(&sheet, &RideShareSheet::photoLoaded);
    sheet.loadPhoto(QUrl::fromLocalFile(dir.filePath("photo.png")));
    EXPECT_TRUE(sheet.loadingPhoto());
    // wait() runs the event loop, through which the result is delivered, and gives up after ten
    // seconds.
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_FALSE(sheet.loadingPhoto());
    EXPECT_TRUE(sheet.hasPhoto());
    // The longer side is brought down to 1920: 4000 x 0.48 = 1920 and 3000 x 0.48 = 1440, so the
    // proportions stay.
    EXPECT_EQ(sheet.artwork().photo.size(), QSize(1920, 1440));

    sheet.loadPhoto(QUrl::fromLocalFile(dir.filePath("junk.png")));
    // The signal also ends a load that failed, so code that waits for it must look at error() to
    // tell the outcomes apart.
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(sheet.error(), "Could not load that photo. Please choose another.");
    EXPECT_TRUE(sheet.hasPhoto());
    sheet.removePhoto();
    EXPECT_FALSE(sheet.hasPhoto());
    // Removing the photo does not clear the message of the failed load.
    EXPECT_EQ(sheet.error(), "Could not load that photo. Please choose another.");
}

// The photo picker carries the photo symbol; while a picked photo loads a spinner turns beside
// "Loading photo…" and the picture cannot be passed on.
TEST(RideShareView, APhotoLoadingShowsASpinnerBesideItsText)
{
    RideView view(false);
    QQuickItem* root = view.loadRide(QStringLiteral("RideShareView { sheet: RideShareSheet {} }"), {560, 760});
    ASSERT_TRUE(root);
    // The sheet is created by the QML source, so this reference holds only while the view and its
    // items live.
    auto& sheet = *root->property("sheet").value<RideShareSheet*>();
    sheet.setRide(sampleRide());
    view.settle();
    QQuickItem* pick = view.find("sharePickPhoto");
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->property("symbol").toString(), "photo");
    // value(0) gives null for an empty list, so a missing symbol fails the check below instead of
    // reading past the end.
    QQuickItem* symbol = KitView::items(pick, "buttonSymbol").value(0);
    ASSERT_TRUE(symbol);
    EXPECT_TRUE(symbol->isVisible());
    EXPECT_FALSE(view.find("shareLoading")->isVisible());
    // The editor scrolls under the platform's automatic indicator.
    QObject* indicator = root->findChild<QObject*>("shareEditorScrollBar");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->property("policy").toInt(), Qt::ScrollBarAsNeeded);

    QTemporaryDir dir;
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(dir.filePath("photo.png")));
    // The photo is read on another thread and arrives through the event loop, which this test
    // does not run before it looks: the sheet is loading.
    sheet.loadPhoto(QUrl::fromLocalFile(dir.filePath("photo.png")));
    // Asserted because the visibility checks that follow mean something only during the load.
    ASSERT_TRUE(sheet.loadingPhoto());
    EXPECT_TRUE(view.find("shareLoading")->isVisible());
    QQuickItem* spinner = view.find("shareLoadingSpinner");
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(spinner->property("running").toBool());
    EXPECT_FALSE(view.find("shareSave")->isEnabled());
}

// Each format's help line under its controls is in the metadata style: Geist Medium 13, muted.
TEST(RideShareView, TheHelpLinesAreInTheMetadataStyle)
{
    RideView view(false);
    QQuickItem* root = view.loadRide(QStringLiteral("RideShareView { sheet: RideShareSheet {} }"), {560, 760});
    ASSERT_TRUE(root);
    auto& sheet = *root->property("sheet").value<RideShareSheet*>();
    sheet.setRide(sampleRide());
    struct Case {
        const char* format;
        const char* help;
    };
    // Story and Post show the same help item, while Overlay has its own.
    for (const Case& c : {Case {"Overlay", "shareOverlayHelp"}, Case {"Story", "sharePhotoHelp"}, Case {"Post", "sharePhotoHelp"}}) {
        SCOPED_TRACE(c.format);
        sheet.setFormat(QString::fromLatin1(c.format));
        view.settle();
        QQuickItem* help = view.find(c.help);
        ASSERT_TRUE(help && help->isVisible());
        const QFont font = help->property("font").value<QFont>();
        // QFontInfo tells which font was really found, so a missing Geist that falls back to
        // another family is noticed; the QFont alone would just repeat the request.
        EXPECT_EQ(QFontInfo(font).family(), "Geist");
        EXPECT_EQ(QFontInfo(font).weight(), QFont::Medium);
        // A QFont holds its size in pixels or in points, and pixelSize() is -1 when it was set in
        // points. Either way the number must be 13.
        EXPECT_DOUBLE_EQ(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(), 13);
    }
}

TEST(RideShareView, PreviewScalesToItsAreaPerFormat)
{
    for (const char* scheme : {"light", "dark"}) {
        RideView view;
        view.appearance().setChoice(QString::fromLatin1(scheme));
        QQuickItem* root = view.loadRide(QStringLiteral("RideShareView { sheet: RideShareSheet {} }"), {560, 760});
        ASSERT_TRUE(root);
        auto& sheet = *root->property("sheet").value<RideShareSheet*>();
        sheet.setRide(sampleRide());
        view.settle();
        QQuickItem* frame = view.find("sharePreviewFrame");
        ASSERT_TRUE(frame);
        // 400 high and 225 wide is the story's 9:16, as 400 x 9 / 16 = 225.
        EXPECT_NEAR(frame->height(), 400, 0.5);
        EXPECT_NEAR(frame->width(), 225, 0.5);
        // Rounded: the sheet shows in the preview's corners, the picture just inside them.
        const QColor sheetColour = view.pixel(frame, {-6, 20});
        // One pixel inside the frame's corner still has the colour sampled 6 to the left of the
        // frame, so the corner is cut away.
        EXPECT_TRUE(sameColor(view.pixel(frame, {1, 1}), sheetColour, 6));
        EXPECT_TRUE(sameColor(view.pixel(frame, {frame->width() - 2, frame->height() - 2}), sheetColour, 6));
        // Halfway down no rounding reaches, so 8 inside the edge the picture itself must show.
        EXPECT_FALSE(sameColor(view.pixel(frame, {8, frame->height() / 2}), sheetColour, 6));
        EXPECT_TRUE(view.find("sharePickPhoto")->isVisible());
        EXPECT_EQ(view.find("sharePickPhoto")->property("text").toString(), "Add your photo");
        EXPECT_FALSE(view.find("shareRemovePhoto")->isVisible());
        view.keepPicture(QStringLiteral("share-sheet-story-") + QLatin1String(scheme));
        sheet.setFormat("Post");
        view.settle();
        // The same frame item is measured again, since changing the format resizes it and does not
        // replace it.
        EXPECT_NEAR(frame->height(), 340, 0.5);
        sheet.setFormat("Overlay");
        view.settle();
        EXPECT_TRUE(view.find("shareDarkInk")->isVisible());
        // Overlay takes no photo, so the ink switch is offered and the picker is hidden.
        EXPECT_FALSE(view.find("sharePickPhoto")->isVisible());
        view.click(view.find("shareDarkInk"));
        // Read from the sheet object and not from the control, so the click is shown to reach the
        // state that the artwork is drawn from.
        EXPECT_TRUE(sheet.darkInk());
        view.keepPicture(QStringLiteral("share-sheet-overlay-") + QLatin1String(scheme));
        // The signal is declared in QML, so there is no C++ member to point to and it has to be
        // named by its text.
        QSignalSpy done(root, SIGNAL(done()));
        view.key(Qt::Key_Escape);
        EXPECT_EQ(done.count(), 1);
    }
}

} // namespace
} // namespace tarvik::testing
