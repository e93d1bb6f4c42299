// Escaping for every place user text is written: HTML, JavaScript string
// literals, HTTP header values, and form/URL encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat::http {

// & < > " ' as entities; safe in element text and in quoted attribute values.
std::string HtmlEscape(std::string_view text);

// A complete double-quoted JavaScript string literal, safe inside a <script>
// element and inside an event attribute once HTML-escaped: quotes, backslash,
// control characters, < > & / and U+2028/U+2029 become escapes. Invalid UTF-8
// bytes become U+FFFD.
std::string JsString(std::string_view text);

// The text with CR, LF and other control characters (tab excepted) removed,
// so it cannot end or split a header line.
std::string HeaderSafe(std::string_view value);

// application/x-www-form-urlencoded: letters, digits and -._~ kept, space as
// '+', everything else %XX. Also safe as a cookie name or value.
std::string FormEncode(std::string_view text);

// Reverse of FormEncode ('+' is a space). Nullopt on a malformed %-escape.
// The bytes are left as they decode (cookies of old may be Windows-1252).
std::optional<std::string> FormDecode(std::string_view text);

// The text with each byte that begins no valid UTF-8 sequence replaced by
// U+FFFD: posted values go on into pages and JSON replies, which carry UTF-8.
std::string ValidUtf8(std::string text);

// Percent-encoding for one path segment or a query value (space as %20).
std::string UrlEncode(std::string_view text);

// Strict %XX decoding with '+' left as it is (paths). Nullopt on a malformed
// escape or an encoded NUL.
std::optional<std::string> PercentDecode(std::string_view text);

// Content-Disposition value for a download: "attachment" or "inline", an
// ASCII fallback filename="..." and, for other names, filename*=UTF-8''...
std::string ContentDisposition(std::string_view fileName, bool asAttachment);

}  // namespace plat::http
