// The Cv/flow calculator: ISA control-valve equations for liquid, gas and steam with
// the recovery-factor correction, the Reynolds correction of viscous liquids and the
// piping geometry factor.
#include "engine/MiscCalcs.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineError.h"
#include "engine/EngineMath.h"
#include "engine/FlowConstants.h"

using engine_detail::Finite;
using engine_detail::Root;
using engine_detail::Pow10f;

namespace {

constexpr double ReynoldsN = 47;
constexpr double PipingN = 890;
constexpr float StandardTemp = 520;  // degrees R

// Factor Fs of the Reynolds correction.
double ReynoldsFs(double fd, double fl, double cv, double d) {
    const double d4 = d * d * d * d;
    return Finite(std::pow(fd, 0.667) / std::pow(fl, 0.333) *
                      std::pow(cv * cv * fl * fl / (PipingN * d4) + 1, 1.0 / 6.0),
                  "the Reynolds factor");
}

}  // namespace

double LiquidFF(double vp, double cp) {
    // No critical pressure (0) is the limit itself, not 0 / 0.
    const double ratio = cp > 0 ? std::min(vp / cp, 1.0) : 1.0;
    return 0.96 - 0.28 * std::sqrt(ratio);
}

double CalcFp(float ValveSize, double UpDiam, double DownDiam, double Cv, bool* outOfRange) {
    const double d = ValveSize;
    const double d2 = d * d;
    const double k1 = 0.5 * std::pow(1 - d2 / (UpDiam * UpDiam), 2);
    const double k2 = std::pow(1 - d2 / (DownDiam * DownDiam), 2);
    const double kb1 = 1 - std::pow(d / UpDiam, 4);
    const double kb2 = 1 - std::pow(d / DownDiam, 4);
    const double sumK = k1 + k2 + kb1 - kb2;
    const double c = Cv / d2;
    const double radicand = Finite(1 + sumK / PipingN * c * c, "the piping geometry factor");
    if (radicand <= 0) {
        if (outOfRange) *outOfRange = true;
        return 1.0;
    }
    return Finite(1 / std::sqrt(radicand), "the piping geometry factor");
}

double LimitP1(bool GageP, int Fluid, double P1, double /*P2*/, double VP) {
    const double pa = GageP ? static_cast<double>(Patm) : 0.0;
    if (P1 < 0) P1 = 100;
    if (Fluid == FluidSteam && P1 > SteamInletLimit - pa) P1 = SteamInletLimit - pa;
    if (Fluid == FluidLiquid && P1 + pa < VP) P1 = VP - pa + 1;
    return P1;
}

double LimitP2(int /*Fluid*/, double P1, double P2, double /*VP*/, bool GageP) {
    if (P2 < P1) return P2;
    const double absoluteZero = GageP ? -static_cast<double>(Patm) : 0.0;
    return P1 - 1 > absoluteZero ? P1 - 1 : (P1 + absoluteZero) / 2;
}

void TCvCalc::CalculateCv(const TEngineContext& context) {
    bool fpError = false;
    FpError = false;

    ValveID = context.ValveID;
    const double w = Flow * FMF;
    if (VP == 0) VP = 0.0001;
    if (CP == 0) CP = 0.0001;
    const double t = static_cast<double>(InTemp) + RankineOffset;
    const double p1Lim = LimitP1(context.GageP, Fluid, P1, P2, VP);
    const double p2Lim = LimitP2(Fluid, p1Lim, P2, VP, context.GageP);
    const double pa = context.GageP ? static_cast<double>(Patm) : 0.0;
    const double p1a = p1Lim + pa;
    const double p2a = p2Lim + pa;
    if (!(p1a > 0))
        throw EEngineError("The absolute inlet pressure must be above 0 psia. Please re-enter");
    const double dp = p1a - p2a;
    const double d = ValveSize;
    GVF = 1.0;
    GVFp1 = 1.0;
    Prf = TabFe;

    // Cv and flow handed to the sliding gate's closing correction.
    double firstCv = 0, firstQ = 0, lastFp = 1;
    double density = 0;  // steam density at the inlet
    double xT = 0;

    auto ramp = [&](double flow, double cv) {
        return RampFL(SGstyle, CalcforCv, Fluid, UpDiam, DownDiam, TabFe, p1a, p2a, flow, VP, CP, density,
                      Compress, t, d, ListCv, cv, SG, SpecHeat, ValveID);
    };
    auto fp = [&](double cv) { return CalcFp(ValveSize, UpDiam, DownDiam, cv, &fpError); };
    // What the correction decides for the point.
    auto keep = [&](const Trampresults& r) {
        Dpm = r.Dpm;
        Prf = r.Prf;
        Xt = r.Xt;
        FlowWarning = r.Warning;
    };

    // Gas and steam, from the flow through one unit of Cv (q1). Choked: the
    // correction runs on the first result and the piping factor follows it.
    auto chokedCompressible = [&](double q1) {
        if (CalcforCv) {
            const double cv = Finite(w / q1, "the Cv");
            firstCv = cv;
            const Trampresults r = ramp(w, cv);
            keep(r);
            CalculatedCv = r.Cv;
            lastFp = fp(CalculatedCv);
            CalculatedCv = CalculatedCv / lastFp;
        } else {
            const double q = Finite(q1 * ListCv, "the flow");
            firstQ = q;
            const Trampresults r = ramp(q, ListCv);
            keep(r);
            CalculatedCv = ListCv;
            lastFp = fp(ListCv);
            Flow = r.Flow * lastFp / FMF;
        }
    };
    // Not choked: only the piping factor.
    auto freeCompressible = [&](double q1) {
        if (CalcforCv) {
            const double cv = Finite(w / q1, "the Cv");
            firstCv = cv;
            lastFp = fp(cv);
            CalculatedCv = cv / lastFp;
        } else {
            const double q = Finite(q1 * ListCv, "the flow");
            firstQ = q;
            lastFp = fp(ListCv);
            Flow = q * lastFp / FMF;
        }
    };

    if (Fluid == FluidLiquid) {
        const double ff = LiquidFF(VP, CP);
        const double head = p1a - ff * VP;
        const double dpMax = Prf * Prf * head;
        Dpm = dpMax;
        const bool choked = dp >= dpMax;
        const double fd = ValveID == SlidingGateValve ? 0.7 : 1.0;
        Xt = 0;
        if (CalcforCv) {
            double cv = w / Root(dp / SG);
            if (choked)
                cv = (w / Prf) * Root(SG / head);
            else
                FlowWarning = "";
            Finite(cv, "the Cv");
            const Trampresults r = ramp(w, cv);
            keep(r);
            CalculatedCv = r.Cv;

            cv = CalculatedCv;
            // Reynolds correction; nothing to correct without a viscosity or a flow.
            if (Visc != 0 && cv != 0) {
                const double fs = ReynoldsFs(fd, Prf, cv, d);
                const double cvLam = Finite(std::pow(w * Visc / (dp * ReynoldsN), 0.667) / fs, "the laminar Cv");
                const double fr = Finite(1.044 - 0.358 * std::pow(cvLam / cv, 0.665), "the Reynolds factor");
                if (fr < 0.48)
                    cv = cvLam;
                else if (fr <= 0.98)
                    cv = w / (Root(dp / SG) * fr);
            }
            bool radicandOut = false;
            const double fpv = CalcFp(ValveSize, UpDiam, DownDiam, cv, &radicandOut);
            if (radicandOut) {
                fpError = true;
            } else if (fpv != 1) {
                if (fpv > 1 && cv > 1.25 * ListCv) {
                    fpError = true;
                } else if (!choked) {
                    cv = cv / fpv;
                }
            }
            CalculatedCv = Finite(cv, "the Cv");
            firstCv = CalculatedCv;
        } else {
            double q = ListCv * Root(dp / SG);
            if (choked) {
                q = Prf * ListCv * Root(head / SG);
                FlowWarning = p2a > VP ? WarnCavitating : WarnFlashing;
            } else {
                FlowWarning = "";
            }
            Finite(q, "the flow");
            firstQ = q;
            const Trampresults r = ramp(q, ListCv);
            keep(r);
            CalculatedCv = ListCv;
            double flow = r.Flow;
            if (Visc != 0) {
                const double fs = ReynoldsFs(fd, Prf, ListCv, d);
                const double qLam = Finite(std::pow(fs * ListCv, 1.5) * ReynoldsN * dp / Visc, "the laminar flow");
                const double fr = Finite(1.004 - 0.358 * std::pow(flow / qLam, 0.588), "the Reynolds factor");
                if (fr < 0.48)
                    flow = qLam;
                else if (fr <= 0.98)
                    flow = ListCv * fr * Root(dp / SG);
            }
            const double fpv = fp(ListCv);
            if (!choked) flow = flow * fpv;
            Flow = flow / FMF;
        }
    } else if (Fluid == FluidGas) {
        xT = TabFe * TabFe * (ValveID == SlidingGateValve ? XtFactorSlidingGate : XtFactor);
        double x = dp / p1a;
        const double fk = SpecHeat / 1.4;
        if (x > fk * xT) {
            FlowWarning = WarnSonic;
            x = fk * xT;
            const double q1 = N1Gas * p1a * ChokedY * Root(x / (SG * t * Compress));
            chokedCompressible(q1);
        } else {
            FlowWarning = "";
            const double y = 1 - x / (3 * fk * xT);
            Dpm = p1a - (1 - x) * p1a;
            const double q1 = N1Gas * p1a * y * Root(x / (SG * t * Compress));
            freeCompressible(q1);
        }
        Xt = xT;
        GVFp1 = StandardTemp / t * (p1a / Patm) * GpmToCfh;
        GVF = StandardTemp / t * (p2a / Patm) * GpmToCfh;
    } else {
        FlowWarning = "";
        GVFp1 = SteamDensity(p1a);
        GVF = SteamDensity(p2a);
        density = GVFp1;
        double k;
        if (p1a < 1000) {
            const double p2 = p1a * p1a, p3 = p2 * p1a, p4 = p3 * p1a;
            k = 1.327 - 3.404 * Pow10f(4) * p1a + 1.34 * Pow10f(6) * p2 - 2.4 * Pow10f(9) * p3 +
                1.35 * Pow10f(12) * p4;
        } else {
            k = SteamK(p1a);
        }
        SpecHeat = k;
        double x = dp / p1a;
        xT = TabFe * TabFe * XtFactor;
        const double fk = k / 1.4;
        if (x > fk * xT) {
            FlowWarning = WarnSonic;
            x = fk * xT;
            Dpm = p1a - (1 - x) * p1a;
            const double q1 = N1SteamChoked * Root(x * p1a * density);
            chokedCompressible(q1);
        } else {
            FlowWarning = "";
            const double y = 1 - x / (3 * fk * xT);
            Dpm = dp;
            const double q1 = N1Steam * y * Root(x * p1a * density);
            freeCompressible(q1);
        }
        Xt = xT;
    }

    if (ValveID == SlidingGateValve) {
        // The sliding gate reports the corrected turbulent result of the closing
        // correction, without the Reynolds and piping corrections of a sizing.
        const Trampresults r = CalcforCv ? ramp(w, firstCv) : ramp(firstQ, ListCv);
        keep(r);
        if (CalcforCv) {
            CalculatedCv = r.Cv;
        } else {
            CalculatedCv = ListCv;
            Flow = Fluid == FluidLiquid ? r.Flow / FMF : r.Flow * lastFp / FMF;
        }
    }

    // The superheat factor first, so that the capacity test sees the Cv reported.
    const double superheat = context.Superheatfactor;
    if (CalcforCv) {
        CalculatedCv = CalculatedCv * superheat;
        if (CalculatedCv > ListCv) FlowWarning = WarnCapacityExceeded;
    } else {
        Flow = Flow / superheat;
    }

    FpError = fpError;
    Finite(CalculatedCv, "the Cv");
    Finite(Flow, "the flow");
    Finite(Prf, "the recovery factor");
    Finite(Xt, "the pressure-drop ratio factor");
    Finite(Dpm, "the maximum pressure drop");
    Finite(GVF, "the outlet volume factor");
    Finite(GVFp1, "the inlet volume factor");
}
