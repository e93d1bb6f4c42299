#include "web/documents/SizingReportText.h"

#include "engine/CalcHelpers.h"
#include "engine/SessionCodes.h"
#include "reports/MultiCase.h"
#include "web/text/NumberText.h"

namespace reports {

std::string PressureText(double psi, double pmf, bool gauge, const std::string& units) {
    return FixedText(psi / pmf, 2) + " " + PressureLabel(units, gauge);
}

std::string LiquidPropertyText(double psia, double pmf, const std::string& units) {
    if (pmf == 1) return recalc::PressureDigits(psia) + "  psia";
    return recalc::PressureDigits(psia / pmf) + " " + units;
}

std::string VelocityText(double inlet, double outlet) {
    return "(" + FixedText(inlet, 1) + ") " + FixedText(outlet, 1);
}

std::string TravelOfListCv(const std::string& travel, double listCv) {
    return travel + "% of " + recalc::FloatToStr(listCv) + " Cv";
}

std::string TravelNormalOnly(const std::string& travel, const std::string& warning, double listCv) {
    if (warning == "Valve capacity exceeded") return travel + "% - Exceeds Design Cv ";
    return TravelOfListCv(travel, listCv);
}

std::string TravelOfCase(const std::string& travel, double cv, double listCv, std::string_view caseName) {
    const std::string suffix = "(" + std::string(caseName) + ")";
    if (cv / listCv * 100 > 100) return travel + "% - Exceeds Design Cv " + suffix;
    return TravelOfListCv(travel, listCv) + " " + suffix;
}

std::string RecommendationsText(int identity) {
    if (identity == SanitaryDivision)
        return "Sizing and Cv Selection Recommendations - Select a valve Cv so that the calculated Cv does not "
               "exceed the following limits:\r\n"
               "\r\n"
               "\u2022 MKWendra, WendraC Series: 70% of selected Cv - for set point ranges >= 9 psig. For set point "
               "ranges below 9 psig, use the following guide;\r\n"
               "  6-8 psi: 50% of selected Cv,     4-5 psi: 33% of selected Cv,     3 psi: 25% of selected Cv\r\n"
               "\r\n"
               "\u2022 Elbavo, ElbavoF: 60% of selected Cv        \u2022 MKYarbin Series: 50% of selected Cv\r\n"
               "\r\n"
               "\u2022 DCV (positioner driven and motor operated): 90% of selected Cv";
    return "Sizing Recommendations:\r\n"
           "\r\n"
           "For PRV\u2019s size to 70% capacity - BPRV\u2019s size to 50% capacity - DCV\u2019s size to 90% capacity\r\n"
           "For MOV\u2019s size to 90% capacity - TCV\u2019s size to 90% capacity \u2013 Piloted Valves size to 90% "
           "capacity";
}

}  // namespace reports
