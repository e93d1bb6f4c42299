// The recalculation pass: entry, dispatch by valve family, the common tail, and
// the commit of the sliding-gate and globe pass to the page.
#include <cstdio>

#include "engine/CalcHelpers.h"
#include "engine/EngineSession.h"
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/talvern.h"
#include "web/talvernRecalcPass.h"

namespace {

using plat::web::Control;

class TPageSource : public recalc::IControlSource {
public:
    explicit TPageSource(Ttalvernform& page) : page_(page) {}
    std::string Text(std::string_view name) const override { return page_.C(name).Text(); }
    bool Checked(std::string_view name) const override { return page_.C(name).Checked(); }
    bool Visible(std::string_view name) const override { return page_.C(name).Visible(); }
    int ItemIndex(std::string_view name) const override { return page_.C(name).ItemIndex(); }
    std::vector<std::string> Items(std::string_view name) const override { return page_.C(name).Items(); }

private:
    Ttalvernform& page_;
};

std::string ColorText(int bgr) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return buf;
}

class TPageSink : public recalc::IControlSink {
public:
    explicit TPageSink(Ttalvernform& page) : page_(page) {}

    void Apply(const std::string& name, const recalc::TControlChange& ch) override {
        Control& c = page_.C(name);
        if (ch.items) c.SetItems(*ch.items);
        if (ch.itemIndex) c.SetItemIndex(*ch.itemIndex);
        if (ch.text) c.SetText(*ch.text);
        if (ch.caption) c.SetCaption(*ch.caption);
        if (ch.visible) c.SetVisible(*ch.visible);
        if (ch.enabled) c.SetEnabled(*ch.enabled);
        if (ch.checked) c.SetChecked(*ch.checked);
    }

    void ApplyCell(const std::string& grid, int col, int row, const recalc::TCellChange& ch) override {
        Control& g = page_.C(grid);
        if (ch.text) g.SetCell(col, row, *ch.text);
        if (ch.color) g.SetCellColor(col, row, ColorText(*ch.color));
        if (ch.fontColor) g.SetCellFontColor(col, row, *ch.fontColor);
        if (ch.align)
            g.SetCellAlignment(col, row,
                               *ch.align == recalc::TCellAlign::Right ? plat::web::Align::Right : plat::web::Align::Left);
        if (ch.visible) g.SetCellVisible(col, row, *ch.visible);
        if (ch.width) g.SetColWidth(col, *ch.width);
    }

private:
    Ttalvernform& page_;
};

class TPageTrims : public recalc::ITrimLists {
public:
    explicit TPageTrims(Ttalvernform& page) : page_(page) {}
    void populateSize() override { page_.populateSize(); }
    std::vector<std::string> ValidCvlist(const std::string& sizeText) override {
        return page_.ValidCvlist(sizeText, TrimTable()).AsStrings();
    }
    plat::table::Table& TrimTable() override {
        if (!page_.TrimTable) throw plat::table::TableError("No trim table chosen");
        return *page_.TrimTable;
    }
    float SelectedValveSize() const override { return page_.SelectedValveSize; }

private:
    Ttalvernform& page_;
};

}  // namespace

void Ttalvernform::updatedisplay() {
    TIWUserSession& us = US();
    // The engine reads this session's values, whoever installed (or not) a provider.
    EngineSessionScope engine(us);
    CvCalc.Prf = 0.766;
    C("IWButton3").SetVisible(false);
    bool regulator = us.ValveID == 4;
    C("AbsolutePressureEntry1").SetVisible(!regulator);
    C("Multicasemenu1").SetVisible(!regulator);

    switch (us.ValveID) {
    case 1: UpdateSizing(recalc::SlidingGateTab); break;
    case 2: UpdateSizing(recalc::GlobeTab); break;
    case 4: UpdateRegulator(); break;
    case 3: UpdateTessel(); break;
    default: break;
    }

    GetFailCvFile(CvCalc.Style, us.Identity, us.FailCv);
    Control& failure = C("FailureCvsMenuitem");
    failure.SetVisible(true);
    failure.SetEnabled(!us.FailCv.empty());
    failure.SetCaption(us.FailCv.empty() ? "Failure Cvs (Unavailable)" : "Failure Cvs");
    GetCutsheetURL(CvCalc.Style, us.CutsheetURL);
    C("CutsheetMenuitem").SetVisible(!us.CutsheetURL.empty());
}

// Runs the pass on scratch copies and commits only a pass that went through: a
// conversion or engine error leaves the page, the calculator, the kept results
// and the session as they were, and reaches the user as the request's alert.
void Ttalvernform::UpdateSizing(const recalc::TTabControls& tab) {
    TPageSource source(*this);
    TPageSink sink(*this);
    TPageTrims trims(*this);
    recalc::TUnitLists units{PressureUnitList.AsStrings(), LiquidFlowUnitList.AsStrings(),
                             GasFlowUnitList.AsStrings(), SteamFlowUnitList.AsStrings()};
    // The trim table follows the characteristic radio (populateSize reads it).
    CvCalc.linTaper = C(tab.LinRB).Checked();
    std::vector<std::string> alerts =
        recalc::RunSizingPass(tab, source, sink, US(), trims, units, CvCalc, static_cast<TKeptResults&>(*this));
    for (const std::string& alert : alerts) plat::web::App().ShowMessage(alert);
}
