// The framework's test page: every control kind, a handler for each kind of
// event and reply. Shared by the unit tests, the browser tests and the bench.
#pragma once

#include "platform/web/Application.h"
#include "platform/web/Page.h"

#include <memory>
#include <string>

namespace testapp {

class TestController : public plat::web::ServerController {
public:
    TestController();
    void OnNewSession(plat::web::Session& session) override;
    void OnCloseSession(plat::web::Session& session) override;
    int closed = 0;            // sessions closed so far
    bool closeSawSession = false;  // a close ran with a current session (must not)
};

// Per-session data of the test app.
struct TestSessionData : plat::web::SessionData {
    std::string uploaded;      // bytes of the last upload
    std::string uploadedName;
};

class TestPage : public plat::web::Page {
public:
    explicit TestPage(plat::web::Session& session);
    void OnCreate() override;
    void OnRender() override;

private:
    void FloweditAsyncKeyDown(plat::web::Control& sender);
    void NameEditAsyncKeyDown(plat::web::Control& sender);
    void UnitComboAsyncChange(plat::web::Control& sender);
    void LinkCheckAsyncChange(plat::web::Control& sender);
    void RadioClick(plat::web::Control& sender);
    void TabsAsyncChange(plat::web::Control& sender);
    void AlertsButtonAsyncClick(plat::web::Control& sender);
    void SubmitButtonClick(plat::web::Control& sender);
    void CookieButtonAsyncClick(plat::web::Control& sender);
    void ReadCookieButtonAsyncClick(plat::web::Control& sender);
    void UploadButtonClick(plat::web::Control& sender);
    void DownloadButtonClick(plat::web::Control& sender);
    void ThrowButtonAsyncClick(plat::web::Control& sender);
    void EndButtonAsyncClick(plat::web::Control& sender);
    void TimerButtonAsyncClick(plat::web::Control& sender);
    void TickerAsyncTimer(plat::web::Control& sender);
    void OpenSecondClick(plat::web::Control& sender);
    void HelloItemClick(plat::web::Control& sender);
    void LinkLabelAsyncClick(plat::web::Control& sender);
    void HomeButtonClick(plat::web::Control& sender);

    int renders_ = 0;
    int submits_ = 0;
    int ticks_ = 0;
};

class SecondPage : public plat::web::Page {
public:
    explicit SecondPage(plat::web::Session& session);
    void OnCreate() override;
};

// Registers the test layouts (built into the program) once.
void RegisterTestLayouts();

std::unique_ptr<plat::web::Application> MakeTestApplication(plat::web::Application::NowFn now = {});

}  // namespace testapp
