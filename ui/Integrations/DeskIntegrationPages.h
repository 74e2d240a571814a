#pragma once

#include "DeskIntegrationPageTypes.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace tarvik {

// Makes the models of the Intervals.icu and TrainingPeaks pages over an opened rider's app model
// and the app's browser sign-in (DeskIntegrationBrowser), owned by the page that asks. From QML:
// `DeskIntegrationPages.trainingPeaks(appModel, page)`.
class DeskIntegrationPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskIntegrationPages(QObject* parent = nullptr) : QObject(parent) {}
    static DeskIntegrationPages* create(QQmlEngine*, QJSEngine*) { return new DeskIntegrationPages; }

    // Null without an app model.
    Q_INVOKABLE tarvik::DeskTrainingPeaksPage* trainingPeaks(QObject* appModel, QObject* owner) const;
    // The Intervals.icu connection model (an IntegrationsViewModel); null without an app model.
    Q_INVOKABLE QObject* intervals(QObject* appModel, QObject* owner) const;
    // The Intervals.icu page over that connection model; without an app model it serves the
    // connection and the preferences only.
    Q_INVOKABLE tarvik::DeskIntervalsPage* intervalsPage(QObject* integrations, QObject* appModel, QObject* owner) const;
};

} // namespace tarvik
