// The Cookie request header and Set-Cookie reply lines. Names and values are
// form-encoded when written and form-decoded when read, so any text survives
// and nothing in it can break the header.
#pragma once

#include "platform/http/Forms.h"
#include "platform/http/Message.h"

#include <chrono>
#include <string>
#include <string_view>

namespace plat::http {

// "a=1; b=x%3By": pairs in order; a pair whose name or value does not decode
// is kept raw, a piece without '=' is skipped.
NameValues ParseCookieHeader(std::string_view header);

// The value of one Set-Cookie header.
std::string FormatSetCookie(const SetCookie& cookie);

// IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string HttpDate(std::chrono::system_clock::time_point when);

}  // namespace plat::http
