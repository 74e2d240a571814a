#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// Hides the pointer over the ride until the mouse moves again (Qt's cursor override), as the
// controls fade out.
class RideCursor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hidden READ hidden NOTIFY hiddenChanged)

public:
    using QObject::QObject;
    ~RideCursor() override;

    bool hidden() const { return isHidden; }
    Q_INVOKABLE void hideUntilMove();
    Q_INVOKABLE void show();

signals:
    void hiddenChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isHidden = false;
};

} // namespace tarvik
