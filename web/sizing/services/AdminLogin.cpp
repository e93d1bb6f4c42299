// Administrator login: the access code reveals the button that enables the
// advanced tools.
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/web/WebApplication.h"
#include "web/sizing/SizingPage.h"

using plat::web::App;
using plat::web::Control;

namespace {

constexpr const char* kDefaultAdminCode = "Tovamel7";

// ORVIX_ADMIN_CODE; unset: the system's code. Set but empty: no code is right.
std::string AdminCode() {
    const char* v = std::getenv("ORVIX_ADMIN_CODE");
    return v ? std::string(v) : std::string(kDefaultAdminCode);
}

// Exact comparison whose time depends on the code's length only, not on how
// much of the typed text matches.
bool IsAdminCode(std::string_view typed, std::string_view code) {
    if (code.empty()) return false;
    unsigned diff = typed.size() != code.size() ? 1u : 0u;
    for (std::size_t i = 0; i < code.size(); ++i) {
        unsigned char t = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0;
        diff |= t ^ static_cast<unsigned char>(code[i]);
    }
    return diff == 0;
}

}  // namespace

void Ttalvernform::Adminlogin1Click(Control&) { C("loginedit").SetVisible(true); }

void Ttalvernform::logineditAsyncKeyDown(Control&) {
    const std::string which = App().EventParam("Which");
    int key = 0;
    auto [end, ec] = std::from_chars(which.data(), which.data() + which.size(), key);
    if (ec != std::errc() || end != which.data() + which.size() || key != 13) return;

    Control& edit = C("loginedit");
    const bool right = IsAdminCode(edit.Text(), AdminCode());
    // The typed text is neither kept nor rendered again.
    edit.SetText(edit.Def().text);
    if (right)
        C("AdminButton").SetVisible(true);
    else
        App().ShowMessage("Invalid password");
    // The menu needs no refresh of its own: the reply carries every changed item.
    // Two passes, as the system has always run here: the second works on the
    // lists and entries the first refilled or corrected and shows its alerts
    // (and a regulator's flow-data window) again; one pass would change what
    // the user sees.
    updatedisplay();
    updatedisplay();
    edit.SetVisible(false);
}

void Ttalvernform::AdminButtonClick(Control&) {
    C("AdminButton").SetVisible(false);
    C("Advancedtools1").SetVisible(true);
    C("AutoloadAdvancedtools1").SetVisible(true);
}
