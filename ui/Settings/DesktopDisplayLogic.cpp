/*
 * Turns the zoom tracker's state and the stored ride text size into the texts and flags the page
 * binds to. Nothing is cached: a getter asks the tracker or the settings store again on each read,
 * and the changed signal is what makes the bindings read. The tracker's three signals are all
 * forwarded to that one signal. Without a tracker the getters fall back to 100%, no reset and no
 * notes.
 */
#include "DesktopDisplayLogic.h"

#include "storage/UserDefaultsKeyValueStore.h"
#include "desktop/DeskDisplayCopy.h"
#include "desktop/DeskZoomRules.h"
#include "ride/hud/DeskRideTextSize.h"

namespace tarvik {

namespace {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

DesktopDisplayLogic::DesktopDisplayLogic(QObject* parent)
    : QObject(parent), defaults(UserDefaultsKeyValueStore::standard())
{
}

// The store is swapped before the signals, since their receivers read through it at once. Both are
// needed: the text size has a signal of its own, while the ride note, which also depends on the
// size, listens to changed.
void DesktopDisplayLogic::setDefaults(std::shared_ptr<KeyValueStore> store)
{
    defaults = std::move(store);
    emit rideTextSizeChanged();
    emit changed();
}

void DesktopDisplayLogic::setZoom(DeskZoomController* value)
{
    if (tracker == value)
        return;
    // Drops whatever ties the former tracker to this object; otherwise its changes would go on
    // refreshing a page that shows another one.
    if (tracker)
        disconnect(tracker, nullptr, this, nullptr);
    tracker = value;
    if (tracker)
        for (auto signal : {&DeskZoomController::stateChanged, &DeskZoomController::displayChanged,
                            &DeskZoomController::changesChanged})
            connect(tracker, signal, this, &DesktopDisplayLogic::changed);
    emit zoomChanged();
    emit changed();
}

// Without a tracker or a display the name stays unset, and the copy gives a title without one,
// such as "Size" instead of "Size on Studio".
QString DesktopDisplayLogic::sizeTitle() const
{
    std::optional<std::string> name;
    if (tracker && tracker->display())
        name = tracker->display()->name;
    return qt(DeskDisplayCopy::sizeTitle(name));
}

bool DesktopDisplayLogic::resetShown() const
{
    return tracker && !tracker->isAutomatic();
}

QString DesktopDisplayLogic::resetTitle() const
{
    std::optional<double> automatic;
    if (tracker && tracker->display())
        automatic = tracker->display()->automaticZoom;
    return qt(DeskDisplayCopy::resetTitle(automatic));
}

QString DesktopDisplayLogic::value() const
{
    return qt(DeskZoomRules::percent(tracker ? tracker->effective() : 1.0));
}

QString DesktopDisplayLogic::valueLabel() const
{
    return qt(DeskDisplayCopy::sizeLabel(tracker ? tracker->effective() : 1.0));
}

// Names both figures, the chosen level and the one in effect: a level of 150% that the window cuts
// down reads as shown at 122%.
QString DesktopDisplayLogic::limitedNote() const
{
    if (!tracker || !tracker->isLimited())
        return {};
    return qt(DeskDisplayCopy::limitedNote(tracker->level(), tracker->effective()));
}

QList<DeskShortcutRow> DesktopDisplayLogic::shortcuts() const
{
    QList<DeskShortcutRow> out;
    for (const DeskDisplayCopy::Shortcut& s : DeskDisplayCopy::shortcuts()) {
        DeskShortcutRow row;
        for (const std::string& key : s.keys)
            row.keys << qt(key);
        row.title = qt(s.title);
        // The keys "Ctrl" and "+" with the title "Larger" become "Ctrl + Larger".
        row.spoken = row.keys.join(QLatin1Char(' ')) + QLatin1Char(' ') + row.title;
        out.push_back(row);
    }
    return out;
}

QString DesktopDisplayLogic::rideTextSize() const
{
    return qt(DeskRideTextSizes::rawValue(DeskRideTextSizes::stored(defaults->read(std::string(DeskRideTextSizes::key)))));
}

// An unknown name is ignored, and so is the size already in effect. With nothing stored, choosing
// the default size therefore writes nothing.
void DesktopDisplayLogic::setRideTextSize(const QString& raw)
{
    const auto size = DeskRideTextSizes::parse(raw.toStdString());
    if (!size || raw == rideTextSize())
        return;
    defaults->write(std::string(DeskRideTextSizes::key), std::string(DeskRideTextSizes::rawValue(*size)));
    emit rideTextSizeChanged();
    emit changed();
}

QString DesktopDisplayLogic::rideTextSizeTitle(const QString& raw) const
{
    const auto size = DeskRideTextSizes::parse(raw.toStdString());
    return size ? qt(DeskRideTextSizes::title(*size)) : QString();
}

// Depends on the stored size, the window and the zoom in effect, so it can appear or vanish when
// any of them changes.
QString DesktopDisplayLogic::rideNote() const
{
    if (!tracker)
        return {};
    const DeskRideTextSize size = DeskRideTextSizes::stored(defaults->read(std::string(DeskRideTextSizes::key)));
    const DeskZoomState::Size window = tracker->windowSize();
    const auto note = DeskRideTextSizes::limitNote(size, window.width, window.height, tracker->effective());
    return note ? qt(*note) : QString();
}

} // namespace tarvik
