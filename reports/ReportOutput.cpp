#include "reports/ReportOutput.h"

#include <filesystem>
#include <mutex>
#include <random>

#include "platform/http/Escape.h"
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"

namespace reports {

int DrawDocumentNumber() {
    static std::mutex lock;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    return std::uniform_int_distribution<int>(0, 9999)(generator);
}

std::string DocumentFileName(const TDocumentKind& kind, int number) {
    return std::string(kind.Prefix) + std::to_string(number) + ".pdf";
}

std::string NewWindowCall(std::string_view url, std::string_view windowName) {
    using plat::http::JsString;
    return "NewWindow(" + JsString(url) + ", " + JsString(windowName) + "," + JsString(ReportWindowOptions) + ");";
}

plat::report::TRavePage& SelectReportPage(TIWUserSession& us, std::string_view reportName) {
    us.RvProject1.SelectReport(reportName);
    return us.RvProject1.FindPage(std::string(reportName) + ".Page1");
}

void ShowLetterhead(plat::report::TRavePage& page, int identity) {
    page.FindPicture("TesselLH").Visible = identity == 1;
    page.FindPicture("QuenzaLH").Visible = identity == 2;
    page.FindPicture("TalvernLH").Visible = identity != 1 && identity != 2;
}

void ShowPreparer(plat::report::TRavePage& page, const std::string& name, const std::string& tag) {
    page.FindText("Userlabel").Text = name.empty() ? "" : "Prepared By: " + name;
    page.FindText("Taglabel").Text = tag.empty() ? "" : "Tag No.: " + tag;
}

void OpenDocumentWindow(const TDocumentKind& kind, const std::string& fileName) {
    plat::web::WebApplication& app = plat::web::App();
    app.AddToInitProc(NewWindowCall(app.UserCacheURL() + fileName, kind.WindowName));
}

bool OutputProjectReport(TIWUserSession& us, std::string_view reportName, const TDocumentKind& kind, int number) {
    const std::string fileName = DocumentFileName(kind, number);
    try {
        const std::filesystem::path folder = plat::web::App().UserCacheDir();
        std::filesystem::create_directories(folder);
        us.RvProject1.ExecuteReport(reportName, (folder / fileName).string(), us.RvRenderPDF1);
    } catch (...) {
        return false;
    }
    OpenDocumentWindow(kind, fileName);
    return true;
}

}  // namespace reports
