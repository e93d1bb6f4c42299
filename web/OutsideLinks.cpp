#include "web/OutsideLinks.h"

#include <cstdlib>

#include "platform/web/WebApplication.h"

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    std::string s = v ? v : "";
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

const OutsideSites& Sites() {
    static const OutsideSites sites{Env("ORVIX_MAKER_SITE"),  Env("ORVIX_TESSEL_SITE"), Env("ORVIX_QUENZA_SITE"),
                                    Env("ORVIX_DOVREL_SITE"), Env("ORVIX_SORVIK_SITE"), Env("ORVIX_HARNET_SITE")};
    return sites;
}

void OpenSiteWindow(const std::string& site, const std::string& path, const std::string& windowName) {
    if (site.empty()) return;
    plat::web::App().NewWindow(site + path, windowName);
}

void RedirectToSite(const std::string& site) {
    if (site.empty()) return;
    plat::web::App().Redirect(site + "/");
}
