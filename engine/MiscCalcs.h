// The Cv/flow calculator for liquid, gas and steam (ISA equations, US units), the
// recovery-factor correction it applies, the pressure limits and saturated-steam
// properties.
//
// Units: pressures in psi (gauge when the context's GageP is true, else absolute;
// the routines below that say "absolute" take psia), temperatures in degrees
// Fahrenheit (Rankine inside the gas equations), base flows in US gal/min (liquid),
// standard ft3/h (gas) and lb/h (steam), diameters and valve sizes in inches.
//
// Every result is checked to be finite; a calculation that cannot give a finite
// number throws EEngineError, whose message the page shows as an alert.
#pragma once

#include <string>

#include "engine/EngineContext.h"
#include "engine/Units.h"

// Held in single precision as the system holds them.
inline constexpr float Patm = static_cast<float>(AtmosphericPressure);  // psi added to gauge pressures
inline constexpr float RankineOffset = 459.69f;  // degrees F to degrees R
inline constexpr double GpmToCfh = 8.0208542;    // ft3/h per US gal/min

// Fluid codes of the calculator.
inline constexpr int FluidLiquid = 1;
inline constexpr int FluidGas = 2;
inline constexpr int FluidSteam = 3;  // any code other than 1 and 2 is steam

// The warnings the calculator produces; readers compare them exactly.
inline constexpr const char* WarnCavitating = "Cavitating";
inline constexpr const char* WarnFlashing = "Flashing";
inline constexpr const char* WarnSonic = "Sonic";
inline constexpr const char* WarnCapacityExceeded = "Valve capacity exceeded";

// Selects the recovery-factor correction: a fixed fraction toward the target for
// the first three, a repeated correction for DCV.
enum class TValvestyle { BPRV, Piloted, PRV, DCV };

// The results of one operating point.
struct Trampresults {
    double Prf = 0;  // corrected liquid pressure-recovery factor FL
    double Dpm = 0;  // maximum usable pressure drop, psi
    double Xt = 0;   // pressure-drop ratio factor (0 for a liquid)
    double Cv = 0;
    double Flow = 0;
    std::string Warning;
};

// One operating point of a control valve: fill the inputs, call CalculateCv, read
// the results. Sizing (CalcforCv true) gives the required Cv for Flow; rating gives
// the Flow a valve of ListCv passes (set CalculatedCv to ListCv before a rating).
class TCvCalc {
public:
    // Inputs.
    double P1 = 0;        // inlet pressure, psi; never written by the calculation
    double P2 = 0;        // outlet pressure, psi; never written
    double Flow = 0;      // user flow unit; input of a sizing, result of a rating
    double SG = 0;        // specific gravity (liquid to water, gas to air)
    double TabFe = 0;     // FL of the trim as listed
    double PMF = 0;       // pressure-unit factor; carried for the caller
    double FMF = 0;       // base flow unit per user flow unit
    double VP = 0;        // vapour pressure, psia; 0 becomes 0.0001
    double CP = 0;        // critical pressure, psia; 0 becomes 0.0001
    double Visc = 0;      // liquid viscosity as the fluid tables give it; 0 skips the Reynolds correction
    double SpecHeat = 0;  // ratio of specific heats k; a steam calculation writes the steam k
    double Compress = 0;  // compressibility factor Z
    double ListCv = 0;    // listed Cv of the chosen trim
    double UpDiam = 0;    // inlet pipe diameter, in.
    double DownDiam = 0;  // outlet pipe diameter, in.
    float ValveSize = 0;  // valve size, in.
    float InTemp = 0;     // inlet temperature, degrees F
    int Fluid = FluidLiquid;
    int ValveID = 0;         // taken from the context at every call
    int Schedindex = 0;      // pipe-table index of the inlet pipe; not used here
    int Schedindexdown = 0;  // of the outlet pipe; not used here
    std::string Style;       // valve type name of the trim; used by the document lookups
    bool CalcforCv = true;
    bool linTaper = false;  // linear trim characteristic (travel); not used here
    TValvestyle SGstyle = TValvestyle::PRV;

    // Results.
    double Prf = 0;
    double Xt = 0;
    double Dpm = 0;
    double GVF = 1.0;    // outlet volume factor (velocity divisor)
    double GVFp1 = 1.0;  // inlet volume factor
    double CalculatedCv = 0;
    std::string FlowWarning;
    bool FpError = false;  // the piping geometry factor could not be applied

    // Runs one calculation on the fields with the context's ValveID, GageP and
    // superheat factor.
    void CalculateCv(const TEngineContext& context);
};

// Piping geometry factor Fp of a valve of size `ValveSize` between pipes of
// `UpDiam` and `DownDiam` at `Cv`. When the equation has no real value (a pipe much
// smaller than the valve) it returns 1 (no correction) and sets *outOfRange.
double CalcFp(float ValveSize, double UpDiam, double DownDiam, double Cv, bool* outOfRange = nullptr);

// Inlet pressure to calculate with, in the basis of the fields (gauge when GageP,
// else absolute): negative becomes 100; steam above 3208 psia is held at 3208
// psia; a liquid below its vapour pressure goes to VP + 1 psia.
double LimitP1(bool GageP, int Fluid, double P1, double P2, double VP);
// Outlet pressure to calculate with, in the basis of P1 (gauge when GageP): when
// P2 is not below the (limited) P1, 1 psi below P1, or half way to absolute zero
// where 1 psi below would reach it (an outlet at 0 psia has no volume).
double LimitP2(int Fluid, double P1, double P2, double VP, bool GageP = false);

// The recovery-factor correction and the flow equations that depend on FL, for one
// operating point. P1, P2 absolute (psia); Flow in the base unit; Density the
// saturated-steam density at P1 (steam only); T in degrees Rankine.
Trampresults RampFL(TValvestyle SGstyle, bool CalcforCv, int Fluid, double UpDiam, double DownDiam,
                    double TabFe, double P1, double P2, double Flow, double VP, double CP, double Density,
                    double Z, double T, double ValveSize, double ListCv, double Cv, double SG, double K,
                    int ValveID);

// Saturation temperature (degrees F) for a gauge pressure P (psi), from the
// context's steam table; moves that table's current record.
double SteamSatTemp(const TEngineContext& context, double P);
// Ratio of specific heats of steam at P psia; 1.0 outside 1000..3208.2 psia.
double SteamK(double P);
// Density of saturated steam at P psia, lb/ft3.
double SteamDensity(double P);
