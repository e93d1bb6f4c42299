// What browsers keep of cookies: each one under 4,000 bytes, and this
// application's cookies together well under the server's 16 KB request head,
// so that no browser is ever locked out by what we stored. Sizes are of the
// name and value as they travel (form-encoded).
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace cookies {

inline constexpr std::size_t kMaxCookieBytes = 4000;
inline constexpr std::size_t kMaxTotalBytes = 8000;

// Why the cookie cannot be stored, as a sentence about `what` ("The sizing
// \"x\""), counting the request's cookies and those this reply sets already;
// nothing when it fits. An expired cookie (a delete) always fits.
std::optional<std::string> CookieRefusal(const std::string& name, const std::string& value,
                                         std::chrono::system_clock::time_point expires, const std::string& what);

// Sets the cookie when it fits; otherwise alerts the refusal, sets nothing (the
// browser keeps the cookie it has) and returns false.
bool SetCookieWithin(const std::string& name, const std::string& value,
                     std::chrono::system_clock::time_point expires, const std::string& what);

}  // namespace cookies
