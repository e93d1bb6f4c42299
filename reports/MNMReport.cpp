#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/CalcHelpers.h"
#include "engine/MiscCalcs.h"
#include "engine/Units.h"
#include "reports/MNMReport.h"

namespace reports {

namespace {

using plat::report::TRaveComponent;
using plat::report::TRavePage;

constexpr const char* kReport = "MNMreport";
constexpr int kColumns = 3;  // minimum, normal, maximum
constexpr std::array<const char*, kColumns> kSuffix{"min", "norm", "max"};
constexpr std::string_view kSonicStart = "The gas";
// A name of up to 18 characters fits the column in the layout's font; a longer
// one takes 256 / n points.
constexpr std::size_t kMaterialFit = 18;
constexpr double kMaterialWidth = 256;

// Every `from` replaced by `to`, letters compared without regard to case.
std::string ReplaceAllNoCase(const std::string& s, std::string_view from, std::string_view to) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string folded(s.size(), ' ');
    std::transform(s.begin(), s.end(), folded.begin(), lower);
    std::string key(from.size(), ' ');
    std::transform(from.begin(), from.end(), key.begin(), lower);

    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = folded.find(key, at)) != std::string::npos; at = hit + key.size()) {
        out.append(s, at, hit - at);
        out += to;
    }
    out.append(s, at, std::string::npos);
    return out;
}

// Characters of a UTF-8 text (continuation bytes not counted).
std::size_t CharacterCount(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The column components of one row stem: "P1" -> P1min, P1norm, P1max.
struct TRow {
    std::array<TRaveComponent*, kColumns> Cell{};
    TRow(TRavePage& page, const std::string& stem) {
        for (int k = 0; k < kColumns; ++k) Cell[k] = &page.FindText(stem + kSuffix[k]);
    }
};

// All components of the page, found before anything is written: a layout that
// lacks one fails before the run changes anything.
struct TMNMComponents {
    explicit TMNMComponents(TRavePage& page)
        : P1(page, "P1"), dp(page, "dp"), temp(page, "temp"), SelFloworCv(page, "SelFloworCv"),
          updiam(page, "updiam"), downdiam(page, "downdiam"), sched(page, "sched"), size(page, "size"),
          crittemp(page, "crittemp"), fl(page, "fl"), Xt(page, "Xt"), cp(page, "cp"), specheat(page, "specheat"),
          compress(page, "compress"), visc(page, "visc"), SG(page, "SG"), vin(page, "vin"), vout(page, "vout"),
          noise(page, "noise"), Travel(page, "Travel"), CvorFlow(page, "CvorFlow"), dpchoked(page, "dpchoked"),
          dpp1(page, "dpp1"), flowcond(page, "flowcond"),
          material{&page.FindText("minmaterial"), &page.FindText("normmaterial"), &page.FindText("maxmaterial")},
          Userlabel(page.FindText("Userlabel")), Taglabel(page.FindText("Taglabel")),
          SelFlowRateUnit(page.FindText("SelFlowRateUnit")), Intempunit(page.FindText("Intempunit")),
          ItemNote{&page.FindText("ItemNote1"), &page.FindText("ItemNote2"), &page.FindText("ItemNote3"),
                   &page.FindText("ItemNote4"), &page.FindText("ItemNote5")},
          TesselLH(page.FindPicture("TesselLH")), QuenzaLH(page.FindPicture("QuenzaLH")),
          TalvernLH(page.FindPicture("TalvernLH")) {}

    TRow P1, dp, temp, SelFloworCv, updiam, downdiam, sched, size, crittemp, fl, Xt, cp, specheat, compress, visc,
        SG, vin, vout, noise, Travel, CvorFlow, dpchoked, dpp1, flowcond;
    std::array<TRaveComponent*, kColumns> material;
    TRaveComponent &Userlabel, &Taglabel, &SelFlowRateUnit, &Intempunit;
    std::array<TRaveComponent*, 5> ItemNote;
    TRaveComponent &TesselLH, &QuenzaLH, &TalvernLH;
};

// The characters of a UTF-8 text up to `n`.
std::string FirstCharacters(const std::string& s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == n) return s.substr(0, i);
    }
    return s;
}

std::string Fixed(double v, int decimals) { return std::isfinite(v) ? FixedText(v, decimals) : "NA"; }

bool VelocityInFeet(const std::string& units) {
    for (const char* u : {"psig", "In/H2O", "In/Hg", "bar", "mbar"})
        if (units == u) return true;
    return false;
}

}  // namespace

TFittedText FitMaterialName(const std::string& material) {
    const std::size_t n = CharacterCount(material);
    // Shorter names fit the layout's own font as they are.
    if (n <= kMaterialFit) return {material, 0};
    std::string text = ReplaceAllNoCase(ReplaceAllNoCase(material, "ambient", "amb"), " Deg.", "\u00B0");
    const double size = std::floor(kMaterialWidth / static_cast<double>(n));
    if (size >= kMaterialFloor) return {text, size};
    // At the floor the column holds as many characters as the shrink rule allows.
    const auto most = static_cast<std::size_t>(kMaterialWidth / kMaterialFloor);
    if (CharacterCount(text) > most) text = FirstCharacters(text, most - 1) + "\u2026";
    return {text, kMaterialFloor};
}

void FillMNMReport(plat::report::TRvProject& project, const TMNMReportRecord& record) {
    TRavePage& page = SelectReportPage(project, kReport);
    TMNMComponents c(page);
    const std::vector<TMCResult>& MCResults = record.Cases;

    // A run of fewer cases than three (a menu run while the minimum/normal/
    // maximum mode is on) fills only the columns it has.
    const int cases = static_cast<int>(std::min<std::size_t>(MCResults.size(), kColumns));
    auto each = [&](TRow& row, auto&& text) {
        for (int k = 0; k < cases; ++k) row.Cell[k]->Text = text(MCResults[k]);
    };

    ShowLetterhead(page, record.Head.Identity);
    ShowPreparer(page, record.Head);

    project.SetParam("CvorFlow", record.CalcforCv ? "Cv" : "Flow");
    const std::string& units = record.Units;
    const std::string punit = PressureLabel(units, record.GageP);
    const std::string dpunit = PressureDifferenceUnit(units);
    project.SetParam("Punit", punit);
    project.SetParam("DPunit", dpunit);
    project.SetParam("CPunit", units == "psig" ? "psia" : units);
    c.SelFlowRateUnit.Text = record.FlowUnitStr;

    // A case accepted in another unit than the captions' carries its own.
    auto own = [](const std::string& caseUnit, const std::string& caption) {
        return caseUnit.empty() || caseUnit == caption ? std::string() : " " + caseUnit;
    };
    each(c.P1, [&](const TMCResult& r) { return r.P1 + own(r.PressLabel, punit); });
    auto difference = [&](const TMCResult& r, double v, int decimals) {
        return Fixed(v, decimals) + own(r.PressUnits.empty() ? "" : PressureDifferenceUnit(r.PressUnits), dpunit);
    };
    each(c.dp, [&](const TMCResult& r) { return difference(r, r.DeltaP, 2); });

    for (int k = 0; k < cases; ++k) {
        const TFittedText fitted = FitMaterialName(MCResults[k].Material);
        if (fitted.FontSize > 0) c.material[k]->Font.Size = fitted.FontSize;
        c.material[k]->Text = fitted.Text;
    }

    auto temperatures = [&](bool fahrenheit) {
        c.Intempunit.Text = fahrenheit ? "deg. F" : "deg. C";
        each(c.temp, [&](const TMCResult& r) { return FixedText(fahrenheit ? r.Intemp : FahrenheitToCelsius(r.Intemp), 2); });
    };
    temperatures(record.Fahrenheit);

    each(c.SelFloworCv, [&](const TMCResult& r) { return FixedText(r.Flow, 2) + own(r.FlowStr, record.FlowUnitStr); });
    each(c.updiam, [](const TMCResult& r) { return FixedText(r.updiam, 2); });
    each(c.downdiam, [](const TMCResult& r) { return FixedText(r.downdiam, 2); });
    each(c.sched, [](const TMCResult& r) { return r.sched; });
    each(c.size, [](const TMCResult& r) { return FixedText(r.Size, 2); });
    for (TRaveComponent* t : c.crittemp.Cell) t->Text.clear();

    // Each column prints its own case's fluid: a run may mix liquid, gas and steam.
    auto state = [](int fluid) { return fluid == FluidLiquid ? "Liquid" : fluid == FluidGas ? "Gas" : "Steam"; };
    std::string states;
    for (int k = 0; k < cases; ++k) {
        const std::string s = state(MCResults[k].Fluidtype);
        if (states.find(s) == std::string::npos) states += (states.empty() ? "" : " / ") + s;
    }
    project.SetParam("FluidState", states.empty() ? state(record.Fluid) : states);
    for (int k = 0; k < cases; ++k) {
        const TMCResult& r = MCResults[k];
        const bool liquid = r.Fluidtype == FluidLiquid, gas = r.Fluidtype == FluidGas;
        const double pmf = r.PMF > 0 ? r.PMF : record.PMF;
        const std::string caseCpUnit = r.PressUnits.empty() || r.PressUnits == units
                                           ? std::string()
                                           : " " + (r.PressUnits == "psig" ? std::string("psia") : r.PressUnits);
        c.fl.Cell[k]->Text = liquid ? FixedText(r.Prf, 2) : "";
        c.Xt.Cell[k]->Text = liquid ? "" : FixedText(r.Xt, 2);
        c.cp.Cell[k]->Text = liquid ? Fixed(r.Cp / pmf, 2) + caseCpUnit : "";
        c.specheat.Cell[k]->Text = gas ? FixedText(r.specheat, 2) : "";
        c.compress.Cell[k]->Text = gas ? FixedText(r.compress, 2) : "";
        c.visc.Cell[k]->Text = liquid || gas ? FixedText(r.Visc, 2) : "";
        c.SG.Cell[k]->Text = liquid || gas ? FixedText(r.SG, 2) : "";
    }
    for (int k = cases; k < kColumns; ++k)
        for (TRow* row : {&c.fl, &c.Xt, &c.cp, &c.specheat, &c.compress, &c.visc, &c.SG}) row->Cell[k]->Text.clear();
    // Steam temperatures follow the flow unit, not the radio.
    if (record.Fluid != FluidLiquid && record.Fluid != FluidGas) temperatures(record.FlowUnitStr == "lbs/hr");

    const bool feet = VelocityInFeet(units);
    project.SetParam("Velocityunit", feet ? "ft/sec." : "m/sec.");
    auto velocity = [&](const TMCResult& r, double v) {
        if (!r.VelocityAvailable) return std::string("NA");
        return FixedText(feet ? v : v / FeetPerMetre, 1);
    };
    each(c.vin, [&](const TMCResult& r) { return velocity(r, r.vin); });
    each(c.vout, [&](const TMCResult& r) { return velocity(r, r.vout); });

    each(c.noise, [](const TMCResult& r) { return r.Noise; });
    each(c.Travel, [](const TMCResult& r) { return r.Travel; });
    const int cvDecimals = SigFigDigits(record.CalculatedCv) + 1;
    each(c.CvorFlow, [&](const TMCResult& r) { return FixedText(r.Cv, cvDecimals); });
    each(c.dpchoked, [&](const TMCResult& r) { return difference(r, r.DPM, 1); });
    each(c.dpp1, [](const TMCResult& r) { return Fixed(r.DPoverP1, 2); });

    for (int k = 0; k < cases; ++k)
        if (MCResults[k].Warnings == WarnCapacityExceeded) c.flowcond.Cell[k]->Font.Size = 8;
    each(c.flowcond, [](const TMCResult& r) { return r.Warnings; });
    for (int k = 0; k < cases; ++k) {
        if (std::string_view(MCResults[k].Warnings).substr(0, kSonicStart.size()) != kSonicStart) continue;
        c.flowcond.Cell[k]->Text = "*See notes";
        c.ItemNote[0]->Text =
            "* The gas has reached maximum velocity through the seats. Further decreases in downstream pressure";
        c.ItemNote[1]->Text =
            "  will not increase flow. The calculated Cv shown on the report has been adjusted as detailed in the";
        c.ItemNote[2]->Text = "  ISA sizing standards and will provide the necessary flow.";
    }
}

}  // namespace reports
