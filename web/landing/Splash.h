// The landing page: division choice, preference defaults and outside links.
#pragma once

#include "platform/web/Page.h"
#include "web/links/OutsideLinks.h"

class Ttalvernform;

class TSplashForm : public plat::web::Page, public TOutsideLinks {
public:
    using Control = plat::web::Control;

    explicit TSplashForm(plat::web::Session& session);

    void OnCreate() override { IWAppFormCreate(); }

    void IWAppFormCreate();
    void TalvernlogoClick(Control& sender);
    void IWImageFile3Click(Control& sender);
    void QuenzalogoClick(Control& sender);
    void IWImageFile4Click(Control& sender);
    void TessellogoClick(Control& sender);
    void IWImageFile5Click(Control& sender);

    // The sizing page of the last division choice.
    Ttalvernform* SizingPage() const { return ftalvernform; }

private:
    void ChooseDivision(int identity);

    Ttalvernform* ftalvernform = nullptr;
};
