// The recalculation pass of the sliding-gate and globe tabs, apart from the page:
// it reads the tab through a TControlView, checks the inputs, runs the three
// operating points on a scratch calculator and writes results into scratch kept
// results and buffered control changes. The page commits them only when Run()
// returns; when it throws, the caller restores the session (TSessionResults) and
// the page keeps its previous results.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MiscCalcs.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/KeptResults.h"
#include "web/sizing/recalc/ControlView.h"

namespace plat::table {
class Table;
}

namespace recalc {

// The names of one tab's controls (the globe tab's twins carry "Globe").
struct TTabControls {
    bool globe;
    std::string_view MaterialCombo, LiquidRB, GasRB, SteamRB, PressUnitCombo, FlowUnitCombo, GageP, InletPressEdit,
        OutletPressEdit, OutletPressRB, CvRB, NormRB, MMNRB, EnhMNM, Flowedit, Flowlabel, MinFlowLabel, MinFlowEdit,
        MaxFlowLabel, MaxFlowedit, LinRB, SizeCombo, CvCombo, FLedit, LinkDiamsCheck, UpDiamEdit, DownDiamEdit,
        PipeSchedCombo, AmbientRadio, NonAmbientRadio, ResultGrid, Specialwarningregion, Specialwarning;
};
extern const TTabControls SlidingGateTab;
extern const TTabControls GlobeTab;

// The page's trim lists: populateSize chooses the trim table and returns its
// size texts for the size combos; ValidCvlist returns a size's Cvs in ascending
// order and leaves the table on the row of the last of them. Neither changes
// what the page holds: the page takes the table, the size list and the size
// when the pass commits.
class ITrimLists {
public:
    virtual ~ITrimLists() = default;
    virtual std::vector<std::string> populateSize() = 0;
    virtual std::vector<std::string> ValidCvlist(const std::string& sizeText) = 0;
    virtual plat::table::Table& TrimTable() = 0;
    virtual float SelectedValveSize() const = 0;
    // The size and Cv lists keep their index rather than the text shown.
    virtual bool ByIndex() const { return false; }
    // The pass went through: the page takes what the calls above chose.
    virtual void Commit() {}
};

// The unit lists of page set-up; item index + 1 is the record of the unit table.
struct TUnitLists {
    std::vector<std::string> Pressure, LiquidFlow, GasFlow, SteamFlow;
};

// The session fields the pass writes, so a failed pass can put them back.
struct TSessionResults {
    bool GageP = false, FpError = false, SchedUnavailable = false, TesselSuggestion = false;
    std::string Globetaper, TravelNormal, TravelMinimum, TravelMaximum;
    double CapacityNormal = 0, CapacityMinimum = 0, CapacityMaximum = 0;
    std::array<double, 3> Noiselevel{};
    Tprintvar Printvar;
    TMaterial NonAmbientData;
    int PressureRec = 1, LiqFlowRec = 1, GasFlowRec = 1;

    static TSessionResults Take(const TIWUserSession& us);
    void Restore(TIWUserSession& us) const;
};

// A non-ambient material the user entered replaces the fluid's properties.
void ApplyNonAmbient(const TMaterial& m, TCvCalc& calc);

inline constexpr int HeaderColor = 2233262;  // red 174, green 19, blue 34 as the system writes it
inline constexpr const char* SonicText =
    "The gas has reached maximum velocity through the seats. Further decreases in downstream pressure will not "
    "increase flow. The calculated Cv shown on the report has been adjusted as detailed in the ISA sizing "
    "standards and will provide the necessary flow.";
inline constexpr const char* TesselText = "Cv < 0.2 should be solved using Tessel option";

// An input no sizing can use (a negative flow, a Cv or a pipe size not above
// zero, an outlet at or below absolute zero, a pressure drop not below the
// absolute inlet): the pass stops, and the message, in the engineer's words, is
// the request's one alert.
class EInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a pass tells when every entry passed its checks and the calculation still
// has no finite result (numbers far outside any valve's range).
inline constexpr const char* NoSizingText =
    "These entries give no sizing: check that the flow, the pressures, the pipe sizes and the fluid's properties "
    "are those of a valve";

class TSizingPass {
public:
    TSizingPass(const TTabControls& tab, TControlView& ui, TIWUserSession& us, ITrimLists& trims,
                const TUnitLists& units, TCvCalc& calc, TKeptResults& kept)
        : t_(tab), ui_(ui), us_(us), trims_(trims), units_(units), calc_(calc), kept_(kept) {}

    // Throws EConvertError, EInputError, EEngineError or a table error; then nothing that
    // the caller holds for the page is to be committed.
    void Run();

    // Alerts of this pass in order (pressure checks, piping notice).
    const std::vector<std::string>& Alerts() const { return alerts_; }
    // A pressure check corrected an edit: this pass calculated the values read
    // before the correction.
    bool Corrected() const { return corrected_; }

private:
    // Input stage and validation (SizingPassInputs.cpp).
    void InputStage();
    void ReadFluid(int row);
    int ResolveFlowUnit(const std::vector<std::string>& list);
    void ChooseTrim();
    void ListedCv();
    void OperatingPoints();
    void PipeSizes();
    void PressureChecks();
    void NonAmbientOverride();
    void RefuseImpossible();
    void Calculate();

    // Results (SizingPassResults.cpp).
    void Results();
    bool SingleMode() const;
    void Header(int row, const char* title);
    void Row(int row, std::string label, std::string value);
    void RowVisible(int row, bool visible);
    void ResultRow();
    void FluidRows();
    void FlowInfoRows();
    void TravelRow();
    void VelocityRows();
    void NoiseRow();
    void Notices();
    std::string PressureText(double psi) const;

    const TTabControls& t_;
    TControlView& ui_;
    TIWUserSession& us_;
    ITrimLists& trims_;
    const TUnitLists& units_;
    TCvCalc& calc_;
    TKeptResults& kept_;
    std::vector<std::string> alerts_;
    bool corrected_ = false;

    // Read during the input stage.
    int fluid_ = 1;
    int flowUnitRow_ = 1;
    std::string fluidText_;
    TMaterial rowFluid_;      // the row the tab's list selects
    std::string unitsText_;   // short label of the pressure unit
    std::string schedText_;   // pipe schedule chosen
    int schedIndex_ = -1;     // its item index
    double numSlots_ = 0, slotH_ = 0, slotL_ = 0, numHoles_ = 0, holeSize_ = 0;
};

// The whole transaction: runs the pass on copies of `calc` and `kept`; when it
// goes through, commits the control changes to `sink` and the copies to `calc`
// and `kept` and returns the alerts to show; when it throws, puts the session
// back and rethrows, leaving `calc`, `kept` and the controls untouched.
// `corrected`, when given, tells whether a pressure check corrected an edit.
std::vector<std::string> RunSizingPass(const TTabControls& tab, const IControlSource& source, IControlSink& sink,
                                       TIWUserSession& us, ITrimLists& trims, const TUnitLists& units, TCvCalc& calc,
                                       TKeptResults& kept, bool* corrected = nullptr);

// Whether an inlet entry is one no correction can start from: below zero, or,
// entered as absolute, not above it.
bool InvalidInlet(double inlet, bool gauge);

// The outlet text of an outlet-above-inlet correction, in the unit of `pmf`,
// for an inlet that InvalidInlet passes: 1 psi below the inlet, or half way
// to absolute zero where that is nearer (the calculator's own limit), written
// so that it reads back as that value and the next pass takes it.
std::string OutletCorrection(double inlet, double pmf, bool gauge);

// The inlet texts of the steam limit and of a liquid below its vapour pressure.
std::string SteamInletCorrection(double pmf);
std::string VapourInletCorrection(double vp, double pmf, bool gauge);

}  // namespace recalc
