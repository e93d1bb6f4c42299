// The datasheet page: the control-valve data sheet of a sizing. The
// engineer types 120 entries on ten tab pages; the Report button prints them
// with the process texts of the sizing the page was opened for.
#pragma once

#include <array>

#include "platform/web/Page.h"
#include "reports/DatasheetReport.h"

class TDatasheet : public plat::web::Page {
public:
    using Control = plat::web::Control;

    explicit TDatasheet(plat::web::Session& session);

    void OnCreate() override { IWAppFormCreate(); }

    void IWAppFormCreate();
    void IWImageFile2Click(Control& sender);  // Cancel
    void ReportbuttonClick(Control& sender);
    void GenerateDSreport();

    // The process texts of the sizing the sheet was opened for.
    reports::TDatasheetRecord Process;
};

// One entry of the sheet: its edit on the page and its text on the report.
struct TDatasheetEntry {
    const char* Field;
    const char* Component;
};

// The 120 entries in the order of the session's DatasheetList.
extern const std::array<TDatasheetEntry, 120> DatasheetEntries;
