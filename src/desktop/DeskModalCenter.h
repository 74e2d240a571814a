#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace tarvik {

// The in-window host of desktop dialogs: at most one dialog at a time, owned by the presenter
// whose token is shown. Only that presenter can hide it; a later show replaces it without asking
// the earlier presenter. Main thread only. Not final: QML knows it by name, and its registration
// derives from a type it could make.
class DeskModalCenter : public QObject {
    Q_OBJECT
    // The dialog's component (a QML Component), null while nothing shows.
    Q_PROPERTY(QObject* content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString token READ token NOTIFY tokenChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY contentChanged)

public:
    using QObject::QObject;

    QObject* content() const { return shown; }
    QString token() const { return shownToken; }
    bool showing() const { return shown != nullptr; }

    // A fresh identity for a presenter, made once when it is created.
    Q_INVOKABLE static QString newToken();
    Q_INVOKABLE void show(QObject* content, const QString& token);
    // Only for the token that is shown; a stale or foreign one is ignored.
    Q_INVOKABLE void hide(const QString& token);
    // The backdrop was clicked: asks the shown dialog's presenter to close it.
    Q_INVOKABLE void requestClose();

signals:
    void contentChanged();
    void tokenChanged();
    // The presenter with this token sets its item to none, which hides the dialog.
    void closeRequested(const QString& token);

private:
    void setToken(const QString& value);

    QPointer<QObject> shown;
    QString shownToken;
};

} // namespace tarvik
