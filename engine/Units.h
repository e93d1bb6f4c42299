// Physical constants shared by the engine, the pages and the documents (US units).
#pragma once

// psi between gauge and absolute pressure. Routines that have always worked in
// single precision use static_cast<float>(AtmosphericPressure), others this double.
inline constexpr double AtmosphericPressure = 14.696;
