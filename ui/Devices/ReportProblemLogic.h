#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// What a "Report" button does: hands its origin to the shared feedback request, which opens the
// feedback window.
class ReportProblemLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ReportProblemLogic* create(QQmlEngine*, QJSEngine*) { return new ReportProblemLogic; }

    // `origin` "trainerError" carries `detail`, the failure's text; "rideSummary" the last ride;
    // anything else asks for the window without an origin.
    Q_INVOKABLE void report(const QString& origin, const QString& detail);
};

} // namespace tarvik
