#include "engine/NoisePrediction.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/EngineMath.h"
#include "engine/Units.h"

using engine_detail::Finite;

namespace {

constexpr double Pi = 3.14159265358979323846;

// PredictNoise curves: level L_i = log10(Cv / k_i) / s_i holds at x = 0.1 i.
constexpr std::array<double, 9> CurveK{0.01963, 0.007895, 0.00378, 0.0037, 0.002939,
                                       0.003172, 0.00133, 0.000377, 0.0001147};
constexpr std::array<double, 9> CurveS{0.0498, 0.0516, 0.05348, 0.0518, 0.0518, 0.0504, 0.0526, 0.0562, 0.0588};
constexpr std::array<double, 9> CurveX{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};

// Sizes match as the single-precision valve size they come from.
bool SameSize(double a, double b) { return static_cast<float>(a) == static_cast<float>(b); }

constexpr std::array<double, 12> GasLossSizes{0.25, 0.38, 0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 4, 6};
constexpr std::array<double, 12> GasLoss80{-4.5, -4.5, -4.5, -4.5, -4.5, -5.0, -5.0, -5.0, -5.0, -5.0, -5.0, -6.0};
constexpr std::array<double, 12> GasLoss120{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -8.5, -9.5};
constexpr std::array<double, 12> GasLoss160{-9.5, -9.5, -9.5, -9.5, -9.5, -9.5, -9.5, -11.5, -10.0, -10.0, -11.5, -13.0};

double GasScheduleLoss(const std::string& sched, double size) {
    const std::array<double, 12>* row = sched == "Sched 80"    ? &GasLoss80
                                        : sched == "Sched 120" ? &GasLoss120
                                        : sched == "Sched 160" ? &GasLoss160
                                                               : nullptr;
    if (!row) return 0;
    for (std::size_t i = 0; i < GasLossSizes.size(); ++i)
        if (SameSize(size, GasLossSizes[i])) return (*row)[i];
    return 0;
}

// Pipe internal diameter and wall thickness (m) by valve size; 0 where none.
constexpr std::array<double, 7> HydroSizes{1.5, 2, 2.5, 3, 4, 6, 8};
constexpr std::array<double, 7> Di40{0.0411, 0.0525, 0.0627, 0.0779, 0.1023, 0.1541, 0.2027};
constexpr std::array<double, 7> S40{0.0037, 0.0039, 0.0052, 0.0055, 0.006, 0.0071, 0.0082};
constexpr std::array<double, 7> Di80{0.0381, 0.0493, 0.059, 0.0737, 0.0972, 0.1463, 0.1937};
constexpr std::array<double, 7> S80{0.0051, 0.0055, 0.007, 0.0076, 0.0086, 0.011, 0.0127};
constexpr std::array<double, 7> Di120{0, 0, 0, 0, 0.092, 0.1397, 0.1826};
constexpr std::array<double, 7> S120{0, 0, 0, 0, 0.0111, 0.0143, 0.0182};
constexpr std::array<double, 7> Di160{0.034, 0.0429, 0.054, 0.0666, 0.0873, 0.1318, 0.1731};
constexpr std::array<double, 7> S160{0.0071, 0.0087, 0.0095, 0.0111, 0.0135, 0.0182, 0.023};

bool HydroPipe(const std::string& sched, double size, double& di, double& s) {
    const std::array<double, 7>*dRow = &Di160, *sRow = &S160;
    if (sched == "Sched 40") {
        dRow = &Di40;
        sRow = &S40;
    } else if (sched == "Sched 80") {
        dRow = &Di80;
        sRow = &S80;
    } else if (sched == "Sched 120") {
        dRow = &Di120;
        sRow = &S120;
    }
    for (std::size_t i = 0; i < HydroSizes.size(); ++i) {
        if (SameSize(size, HydroSizes[i])) {
            di = (*dRow)[i];
            s = (*sRow)[i];
            return di > 0 && s > 0;
        }
    }
    return false;
}

}  // namespace

double PredictNoise(double P1, double P2, double Capacity, double ListCv, double SchedCorrection,
                    double FluidCorrection, double N) {
    if (Capacity == 0) Capacity = 0.001;
    const double cv = ListCv * Capacity / 100;
    const double p1a = std::fabs(P1 + AtmosphericPressure);
    const double p2a = std::fabs(P2 + AtmosphericPressure);
    const double x = (p1a - p2a) / p1a;
    // No level is defined without a pressure drop, nor past the last curve.
    if (!(x > 0) || x > 0.9) return NoiseNotAvailable;

    std::array<double, 9> l;
    for (std::size_t i = 0; i < l.size(); ++i) l[i] = std::log10(cv / CurveK[i]) / CurveS[i];
    // Up to 0.1 the first curve holds.
    double level = l[0];
    if (x == 0.9) {
        level = l[8];
    } else {
        for (std::size_t i = 0; i + 1 < CurveX.size(); ++i) {
            if (x >= CurveX[i] && x < CurveX[i + 1]) {
                level = l[i] + (x - CurveX[i]) / 0.1 * (l[i + 1] - l[i]);
                break;
            }
        }
    }
    return Finite(level + (8.74 * std::log(p1a) - 40.4) + SchedCorrection + FluidCorrection - 10 * std::log10(N) +
                      4.771,
                  "the predicted noise");
}

double SchedNoiseCorrection(const std::string& Sched, double ValveSize) {
    if (Sched == "Sched 40") return 0;
    const double d = ValveSize;
    if (d < 1) return -3;
    if (d >= 1 && d < 1.9) return -5;
    if (d >= 2 && d < 3.9) return -6;
    if (d >= 4 && d < 5.9) return -7;
    if (d >= 6 && d < 9.9) return -8;
    return -9;
}

double GasNoise(const std::string& Sched, int Mode, double P1, double P2, double Cv, double /*FL*/,
                double ValveSize, double N) {
    const double dp = P1 - P2;
    // The level is defined for mode 2 with a positive gauge inlet pressure, a drop and a Cv.
    if (Mode != 2 || !(P1 > 0) || !(dp > 0) || !(Cv > 0)) return NoiseNotAvailable;
    const double r = dp / P1;
    const double loss = GasScheduleLoss(Sched, ValveSize);
    const double cvp = (ValveSize <= 1 ? 35 : 38) * Cv;
    const double ta = std::max(16.8 * std::log10(r) + 17.7, 0.0);
    const double td = 17 * std::log10(dp) + 60;
    const double te = 23 * std::log10(cvp) - 85;
    return Finite(td + te + ta + loss + 10 * std::log10(29.0 / 12.0) - 10 * std::log10(N), "the gas noise");
}

double HydroNoise(const std::string& Sched, const std::string& /*Style*/, int n, double ValveSize,
                  double DownDiam, double ListCv, double Cv, double Flow, double P1, double P2, double Pv,
                  double SG, double /*A*/, double /*B*/, double C, double D, double FL, int Mode) {
    if (Mode != 1 && Mode != 2) return NoiseNotAvailable;
    const double fl = Mode == 1 ? FL : 0.92;
    double fd = 0.42;

    const double d = ValveSize * 0.0254;
    double dOut = DownDiam * 0.0254;
    const double hSlot = C * 0.0254;
    const double lSlot = D * 0.0254;
    const double p1 = P1 * 6895, p2 = P2 * 6895, pv = Pv * 6895;
    const double m = Flow * SG * 0.0631;
    const double rho = 997 * SG;

    double di = 0, s = 0;
    if (!HydroPipe(Sched, ValveSize, di, s)) return NoiseNotAvailable;
    // No level without a pressure drop, above the vapour pressure (flashing has
    // none), through an open trim.
    if (!(p1 > p2) || !(p2 > pv) || !(Cv > 0) || !(fl > 0) || !(rho > 0) || !(d > 0)) return NoiseNotAvailable;
    const double xF = (p1 - p2) / (p1 - pv);
    const double dPc = std::min(p1 - p2, fl * fl * (p1 - pv));

    double xFz;
    if (Mode == 1) {
        if (n <= 0 || !(ListCv > 0) || !(hSlot > 0) || !(lSlot > 0)) return NoiseNotAvailable;
        const double h = (Cv / ListCv) * hSlot;
        const double dH = 2 * lSlot * h / (lSlot + h);
        fd = std::sqrt(Pi * lSlot * h / n) / (lSlot + h);
        dOut = std::sqrt(1.2732395 * n * lSlot * h);
        xFz = 1 / std::sqrt(4.5 + 1650 * n * dH * dH / fl);
    } else {
        if (!(dOut > 0)) return NoiseNotAvailable;
        xFz = 0.9 / std::sqrt(1 + 3 * fd * std::sqrt(Cv / (1.17 * fl)));
    }

    const double xFzp1 = xFz * std::pow(600000 / p1, 0.125);
    const double dj = 0.0046 * fd * std::sqrt(Cv * fl);
    const double uvc = std::sqrt(2 * dPc / rho) / fl;
    const double wm = m * uvc * uvc * fl * fl / 2;
    const double etaT = 0.0001 * uvc / 1400;

    const bool cavitating = xF > xFzp1;
    double etaC = 0, wa;
    if (cavitating) {
        etaC = 0.32 * etaT * std::sqrt((p1 - p2) / (dPc * xFzp1)) * std::exp(5 * xFzp1) *
               std::sqrt((1 - xFzp1) / (1 - xF)) * std::pow(xF / xFzp1, 5) * std::pow(xF - xFzp1, 1.5);
        wa = (etaT + etaC) * wm * 0.25;
    } else {
        wa = etaT * wm * 0.25;
    }

    const double lpi = 10 * std::log10(3.2e9 * wa * rho * 1400 / (di * di));
    const double nStr = 0.036 * fl * fl * Cv * std::pow(fd, 0.75) / (1.17 * std::pow(xFzp1, 1.5) * d * dOut) *
                        std::pow(1 / (p1 - pv), 0.57);
    const double fpt = nStr * uvc / dj;
    const double fr = 5000 / (Pi * di);
    double tl = -10 - 10 * std::log10(3.9e7 * s / (443.499 * di)) - 20 * std::log10(std::pow(fpt / fr, 1.5) + fr / fpt);
    if (cavitating) {
        const double fpc = 6 * fpt * std::pow((1 - xF) / (1 - xFzp1), 2) * std::pow(xFzp1 / xF, 2.5);
        tl += 10 * std::log10(250 * std::pow(fpc, 1.5) / (fpt * fpt) * etaC / (etaT + etaC));
    }
    const double level = lpi + tl - 10 * std::log10((2 * s + di + 2) / (2 * s + di));
    return std::isfinite(level) ? level : NoiseNotAvailable;
}
