#pragma once
// A world frame's pixels between the format the world writes (RGBA premultiplied) and the one the
// software scene graph draws without converting them on the GUI thread.
#include <QImage>

namespace tarvik {

struct ShownFrame {
    // A pool image shown last time was turned into the scene graph's format in place; it is read
    // as RGBA again before the next frame is copied into it.
    static void asWritten(QImage& image);
    // Into ARGB32 premultiplied (RGB32 when opaque, which also lets the scene graph skip what lies
    // under the picture), in one pass over the pixels, in place.
    static void toShown(QImage& written, bool opaque);
    // The top left `width` × `height` of a written frame, as toShown makes it (the copy a reduced
    // scene needs anyway), into `into`, an image of that size kept from an earlier frame, with
    // nothing allocated; `into` takes the shown format.
    static void copyInto(const QImage& written, int width, int height, bool opaque, QImage& into);
    // The pages wholly in the rows from `row` down go back to the system (to read as zeros): a
    // full-size image the world writes only a reduced frame's rows of holds no more than those.
    static void forgetRowsFrom(QImage& image, int row);
    // The format toShown and copyInto give.
    static QImage::Format shownFormat(bool opaque);
    // `from` over the whole of `into`, smoothed as the scene graph's own smooth stretch is
    // (bilinear between pixel centres, edges held), for a 32-bit `from` of premultiplied or
    // opaque pixels; `into` keeps its size and takes `from`'s format. The software scene graph
    // then copies the picture to the window as it is instead of stretching it on its painter's
    // pooled threads, which cost several times as much.
    static void stretch(const QImage& from, QImage& into);
    // `from` stretched as above over `whole` (a rectangle of `into`'s pixels, which may reach past
    // its edges), with only the pixels in `part` written: each the same as in a stretch over an
    // image of `whole`'s size. `into` keeps its format (32-bit), so that a window's own image can
    // be drawn into where its clip allows.
    static void stretchPart(const QImage& from, QImage& into, const QRect& whole, const QRect& part);
};

} // namespace tarvik
