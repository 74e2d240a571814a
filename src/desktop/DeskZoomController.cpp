/*
 * Feeds display, window size and zoom choices into one DeskZoomState and signals what changed. The
 * constructor loads stored choices, but a choice is accepted only after update has supplied a
 * display. Accepted choices pass through set, which counts them and hands the whole map to
 * persist.
 */
#include "desktop/DeskZoomController.h"

#include "foundation/Json.h"

#include <QLoggingCategory>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(zoomLog, "tarvik.desktop")

} // namespace

DeskZoomController::DeskZoomController(KeyValueStore& defaults, std::optional<double> forced, Persist persist,
                                       QObject* parent)
    : QObject(parent), persist(std::move(persist))
{
    state.overrides = readOverrides(defaults);
    state.forced = forced;
}

std::map<std::string, double> DeskZoomController::readOverrides(KeyValueStore& defaults)
{
    std::map<std::string, double> result;
    try {
        const auto text = defaults.read(key);
        if (!text)
            return result;
        const Json stored = json::decode(*text);
        if (!stored.is_object())
            return {};
        for (const auto& [id, value] : stored.items()) {
            // One bad value discards the entries already read too, so the result is the full map
            // or nothing.
            if (!value.is_number())
                return {};
            result[id] = value.get<double>();
        }
    } catch (const std::exception& error) {
        qCWarning(zoomLog) << "zoom choices not read:" << error.what();
        return {};
    }
    return result;
}

void DeskZoomController::writeOverrides(KeyValueStore& defaults, const std::map<std::string, double>& overrides)
{
    Json object = Json::object();
    for (const auto& [id, value] : overrides)
        object[id] = value;
    defaults.write(key, json::encode(object));
}

bool DeskZoomController::isAutomatic() const
{
    return !shown || !state.overrides.contains(shown->id);
}

void DeskZoomController::zoomIn()
{
    // An empty next must not reach set, where it would mean a return to the automatic zoom.
    if (const auto next = state.nextIn())
        set(*next);
}

void DeskZoomController::zoomOut()
{
    if (const auto next = state.nextOut())
        set(*next);
}

void DeskZoomController::set(std::optional<double> factor)
{
    const auto before = state.overrides;
    if (!state.set(factor))
        return;
    // Repeating the current choice leaves the map equal, so stateChanged stays silent, yet the
    // choice is still counted and persisted below.
    if (state.overrides != before)
        emit stateChanged();
    ++changeCount;
    emit changesChanged();
    if (persist)
        persist(state.overrides);
}

void DeskZoomController::update(const std::optional<DeskZoomDisplay>& display)
{
    if (display == shown)
        return;
    shown = display;
    emit displayChanged();
    const auto before = state.target;
    state.update(display ? std::optional<DeskZoomState::Target>({display->id, display->automaticZoom}) : std::nullopt);
    // A display that differs only in name emits displayChanged but not stateChanged, because the
    // target holds just the identifier and automatic zoom.
    if (state.target != before)
        emit stateChanged();
}

void DeskZoomController::update(DeskZoomState::Size windowSize)
{
    if (windowSize == state.windowSize)
        return;
    state.windowSize = windowSize;
    emit stateChanged();
}

} // namespace tarvik
