#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// Why feedback could not be handed over. The support address in two of the texts is a product
// setting ("TarvikSupportEmail").
class FeedbackError : public Error {
public:
    enum class Kind { emptyMessage, messageTooLong, signedOut, unavailable };

    explicit FeedbackError(Kind kind);
    Kind kind() const { return which; }
    std::string description() const override;

private:
    Kind which;
    std::string supportEmail;
};

} // namespace tarvik
