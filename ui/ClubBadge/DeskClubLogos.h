#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// What a badge's image loads for a club's logo address: the "clublogo" provider's image, which
// comes through the app's own logo loader. Made once per engine, it gives that engine the
// provider, so every window and test that shows a badge loads logos the same way.
class DeskClubLogos : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Not default-constructible, so QML makes it through `create` with its engine.
    explicit DeskClubLogos(QQmlEngine* engine);
    static DeskClubLogos* create(QQmlEngine* engine, QJSEngine*);

    // The image source for a logo address; empty without one.
    Q_INVOKABLE QUrl source(const QString& logo) const;
};

} // namespace tarvik
