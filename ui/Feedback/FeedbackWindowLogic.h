#pragma once

#include "Riders/AccountsLogic.h"
#include "desktop/DeskModalCenter.h"
#include "diagnostics/live/RideFeedbackModel.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace tarvik {

// The feedback window's logic: a `RideFeedbackModel` made for the rider open when the window
// builds its content (sender, diagnostics, the pending request's origin), which follows each
// later request while the window is shown and hands the request back cleared when it closes.
class FeedbackWindowLogic : public tarvik::AccountsLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ modelObject NOTIFY modelChanged)
    // The form's texts that follow the model: the origin's error text, the sender row and the
    // message counter ("120 / 5000", with `overLimit` above 5,000 characters as typed).
    Q_PROPERTY(QString originDetail READ originDetail NOTIFY formChanged)
    Q_PROPERTY(QString senderText READ senderText NOTIFY formChanged)
    Q_PROPERTY(QString counter READ counter NOTIFY formChanged)
    Q_PROPERTY(bool overLimit READ overLimit NOTIFY formChanged)
    Q_PROPERTY(QString signedOutNote READ signedOutNote CONSTANT)
    // The window's own modal centre: its questions and its preview show over the whole window.
    Q_PROPERTY(QObject* modal READ modalObject CONSTANT)

public:
    explicit FeedbackWindowLogic(QObject* parent = nullptr);
    ~FeedbackWindowLogic() override;

    RideFeedbackModel* model() const { return feedback.get(); }
    QObject* modelObject() const { return feedback.get(); }
    QString originDetail() const;
    QString senderText() const;
    QString counter() const;
    bool overLimit() const;
    QString signedOutNote() const;
    QObject* modalObject() { return &modal; }
    // Characters as the rider sees them (a flag or an accented letter is one).
    static int characters(const QString& text);

    // The window went away: the pending origin is spent.
    Q_INVOKABLE void windowClosed();

    // Where a sent report goes; the crash reporter's queue unless a test says otherwise.
    static std::function<void(const RideFeedback&)>& submit();

signals:
    void modelChanged();
    void formChanged();

private:
    void accountsReplaced() override;

    DeskModalCenter modal;
    std::unique_ptr<RideFeedbackModel> feedback;
    QMetaObject::Connection requests;
    QMetaObject::Connection edits;
};

} // namespace tarvik
