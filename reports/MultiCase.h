// Texts that an accepted case of a multi-case or minimum/normal/maximum run
// stores: its pressures and its flow warning.
#pragma once

#include <string>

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

// The warning a multi-case accept stores: the sonic-flow warning shortened to
// its first sentence, any other warning unchanged.
std::string CaseWarning(const std::string& flowWarning);

}  // namespace reports
