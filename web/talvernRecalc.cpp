// The recalculation pass: entry, dispatch by valve family, the common tail, and
// the commit of the sliding-gate and globe pass to the page.
#include "engine/CalcHelpers.h"
#include "engine/EngineSession.h"
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/talvern.h"
#include "web/talvernRecalcPass.h"
#include "web/talvernRecalcView.h"

namespace {

using plat::web::Control;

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
    // Leaving "Enhanced MNM" ends its run.
    if (Run == TRunKind::MinNormMax && !us.EnhancedMNM) EndRun();
}

// Runs the pass on scratch copies and commits only a pass that went through: a
// conversion or engine error leaves the page, the calculator, the kept results
// and the session as they were, and reaches the user as the request's alert.
void Ttalvernform::UpdateSizing(const recalc::TTabControls& tab) {
    TFormSource source(*this);
    TFormSink sink(*this);
    TPageTrims trims(*this);
    recalc::TUnitLists units{PressureUnitList.AsStrings(), LiquidFlowUnitList.AsStrings(),
                             GasFlowUnitList.AsStrings(), SteamFlowUnitList.AsStrings()};
    // The trim table follows the characteristic radio (populateSize reads it).
    CvCalc.linTaper = C(tab.LinRB).Checked();
    std::vector<std::string> alerts =
        recalc::RunSizingPass(tab, source, sink, US(), trims, units, CvCalc, static_cast<TKeptResults&>(*this));
    for (const std::string& alert : alerts) plat::web::App().ShowMessage(alert);
}
