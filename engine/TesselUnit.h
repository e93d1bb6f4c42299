// Small-flow valves (nominal Cv 0.00001 .. 0.2): sizing picks the trim for a flow,
// rating finds the flow a nominal Cv passes. Both correct for laminar flow with the
// trims' tested Cvs and five Reynolds-factor curves.
//
// Units: P1 and P2 psig (the atmosphere is always added here), temperatures degrees F,
// viscosity cP; inside, flows in the base unit (Flow x FMF): US gal/min for liquid,
// standard ft3/h for gas, lb/h for steam.
#pragma once

#include <array>
#include <string>

// Warnings of this unit; readers compare them exactly.
inline constexpr const char* WarnChokedFlow = "Choked Flow";
inline constexpr const char* WarnNotTessel = "Not Tessel";
// A rating step found no usable laminar factor and went on with 1.
inline constexpr const char* AlertChooseLargerCv = "Calculation error - Please choose a larger Cv";

struct TTesseldata {
    double flow = 0;       // rating: flow in the caller's unit
    double CvNominal = 0;  // sizing: nominal Cv of the chosen trim
    std::string FlowWarning;  // "", WarnChokedFlow or WarnNotTessel
    std::string TrimCode;     // "NA", "A" .. "N"; empty when no trim fits
    double FR = 0;            // laminar factor of the chosen trim
    double CalcCv = 0;        // required Cv / FR
    double CvTested = 0;      // tested Cv of the chosen trim; 0 when none fits
    std::string Alert;        // AlertChooseLargerCv for the page to show, else empty
};

// The nominal Cv list of the small-flow tab, as texts and numbers; entries 0..13 used.
struct TZKCvs {
    std::array<std::string, 16> Stringrep;
    std::array<float, 16> Numrep{};
};

inline constexpr int TZKNominalCvCount = 14;
inline constexpr int TZKDefaultNominalCv = 11;  // "0.05"
inline constexpr std::array<const char*, TZKNominalCvCount> TZKNominalCvTexts = {
    "0.00001", "0.00002", "0.00005", "0.0001", "0.0002", "0.0005", "0.001",
    "0.002",   "0.005",   "0.01",    "0.02",   "0.05",   "0.1",    "0.2"};
inline constexpr std::array<float, TZKNominalCvCount> TZKNominalCvValues = {
    0.00001f, 0.00002f, 0.00005f, 0.0001f, 0.0002f, 0.0005f, 0.001f,
    0.002f,   0.005f,   0.01f,    0.02f,   0.05f,   0.1f,    0.2f};

// CalcforCv true sizes (mode 1), false rates ListCv (mode 2). Fluid 1 liquid, 2 gas,
// any other steam. PMF is not used. Superheatfactor (1 but for superheated steam)
// grows the Cv a flow needs, as the calculator does; sizing and rating both read
// the laminar factor at the flow itself, so a rated flow sizes back to its trim.
// Throws EEngineError when the conditions give no finite result.
void CalcSmallFlow(bool CalcforCv, int Fluid, TTesseldata& Data, float Compress, float InTemp,
                   float SpecHeat, float ListCv, float SG, float Flow, float P1, float P2, float VP,
                   float CP, float Visc, float FMF, float PMF, double Superheatfactor);

// Laminar factors of the five groups F1..F5 (index 0..4), each in (0, 1].
using TSmallFlowFactors = std::array<double, 5>;

// Tested Cv of a nominal Cv; 0.2 for one not in the list.
double SmallFlowTestedCv(float NominalCv);
// Factors for a base flow Q, density Rho (lb/ft3) and viscosity Visc (cP).
TSmallFlowFactors SmallFlowReynoldsFactors(int Fluid, double Q, double Rho, double Visc);
// Picks the first trim whose tested Cv covers C / its factor; sets TrimCode,
// CvNominal, CvTested, FR and CalcCv. False when none does (CvTested 0, TrimCode
// empty, FR and CalcCv those of the largest trim).
bool SmallFlowSelectTrim(double C, const TSmallFlowFactors& F, TTesseldata& Data);
// The factor of the group a nominal Cv belongs to.
double SmallFlowFactorForCv(float NominalCv, const TSmallFlowFactors& F);
// Next, smaller flow estimate for the ratio of needed to tested Cv; counts the step.
double SmallFlowNextFlow(double Ratio, double Q, int& Steps);
// Steam properties at P psia: viscosity (cP), ratio of specific heats, density (lb/ft3).
// The sizing takes k and density from these fits below 1000 psia only; at and above,
// from SteamK and SteamDensity.
float SmallFlowSteamViscosity(double P);
float SmallFlowSteamK(double P);
float SmallFlowSteamDensity(double P);
