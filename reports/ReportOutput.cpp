#include "reports/ReportOutput.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>

#include "engine/SessionCodes.h"
#include "reports/DatasheetReport.h"
#include "reports/MNMReport.h"
#include "reports/SizingReport.h"

namespace reports {

int DrawDocumentNumber() {
    static std::mutex lock;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    return std::uniform_int_distribution<int>(0, 9999)(generator);
}

std::string DocumentFileName(const TDocumentKind& kind, int number) {
    return std::string(kind.Prefix) + std::to_string(number) + ".pdf";
}

bool IsDocumentFileName(std::string_view name) {
    for (const TDocumentKind& kind : {SizingReportDoc, MNMReportDoc, MultiCaseReportDoc, DatasheetReportDoc}) {
        const std::string_view prefix = kind.Prefix;
        if (name.size() < prefix.size() + 5 || name.substr(0, prefix.size()) != prefix || !name.ends_with(".pdf"))
            continue;
        const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (number.size() <= 4 && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            (number.size() == 1 || number[0] != '0'))
            return true;
    }
    return false;
}

int TDocumentNumbers::Draw() {
    if (given_.all()) throw EDocumentError("Every document number of the session is given");
    int n = DrawDocumentNumber();
    // Past a given number to the next free one: as random as the draw, and bounded.
    while (given_.test(static_cast<std::size_t>(n))) n = (n + 1) % Count;
    given_.set(static_cast<std::size_t>(n));
    return n;
}

void TDocumentNumbers::Take(int number) {
    if (number >= 0 && number < Count) given_.set(static_cast<std::size_t>(number));
}

std::string CreateDocument(const std::filesystem::path& folder, const TDocumentKind& kind, TDocumentNumbers& numbers,
                           const std::function<void(const std::string& path)>& write) {
    for (int attempt = 0; attempt < TDocumentNumbers::Count; ++attempt) {
        const std::string fileName = DocumentFileName(kind, numbers.Draw());
        const std::string path = (folder / fileName).string();
        // Reserves the name: no other document of the folder can take it.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw EDocumentError("Cannot create " + path + ": " + std::strerror(errno));
        }
        ::close(fd);
        try {
            write(path);
        } catch (const std::exception& e) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            throw EDocumentError(std::string("Cannot write ") + path + ": " + e.what());
        }
        return fileName;
    }
    throw EDocumentError("No free document number in " + folder.string());
}

std::string OutputProjectReport(plat::report::TRvProject& project, std::string_view reportName,
                                const std::filesystem::path& folder, const TDocumentKind& kind,
                                TDocumentNumbers& numbers, const plat::report::TRvRenderPDF& render) {
    return CreateDocument(folder, kind, numbers,
                          [&](const std::string& path) { project.ExecuteReport(reportName, path, render); });
}

plat::report::TRavePage& SelectReportPage(plat::report::TRvProject& project, std::string_view reportName) {
    project.SelectReport(reportName);
    return project.FindPage(std::string(reportName) + ".Page1");
}

void ShowLetterhead(plat::report::TRavePage& page, int identity) {
    page.FindPicture("TesselLH").Visible = identity == SmallFlowDivision;
    page.FindPicture("QuenzaLH").Visible = identity == SanitaryDivision;
    page.FindPicture("TalvernLH").Visible = identity != SmallFlowDivision && identity != SanitaryDivision;
}

void ShowPreparer(plat::report::TRavePage& page, const TDocumentHead& head) {
    page.FindText("Userlabel").Text = head.Name.empty() ? "" : "Prepared By: " + head.Name;
    page.FindText("Taglabel").Text = head.Tag.empty() ? "" : "Tag No.: " + head.Tag;
}

void CheckProjectFile(const std::string& path) {
    plat::report::TRvProject project;
    project.ProjectFile = path;
    // Each report filled once with empty texts: every component a document
    // fills is looked up as a document would, by name and kind.
    for (bool smallFlow : {false, true}) {
        TSizingReportRecord sizing;
        sizing.SmallFlow = smallFlow;
        sizing.MemoFontSize = 10;
        for (std::string_view name : SizingReportComponents(smallFlow)) sizing.Texts[std::string(name)] = "";
        FillSizingReport(project, sizing);
    }
    FillMNMReport(project, TMNMReportRecord{});
    TDatasheetRecord sheet;
    for (const char* name : DatasheetEntryComponents) sheet.Texts[name] = "";
    for (const char* name : DatasheetProcessComponents) sheet.Texts[name] = "";
    FillDatasheetReport(project, sheet);
}

}  // namespace reports
