#pragma once
// The riders' name tags over the world picture: once per rendered frame it picks which riders get
// a tag (at most eight, those tagged last frame first), near or far, where each goes and how
// opaque it is. Tags are drawn again only when their content or the scale changes. The render
// thread owns it; the host view draws the scene it hands out.

#include "RiderNameTag.h"
#include "VelmoraWorldTypes.h"

#include <QImage>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

struct RiderNameTagLayout {
    struct Placed {
        uint32_t id = 0;
        QRectF box; // points
        double opacity = 0;
    };
    std::vector<uint32_t> visibleIDs;
    std::vector<Placed> frames(const std::vector<VelmoraWorldRiderScreenPosition>& anchors, QSizeF size,
                               const std::function<const RiderNameTag::Drawn*(const VelmoraWorldRiderScreenPosition&)>& tag);
};

class RiderNameTagLayers {
public:
    // What the view shows: each placed tag's picture at its frame in points.
    struct Scene {
        struct Tag {
            uint32_t id = 0;
            QImage image;
            QRectF frame;
            double opacity = 1;
        };
        QSizeF size;
        std::vector<Tag> tags;
    };

    void update(const std::vector<VelmoraWorldRiderScreenPosition>& anchors, const std::map<uint32_t, std::string>& names,
                const std::map<uint32_t, QImage>& flags, const std::map<uint32_t, std::string>& emotes,
                const std::set<uint32_t>& rookies, QSizeF size, double scale, bool enabled);
    const Scene& scene() const { return current; }
    // Whether the last update changed what shows.
    bool changed() const { return sceneChanged; }
    size_t cachedTags() const { return tags.size(); }
    int draws() const { return drawCount; }
    std::optional<RiderNameTag::Tier> tierOf(uint32_t id) const;

private:
    struct Tag {
        RiderNameTag content;
        RiderNameTag::Drawn drawn;
        double scale = 0;
    };
    const RiderNameTag::Drawn* tag(uint32_t id, const RiderNameTag& content, double scale);

    RiderNameTagLayout layout;
    std::map<uint32_t, Tag> tags;
    Scene current;
    bool sceneChanged = false;
    int drawCount = 0;
};

} // namespace tarvik
