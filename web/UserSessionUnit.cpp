#include "web/UserSessionUnit.h"

void TMatData::Clear() {
    for (StringList* c : {&Name, &SG, &CritPress, &CritTemp, &Visc, &SpecHeat, &VapPress, &Temperature, &Compress,
                          &NonAmbient, &Superheatfactor, &Fluid, &Scale})
        c->Clear();
}

namespace {

using SharedColumn = std::shared_ptr<const std::vector<std::string>>;

// The listed rows of one fluid table as text, listed at ambient conditions:
// read once, shared read-only by the columns of every session.
struct TListedColumns {
    SharedColumn Name, SG, CritPress, CritTemp, Visc, SpecHeat, VapPress, Temperature, Scale, Compress, NonAmbient,
        Superheatfactor;
    int rows = 0;
};

TListedColumns ReadListed(const char* tableName, const char* sgColumn, bool gas) {
    plat::table::Table t(plat::table::ProductTable(tableName));
    const int rows = t.RecordCount();
    std::array<std::vector<std::string>, 12> c;
    for (std::vector<std::string>& column : c) column.reserve(rows);
    for (int n = 1; n <= rows; ++n) {
        t.SetRecNo(n);
        c[0].push_back(t.FieldAsString("DISPLAY_NA"));
        c[1].push_back(t.FieldAsString(sgColumn));
        c[2].push_back(t.FieldAsString("CRIT_PRES"));
        c[3].push_back(t.FieldAsString("CRIT_TEMP"));
        c[4].push_back(t.FieldAsString("VISC"));
        c[5].push_back(t.FieldAsString("SPEC_HEAT"));
        c[6].push_back(t.FieldAsString("VAP_PRES"));
        c[7].push_back(t.FieldAsString("AMB_TEMP"));
        c[8].push_back("-1");
        if (gas) c[9].push_back(t.FieldAsString("COMPRESS"));
        c[10].push_back("0");
        c[11].push_back("1");
    }
    auto share = [&](int i) { return std::make_shared<const std::vector<std::string>>(std::move(c[i])); };
    return {share(0), share(1), share(2), share(3), share(4), share(5), share(6), share(7), share(8), share(9),
            share(10), share(11), rows};
}

// One listed fluid table into a session's columns, which hold no row of their
// own after it; leaves the session's cursor where reading the rows leaves it.
void FillFromTable(TMatData& m, plat::table::Table& t, const TListedColumns& listed) {
    m.Clear();
    m.Name.AssignShared(listed.Name);
    m.SG.AssignShared(listed.SG);
    m.CritPress.AssignShared(listed.CritPress);
    m.CritTemp.AssignShared(listed.CritTemp);
    m.Visc.AssignShared(listed.Visc);
    m.SpecHeat.AssignShared(listed.SpecHeat);
    m.VapPress.AssignShared(listed.VapPress);
    m.Temperature.AssignShared(listed.Temperature);
    m.Scale.AssignShared(listed.Scale);
    if (!listed.Compress->empty()) m.Compress.AssignShared(listed.Compress);
    m.NonAmbient.AssignShared(listed.NonAmbient);
    m.Superheatfactor.AssignShared(listed.Superheatfactor);
    if (t.RecordCount() >= 1) t.SetRecNo(t.RecordCount());
}

std::vector<plat::table::Table> OpenProductTables() {
    std::vector<plat::table::Table> t;
    t.reserve(plat::table::ProductTableNames().size());
    for (const std::string& name : plat::table::ProductTableNames())
        t.emplace_back(plat::table::ProductTable(name));
    return t;
}

// Where each product table's cursor stands in a session's tables, by exact name.
const std::map<std::string, std::size_t, std::less<>>& TablePlaces() {
    static const std::map<std::string, std::size_t, std::less<>> places = [] {
        std::map<std::string, std::size_t, std::less<>> m;
        const std::vector<std::string>& names = plat::table::ProductTableNames();
        for (std::size_t i = 0; i < names.size(); ++i) m.emplace(names[i], i);
        return m;
    }();
    return places;
}
}  // namespace

plat::table::Table& TIWUserSession::DataSet(const std::string& name) {
    auto it = TablePlaces().find(name);
    if (it == TablePlaces().end()) throw plat::table::TableError("Unknown table " + name);
    return tables_[it->second];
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
    static const TListedColumns liquids = ReadListed("LiqDataSet", "SG_LIQ", false);
    static const TListedColumns gases = ReadListed("GasDataSet", "SG_GAS", true);
    FillFromTable(LiqMatData, LiqDataSet, liquids);
    FillFromTable(GasMatData, GasDataSet, gases);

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
