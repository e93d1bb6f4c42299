// The per-session data object: the product tables (cursors over shared data) and
// every piece of per-user state that outlives a request.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/EngineContext.h"
#include "engine/SessionCodes.h"
#include "engine/StringVar.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/RvProject.h"
#include "platform/table/Table.h"
#include "platform/web/Session.h"
#include "reports/ReportOutput.h"

// A fluid table: 13 parallel text columns, row i of each describes one fluid.
struct TMatData {
    StringList Name, SG, CritPress, CritTemp, Visc, SpecHeat, VapPress, Temperature, Compress, NonAmbient,
        Superheatfactor, Fluid, Scale;

    // Empties every column.
    void Clear();
};

// The properties of one fluid as numbers.
struct TMaterial {
    std::string Name;
    double SG = 0, CritPress = 0, CritTemp = 0, Visc = 0, SpecHeat = 0, VapPress = 0, Temperature = 0,
           Compress = 0;
    bool NonAmbient = false;
    double Superheatfactor = 0;
};

// Texts of the current sizing that the reports and the datasheet print.
struct Tprintvar {
    std::string Valvename, Material, NormFlow, MinFlow, MaxFlow, NoiseNorm, NoiseMin, NoiseMax;
    bool NormFlowOnly = false;
    std::string CritpressStr, Flowunits, Pressunits, ViscUnits, Visc, P1max, P1norm, P1min, P2max, P2norm, P2min,
        Intemp, Specgrav, VapPress, Cvmin, Cvnorm, Cvmax;
};

struct TActiveMCsetup {
    int Cases = 0;
};

class TIWUserSession : public plat::web::SessionData, public IProductTables {
    // First member: the table references below bind to it. One cursor per
    // product table, in the order of their names; never resized.
    std::vector<plat::table::Table> tables_;

public:
    TIWUserSession();

    // The four fluid tables as listed: liquids and gases from their product
    // tables at ambient conditions, steam, and the regulator's two gases.
    void FillListedFluids();

    // Product tables by name; throws plat::table::TableError for an unknown name.
    plat::table::Table& DataSet(const std::string& name);

    // The 28 product tables by their names.
    plat::table::Table &CvDataSet, &EQCvDataSet, &GlobeDataSet, &AnkrelCDataSet, &AnkrelSDataSet, &CavTrimDataSet,
        &MkNubrinTrimDataSet, &MkPavletTrimDataSet, &MkLurpenTrimDataSet, &MkRovakEqTrimDataSet,
        &MkRovakLinTrimDataSet, &MkMondrekEqTrimDataSet, &MkMondrekLinTrimDataSet, &MkWendraYarbinTrimDataSet,
        &MkKelmotEqTrimDataSet, &MkKelmotLinTrimDataSet, &GasBraxel_15DataSet, &GasBraxel_20DataSet,
        &GasCendro_15DataSet, &GasCendro_20DataSet, &SteamDataSet, &WaterPropsDataSet, &AirPropsDataSet,
        &LiqDataSet, &GasDataSet, &PressureDataSet, &LiqFlowDataSet, &GasFlowDataSet;

    // State (all zero, empty or false at creation).
    TMatData LiqMatData, GasMatData, SteamMatData, MKMatData;
    std::string Version;
    std::string Globetaper;
    bool SchedUnavailable = false;
    int Rangeselection = 0;
    int MultiRange = 0;
    int Identity = 0;
    Tprintvar Printvar;
    std::string TravelNormal, TravelMinimum, TravelMaximum;
    double CapacityNormal = 0, CapacityMinimum = 0, CapacityMaximum = 0;
    TMaterial NonAmbientData;
    StringList UserMaterialList;
    StringList PreferenceList;
    bool UserMaterialLoaded = false;
    std::array<double, 3> Noiselevel{};  // normal, minimum, maximum
    StringList CustomIndex, CustomMaterial, CustomFluid, CustomTemp, CustomScale, CustomVPorSH, CustomCPorComp,
        CustomVisc, CustomSG, CustomValveID;
    std::string FailCv;
    std::string CutsheetURL;
    TActiveMCsetup ActiveMCsetup;
    int MCcaseNo = 0;
    bool GageP = false;
    StringList AllcookiesList;
    bool CookiesUnreadTold = false;  // the user knows the browser's cookies could not be read
    StringList Savedfilelist;
    bool Loadpreset = false;
    bool AutoloadFluids = false;
    bool AutoloadFluidflag = false;
    bool AutoloadAdvTools = false;
    bool SuppressWarnings = false;
    bool RecursiveFL = false;
    StringList DatasheetList;
    bool EnhancedMNM = false;
    bool FpError = false;
    int ValveID = 0;
    bool TesselSuggestion = false;
    std::string AppTitle;
    std::string Ravreportfile;

    // The session's report objects: the project (its file set by page set-up,
    // loaded by the first document) and the PDF renderer.
    plat::report::TRvProject RvProject1;
    plat::report::TRvRenderPDF RvRenderPDF1;
    reports::TDocumentNumbers DocumentNumbers;  // every number this session's documents had

    // IProductTables
    plat::table::Table& EngineTable(const char* name) override { return DataSet(name); }
};

// What the engine takes from this session, read at the call: the entry basis,
// the tab's valve family, the division, the superheat factor and the tables.
TEngineContext EngineContext(TIWUserSession& us);

// The session data of the request this thread serves; nullptr outside a request.
TIWUserSession* GetUserSession();
