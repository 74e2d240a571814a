/*
 * Carries a ride storage failure as a kind and a detail text. The constructor is private, so
 * errors come from the named factories, and an invalid recording carries no detail.
 */
#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// The error of ride storage: the ride file, the history database and the recovery.
class RidePersistenceError : public Error {
public:
    enum class Kind { database, file, invalidRecording };

    static RidePersistenceError database(std::string message) { return {Kind::database, std::move(message)}; }
    static RidePersistenceError file(std::string message) { return {Kind::file, std::move(message)}; }
    static RidePersistenceError invalidRecording() { return {Kind::invalidRecording, {}}; }

    Kind kind() const { return errorKind; }
    const std::string& message() const { return text; }
    std::string description() const override;

    // The detail counts too: two file errors with different texts are not equal.
    bool operator==(const RidePersistenceError& other) const
    {
        return errorKind == other.errorKind && text == other.text;
    }

private:
    RidePersistenceError(Kind kind, std::string message) : errorKind(kind), text(std::move(message)) {}

    Kind errorKind;
    std::string text;
};

} // namespace tarvik
