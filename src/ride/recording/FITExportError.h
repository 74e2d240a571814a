/*
 * Reports a failed FIT export as one of two kinds, made through named factories because the
 * constructor is private.
 */
#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// Why a FIT file of a ride could not be made.
class FITExportError : public Error {
public:
    enum class Kind { writeFailed, noSamples };

    static FITExportError writeFailed(std::string text) { return {Kind::writeFailed, std::move(text)}; }
    static FITExportError noSamples() { return {Kind::noSamples, {}}; }

    Kind kind() const { return errorKind; }
    std::string description() const override
    {
        if (errorKind == Kind::writeFailed)
            return "Could not write FIT file: " + text;
        return "There are no recorded samples to export.";
    }
    // Two write failures are equal only if their detail texts match too.
    bool operator==(const FITExportError& other) const { return errorKind == other.errorKind && text == other.text; }

private:
    FITExportError(Kind kind, std::string text) : errorKind(kind), text(std::move(text)) {}

    Kind errorKind;
    // Detail shown after the "Could not write FIT file" prefix; empty for noSamples, whose message
    // is fixed.
    std::string text;
};

} // namespace tarvik
