/*
 * Keeps one set of held modifiers up to date from the key events of the whole application. The
 * constructor installs the event filter, which passes each window-level press or release through
 * afterKeyEvent to setHeld. Losing the active state goes through setHeld too, so heldChanged
 * covers both paths.
 */
#include "DeskModifierKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace tarvik {
namespace {

constexpr Qt::KeyboardModifiers tracked = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

Qt::KeyboardModifier modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

DeskModifierKeys::DeskModifierKeys(QObject* parent) : QObject(parent)
{
    if (auto* app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // A key let go while another app has the keyboard sends no release here and would
            // otherwise stay held.
            if (state != Qt::ApplicationActive)
                setHeld({});
        });
    }
}

DeskModifierKeys::~DeskModifierKeys()
{
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

Qt::KeyboardModifiers DeskModifierKeys::afterKeyEvent(Qt::KeyboardModifiers reported, int key, bool pressed)
{
    Qt::KeyboardModifiers held = reported & tracked;
    // If releasing Shift with Ctrl down reports Shift|Ctrl, own is Shift and pressed is false,
    // leaving Ctrl.
    if (const auto own = modifierOfKey(key); own != Qt::NoModifier)
        held.setFlag(own, pressed);
    return held;
}

bool DeskModifierKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Every key event reaches the application filter once per receiver in the chain; the window
    // is the first, so only its copy counts.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        setHeld(afterKeyEvent(key->modifiers(), key->key(), event->type() == QEvent::KeyPress));
    }
    // Only watches: false lets the event go on to its receiver.
    return false;
}

void DeskModifierKeys::setHeld(Qt::KeyboardModifiers held)
{
    // Plain typing and auto-repeat yield an unchanged set, so bindings are not woken.
    if (held == heldValue)
        return;
    heldValue = held;
    emit heldChanged();
}

} // namespace tarvik
