#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace tarvik {

class BrowserAuthenticating;

// Makes the models of the Intervals.icu and TrainingPeaks pages over an opened rider's app model
// (and the browser sign-in the app uses), owned by the page that asks. From QML:
// `DeskIntegrationPages.trainingPeaks(appModel, page)`.
class DeskIntegrationPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DeskIntegrationPages(QObject* parent = nullptr) : QObject(parent) {}
    static DeskIntegrationPages* create(QQmlEngine*, QJSEngine*) { return new DeskIntegrationPages; }

    // The browser sign-in the pages made from now on use; none: only a personal API key connects
    // Intervals.icu, and TrainingPeaks cannot connect.
    static void useBrowser(std::shared_ptr<BrowserAuthenticating> browser);

    // A DeskTrainingPeaksPage; null without an app model.
    Q_INVOKABLE QObject* trainingPeaks(QObject* appModel, QObject* owner) const;
    // The Intervals.icu connection model (an IntegrationsViewModel); null without an app model.
    Q_INVOKABLE QObject* intervals(QObject* appModel, QObject* owner) const;
    // A DeskIntervalsPage over that connection model.
    Q_INVOKABLE QObject* intervalsPage(QObject* integrations, QObject* appModel, QObject* owner) const;
};

} // namespace tarvik
