// Version check against the update server, the installer download and the
// version shown by About > Version.
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>

#include "platform/http/Client.h"
#include "platform/http/KeptAnswer.h"
#include "platform/web/WebApplication.h"
#include "web/links/OutsideLinks.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"

using plat::web::App;
using plat::web::Control;

namespace {

// The one title under which the program checks for updates.
constexpr std::string_view kCheckedTitle = "onlineorvixexe";
// One version request gives up after this.
constexpr std::chrono::milliseconds kUpdateDeadline{2000};
// The update server's answer, or its failure, serves every session this long.
constexpr std::chrono::minutes kVersionKept{10};

// Shared by all sessions: a render only reads it, so a slow update server
// never holds up a page.
plat::http::KeptAnswer& KeptVersion() {
    static plat::http::KeptAnswer kept(kVersionKept);
    return kept;
}

// A version text as a single-precision number, period as separator, blanks and
// line ends around it allowed, and the UTF-8 byte-order mark a Windows editor
// puts in front; nothing for any other text.
std::optional<float> VersionNumber(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

void Ttalvernform::Checkversion(Control* sender) {
    // Every failure of the check is silent and leaves the menus as they were.
    try {
        TIWUserSession& us = US();
        if (us.AppTitle != kCheckedTitle) {
            C("Checkforupdate1").SetVisible(false);
            return;
        }
        C("Checkforupdate1").SetVisible(true);
        const std::string server = UpdateServer();
        if (server.empty()) return;
        const std::string url = server + "/Apps/orvixver.txt";
        auto fetch = [url] { return plat::http::HttpGet(url, kUpdateDeadline); };
        const bool fromMenu = sender && sender->GetKind() == plat::web::Kind::MenuItem;
        // The menu asks afresh and waits; a render takes what is kept.
        std::optional<plat::http::GetResult> reply =
            fromMenu ? KeptVersion().Fresh(url, fetch) : KeptVersion().Kept(url, fetch);
        if (!reply || !reply->Ok()) return;
        UpdateReply = reply->body;
        std::optional<float> latest = VersionNumber(UpdateReply);
        std::optional<float> current = VersionNumber(us.Version);
        if (!latest || !current) return;

        if (*latest > *current) {
            if (fromMenu)
                App().ShowMessage(
                    "There is a new version available. Click the 'An Update is Available' button to download");
            else
                C("UpdateMenuItem1").SetVisible(true);
        } else {
            if (fromMenu)
                App().ShowMessage("The latest version: " + us.Version + " is installed");
            else
                C("UpdateMenuItem1").SetVisible(false);
        }
    } catch (...) {
    }
}

void Ttalvernform::Checkforupdate1Click(Control& sender) { Checkversion(&sender); }

void Ttalvernform::Downloadnow1Click(Control&) {
    const std::string server = UpdateServer();
    if (server.empty()) return;
    App().NewWindow(server + "/Apps/Orvixsetup.exe", "Sitemap", 1, 1, "");
}

void Ttalvernform::VersionmenuClick(Control&) { App().ShowMessage("Version: " + US().Version); }
