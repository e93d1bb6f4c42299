#include "web/UserSessionUnit.h"

void TMatData::Clear() {
    for (StringList* c : {&Name, &SG, &CritPress, &CritTemp, &Visc, &SpecHeat, &VapPress, &Temperature, &Compress,
                          &NonAmbient, &Superheatfactor, &Fluid, &Scale})
        c->Clear();
}

namespace {

// One listed fluid table: its rows as text, listed at ambient conditions.
void FillFromTable(TMatData& m, plat::table::Table& t, const char* sgColumn, bool gas) {
    m.Clear();
    const int rows = t.RecordCount();
    // Exact room: every session holds these lists.
    for (StringList* c : {&m.Name, &m.SG, &m.CritPress, &m.CritTemp, &m.Visc, &m.SpecHeat, &m.VapPress,
                          &m.Temperature, &m.Scale, &m.NonAmbient, &m.Superheatfactor})
        c->AsStrings().reserve(rows);
    if (gas) m.Compress.AsStrings().reserve(rows);
    for (int n = 1; n <= rows; ++n) {
        t.SetRecNo(n);
        m.Name.Add(t.FieldAsString("DISPLAY_NA"));
        m.SG.Add(t.FieldAsString(sgColumn));
        m.CritPress.Add(t.FieldAsString("CRIT_PRES"));
        m.CritTemp.Add(t.FieldAsString("CRIT_TEMP"));
        m.Visc.Add(t.FieldAsString("VISC"));
        m.SpecHeat.Add(t.FieldAsString("SPEC_HEAT"));
        m.VapPress.Add(t.FieldAsString("VAP_PRES"));
        m.Temperature.Add(t.FieldAsString("AMB_TEMP"));
        m.Scale.Add("-1");
        if (gas) m.Compress.Add(t.FieldAsString("COMPRESS"));
        m.NonAmbient.Add("0");
        m.Superheatfactor.Add("1");
    }
}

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

void TIWUserSession::FillListedFluids() {
    FillFromTable(LiqMatData, LiqDataSet, "SG_LIQ", false);
    FillFromTable(GasMatData, GasDataSet, "SG_GAS", true);

    TMatData& steam = SteamMatData;
    steam.Clear();
    steam.Name.Add("Steam");
    for (StringList* c : {&steam.SG, &steam.CritPress, &steam.CritTemp, &steam.Visc, &steam.SpecHeat, &steam.VapPress})
        c->Add("1");
    steam.Temperature.Add("212");
    steam.Scale.Add("-1");
    steam.Compress.Add("1");
    steam.NonAmbient.Add("0");
    steam.Superheatfactor.Add("1");

    TMatData& mk = MKMatData;
    mk.Clear();
    struct MkGas {
        const char *name, *sg, *visc, *k;
    };
    for (const MkGas& r : {MkGas{"Natural Gas", "0.6", "0.012", "1.31"}, MkGas{"Nitrogen", "0.97", "0.017", "1.407"}}) {
        mk.Name.Add(r.name);
        mk.SG.Add(r.sg);
        mk.CritPress.Add("493");
        mk.CritTemp.Add("297");
        mk.Visc.Add(r.visc);
        mk.SpecHeat.Add(r.k);
        mk.VapPress.Add("7499");
        mk.Temperature.Add("60");
        mk.Scale.Add("-1");
        mk.Compress.Add("1");
        mk.NonAmbient.Add("0");
        mk.Superheatfactor.Add("1");
    }
}

TEngineContext EngineContext(TIWUserSession& us) {
    TEngineContext c;
    c.ValveID = static_cast<TValveFamily>(us.ValveID);
    c.Identity = static_cast<TDivision>(us.Identity);
    c.GageP = us.GageP;
    c.Superheatfactor = us.NonAmbientData.Superheatfactor;
    c.Tables = &us;
    return c;
}
