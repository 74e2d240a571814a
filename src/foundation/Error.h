#pragma once

#include <exception>
#include <string>

namespace tarvik {

// Base of every typed error the system throws. `description()` is the text a rider may read;
// `what()` returns the same text so a plain std::exception handler still has something useful.
class Error : public std::exception {
public:
    ~Error() override = default;
    virtual std::string description() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string whatText;
};

// An error whose text is fixed when it is made; for errors without further structure.
class MessageError : public Error {
public:
    explicit MessageError(std::string text) : text(std::move(text)) {}
    std::string description() const override { return text; }

private:
    std::string text;
};

// The text a rider may read of any failure: a typed error's description, else `what()`.
std::string describe(const std::exception& failure);

} // namespace tarvik
