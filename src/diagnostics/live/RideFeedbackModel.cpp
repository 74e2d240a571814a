/*
 * Holds the feedback form's state and turns it into one RideFeedback for the submit function. The
 * setters ignore an equal value and otherwise emit changed(), the one signal behind the window's
 * bindings. preview() and send() both go through currentDiagnostics(), which asks the provider
 * afresh, so the two can differ if the provider's answer changes in between. send() checks the
 * sender, then the message, then gathers diagnostics and submits; a failure that it catches leaves
 * an error text and a form that can be sent again.
 */
#include "diagnostics/live/RideFeedbackModel.h"

#include "diagnostics/FeedbackError.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"

#include <exception>
#include <utility>

namespace tarvik {

RideFeedbackModel::RideFeedbackModel(std::optional<FeedbackSender> sender, Submit submitFunction, Diagnostics provider,
                                     QObject* parent)
    : QObject(parent), who(std::move(sender)), submit(std::move(submitFunction)), diagnostics(std::move(provider))
{
}

void RideFeedbackModel::setMessage(std::string value)
{
    // When changed() makes a bound text field write the same text back, this return ends the round
    // trip.
    if (value == text)
        return;
    text = std::move(value);
    emit changed();
}

void RideFeedbackModel::setAnonymous(bool value)
{
    if (value == isAnonymous)
        return;
    isAnonymous = value;
    emit changed();
}

void RideFeedbackModel::setIncludeDiagnostics(bool value)
{
    if (value == withDiagnostics)
        return;
    withDiagnostics = value;
    emit changed();
}

void RideFeedbackModel::setOrigin(std::optional<FeedbackOrigin> value)
{
    if (value == from)
        return;
    from = std::move(value);
    emit changed();
}

void RideFeedbackModel::setError(std::optional<std::string> value)
{
    if (value == error)
        return;
    error = std::move(value);
    emit changed();
}

std::optional<FeedbackDiagnostics> RideFeedbackModel::currentDiagnostics() const
{
    // An empty provider is allowed and means no diagnostics; calling it would throw.
    if (!diagnostics)
        return std::nullopt;
    std::optional<FeedbackDiagnostics> made;
    try {
        made = diagnostics();
    } catch (const std::exception&) {
        FailureNote::caught("gather the feedback's diagnostics");
        return std::nullopt; // no identifier, no log: the report goes without diagnostics
    }
    // The origin joins the summary, which is sent with diagnostics on or off. The provider's
    // result is made anew for each call, so repeated previews do not pile up lines.
    if (made && from)
        made->summary += "\n" + from->openedFromLine();
    return made;
}

std::optional<std::string> RideFeedbackModel::footer() const
{
    // Without a sender nothing can be sent, so there is nothing to explain.
    if (!who)
        return std::nullopt;
    const std::string first = isAnonymous ? "Sent without your name or email, so we can\u2019t reply."
                                          : "Your name and email are included so we can reply.";
    const std::string second = withDiagnostics
                                   ? "Your message, basic app and device information, and the diagnostics are shared with tarvik through"
                                   : "Your message and basic app and device information are shared with tarvik through";
    return first + " " + second + " " + reporterName + ". No ride files or screenshots are attached.";
}

std::string RideFeedbackModel::preview() const
{
    const auto current = currentDiagnostics();
    std::string out = "diagnostics.txt\n";
    out += current ? current->text(withDiagnostics) : std::string("\u2014");
    // The log gets its heading only when it is switched on, present and not empty.
    if (withDiagnostics && current && current->log && !current->log->empty())
        out += "\n\nsupport-log.txt\n" + *current->log;
    return out;
}

bool RideFeedbackModel::canSubmit() const
{
    if (queued || !who)
        return false;
    try {
        // Called only for its checks: the feedback it makes is thrown away, and an exception means
        // no.
        RideFeedback::make(text, who);
        return true;
    } catch (const std::exception&) {
        // fallback: a text the feedback refuses cannot be sent: the refusal is the answer.
        return false;
    }
}

std::optional<std::string> RideFeedbackModel::validationMessage() const
{
    try {
        // No sender is passed, since this text concerns the message alone. An exception other than
        // a FeedbackError goes on to the caller.
        RideFeedback::make(text, std::nullopt);
        return std::nullopt;
    } catch (const FeedbackError& failure) {
        if (failure.kind() == FeedbackError::Kind::emptyMessage)
            return std::nullopt; // nothing typed yet is no mistake
        return failure.description();
    }
}

void RideFeedbackModel::send()
{
    if (queued)
        return;
    // Checked apart from the message because an anonymous report also passes no sender: without
    // this, a signed-out rider would look like an anonymous one.
    if (!who) {
        setError(FeedbackError(FeedbackError::Kind::signedOut).description());
        return;
    }
    RideFeedback feedback;
    try {
        feedback = RideFeedback::make(text, isAnonymous ? std::nullopt : who);
    } catch (const Error& failure) {
        setError(failure.description());
        return;
    }
    if (const auto current = currentDiagnostics()) {
        // The text goes along in both settings, and the flag decides how much it holds; the log is
        // added only with diagnostics on.
        feedback.diagnostics = current->text(withDiagnostics);
        if (withDiagnostics)
            feedback.log = current->log;
    }
    try {
        // Failure is reported by throwing. An empty submit function ends in the second handler, as
        // std::function throws bad_function_call.
        submit(feedback);
    } catch (const Error& failure) {
        setError(failure.description());
        return;
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
        return;
    }
    // Reset directly instead of through setError(), so that one changed() announces the cleared
    // error and the queued state together.
    error.reset();
    queued = true;
    emit changed();
}

QString RideFeedbackModel::footerText() const
{
    const auto value = footer();
    return value ? QString::fromStdString(*value) : QString();
}

QString RideFeedbackModel::validationText() const
{
    const auto value = validationMessage();
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace tarvik
