/*
 * Builds the view panel's sections with the current choices marked, and stores the option that was
 * picked. Each option carries a Pick, which apply() takes back and handles by its kind, reading
 * just the fields that belong to that kind. sections() works from its arguments alone, so a stored
 * pick shows up once it is called again with the new values.
 */
#include "ride/hud/DeskRideViewChoices.h"

#include "foundation/KeyValueStore.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskWorldLook.h"

#include <algorithm>

namespace tarvik {

std::vector<DeskRideViewChoices::Section> DeskRideViewChoices::sections(const std::vector<DeskRideView>& views,
                                                                        DeskRideView view,
                                                                        const std::vector<DeskMapStyle>& styles,
                                                                        DeskMapStyle style, DeskMapRange range,
                                                                        bool night)
{
    std::vector<Section> result;
    Section viewSection {"View", {}};
    if (std::ranges::find(views, DeskRideView::world) != views.end())
        viewSection.options.push_back({"3D world", Pick::ofView(DeskRideView::world, std::nullopt),
                                       view == DeskRideView::world, true});
    // The map options follow the styles list and not views, so an empty list leaves them out. None
    // is marked on in the 3D world, even though a style is still passed in.
    for (DeskMapStyle s : styles)
        viewSection.options.push_back({s == DeskMapStyle::map ? "Map" : "Satellite", Pick::ofView(DeskRideView::map, s),
                                       view == DeskRideView::map && s == style, true});
    result.push_back(std::move(viewSection));
    result.push_back({"Light", {{"Day", Pick::ofNight(false), !night, false}, {"Night", Pick::ofNight(true), night, false}}});
    // The range affects the 2D map alone, so the 3D world gets no such section.
    if (view == DeskRideView::map)
        result.push_back({"Road shown",
                          {{"Near \u00b7 1 km", Pick::ofRange(DeskMapRange::near), range == DeskMapRange::near, false},
                           {"Far \u00b7 3 km", Pick::ofRange(DeskMapRange::far), range == DeskMapRange::far, false}}});
    return result;
}

void DeskRideViewChoices::apply(const Pick& pick, const std::optional<std::string>& courseID, KeyValueStore& store,
                                bool systemDark)
{
    switch (pick.kind) {
    case Pick::Kind::view: {
        // This comes before the view comparison so that picking another style while the map is
        // already shown still takes effect. The 3D world pick has no style and leaves the stored
        // one for the next switch to the map.
        if (pick.style)
            store.write(DeskRideViews::styleKey, toString(*pick.style));
        const DeskRideView shown = DeskRideViews::shown(store, courseID);
        if (pick.view != shown) {
            // When there is no other view to change to, the shown view stays and nothing is saved
            // for the course.
            if (auto other = DeskRideViews::other(shown, courseID, DeskRideViews::ownIn3D(store)))
                DeskRideViews::save(*other, courseID, store);
        }
        break;
    }
    case Pick::Kind::night: {
        const bool dark = DeskWorldLook::isNight(store.read(DeskWorldLook::key).value_or(""), systemDark);
        // The pick names the wanted state while toggle() is given the present one, so it runs just
        // when they differ; picking Night when it is already dark writes nothing.
        if (pick.night != dark)
            DeskWorldLook::toggle(dark, store);
        break;
    }
    case Pick::Kind::range:
        store.write(DeskRideViews::rangeKey, toString(pick.range));
        break;
    }
}

} // namespace tarvik
