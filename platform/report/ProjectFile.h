// The report project file: our own JSON, read and checked once per path and
// shared read-only by every run of every session.
//
// {
//   "reports": [
//     { "name": "Report1",
//       "page": { "name": "Page1", "width": 8.5, "height": 11,       (inches; name optional)
//                 "components": [
//         { "kind": "text", "name": "Userlabel", "left": 0.5, "top": 1.2, "width": 3,
//           "height": 0.2, "font": { "name": "Arial", "size": 10, "bold": false,
//           "italic": false, "color": "#000000" }, "align": "left", "text": "",
//           "visible": true },
//         { "kind": "text", "name": "VersionText", "param": "Version", ... },
//         { "kind": "text", "name": "WarningsText", "param": "Warnings", "fit": "wrap", "height": 0.45, ... },
//         { "kind": "memo", "name": "Memo2", "width": 7, "text": "line 1\r\nline 2", ... },
//         { "kind": "picture", "name": "TalvernLH", "file": "TalvernLH.png", "width": 7.5, "height": 1 },
//         { "kind": "line", "name": "Line1", "width": 7.5, "height": 0,
//           "pen": { "width": 1, "color": "#000000" } },
//         { "kind": "rect", "name": "Box1", "width": 2, "height": 1, "pen": { ... }, "fill": "#F1E6C2" } ] } } ] }
//
// Places and sizes are inches from the page's top left corner; a line runs from
// (left, top) to (left + width, top + height). Picture files are PNG or JPEG,
// relative to the project file's folder. Names are identifiers and are matched
// without regard to letter case, as the layouts' designer tool did. A text too
// wide for its width shrinks and is cut ("fit": "shrink", the default) or wraps
// within its height ("fit": "wrap").
#pragma once

#include "platform/report/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat::report {

// Lower-case key under which names are matched.
std::string NameKey(std::string_view name);

struct PageDef {
    std::string Name;
    double Width = 0;   // inches
    double Height = 0;  // inches
    std::vector<TRaveComponent> Components;            // in drawing order
    std::unordered_map<std::string, std::size_t> Index;  // NameKey -> component
};

struct ReportDef {
    std::string Name;
    PageDef Page;
};

struct ProjectDef {
    std::string Path;
    std::vector<ReportDef> Reports;
    std::unordered_map<std::string, std::size_t> Index;  // NameKey -> report

    const ReportDef* FindReport(std::string_view name) const;
};

// Reads the file once per path (again only when it changes on disk). Throws
// ReportError naming the path, and the report and component at fault.
std::shared_ptr<const ProjectDef> LoadProjectFile(const std::string& path);

// The checks without the file: `path` names the document in messages and
// anchors picture files.
std::shared_ptr<const ProjectDef> ParseProjectFile(const std::string& path, std::string_view json);

}  // namespace plat::report
