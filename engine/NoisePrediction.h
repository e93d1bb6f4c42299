// Predicted valve noise in dB: an empirical level in the pressure-drop ratio, its
// pipe-schedule correction, an empirical aerodynamic level for gas and steam, and
// the hydrodynamic noise of water (IEC 60534-8-4, SI units inside).
#pragma once

#include <string>

// "Not available": a pressure-drop ratio above 0.9, or conditions a routine has no
// level for.
inline constexpr double NoiseNotAvailable = 666;

// P1, P2 gauge psi; Capacity in percent of ListCv. NoiseNotAvailable without a
// pressure drop and above the ratio 0.9.
double PredictNoise(double P1, double P2, double Capacity, double ListCv, double SchedCorrection,
                    double FluidCorrection, double N);

double SchedNoiseCorrection(const std::string& Sched, double ValveSize);

// P1, P2 gauge psi; only Mode 2 is defined; FL is not used.
double GasNoise(const std::string& Sched, int Mode, double P1, double P2, double Cv, double FL, double ValveSize,
                double N);

// P1, P2 and Pv absolute psia; ValveSize and DownDiam in.; Flow US gal/min. Mode 1:
// slotted gate with n slots of height C and length D (in.); mode 2: globe.
double HydroNoise(const std::string& Sched, const std::string& Style, int n, double ValveSize, double DownDiam,
                  double ListCv, double Cv, double Flow, double P1, double P2, double Pv, double SG, double A,
                  double B, double C, double D, double FL, int Mode);
