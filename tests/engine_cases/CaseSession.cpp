#include "tests/engine_cases/CaseSession.h"

#include "tests/engine_cases/Registry.h"

namespace engine_cases {

void CaseSession::Load(const boost::json::object& s) {
    Identity = Int(s, "Identity", Identity);
    ValveID = Int(s, "ValveID", ValveID);
    GageP = Bool(s, "GageP", GageP);
    Superheatfactor = Num(s, "Superheatfactor", Superheatfactor);
    FpError = Bool(s, "FpError", FpError);
    MultiRange = Int(s, "MultiRange", MultiRange);
    Rangeselection = Int(s, "Rangeselection", Rangeselection);
}

TEngineContext CaseSession::Context() {
    TEngineContext c;
    c.ValveID = static_cast<TValveFamily>(ValveID);
    c.Identity = static_cast<TDivision>(Identity);
    c.GageP = GageP;
    c.Superheatfactor = Superheatfactor;
    c.Tables = this;
    return c;
}

plat::table::Table& CaseSession::EngineTable(const char* name) {
    auto it = tables_.find(name);
    if (it == tables_.end()) it = tables_.emplace(name, plat::table::Table(plat::table::ProductTable(name))).first;
    return it->second;
}

}  // namespace engine_cases
