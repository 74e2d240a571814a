/*
 * Turns riders' screen positions into a short list of non-overlapping name tags and reports
 * whether the picture differs from the last one. Each update drops cached tags of riders without a
 * name, then lets the layout walk the anchors and call back for a drawn tag, from the cache where
 * content and scale match. The IDs placed in one frame set the order of the next, so updates
 * depend on the one before.
 */
#include "RiderNameTagLayers.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::vector<RiderNameTagLayout::Placed> RiderNameTagLayout::frames(
    const std::vector<VelmoraWorldRiderScreenPosition>& anchors, QSizeF size,
    const std::function<const RiderNameTag::Drawn*(const VelmoraWorldRiderScreenPosition&)>& tag)
{
    std::map<uint32_t, size_t> rank;
    for (size_t i = 0; i < visibleIDs.size(); ++i)
        rank.emplace(visibleIDs[i], i);
    std::vector<VelmoraWorldRiderScreenPosition> sorted = anchors;
    // Riders placed last frame go first in their old order; newcomers share SIZE_MAX, and the
    // stable sort keeps those in anchor order. Without this, overlapping tags could take turns
    // from frame to frame.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
        const auto ra = rank.find(a.id), rb = rank.find(b.id);
        const size_t ka = ra == rank.end() ? SIZE_MAX : ra->second, kb = rb == rank.end() ? SIZE_MAX : rb->second;
        return ka < kb;
    });
    const QRectF bounds = QRectF(QPointF(0, 0), size).adjusted(4, 4, -4, -4);
    std::vector<Placed> placed;
    for (const auto& a : sorted) {
        const double px = a.x * size.width(), py = a.y * size.height();
        // Written as a negated comparison so that a NaN opacity is skipped too.
        if (!(a.opacity > 0.01) || !std::isfinite(px) || !std::isfinite(py))
            continue;
        const RiderNameTag::Drawn* drawn = tag(a);
        if (!drawn)
            continue;
        const double w = drawn->box.width(), h = drawn->box.height();
        // A tag wider or taller than the bounds is skipped, which keeps the clamps below from
        // pushing it past the left or top edge.
        if (w > bounds.width() || h > bounds.height())
            continue;
        // Centred on the anchor, then held inside: with bounds 4 to 796 and a width of 100, px 20
        // gives 4 and px 790 gives 696.
        const double left = std::min(std::max(bounds.left(), px - w / 2), bounds.right() - w);
        const double top = std::min(std::max(bounds.top(), py - h - 2), bounds.bottom() - h);
        const QRectF r(left, top, w, h);
        // Placed boxes are widened by 4 points sideways and 2 up and down: beside one ending at
        // 200, a tag starting at 203 is refused and one at 204 fits.
        const bool overlaps = std::any_of(placed.begin(), placed.end(),
                                          [&](const Placed& p) { return r.intersects(p.box.adjusted(-4, -2, 4, 2)); });
        if (overlaps)
            continue;
        placed.push_back({a.id, r, a.opacity});
        if (placed.size() == 8)
            break;
    }
    visibleIDs.clear();
    for (const auto& p : placed)
        visibleIDs.push_back(p.id);
    return placed;
}

std::optional<RiderNameTag::Tier> RiderNameTagLayers::tierOf(uint32_t id) const
{
    const auto it = tags.find(id);
    if (it == tags.end())
        return std::nullopt;
    return it->second.content.tier;
}

const RiderNameTag::Drawn* RiderNameTagLayers::tag(uint32_t id, const RiderNameTag& content, double scale)
{
    auto it = tags.find(id);
    if (it != tags.end() && it->second.content == content && it->second.scale == scale)
        return &it->second.drawn;
    auto drawn = content.draw(scale);
    // Failed draws count as well, and are tried again at the next request; an older cached tag
    // stays as it was.
    ++drawCount;
    if (!drawn)
        return nullptr;
    Tag& t = tags[id];
    t.content = content;
    t.drawn = std::move(*drawn);
    t.scale = scale;
    return &t.drawn;
}

void RiderNameTagLayers::update(const std::vector<VelmoraWorldRiderScreenPosition>& anchors,
                                const std::map<uint32_t, std::string>& names, const std::map<uint32_t, QImage>& flags,
                                const std::map<uint32_t, std::string>& emotes, const std::set<uint32_t>& rookies,
                                QSizeF size, double scale, bool enabled)
{
    for (auto it = tags.begin(); it != tags.end();)
        it = names.count(it->first) ? std::next(it) : tags.erase(it);
    std::vector<RiderNameTagLayout::Placed> placed;
    if (enabled) {
        placed = layout.frames(anchors, size, [&](const VelmoraWorldRiderScreenPosition& a) -> const RiderNameTag::Drawn* {
            const auto name = names.find(a.id);
            if (name == names.end())
                return nullptr;
            const auto existing = tags.find(a.id);
            // The cached tier gives hysteresis: at distance 71 a near rider stays near, while a
            // far or new one is far.
            const bool wasNear = existing != tags.end() && existing->second.content.tier == RiderNameTag::Tier::near;
            const double threshold = wasNear ? 72.5 : 70.0;
            RiderNameTag content;
            content.tier = a.distance < threshold ? RiderNameTag::Tier::near : RiderNameTag::Tier::far;
            content.name = name->second;
            // Far content leaves flag and rookie unset, so a change in either causes no redraw.
            if (content.tier == RiderNameTag::Tier::near) {
                if (const auto f = flags.find(a.id); f != flags.end())
                    content.flag = f->second;
                content.rookie = rookies.count(a.id) > 0;
            }
            if (const auto e = emotes.find(a.id); e != emotes.end())
                content.emoji = e->second;
            return tag(a.id, content, scale);
        });
    } else {
        layout.visibleIDs.clear();
    }
    Scene next;
    next.size = size;
    for (const auto& p : placed) {
        const auto it = tags.find(p.id);
        if (it == tags.end())
            continue;
        const auto& d = it->second.drawn;
        // Steps back from the box to the image's corner and snaps to device pixels: at scale 2,
        // 98.3 becomes 98.5.
        const double x = std::round(scale * (p.box.left() - d.box.left())) / scale;
        const double y = std::round(scale * (p.box.top() - d.box.top())) / scale;
        next.tags.push_back({p.id, d.image, QRectF(QPointF(x, y), d.size), p.opacity});
    }
    auto same = [](const Scene& a, const Scene& b) {
        if (a.size != b.size || a.tags.size() != b.tags.size())
            return false;
        // Images are compared by cache key, not by pixels: copies of one cached drawing share it,
        // a redraw brings a new one.
        for (size_t i = 0; i < a.tags.size(); ++i)
            if (a.tags[i].id != b.tags[i].id || a.tags[i].frame != b.tags[i].frame ||
                a.tags[i].opacity != b.tags[i].opacity || a.tags[i].image.cacheKey() != b.tags[i].image.cacheKey())
                return false;
        return true;
    };
    sceneChanged = !same(current, next);
    current = std::move(next);
}

} // namespace tarvik
