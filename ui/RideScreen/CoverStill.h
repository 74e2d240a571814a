#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The loading cover's still picture: the application's resource named by the scene key and the
// appearance ("ride-loading-bled-dark", ".jpg"), or none when the application has no such
// picture, in which case the cover shows no picture layer.
class CoverStill : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CoverStill(QObject* parent = nullptr) : QObject(parent) {}
    static CoverStill* create(QQmlEngine*, QJSEngine*) { return new CoverStill; }

    // The picture's URL for the cover, empty without one.
    Q_INVOKABLE QString url(const QString& scene, bool dark) const;
    // The resource path of a picture name, empty when there is none.
    static QString resource(const QString& name);
};

} // namespace tarvik
