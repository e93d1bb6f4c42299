#include "platform/report/RvProject.h"

#include <algorithm>
#include <exception>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace plat::report {

TRavePage::TRavePage(const ReportDef& report, std::shared_ptr<const ProjectDef> project)
    : project_(std::move(project)),
      def_(&report.Page),
      name_(report.Page.Name),
      fullName_(report.Name + "." + report.Page.Name),
      width_(report.Page.Width),
      height_(report.Page.Height),
      components_(report.Page.Components) {}

TRaveComponent& TRavePage::FindComponent(std::string_view name) {
    auto it = def_->Index.find(NameKey(name));
    if (it == def_->Index.end())
        throw ReportError("Component \"" + std::string(name) + "\" not found on page \"" + fullName_ + "\"");
    return components_[it->second];
}

TRaveComponent& TRavePage::FindKind(std::string_view name, TComponentKind kind) {
    TRaveComponent& c = FindComponent(name);
    if (c.Kind() != kind)
        throw ReportError("Component \"" + std::string(name) + "\" on page \"" + fullName_ + "\" is a " +
                          KindName(c.Kind()) + ", not a " + KindName(kind));
    return c;
}

TRaveComponent& TRavePage::FindText(std::string_view name) { return FindKind(name, TComponentKind::Text); }
TRaveComponent& TRavePage::FindMemo(std::string_view name) { return FindKind(name, TComponentKind::Memo); }
TRaveComponent& TRavePage::FindPicture(std::string_view name) { return FindKind(name, TComponentKind::Picture); }

void TRvProject::Open() {
    if (ProjectFile.empty()) throw ReportError("No report project file given");
    if (project_ && project_->Path == ProjectFile) return;
    project_ = LoadProjectFile(ProjectFile);
    page_.reset();
    reportName_.clear();
}

void TRvProject::SelectReport(std::string_view reportName) {
    // The first selection loads the project; later ones reuse it.
    Open();
    const ReportDef* report = project_->FindReport(reportName);
    if (!report)
        throw ReportError("Report \"" + std::string(reportName) + "\" not found in \"" + ProjectFile + "\"");
    page_.emplace(*report, project_);
    reportName_ = report->Name;
    params_.clear();
}

TRavePage& TRvProject::Active(const char* operation) {
    if (!page_) throw ReportError(std::string(operation) + ": no report selected");
    return *page_;
}

std::string TRvProject::ActiveReport() const { return reportName_; }

TRavePage& TRvProject::FindPage(std::string_view fullName) {
    TRavePage& page = Active("FindPage");
    if (NameKey(fullName) != NameKey(page.FullName()))
        throw ReportError("Page \"" + std::string(fullName) + "\" not found: the selected report's page is \"" +
                          page.FullName() + "\"");
    return page;
}

void TRvProject::SetParam(std::string_view name, std::string value) {
    params_[NameKey(name)] = std::move(value);
}

const std::string* TRvProject::FindParam(std::string_view name) const {
    auto it = params_.find(NameKey(name));
    return it == params_.end() ? nullptr : &it->second;
}

void TRvProject::ExecuteReport(std::string_view reportName, const std::string& outputPdfPath,
                               const TRvRenderPDF& render) {
    TRavePage& page = Active("ExecuteReport");
    if (NameKey(reportName) != NameKey(reportName_))
        throw ReportError("ExecuteReport: \"" + std::string(reportName) + "\" is not the selected report \"" +
                          reportName_ + "\"");
    WritePdfFile(outputPdfPath, RenderPagePdf(page, params_, render));
}

std::string RenderPagePdf(const TRavePage& page, const TParams& params, const TRvRenderPDF& render) {
    PdfDocument doc(page.PageWidth(), page.PageHeight());
    {
        TextEngine text(doc.Context());
        DrawComponents(doc.Context(), text, page.Components(), params);
    }
    return doc.Finish(render);
}

struct DocumentWarmUp::Shared {
    std::shared_ptr<const ProjectDef> project;
    std::mutex mutex;
    std::condition_variable changed;
    int engines = 1;
    int made = 0;  // documents made so far, each holding a map of its own
};

DocumentWarmUp::DocumentWarmUp(const std::string& projectFile, int engines) : shared_(std::make_shared<Shared>()) {
    shared_->project = LoadProjectFile(projectFile);
    shared_->engines = std::max(1, engines);
}

void DocumentWarmUp::OnThisThread() const {
    Shared& s = *shared_;
    // Every kind of character the documents print, in every font and size of the layouts.
    const std::string sample = "Prepared By: 0123456789.5 F\u029F \u00B0F \u00B3 \u221A \u2026 \u2019 \u2013 gpm psig";
    PdfDocument pdf{8.5, 11};
    TextEngine text{pdf.Context()};
    {
        // Each takes its map before any gives one back, so each warms one of
        // its own; a thread that never comes holds the others a while only.
        std::unique_lock lock(s.mutex);
        ++s.made;
        s.changed.notify_all();
        s.changed.wait_for(lock, std::chrono::seconds(10), [&] { return s.made >= s.engines; });
    }
    for (const ReportDef& report : s.project->Reports) {
        std::vector<TRaveComponent> components = report.Page.Components;
        TParams params;
        for (TRaveComponent& c : components) {
            if (c.Kind() == TComponentKind::Text || c.Kind() == TComponentKind::Memo) c.Text = sample;
            if (!c.Param.empty()) params[NameKey(c.Param)] = sample;
        }
        DrawComponents(pdf.Context(), text, components, params);
        pdf.NewPage();
    }
    // The code-drawn table's fonts.
    for (double size : {10.0, 15.0})
        for (bool bold : {false, true}) {
            TRaveFont font;
            font.Name = "Arial";
            font.Size = size;
            font.Bold = bold;
            text.Show(text.Layout(sample, font).get(), 0, size, 0);
        }
    pdf.Finish(TRvRenderPDF{});
}

void WarmUpDocuments(const std::string& projectFile, int engines) {
    const DocumentWarmUp warmUp(projectFile, engines);
    const int count = std::max(1, engines);
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            try {
                warmUp.OnThisThread();
            } catch (...) {
                failures[static_cast<std::size_t>(i)] = std::current_exception();
            }
        });
    for (auto& t : threads) t.join();
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace plat::report
