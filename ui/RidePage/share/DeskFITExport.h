#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The FIT export of the ride page: a save dialog proposing the sanitised ride name, then the
// atomic write of the ride's FIT file to the chosen place. A failure is reported through
// `failed` with the text the alert shows; cancelling the dialog reports nothing.
class DeskFITExport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskFITExport(QObject* parent = nullptr) : QObject(parent) {}
    static DeskFITExport* create(QQmlEngine*, QJSEngine*) { return new DeskFITExport; }

    // Asks for the file (a proposed name in, the chosen path or "" out). The live one is the
    // desktop's save dialog; tests put their own.
    using Chooser = std::function<QString(const QString& proposed)>;
    static void setChooser(Chooser chooser);
    // The path the rider chose for that proposed name, "" when cancelled.
    static QString choose(const QString& proposed);

    Q_INVOKABLE void save(QObject* host);

signals:
    // "Could not export the FIT file" and why.
    void failed(const QString& message, const QString& detail);
};

} // namespace tarvik
