#pragma once
// Building links from values that come from outside (a package id from a download).
#include <string>
#include <string_view>

namespace eng {

/// Percent-encodes everything but RFC 3986's unreserved characters, so the value stays one
/// query or path component whatever it holds ("a&b=c" -> "a%26b%3Dc").
std::string urlEncodeComponent(std::string_view value);

/// `base` with `key=value` appended as a query parameter (value encoded; '?' or '&' as needed).
std::string withQuery(const std::string& base, std::string_view key, std::string_view value);

} // namespace eng
