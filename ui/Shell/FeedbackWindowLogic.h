#pragma once

#include "AccountsLogic.h"
#include "diagnostics/live/RideFeedbackModel.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace tarvik {

// The feedback window's logic: a `RideFeedbackModel` made for the rider open when the window
// builds its content (sender, diagnostics, the pending request's origin), which follows each
// later request while the window is shown and hands the request back cleared when it closes.
class FeedbackWindowLogic : public AccountsLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ modelObject NOTIFY modelChanged)

public:
    explicit FeedbackWindowLogic(QObject* parent = nullptr);
    ~FeedbackWindowLogic() override;

    RideFeedbackModel* model() const { return feedback.get(); }
    QObject* modelObject() const { return feedback.get(); }
    // The window went away: the pending origin is spent.
    Q_INVOKABLE void windowClosed();

    // Where a sent report goes; the crash reporter's queue unless a test says otherwise.
    static std::function<void(const RideFeedback&)>& submit();

signals:
    void modelChanged();

private:
    void accountsReplaced() override;

    std::unique_ptr<RideFeedbackModel> feedback;
    QMetaObject::Connection requests;
};

} // namespace tarvik
