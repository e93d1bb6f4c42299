// The session of a case: plain values set from the case's "session" object and
// cursors over the real product tables; the engine is given them as its context.
#pragma once

#include <map>
#include <string>

#include <boost/json.hpp>

#include "engine/EngineContext.h"
#include "platform/table/Table.h"

namespace engine_cases {

class CaseSession : public IProductTables {
public:
    int Identity = 3;
    int ValveID = 1;
    bool GageP = true;
    double Superheatfactor = 1.0;
    bool FpError = false;
    int MultiRange = 0;
    int Rangeselection = 0;

    // Reads ValveID, GageP, Identity, Superheatfactor, FpError, MultiRange and
    // Rangeselection when present; other keys are ignored.
    void Load(const boost::json::object& session);

    TEngineContext Context();
    plat::table::Table& EngineTable(const char* name) override;

private:
    std::map<std::string, plat::table::Table, std::less<>> tables_;
};

}  // namespace engine_cases
