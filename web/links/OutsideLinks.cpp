#include "web/links/OutsideLinks.h"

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

OutsideSites Sites() {
    return {Env("ORVIX_MAKER_SITE"),  Env("ORVIX_TESSEL_SITE"), Env("ORVIX_QUENZA_SITE"),
            Env("ORVIX_DOVREL_SITE"), Env("ORVIX_SORVIK_SITE"), Env("ORVIX_HARNET_SITE")};
}

std::string UpdateServer() {
    std::string host = Env("ORVIX_UPDATE_HOST");
    constexpr std::string_view scheme = "http://";
    if (host.compare(0, scheme.size(), scheme) == 0) host.erase(0, scheme.size());
    if (host.empty()) return {};
    return std::string(scheme) + host;
}

void OpenSiteWindow(const std::string& site, const std::string& path, const std::string& windowName) {
    if (site.empty()) return;
    plat::web::App().NewWindow(site + path, windowName);
}

void RedirectToSite(const std::string& site) {
    if (site.empty()) return;
    plat::web::App().Redirect(site + "/");
}

void TOutsideLinks::HomeImageClick(Control&) { RedirectToSite(Sites().maker); }
void TOutsideLinks::IWLabel19AsyncClick(Control&) { OpenSiteWindow(Sites().maker, "/sitemap", "Sitemap"); }
void TOutsideLinks::PrivacyAsyncClick(Control&) { OpenSiteWindow(Sites().maker, "/support/privacy-policy", "privacy"); }
void TOutsideLinks::SupportImageClick(Control&) { OpenSiteWindow(Sites().maker, "/support/help-desk", "Support"); }
void TOutsideLinks::DovrelAsyncClick(Control&) { OpenSiteWindow(Sites().dovrel, "/", "Sitemap"); }
void TOutsideLinks::SorvikAsyncClick(Control&) { OpenSiteWindow(Sites().sorvik, "/", "Sitemap"); }
void TOutsideLinks::HarnetAsyncClick(Control&) { OpenSiteWindow(Sites().harnet, "/", "Sitemap"); }
void TOutsideLinks::TessellinkAsyncClick(Control&) { OpenSiteWindow(Sites().tessel, "/", "Support"); }
void TOutsideLinks::QuenzaAsyncClick(Control&) { OpenSiteWindow(Sites().quenza, "/", "Support"); }
