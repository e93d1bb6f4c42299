// What a calculation takes from the sizing it serves, passed with each call: the
// web layer fills one from the user session, tests and tools fill their own.
#pragma once

#include "engine/SessionCodes.h"

namespace plat::table {
class Table;
}

// Product tables by name ("SteamDataSet", "GasBraxel_15DataSet", ...): the
// caller's own cursors, which the calculations reading them move.
class IProductTables {
public:
    virtual ~IProductTables() = default;
    virtual plat::table::Table& EngineTable(const char* name) = 0;
};

struct TEngineContext {
    TValveFamily ValveID = SlidingGateValve;  // family of the active tab
    TDivision Identity = MainBrandDivision;
    bool GageP = true;              // pressures entered as gauge
    double Superheatfactor = 1.0;   // of the non-ambient fluid in use
    IProductTables* Tables = nullptr;

    // The named product table; throws EEngineError when the context has none.
    plat::table::Table& Table(const char* name) const;
};
