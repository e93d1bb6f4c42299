// Case-harness routines of the two regulators and the small-flow sizing: the inputs
// by the names the calculations give them, every field of the result record and the
// session's range values after the call.
#include "engine/MkBraxelextUnit.h"
#include "engine/MkCendroextUnit.h"
#include "engine/TesselUnit.h"
#include "tests/engine_cases/Registry.h"

namespace {

using namespace engine_cases;

float F(const boost::json::object& in, std::string_view key, double def = 0) {
    return static_cast<float>(Num(in, key, def));
}

void PutSession(boost::json::object& out, const CaseSession& session) {
    out["MultiRange"] = session.MultiRange;
    out["Rangeselection"] = session.Rangeselection;
}

const Registrar cendro("CalcCendroext", [](const auto& in, auto& session, auto& out) {
    TCalcCendroextdata d;
    CalcCendroext(session.Context(), Int(in, "SizeIndex"), session.Rangeselection, d, F(in, "SG", 1),
                  F(in, "Flow"), F(in, "P1"), F(in, "P2"), F(in, "FMF", 1));
    session.MultiRange = d.MultiRange;
    session.Rangeselection = d.Rangeselection;
    out["selrange"] = d.selrange;
    Put(out, "flow", d.flow);
    Put(out, "P1max", d.P1max);
    out["Range"] = d.Range;
    out["Rangeunit"] = d.Rangeunit;
    PutSession(out, session);
});

const Registrar braxel("CalcBraxelext", [](const auto& in, auto& session, auto& out) {
    TCalcBraxelextdata d;
    CalcBraxelext(session.Context(), Int(in, "SizeIndex"), Int(in, "selrange"), d, F(in, "SG", 1), F(in, "SpecHeat", 1.4),
                  F(in, "Flow"), F(in, "P1"), F(in, "P2"), F(in, "FMF", 1));
    out["selrange"] = d.selrange;
    Put(out, "flow", d.flow);
    Put(out, "P1max", d.P1max);
    out["Orifice"] = d.Orifice;
    out["Orient"] = d.Orient;
    out["Spring"] = d.Spring;
    out["SpringMB"] = d.SpringMB;
    Put(out, "flowP1AT2WC", d.flowP1AT2WC);
    Put(out, "flowP1AT4WC", d.flowP1AT4WC);
    Put(out, "flowP1AT8WC", d.flowP1AT8WC);
    Put(out, "flowP1ATHFPSI", d.flowP1ATHFPSI);
    Put(out, "flowP1AT1PSI", d.flowP1AT1PSI);
    Put(out, "flowP1AT2PSI", d.flowP1AT2PSI);
    Put(out, "flowP1AT3PSI", d.flowP1AT3PSI);
    out["Springunit"] = d.Springunit;
    PutSession(out, session);
});

const Registrar smallFlow("CalcSmallFlow", [](const auto& in, auto& session, auto& out) {
    TTesseldata d;
    CalcSmallFlow(Bool(in, "CalcforCv", true), Int(in, "Fluid", 1), d, F(in, "Compress", 1),
                  F(in, "InTemp", 60), F(in, "SpecHeat", 1.4), F(in, "ListCv", 0.05), F(in, "SG", 1),
                  F(in, "Flow"), F(in, "P1"), F(in, "P2"), F(in, "VP"), F(in, "CP"), F(in, "Visc", 1),
                  F(in, "FMF", 1), F(in, "PMF", 1), session.Superheatfactor);
    Put(out, "flow", d.flow);
    Put(out, "CvNominal", d.CvNominal);
    out["FlowWarning"] = d.FlowWarning;
    out["TrimCode"] = d.TrimCode;
    Put(out, "FR", d.FR);
    Put(out, "CalcCv", d.CalcCv);
    Put(out, "CvTested", d.CvTested);
    out["Alert"] = d.Alert;
    out["GageP"] = session.GageP;
    PutSession(out, session);
});

const Registrar split("SplitRangeText", [](const auto& in, auto&, auto& out) {
    Trangeandunit r;
    SplitRangeText(Str(in, "Text"), r);
    out["Range"] = r.Range;
    out["Rangeunit"] = r.Rangeunit;
});

}  // namespace
