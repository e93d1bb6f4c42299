#include "platform/report/ProjectFile.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <mutex>

namespace plat::report {

namespace json = boost::json;
namespace fs = std::filesystem;

std::string NameKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

const ReportDef* ProjectDef::FindReport(std::string_view name) const {
    auto it = Index.find(NameKey(name));
    return it == Index.end() ? nullptr : &Reports[it->second];
}

namespace {

constexpr double kSlack = 1e-6;  // inches: a layout may touch the page edge

// Where in the file an error lies, for its message.
struct Where {
    const std::string& path;
    std::string report;
    std::string component;

    [[noreturn]] void Fail(const std::string& what) const {
        std::string msg = "Report project file \"" + path + "\"";
        if (!report.empty()) msg += ", report \"" + report + "\"";
        if (!component.empty()) msg += ", component " + component;
        throw ReportError(msg + ": " + what);
    }
};

bool IsIdentifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

void CheckKeys(const json::object& obj, std::initializer_list<std::string_view> allowed, const Where& at,
               const std::string& what) {
    for (const auto& kv : obj) {
        if (std::find(allowed.begin(), allowed.end(), kv.key()) == allowed.end())
            at.Fail(what + " has an unknown field \"" + std::string(kv.key()) + "\"");
    }
}

const json::object& AsObject(const json::value& v, const Where& at, const std::string& what) {
    if (!v.is_object()) at.Fail(what + " must be an object");
    return v.get_object();
}

const json::value* Field(const json::object& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &it->value();
}

double Number(const json::object& obj, std::string_view key, const Where& at, bool required, double fallback) {
    const json::value* v = Field(obj, key);
    if (!v) {
        if (required) at.Fail("\"" + std::string(key) + "\" is missing");
        return fallback;
    }
    double d = 0;
    if (v->is_double())
        d = v->get_double();
    else if (v->is_int64())
        d = static_cast<double>(v->get_int64());
    else if (v->is_uint64())
        d = static_cast<double>(v->get_uint64());
    else
        at.Fail("\"" + std::string(key) + "\" must be a number");
    if (!std::isfinite(d)) at.Fail("\"" + std::string(key) + "\" must be a finite number");
    return d;
}

std::string String(const json::object& obj, std::string_view key, const Where& at, bool required) {
    const json::value* v = Field(obj, key);
    if (!v) {
        if (required) at.Fail("\"" + std::string(key) + "\" is missing");
        return {};
    }
    if (!v->is_string()) at.Fail("\"" + std::string(key) + "\" must be a string");
    return std::string(v->get_string());
}

bool Bool(const json::object& obj, std::string_view key, const Where& at, bool fallback) {
    const json::value* v = Field(obj, key);
    if (!v) return fallback;
    if (!v->is_bool()) at.Fail("\"" + std::string(key) + "\" must be true or false");
    return v->get_bool();
}

TColor Color(const std::string& text, const Where& at, const std::string& what) {
    const bool ok = text.size() == 7 && text[0] == '#' &&
                    std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!ok) at.Fail(what + " must be a colour written #RRGGBB, not \"" + text + "\"");
    return static_cast<TColor>(std::stoul(text.substr(1), nullptr, 16));
}

TRaveFont ReadFont(const json::value& v, const Where& at) {
    const json::object& obj = AsObject(v, at, "\"font\"");
    CheckKeys(obj, {"name", "size", "bold", "italic", "color"}, at, "\"font\"");
    TRaveFont font;
    if (Field(obj, "name")) font.Name = String(obj, "name", at, true);
    if (font.Name.empty()) at.Fail("font name must not be empty");
    font.Size = Number(obj, "size", at, false, font.Size);
    if (font.Size <= 0) at.Fail("font size must be a positive number of points");
    font.Bold = Bool(obj, "bold", at, false);
    font.Italic = Bool(obj, "italic", at, false);
    if (Field(obj, "color")) font.Color = Color(String(obj, "color", at, true), at, "font colour");
    return font;
}

TRavePen ReadPen(const json::value& v, const Where& at) {
    const json::object& obj = AsObject(v, at, "\"pen\"");
    CheckKeys(obj, {"width", "color"}, at, "\"pen\"");
    TRavePen pen;
    pen.Width = Number(obj, "width", at, false, pen.Width);
    if (pen.Width < 0) at.Fail("pen width must not be negative");
    if (Field(obj, "color")) pen.Color = Color(String(obj, "color", at, true), at, "pen colour");
    return pen;
}

TComponentKind ReadKind(const json::object& obj, const Where& at) {
    const std::string kind = String(obj, "kind", at, true);
    for (TComponentKind k : {TComponentKind::Text, TComponentKind::Memo, TComponentKind::Picture,
                             TComponentKind::Line, TComponentKind::Rect})
        if (kind == KindName(k)) return k;
    at.Fail("unknown kind \"" + kind + "\" (text, memo, picture, line or rect)");
}

TRaveComponent ReadComponent(const json::value& v, std::size_t number, const PageDef& page, const fs::path& folder,
                             Where at) {
    at.component = "#" + std::to_string(number + 1);
    const json::object& obj = AsObject(v, at, "a component");
    if (const json::value* n = Field(obj, "name"); n && n->is_string() && !n->get_string().empty())
        at.component = "\"" + std::string(n->get_string()) + "\"";
    const std::string name = String(obj, "name", at, true);
    if (!IsIdentifier(name)) at.Fail("name must be an identifier (letters, digits, underscores)");
    const TComponentKind kind = ReadKind(obj, at);

    switch (kind) {
    case TComponentKind::Text:
        CheckKeys(obj,
                  {"kind", "name", "left", "top", "width", "height", "visible", "text", "font", "align", "param", "fit"},
                  at, "a text");
        break;
    case TComponentKind::Memo:
        CheckKeys(obj, {"kind", "name", "left", "top", "width", "height", "visible", "text", "font", "align"}, at,
                  "a memo");
        break;
    case TComponentKind::Picture:
        CheckKeys(obj, {"kind", "name", "left", "top", "width", "height", "visible", "file"}, at, "a picture");
        break;
    case TComponentKind::Line:
        CheckKeys(obj, {"kind", "name", "left", "top", "width", "height", "visible", "pen"}, at, "a line");
        break;
    case TComponentKind::Rect:
        CheckKeys(obj, {"kind", "name", "left", "top", "width", "height", "visible", "pen", "fill"}, at, "a rect");
        break;
    }

    TRaveComponent c(name, kind);
    c.Left = Number(obj, "left", at, true, 0);
    c.Top = Number(obj, "top", at, true, 0);
    const bool boxed = kind == TComponentKind::Picture || kind == TComponentKind::Rect;
    const bool textual = kind == TComponentKind::Text || kind == TComponentKind::Memo;
    c.Width = Number(obj, "width", at, kind != TComponentKind::Line, 0);
    c.Height = Number(obj, "height", at, boxed, 0);
    if (kind != TComponentKind::Line) {
        if (c.Width <= 0) at.Fail("width must be positive");
        if (boxed ? c.Height <= 0 : c.Height < 0) at.Fail(boxed ? "height must be positive" : "height must not be negative");
    } else if (c.Width == 0 && c.Height == 0) {
        at.Fail("a line needs a width or a height");
    }
    const double x0 = std::min(c.Left, c.Left + c.Width), x1 = std::max(c.Left, c.Left + c.Width);
    const double y0 = std::min(c.Top, c.Top + c.Height), y1 = std::max(c.Top, c.Top + c.Height);
    if (x0 < -kSlack || y0 < -kSlack || x1 > page.Width + kSlack || y1 > page.Height + kSlack)
        at.Fail("lies outside the page");
    c.Visible = Bool(obj, "visible", at, true);

    if (textual) {
        c.Text = String(obj, "text", at, false);
        if (const json::value* f = Field(obj, "font")) c.Font = ReadFont(*f, at);
        const std::string align = String(obj, "align", at, false);
        if (align == "center")
            c.Alignment = TAlignment::Center;
        else if (align == "right")
            c.Alignment = TAlignment::Right;
        else if (!align.empty() && align != "left")
            at.Fail("align must be left, center or right, not \"" + align + "\"");
    }
    if (kind == TComponentKind::Text && Field(obj, "param")) {
        c.Param = String(obj, "param", at, true);
        if (!IsIdentifier(c.Param)) at.Fail("param must name a parameter (an identifier)");
        if (Field(obj, "text")) at.Fail("a text bound to a parameter has no text of its own");
    }
    if (kind == TComponentKind::Text) {
        const std::string fit = String(obj, "fit", at, false);
        if (fit == "wrap")
            c.Fit = TTextFit::Wrap;
        else if (!fit.empty() && fit != "shrink")
            at.Fail("fit must be shrink or wrap, not \"" + fit + "\"");
        if (c.Fit == TTextFit::Wrap && c.Height <= 0) at.Fail("a text that wraps needs the height of its box");
    }
    if (kind == TComponentKind::Line || kind == TComponentKind::Rect) {
        if (const json::value* p = Field(obj, "pen")) c.Pen = ReadPen(*p, at);
        if (kind == TComponentKind::Line && c.Pen.Width <= 0) at.Fail("a line's pen width must be positive");
    }
    if (kind == TComponentKind::Rect && Field(obj, "fill")) {
        c.HasFill = true;
        c.Fill = Color(String(obj, "fill", at, true), at, "fill");
    }
    if (kind == TComponentKind::Picture) {
        const std::string file = String(obj, "file", at, true);
        const fs::path rel(file);
        if (file.empty() || rel.is_absolute()) at.Fail("file must be a path relative to the project file's folder");
        try {
            c.Image = LoadPicture(folder / rel);
        } catch (const ReportError& e) {
            at.Fail(e.what());
        }
    }
    return c;
}

PageDef ReadPage(const json::value& v, const fs::path& folder, const Where& at) {
    const json::object& obj = AsObject(v, at, "\"page\"");
    CheckKeys(obj, {"name", "width", "height", "components"}, at, "\"page\"");
    PageDef page;
    page.Name = Field(obj, "name") ? String(obj, "name", at, true) : "Page1";
    if (!IsIdentifier(page.Name)) at.Fail("page name must be an identifier");
    page.Width = Number(obj, "width", at, true, 0);
    page.Height = Number(obj, "height", at, true, 0);
    if (page.Width <= 0 || page.Height <= 0 || page.Width > 200 || page.Height > 200)
        at.Fail("page width and height must be positive numbers of inches");
    const json::value* comps = Field(obj, "components");
    if (!comps || !comps->is_array()) at.Fail("\"components\" must be an array");
    const json::array& arr = comps->get_array();
    page.Components.reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i) {
        TRaveComponent c = ReadComponent(arr[i], i, page, folder, at);
        if (!page.Index.emplace(NameKey(c.Name()), page.Components.size()).second) {
            Where dup = at;
            dup.component = "\"" + c.Name() + "\"";
            dup.Fail("name used twice on the page");
        }
        page.Components.push_back(std::move(c));
    }
    return page;
}

json::value ParseJson(const std::string& path, std::string_view text) {
    json::stream_parser parser;
    boost::system::error_code ec;
    const std::size_t used = parser.write_some(text.data(), text.size(), ec);
    if (!ec && text.find_first_not_of(" \t\r\n", used) != std::string_view::npos) ec = json::error::extra_data;
    if (!ec) parser.finish(ec);
    if (ec) {
        const std::size_t at = std::min(used, text.size());
        const std::size_t line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        const std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t column = at - (lineStart == std::string_view::npos || at == 0 ? 0 : lineStart + 1) + 1;
        throw ReportError("Report project file \"" + path + "\": not valid JSON at line " + std::to_string(line) +
                          ", column " + std::to_string(column) + ": " + ec.message());
    }
    return parser.release();
}

}  // namespace

const char* KindName(TComponentKind kind) {
    switch (kind) {
    case TComponentKind::Text: return "text";
    case TComponentKind::Memo: return "memo";
    case TComponentKind::Picture: return "picture";
    case TComponentKind::Line: return "line";
    case TComponentKind::Rect: return "rect";
    }
    return "?";
}

std::shared_ptr<const ProjectDef> ParseProjectFile(const std::string& path, std::string_view text) {
    const json::value root = ParseJson(path, text);
    Where at{path, {}, {}};
    const json::object& obj = AsObject(root, at, "the file");
    CheckKeys(obj, {"reports"}, at, "the file");
    const json::value* reports = Field(obj, "reports");
    if (!reports || !reports->is_array() || reports->get_array().empty())
        at.Fail("\"reports\" must be an array of at least one report");

    auto project = std::make_shared<ProjectDef>();
    project->Path = path;
    const fs::path folder = fs::path(path).parent_path();
    for (const json::value& rv : reports->get_array()) {
        Where rat = at;
        const json::object& robj = AsObject(rv, rat, "a report");
        ReportDef report;
        report.Name = String(robj, "name", rat, true);
        if (!IsIdentifier(report.Name)) rat.Fail("report name \"" + report.Name + "\" must be an identifier");
        rat.report = report.Name;
        CheckKeys(robj, {"name", "page"}, rat, "a report");
        const json::value* page = Field(robj, "page");
        if (!page) rat.Fail("\"page\" is missing");
        report.Page = ReadPage(*page, folder, rat);
        if (!project->Index.emplace(NameKey(report.Name), project->Reports.size()).second)
            rat.Fail("report name used twice");
        project->Reports.push_back(std::move(report));
    }
    return project;
}

std::shared_ptr<const ProjectDef> LoadProjectFile(const std::string& path) {
    struct Entry {
        fs::file_time_type written;
        std::uintmax_t size;
        std::shared_ptr<const ProjectDef> project;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;

    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    const auto size = ec ? 0 : fs::file_size(path, ec);
    if (ec) throw ReportError("Report project file \"" + path + "\" not found");
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(path);
        if (it != cache.end() && it->second.written == written && it->second.size == size) return it->second.project;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReportError("Report project file \"" + path + "\" cannot be opened");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto project = ParseProjectFile(path, text);
    std::lock_guard lock(mutex);
    cache[path] = Entry{written, size, project};
    return project;
}

}  // namespace plat::report
