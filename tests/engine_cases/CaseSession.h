// The engine session of a case: plain values set from the case's "session" object
// and cursors over the real product tables.
#pragma once

#include <map>
#include <string>

#include <boost/json.hpp>

#include "engine/EngineSession.h"
#include "platform/table/Table.h"

namespace engine_cases {

class CaseSession : public IEngineSession {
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

    int GetIdentity() const override { return Identity; }
    int GetValveID() const override { return ValveID; }
    bool GetGageP() const override { return GageP; }
    double GetSuperheatfactor() const override { return Superheatfactor; }
    void SetFpError(bool value) override { FpError = value; }
    bool GetFpError() const override { return FpError; }
    int GetMultiRange() const override { return MultiRange; }
    void SetMultiRange(int value) override { MultiRange = value; }
    int GetRangeselection() const override { return Rangeselection; }
    void SetRangeselection(int value) override { Rangeselection = value; }
    plat::table::Table& EngineTable(const char* name) override;

private:
    std::map<std::string, plat::table::Table, std::less<>> tables_;
};

}  // namespace engine_cases
