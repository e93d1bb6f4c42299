// Constants of the ISA flow equations in US units (flows in US gal/min, scfh
// or lb/h; pressures in psia; temperatures in degrees Rankine), shared by the
// calculator, the recovery-factor correction and the small-flow sizing so that
// all apply the same equations.
#pragma once

inline constexpr double N1Gas = 1360;                // gas flow constant, scfh
inline constexpr double ChokedY = 0.667;             // expansion factor at choked flow
inline constexpr double N1Steam = 63.3;              // steam flow constant, lb/h
inline constexpr double N1SteamChoked = 42.2211;     // 63.3 x 0.667
inline constexpr double XtFactorSlidingGate = 0.86;  // xT = FL^2 x this for a gas on the sliding gate
inline constexpr double XtFactor = 0.84;             // every other family, and steam on all
inline constexpr double SteamInletLimit = 3208;      // psia; the steam properties end here

// Liquid critical pressure ratio factor FF; the ratio is limited to 1 so that a
// liquid without a listed critical pressure (0, or the calculator's 0.0001) keeps
// FF >= 0.68.
double LiquidFF(double vp, double cp);
