#include "ride/hud/DeskRideViews.h"

#include "foundation/KeyValueStore.h"

namespace tarvik {

bool DeskRideViews::isOwn(const std::optional<std::string>& courseID)
{
    return courseID && courseID->starts_with("gpx-");
}

std::vector<DeskRideView> DeskRideViews::available(const std::optional<std::string>& courseID, bool ownIn3D)
{
    if (isOwn(courseID) && !ownIn3D)
        return {DeskRideView::map};
    return {DeskRideView::world, DeskRideView::map};
}

DeskRideView DeskRideViews::shown(const std::optional<std::string>& stored, const std::optional<std::string>& courseID,
                                  bool ownIn3D)
{
    if (stored) {
        if (auto view = parseDeskRideView(*stored)) {
            for (DeskRideView v : available(courseID, ownIn3D))
                if (v == *view)
                    return v;
        }
    }
    return isOwn(courseID) ? DeskRideView::map : DeskRideView::world;
}

DeskRideView DeskRideViews::shown(KeyValueStore& store, const std::optional<std::string>& courseID)
{
    return shown(store.read(isOwn(courseID) ? ownViewKey : viewKey), courseID, ownIn3D(store));
}

std::optional<DeskRideView> DeskRideViews::other(DeskRideView than, const std::optional<std::string>& courseID,
                                                 bool ownIn3D)
{
    for (DeskRideView v : available(courseID, ownIn3D))
        if (v != than)
            return v;
    return std::nullopt;
}

void DeskRideViews::save(DeskRideView view, const std::optional<std::string>& courseID, KeyValueStore& store)
{
    store.write(isOwn(courseID) ? ownViewKey : viewKey, toString(view));
}

bool DeskRideViews::ownIn3D(KeyValueStore& store) { return store.read(betaKey) == std::optional<std::string>("true"); }

DeskMapStyle DeskRideViews::style(KeyValueStore& store)
{
    auto text = store.read(styleKey);
    return text ? parseDeskMapStyle(*text).value_or(DeskMapStyle::map) : DeskMapStyle::map;
}

DeskMapRange DeskRideViews::range(KeyValueStore& store)
{
    auto text = store.read(rangeKey);
    return text ? parseDeskMapRange(*text).value_or(DeskMapRange::near) : DeskMapRange::near;
}

} // namespace tarvik
