/*
 * Picks a message by kind; the support address is looked up once, when the error is made.
 */
#include "diagnostics/FeedbackError.h"

#include "foundation/Bundle.h"

namespace tarvik {

FeedbackError::FeedbackError(Kind kind) : which(kind), supportEmail(Bundle::main().string("TarvikSupportEmail").value_or(""))
{
}

std::string FeedbackError::description() const
{
    switch (which) {
    case Kind::emptyMessage:
        return "Please enter a message.";
    case Kind::messageTooLong:
        return "Please keep your message to 5,000 characters or fewer.";
    case Kind::signedOut:
        return "Sign in to send feedback, or email " + supportEmail + ".";
    case Kind::unavailable:
        return "Feedback is unavailable in this build. You can email " + supportEmail + " instead.";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new kind has no text.
    return {};
}

} // namespace tarvik
