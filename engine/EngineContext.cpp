#include "engine/EngineContext.h"

#include <string>

#include "engine/EngineError.h"

plat::table::Table& TEngineContext::Table(const char* name) const {
    if (!Tables) throw EEngineError(std::string("No product tables for ") + name);
    return Tables->EngineTable(name);
}
