// Page layouts: the controls of a page as its layout file describes them.
// Parsed once per process and shared read-only by every page instance; a
// page keeps only the state that differs from its layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat::web {

enum class Kind : std::uint8_t {
    Region, Label, Edit, Memo, Combo, Radio, Check, Button, Image, ImageButton,
    Tabs, TabPage, Grid, MenuBar, MenuItem, Timer, File
};

std::string_view KindName(Kind kind);

enum class Align : std::uint8_t { Left, Center, Right };

struct FontDef {
    int size = 10;          // points
    bool bold = false;
    bool italic = false;
    std::string color = "#000000";
    std::string name = "Arial";
};

struct ControlDef {
    std::string name;
    Kind kind = Kind::Label;
    int index = 0;                   // position in Layout::controls
    int parent = -1;                 // index of the containing control, -1: the page
    std::vector<int> children;       // in creation order
    int tabPage = -1;                // nearest enclosing tab page, -1: none
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;             // label/button/radio/check/menuitem/region; a tab page's title
    std::string text;                // edit/memo
    std::string hint;
    bool visible = true, enabled = true, readOnly = false;
    std::string color;               // "#RRGGBB" or empty
    FontDef font;
    bool border = false;
    Align align = Align::Left;
    int tabOrder = 0;
    bool link = false;               // label shown as a link
    bool password = false;           // edit
    bool numeric = false;            // edit: the browser lets only number keys through
    int maxLength = 0;               // edit/memo: most characters kept; 0 for no limit
    bool jpeg = false;               // image drawn by the program, sent as JPEG
    std::string picture;             // file name below Files/
    std::vector<std::string> items;  // combo
    int itemIndex = -1;
    std::string group, value;        // radio
    bool checked = false;            // radio/check
    int activePage = 0;              // tabs
    // tabs: colours of the tab captions ("#RRGGBB"); empty keeps the default look
    std::string tabColor, tabFontColor, activeTabColor, activeTabFontColor;
    int rowCount = 0, colCount = 0;  // grid
    std::vector<std::vector<std::string>> cells;  // grid, [row][col]
    std::vector<int> colWidths;
    int interval = 1000;             // timer, ms
    std::string script;              // run in the browser on a click, before the event goes out
};

struct Layout {
    std::string name;                // file name without .json
    std::string page;                // page class name
    std::string title;
    int width = 0, height = 0;
    std::string color = "#FFFFFF";
    std::vector<ControlDef> controls;
    std::unordered_map<std::string_view, int> byName;            // into controls
    std::unordered_map<std::string_view, std::vector<int>> radioGroups;

    int Find(std::string_view name) const;  // -1 when absent
};

// The layout named `name` (data/layouts/<name>.json built into the program,
// or one registered by RegisterLayout). Parsed on first use, then shared.
// Throws std::runtime_error for an unknown name or a malformed file.
const Layout& GetLayout(std::string_view name);

// Adds a layout from JSON text (test pages, tools). Replaces nothing: a name
// already registered or built in keeps its first definition.
void RegisterLayout(std::string name, std::string json);

// Parses one layout; throws std::runtime_error with the position on error.
Layout ParseLayout(std::string_view name, std::string_view json);

// "#RRGGBB" from a colour given as "#RRGGBB" or as a Delphi BGR integer
// (2233262 -> "#AE1322"); empty for anything else.
std::string NormalizeColor(std::string_view color);
std::string ColorFromBgr(long bgr);

}  // namespace plat::web
