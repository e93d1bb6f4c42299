#include "web/links/ProductDocuments.h"

#include <utility>

#include "engine/SessionCodes.h"

namespace {

struct FailCvRow {
    const char* model;
    TDivision division;
    const char* file;
};

constexpr FailCvRow FailCvFiles[] = {
    {"Mk Cendro", MainBrandDivision, "TalvMkCendroFailCV.pdf"},
    {"Mk Braxel", MainBrandDivision, "TalvMkBraxelFailCV.pdf"},
    {"Mk Braxel", SanitaryDivision, "QNZ_MkFyndelFailCv.pdf"},
    {"Mk Cendro", SanitaryDivision, "QNZ_MkGulvetFailCv.pdf"},
    {"Mk Kelmot", SanitaryDivision, "QNZ_MkKelmotFailCv.pdf"},
    {"Mk Lurpen", SmallFlowDivision, "TZK_MkLurpen_MondrekFailCV.pdf"},
    {"Mk PavletG", MainBrandDivision, "TalvGlobe_MkPavletG_FailCV.pdf"},
    {"Mk Rovak", MainBrandDivision, "TalvGlobe_MkRovakFailCv.pdf"},
    {"Mk Wendra/Yarbin", SanitaryDivision, "QNZ_MkWendra_YarbinFailCv.pdf"},
};

enum class Site { Maker, SmallFlow, Sanitary };

struct CutsheetRow {
    const char* model;
    Site site;
    const char* path;
};

constexpr CutsheetRow Cutsheets[] = {
    {"Mk Rovak", Site::Maker, "/literature/mkrovak.pdf"},
    {"Mk Lurpen", Site::SmallFlow, "/literature/lurpenseries.pdf"},
    {"AnkrelC", Site::Maker, "/literature/AnkrelClit.pdf"},
    {"Mk Wendra/Yarbin", Site::Sanitary, "/technical/cutsheets.html"},
};

// Set once at start-up, before any request is served; read-only afterwards.
std::string& SiteAddress(Site site) {
    static std::string maker, smallFlow, sanitary;
    switch (site) {
        case Site::Maker: return maker;
        case Site::SmallFlow: return smallFlow;
        default: return sanitary;
    }
}

}  // namespace

void GetFailCvFile(const std::string& Model, int Division, std::string& S) {
    S.clear();
    for (const FailCvRow& row : FailCvFiles) {
        if (Model == row.model && Division == row.division) {
            S = row.file;
            return;
        }
    }
}

void GetCutsheetURL(const std::string& Model, std::string& S) {
    S.clear();
    for (const CutsheetRow& row : Cutsheets) {
        if (Model == row.model) {
            const std::string& site = SiteAddress(row.site);
            if (!site.empty()) S = site + row.path;
            return;
        }
    }
}

void SetCutsheetSites(std::string maker, std::string smallFlow, std::string sanitary) {
    auto trim = [](std::string s) {
        while (!s.empty() && s.back() == '/') s.pop_back();
        return s;
    };
    SiteAddress(Site::Maker) = trim(std::move(maker));
    SiteAddress(Site::SmallFlow) = trim(std::move(smallFlow));
    SiteAddress(Site::Sanitary) = trim(std::move(sanitary));
}
