#include "platform/web/Render.h"

#include "platform/http/Escape.h"

#include <cctype>
#include <string_view>

namespace plat::web::detail {

namespace json = boost::json;
using plat::http::HtmlEscape;

namespace {

constexpr int kTabBarHeight = 24;

std::string_view AlignCss(Align a) {
    return a == Align::Center ? "center" : a == Align::Right ? "right" : "left";
}

// Only letters, digits, blanks and '-' reach the style attribute.
std::string FontFamily(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-') out += c;
    return out.empty() ? "Arial" : out;
}

std::string PictureUrl(const Control& c, const std::string& base) {
    if (c.PictureData())
        return base + "img/" + std::to_string(c.Owner().Id()) + "/" + plat::http::UrlEncode(c.Name()) +
               "?v=" + std::to_string(c.PictureVersion());
    if (c.Picture().empty()) return {};
    std::string url = "/Files";
    std::string_view rest = c.Picture();
    while (!rest.empty()) {
        auto slash = rest.find_first_of("/\\");
        url += '/';
        url += plat::http::UrlEncode(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return url;
}

class Writer {
public:
    Writer(const Page& page, const std::string& base) : page_(page), base_(base) {}

    std::string& out() { return out_; }

    void Children(int parent) {
        const auto& defs = page_.GetLayout().controls;
        const std::vector<int>* kids = nullptr;
        if (parent >= 0) kids = &defs[parent].children;
        if (kids) {
            for (int i : *kids) One(page_.Controls()[i]);
        } else {
            for (const ControlDef& d : defs)
                if (d.parent < 0) One(page_.Controls()[d.index]);
        }
    }

private:
    void Geometry(const Control& c, bool withSize = true) {
        out_ += "position:absolute;left:" + std::to_string(c.Left()) + "px;top:" + std::to_string(c.Top()) + "px;";
        if (withSize) {
            if (c.Width() > 0) out_ += "width:" + std::to_string(c.Width()) + "px;";
            if (c.Height() > 0) out_ += "height:" + std::to_string(c.Height()) + "px;";
        }
    }

    void Font(const Control& c) {
        const ControlDef& d = c.Def();
        out_ += "font-family:'" + FontFamily(d.font.name) + "',sans-serif;font-size:" + std::to_string(c.FontSize()) +
                "pt;color:" + c.FontColor() + ";";
        if (c.FontBold()) out_ += "font-weight:bold;";
        if (d.font.italic) out_ += "font-style:italic;";
    }

    void Common(const Control& c) {
        if (!c.Visible()) out_ += "display:none;";
        if (!c.Color().empty()) out_ += "background:" + c.Color() + ";";
        if (c.Def().border) out_ += "border:1px solid #000;box-sizing:border-box;";
    }

    void Open(std::string_view tag, const Control& c, std::string_view cls, bool geometry = true) {
        out_ += '<';
        out_ += tag;
        out_ += " id=\"" + HtmlEscape(c.Name()) + "\" class=\"" + std::string(cls) + "\"";
        if (!c.Hint().empty()) out_ += " title=\"" + HtmlEscape(c.Hint()) + "\"";
        if (c.Def().tabOrder > 0) out_ += " tabindex=\"" + std::to_string(c.Def().tabOrder) + "\"";
        out_ += " style=\"";
        if (geometry) Geometry(c);
        Common(c);
        Font(c);
    }

    void Attr(std::string_view name, const std::string& value) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"" + HtmlEscape(value) + "\"";
    }

    void One(const Control& c) {
        const ControlDef& d = c.Def();
        switch (d.kind) {
        case Kind::Region:
            Open("div", c, "o-region");
            out_ += "\">";
            Children(d.index);
            out_ += "</div>";
            break;
        case Kind::Label:
            Open("div", c, d.link ? "o-label o-link" : "o-label");
            out_ += "text-align:" + std::string(AlignCss(d.align)) + ";\">";
            out_ += HtmlEscape(c.Caption());
            out_ += "</div>";
            break;
        case Kind::Edit:
            Open("input", c, d.numeric ? "o-edit o-numeric" : "o-edit");
            out_ += "\"";
            Attr("type", d.password ? "password" : "text");
            Attr("value", c.Text());
            if (d.maxLength > 0) Attr("maxlength", std::to_string(d.maxLength));
            if (d.password) out_ += " autocomplete=\"off\"";
            States(c);
            out_ += '>';
            break;
        case Kind::Memo:
            Open("textarea", c, "o-memo");
            out_ += "\"";
            if (d.maxLength > 0) Attr("maxlength", std::to_string(d.maxLength));
            States(c);
            out_ += '>' + HtmlEscape(c.Text()) + "</textarea>";
            break;
        case Kind::Combo: {
            Open("select", c, "o-combo");
            out_ += "\"";
            States(c);
            out_ += '>';
            const auto& items = c.Items();
            for (int i = 0; i < static_cast<int>(items.size()); ++i)
                out_ += std::string(i == c.ItemIndex() ? "<option selected>" : "<option>") + HtmlEscape(items[i]) + "</option>";
            out_ += "</select>";
            break;
        }
        case Kind::Radio:
        case Kind::Check: {
            Open("label", c, d.kind == Kind::Radio ? "o-radio" : "o-check");
            out_ += "\"><input";
            Attr("type", d.kind == Kind::Radio ? "radio" : "checkbox");
            if (d.kind == Kind::Radio) {
                // One browser group per tab page; the runtime keeps twins on
                // other tab pages in step.
                std::string group = d.group;
                if (d.tabPage >= 0) group += "@" + page_.GetLayout().controls[d.tabPage].name;
                Attr("name", group);
                Attr("value", d.value);
            }
            if (c.Checked()) out_ += " checked";
            if (!c.Enabled()) out_ += " disabled";
            out_ += "><span>" + HtmlEscape(c.Caption()) + "</span></label>";
            break;
        }
        case Kind::Button:
            Open("button", c, "o-button");
            out_ += "\" type=\"button\"";
            if (!c.Enabled()) out_ += " disabled";
            out_ += '>' + HtmlEscape(c.Caption()) + "</button>";
            break;
        case Kind::Image:
        case Kind::ImageButton:
            Open("img", c, d.kind == Kind::Image ? "o-image" : "o-image o-imagebutton");
            out_ += "\"";
            Attr("src", PictureUrl(c, base_));
            Attr("alt", "");
            out_ += '>';
            break;
        case Kind::Tabs: {
            Open("div", c, "o-tabs");
            out_ += "\"";
            Attr("data-active", std::to_string(c.ActivePage()));
            out_ += '>';
            TabStyle(c);
            out_ += "<div class=\"o-tabbar\">";
            auto pages = c.TabPages();
            for (std::size_t i = 0; i < pages.size(); ++i) {
                const Control& p = *pages[i];
                out_ += "<span class=\"o-tab" + std::string(static_cast<int>(i) == c.ActivePage() ? " o-tab-on" : "") +
                        "\" data-page=\"" + HtmlEscape(p.Name()) + "\"" + (p.Visible() ? "" : " style=\"display:none\"") +
                        ">" + HtmlEscape(p.Caption()) + "</span>";
            }
            out_ += "</div>";
            for (std::size_t i = 0; i < pages.size(); ++i) TabPage(*pages[i], static_cast<int>(i) == c.ActivePage());
            out_ += "</div>";
            break;
        }
        case Kind::TabPage: break;  // written by its tab control
        case Kind::Grid: Grid(c); break;
        case Kind::MenuBar:
            Open("div", c, "o-menubar");
            out_ += "\">";
            for (int i : d.children) MenuItem(page_.Controls()[i]);
            out_ += "</div>";
            break;
        case Kind::MenuItem: MenuItem(c); break;
        case Kind::Timer: break;  // the runtime runs it from the page data
        case Kind::File:
            Open("input", c, "o-file");
            out_ += "\" type=\"file\" form=\"_of\"";
            Attr("name", c.Name());
            if (!c.Enabled()) out_ += " disabled";
            out_ += '>';
            break;
        }
    }

    void States(const Control& c) {
        if (!c.Enabled()) out_ += " disabled";
        if (c.ReadOnly()) out_ += " readonly";
    }

    // The layout's own tab colours and caption font, for this tab control only.
    // Captions keep their blanks.
    void TabStyle(const Control& c) {
        const ControlDef& d = c.Def();
        if (d.tabColor.empty() && d.tabFontColor.empty() && d.activeTabColor.empty() && d.activeTabFontColor.empty())
            return;
        const std::string tab = "#" + HtmlEscape(c.Name()) + ">.o-tabbar>.o-tab";
        auto colors = [](const std::string& back, const std::string& ink) {
            return (back.empty() ? "" : "background:" + back + ";") + (ink.empty() ? "" : "color:" + ink + ";");
        };
        out_ += "<style>" + tab + "{white-space:pre;padding:2px 0;margin-right:1px;font:" + std::to_string(c.FontSize()) + "pt '" +
                FontFamily(d.font.name) + "',sans-serif;" + colors(d.tabColor, d.tabFontColor) + "}" + tab +
                ".o-tab-on{font-weight:normal;" + colors(d.activeTabColor, d.activeTabFontColor) + "}</style>";
    }

    void TabPage(const Control& p, bool active) {
        out_ += "<div id=\"" + HtmlEscape(p.Name()) + "\" class=\"o-tabpage\" data-hidden=\"" +
                std::string(p.Visible() ? "0" : "1") + "\" style=\"position:absolute;left:0;top:" +
                std::to_string(kTabBarHeight) + "px;right:0;bottom:0;";
        if (!active || !p.Visible()) out_ += "display:none;";
        if (!p.Color().empty()) out_ += "background:" + p.Color() + ";";
        out_ += "\">";
        Children(p.Def().index);
        out_ += "</div>";
    }

    void MenuItem(const Control& m) {
        out_ += "<div id=\"" + HtmlEscape(m.Name()) + "\" class=\"o-mi" + std::string(m.Enabled() ? "" : " o-dis") + "\"";
        if (!m.Hint().empty()) Attr("title", m.Hint());
        if (!m.Visible()) out_ += " style=\"display:none\"";
        out_ += "><span class=\"o-mc\">" + HtmlEscape(m.Caption()) + "</span>";
        if (!m.Def().children.empty()) {
            out_ += "<div class=\"o-sub\">";
            for (int i : m.Def().children) MenuItem(page_.Controls()[i]);
            out_ += "</div>";
        }
        out_ += "</div>";
    }

    void Grid(const Control& g) {
        // The box holds the place and size and scrolls rows that do not fit; the
        // table inside is the control.
        out_ += "<div class=\"o-gridbox\" style=\"";
        Geometry(g);
        if (!g.Visible()) out_ += "display:none;";
        out_ += "\">";
        Open("table", g, "o-grid", false);
        out_ += "\"><colgroup>";
        for (int col = 0; col < g.ColCount(); ++col) {
            int w = g.ColWidth(col);
            out_ += w > 0 ? "<col style=\"width:" + std::to_string(w) + "px\">" : std::string("<col>");
        }
        out_ += "</colgroup><tbody>";
        // Rows after the last one with text are filler: not drawn.
        int lastText = -1;
        for (int row = 0; row < g.RowCount(); ++row)
            for (int col = 0; col < g.ColCount(); ++col)
                if (g.GetCellStyle(col, row).visible && !g.Cell(col, row).empty()) lastText = row;
        for (int row = 0; row < g.RowCount(); ++row) {
            bool anyShown = false;
            for (int col = 0; col < g.ColCount(); ++col) anyShown |= g.GetCellStyle(col, row).visible;
            out_ += anyShown && row <= lastText ? "<tr>" : "<tr style=\"display:none\">";
            for (int col = 0; col < g.ColCount(); ++col) {
                CellStyle s = g.GetCellStyle(col, row);
                out_ += s.visible ? "<td" : "<td class=\"o-cell-off\"";
                out_ += " style=\"text-align:" + std::string(AlignCss(s.align)) + ";";
                if (!s.color.empty()) out_ += "background:" + s.color + ";";
                if (!s.fontColor.empty()) out_ += "color:" + s.fontColor + ";";
                if (s.bold) out_ += "font-weight:bold;";
                out_ += "\">";
                // An empty shown cell keeps the row at its text height.
                if (s.visible) out_ += g.Cell(col, row).empty() ? "&nbsp;" : HtmlEscape(g.Cell(col, row));
                out_ += "</td>";
            }
            out_ += "</tr>";
        }
        out_ += "</tbody></table></div>";
    }

    const Page& page_;
    const std::string& base_;
    std::string out_;
};

constexpr std::string_view kStyle =
    "body{margin:0}.o-page{position:relative;overflow:hidden}"
    ".o-label{white-space:pre-wrap;overflow:hidden}.o-link{cursor:pointer;text-decoration:underline}"
    ".o-edit,.o-memo,.o-combo,.o-button{box-sizing:border-box;margin:0}"
    ".o-radio,.o-check{white-space:nowrap;display:flex;align-items:center}"
    ".o-imagebutton,.o-image[data-click]{cursor:pointer}"
    ".o-tabbar{position:absolute;left:0;top:0;right:0;height:24px;white-space:nowrap}"
    ".o-tab{display:inline-block;padding:3px 12px;margin-right:2px;border:1px solid #999;border-bottom:none;"
    "background:#E6E6E6;cursor:pointer;font:10pt Arial,sans-serif}.o-tab-on{background:#FFF;font-weight:bold}"
    ".o-gridbox{overflow-x:hidden;overflow-y:auto}.o-grid{border-collapse:collapse;table-layout:fixed;width:100%}.o-grid td{border:1px solid #999;padding:1px 3px;"
    "overflow:hidden;white-space:normal;overflow-wrap:anywhere}.o-grid td.o-cell-off{border:none;background:transparent!important}"
    ".o-menubar{white-space:nowrap;background:#F0F0F0;z-index:100}"
    ".o-mi{display:inline-block;position:relative;padding:4px 10px;cursor:pointer}"
    ".o-mi.o-dis{color:#999;cursor:default}.o-mi:hover{background:#DDD}"
    ".o-sub{display:none;position:absolute;left:0;top:100%;background:#F8F8F8;border:1px solid #999;min-width:160px;z-index:101}"
    ".o-sub .o-mi{display:block}.o-sub .o-sub{left:100%;top:0}.o-mi:hover>.o-sub{display:block}"
    ".o-mc:empty{display:inline-block;width:6px}";

}  // namespace

std::string ScriptSafeJson(const json::value& value) {
    std::string text = json::serialize(value);
    std::string out;
    out.reserve(text.size() + 16);
    // '<', '>' and '&' only occur inside JSON strings, where \u escapes keep
    // them from closing the script element.
    for (char c : text) {
        if (c == '<') out += "\\u003c";
        else if (c == '>') out += "\\u003e";
        else if (c == '&') out += "\\u0026";
        else out += c;
    }
    return out;
}

json::array StringsJson(const std::vector<std::string>& texts) {
    json::array a;
    for (const auto& t : texts) a.emplace_back(t);
    return a;
}

json::array WindowsJson(const std::vector<NewWindowRequest>& windows) {
    json::array a;
    for (const auto& w : windows) a.push_back(json::object{{"url", w.url}, {"name", w.name}, {"features", w.features}});
    return a;
}

std::string RenderPage(const Page& page, const std::string& base, const PendingReplies& pending) {
    const Layout& L = page.GetLayout();
    Writer w(page, base);
    std::string& out = w.out();
    out.reserve(64 * 1024);
    out += "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\"><title>";
    out += HtmlEscape(page.Title());
    out += "</title><style>";
    out += kStyle;
    out += "</style><script src=\"/js/runtime.js\"></script></head><body style=\"background:" + L.color + "\">";
    out += "<div id=\"_page\" class=\"o-page\" style=\"width:" + std::to_string(L.width) + "px;height:" +
           std::to_string(L.height) + "px\">";
    w.Children(-1);
    out += "</div><form id=\"_of\" method=\"post\" enctype=\"multipart/form-data\" action=\"" + HtmlEscape(base) +
           "event\" style=\"display:none\"></form>";

    json::object init;
    init["base"] = base;
    init["page"] = page.Id();
    init["seq"] = page.Sequence();
    init["uploadLimit"] = WebApplication::UploadLimit();
    json::object events;
    for (const auto& b : page.Bindings()) {
        json::value& list = events[page.Controls()[b.control].Name()];
        if (!list.is_array()) list.emplace_array();
        list.as_array().emplace_back(EventName(b.event));
    }
    init["events"] = std::move(events);
    json::object clickScripts;
    for (const Control& c : page.Controls())
        if (!c.Def().script.empty()) clickScripts[c.Name()] = c.Def().script;
    init["clickScripts"] = std::move(clickScripts);
    json::array timers;
    for (const Control& c : page.Controls())
        if (c.GetKind() == Kind::Timer)
            timers.push_back(json::object{{"name", c.Name()}, {"interval", c.Interval()}, {"enabled", c.Enabled()}});
    init["timers"] = std::move(timers);
    init["alerts"] = StringsJson(pending.alerts);
    init["scripts"] = StringsJson(pending.scripts);
    init["windows"] = WindowsJson(pending.windows);
    out += "<script>Orvix.start(" + ScriptSafeJson(init) + ");</script></body></html>";
    return std::move(out);
}

json::object ControlPatch(const Control& c, std::uint32_t props, const std::string& base, json::storage_ptr sp) {
    json::object p(sp);
    if (props & PropText) p["text"] = c.Text();
    if (props & PropCaption) p["caption"] = c.Caption();
    if (props & PropHint) p["hint"] = c.Hint();
    if (props & PropVisible) p["visible"] = c.Visible();
    if (props & PropEnabled) p["enabled"] = c.Enabled();
    if (props & PropReadOnly) p["readOnly"] = c.ReadOnly();
    if (props & PropChecked) p["checked"] = c.Checked();
    if (props & PropGeometry) {
        p["left"] = c.Left();
        p["top"] = c.Top();
        p["width"] = c.Width();
        p["height"] = c.Height();
    }
    if (props & PropColor) p["color"] = c.Color();
    if (props & PropFont) {
        p["fontSize"] = c.FontSize();
        p["fontColor"] = c.FontColor();
        p["fontBold"] = c.FontBold();
    }
    if (props & PropItems) {
        json::array items(sp);
        items.reserve(c.Items().size());
        for (const auto& t : c.Items()) items.emplace_back(json::string_view(t));
        p["items"] = std::move(items);
    }
    if (props & (PropItems | PropItemIndex)) p["itemIndex"] = c.ItemIndex();
    if (props & PropActivePage) p["activePage"] = c.ActivePage();
    if ((props & PropGrid) && !c.GridWhole()) {
        // [row, col, text or null when hidden, background, font colour, bold, alignment]
        json::array changed(sp);
        const int cols = c.ColCount();
        for (int i : c.ChangedCells()) {
            const int row = i / cols, col = i % cols;
            const CellStyle s = c.GetCellStyle(col, row);
            json::array& cell = changed.emplace_back(json::array()).get_array();
            cell.reserve(7);
            cell.emplace_back(row);
            cell.emplace_back(col);
            if (s.visible) cell.emplace_back(json::string_view(c.Cell(col, row)));
            else cell.emplace_back(nullptr);
            cell.emplace_back(json::string_view(s.color));
            cell.emplace_back(json::string_view(s.fontColor));
            cell.emplace_back(s.bold);
            cell.emplace_back(json::string_view(AlignCss(s.align)));
        }
        json::object g(sp);
        g["changed"] = std::move(changed);
        p["grid"] = std::move(g);
    } else if (props & PropGrid) {
        const int rows = c.RowCount(), cols = c.ColCount();
        json::object g(sp);
        g.reserve(5);
        g["rows"] = rows;
        g["cols"] = cols;
        json::array cells(sp), styles(sp), widths(sp);
        cells.reserve(static_cast<std::size_t>(rows));
        styles.reserve(static_cast<std::size_t>(rows));
        bool styled = false;
        for (int r = 0; r < rows; ++r) {
            json::array& row = cells.emplace_back(json::array()).get_array();
            json::array& srow = styles.emplace_back(json::array()).get_array();
            row.reserve(static_cast<std::size_t>(cols));
            srow.reserve(static_cast<std::size_t>(cols));
            for (int col = 0; col < cols; ++col) {
                const CellStyle s = c.GetCellStyle(col, r);
                // A hidden cell goes as null: no text, no box.
                if (s.visible) row.emplace_back(json::string_view(c.Cell(col, r)));
                else row.emplace_back(nullptr);
                json::array& style = srow.emplace_back(json::array()).get_array();
                style.reserve(4);
                style.emplace_back(json::string_view(s.color));
                style.emplace_back(json::string_view(s.fontColor));
                style.emplace_back(s.bold);
                style.emplace_back(json::string_view(AlignCss(s.align)));
                if (!s.color.empty() || !s.fontColor.empty() || s.bold || s.align != Align::Left) styled = true;
            }
        }
        widths.reserve(static_cast<std::size_t>(cols));
        for (int col = 0; col < cols; ++col) widths.emplace_back(c.ColWidth(col));
        g["cells"] = std::move(cells);
        if (styled) g["styles"] = std::move(styles);
        g["widths"] = std::move(widths);
        p["grid"] = std::move(g);
    }
    if (props & PropTimer) {
        p["interval"] = c.Interval();
        p["enabled"] = c.Enabled();
    }
    if (props & PropPicture) p["picture"] = PictureUrl(c, base);
    return p;
}

}  // namespace plat::web::detail
