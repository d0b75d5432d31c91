#pragma once

#include "nrbf/Error.h"

#include <utility>
#include <variant>

namespace nrbf {

// A value or the error that prevented it; the accessors return nullptr for the other case.
template <typename T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    const T* value() const { return std::get_if<T>(&state_); }
    const Error* error() const { return std::get_if<Error>(&state_); }

private:
    std::variant<T, Error> state_;
};

} // namespace nrbf
