/*
 * Offers the form to C++ callers as standard strings and optionals, and to property bindings
 * through private QString adapters over the same fields. The footer, the validation text and
 * canSubmit are not stored but worked out on each read from the message, the choices and the
 * sender. That is why the changeable properties share one changed() signal: a single edit can
 * alter several of them.
 */
#pragma once

#include "diagnostics/FeedbackDiagnostics.h"
#include "diagnostics/FeedbackOrigin.h"
#include "diagnostics/FeedbackSender.h"
#include "diagnostics/RideFeedback.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// The model behind the feedback window: the message and the rider's choices, validation, a
// preview of the attachments, and the hand-over of one `RideFeedback` to the submit function
// (by default the crash reporter's queue). Moves from editing to queued on the first successful
// send. Main thread only.
class RideFeedbackModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString message READ messageText WRITE setMessageText NOTIFY changed)
    Q_PROPERTY(bool anonymous READ anonymous WRITE setAnonymous NOTIFY changed)
    Q_PROPERTY(bool includeDiagnostics READ includeDiagnostics WRITE setIncludeDiagnostics NOTIFY changed)
    Q_PROPERTY(QString originTitle READ originTitle NOTIFY changed)
    Q_PROPERTY(bool hasSender READ hasSender CONSTANT)
    Q_PROPERTY(bool isQueued READ isQueued NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorText NOTIFY changed)
    Q_PROPERTY(QString footer READ footerText NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString validationMessage READ validationText NOTIFY changed)

public:
    using Submit = std::function<void(const RideFeedback&)>;
    using Diagnostics = std::function<std::optional<FeedbackDiagnostics>()>;

    // Both functions run inside the call that needs them, on the caller's thread. The submit
    // function signals failure by throwing; the diagnostics function may return none or be empty.
    RideFeedbackModel(std::optional<FeedbackSender> sender, Submit submit, Diagnostics diagnostics, QObject* parent = nullptr);

    // The crash reporter's product name, as the footer names it.
    static constexpr const char* reporterName = "its own reporting service";

    const std::string& message() const { return text; }
    void setMessage(std::string value);
    bool anonymous() const { return isAnonymous; }
    void setAnonymous(bool value);
    bool includeDiagnostics() const { return withDiagnostics; }
    void setIncludeDiagnostics(bool value);
    const std::optional<FeedbackOrigin>& origin() const { return from; }
    void setOrigin(std::optional<FeedbackOrigin> value);
    const std::optional<FeedbackSender>& sender() const { return who; }
    bool isQueued() const { return queued; }
    const std::optional<std::string>& errorMessage() const { return error; }

    std::optional<std::string> footer() const;
    // Const, yet it runs the diagnostics function on each call, so its cost is the provider's.
    std::string preview() const;
    bool canSubmit() const;
    // None for an empty message too, so no text here does not mean the message can be sent;
    // canSubmit() answers that.
    std::optional<std::string> validationMessage() const;
    Q_INVOKABLE void send();
    Q_INVOKABLE QString previewText() const { return QString::fromStdString(preview()); }

signals:
    // Does not say what changed, so a listener has to read again whatever it shows.
    void changed();

private:
    std::optional<FeedbackDiagnostics> currentDiagnostics() const;
    QString messageText() const { return QString::fromStdString(text); }
    // Goes through setMessage(), so a bound field gets the same check for equal text as a C++
    // caller.
    void setMessageText(const QString& value) { setMessage(value.toStdString()); }
    // An absent origin reads as a null QString, which bindings see as an empty text.
    QString originTitle() const { return from ? QString::fromStdString(from->title()) : QString(); }
    bool hasSender() const { return who.has_value(); }
    QString errorText() const { return error ? QString::fromStdString(*error) : QString(); }
    QString footerText() const;
    QString validationText() const;
    void setError(std::optional<std::string> value);

    std::string text;
    bool isAnonymous = false;
    bool withDiagnostics = true;
    std::optional<FeedbackOrigin> from;
    // Const because hasSender is declared CONSTANT: bindings are never told of a change, so
    // another sender needs a new model.
    const std::optional<FeedbackSender> who;
    // Set by the first successful send() and not reset afterwards; a further report needs a new
    // model.
    bool queued = false;
    std::optional<std::string> error;
    Submit submit;
    Diagnostics diagnostics;
};

} // namespace tarvik
