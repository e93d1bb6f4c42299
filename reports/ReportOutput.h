// The output stage every document goes through: the document number, the file
// in the session's cache folder, the guarded run and the start-up script that
// opens the finished PDF in a new browser window.
#pragma once

#include <string>
#include <string_view>

#include "platform/report/RvProject.h"

class TIWUserSession;

namespace reports {

// File prefix and browser window of one kind of document.
struct TDocumentKind {
    const char* Prefix;
    const char* WindowName;
};

inline constexpr TDocumentKind SizingReportDoc{"OrvixReport", "Orvix_Report"};
inline constexpr TDocumentKind MNMReportDoc{"MNMReport", "MNM_Report"};
inline constexpr TDocumentKind MultiCaseReportDoc{"testReport", "test_Report"};
inline constexpr TDocumentKind DatasheetReportDoc{"OrvixDSReport", "Orvix_DSReport"};

inline constexpr const char* ReportWindowOptions =
    "toolbar=no,status=no,menubar=yes,scrollbars=yes,resizable=yes,location=no,directories=no,width=780,height=580";

// 0 to 9999 from the process-wide generator, seeded once at the first draw.
int DrawDocumentNumber();

// Prefix, number in plain decimal, ".pdf".
std::string DocumentFileName(const TDocumentKind& kind, int number);

// NewWindow("<url>", "<window>","<options>"); with the texts escaped for a
// JavaScript string.
std::string NewWindowCall(std::string_view url, std::string_view windowName);

// Selects a report of the session's project (loading the project file the
// first time) and returns its page ("<report>.Page1"). A missing or broken
// project file throws, naming the path.
plat::report::TRavePage& SelectReportPage(TIWUserSession& us, std::string_view reportName);

// Shows the letterhead of the division (`Identity` 1 small flow, 2 sanitary,
// any other the main brand) and hides the other two.
void ShowLetterhead(plat::report::TRavePage& page, int identity);

// "Userlabel" and "Taglabel": "Prepared By: " and "Tag No.: " with the page's
// name and tag, each empty when its box is.
void ShowPreparer(plat::report::TRavePage& page, const std::string& name, const std::string& tag);

// Runs the session's active report into <cache folder>/<prefix><number>.pdf
// and, when the PDF was written, adds the script that opens it to the reply.
// Any failure of the run is swallowed: no window, no message; returns false.
bool OutputProjectReport(TIWUserSession& us, std::string_view reportName, const TDocumentKind& kind, int number);

// Adds the script that opens an already written document of the session's
// cache folder.
void OpenDocumentWindow(const TDocumentKind& kind, const std::string& fileName);

}  // namespace reports
