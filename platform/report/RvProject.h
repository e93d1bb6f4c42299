// The report project: select a report of the project file, find its page and
// components by name, change them, set parameters, run the report into a PDF.
//
//   TRvProject project;
//   project.ProjectFile = files + "/orvixtestTZKCv.rav";
//   project.SelectReport("Report1");
//   TRavePage& page = project.FindPage("Report1.Page1");
//   page.FindText("Userlabel").Text = "Prepared By: J. Doe";
//   page.FindPicture("TalvernLH").Visible = true;
//   project.SetParam("Version", "Version: 6.105");
//   project.ExecuteReport("Report1", cacheFolder + "/OrvixReport42.pdf");
//
// Each SelectReport starts from the layout as the file defines it: nothing a
// run changed (texts, visibility, font sizes, places, parameters) reaches the
// next run.
#pragma once

#include "platform/report/PageRenderer.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ProjectFile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::report {

// The selected report's page for one run: a copy of the layout's components.
class TRavePage {
public:
    TRavePage(const ReportDef& report, std::shared_ptr<const ProjectDef> project);

    const std::string& Name() const { return name_; }          // "Page1"
    const std::string& FullName() const { return fullName_; }  // "Report1.Page1"
    double PageWidth() const { return width_; }                // inches
    double PageHeight() const { return height_; }              // inches

    // Throws ReportError naming an unknown component, or one of another kind.
    TRaveComponent& FindComponent(std::string_view name);
    TRaveComponent& FindText(std::string_view name);
    TRaveComponent& FindMemo(std::string_view name);
    TRaveComponent& FindPicture(std::string_view name);

    const std::vector<TRaveComponent>& Components() const { return components_; }

private:
    TRaveComponent& FindKind(std::string_view name, TComponentKind kind);

    std::shared_ptr<const ProjectDef> project_;  // keeps the name index alive
    const PageDef* def_;
    std::string name_;
    std::string fullName_;
    double width_;
    double height_;
    std::vector<TRaveComponent> components_;
};

class TRvProject {
public:
    // Full path of the project file.
    std::string ProjectFile;

    // Loads ProjectFile unless it is loaded already. Throws ReportError naming
    // the path when the file is missing or not a sound project.
    void Open();

    // Opens the project (see Open) and makes `reportName` the active report,
    // fresh from its layout, with no parameters set.
    void SelectReport(std::string_view reportName);

    // The active report's page by its full name ("Report1.Page1").
    TRavePage& FindPage(std::string_view fullName);

    // A parameter that the layout prints; the last value set wins.
    void SetParam(std::string_view name, std::string value);
    // The value set for a parameter in this run; nullptr when none was set.
    const std::string* FindParam(std::string_view name) const;

    // Runs the active report into a PDF at outputPdfPath (written whole or not
    // at all). Throws ReportError on any failure.
    void ExecuteReport(std::string_view reportName, const std::string& outputPdfPath,
                       const TRvRenderPDF& render = TRvRenderPDF{});

    // The active report's name; empty before the first SelectReport.
    std::string ActiveReport() const;

private:
    TRavePage& Active(const char* operation);

    std::shared_ptr<const ProjectDef> project_;
    std::optional<TRavePage> page_;
    std::string reportName_;
    TParams params_;
};

// Renders every report of the project file, each text filled, on the threads
// that will make documents: each of `engines` threads calls OnThisThread once,
// at once, and warms a font map of its own and its own allocator memory, so
// that up to that many documents made in parallel find both ready. The
// constructor loads the file and throws ReportError like TRvProject::Open;
// OnThisThread throws ReportError when a document cannot be made.
class DocumentWarmUp {
public:
    DocumentWarmUp(const std::string& projectFile, int engines);
    void OnThisThread() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// DocumentWarmUp on `engines` threads of its own, waited for.
void WarmUpDocuments(const std::string& projectFile, int engines);

// Draws one page of components into a finished PDF document.
std::string RenderPagePdf(const TRavePage& page, const TParams& params, const TRvRenderPDF& render);

}  // namespace plat::report
