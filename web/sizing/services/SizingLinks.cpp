// Links of the sizing page: the maker's, its divisions' and sister brands'
// sites, and the documents of the current valve (cut sheet, failure Cvs).
#include "platform/http/Escape.h"
#include "platform/web/WebApplication.h"
#include "web/documents/DocumentOutput.h"
#include "web/links/OutsideLinks.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"

using plat::web::App;
using plat::web::Control;

namespace {

// The product documents open taller than the sizing documents.
constexpr const char* kProductDocumentWindow =
    "toolbar=no,status=no,menubar=yes,scrollbars=yes,resizable=yes,location=no,directories=no,width=600,height=780";

}  // namespace

void Ttalvernform::TalvernvalveHome1Click(Control&) { RedirectToSite(Sites().maker); }
void Ttalvernform::CutsheetMenuitemClick(Control&) {
    const std::string& url = US().CutsheetURL;
    if (url.empty()) return;  // no cut sheet for this valve, or its site is not set
    OpenDocumentWindow(url, "CutSheet_Report", kProductDocumentWindow);
}

void Ttalvernform::FailureCvsMenuitemClick(Control&) {
    const std::string& file = US().FailCv;
    if (file.empty()) return;
    OpenDocumentWindow(App().FilesURL() + plat::http::UrlEncode(file), "FailCv_Report", kProductDocumentWindow);
}
