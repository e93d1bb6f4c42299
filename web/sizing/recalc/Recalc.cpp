// The recalculation pass: entry, dispatch by valve family, the common tail, and
// the commit of the sliding-gate and globe pass to the page.
#include <optional>

#include "engine/CalcHelpers.h"
#include "platform/web/WebApplication.h"
#include "web/links/ProductDocuments.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/recalc/SizingPass.h"
#include "web/sizing/recalc/PageView.h"

namespace {

using plat::web::Control;

// The pass lists on a copy of the trim table, so a pass that fails leaves the
// page's table, its order and cursor, the size list and the size as they were.
class TPageTrims : public recalc::ITrimLists {
public:
    explicit TPageTrims(Ttalvernform& page) : page_(page), size_(page.SelectedValveSize) {}
    std::vector<std::string> populateSize() override {
        std::string name = TrimTableName(GetUserSession()->ValveID, page_.CvCalc.Style, page_.CvCalc.linTaper);
        home_ = name.empty() ? page_.TrimTable : &GetUserSession()->DataSet(name);
        if (!home_) throw plat::table::TableError("No trim table chosen");
        table_ = *home_;
        sizes_ = SizeTexts(*table_);
        return sizes_;
    }
    std::vector<std::string> ValidCvlist(const std::string& sizeText) override {
        size_ = ReadSizeText(sizeText);
        return CvTexts(TrimTable(), size_);
    }
    plat::table::Table& TrimTable() override {
        if (!table_) throw plat::table::TableError("No trim table chosen");
        return *table_;
    }
    float SelectedValveSize() const override { return size_; }
    bool ByIndex() const override { return page_.ListsByIndex; }
    void Commit() override {
        page_.ListsByIndex = false;
        if (!table_) return;
        *home_ = std::move(*table_);
        page_.TrimTable = home_;
        page_.SizeList.Assign(sizes_);
        page_.SelectedValveSize = size_;
    }

private:
    Ttalvernform& page_;
    plat::table::Table* home_ = nullptr;
    std::optional<plat::table::Table> table_;
    std::vector<std::string> sizes_;
    float size_;
};

}  // namespace

void Ttalvernform::updatedisplay() {
    TIWUserSession& us = US();
    // Every pass starts the calculator's recovery factor at this value. A sizing
    // replaces it (the calculation starts from the trim's FL) before anything
    // reads it; the regulator and small-flow passes calculate none, and no
    // document or case reads the factor after them or after a pass that failed.
    CvCalc.Prf = 0.766;
    C("IWButton3").SetVisible(false);
    bool regulator = us.ValveID == RegulatorValve;
    C("AbsolutePressureEntry1").SetVisible(!regulator);
    C("Multicasemenu1").SetVisible(!regulator);

    // The range chooser belongs to a regulator pass that opens it.
    if (!regulator) C("Rangebox").SetVisible(false);
    // The sonic notice floats over every tab but speaks of a sliding-gate or globe sizing.
    if (us.ValveID != SlidingGateValve && us.ValveID != GlobeValve) C("NotificationRegion").SetVisible(false);
    switch (us.ValveID) {
    case SlidingGateValve: UpdateSizing(recalc::SlidingGateTab); break;
    case GlobeValve: UpdateSizing(recalc::GlobeTab); break;
    case RegulatorValve: UpdateRegulator(); break;
    case SmallFlowValve: UpdateTessel(); break;
    default: break;
    }
    RememberFlowUnit();

    GetFailCvFile(CvCalc.Style, us.Identity, us.FailCv);
    Control& failure = C("FailureCvsMenuitem");
    failure.SetVisible(true);
    failure.SetEnabled(!us.FailCv.empty());
    failure.SetCaption(us.FailCv.empty() ? "Failure Cvs (Unavailable)" : "Failure Cvs");
    GetCutsheetURL(CvCalc.Style, us.CutsheetURL);
    C("CutsheetMenuitem").SetVisible(!us.CutsheetURL.empty());
    EndMNMRunIfLeft();
}

// Runs the pass on scratch copies and commits only a pass that went through: a
// conversion or engine error leaves the page, the calculator, the kept results
// and the session as they were, and reaches the user as the request's alert.
void Ttalvernform::UpdateSizing(const recalc::TTabControls& tab) {
    TFormSource source(*this);
    TFormSink sink(*this);
    TPageTrims trims(*this);
    recalc::TUnitLists units{PressureUnitList.Items(), LiquidFlowUnitList.Items(),
                             GasFlowUnitList.Items(), SteamFlowUnitList.Items()};
    // The trim table follows the characteristic radio (populateSize reads it).
    CvCalc.linTaper = C(tab.LinRB).Checked();
    bool corrected = false;
    std::vector<std::string> alerts = recalc::RunSizingPass(tab, source, sink, US(), trims, units, CvCalc,
                                                            static_cast<TKeptResults&>(*this), &corrected);
    // A corrected edit is calculated at once, so no result, kept result or
    // report shows a Cv of the input the alert refused. Its alerts were shown
    // (a coarse unit can repeat the correction); once is enough.
    for (const std::string& alert : alerts) plat::web::App().ShowMessage(alert);
    if (corrected) {
        TPageTrims again(*this);
        recalc::RunSizingPass(tab, source, sink, US(), again, units, CvCalc, static_cast<TKeptResults&>(*this));
    }
}
