// The output stage every document goes through: the document number, a new
// file of its own in the given folder, and the script that opens it in a new
// browser window. Nothing here knows the session or the page: callers hand in
// the folder, the project and the renderer.
#pragma once

#include <bitset>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/report/PdfOutput.h"
#include "platform/report/RvProject.h"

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

// What every document prints at its head.
struct TDocumentHead {
    int Identity = 0;      // 1 small flow, 2 sanitary, any other the main brand
    std::string Name, Tag;  // prepared-by and tag boxes as typed
};

// A document that could not be made; the message is for the server log only.
class EDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 0 to 9999 from the process-wide generator, seeded once at the first draw.
int DrawDocumentNumber();

// The document numbers one session has given. A number is given once: a
// document trimmed from the folder keeps its number, so the link of an older
// window never opens a newer document. Used within the session's requests,
// which never overlap.
class TDocumentNumbers {
public:
    static constexpr int Count = 10000;
    // A number not given before, drawn at random; throws EDocumentError once
    // all are given.
    int Draw();
    // Marks a number given (a file of the folder holds it).
    void Take(int number);
    bool Given(int number) const { return number >= 0 && number < Count && given_.test(static_cast<std::size_t>(number)); }

private:
    std::bitset<Count> given_;
};

// Prefix, number in plain decimal, ".pdf".
std::string DocumentFileName(const TDocumentKind& kind, int number);
// Whether a file name has the form DocumentFileName gives any kind of document.
bool IsDocumentFileName(std::string_view name);

// Creates <folder>/<prefix><number>.pdf exclusively under a number that
// `numbers` has not given and no file of the folder has, hands its path to `write`, and returns the file name.
// A failed write leaves no file behind. Throws EDocumentError.
std::string CreateDocument(const std::filesystem::path& folder, const TDocumentKind& kind, TDocumentNumbers& numbers,
                           const std::function<void(const std::string& path)>& write);

// Runs the active report of `project` into a new document of `folder`.
std::string OutputProjectReport(plat::report::TRvProject& project, std::string_view reportName,
                                const std::filesystem::path& folder, const TDocumentKind& kind,
                                TDocumentNumbers& numbers, const plat::report::TRvRenderPDF& render);


// Selects a report of the project (loading the project file the first time)
// and returns its page ("<report>.Page1"). A missing or broken project file
// throws, naming the path.
plat::report::TRavePage& SelectReportPage(plat::report::TRvProject& project, std::string_view reportName);

// Shows the letterhead of the division and hides the other two.
void ShowLetterhead(plat::report::TRavePage& page, int identity);

// "Userlabel" and "Taglabel": "Prepared By: " and "Tag No.: " with the name
// and tag, each empty when its box is.
void ShowPreparer(plat::report::TRavePage& page, const TDocumentHead& head);

// The reports the documents use, checked once at start-up: throws naming the
// file when it is missing, broken or lacks one of them, or naming the
// component that one of them lacks.
void CheckProjectFile(const std::string& path);

}  // namespace reports
