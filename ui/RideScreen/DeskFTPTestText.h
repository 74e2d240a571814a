/*
 * Offers the FTP-test texts to two kinds of caller: C++ uses the static functions on std::string
 * without an instance, and QML uses the invokable ones on the singleton. The wrappers ending in
 * Text call the statics, so both sides show the same wording.
 */
#pragma once

#include "ride/controller/DeskFTPTestLine.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The texts of the FTP-test result dialog over its typed result.
class DeskFTPTestText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskFTPTestText(QObject* parent = nullptr) : QObject(parent) {}
    // The QML engine calls this factory for its singleton and takes ownership of the object.
    static DeskFTPTestText* create(QQmlEngine*, QJSEngine*) { return new DeskFTPTestText; }

    static std::string current(long long watts);
    static std::string keep(long long watts);
    static std::string use(long long watts);
    static std::string failed(const std::string& description);

    // QML passes an int, which widens to long long without loss.
    Q_INVOKABLE QString currentText(int watts) const { return QString::fromStdString(current(watts)); }
    Q_INVOKABLE QString keepText(int watts) const { return QString::fromStdString(keep(watts)); }
    Q_INVOKABLE QString useText(int watts) const { return QString::fromStdString(use(watts)); }
    Q_INVOKABLE QString failedText(const QString& description) const
    {
        // The text goes through UTF-8 both ways, so accented letters survive.
        return QString::fromStdString(failed(description.toStdString()));
    }
    Q_INVOKABLE QString title(const tarvik::DeskFTPTestLine& result) const;
    Q_INVOKABLE QString change(const tarvik::DeskFTPTestLine& result, int currentFTP) const;
    Q_INVOKABLE QString explanation(const tarvik::DeskFTPTestLine& result) const;
    // A result as the gallery shows one ("ramp" or "twentyMinute").
    Q_INVOKABLE tarvik::DeskFTPTestLine line(const QString& method, double effortWatts, int watts) const;
};

} // namespace tarvik
