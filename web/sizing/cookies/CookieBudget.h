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
// \"x\""), counting the request's cookies and those this reply sets already,
// and naming what fills the budget; nothing when it fits. An expired cookie (a
// delete) always fits. Nothing fits when the browser's cookies could not be read.
std::optional<std::string> CookieRefusal(const std::string& name, const std::string& value,
                                         std::chrono::system_clock::time_point expires, const std::string& what);

// What the user is told when the browser's cookies were too large to read:
// nothing can be stored until they are cleared.
inline constexpr const char* kCookiesUnreadNotice =
    "This browser's cookies for Online Orvix are too large to be read, so nothing can be saved in them. Please "
    "clear the cookies of this site in the browser";

// Alerts kCookiesUnreadNotice once per session when this request came without
// the browser's cookies because they were too large; true when it came so.
bool CookiesUnread();

// Drops the "Orvixsave" cookies of earlier versions, which nothing reads: they
// would only crowd out the cookies the user can use.
void DropUnreadCookies();

// Sets the cookie when it fits (and drops the unread ones); otherwise alerts the refusal, sets nothing (the
// browser keeps the cookie it has) and returns false.
bool SetCookieWithin(const std::string& name, const std::string& value,
                     std::chrono::system_clock::time_point expires, const std::string& what);

}  // namespace cookies
