#include "DeskRouteSnapshots.h"

#include "Design/ImageAllocationLimit.h"
#include "foundation/PngChunks.h"
#include "foundation/PrivateFiles.h"
#include "foundation/RegularFile.h"
#include "ride/courses/RouteOutline.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace tarvik {

namespace {

// The shortest decimal that reads back as the same double, whole numbers with ".0".
QString shortest(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos && text != "inf" && text != "-inf" && text != "nan")
        text += ".0";
    return QString::fromStdString(text);
}

// Bumped whenever the drawing changes, so files of an older drawing are not reused.
constexpr const char* drawingVersion = "1";
const QString keyTag = QStringLiteral("tarvik-snapshot");

} // namespace

DeskRouteSnapshots::DeskRouteSnapshots(QString folder, Runner run) : directory(std::move(folder)), runner(std::move(run))
{
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tarvik/route-snapshots");
    if (!runner)
        runner = [](std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); };
}

namespace {
DeskRouteSnapshots* installed = nullptr;
}

DeskRouteSnapshots& DeskRouteSnapshots::shared()
{
    if (installed)
        return *installed;
    static auto* cache = new DeskRouteSnapshots();
    return *cache;
}

void DeskRouteSnapshots::install(DeskRouteSnapshots* cache)
{
    installed = cache;
}

QString DeskRouteSnapshots::key(const Route& route, QSizeF size, bool dark, QRectF box)
{
    return QString::fromStdString(route.id) + QLatin1Char('-') + QString::number(static_cast<long long>(std::trunc(size.width()))) +
           QLatin1Char('x') + QString::number(static_cast<long long>(std::trunc(size.height()))) + QLatin1Char('-') +
           (dark ? QStringLiteral("dark") : QStringLiteral("light")) + QLatin1Char('-') + shortest(box.x()) + QLatin1Char(',') +
           shortest(box.y()) + QLatin1Char(',') + shortest(box.width()) + QLatin1Char(',') + shortest(box.height());
}

QString DeskRouteSnapshots::contentKey(const Route& route, QSizeF size, bool dark, QRectF box, qreal scale)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(QByteArrayView(drawingVersion));
    digest.addData(key(route, size, dark, box).toUtf8());
    digest.addData(QByteArray::number(scale, 'g', 17));
    for (const Route::Point& p : route.points) {
        const double values[] {p.d, p.lat, p.lon, p.ele, p.grade};
        digest.addData(QByteArrayView(reinterpret_cast<const char*>(values), sizeof values));
    }
    return QString::fromLatin1(digest.result().toHex());
}

QImage DeskRouteSnapshots::render(const Route& route, QSize size, QRectF box, bool dark, QColor line, qreal scale)
{
    if (size.width() <= 0 || size.height() <= 0 || route.points.size() < 2)
        return {};
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    const double w = size.width(), h = size.height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // A plain map ground with faint contour bands, muted so the route reads first.
    QLinearGradient ground(0, 0, w, h);
    ground.setColorAt(0, dark ? QColor(0x1E, 0x24, 0x2C) : QColor(0xEC, 0xF0, 0xE6));
    ground.setColorAt(1, dark ? QColor(0x17, 0x1C, 0x22) : QColor(0xDE, 0xE7, 0xD9));
    painter.fillRect(QRectF(0, 0, w, h), ground);
    QColor contour = dark ? QColor(255, 255, 255, 14) : QColor(60, 90, 60, 22);
    painter.setPen(QPen(contour, 1));
    for (int i = 1; i < 7; ++i) {
        QPainterPath wave;
        const double y0 = h * i / 7.0;
        wave.moveTo(0, y0);
        for (int s = 1; s <= 24; ++s)
            wave.lineTo(w * s / 24.0, y0 + std::sin(s * 0.7 + i * 1.3) * h * 0.03);
        painter.drawPath(wave);
    }

    const QRectF area(box.x() * w, box.y() * h, box.width() * w, box.height() * h);
    const auto points = RouteOutline::points(route, area.width(), area.height());
    if (!points)
        return image;
    QPainterPath path;
    path.moveTo(area.x() + points->front().x, area.y() + points->front().y);
    for (std::size_t i = 1; i < points->size(); ++i)
        path.lineTo(area.x() + (*points)[i].x, area.y() + (*points)[i].y);
    const QColor halo = dark ? QColor(0, 0, 0, 140) : QColor(255, 255, 255, 140);
    painter.strokePath(path, QPen(halo, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Only the start is marked.
    const QPointF start(area.x() + points->front().x, area.y() + points->front().y);
    painter.setPen(QPen(line, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(start, 4, 4);
    return image;
}

QString DeskRouteSnapshots::fileOf(const QString& key) const
{
    return directory + QLatin1Char('/') + key + QStringLiteral(".png");
}

QImage DeskRouteSnapshots::cached(const Route& route, QSizeF size, bool dark, QRectF box, qreal scale) const
{
    return images.value(contentKey(route, size, dark, box, scale));
}

void DeskRouteSnapshots::image(const Route& route, QSizeF size, bool dark, QRectF box, qreal scale, QColor line, Done done)
{
    if (!(size.width() > 0) || !(size.height() > 0) || route.points.size() < 2) {
        done(QImage());
        return;
    }
    const QString key = contentKey(route, size, dark, box, scale);
    if (const auto found = images.constFind(key); found != images.constEnd()) {
        done(*found);
        return;
    }
    auto& waiting = loading[key];
    waiting.push_back(std::move(done));
    if (waiting.size() > 1)
        return; // a render of this key is under way
    const QSize pixels(static_cast<int>(std::trunc(size.width())), static_cast<int>(std::trunc(size.height())));
    const QString file = fileOf(key);
    const QString folder = directory;
    QPointer<DeskRouteSnapshots> self(this);
    runner([self, route, pixels, box, dark, line, scale, key, file, folder] {
        // A kept file counts only when it is whole, of the right size and made for this key.
        QImage kept;
        {
            const QSize expected = pixels * scale;
            // Larger than the raw pixels would be: not one of ours, not worth decoding. Read as
            // a regular file only, whole, and its chunks walked before the decoder sees them: a
            // chunk that declares more than the file holds would have that much set aside.
            const qint64 bound = qint64(expected.width()) * expected.height() * 4 + 65536;
            std::error_code error;
            const std::optional<std::string> bytes = RegularFile::read(std::filesystem::path(file.toStdString()), std::size_t(bound), error);
            // Only the picture and the cache's own small key tag reach the decoder: other text
            // chunks inflate to far more than the file weighs.
            const std::optional<std::string> picture = bytes ? PngChunks::pictureOnly(*bytes, keyTag.toStdString()) : std::nullopt;
            if (picture) {
                QBuffer buffer;
                buffer.setData(picture->data(), qsizetype(picture->size()));
                buffer.open(QIODevice::ReadOnly);
                const ImageAllocationLimit held(qint64(expected.width()) * expected.height());
                QImageReader reader(&buffer, "png");
                reader.setDecideFormatFromContent(false);
                if (reader.size() == expected) {
                    const QImage read = reader.read();
                    if (!read.isNull() && read.size() == expected && read.text(keyTag) == key)
                        kept = read;
                }
            }
        }
        bool rendered = false;
        if (kept.isNull()) {
            kept = render(route, pixels, box, dark, line, scale);
            rendered = true;
            if (!kept.isNull()) {
                // The stills show the courses the rider looked at: the folder and its files are
                // the rider's alone, as the data folders are.
                std::error_code ec;
                PrivateFiles::createFolder(std::filesystem::path(folder.toStdString()), ec);
                QImage tagged = kept;
                tagged.setText(keyTag, key);
                QSaveFile out(file);
                if (!ec && out.open(QIODevice::WriteOnly) &&
                    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && tagged.save(&out, "png"))
                    out.commit();
            }
        }
        kept.setDevicePixelRatio(scale);
        // Back on the main thread, where the tables live.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, key, kept, rendered] {
                if (!self)
                    return;
                if (rendered)
                    ++self->drawn;
                self->finish(key, kept);
            },
            Qt::QueuedConnection);
    });
}

void DeskRouteSnapshots::finish(const QString& key, const QImage& image)
{
    if (image.isNull())
        images.remove(key);
    else
        images.insert(key, image);
    const std::vector<Done> waiting = loading.take(key);
    for (const Done& done : waiting)
        done(image);
}

} // namespace tarvik
