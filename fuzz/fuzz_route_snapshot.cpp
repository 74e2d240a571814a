// Fuzz target: a course's map still read back from the cache folder, where any file may lie. The
// fuzz input is the file kept for one request; the cache either takes it (an image of exactly
// the size asked for) or draws the still again, and the request is answered once either way.
#include "DeskRouteSnapshots.h"
#include "FuzzInput.h"
#include "GrowingInputs.h"
#include "ScratchFolder.h"
#include "SeedOut.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

namespace {

tarvik::Route course()
{
    tarvik::Route route;
    route.id = "fuzz-course";
    route.name = "Fuzz course";
    route.lengthMeters = 900;
    route.spacingMeters = 300;
    for (int i = 0; i < 4; ++i)
        route.points.push_back({300.0 * i, 46.0 + 0.002 * i, 7.0 + 0.001 * (i % 2), 400.0 + 5 * i, 0.01});
    return route;
}

} // namespace

// Seeds of hundreds of text chunks or scans are tens of kilobytes; their mutations may grow.
TARVIK_FUZZ_GROW_INPUTS_TO(256 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarvik::DeskRouteSnapshots;
    static int argc = 3;
    static char name[] = "fuzz_route_snapshot", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QGuiApplication app(argc, argv);
    static const tarvik::fuzz::ScratchFolder scratch("fuzz_route_snapshot");
    static const tarvik::Route route = course();
    tarvik::fuzz::FuzzInput input(data, size);
    const std::uint8_t shape = input.byte();
    // Small stills keep a run short; the scale and the look change the key and the size.
    const QSizeF points(6 + (shape & 0x07), 4 + ((shape >> 3) & 0x03));
    const qreal scale = (shape & 0x20) ? 2 : 1;
    const bool dark = shape & 0x40;
    const QRectF box(1, 1, points.width() - 2, points.height() - 2);
    DeskRouteSnapshots cache(QString::fromStdString(scratch.path().string()), [](std::function<void()> work) { work(); });
    const QString file = cache.folder() + QLatin1Char('/') + DeskRouteSnapshots::contentKey(route, points, dark, box, scale) +
                         QStringLiteral(".png");
    {
        const auto bytes = input.rest();
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            tarvik::fuzz::fail("no cache file could be written");
        out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    int answers = 0;
    QImage answer;
    cache.image(route, points, dark, box, scale, Qt::red, [&](const QImage& image) {
        ++answers;
        answer = image;
    });
    for (int turn = 0; turn < 100 && answers == 0; ++turn)
        QCoreApplication::processEvents();
    if (answers != 1)
        tarvik::fuzz::fail("a request answered other than once");
    if (answer.isNull() || answer.size() != (points * scale).toSize())
        tarvik::fuzz::fail("a still of another size than asked for");
    if (cache.renders() == 1) {
        // The file the cache kept for what it drew, which it takes the next time.
        QFile kept(file);
        if (kept.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = kept.readAll();
            tarvik::fuzz::writeSeed(std::span(&shape, 1), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size())));
        }
    }
    return 0;
}
