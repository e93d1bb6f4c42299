#include "platform/web/Layout.h"

#include "platform/web/Embedded.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace plat::web {

namespace json = boost::json;

namespace {

constexpr std::pair<std::string_view, Kind> kKinds[] = {
    {"region", Kind::Region},   {"label", Kind::Label},       {"edit", Kind::Edit},
    {"memo", Kind::Memo},       {"combo", Kind::Combo},       {"radio", Kind::Radio},
    {"check", Kind::Check},     {"button", Kind::Button},     {"image", Kind::Image},
    {"imagebutton", Kind::ImageButton}, {"tabs", Kind::Tabs}, {"tabpage", Kind::TabPage},
    {"grid", Kind::Grid},       {"menubar", Kind::MenuBar},   {"menuitem", Kind::MenuItem},
    {"timer", Kind::Timer},     {"file", Kind::File},
};

[[noreturn]] void Fail(std::string_view layout, std::string_view control, const std::string& what) {
    std::string msg = "layout " + std::string(layout);
    if (!control.empty()) msg += ", control " + std::string(control);
    throw std::runtime_error(msg + ": " + what);
}

struct Reader {
    const json::object& o;
    std::string_view layout;
    std::string_view control;

    const json::value* Get(std::string_view key) const { return o.if_contains(key); }
    std::string Str(std::string_view key, std::string def = {}) const {
        const json::value* v = Get(key);
        if (!v || v->is_null()) return def;
        if (v->is_string()) return std::string(v->get_string());
        Fail(layout, control, "\"" + std::string(key) + "\" must be a string");
    }
    int Int(std::string_view key, int def) const {
        const json::value* v = Get(key);
        if (!v || v->is_null()) return def;
        if (v->is_int64()) return static_cast<int>(v->get_int64());
        if (v->is_uint64()) return static_cast<int>(v->get_uint64());
        if (v->is_double()) return static_cast<int>(v->get_double());
        Fail(layout, control, "\"" + std::string(key) + "\" must be a number");
    }
    bool Bool(std::string_view key, bool def) const {
        const json::value* v = Get(key);
        if (!v || v->is_null()) return def;
        if (v->is_bool()) return v->get_bool();
        Fail(layout, control, "\"" + std::string(key) + "\" must be true or false");
    }
    std::vector<std::string> Strings(const json::value& v) const {
        std::vector<std::string> out;
        if (!v.is_array()) Fail(layout, control, "a list of texts expected");
        for (const json::value& item : v.get_array()) {
            if (item.is_string()) out.emplace_back(item.get_string());
            else if (item.is_null()) out.emplace_back();
            else out.emplace_back(json::serialize(item));  // numbers as written
        }
        return out;
    }
};

std::string CellText(const json::value& v) {
    if (v.is_string()) return std::string(v.get_string());
    if (v.is_null()) return {};
    return json::serialize(v);
}

void ReadControl(ControlDef& c, const Reader& r) {
    c.left = r.Int("left", 0);
    c.top = r.Int("top", 0);
    c.width = r.Int("width", 0);
    c.height = r.Int("height", 0);
    c.caption = r.Str("caption");
    if (c.kind == Kind::TabPage) c.caption = r.Str("title", c.caption);
    c.text = r.Str("text");
    c.hint = r.Str("hint");
    c.visible = r.Bool("visible", true);
    c.enabled = r.Bool("enabled", true);
    c.readOnly = r.Bool("readOnly", false);
    if (const json::value* cv = r.Get("colorValue"); cv && cv->is_number()) {
        c.color = ColorFromBgr(static_cast<long>(cv->to_number<double>()));
    } else {
        std::string color = r.Str("color");
        c.color = NormalizeColor(color);
        if (!color.empty() && c.color.empty()) Fail(r.layout, c.name, "bad colour \"" + color + "\"");
    }
    if (const json::value* f = r.Get("font"); f && f->is_object()) {
        Reader fr{f->get_object(), r.layout, c.name};
        c.font.size = fr.Int("size", 10);
        c.font.bold = fr.Bool("bold", false);
        c.font.italic = fr.Bool("italic", false);
        std::string color = fr.Str("color", "#000000");
        c.font.color = NormalizeColor(color);
        if (c.font.color.empty()) c.font.color = "#000000";
        c.font.name = fr.Str("name", "Arial");
    }
    c.border = r.Bool("border", false);
    std::string align = r.Str("align", "left");
    c.align = align == "center" ? Align::Center : align == "right" ? Align::Right : Align::Left;
    c.tabOrder = r.Int("tabOrder", 0);
    c.link = r.Bool("link", false);
    c.password = r.Bool("password", false);
    c.numeric = r.Bool("numeric", false);
    c.maxLength = std::max(0, r.Int("maxlength", 0));
    c.jpeg = r.Bool("jpeg", false);
    c.picture = r.Str("picture");
    if (const json::value* items = r.Get("items")) c.items = r.Strings(*items);
    c.itemIndex = r.Int("itemIndex", c.items.empty() ? -1 : 0);
    if (c.itemIndex < -1 || c.itemIndex >= static_cast<int>(c.items.size())) c.itemIndex = -1;
    c.group = r.Str("group", c.name);  // an ungrouped radio is a group of its own
    c.value = r.Str("value", c.name);
    c.checked = r.Bool("checked", false);
    c.activePage = r.Int("activePage", 0);
    for (auto [key, field] : {std::pair{"tabColor", &c.tabColor}, std::pair{"tabFontColor", &c.tabFontColor},
                              std::pair{"activeTabColor", &c.activeTabColor},
                              std::pair{"activeTabFontColor", &c.activeTabFontColor}}) {
        std::string color = r.Str(key);
        *field = NormalizeColor(color);
        if (!color.empty() && field->empty()) Fail(r.layout, c.name, "bad colour \"" + color + "\"");
    }
    c.interval = r.Int("interval", 1000);
    c.script = r.Str("script");
    if (c.kind == Kind::Grid) {
        if (const json::value* cells = r.Get("cells"); cells && cells->is_array()) {
            for (const json::value& row : cells->get_array()) {
                std::vector<std::string> out;
                if (row.is_array())
                    for (const json::value& cell : row.get_array()) out.push_back(CellText(cell));
                c.cells.push_back(std::move(out));
            }
        }
        int cols = 0;
        for (const auto& row : c.cells) cols = std::max(cols, static_cast<int>(row.size()));
        c.rowCount = std::max(0, r.Int("rowCount", static_cast<int>(c.cells.size())));
        c.colCount = std::max(0, r.Int("colCount", cols));
        if (const json::value* w = r.Get("colWidths"); w && w->is_array())
            for (const json::value& x : w->get_array()) c.colWidths.push_back(x.is_number() ? static_cast<int>(x.to_number<double>()) : 0);
    }
}

struct Registry {
    std::mutex lock;
    std::map<std::string, std::string, std::less<>> sources;  // registered, not yet parsed
    std::map<std::string, std::unique_ptr<Layout>, std::less<>> parsed;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

}  // namespace

std::string_view KindName(Kind kind) {
    for (const auto& [name, k] : kKinds)
        if (k == kind) return name;
    return "?";
}

int Layout::Find(std::string_view n) const {
    auto it = byName.find(n);
    return it == byName.end() ? -1 : it->second;
}

std::string ColorFromBgr(long bgr) {
    if (bgr < 0 || bgr > 0xFFFFFF) return {};
    static constexpr char hex[] = "0123456789ABCDEF";
    const unsigned v = static_cast<unsigned>(bgr);
    const unsigned rgb[3] = {v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF};
    std::string out = "#";
    for (unsigned x : rgb) {
        out += hex[x >> 4];
        out += hex[x & 15];
    }
    return out;
}

std::string NormalizeColor(std::string_view color) {
    if (color.size() == 7 && color[0] == '#') {
        std::string out = "#";
        for (char ch : color.substr(1)) {
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return {};
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        return out;
    }
    long value = 0;
    auto [end, ec] = std::from_chars(color.data(), color.data() + color.size(), value);
    if (ec == std::errc() && end == color.data() + color.size() && !color.empty()) return ColorFromBgr(value);
    return {};
}

Layout ParseLayout(std::string_view name, std::string_view text) {
    boost::system::error_code ec;
    json::parse_options opts;
    opts.allow_comments = true;
    opts.allow_trailing_commas = true;
    json::value root = json::parse(text, ec, {}, opts);
    if (ec) Fail(name, {}, "not valid JSON: " + ec.message());
    if (!root.is_object()) Fail(name, {}, "the file must hold one object");
    Layout L;
    L.name = std::string(name);
    Reader top{root.get_object(), name, {}};
    L.page = top.Str("page", L.name);
    L.title = top.Str("title");
    L.width = top.Int("width", 0);
    L.height = top.Int("height", 0);
    L.color = NormalizeColor(top.Str("color", "#FFFFFF"));
    const json::value* controls = top.Get("controls");
    if (controls && !controls->is_array()) Fail(name, {}, "\"controls\" must be a list");
    if (controls) {
        const auto& arr = controls->get_array();
        if (arr.size() > 65000) Fail(name, {}, "too many controls");
        L.controls.reserve(arr.size());
        for (const json::value& v : arr) {
            if (!v.is_object()) Fail(name, {}, "each control must be an object");
            Reader r{v.get_object(), name, {}};
            ControlDef c;
            c.name = r.Str("name");
            if (c.name.empty()) Fail(name, {}, "a control without a name");
            r.control = c.name;
            std::string kind = r.Str("kind");
            bool known = false;
            for (const auto& [kn, k] : kKinds)
                if (kn == kind) { c.kind = k; known = true; }
            if (!known) Fail(name, c.name, "unknown kind \"" + kind + "\"");
            c.index = static_cast<int>(L.controls.size());
            std::string parent = r.Str("parent");
            if (!parent.empty()) {
                int p = -1;
                for (const ControlDef& d : L.controls)
                    if (d.name == parent) p = d.index;
                if (p < 0) Fail(name, c.name, "parent \"" + parent + "\" must come before it");
                c.parent = p;
            }
            ReadControl(c, r);
            L.controls.push_back(std::move(c));
        }
    }
    for (ControlDef& c : L.controls) {
        if (!L.byName.emplace(c.name, c.index).second) Fail(name, c.name, "name used twice");
        if (c.parent >= 0) L.controls[c.parent].children.push_back(c.index);
        for (int p = c.parent; p >= 0; p = L.controls[p].parent)
            if (L.controls[p].kind == Kind::TabPage) { c.tabPage = p; break; }
        if (c.kind == Kind::Radio) L.radioGroups[c.group].push_back(c.index);
    }
    // byName and radioGroups view strings owned by controls, which no longer move.
    return L;
}

void RegisterLayout(std::string name, std::string json) {
    Registry& r = TheRegistry();
    std::lock_guard g(r.lock);
    if (r.parsed.count(name)) return;
    r.sources.emplace(std::move(name), std::move(json));
}

const Layout& GetLayout(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard g(r.lock);
    if (auto it = r.parsed.find(name); it != r.parsed.end()) return *it->second;
    std::string_view text;
    if (auto it = r.sources.find(name); it != r.sources.end()) text = it->second;
    else
        for (const EmbeddedFile& f : OrvixBuiltInLayouts())
            if (f.name == name) text = f.text;
    if (text.data() == nullptr) throw std::runtime_error("no layout named \"" + std::string(name) + "\"");
    auto layout = std::make_unique<Layout>(ParseLayout(name, text));
    const Layout& ref = *layout;
    r.parsed.emplace(std::string(name), std::move(layout));
    return ref;
}

}  // namespace plat::web
