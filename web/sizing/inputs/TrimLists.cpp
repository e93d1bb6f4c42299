// Trim-table choice, the size lists and the Cv list of one size.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/CalcHelpers.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/inputs/TableLists.h"

using plat::web::Control;

std::string TrimTableName(int valveID, std::string_view style, bool linTaper) {
    if (valveID == SlidingGateValve) return linTaper ? "CvDataSet" : "EQCvDataSet";
    if (valveID != GlobeValve) return {};
    struct Row {
        std::string_view style, lin, eq;
    };
    static constexpr Row kGlobeStyles[] = {
        {"Plug & Cage Trim", "CavTrimDataSet", "CavTrimDataSet"},
        {"Anti-Cavitation", "CvDataSet", "EQCvDataSet"},
        {"AnkrelC", "AnkrelCDataSet", "AnkrelCDataSet"},
        {"AnkrelS", "AnkrelSDataSet", "AnkrelSDataSet"},
        {"Mk Rovak", "MkRovakLinTrimDataSet", "MkRovakEqTrimDataSet"},
        {"Mk MondrekG", "MkMondrekLinTrimDataSet", "MkMondrekEqTrimDataSet"},
        {"Mk Lurpen", "MkLurpenTrimDataSet", "MkLurpenTrimDataSet"},
        {"Mk PavletG", "MkPavletTrimDataSet", "MkPavletTrimDataSet"},
        {"Mk Nubrin", "MkNubrinTrimDataSet", "MkNubrinTrimDataSet"},
        {"Mk Kelmot", "MkKelmotLinTrimDataSet", "MkKelmotEqTrimDataSet"},
        {"Mk Wendra/Yarbin", "MkWendraYarbinTrimDataSet", "MkWendraYarbinTrimDataSet"},
    };
    for (const Row& r : kGlobeStyles)
        if (r.style == style) return std::string(linTaper ? r.lin : r.eq);
    return "GlobeDataSet";  // "Globe" and any name not listed
}

std::string SizeText(double size) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, size, std::chars_format::fixed, 2);
    std::string s(buf, res.ptr);
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s + " in";
}

std::vector<std::string> SizeTexts(plat::table::Table& table) {
    // Last record first, in the table's current order: ascending sizes while the
    // table is in stored order, descending once a Cv listing has indexed it.
    // Found or built, the list leaves the table on its first record, as a walk does.
    const std::vector<std::string>& sizes = CachedTableList(TTableListKind::SizeTexts, table, [&table] {
        StringList sizes;
        int size = -1;
        for (int n = table.RecordCount(); n >= 1; --n) {
            table.SetRecNo(n);
            if (size < 0) size = table.FieldIndex("SIZE");
            sizes.Add(SizeText(table.FieldAsFloat(size)));
        }
        RemoveDuplicates(sizes);
        return sizes.AsStrings();
    });
    if (table.RecordCount() >= 1) table.SetRecNo(1);
    return sizes;
}

int KeptItem(const std::vector<std::string>& items, const std::string& selectedText, int selectedIndex) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    if (selectedIndex >= 0) {
        auto at = std::find(items.begin(), items.end(), selectedText);
        if (at != items.end()) return static_cast<int>(at - items.begin());
    }
    return selectedIndex >= 0 && selectedIndex < n ? selectedIndex : 0;
}

void RefillList(Control& combo, std::vector<std::string> items) {
    const int index = KeptItem(items, combo.Text(), combo.ItemIndex());
    combo.SetItems(std::move(items));
    combo.SetItemIndex(index);
}

void Ttalvernform::populateSize() {
    std::string name = TrimTableName(US().ValveID, CvCalc.Style, CvCalc.linTaper);
    if (!name.empty()) TrimTable = &US().DataSet(name);
    SizeList.Clear();
    if (TrimTable) SizeList.Assign(SizeTexts(*TrimTable));
    for (const char* combo : {"Globesizecombo", "SizeCombo"})
        (ListsByIndex ? FillCombo : RefillList)(C(combo), SizeList.AsStrings());
}

float ReadSizeText(const std::string& sizeText) {
    std::string s = sizeText;
    for (std::size_t p; (p = s.find(" in")) != std::string::npos;) s.erase(p, 3);
    std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    double v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (!s.empty() && *first == '+') ++first;
    auto res = std::from_chars(first, last, v);
    if (s.empty() || res.ec != std::errc() || res.ptr != last)
        throw std::invalid_argument("'" + sizeText + "' is not a valid floating point value");
    return static_cast<float>(v);
}

std::vector<std::string> CvTexts(plat::table::Table& table, float size) {
    table.SetIndexFieldNames("SIZE;CV");
    // 0.38 in single precision is 0.3799999952: its hundredfold truncates to 37
    // and it equals no stored size, so that size is found by a range around it.
    int k = static_cast<int>(static_cast<double>(size) * 100.0);
    if (k == 37)
        table.SetRange(0.35, 0.40);
    else
        table.SetRange(size, size);
    const int count = table.RecordCount();
    std::vector<std::string> list = CachedTableList(TTableListKind::CvTexts, table, [&table, count] {
        StringList list;
        int cv = -1;
        for (int n = 1; n <= count; ++n) {
            table.SetRecNo(n);
            if (cv < 0) cv = table.FieldIndex("Cv");
            list.Add(table.FieldAsString(cv));
        }
        RemoveDuplicates(list);
        return list.AsStrings();
    });
    // On the last record of the size, as a walk of it leaves the table.
    if (count >= 1) table.SetRecNo(count);
    table.CancelRange();
    return list;
}

StringList Ttalvernform::ValidCvlist(const std::string& sizeText, plat::table::Table& table) {
    SelectedValveSize = ReadSizeText(sizeText);
    StringList list;
    list.Assign(CvTexts(table, SelectedValveSize));
    Control& globeCv = C("GlobeCvCombo");
    if (globeCv.ItemIndex() < 0 && !globeCv.Items().empty()) globeCv.SetItemIndex(0);
    return list;
}

void Ttalvernform::ListTrim() {
    bool globe = US().ValveID == GlobeValve;
    CvCalc.linTaper = C(globe ? "GlobeLinRB" : "LinRB").Checked();
    populateSize();
    if (!TrimTable) return;
    StringList cvs = ValidCvlist(C(globe ? "Globesizecombo" : "SizeCombo").Text(), *TrimTable);
    auto refill = ListsByIndex ? FillCombo : RefillList;
    if (!globe) refill(C("CvCombo"), cvs.AsStrings());
    refill(C("GlobeCvCombo"), cvs.AsStrings());
}
