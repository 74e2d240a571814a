/*
 * Turns the state of a feedback model into the texts a form shows, and ties that model to the
 * current riders and the shared window request. Replacing the riders builds a new model with the
 * pending origin, later requests push their origin into it, and its edits come back out as
 * formChanged. Closing the window clears the shared request.
 */
#include "FeedbackWindowLogic.h"

#include "app/FeedbackLauncher.h"
#include "app/RiderAccounts.h"
#include "diagnostics/live/CrashReportUploader.h"
#include "diagnostics/live/FeedbackWindowRequest.h"
#include "foundation/Bundle.h"
#include "foundation/StringTable.h"

#include <QTextBoundaryFinder>

namespace tarvik {

FeedbackWindowLogic::FeedbackWindowLogic(QObject* parent) : AccountsLogic(parent)
{
    requests = connect(&FeedbackWindowRequest::shared(), &FeedbackWindowRequest::countChanged, this, [this] {
        const auto& origin = FeedbackWindowRequest::shared().origin();
        // An empty origin is ignored, so a cleared request leaves the model's own origin in place.
        if (feedback && origin)
            feedback->setOrigin(origin);
    });
}

FeedbackWindowLogic::~FeedbackWindowLogic()
{
    // Ends the lambda's connection before the members are destroyed, since the lambda reads
    // feedback.
    disconnect(requests);
}

std::function<void(const RideFeedback&)>& FeedbackWindowLogic::submit()
{
    static std::function<void(const RideFeedback&)> chosen = &CrashReportUploader::submitFeedback;
    return chosen;
}

void FeedbackWindowLogic::accountsReplaced()
{
    if (!riders) {
        feedback.reset();
    } else {
        const FeedbackLauncher launcher = FeedbackLauncher::of(*riders);
        // submit() is looked up when a report is sent, so a target replaced after the model was
        // made still applies.
        feedback = launcher.makeModel([](const RideFeedback& report) { submit()(report); }, FeedbackWindowRequest::shared().origin());
    }
    disconnect(edits);
    if (feedback)
        edits = connect(feedback.get(), &RideFeedbackModel::changed, this, &FeedbackWindowLogic::formChanged);
    emit modelChanged();
    emit formChanged();
}

QString FeedbackWindowLogic::originDetail() const
{
    if (!feedback || !feedback->origin() || feedback->origin()->kind != FeedbackOrigin::Kind::trainerError)
        return {};
    return QString::fromStdString(feedback->origin()->detail);
}

QString FeedbackWindowLogic::senderText() const
{
    if (!feedback || !feedback->sender())
        return {};
    const FeedbackSender& sender = *feedback->sender();
    if (sender.name)
        return QString::fromStdString(*sender.name + " (" + sender.email + ")");
    return QString::fromStdString(sender.email);
}

int FeedbackWindowLogic::characters(const QString& text)
{
    // Each boundary after the start ends one character and -1 marks the end: "abc" stops at 1, 2
    // and 3 and gives 3, an empty text gives 0.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (graphemes.toNextBoundary() != -1)
        ++count;
    return count;
}

QString FeedbackWindowLogic::counter() const
{
    const int typed = feedback ? characters(QString::fromStdString(feedback->message())) : 0;
    return QString::fromStdString(localizedText("%1$d / %2$d", typed, 5000));
}

bool FeedbackWindowLogic::overLimit() const
{
    // Exactly 5000 characters are still within the limit; 5001 are over it.
    return feedback && characters(QString::fromStdString(feedback->message())) > 5000;
}

QString FeedbackWindowLogic::signedOutNote() const
{
    const std::string address = Bundle::main().string("TarvikSupportEmail").value_or("");
    return QString::fromStdString(localizedText("Feedback comes from your tarvik account so we can reply. You can also email %@.", address));
}

void FeedbackWindowLogic::windowClosed()
{
    FeedbackWindowRequest::shared().clear();
}

} // namespace tarvik
