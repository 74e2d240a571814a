#pragma once
// One rider's name tag over the world: the name in white with a dark outline, for a near rider
// also the flag and the rookie mark, and an emote above the name (which turns the outline purple).
// Drawn with QPainter into a premultiplied RGBA image at the display's pixel scale; any thread.

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <string>

namespace tarvik {

struct RiderNameTag {
    enum class Tier { near,
                      far };
    struct Drawn {
        QImage image; // device pixels
        QSizeF size;  // points
        QRectF box;   // the name row and emote, from the image's top-left; always at (2, 2)
    };

    Tier tier = Tier::near;
    std::string name;
    std::optional<QImage> flag;
    std::optional<std::string> emoji;
    bool rookie = false;

    bool operator==(const RiderNameTag& other) const;
    // Nothing when the scale is not positive and finite or the image cannot be made.
    std::optional<Drawn> draw(double scale) const;
    // The name as shown: 16 characters at most, else the first 15 and "…".
    static QString shownName(const std::string& name);
};

} // namespace tarvik
