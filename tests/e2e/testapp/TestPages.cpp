#include "TestPages.h"

#include "platform/web/Embedded.h"
#include "platform/web/Jpeg.h"
#include "platform/web/Session.h"
#include "platform/web/WebApplication.h"

#include <charconv>
#include <stdexcept>

std::span<const plat::web::EmbeddedFile> OrvixTestLayouts();

namespace testapp {

using plat::web::App;
using plat::web::Control;
using plat::web::Event;

namespace {

std::shared_ptr<const std::string> SamplePicture() {
    static const auto picture = [] {
        const int w = 64, h = 32;
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
                p[0] = static_cast<std::uint8_t>(x * 4);
                p[1] = static_cast<std::uint8_t>(y * 8);
                p[2] = 0x80;
            }
        return std::make_shared<const std::string>(plat::web::EncodeJpeg(rgb, w, h, 90));
    }();
    return picture;
}

}  // namespace

TestController::TestController() {
    settings.appName = "OrvixTestApp";
    settings.appTitle = "orvixtestapp";
    settings.filesDir = ORVIX_TESTAPP_FILES;
    settings.appPath = ORVIX_TESTAPP_FILES;
}

void TestController::OnNewSession(plat::web::Session& session) {
    session.SetData(std::make_unique<TestSessionData>());
}

void TestController::OnCloseSession(plat::web::Session&) {
    ++closed;
    if (plat::web::CurrentSession()) closeSawSession = true;
}

void RegisterTestLayouts() {
    for (const auto& f : OrvixTestLayouts()) plat::web::RegisterLayout(std::string(f.name), std::string(f.text));
}

std::unique_ptr<plat::web::Application> MakeTestApplication(plat::web::Application::NowFn now) {
    RegisterTestLayouts();
    return std::make_unique<plat::web::Application>(std::make_unique<TestController>(),
                                                    plat::web::Application::MainPage<TestPage>(), std::move(now));
}

TestPage::TestPage(plat::web::Session& session) : Page(session, "TestPage") {
    Bind("Flowedit", Event::AsyncKeyDown, &TestPage::FloweditAsyncKeyDown);
    Bind("NameEdit", Event::AsyncKeyDown, &TestPage::NameEditAsyncKeyDown);
    Bind("UnitCombo", Event::AsyncChange, &TestPage::UnitComboAsyncChange);
    Bind("LinkCheck", Event::AsyncChange, &TestPage::LinkCheckAsyncChange);
    for (const char* radio : {"CvRB", "FlowRB", "GlobeCvRB", "GlobeFlowRB"}) Bind(radio, Event::Click, &TestPage::RadioClick);
    Bind("Tabs", Event::AsyncChange, &TestPage::TabsAsyncChange);
    Bind("AlertsButton", Event::AsyncClick, &TestPage::AlertsButtonAsyncClick);
    Bind("SubmitButton", Event::Click, &TestPage::SubmitButtonClick);
    Bind("CookieButton", Event::AsyncClick, &TestPage::CookieButtonAsyncClick);
    Bind("ReadCookieButton", Event::AsyncClick, &TestPage::ReadCookieButtonAsyncClick);
    Bind("UploadButton", Event::Click, &TestPage::UploadButtonClick);
    Bind("DownloadButton", Event::Click, &TestPage::DownloadButtonClick);
    Bind("ThrowButton", Event::AsyncClick, &TestPage::ThrowButtonAsyncClick);
    Bind("EndButton", Event::AsyncClick, &TestPage::EndButtonAsyncClick);
    Bind("TimerButton", Event::AsyncClick, &TestPage::TimerButtonAsyncClick);
    Bind("Ticker", Event::AsyncTimer, &TestPage::TickerAsyncTimer);
    Bind("OpenSecond", Event::Click, &TestPage::OpenSecondClick);
    Bind("HelloItem", Event::Click, &TestPage::HelloItemClick);
    Bind("DeepItem", Event::Click, &TestPage::HelloItemClick);
    Bind("LinkLabel", Event::AsyncClick, &TestPage::LinkLabelAsyncClick);
    Bind("HomeButton", Event::Click, &TestPage::HomeButtonClick);
}

void TestPage::OnCreate() {
    C("Picture").SetPictureData(SamplePicture());
    Control& grid = C("ResultGrid");
    for (int col = 0; col < 2; ++col) {
        grid.SetCellColor(col, 0, "2233262");
        grid.SetCellFontColor(col, 0, "#FFFFFF");
        grid.SetCellBold(col, 0, true);
    }
    grid.SetCellAlignment(1, 1, plat::web::Align::Right);
}

void TestPage::OnRender() { C("Renders").SetCaption(std::to_string(++renders_)); }

// Enter doubles the flow into the result label and grid; other keys change nothing.
void TestPage::FloweditAsyncKeyDown(Control& sender) {
    if (App().EventParam("Which") != "13") return;
    double flow = 0;
    const std::string& text = sender.Text();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), flow);
    if (ec != std::errc() || end != text.data() + text.size()) throw std::runtime_error("Not a number: " + text);
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, flow * 2);
    std::string doubled(buf, r.ptr);
    C("Result").SetCaption(doubled);
    C("ResultGrid").SetCell(1, 1, doubled);
}

void TestPage::NameEditAsyncKeyDown(Control& sender) {
    if (App().EventParam("Which") == "13") C("Echo").SetCaption(sender.Text());
}

void TestPage::UnitComboAsyncChange(Control& sender) { C("Status").SetCaption("unit: " + sender.Text()); }

void TestPage::LinkCheckAsyncChange(Control& sender) {
    C("Status").SetCaption(sender.Checked() ? "linked" : "unlinked");
}

void TestPage::RadioClick(Control& sender) { C("Status").SetCaption("radio: " + sender.Name()); }

void TestPage::TabsAsyncChange(Control& sender) {
    C("Status").SetCaption("tab: " + std::to_string(sender.ActivePage()));
}

void TestPage::AlertsButtonAsyncClick(Control&) {
    App().ShowMessage("first");
    App().ShowMessage("second");
}

void TestPage::SubmitButtonClick(Control&) {
    C("Counter").SetCaption(std::to_string(++submits_));
    C("Echo").SetCaption(C("NameEdit").Text());
    App().ShowMessage("submitted " + std::to_string(submits_));
}

void TestPage::CookieButtonAsyncClick(Control&) {
    App().SetCookie("TestCookie", C("NameEdit").Text(), std::chrono::system_clock::now() + std::chrono::hours(24));
    C("Status").SetCaption("cookie set");
}

void TestPage::ReadCookieButtonAsyncClick(Control&) {
    C("Status").SetCaption("cookie: " + App().RequestCookie("TestCookie").value_or("none"));
}

void TestPage::UploadButtonClick(Control&) {
    auto* data = GetSession().DataAs<TestSessionData>();
    const plat::http::UploadedFile* file = App().UploadedFile("Upload");
    if (!file) {
        App().ShowMessage("no file");
        return;
    }
    data->uploaded = file->data;
    data->uploadedName = file->fileName;
    C("Status").SetCaption("uploaded " + std::to_string(file->data.size()) + " bytes: " + file->fileName);
}

void TestPage::DownloadButtonClick(Control&) {
    auto* data = GetSession().DataAs<TestSessionData>();
    App().SendStream(data->uploaded.empty() ? std::string("nothing uploaded") : data->uploaded, true, "text/plain",
                     data->uploadedName.empty() ? "report.txt" : data->uploadedName);
}

void TestPage::ThrowButtonAsyncClick(Control&) {
    C("Status").SetCaption("before the failure");
    throw std::runtime_error("Failure <b>\"quoted\"</b>");
}

void TestPage::EndButtonAsyncClick(Control&) { App().TerminateAndRedirect("/Files/doc.htm"); }

void TestPage::TimerButtonAsyncClick(Control&) {
    ticks_ = 0;
    C("Ticks").SetCaption("0");
    C("Ticker").SetEnabled(true);
}

void TestPage::TickerAsyncTimer(Control& sender) {
    C("Ticks").SetCaption(std::to_string(++ticks_));
    if (ticks_ >= 3) sender.SetEnabled(false);
}

void TestPage::OpenSecondClick(Control&) {
    auto& second = GetSession().CreatePage<SecondPage>();
    GetSession().Show(second);
}

void TestPage::HelloItemClick(Control& sender) { App().ShowMessage("hello from " + sender.Name()); }

void TestPage::LinkLabelAsyncClick(Control&) {
    App().NewWindow("/Files/doc.htm", "Doc");
    App().AddToInitProc("document.title = 'script ran';");
}

void TestPage::HomeButtonClick(Control&) { App().Redirect("/Files/doc.htm"); }

SecondPage::SecondPage(plat::web::Session& session) : Page(session, "TestSecond") {}

void SecondPage::OnCreate() {
    Bind("BackButton", Event::Click, [this](Control&) {
        plat::web::Session& s = GetSession();
        s.Hide(*this);
        s.FreePage(*this);
    });
}

}  // namespace testapp
