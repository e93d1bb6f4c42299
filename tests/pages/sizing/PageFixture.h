// A session driven in-process: the landing page, a division choice, the sizing page.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/Application.h"
#include "platform/web/TestDriver.h"
#include "web/ServerController.h"
#include "web/landing/Splash.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"

class PageTest : public ::testing::Test {
public:
    static std::vector<std::string> Visible(plat::web::Page& page, const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& n : names)
            if (page.C(n).Visible()) out.push_back(n);
        return out;
    }

protected:
    PageTest()
        : app_(std::make_unique<TIWServerController>(std::filesystem::temp_directory_path() / "orvix-page-tests" /
                                                     "OnlineOrvixEXE"),
               plat::web::Application::MainPage<TSplashForm>()),
          browser_(app_) {}

    void SetUp() override { ASSERT_EQ(browser_.Open().status, 302); }

    // Clicks a division logo (or picture) of the landing page; returns the sizing page.
    Ttalvernform& Choose(const char* control) {
        browser_.Submit(control, plat::web::Event::Click);
        auto* page = dynamic_cast<Ttalvernform*>(&browser_.ActivePage());
        if (!page) throw std::runtime_error("no sizing page after choosing a division");
        return *page;
    }
    Ttalvernform& ChooseDivision(int identity) {
        return Choose(identity == SmallFlowDivision  ? "Tessellogo"
                      : identity == SanitaryDivision ? "Quenzalogo"
                                                     : "Talvernlogo");
    }

    TIWUserSession& Session() {
        plat::web::CurrentSessionGuard guard(browser_.GetSession().get());
        return *GetUserSession();
    }

    // Runs code of a page outside a request, as a handler would see it.
    template <class F>
    auto InSession(F&& f) {
        plat::web::CurrentSessionGuard guard(browser_.GetSession().get());
        return f();
    }

    plat::web::Application app_;
    plat::web::testing::TestBrowser browser_;
};
