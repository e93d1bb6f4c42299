#include "engine/EngineSession.h"

#include "engine/EngineError.h"

namespace {
thread_local IEngineSession* scoped = nullptr;
std::function<IEngineSession*()>& Provider() {
    static std::function<IEngineSession*()> p;
    return p;
}
}  // namespace

IEngineSession& EngineSession() {
    if (scoped) return *scoped;
    if (auto& p = Provider()) {
        if (IEngineSession* s = p()) return *s;
    }
    throw EEngineError("No session is being served");
}

void SetEngineSessionProvider(std::function<IEngineSession*()> provider) { Provider() = std::move(provider); }

EngineSessionScope::EngineSessionScope(IEngineSession& s) : previous_(scoped) { scoped = &s; }
EngineSessionScope::~EngineSessionScope() { scoped = previous_; }
