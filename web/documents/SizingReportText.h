// Texts of the sizing report that follow from numbers, units and rules alone.
#pragma once

#include <string>
#include <string_view>

namespace reports {

// An inlet or outlet pressure held in psi, printed in the selected unit:
// gauge "<n> <units>"; absolute "<n> psia" for psig, else "<n> <units> (abs)".
std::string PressureText(double psi, double pmf, bool gauge, const std::string& units);

// Vapour or critical pressure of a liquid (psia): "<n>  psia" in psi, else
// "<n> <units>".
std::string LiquidPropertyText(double psia, double pmf, const std::string& units);

// "(<inlet>) <outlet>", one decimal each.
std::string VelocityText(double inlet, double outlet);

// "<travel>% of <ListCv> Cv".
std::string TravelOfListCv(const std::string& travel, double listCv);
// A normal-only Cv sizing: exceeded only on the warning "Valve capacity exceeded".
std::string TravelNormalOnly(const std::string& travel, const std::string& warning, double listCv);
// One case of a minimum/normal/maximum sizing ("Max", "Norm" or "Min"):
// exceeded when its Cv is above ListCv.
std::string TravelOfCase(const std::string& travel, double cv, double listCv, std::string_view caseName);

// The recommendations memo of a division (2: sanitary; any other: main brand
// and small flow), lines separated by CR LF.
std::string RecommendationsText(int identity);
inline constexpr const char* TesselNoticeText = "\r\nCv < 0.2 should be solved using Tessel option";

}  // namespace reports
