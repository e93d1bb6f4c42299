// One accepted case of a multi-case or minimum/normal/maximum run, as the
// accept stored it, and the texts that the accept writes into it.
//
// Units: pressures in the case's own pressure unit (`PressUnits`), flows in
// its own flow unit (`FlowStr`), sizes and diameters in inches, temperatures
// in degrees F, velocities in ft/s, Cp in psia. A ratio that cannot be
// computed is NaN and prints as "NA".
#pragma once

#include <string>

struct TMCResult {
    std::string Material;
    std::string P1, P2;
    double DeltaP = 0;
    double Flow = 0;
    double Cv = 0;
    std::string Velocity;
    std::string Warnings;
    double Size = 0;
    double updiam = 0, downdiam = 0;
    int Fluidtype = 0;  // 1 liquid, 2 gas, 3 steam
    double Intemp = 0;
    std::string Travel;
    std::string Noise;
    double Xt = 0, Prf = 0, Cp = 0, CritTemp = 0, Visc = 0, SG = 0, specheat = 0, compress = 0;
    std::string sched;
    double vin = 0, vout = 0;
    double DPM = 0;
    double DPoverP1 = 0;
    std::string FlowStr;
    // The pressure unit the case was accepted in ("psig", "bar", ...), the
    // label of its pressures ("psia", "bar (abs)" for absolute entries) and
    // the factor of the unit (psi per unit); empty or 0: the report's own.
    std::string PressUnits, PressLabel;
    double PMF = 0;
    bool VelocityAvailable = true;
    // A case of the small-flow tab: a trim, no valve size or pipes. Its
    // nominal Cv and trim code as the tab showed them.
    bool SmallFlow = false;
    std::string NominalCv, TrimCode;
};

namespace reports {

// How the accept stores a pressure.
enum class TCaseForm { MinNormMax, MultiCase };

// Pressure p of the calculator (psi, gauge or absolute as entered; gauge values
// of absolute entries on the small-flow tab) in the selected unit of factor
// `pmf` (psi per unit) with 2 decimals, gauge or absolute as entered. The
// minimum/normal/maximum form is the number alone; the multi-case form adds the
// unit, "psia" for an absolute psi entry or "<unit> (abs)" for an absolute
// entry in another unit.
std::string CasePressureText(double p, double pmf, const std::string& units, TCaseForm form, bool smallFlow,
                             bool gageP);

// The label of pressures entered in `units`: the unit when gauge, "psia" for
// an absolute psi entry, "<unit> (abs)" otherwise.
std::string PressureLabel(const std::string& units, bool gageP);

// The unit of a pressure difference in `units`: "psi" for psig, else the unit.
std::string PressureDifferenceUnit(const std::string& units);

// ΔP/P1 with the absolute inlet pressure (psia); NaN when that is not above 0.
double PressureDropRatio(double deltaPsi, double inletPsia);

// The pressure drop at which a gas or steam flow chokes (psi): Fk · xT times
// the absolute inlet pressure, Fk the ratio of specific heats over 1.4; NaN
// when it cannot be formed.
double ChokedPressureDrop(double specHeatRatio, double xT, double inletPsia);

// The warning a multi-case accept stores: the sonic-flow warning shortened to
// its first sentence, any other warning unchanged.
std::string CaseWarning(const std::string& flowWarning);

}  // namespace reports
