// The report "Datasheet": the process texts of a sizing and the typed entries.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/report/RvProject.h"

namespace reports {

struct TDatasheetRecord {
    int Identity = 0;                          // the letterhead's division
    std::map<std::string, std::string> Texts;  // component -> text as printed
};

// The components the sheet fills: the typed entries in the order of the
// collected list, then the process texts.
inline constexpr std::size_t DatasheetEntryCount = 120;
extern const std::array<const char*, DatasheetEntryCount> DatasheetEntryComponents;
extern const std::array<const char*, 36> DatasheetProcessComponents;

// Selects "Datasheet" and fills it; the caller runs the output. Throws
// naming a component of the record that the sheet does not fill.
void FillDatasheetReport(plat::report::TRvProject& project, const TDatasheetRecord& record);

}  // namespace reports
