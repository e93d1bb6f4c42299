// The two codes every subsystem tests: the valve family of the active tab
// (`ValveID`) and the division (`Identity`). Plain enums, so the session's int
// fields, saved sizings and cookies keep their numbers.
#pragma once

enum TValveFamily : int {
    SlidingGateValve = 1,
    GlobeValve = 2,
    SmallFlowValve = 3,
    RegulatorValve = 4,
};

enum TDivision : int {
    SmallFlowDivision = 1,  // Tessel
    SanitaryDivision = 2,   // Quenza
    MainBrandDivision = 3,  // Talvern
};
