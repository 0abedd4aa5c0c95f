#pragma once
// How an engine call that reaches outside the program (a file, the store, the network, the
// system) reports failure: its value, or an Error whose message says why in words fit for the
// log. tl::expected is std::expected's shape for C++20, so `if (!r) log(r.error().message)`,
// `*r`, `r.value_or(x)` and `and_then` read as they will with the standard's.
#include <string>
#include <tl/expected.hpp>
#include <utility>

namespace eng {

struct Error {
    std::string message;
};

/// A value of type T, or the Error that kept the call from making one (`Result<>`: no value).
template <class T = void> using Result = tl::expected<T, Error>;

/// The failed Result of any type, saying `message`.
inline tl::unexpected<Error> fail(std::string message) {
    return tl::make_unexpected(Error{std::move(message)});
}

} // namespace eng
