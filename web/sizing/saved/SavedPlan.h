// A saved-sizing record read and checked against the page and the product
// tables before the restore changes anything.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Ttalvernform;

namespace saved {

// Control names of one valve family's fields; nullptr where the family writes "0".
struct TFamilyControls {
    const char *NormRB, *LinRB, *VTcombo, *MaterialCombo, *SizeCombo, *CvCombo, *Flowedit, *MinFlowEdit,
        *MaxFlowedit, *GageP, *LinkDiamsCheck, *UpDiamEdit, *DownDiamEdit, *InletPressEdit, *OutletPressEdit,
        *OutletPressRB, *FlowUnitCombo, *PipeSchedCombo, *PressUnitCombo, *AmbientRadio;
};

// The family of a valve family code 1..4; nullptr for any other code.
const TFamilyControls* FamilyControls(int valveID);

struct TRestorePlan {
    std::vector<std::string> F;  // the fields as they stand
    int Identity = 0;            // F[0]
    int Tab = 0;                 // F[1]: index among all tab pages
    int ValveID = 0;             // the family of that tab (F[24] agrees)
    int Fluid = 0;               // F[4]
    bool Ambient = true;         // F[23]
    std::vector<std::string> Material;  // the 13 values of a non-ambient fluid
    int Size = -1, Cv = -1, FlowUnit = -1, Sched = -1, PressUnit = -1;
    bool LinkDiams = false, OutletP2 = false;
    // The schedules the pass offers for the restored pipes, when they read as sizes.
    std::optional<std::vector<std::string>> Schedules;
    std::optional<std::string> CageCv;  // the plain globe style's design Cv
    int BraxelOutlet = -1;              // item of the Braxel's outlet list; -1: none saved
    int Range = 0;                      // the regulator's chosen spring range; 0: none saved
};

// Reads and checks a record; throws ESavedSizing naming the first field that is
// wrong. Reads the page and the session but changes neither. The plan's texts
// are decoded (EscapeText).
TRestorePlan CheckRecord(Ttalvernform& page, const std::vector<std::string>& fields);

// The page's and the session's state, taken before a restore and put back
// whole when it fails on the way: controls, calculator, kept results, the
// session's fluid tables, table cursors and sizing state, and the replies
// (alerts, scripts, cookies) the restore had queued.
class TRestoreSnapshot {
public:
    explicit TRestoreSnapshot(Ttalvernform& page);
    ~TRestoreSnapshot();
    TRestoreSnapshot(const TRestoreSnapshot&) = delete;
    TRestoreSnapshot& operator=(const TRestoreSnapshot&) = delete;
    void PutBack();

private:
    struct TState;
    Ttalvernform& page_;
    std::unique_ptr<TState> state_;
};

}  // namespace saved
