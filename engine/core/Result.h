#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why a fallible call failed, in words fit for the log.
struct Error {
    std::string what;
};

// A value or the error that prevented it: the one way calls below the game report a failure that the caller
// must handle.
template <typename T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    explicit operator bool() const { return value() != nullptr; }
    const T* value() const { return std::get_if<T>(&state_); }
    const Error* error() const { return std::get_if<Error>(&state_); }

    const T& operator*() const { return *value(); }
    const T* operator->() const { return value(); }

private:
    std::variant<T, Error> state_;
};

} // namespace engine
