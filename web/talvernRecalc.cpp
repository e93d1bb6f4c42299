// The recalculation pass: entry and dispatch by valve family.
#include "web/UserSessionUnit.h"
#include "web/talvern.h"

void Ttalvernform::updatedisplay() {
    CvCalc.Prf = 0.766;
    switch (US().ValveID) {
    case 1:  // sliding gate
    case 2:  // globe
        ListTrim();
        break;
    case 4:  // regulator
    case 3:  // small flow
    default:
        break;
    }
}
