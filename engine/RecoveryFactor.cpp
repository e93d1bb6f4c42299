// The recovery-factor correction: FL is moved toward a target before the flow
// equations that depend on it are applied, once by a fixed fraction per style, or
// for DCV repeatedly by a fraction that grows the further the Cv lies below the
// listed Cv.
#include <cmath>

#include "engine/EngineMath.h"
#include "engine/FlowConstants.h"
#include "engine/MiscCalcs.h"

using engine_detail::Finite;
using engine_detail::Root;

namespace {

constexpr double LiquidTarget = 0.88;
constexpr double OtherTarget = 0.9;
constexpr double CorrectionLimit = 0.88;  // a one-pass style corrects only an FL at or below this
constexpr double SettleStep = 0.000001;
// Each DCV pass that goes on moves FL by at least SettleStep toward the target, so
// the passes are bounded by the distance over SettleStep; this bound is only
// reached by an FL listed far outside 0..1.
constexpr int MaxPasses = 1000000;

double StyleWeight(TValvestyle style) {
    switch (style) {
        case TValvestyle::BPRV: return 0.5;
        case TValvestyle::Piloted: return 0.2;
        default: return 0.4;
    }
}

}  // namespace

Trampresults RampFL(TValvestyle SGstyle, bool CalcforCv, int Fluid, double /*UpDiam*/, double /*DownDiam*/,
                    double TabFe, double P1, double P2, double Flow, double VP, double CP, double Density,
                    double Z, double T, double /*ValveSize*/, double ListCv, double Cv, double SG, double K,
                    int ValveID) {
    const bool dcv = SGstyle == TValvestyle::DCV;
    const double target = Fluid == FluidLiquid ? LiquidTarget : OtherTarget;
    double fl = TabFe, flPrev = TabFe, flRun = TabFe;
    bool stop = false;
    double dpMax = 0, xT = 0;
    const char* warning = "";

    for (int pass = 0; pass < MaxPasses; ++pass) {
        // Every style takes the weight of the Cv first, so a listed Cv of 0 fails for all.
        double w = Finite((ListCv - Cv) / ListCv, "the recovery-factor weight");
        if (!dcv) {
            w = StyleWeight(SGstyle);
            fl = TabFe <= CorrectionLimit ? TabFe + (target - TabFe) * w : TabFe;
        }
        if (w < 0) w = 0;

        const double x0 = (P1 - P2) / P1;
        const double fk = K / 1.4;
        if (Fluid == FluidLiquid) {
            warning = "";
            const double ff = LiquidFF(VP, CP);
            dpMax = fl * fl * (P1 - ff * VP);
            xT = 0;
            if (P1 - P2 >= dpMax) {
                if (CalcforCv)
                    Cv = Flow / fl * Root(SG / (P1 - ff * VP));
                else
                    Flow = fl * Cv * Root((P1 - ff * VP) / SG);
                warning = P2 < VP ? WarnFlashing : WarnCavitating;
            } else {
                if (CalcforCv)
                    Cv = Flow / Root((P1 - P2) / SG);
                else
                    Flow = Cv * Root((P1 - P2) / SG);
            }
        } else if (Fluid == FluidGas) {
            xT = fl * fl * (ValveID == SlidingGateValve ? XtFactorSlidingGate : XtFactor);
            double x = x0;
            if (x > fk * xT) {
                warning = WarnSonic;
                x = fk * xT;
                dpMax = P1 - (1 - x) * P1;
                const double q1 = N1Gas * P1 * ChokedY * Root(x / (SG * T * Z));
                if (CalcforCv)
                    Cv = Flow / q1;
                else
                    Flow = q1 * Cv;
            } else {
                warning = "";
                stop = true;
                const double y = 1 - x / (3 * fk * xT);
                dpMax = P1 - (1 - x) * P1;
                const double q1 = N1Gas * P1 * y * Root(x / (SG * T * Z));
                if (CalcforCv)
                    Cv = Flow / q1;
                else
                    Flow = q1 * Cv;
            }
        } else {
            xT = fl * fl * XtFactor;
            double x = x0;
            if (x > fk * xT) {
                warning = WarnSonic;
                x = fk * xT;
                dpMax = P1 - (1 - x) * P1;
                const double q1 = N1SteamChoked * Root(x * P1 * Density);
                if (CalcforCv)
                    Cv = Flow / q1;
                else
                    Flow = q1 * ListCv;
            } else {
                warning = "";
                stop = true;
                const double y = 1 - x / (3 * fk * xT);
                dpMax = P1 - (1 - x) * P1;
                const double q1 = N1Steam * y * Root(x * P1 * Density);
                if (CalcforCv)
                    Cv = Flow / q1;
                else
                    Flow = q1 * Cv;
            }
        }
        Finite(dpMax, "the maximum pressure drop");
        Finite(CalcforCv ? Cv : Flow, CalcforCv ? "the Cv" : "the flow");

        if (dcv) {
            flRun = flRun + (target - flRun) * w;
            fl = flRun;
        }
        const double diff = std::fabs(fl - flPrev);
        flPrev = fl;
        if (!dcv || diff < SettleStep || stop) break;
    }

    Trampresults r;
    r.Prf = Finite(fl, "the recovery factor");
    r.Dpm = dpMax;
    r.Xt = xT;
    r.Cv = Cv;
    r.Flow = Flow;
    r.Warning = warning;
    return r;
}
