// Addresses of the maker's, its divisions' and its sister brands' sites and of
// the update server. They are settings of the installation (environment
// variables, read at each use); an empty one opens or sends nothing.
#pragma once

#include <string>

#include "platform/web/Page.h"

struct OutsideSites {
    std::string maker;      // ORVIX_MAKER_SITE, e.g. "http://www.example.com"
    std::string tessel;     // ORVIX_TESSEL_SITE
    std::string quenza;     // ORVIX_QUENZA_SITE
    std::string dovrel;     // ORVIX_DOVREL_SITE
    std::string sorvik;     // ORVIX_SORVIK_SITE
    std::string harnet;     // ORVIX_HARNET_SITE
};

OutsideSites Sites();

// "http://" and ORVIX_UPDATE_HOST (host[:port]; an "http://" prefix is also
// taken), no trailing slash; empty when the setting is empty.
std::string UpdateServer();

// A window (or, for Redirect, the current one) on site + path; nothing when the
// site is not configured.
void OpenSiteWindow(const std::string& site, const std::string& path, const std::string& windowName);
void RedirectToSite(const std::string& site);

// The handlers of the outside links that the landing and the sizing page both
// carry (same control names on either page). A page derives from this and calls
// BindOutsideLinks.
class TOutsideLinks {
public:
    using Control = plat::web::Control;

    void HomeImageClick(Control& sender);
    void IWLabel19AsyncClick(Control& sender);
    void PrivacyAsyncClick(Control& sender);
    void SupportImageClick(Control& sender);
    void DovrelAsyncClick(Control& sender);
    void SorvikAsyncClick(Control& sender);
    void HarnetAsyncClick(Control& sender);
    void TessellinkAsyncClick(Control& sender);
    void QuenzaAsyncClick(Control& sender);
};

template <class P>
void BindOutsideLinks(P& page) {
    using plat::web::Event;
    page.template Bind<P>("HomeImage", Event::Click, &P::HomeImageClick);
    page.template Bind<P>("IWLabel19", Event::AsyncClick, &P::IWLabel19AsyncClick);
    page.template Bind<P>("Privacy", Event::AsyncClick, &P::PrivacyAsyncClick);
    page.template Bind<P>("SupportImage", Event::Click, &P::SupportImageClick);
    page.template Bind<P>("Dovrel", Event::AsyncClick, &P::DovrelAsyncClick);
    page.template Bind<P>("Sorvik", Event::AsyncClick, &P::SorvikAsyncClick);
    page.template Bind<P>("Harnet", Event::AsyncClick, &P::HarnetAsyncClick);
    page.template Bind<P>("Tessellink", Event::AsyncClick, &P::TessellinkAsyncClick);
    page.template Bind<P>("Quenza", Event::AsyncClick, &P::QuenzaAsyncClick);
}
