// The few session values the engine reads and writes. The user session
// implements this; tests supply their own.
#pragma once

#include <functional>

namespace plat::table {
class Table;
}

class IEngineSession {
public:
    virtual ~IEngineSession() = default;

    virtual int GetIdentity() const = 0;   // division: 1 small flow, 2 sanitary, 3 main brand
    virtual int GetValveID() const = 0;    // 1 sliding gate, 2 globe, 3 small flow, 4 regulator
    virtual bool GetGageP() const = 0;     // pressures entered as gauge
    virtual double GetSuperheatfactor() const = 0;  // of the non-ambient fluid in use
    virtual void SetFpError(bool value) = 0;
    virtual bool GetFpError() const = 0;
    virtual int GetMultiRange() const = 0;
    virtual void SetMultiRange(int value) = 0;
    virtual int GetRangeselection() const = 0;
    virtual void SetRangeselection(int value) = 0;

    // Product tables by name ("SteamDataSet", "GasBraxel_15DataSet", ...).
    virtual plat::table::Table& EngineTable(const char* name) = 0;
};

// The session of the request this thread serves: the one set by an
// EngineSessionScope if any, else the one the provider gives. Throws when none.
IEngineSession& EngineSession();

// Installed once at start-up by the web layer.
void SetEngineSessionProvider(std::function<IEngineSession*()> provider);

// Makes `s` the engine session of this thread for the scope's lifetime.
class EngineSessionScope {
public:
    explicit EngineSessionScope(IEngineSession& s);
    ~EngineSessionScope();
    EngineSessionScope(const EngineSessionScope&) = delete;
    EngineSessionScope& operator=(const EngineSessionScope&) = delete;

private:
    IEngineSession* previous_;
};
