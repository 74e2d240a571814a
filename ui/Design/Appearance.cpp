/*
 * Holds the light or dark choice and the reduce-motion setting, and signals their changes. The
 * choice and the desktop's preference combine into one dark flag, which update() recomputes after
 * either changes. C++ callers and QML reach the same object through current(): the installed one,
 * or else a fallback.
 */
#include "Appearance.h"

#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>

namespace tarvik {

Q_LOGGING_CATEGORY(appearanceLog, "tarvik.appearance")

namespace {

QPointer<Appearance>& installed()
{
    // Becomes null by itself when the installed object is destroyed, so current() then turns to
    // its fallback.
    static QPointer<Appearance> instance;
    return instance;
}

} // namespace

Appearance::Appearance(std::shared_ptr<KeyValueStore> store, QObject* parent)
    : QObject(parent), settings(std::move(store)), chosen(settings.choice()), reduceMotionOn(settings.reduceMotion())
{
    isDark = AppearanceSettings::isDark(chosen, desktop);
}

Appearance::~Appearance() = default;

void Appearance::install(Appearance* appearance)
{
    installed() = appearance;
}

Appearance& Appearance::current()
{
    if (installed())
        return *installed();
    // Kept for the process; views shown without start-up wiring (tests, previews) get light and
    // full motion.
    static Appearance* fallback = new Appearance(std::make_shared<InMemoryKeyValueStore>());
    return *fallback;
}

Appearance* Appearance::create(QQmlEngine*, QJSEngine*)
{
    Appearance* appearance = &current();
    // QML could otherwise claim this parentless object and delete it while C++ still holds it.
    QJSEngine::setObjectOwnership(appearance, QJSEngine::CppOwnership);
    return appearance;
}

QString Appearance::choice() const
{
    return QString::fromUtf8(toString(chosen).data(), static_cast<qsizetype>(toString(chosen).size()));
}

void Appearance::setChoice(const QString& text)
{
    const auto parsed = parseAppearanceChoice(text.toStdString());
    // Unknown text and the choice already in force both stop here, with nothing stored or
    // signalled.
    if (!parsed || *parsed == chosen)
        return;
    try {
        // Stored before the member changes: if this throws, the old choice stays in force and no
        // signal goes out.
        settings.setChoice(*parsed);
    } catch (const Error& error) {
        qCWarning(appearanceLog) << "appearance choice not saved:" << error.description().c_str();
        return;
    }
    chosen = *parsed;
    emit choiceChanged();
    update();
}

void Appearance::setReduceMotion(bool on)
{
    if (on == reduceMotionOn)
        return;
    try {
        settings.setReduceMotion(on);
    } catch (const Error& error) {
        qCWarning(appearanceLog) << "reduce-motion setting not saved:" << error.description().c_str();
        return;
    }
    reduceMotionOn = on;
    emit reduceMotionChanged();
}

void Appearance::setDesktopPreference(ColorSchemePreference preference)
{
    if (preference == desktop)
        return;
    desktop = preference;
    emit desktopPreferenceChanged();
    update();
}

void Appearance::update()
{
    const bool nowDark = AppearanceSettings::isDark(chosen, desktop);
    // A new choice or preference can give the same look; darkChanged then stays silent.
    if (nowDark == isDark)
        return;
    isDark = nowDark;
    emit darkChanged();
}

} // namespace tarvik
