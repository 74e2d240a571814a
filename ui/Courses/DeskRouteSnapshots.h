#pragma once

#include "ride/courses/Route.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace tarvik {

// The map stills of courses: a course drawn once as a still map ground with its route on top,
// kept in memory and on disk (the XDG cache folder, one PNG per course content, size, look and
// box), and reused. A file is used only when it reads as an image of the expected size carrying
// the key it was made for; a damaged, foreign or stale file is drawn again and replaced. Drawing
// runs on the runner (a thread pool by default); the tables live on the main thread, and
// concurrent requests for one key share one render.
class DeskRouteSnapshots : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const QImage&)>;
    // Runs a piece of drawing work somewhere; the work posts its result back itself.
    using Runner = std::function<void(std::function<void()>)>;

    // The cache under `folder` (the XDG cache folder's "route-snapshots" when empty).
    explicit DeskRouteSnapshots(QString folder = {}, Runner runner = {});

    // The app's one cache, or the one installed in its place (tests keep theirs in a folder of
    // their own); none installed goes back to the app's.
    static DeskRouteSnapshots& shared();
    static void install(DeskRouteSnapshots* cache);

    // route id-WxH-look-x,y,w,h: the size cut to whole points, the box in shortest decimals.
    static QString key(const Route& route, QSizeF size, bool dark, QRectF box);
    // The key with a digest of the course's points, so a changed course never reuses a file.
    static QString contentKey(const Route& route, QSizeF size, bool dark, QRectF box, qreal scale);
    // The still itself: a map ground, the route fitted into `box` with a halo under a line of
    // `line` colour, and a white dot with a `line` ring at the start. Safe on any thread.
    static QImage render(const Route& route, QSize size, QRectF box, bool dark, QColor line, qreal scale);

    // A finished image of that request, or a null one.
    QImage cached(const Route& route, QSizeF size, bool dark, QRectF box, qreal scale) const;
    // Calls `done` on the main thread with the image (a null one when the request cannot be
    // drawn: a side not positive or fewer than 2 points). At once when it is in memory.
    void image(const Route& route, QSizeF size, bool dark, QRectF box, qreal scale, QColor line, Done done);

    QString folder() const { return directory; }
    // How many stills were drawn (not read from disk or memory) by this cache.
    int renders() const { return drawn; }
    // Forgets the images in memory (the files stay).
    void forgetMemory() { images.clear(); }

private:
    void finish(const QString& key, const QImage& image);
    QString fileOf(const QString& key) const;

    QString directory;
    Runner runner;
    QHash<QString, QImage> images;
    QHash<QString, std::vector<Done>> loading;
    int drawn = 0;
};

} // namespace tarvik
