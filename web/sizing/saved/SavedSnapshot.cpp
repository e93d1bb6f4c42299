// The page and the session as they were before a restore, put back whole when
// the restore fails on the way.
#include <array>

#include "platform/web/WebApplication.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/fluids/FluidRules.h"
#include "web/sizing/saved/SavedPlan.h"

namespace saved {

namespace {

// The session's product tables, whose cursors a restore moves.
std::array<plat::table::Table*, 28> Tables(TIWUserSession& us) {
    return {&us.CvDataSet,        &us.EQCvDataSet,          &us.GlobeDataSet,           &us.AnkrelCDataSet,
            &us.AnkrelSDataSet,   &us.CavTrimDataSet,       &us.MkNubrinTrimDataSet,    &us.MkPavletTrimDataSet,
            &us.MkLurpenTrimDataSet, &us.MkRovakEqTrimDataSet, &us.MkRovakLinTrimDataSet, &us.MkMondrekEqTrimDataSet,
            &us.MkMondrekLinTrimDataSet, &us.MkWendraYarbinTrimDataSet, &us.MkKelmotEqTrimDataSet,
            &us.MkKelmotLinTrimDataSet, &us.GasBraxel_15DataSet, &us.GasBraxel_20DataSet, &us.GasCendro_15DataSet,
            &us.GasCendro_20DataSet, &us.SteamDataSet,          &us.WaterPropsDataSet,      &us.AirPropsDataSet,
            &us.LiqDataSet,       &us.GasDataSet,           &us.PressureDataSet,        &us.LiqFlowDataSet,
            &us.GasFlowDataSet};
}

// Copies share their list (StringList); a snapshot needs lists of its own.
StringList Own(const StringList& list) {
    StringList copy;
    copy.Assign(list);
    return copy;
}

TMatData Own(TMatData& table) {
    TMatData copy;
    const auto from = MatColumns(table);
    const auto to = MatColumns(copy);
    for (std::size_t i = 0; i < from.size(); ++i) *to[i] = Own(*from[i]);
    return copy;
}

}  // namespace

struct TRestoreSnapshot::TState {
    // Page.
    std::vector<plat::web::Control> controls;
    TCvCalc calc;
    TKeptResults kept;
    plat::table::Table* trimTable = nullptr;
    StringList sizeList;
    float selectedValveSize = 0;
    // Session.
    std::array<plat::table::Table, 28> tables;
    TMatData liq, gas, steam, mk;
    int identity = 0, valveID = 0, rangeselection = 0, multiRange = 0;
    TMaterial nonAmbient;
    bool userMaterialLoaded = false, gageP = false, schedUnavailable = false, fpError = false,
         tesselSuggestion = false, enhancedMNM = false;
    std::string globetaper, travelNormal, travelMinimum, travelMaximum, failCv, cutsheetURL;
    double capacityNormal = 0, capacityMinimum = 0, capacityMaximum = 0;
    std::array<double, 3> noiselevel{};
    Tprintvar printvar;
    // Replies.
    plat::web::PendingReplies pending;
};

TRestoreSnapshot::TRestoreSnapshot(Ttalvernform& page) : page_(page), state_(std::make_unique<TState>()) {
    TState& s = *state_;
    TIWUserSession& us = *GetUserSession();
    s.controls = page.CopyControls();
    s.calc = page.CvCalc;
    s.kept = static_cast<const TKeptResults&>(page);
    s.trimTable = page.TrimTable;
    s.sizeList = Own(page.SizeList);
    s.selectedValveSize = page.SelectedValveSize;
    const auto tables = Tables(us);
    for (std::size_t i = 0; i < tables.size(); ++i) s.tables[i] = *tables[i];
    s.liq = Own(us.LiqMatData);
    s.gas = Own(us.GasMatData);
    s.steam = Own(us.SteamMatData);
    s.mk = Own(us.MKMatData);
    s.identity = us.Identity;
    s.valveID = us.ValveID;
    s.rangeselection = us.Rangeselection;
    s.multiRange = us.MultiRange;
    s.nonAmbient = us.NonAmbientData;
    s.userMaterialLoaded = us.UserMaterialLoaded;
    s.gageP = us.GageP;
    s.schedUnavailable = us.SchedUnavailable;
    s.fpError = us.FpError;
    s.tesselSuggestion = us.TesselSuggestion;
    s.enhancedMNM = us.EnhancedMNM;
    s.globetaper = us.Globetaper;
    s.travelNormal = us.TravelNormal;
    s.travelMinimum = us.TravelMinimum;
    s.travelMaximum = us.TravelMaximum;
    s.failCv = us.FailCv;
    s.cutsheetURL = us.CutsheetURL;
    s.capacityNormal = us.CapacityNormal;
    s.capacityMinimum = us.CapacityMinimum;
    s.capacityMaximum = us.CapacityMaximum;
    s.noiselevel = us.Noiselevel;
    s.printvar = us.Printvar;
    s.pending = plat::web::App().Pending();
}

TRestoreSnapshot::~TRestoreSnapshot() = default;

void TRestoreSnapshot::PutBack() {
    TState& s = *state_;
    TIWUserSession& us = *GetUserSession();
    page_.PutBackControls(std::move(s.controls));
    page_.CvCalc = s.calc;
    static_cast<TKeptResults&>(page_) = s.kept;
    page_.TrimTable = s.trimTable;
    page_.SizeList = s.sizeList;
    page_.SelectedValveSize = s.selectedValveSize;
    const auto tables = Tables(us);
    for (std::size_t i = 0; i < tables.size(); ++i) *tables[i] = s.tables[i];
    us.LiqMatData = s.liq;
    us.GasMatData = s.gas;
    us.SteamMatData = s.steam;
    us.MKMatData = s.mk;
    us.Identity = s.identity;
    us.ValveID = s.valveID;
    us.Rangeselection = s.rangeselection;
    us.MultiRange = s.multiRange;
    us.NonAmbientData = s.nonAmbient;
    us.UserMaterialLoaded = s.userMaterialLoaded;
    us.GageP = s.gageP;
    us.SchedUnavailable = s.schedUnavailable;
    us.FpError = s.fpError;
    us.TesselSuggestion = s.tesselSuggestion;
    us.EnhancedMNM = s.enhancedMNM;
    us.Globetaper = s.globetaper;
    us.TravelNormal = s.travelNormal;
    us.TravelMinimum = s.travelMinimum;
    us.TravelMaximum = s.travelMaximum;
    us.FailCv = s.failCv;
    us.CutsheetURL = s.cutsheetURL;
    us.CapacityNormal = s.capacityNormal;
    us.CapacityMinimum = s.capacityMinimum;
    us.CapacityMaximum = s.capacityMaximum;
    us.Noiselevel = s.noiselevel;
    us.Printvar = s.printvar;
    plat::web::App().Pending() = std::move(s.pending);
}

}  // namespace saved
