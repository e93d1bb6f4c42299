// The regulator range chooser: a box over the page offering the spring ranges
// that hold the set point; the choice serves the next regulator pass.
#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/regulator/RegulatorPass.h"
#include "web/sizing/recalc/PageView.h"
#include "web/sizing/regulator/RegulatorRules.h"

using plat::web::Event;

namespace {

// The range a chooser button offers: the one its caption names, while the box
// and the button are shown.
int OfferedRange(Ttalvernform& page, const char* button) {
    const plat::web::Control& b = page.C(button);
    if (!page.C("Rangebox").Visible() || !b.Visible()) return 0;
    return RangeOfCaption(b.Caption());
}

void StoreChoice(Ttalvernform& page, plat::web::Control& sender) {
    const int range = OfferedRange(page, sender.Name().c_str());
    if (range != 0) GetUserSession()->Rangeselection = range;
    sender.SetChecked(false);
}

}  // namespace

void Ttalvernform::BindRangeChooser() {
    using T = Ttalvernform;
    BindAll({"RangeButton1"}, Event::AsyncClick, &T::RangeButton1AsyncClick);
    BindAll({"RangeButton2"}, Event::AsyncClick, &T::RangeButton2AsyncClick);
    BindAll({"RangeButton3"}, Event::AsyncClick, &T::RangeButton3AsyncClick);
    BindAll({"RangeOK"}, Event::Click, &T::RangeOKClick);
}

void Ttalvernform::getrangesel() {
    TFormSource source(*this);
    recalc::TControlView ui(source);
    FillRangebox(ui, US().MultiRange);
    RangeOffer = RangeOfferKey(ui);
    TFormSink sink(*this);
    ui.Commit(sink);
}

void Ttalvernform::RangeButton1AsyncClick(Control& sender) { StoreChoice(*this, sender); }
void Ttalvernform::RangeButton2AsyncClick(Control& sender) { StoreChoice(*this, sender); }
void Ttalvernform::RangeButton3AsyncClick(Control& sender) { StoreChoice(*this, sender); }

// Applies the stored choice when it is one of the ranges the box offers for the
// entries as they stand; any other value (none clicked, a range of an earlier
// set point, or entries changed since the box was filled) applies none, so the
// next pass asks again.
void Ttalvernform::RangeOKClick(Control&) {
    TIWUserSession& us = US();
    TFormSource source(*this);
    const bool current = RangeOfferKey(recalc::TControlView(source)) == RangeOffer;
    int choice = 0;
    for (const char* button : {"RangeButton1", "RangeButton2", "RangeButton3"})
        if (current && OfferedRange(*this, button) == us.Rangeselection) choice = us.Rangeselection;
    us.Rangeselection = choice;
    // The box was filled for the model checked: a Cendro's choice is no range
    // for the next Braxel pass.
    CalcBraxelextdata.selrange = C("MkBraxelRB").Checked() ? choice : 0;
    CalcCendroextdata.selrange = choice;
    C("Rangebox").SetVisible(false);
    updatedisplay();
}
