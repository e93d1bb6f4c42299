// The regulator and small-flow tabs driven in-process.
#pragma once

#include <map>
#include <string>

#include "PageFixture.h"

// The regulator tab's grids, its capacity warning, its model radios (group
// "Vtype") and its size items.
inline constexpr const char* Grid4 = "Mk4columngrid";
inline constexpr const char* Results = "MkResultGrid";
inline constexpr const char* Exceeded = "Flow Requirements Exceed Rated Capacity";
inline constexpr const char* Braxel = "LinRB";
inline constexpr const char* Cendro = "EQRB";
enum RegulatorSize { S075, S100, S125, S150, S200 };

class TabTest : public PageTest {
protected:
    using Values = std::map<std::string, std::string>;

    // The regulator tab of the main brand (4th tab page).
    Ttalvernform& Regulator() {
        Ttalvernform& page = ChooseDivision(3);
        browser_.Async("ModelTabs", plat::web::Event::AsyncChange, {{"ModelTabs", "3"}});
        return page;
    }
    // The small-flow tab of the small-flow division (3rd tab page).
    Ttalvernform& Tessel() {
        Ttalvernform& page = ChooseDivision(1);
        browser_.Async("ModelTabs", plat::web::Event::AsyncChange, {{"ModelTabs", "2"}});
        return page;
    }

    // Enter in the flow edit of a tab, with the values given posted first.
    plat::web::testing::AsyncReply Enter(const char* flowEdit, Values values) {
        return browser_.Async(flowEdit, plat::web::Event::AsyncKeyDown, values, {{"Which", "13"}});
    }
    // Enter on the regulator tab with a model radio and a size item chosen.
    plat::web::testing::AsyncReply Size(const char* model, int size, Values v) {
        v["rg:Vtype"] = model;
        v["MkSizeComboBox"] = std::to_string(size);
        return Enter("MkFlowedit", v);
    }

    // A fluid row in front of a session fluid table, as an entered fluid is.
    static void AddFluid(TMatData& m, const std::string& name, const std::string& sg, const std::string& specHeatOrVP,
                         const std::string& compressOrCP, const std::string& visc, bool liquid) {
        m.Name.Insert(0, name);
        m.SG.Insert(0, sg);
        m.CritPress.Insert(0, liquid ? compressOrCP : "547");
        m.CritTemp.Insert(0, "239");
        m.Visc.Insert(0, visc);
        m.SpecHeat.Insert(0, liquid ? "0" : specHeatOrVP);
        m.VapPress.Insert(0, liquid ? specHeatOrVP : "0");
        m.Temperature.Insert(0, "60");
        m.Compress.Insert(0, liquid ? "1" : compressOrCP);
        m.NonAmbient.Insert(0, "0");
        m.Superheatfactor.Insert(0, "1");
        m.Fluid.Insert(0, liquid ? "1" : "2");
        m.Scale.Insert(0, "-1");
    }

    static std::string Cell(Ttalvernform& page, const char* grid, int col, int row) {
        return page.C(grid).Cell(col, row);
    }
    static bool Shown(Ttalvernform& page, const char* grid, int col, int row) {
        return page.C(grid).GetCellStyle(col, row).visible;
    }
};
