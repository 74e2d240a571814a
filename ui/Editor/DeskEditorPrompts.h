#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The editor session's discard questions for QML, as {title, message, keep}: "Discard
// changes?" before closing an edited workout, and "Discard your draft?" before another request
// replaces it.
class DeskEditorPrompts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QVariantMap discardChanges(QObject* session) const;
    Q_INVOKABLE QVariantMap discardDraft(QObject* session) const;
};

} // namespace tarvik
