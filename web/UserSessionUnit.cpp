#include "web/UserSessionUnit.h"

void TMatData::Clear() {
    for (StringList* c : {&Name, &SG, &CritPress, &CritTemp, &Visc, &SpecHeat, &VapPress, &Temperature, &Compress,
                          &NonAmbient, &Superheatfactor, &Fluid, &Scale})
        c->Clear();
}

namespace {
std::map<std::string, plat::table::Table, std::less<>> OpenProductTables() {
    std::map<std::string, plat::table::Table, std::less<>> t;
    for (const std::string& name : plat::table::ProductTableNames())
        t.emplace(name, plat::table::Table(plat::table::ProductTable(name)));
    return t;
}
}  // namespace

plat::table::Table& TIWUserSession::DataSet(const std::string& name) {
    auto it = tables_.find(name);
    if (it == tables_.end()) throw plat::table::TableError("Unknown table " + name);
    return it->second;
}

TIWUserSession::TIWUserSession()
    : tables_(OpenProductTables()),
      CvDataSet(DataSet("CvDataSet")),
      EQCvDataSet(DataSet("EQCvDataSet")),
      GlobeDataSet(DataSet("GlobeDataSet")),
      AnkrelCDataSet(DataSet("AnkrelCDataSet")),
      AnkrelSDataSet(DataSet("AnkrelSDataSet")),
      CavTrimDataSet(DataSet("CavTrimDataSet")),
      MkNubrinTrimDataSet(DataSet("MkNubrinTrimDataSet")),
      MkPavletTrimDataSet(DataSet("MkPavletTrimDataSet")),
      MkLurpenTrimDataSet(DataSet("MkLurpenTrimDataSet")),
      MkRovakEqTrimDataSet(DataSet("MkRovakEqTrimDataSet")),
      MkRovakLinTrimDataSet(DataSet("MkRovakLinTrimDataSet")),
      MkMondrekEqTrimDataSet(DataSet("MkMondrekEqTrimDataSet")),
      MkMondrekLinTrimDataSet(DataSet("MkMondrekLinTrimDataSet")),
      MkWendraYarbinTrimDataSet(DataSet("MkWendraYarbinTrimDataSet")),
      MkKelmotEqTrimDataSet(DataSet("MkKelmotEqTrimDataSet")),
      MkKelmotLinTrimDataSet(DataSet("MkKelmotLinTrimDataSet")),
      GasBraxel_15DataSet(DataSet("GasBraxel_15DataSet")),
      GasBraxel_20DataSet(DataSet("GasBraxel_20DataSet")),
      GasCendro_15DataSet(DataSet("GasCendro_15DataSet")),
      GasCendro_20DataSet(DataSet("GasCendro_20DataSet")),
      SteamDataSet(DataSet("SteamDataSet")),
      WaterPropsDataSet(DataSet("WaterPropsDataSet")),
      AirPropsDataSet(DataSet("AirPropsDataSet")),
      LiqDataSet(DataSet("LiqDataSet")),
      GasDataSet(DataSet("GasDataSet")),
      PressureDataSet(DataSet("PressureDataSet")),
      LiqFlowDataSet(DataSet("LiqFlowDataSet")),
      GasFlowDataSet(DataSet("GasFlowDataSet")) {}
