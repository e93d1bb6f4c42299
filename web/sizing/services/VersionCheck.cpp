// Version check against the update server, the installer download and the
// version shown by About > Version. No request waits for the update server:
// renders take the answer kept, the menu's fresh check is polled by a timer.
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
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
// What File > "Check for update" says when the update server sent no reply.
constexpr const char* UpdateServerSilentText = "The update server did not answer.";
// ... and when its answer holds no version.
constexpr const char* UpdateServerNoVersionText =
    "The update server's answer is not a version number, so no update could be looked for.";

std::string UpdateServerErrorText(int status) {
    return "The update server answered with an error (HTTP status " + std::to_string(status) +
           "), so no update could be looked for.";
}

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
    // A failure leaves the menus as they were; only the menu's own check speaks of it.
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
        if (sender && sender->GetKind() == plat::web::Kind::MenuItem) {
            // The menu asks afresh off the request; the timer shows the answer
            // when it comes. A click while a check runs waits for that one.
            if (!UpdateCheck) UpdateCheck = TUpdateCheck{url, KeptVersion().Refresh(url, fetch)};
            C("UpdateCheckTimer").SetEnabled(true);
            return;
        }
        // A render takes what is kept.
        if (std::optional<plat::http::GetResult> reply = KeptVersion().Kept(url, fetch))
            ShowVersionAnswer(*reply, /*fromMenu=*/false);
    } catch (...) {
    }
}

void Ttalvernform::ShowVersionAnswer(const plat::http::GetResult& reply, bool fromMenu) {
    // A render stays silent on a failure; the user who asked is told in words.
    if (!reply.Ok()) {
        // A 2xx status fails only on its body (too large to be a version).
        const bool ok = reply.status >= 200 && reply.status <= 299;
        if (fromMenu) App().ShowMessage(ok ? UpdateServerNoVersionText : UpdateServerErrorText(reply.status));
        return;
    }
    UpdateReply = reply.body;
    const std::string& version = US().Version;
    std::optional<float> latest = VersionNumber(UpdateReply);
    std::optional<float> current = VersionNumber(version);
    if (!latest) {
        if (fromMenu) App().ShowMessage(UpdateServerNoVersionText);
        return;
    }
    if (!current) return;
    const bool newer = *latest > *current;
    // The menu follows every answer, so the item the alert names is there with it.
    C("UpdateMenuItem1").SetVisible(newer);
    if (fromMenu)
        App().ShowMessage(newer ? "There is a new version available. Click the 'An Update is Available' button to download"
                                : "The latest version: " + version + " is installed");
}

void Ttalvernform::UpdateCheckTimerAsyncTimer(Control& timer) {
    try {
        if (!UpdateCheck) {
            timer.SetEnabled(false);
            return;
        }
        std::optional<plat::http::GetResult> reply = KeptVersion().Answer(UpdateCheck->ticket, UpdateCheck->url);
        if (!reply) return;  // still running: the next tick looks again
        timer.SetEnabled(false);
        UpdateCheck.reset();
        // No reply at all is worth a word, as the user asked and waited.
        if (reply->status == 0) {
            App().ShowMessage(UpdateServerSilentText);
            return;
        }
        ShowVersionAnswer(*reply, /*fromMenu=*/true);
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
