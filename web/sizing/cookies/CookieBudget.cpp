#include "web/sizing/cookies/CookieBudget.h"

#include <set>

#include "platform/http/Cookies.h"
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/cookies/CookieText.h"
#include "web/sizing/saved/SavedSizing.h"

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

// The cookies of the application that the budget counts. The "Orvixsave"
// cookies of earlier versions are read by nothing: every write drops them.
enum class Kind { None, Fluid, Preference };
Kind KindOf(const std::string& name) {
    if (name.rfind(kUserFluidCookie, 0) == 0) return Kind::Fluid;
    if (name.rfind(kPreferenceCookie, 0) == 0) return Kind::Preference;
    return Kind::None;
}

bool Unread(const std::string& name) { return name.rfind(saved::kCookiePrefix, 0) == 0; }

}  // namespace

bool CookiesUnread() {
    plat::web::WebApplication& app = plat::web::App();
    if (!app.RequestCookiesDropped()) return false;
    if (TIWUserSession* us = GetUserSession(); us && !us->CookiesUnreadTold) {
        us->CookiesUnreadTold = true;
        app.ShowMessage(kCookiesUnreadNotice);
    }
    return true;
}

std::optional<std::string> CookieRefusal(const std::string& name, const std::string& value,
                                         std::chrono::system_clock::time_point expires, const std::string& what) {
    // Written over cookies this request could not see, the browser would keep a mix.
    if (plat::web::App().RequestCookiesDropped()) return what + " cannot be saved. " + kCookiesUnreadNotice;
    if (expires <= std::chrono::system_clock::now()) return std::nullopt;
    const std::size_t own = PairBytes(name, value);
    if (own > kMaxCookieBytes)
        return what + " cannot be saved: it needs a cookie of " + std::to_string(own) +
               " bytes, more than the 4,000 a browser keeps. Please use shorter texts";

    // What the browser will hold after this reply: the request's cookies with
    // this reply's changes applied.
    plat::web::WebApplication& app = plat::web::App();
    std::set<std::string> replaced{name};
    std::size_t fluids = 0, preferences = 0;
    auto count = [&](const std::string& n, const std::string& v) {
        const Kind kind = KindOf(n);
        if (kind == Kind::Fluid) fluids += PairBytes(n, v);
        if (kind == Kind::Preference) preferences += PairBytes(n, v);
    };
    for (const plat::http::SetCookie& c : app.Pending().cookies) {
        if (!replaced.insert(c.name).second) continue;
        if (!c.expires || *c.expires > std::chrono::system_clock::now()) count(c.name, c.value);
    }
    for (const auto& [n, v] : app.RequestCookies())
        if (!replaced.count(n)) count(n, v);
    const std::size_t total = own + fluids + preferences;
    if (total > kMaxTotalBytes)
        return what + " cannot be saved: this browser's cookies for Online Orvix would need " +
               std::to_string(total) + " bytes, more than the " + std::to_string(kMaxTotalBytes) +
               " it may hold (saved fluids " + std::to_string(fluids) + " bytes, preferences and preset sizing " +
               std::to_string(preferences) + " bytes, this one " + std::to_string(own) +
               " bytes). Please delete saved fluids or use shorter names";
    return std::nullopt;
}

void DropUnreadCookies() {
    plat::web::WebApplication& app = plat::web::App();
    for (const auto& [n, v] : app.RequestCookies())
        if (Unread(n)) app.SetCookie(n, "", std::chrono::system_clock::now() - std::chrono::hours(24));
}

bool SetCookieWithin(const std::string& name, const std::string& value, std::chrono::system_clock::time_point expires,
                     const std::string& what) {
    if (std::optional<std::string> refusal = CookieRefusal(name, value, expires, what)) {
        plat::web::App().ShowMessage(*refusal);
        return false;
    }
    plat::web::App().SetCookie(name, value, expires);
    DropUnreadCookies();
    return true;
}

}  // namespace cookies
