#include "platform/http/Cookies.h"

#include "platform/http/Escape.h"
#include "platform/http/HeaderText.h"

#include <cstdio>
#include <ctime>

namespace plat::http {

namespace {

// Attribute values come from code, but must still not end the attribute.
std::string AttributeSafe(std::string_view text) {
    std::string out;
    for (char c : HeaderSafe(text))
        if (c != ';' && c != ',') out += c;
    return out;
}

}  // namespace

NameValues ParseCookieHeader(std::string_view header) {
    NameValues cookies;
    while (!header.empty()) {
        std::size_t semi = header.find(';');
        std::string_view piece = Trim(header.substr(0, semi));
        header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
        std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view rawName = Trim(piece.substr(0, eq));
        std::string_view rawValue = Trim(piece.substr(eq + 1));
        if (rawName.empty()) continue;
        if (rawValue.size() >= 2 && rawValue.front() == '"' && rawValue.back() == '"')
            rawValue = rawValue.substr(1, rawValue.size() - 2);
        auto name = FormDecode(rawName);
        auto value = FormDecode(rawValue);
        cookies.emplace_back(name ? std::move(*name) : std::string(rawName),
                             value ? std::move(*value) : std::string(rawValue));
    }
    return cookies;
}

std::string FormatSetCookie(const SetCookie& cookie) {
    std::string out = FormEncode(cookie.name) + "=" + FormEncode(cookie.value);
    std::string path = AttributeSafe(cookie.path);
    if (!path.empty()) out += "; Path=" + path;
    std::string domain = AttributeSafe(cookie.domain);
    if (!domain.empty()) out += "; Domain=" + domain;
    if (cookie.expires) out += "; Expires=" + HttpDate(*cookie.expires);
    if (cookie.secure) out += "; Secure";
    if (cookie.httpOnly) out += "; HttpOnly";
    return out;
}

std::string HttpDate(std::chrono::system_clock::time_point when) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace plat::http
