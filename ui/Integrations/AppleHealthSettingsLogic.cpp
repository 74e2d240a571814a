/*
 * Passes the page's reads and actions on to the health writer it is given, and does nothing or
 * reads as empty while there is none. The writer's changed signal is re-emitted as the page's own,
 * which makes every bound property read again.
 */
#include "AppleHealthSettingsLogic.h"

#include "diagnostics/AppLocale.h"
#include "foundation/qt/TaskHandle.h"

#include <QGuiApplication>

namespace tarvik {

AppleHealthSettingsLogic::AppleHealthSettingsLogic(QObject* parent) : QObject(parent)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                refresh();
        });
}

void AppleHealthSettingsLogic::setWriter(QObject* value)
{
    // An object of another type casts to null and so clears the writer, like passing null.
    auto* next = qobject_cast<StoreAppleHealthWriter*>(value);
    if (writer == next)
        return;
    // Without this the old writer's changes would still make the page re-read.
    if (writer)
        disconnect(writer, nullptr, this, nullptr);
    writer = next;
    if (writer)
        connect(writer, &StoreAppleHealthWriter::changed, this, &AppleHealthSettingsLogic::changed);
    emit changed();
}

QString AppleHealthSettingsLogic::lastError() const
{
    // No writer and no error both give a null string.
    return writer && writer->lastError() ? QString::fromStdString(*writer->lastError()) : QString();
}

void AppleHealthSettingsLogic::refresh()
{
    if (writer)
        writer->refresh();
}

void AppleHealthSettingsLogic::setEnabled(bool on)
{
    if (writer)
        TaskHandle<> started(writer->setEnabled(on));
}

void AppleHealthSettingsLogic::addPastRides()
{
    if (writer)
        TaskHandle<> started(writer->addPastRides());
}

void AppleHealthSettingsLogic::retryPending()
{
    if (writer)
        TaskHandle<> started(writer->retryPending());
}

QString AppleHealthSettingsLogic::count(int value)
{
    return AppLocale::display().toString(value);
}

} // namespace tarvik
