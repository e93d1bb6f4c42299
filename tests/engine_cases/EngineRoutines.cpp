// The calculator, its correction, steam, helpers, pipe schedules and noise as case
// routines. Inputs by the names the routines give their parameters; a routine with
// one plain result prints it as "Result", a routine with a var parameter prints
// it by that parameter's name.
#include <optional>
#include <vector>

#include "engine/CalcHelpers.h"
#include "engine/EngineError.h"
#include "engine/MiscCalcs.h"
#include "engine/NoisePrediction.h"
#include "engine/PipeSchedules.h"
#include "tests/engine_cases/Registry.h"
#include "web/links/ProductDocuments.h"

namespace json = boost::json;
using namespace engine_cases;

namespace {

TValvestyle Style(const json::object& in, std::string_view key) {
    const std::string s = Str(in, key, "PRV");
    if (s == "BPRV") return TValvestyle::BPRV;
    if (s == "Piloted") return TValvestyle::Piloted;
    if (s == "PRV") return TValvestyle::PRV;
    if (s == "DCV") return TValvestyle::DCV;
    throw EEngineError("Unknown valve style " + s);
}

json::array Strings(const StringList& l) {
    json::array a;
    for (int i = 0; i < l.GetCount(); ++i) a.emplace_back(l.Get(i));
    return a;
}

StringList ListArg(const json::object& in, std::string_view key) {
    StringList l;
    l.GetCount();
    if (auto it = in.find(key); it != in.end() && it->value().is_array())
        for (const json::value& v : it->value().get_array())
            l.Add(v.is_string() ? std::string(v.get_string()) : json::serialize(v));
    return l;
}

void Result(json::object& out, double v) { Put(out, "Result", v); }

void RunCalculateCv(const json::object& in, CaseSession& session, json::object& out) {
    TCvCalc c;
    c.P1 = Num(in, "P1");
    c.P2 = Num(in, "P2");
    c.Flow = Num(in, "Flow");
    c.SG = Num(in, "SG");
    c.VP = Num(in, "VP");
    c.CP = Num(in, "CP");
    c.Visc = Num(in, "Visc");
    c.SpecHeat = Num(in, "SpecHeat");
    c.Compress = Num(in, "Compress");
    c.InTemp = static_cast<float>(Num(in, "InTemp"));
    c.ValveSize = static_cast<float>(Num(in, "ValveSize"));
    c.UpDiam = Num(in, "UpDiam");
    c.DownDiam = Num(in, "DownDiam");
    c.Schedindex = Int(in, "Schedindex");
    c.Schedindexdown = Int(in, "Schedindexdown");
    c.PMF = Num(in, "PMF", 1);
    c.FMF = Num(in, "FMF", 1);
    c.Fluid = Int(in, "Fluid", FluidLiquid);
    c.Style = Str(in, "Style");
    c.linTaper = Bool(in, "linTaper");
    c.ListCv = Num(in, "ListCv");
    c.TabFe = Num(in, "TabFe");
    c.CalcforCv = Bool(in, "CalcforCv", true);
    c.SGstyle = Style(in, "SGstyle");
    // A rating starts from the listed Cv, as the page sets it.
    c.CalculatedCv = c.CalcforCv ? Num(in, "CalculatedCv") : c.ListCv;
    c.CalculateCv(session.Context());
    session.FpError = c.FpError;
    Put(out, "CalculatedCv", c.CalculatedCv);
    Put(out, "Flow", c.Flow);
    Put(out, "Prf", c.Prf);
    Put(out, "Xt", c.Xt);
    Put(out, "Dpm", c.Dpm);
    Put(out, "GVF", c.GVF);
    Put(out, "GVFp1", c.GVFp1);
    out["FlowWarning"] = c.FlowWarning;
    out["FpError"] = session.FpError;
    Put(out, "VP", c.VP);
    Put(out, "CP", c.CP);
    Put(out, "SpecHeat", c.SpecHeat);
}

const Registrar registrations[] = {
    {"CalculateCv", RunCalculateCv},
    {"RampFL",
     [](const json::object& in, CaseSession&, json::object& out) {
         const Trampresults r =
             RampFL(Style(in, "SGstyle"), Bool(in, "CalcforCv", true), Int(in, "Fluid", FluidLiquid),
                    Num(in, "UpDiam"), Num(in, "DownDiam"), Num(in, "TabFe"), Num(in, "P1"), Num(in, "P2"),
                    Num(in, "Flow"), Num(in, "VP"), Num(in, "CP"), Num(in, "Density"), Num(in, "Z", 1),
                    Num(in, "T"), Num(in, "ValveSize"), Num(in, "ListCv"), Num(in, "Cv"), Num(in, "SG"),
                    Num(in, "K"), Int(in, "ValveID"));
         Put(out, "Prf", r.Prf);
         Put(out, "Dpm", r.Dpm);
         Put(out, "Xt", r.Xt);
         Put(out, "Cv", r.Cv);
         Put(out, "Flow", r.Flow);
         out["Warning"] = r.Warning;
     }},
    {"CalcFp",
     [](const json::object& in, CaseSession&, json::object& out) {
         bool outOfRange = false;
         Result(out, CalcFp(static_cast<float>(Num(in, "ValveSize")), Num(in, "UpDiam"), Num(in, "DownDiam"),
                            Num(in, "Cv"), &outOfRange));
         out["OutOfRange"] = outOfRange;
     }},
    {"LimitP1",
     [](const json::object& in, CaseSession& s, json::object& out) {
         Result(out, LimitP1(s.GageP, Int(in, "Fluid"), Num(in, "P1"), Num(in, "P2"), Num(in, "VP")));
     }},
    {"LimitP2",
     [](const json::object& in, CaseSession& s, json::object& out) {
         Result(out, LimitP2(Int(in, "Fluid"), Num(in, "P1"), Num(in, "P2"), Num(in, "VP"), s.GageP));
     }},
    {"SteamSatTemp",
     [](const json::object& in, CaseSession& s, json::object& out) {
         Result(out, SteamSatTemp(s.Context(), Num(in, "P")));
         out["RecNo"] = s.EngineTable("SteamDataSet").RecNo();
     }},
    {"SteamK", [](const json::object& in, CaseSession&, json::object& out) { Result(out, SteamK(Num(in, "P"))); }},
    {"SteamDensity",
     [](const json::object& in, CaseSession&, json::object& out) { Result(out, SteamDensity(Num(in, "P"))); }},
    {"CalcTravel",
     [](const json::object& in, CaseSession&, json::object& out) {
         std::string s;
         CalcTravel(Bool(in, "Linear"), s, Num(in, "Cv"), Num(in, "RatedCv"));
         out["S"] = s;
     }},
    {"SigFigDigits",
     [](const json::object& in, CaseSession&, json::object& out) { out["Result"] = SigFigDigits(Num(in, "X")); }},
    {"TrimTrailingZeros",
     [](const json::object& in, CaseSession&, json::object& out) {
         std::string r;
         TrimTrailingZeros(Str(in, "S"), r);
         out["R"] = r;
     }},
    {"ActualFlowFactor",
     [](const json::object& in, CaseSession&, json::object& out) {
         Result(out, ActualFlowFactor(Num(in, "Flow"), Num(in, "P"), Num(in, "T")));
     }},
    {"RemoveDuplicates",
     [](const json::object& in, CaseSession&, json::object& out) {
         StringList l = ListArg(in, "L");
         RemoveDuplicates(l);
         out["L"] = Strings(l);
     }},
    {"SplitString",
     [](const json::object& in, CaseSession&, json::object& out) {
         StringList l;
         SplitString(l, Str(in, "Text"), Str(in, "Delimiter"));
         out["L"] = Strings(l);
     }},
    {"LogBase",
     [](const json::object& in, CaseSession&, json::object& out) {
         Result(out, LogBase(Num(in, "X"), Num(in, "Base")));
     }},
    {"Interpolate",
     [](const json::object& in, CaseSession&, json::object& out) {
         Result(out, Interpolate(Num(in, "X1"), Num(in, "X2"), Num(in, "Y1"), Num(in, "Y2"), Num(in, "X")));
     }},
    {"IndexOfInteger",
     [](const json::object& in, CaseSession&, json::object& out) {
         std::vector<int> a;
         if (auto it = in.find("A"); it != in.end() && it->value().is_array())
             for (const json::value& v : it->value().get_array()) a.push_back(static_cast<int>(v.to_number<double>()));
         out["Result"] = IndexOfInteger(a, Int(in, "Key"));
     }},
    {"GetFailCvFile",
     [](const json::object& in, CaseSession&, json::object& out) {
         std::string s;
         GetFailCvFile(Str(in, "Model"), Int(in, "Division"), s);
         out["S"] = s;
     }},
    {"GetCutsheetURL",
     [](const json::object& in, CaseSession&, json::object& out) {
         if (Has(in, "Sites")) {
             const json::object& sites = in.at("Sites").as_object();
             SetCutsheetSites(Str(sites, "Maker"), Str(sites, "SmallFlow"), Str(sites, "Sanitary"));
         }
         std::string s;
         GetCutsheetURL(Str(in, "Model"), s);
         out["S"] = s;
     }},
    {"FluidTypeName",
     [](const json::object& in, CaseSession&, json::object& out) {
         std::string s;
         FluidTypeName(Int(in, "Fluid"), s);
         out["S"] = s;
     }},
    {"FormatFixed",
     [](const json::object& in, CaseSession&, json::object& out) {
         out["Result"] = FormatFixed(Num(in, "Value"), Int(in, "Precision", 8), Int(in, "Decimals"));
     }},
    {"GetSchedules",
     [](const json::object& in, CaseSession& s, json::object& out) {
         const TSchedinfo info = GetSchedules(static_cast<TDivision>(s.Identity), Num(in, "Outlet"), Num(in, "Inlet"));
         out["Schedlist"] = Strings(info.Schedlist);
         out["Schedindex"] = info.Schedindex;
         out["Schedindexdown"] = info.Schedindexdown;
     }},
    {"CalcVelocity",
     [](const json::object& in, CaseSession&, json::object& out) {
         const std::optional<double> v =
             CalcVelocity(Int(in, "SizeIdx"), Str(in, "Sched"), Num(in, "Divisor", 1), Num(in, "Flow"));
         if (v)
             Put(out, "Result", *v);
         else
             out["Result"] = nullptr;
     }},
    {"PredictNoise",
     [](const json::object& in, CaseSession&, json::object& out) {
         Result(out, PredictNoise(Num(in, "P1"), Num(in, "P2"), Num(in, "Capacity"), Num(in, "ListCv"),
                                  Num(in, "SchedCorrection"), Num(in, "FluidCorrection"), Num(in, "N", 3)));
     }},
    {"SchedNoiseCorrection",
     [](const json::object& in, CaseSession&, json::object& out) {
         Result(out, SchedNoiseCorrection(Str(in, "Sched"), Num(in, "ValveSize")));
     }},
    {"GasNoise",
     [](const json::object& in, CaseSession&, json::object& out) {
         Result(out, GasNoise(Str(in, "Sched"), Int(in, "Mode", 2), Num(in, "P1"), Num(in, "P2"), Num(in, "Cv"),
                              Num(in, "FL"), Num(in, "ValveSize"), Num(in, "N", 3)));
     }},
    {"HydroNoise",
     [](const json::object& in, CaseSession&, json::object& out) {
         Result(out, HydroNoise(Str(in, "Sched"), Str(in, "Style"), Int(in, "n"), Num(in, "ValveSize"),
                                Num(in, "DownDiam"), Num(in, "ListCv"), Num(in, "Cv"), Num(in, "Flow"),
                                Num(in, "P1"), Num(in, "P2"), Num(in, "Pv"), Num(in, "SG"), Num(in, "A"),
                                Num(in, "B"), Num(in, "C"), Num(in, "D"), Num(in, "FL"), Int(in, "Mode", 2)));
     }},
};

}  // namespace
