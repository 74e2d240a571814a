#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The modifier keys held right now (Shift, Ctrl, Alt and the Super key), for the whole window:
// the root view makes one and hands it to the views that read it. It watches the key events
// the app receives while it exists and empties the set when the app stops being active.
class DeskModifierKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier, nothing else.
    Q_PROPERTY(int held READ held NOTIFY heldChanged)
    Q_PROPERTY(bool shift READ shift NOTIFY heldChanged)
    Q_PROPERTY(bool control READ control NOTIFY heldChanged)
    Q_PROPERTY(bool alt READ alt NOTIFY heldChanged)
    Q_PROPERTY(bool meta READ meta NOTIFY heldChanged)

public:
    explicit DeskModifierKeys(QObject* parent = nullptr);
    ~DeskModifierKeys() override;

    int held() const { return static_cast<int>(heldValue); }
    bool shift() const { return heldValue & Qt::ShiftModifier; }
    bool control() const { return heldValue & Qt::ControlModifier; }
    bool alt() const { return heldValue & Qt::AltModifier; }
    bool meta() const { return heldValue & Qt::MetaModifier; }

    // The set after a key event: the event's modifiers, corrected for the modifier key itself
    // (some platforms report the state from before the key changed), restricted to the four.
    static Qt::KeyboardModifiers afterKeyEvent(Qt::KeyboardModifiers reported, int key, bool pressed);

signals:
    void heldChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHeld(Qt::KeyboardModifiers held);

    Qt::KeyboardModifiers heldValue;
};

} // namespace tarvik
