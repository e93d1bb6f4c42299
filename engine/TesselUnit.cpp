#include "engine/TesselUnit.h"

#include <cmath>

#include "engine/EngineMath.h"
#include "engine/FlowConstants.h"
#include "engine/MiscCalcs.h"

namespace {

using engine_detail::Finite;

struct Trim {
    const char* code;
    float nominal;
    float tested;
    int group;  // 0..4 for F1..F5
};

// In the order the selection tries them.
constexpr Trim Trims[16] = {
    {"NA", 0.000002f, 0.000158f, 0}, {"NA", 0.000005f, 0.000248f, 0}, {"A", 0.00001f, 0.000349f, 0},
    {"B", 0.00002f, 0.00049f, 0},    {"C", 0.00005f, 0.00079f, 0},    {"D", 0.0001f, 0.00108f, 0},
    {"E", 0.0002f, 0.0015f, 0},      {"F", 0.0005f, 0.0021f, 1},      {"G", 0.001f, 0.0038f, 1},
    {"H", 0.002f, 0.00468f, 1},      {"I", 0.005f, 0.00734f, 2},      {"J", 0.01f, 0.01f, 2},
    {"K", 0.02f, 0.02f, 2},          {"L", 0.05f, 0.05f, 3},          {"M", 0.1f, 0.1f, 3},
    {"N", 0.2f, 0.2f, 4},
};

// Laminar-factor curves F = A * 2.718^(-(ln Re - m)^2 / s); 2.718 is the base the
// curves were fitted with.
struct Curve {
    double A, m, s;
};
constexpr Curve Curves[5] = {{1.9328, 14.28, 41.08},
                             {1.4329, 12.687, 36.12},
                             {1.2526, 11.804, 34.0696},
                             {0.99836, 9.8, 28.808},
                             {0.98058, 9.093099, 26.636}};
constexpr double CurveBase = 2.718;
constexpr double TurbulentRe = 10000;
// Bores (in.) whose Reynolds numbers the groups use.
constexpr double BoreSmall = 0.126;  // F1, F2, F3
constexpr double BoreF4 = 0.272;
constexpr double BoreF5 = 0.256;

constexpr double WaterDensity = 62.371;  // lb/ft3; SG x this for every fluid
// The atmosphere and this are added in double precision, not as the calculator's
// single-precision constants.
constexpr double Rankine = 459.69;  // degrees F to degrees R
constexpr double XT = 0.77;
constexpr double SpecificHeatReference = 1.4;
constexpr double RatioDone = 1.001;
constexpr int MaxSteps = 1000;
constexpr int MaxChokedSteamSteps = 50;
constexpr double SteamTablesFrom = 1000;  // psia

double LaminarFactor(const Curve& c, float Re) {
    if (Re >= TurbulentRe) return 1;
    const double d = std::log(static_cast<double>(Re)) - c.m;
    const double F = c.A * std::pow(CurveBase, -(d * d) / c.s);
    return F > 1 ? 1 : F;
}

}  // namespace

double SmallFlowTestedCv(float NominalCv) {
    static constexpr long Keys[15] = {2,    5,    10,    20,    50,    100,   200,  500,
                                      1000, 2000, 5000, 10000, 20000, 50000, 100000};
    // The rating's own double constants, not the single-precision trim table.
    static constexpr double Tested[15] = {0.000158, 0.000248, 0.000349, 0.00049, 0.00079,
                                          0.00108,  0.0015,   0.0021,   0.0038,  0.00468,
                                          0.00734,  0.01,     0.02,     0.05,    0.1};
    const long n = std::lrint(static_cast<double>(NominalCv) * 1000000.0);  // halves to even
    for (int i = 0; i < 15; ++i)
        if (Keys[i] == n) return Tested[i];
    return 0.2;
}

TSmallFlowFactors SmallFlowReynoldsFactors(int Fluid, double Q, double Rho, double Visc) {
    const double c = Fluid == 1 ? 50.6 : Fluid == 2 ? 0.007727906 : 0.07331778;
    auto Re = [&](double bore) { return static_cast<float>(c * Q * Rho / (Visc * bore)); };
    const float ReSmall = Re(BoreSmall);
    TSmallFlowFactors F;
    F[0] = LaminarFactor(Curves[0], ReSmall);
    F[1] = LaminarFactor(Curves[1], ReSmall);
    F[2] = LaminarFactor(Curves[2], ReSmall);
    F[3] = LaminarFactor(Curves[3], Re(BoreF4));
    F[4] = LaminarFactor(Curves[4], Re(BoreF5));
    for (double f : F) Finite(f, "the laminar flow factor");
    return F;
}

bool SmallFlowSelectTrim(double C, const TSmallFlowFactors& F, TTesseldata& Data) {
    for (const Trim& t : Trims) {
        // No flow needs no Cv, whatever the factor; a zero factor fits no trim.
        const double corrected = C == 0 ? 0 : C / F[t.group];
        if (corrected <= t.tested) {
            Data.TrimCode = t.code;
            Data.CvNominal = t.nominal;
            Data.CvTested = t.tested;
            Data.FR = F[t.group];
            Data.CalcCv = corrected;
            return true;
        }
    }
    Data.TrimCode.clear();
    Data.CvNominal = 0;
    Data.CvTested = 0;
    Data.FR = F[4];
    Data.CalcCv = F[4] > 0 ? C / F[4] : 0;
    return false;
}

double SmallFlowFactorForCv(float NominalCv, const TSmallFlowFactors& F) {
    // Compared in single precision, so every listed value falls in its trim's group.
    if (NominalCv <= 0.0002f) return F[0];
    if (NominalCv <= 0.002f) return F[1];
    if (NominalCv <= 0.02f) return F[2];
    if (NominalCv <= 0.1f) return F[3];
    return F[4];
}

double SmallFlowNextFlow(double Ratio, double Q, int& Steps) {
    ++Steps;
    if (Ratio > 2) return 0.6 * Q;
    if (Ratio > 1.5) return 0.8 * Q;
    if (Ratio > 1.25) return 0.9 * Q;
    if (Ratio > RatioDone) return 0.99 * Q;
    return Q;
}

float SmallFlowSteamViscosity(double P) {
    if (P <= 2) return 0.01f;
    if (P <= 5) return 0.011f;
    if (P <= 20) return 0.012f;
    if (P <= 50) return 0.013f;
    if (P <= 100) return 0.014f;
    if (P <= 200) return 0.015f;
    if (P <= 500) return 0.017f;
    if (P <= 1014.7) return 0.019f;
    return 0.023f;
}

float SmallFlowSteamK(double P) {
    return static_cast<float>(1.327 - 3.404e-4 * P + 1.34e-6 * P * P - 2.4e-9 * P * P * P +
                              1.35e-12 * P * P * P * P);
}

float SmallFlowSteamDensity(double P) {
    const double P2 = P * P, P3 = P2 * P, P4 = P3 * P;
    if (P < 9) return static_cast<float>(0.000131 + 0.00289 * P - 5.08e-5 * P2 + 2.05e-6 * P3);
    if (P < 150)
        return static_cast<float>(0.00182 + 0.00247 * P - 4.17e-6 * P2 + 2.43e-8 * P3 - 5.63e-11 * P4);
    return static_cast<float>(0.00324 + 0.00226 * P - 6.17e-7 * P2 + 9.42e-10 * P3 - 3.51e-13 * P4);
}

namespace {

// One call's working values.
struct SmallFlowCase {
    bool CalcforCv;
    int Fluid;
    TTesseldata& Data;
    float ListCv;
    double Q = 0;  // base flow
    double rho = 0;   // density for the Reynolds number
    double visc = 0;
    bool chokedSteam = false;
    bool notSmallFlow = false;
    int steps = 0;

    // Sizing: the trim for the Cv the flow needs, Q = Cv x K.
    void Size(double K) {
        const double C = Finite(Q / Finite(K, "the flow equation"), "the required Cv");
        if (!SmallFlowSelectTrim(C, SmallFlowReynoldsFactors(Fluid, Q, rho, visc), Data)) notSmallFlow = true;
    }

    // Rating: from the flow the tested Cv passes turbulent, lower the flow until the
    // laminar-corrected Cv it needs fits the tested Cv. Every fluid takes the factor
    // of the nominal Cv's group: the rated trim is the chosen one, whatever flow the
    // sizing edit holds. A choked steam rating stops after 50 steps, any other after 1001.
    void Rate(double K) {
        Finite(K, "the flow equation");
        const double Tc = SmallFlowTestedCv(ListCv);
        const int limit = chokedSteam ? MaxChokedSteamSteps - 1 : MaxSteps;
        Q = Tc * K;
        double r;
        do {
            double F = SmallFlowFactorForCv(ListCv, SmallFlowReynoldsFactors(Fluid, Q, rho, visc));
            // A zero factor leaves the step without a needed Cv: the page is told to
            // ask for a larger Cv, and the step goes on with F = 1.
            if (F == 0) {
                Data.Alert = AlertChooseLargerCv;
                F = 1;
            }
            r = Finite((Q / F) / K / Tc, "the needed Cv");
            Q = SmallFlowNextFlow(r, Q, steps);
        } while (r > RatioDone && steps <= limit);
    }
};

}  // namespace

void CalcSmallFlow(bool CalcforCv, int Fluid, TTesseldata& Data, float Compress, float InTemp,
                   float SpecHeat, float ListCv, float SG, float Flow, float P1, float P2, float VP,
                   float CP, float Visc, float FMF, float /*PMF*/, double Superheatfactor) {
    Data = TTesseldata{};
    SmallFlowCase w{CalcforCv, Fluid, Data, ListCv};
    w.Q = static_cast<double>(Flow) * FMF;

    // The calculator's pressure limits, on the absolute pressures this routine
    // works with whatever basis the page entered them in.
    const double P1a = LimitP1(false, Fluid, P1 + AtmosphericPressure, P2 + AtmosphericPressure, VP);
    const double P2a = LimitP2(Fluid, P1a, P2 + AtmosphericPressure, VP);
    const double dP = P1a - P2a;
    w.rho = SG * WaterDensity;
    w.visc = Visc;

    // K of the flow equation Q = Cv x K, by fluid.
    double K;
    if (Fluid == 1) {
        const double FF = LiquidFF(VP, CP);
        const double dPmax = P1a - FF * VP;  // FL = 1
        K = dP >= dPmax ? 1 / std::sqrt(SG / dPmax) : std::sqrt(dP / SG);
    } else {
        const bool gas = Fluid == 2;
        double k = SpecHeat, rhos = 0;
        if (!gas) {
            w.visc = SmallFlowSteamViscosity(P1a);
            // The fits hold below 1000 psia; above, the saturated-steam tables, which
            // end at the inlet limit (3208 psia) that LimitP1 keeps.
            const bool ownFit = P1a < SteamTablesFrom;
            k = ownFit ? SmallFlowSteamK(P1a) : SteamK(P1a);
            rhos = ownFit ? SmallFlowSteamDensity(P1a) : SteamDensity(P1a);
        }
        double x = (P1a - P2a) / P1a;
        const double Fk = k / SpecificHeatReference;
        const bool choked = x > Fk * XT;
        double Y;
        if (choked) {
            x = Fk * XT;
            Data.FlowWarning = WarnChokedFlow;
            // Rating takes sizing's expansion factor, so a rated flow sizes back to its trim.
            Y = ChokedY;
        } else {
            Y = 1 - x / (3 * Fk * XT);
        }
        if (gas) {
            const double T = InTemp + Rankine;
            K = N1Gas * P1a * Y * std::sqrt(x / (SG * T * Compress));
        } else {
            const double root = std::sqrt(x * P1a * rhos);
            K = choked ? N1SteamChoked * root : N1Steam * Y * root;
            w.chokedSteam = choked;
        }
    }
    // A superheated flow needs its factor times the Cv of saturated steam. The
    // factor belongs to the flow equation only: the laminar factor is read at the
    // mass flow that passes, in sizing and rating alike, so a rated flow sizes
    // back to its trim.
    K /= Superheatfactor;
    if (CalcforCv)
        w.Size(K);
    else
        w.Rate(K);

    if (!CalcforCv) Data.flow = Finite(w.Q / FMF, "the flow");
    if (w.notSmallFlow) Data.FlowWarning = WarnNotTessel;
}
