#pragma once

#include "DeskHelpRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The Help page's entries (the help site, the feedback window, the support mail, the privacy
// policy) and the app's version and build. Main thread.
class DesktopHelpLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // In order.
    Q_PROPERTY(QList<tarvik::DeskHelpRow> rows READ rows CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    explicit DesktopHelpLogic(QObject* parent = nullptr) : QObject(parent) {}

    QList<DeskHelpRow> rows() const;
    QString version() const;
    // Asks for the feedback window without an origin (when the page is in no window that opens it).
    Q_INVOKABLE void requestFeedback() const;
};

} // namespace tarvik
