#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace tarvik {

// Attached to a popup, sheet, picker, menu or dialog (`DeskPopupLayer.covers: true`): while it
// shows, the window's content beneath it takes no click, hover or wheel. A tap handler of a
// card or row beneath only watches a press, and Qt hands a press on to every handler beneath
// the item that took it, so a tap on a row of a popup would also tap the card under the row,
// and a press beside a picker, which closes it, would also tap what lies there. A popup's own
// dimmer or a mouse area in it cannot stop that. Meanwhile the window's items apart from its
// overlay (where the popups show) take a shape that contains no point, and their items clip to
// it too, so no event reaches them; they keep their looks and their keys (disabled ones would
// dim their buttons and drop the keys). Each gets its own clip and shape back when the last
// covering popup of the window closes. An item the popup `spares` (the menu bar, for a menu
// of the bar, so pointing at another title still opens that menu) keeps taking events, as long
// as every covering popup spares it. A covering popup that closes on Escape and has no keyboard
// of its own takes the keyboard as it shows, so that Escape closes it whatever held the keys.
class DeskPopupLayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DeskPopupLayer is attached to a popup")
    QML_ATTACHED(tarvik::DeskPopupLayer)
    Q_PROPERTY(bool covers READ covers WRITE setCovers NOTIFY coversChanged)
    Q_PROPERTY(QQuickItem* spares READ spares WRITE setSpares NOTIFY sparesChanged)

public:
    explicit DeskPopupLayer(QObject* popup);
    ~DeskPopupLayer() override;

    static DeskPopupLayer* qmlAttachedProperties(QObject* popup);

    bool covers() const { return coversValue; }
    void setCovers(bool covers);
    QQuickItem* spares() const { return sparesValue; }
    void setSpares(QQuickItem* item);

    // How many covering popups show over that window now.
    static int coveringCount(const QQuickWindow* window);

signals:
    void coversChanged();
    void sparesChanged();

private slots:
    void update();

private:
    QQuickWindow* popupWindow() const;

    QObject* popup;
    bool coversValue = false;
    QPointer<QQuickItem> sparesValue;
    QPointer<QQuickWindow> coveredWindow;
};

} // namespace tarvik
