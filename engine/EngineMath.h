// Internal to the engine: the finiteness check that replaces floating-point
// exceptions, and the single-precision powers of ten some polynomials use.
#pragma once

#include <cmath>
#include <string>

#include "engine/EngineError.h"

namespace engine_detail {

// Returns v, or throws EEngineError naming the quantity when v is not finite.
inline double Finite(double v, const char* what) {
    if (!std::isfinite(v))
        throw EEngineError(std::string("Invalid floating point operation: ") + what +
                           " cannot be calculated for these conditions.");
    return v;
}

// Square root of a quantity of the flow equations; a negative or infinite
// argument (a zero SG, Z or temperature among them) is an engine error.
inline double Root(double v) { return Finite(std::sqrt(v), "a flow term"); }

// 10^-n as a single-precision number, widened.
inline double Pow10f(int n) { return static_cast<double>(static_cast<float>(std::pow(10.0, -n))); }

}  // namespace engine_detail
