#pragma once

#include "DeskDiscardQuestion.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The editor session's discard question for QML: "Discard changes?" before closing an edited
// workout. ("Discard your draft?", before another request replaces the draft, is the home's
// editor host's to ask.)
class DeskEditorPrompts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE tarvik::DeskDiscardQuestion discardChanges(QObject* session) const;
};

} // namespace tarvik
