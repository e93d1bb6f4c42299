#include "web/landing/Splash.h"

#include "platform/web/Session.h"
#include "web/links/OutsideLinks.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"

using plat::web::Event;

TSplashForm::TSplashForm(plat::web::Session& session) : Page(session, "TSplashForm") {
    using T = TSplashForm;
    Bind<T>("Talvernlogo", Event::Click, &T::TalvernlogoClick);
    Bind<T>("IWImageFile3", Event::Click, &T::IWImageFile3Click);
    Bind<T>("Quenzalogo", Event::Click, &T::QuenzalogoClick);
    Bind<T>("IWImageFile4", Event::Click, &T::IWImageFile4Click);
    Bind<T>("Tessellogo", Event::Click, &T::TessellogoClick);
    Bind<T>("IWImageFile5", Event::Click, &T::IWImageFile5Click);
    BindOutsideLinks(*this);
}

void TSplashForm::IWAppFormCreate() {
    TIWUserSession* us = GetUserSession();
    if (!us) return;
    us->Loadpreset = false;
    us->AutoloadFluids = true;
    us->AutoloadFluidflag = true;
    us->SuppressWarnings = false;
    us->AutoloadAdvTools = false;
    us->RecursiveFL = false;
}

void TSplashForm::ChooseDivision(int identity) {
    GetUserSession()->Identity = identity;
    plat::web::Session& session = GetSession();
    // One sizing page per session: the one of an earlier choice goes.
    if (ftalvernform) {
        Ttalvernform* old = ftalvernform;
        ftalvernform = nullptr;
        session.FreePage(*old);
    }
    ftalvernform = &session.CreatePage<Ttalvernform>();
    session.Show(*ftalvernform);
}

void TSplashForm::TalvernlogoClick(Control&) { ChooseDivision(3); }
void TSplashForm::IWImageFile3Click(Control&) { ChooseDivision(3); }
void TSplashForm::QuenzalogoClick(Control&) { ChooseDivision(2); }
void TSplashForm::IWImageFile4Click(Control&) { ChooseDivision(2); }
void TSplashForm::TessellogoClick(Control&) { ChooseDivision(1); }
void TSplashForm::IWImageFile5Click(Control&) { ChooseDivision(1); }
