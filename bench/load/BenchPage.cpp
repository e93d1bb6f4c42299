#include "BenchPage.h"

#include "platform/web/WebApplication.h"

#include <boost/json.hpp>

#include <string>

namespace bench {

namespace json = boost::json;

namespace {
const char* const kTabs[] = {"", "Globe", "TZK", "Mk"};
constexpr int kEdits = 20, kCombos = 15, kRadios = 20, kChecks = 10, kLabels = 21;

std::string Name(const char* prefix, const char* kind, int i) { return std::string(prefix) + kind + std::to_string(i); }
}  // namespace

void RegisterBenchLayout() {
    json::array controls;
    auto add = [&](json::object o) { controls.push_back(std::move(o)); };
    add({{"name", "MainMenu"}, {"kind", "menubar"}, {"width", 1344}, {"height", 33}});
    for (int m = 0; m < 10; ++m) {
        add({{"name", "Menu" + std::to_string(m)}, {"kind", "menuitem"}, {"parent", "MainMenu"}, {"caption", "Menu " + std::to_string(m)}});
        for (int k = 0; k < 3; ++k)
            add({{"name", "Menu" + std::to_string(m) + "Item" + std::to_string(k)}, {"kind", "menuitem"},
                 {"parent", "Menu" + std::to_string(m)}, {"caption", "Menu item with a longer caption"}});
    }
    add({{"name", "ModelTabs"}, {"kind", "tabs"}, {"left", 200}, {"top", 176}, {"width", 1057}, {"height", 615}});
    for (const char* t : kTabs) {
        std::string page = std::string(t) + "Page";
        add({{"name", page}, {"kind", "tabpage"}, {"parent", "ModelTabs"}, {"title", page}});
        for (int i = 0; i < kEdits; ++i)
            add({{"name", Name(t, "Edit", i)}, {"kind", "edit"}, {"parent", page}, {"left", 10}, {"top", 10 + 24 * i},
                 {"width", 100}, {"height", 22}, {"text", "10"}, {"numeric", true}, {"font", {{"size", 10}}}});
        for (int i = 0; i < kCombos; ++i)
            add({{"name", Name(t, "Combo", i)}, {"kind", "combo"}, {"parent", page}, {"left", 120}, {"top", 10 + 24 * i},
                 {"width", 140}, {"height", 22}, {"items", json::array{"Sched 40"}}, {"itemIndex", 0}});
        for (int i = 0; i < kRadios; ++i)
            add({{"name", Name(t, "Radio", i)}, {"kind", "radio"}, {"parent", page}, {"left", 270}, {"top", 10 + 24 * i},
                 {"width", 100}, {"height", 20}, {"caption", "Radio caption"}, {"group", "Group" + std::to_string(i / 2)},
                 {"value", "Value" + std::to_string(i)}, {"checked", i % 2 == 0}});
        for (int i = 0; i < kChecks; ++i)
            add({{"name", Name(t, "Check", i)}, {"kind", "check"}, {"parent", page}, {"left", 380}, {"top", 10 + 24 * i},
                 {"width", 100}, {"height", 20}, {"caption", "Link Diams"}});
        for (int i = 0; i < kLabels; ++i)
            add({{"name", Name(t, "Label", i)}, {"kind", "label"}, {"parent", page}, {"left", 490}, {"top", 10 + 24 * i},
                 {"width", 200}, {"height", 20}, {"caption", "A label caption of moderate length"}});
        add({{"name", Name(t, "ResultGrid", 0)}, {"kind", "grid"}, {"parent", page}, {"left", 592}, {"top", 27},
             {"width", 432}, {"height", 537}, {"rowCount", 14}, {"colCount", 4}});
    }
    json::object layout{{"page", "BenchSizing"}, {"title", "Bench"}, {"width", 1344}, {"height", 1002},
                        {"controls", std::move(controls)}};
    plat::web::RegisterLayout("BenchSizing", json::serialize(layout));
}

BenchPage::BenchPage(plat::web::Session& session) : Page(session, "BenchSizing") {
    for (const char* t : kTabs)
        for (int i = 0; i < kEdits; ++i) Bind(Name(t, "Edit", i), plat::web::Event::AsyncKeyDown, &BenchPage::EditAsyncKeyDown);
}

// What set-up does to a sizing page: fill the lists, write the first results.
void BenchPage::OnCreate() {
    std::vector<std::string> units = {"GPM", "Liters/Min", "Liters/Hour", "lbs/hr", "kg/hr", "Cubic Meters/Hr",
                                      "Barrels/Day", "Cubic Feet/Hr", "Imperial GPM", "Cubic Feet/Min"};
    for (const char* t : kTabs) {
        for (int i = 0; i < kCombos; ++i) {
            C(Name(t, "Combo", i)).SetItems(units);
            C(Name(t, "Combo", i)).SetItemIndex(0);
        }
        plat::web::Control& grid = C(Name(t, "ResultGrid", 0));
        for (int r = 0; r < grid.RowCount(); ++r)
            for (int c = 0; c < grid.ColCount(); ++c) {
                grid.SetCell(c, r, c == 0 ? "Calculated Cv" : "12.3456");
                if (r == 0) grid.SetCellColor(c, r, "2233262");
            }
        for (int i = 0; i < 5; ++i) C(Name(t, "Label", i)).SetCaption("Result text " + std::to_string(i));
    }
    ClearDirty();
}

// Enter: a stand-in for the recalculation pass, which rewrites the result grid.
void BenchPage::EditAsyncKeyDown(plat::web::Control& sender) {
    if (plat::web::App().EventParam("Which") != "13") return;
    const std::string& v = sender.Text();
    plat::web::Control& grid = C("ResultGrid0");
    for (int r = 1; r < grid.RowCount(); ++r) grid.SetCell(1, r, v + "." + std::to_string(r));
    C("Label0").SetCaption("Cv " + v);
}

}  // namespace bench
