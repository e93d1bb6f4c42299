// Links of the sizing page: the maker's, its divisions' and sister brands'
// sites, and the documents of the current valve (cut sheet, failure Cvs).
#include "platform/http/Escape.h"
#include "platform/web/WebApplication.h"
#include "web/links/OutsideLinks.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"

using plat::http::JsString;
using plat::web::App;
using plat::web::Control;

namespace {

constexpr const char* kDocumentWindowFeatures =
    "toolbar=no,status=no,menubar=yes,scrollbars=yes,resizable=yes,location=no,directories=no,width=600,height=780";

// A document opens through the page script NewWindow, called by a start-up script.
void OpenDocumentWindow(const std::string& address, const std::string& windowName) {
    App().AddToInitProc("NewWindow(" + JsString(address) + ", " + JsString(windowName) + "," +
                        JsString(kDocumentWindowFeatures) + ");");
}

}  // namespace

void Ttalvernform::TalvernvalveHome1Click(Control&) { RedirectToSite(Sites().maker); }
void Ttalvernform::HomeImageClick(Control&) { RedirectToSite(Sites().maker); }
void Ttalvernform::IWLabel19AsyncClick(Control&) { OpenSiteWindow(Sites().maker, "/sitemap", "Sitemap"); }
void Ttalvernform::PrivacyAsyncClick(Control&) {
    OpenSiteWindow(Sites().maker, "/support/privacy-policy", "privacy");
}
void Ttalvernform::SupportImageClick(Control&) { OpenSiteWindow(Sites().maker, "/support/help-desk", "Support"); }
void Ttalvernform::DovrelAsyncClick(Control&) { OpenSiteWindow(Sites().dovrel, "/", "Sitemap"); }
void Ttalvernform::SorvikAsyncClick(Control&) { OpenSiteWindow(Sites().sorvik, "/", "Sitemap"); }
void Ttalvernform::HarnetAsyncClick(Control&) { OpenSiteWindow(Sites().harnet, "/", "Sitemap"); }
void Ttalvernform::TessellinkAsyncClick(Control&) { OpenSiteWindow(Sites().tessel, "/", "Support"); }
void Ttalvernform::QuenzaAsyncClick(Control&) { OpenSiteWindow(Sites().quenza, "/", "Support"); }

void Ttalvernform::CutsheetMenuitemClick(Control&) {
    const std::string& url = US().CutsheetURL;
    if (url.empty()) return;  // no cut sheet for this valve, or its site is not set
    OpenDocumentWindow(url, "CutSheet_Report");
}

void Ttalvernform::FailureCvsMenuitemClick(Control&) {
    const std::string& file = US().FailCv;
    if (file.empty()) return;
    OpenDocumentWindow(App().FilesURL() + plat::http::UrlEncode(file), "FailCv_Report");
}
