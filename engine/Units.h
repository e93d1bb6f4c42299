// Physical constants shared by the engine, the pages and the documents (US units).
#pragma once

// psi between gauge and absolute pressure. Routines that have always worked in
// single precision use static_cast<float>(AtmosphericPressure), others this double.
inline constexpr double AtmosphericPressure = 14.696;

// Velocities are shown in ft/s with m/s beside them, as the pages and documents
// have always divided them.
inline constexpr double FeetPerMetre = 3.2808;

// lb per kg, for mass-flow units given per kilogram.
inline constexpr double PoundsPerKilogram = 2.204622128382255;
