#include "web/sizing/cookies/CookieBudget.h"

#include <set>

#include "platform/http/Cookies.h"
#include "platform/web/WebApplication.h"
#include "web/sizing/cookies/CookieText.h"

namespace cookies {

namespace {

// "name=value" as the Cookie header carries it, and the "; " between pairs.
std::size_t PairBytes(const std::string& name, const std::string& value) {
    plat::http::SetCookie c;
    c.name = name;
    c.value = value;
    const std::string line = plat::http::FormatSetCookie(c);
    return line.substr(0, line.find(';')).size() + 2;
}

bool Ours(const std::string& name) {
    for (std::string_view prefix : {kPreferenceCookie, kUserFluidCookie, std::string_view("Orvixsave")})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

std::optional<std::string> CookieRefusal(const std::string& name, const std::string& value,
                                         std::chrono::system_clock::time_point expires, const std::string& what) {
    if (expires <= std::chrono::system_clock::now()) return std::nullopt;
    const std::size_t own = PairBytes(name, value);
    if (own > kMaxCookieBytes)
        return what + " cannot be saved: it needs a cookie of " + std::to_string(own) +
               " bytes, more than the 4,000 a browser keeps. Please use shorter texts";

    // What the browser will hold after this reply: the request's cookies with
    // this reply's changes applied.
    plat::web::WebApplication& app = plat::web::App();
    std::set<std::string> replaced{name};
    std::size_t total = own;
    for (const plat::http::SetCookie& c : app.Pending().cookies) {
        if (!replaced.insert(c.name).second) continue;
        if (Ours(c.name) && (!c.expires || *c.expires > std::chrono::system_clock::now()))
            total += PairBytes(c.name, c.value);
    }
    for (const auto& [n, v] : app.RequestCookies())
        if (Ours(n) && !replaced.count(n)) total += PairBytes(n, v);
    if (total > kMaxTotalBytes)
        return what + " cannot be saved: this browser's cookies for Online Orvix would need " +
               std::to_string(total) + " bytes, more than the " + std::to_string(kMaxTotalBytes) +
               " it may hold. Please delete saved fluids or use shorter names";
    return std::nullopt;
}

bool SetCookieWithin(const std::string& name, const std::string& value, std::chrono::system_clock::time_point expires,
                     const std::string& what) {
    if (std::optional<std::string> refusal = CookieRefusal(name, value, expires, what)) {
        plat::web::App().ShowMessage(*refusal);
        return false;
    }
    plat::web::App().SetCookie(name, value, expires);
    return true;
}

}  // namespace cookies
