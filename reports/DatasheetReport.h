// The report "Datasheet": the process texts of a sizing and the typed entries.
#pragma once

#include <map>
#include <string>

#include "platform/report/RvProject.h"

namespace reports {

struct TDatasheetRecord {
    int Identity = 0;                          // the letterhead's division
    std::map<std::string, std::string> Texts;  // component -> text as printed
};

// Selects "Datasheet" and fills it; the caller runs the output.
void FillDatasheetReport(plat::report::TRvProject& project, const TDatasheetRecord& record);

}  // namespace reports
