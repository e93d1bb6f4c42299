// A sizing page without the framework for the recalculation pass: control
// state from the page layout, the session's fluid tables, the trim lists.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/CalcHelpers.h"
#include "platform/web/Layout.h"
#include "web/UserSessionUnit.h"
#include "web/sizing/SizingPage.h"
#include "web/sizing/recalc/SizingPass.h"

namespace recalc::test {

struct TState {
    std::string text;
    bool checked = false, visible = true;
    int itemIndex = -1;
    std::vector<std::string> items;
    std::string group, value;
};

// Control state as the layout gives it; committed changes land here, radios
// keep one checked per group as the framework does.
class TFakePage : public IControlSource, public IControlSink {
public:
    TFakePage() {
        for (const auto& d : plat::web::GetLayout("Ttalvernform").controls) {
            TState s;
            s.text = d.kind == plat::web::Kind::Edit ? d.text : d.caption;
            s.checked = d.checked;
            s.visible = d.visible;
            s.itemIndex = d.itemIndex;
            s.items = d.items;
            s.group = d.group;
            s.value = d.value;
            st[d.name] = s;
        }
    }

    TState& operator[](const std::string& name) {
        auto it = st.find(name);
        if (it == st.end()) throw std::out_of_range("no control " + name);
        return it->second;
    }
    const TState& Get(std::string_view name) const {
        auto it = st.find(std::string(name));
        if (it == st.end()) throw std::out_of_range("no control " + std::string(name));
        return it->second;
    }

    std::string Text(std::string_view name) const override {
        const TState& s = Get(name);
        if (!s.items.empty() || s.itemIndex != -1)
            return s.itemIndex >= 0 && s.itemIndex < static_cast<int>(s.items.size()) ? s.items[s.itemIndex] : "";
        return s.text;
    }
    bool Checked(std::string_view name) const override { return Get(name).checked; }
    bool Visible(std::string_view name) const override { return Get(name).visible; }
    int ItemIndex(std::string_view name) const override { return Get(name).itemIndex; }
    std::vector<std::string> Items(std::string_view name) const override { return Get(name).items; }

    void Check(const std::string& name, bool on = true) {
        TState& s = (*this)[name];
        if (on && !s.group.empty())
            for (auto& [n, o] : st)
                if (o.group == s.group) o.checked = o.value == s.value;
        s.checked = on;
    }
    void Select(const std::string& name, const std::string& item) {
        TState& s = (*this)[name];
        for (size_t i = 0; i < s.items.size(); ++i)
            if (s.items[i] == item) {
                s.itemIndex = static_cast<int>(i);
                return;
            }
        throw std::out_of_range(item + " not in " + name);
    }

    void Apply(std::string_view view, const TControlChange& ch) override {
        const std::string name(view);
        TState& s = (*this)[name];
        if (ch.items) s.items = *ch.items;
        if (ch.itemIndex) s.itemIndex = *ch.itemIndex;
        if (ch.text) s.text = *ch.text;
        if (ch.caption) s.text = *ch.caption;
        if (ch.visible) s.visible = *ch.visible;
        if (ch.checked) Check(name, *ch.checked);
    }
    void ApplyCell(std::string_view grid, int col, int row, const TCellChange& ch) override {
        TCellChange& c = cells[{std::string(grid), col, row}];
        if (ch.text) c.text = ch.text;
        if (ch.visible) c.visible = ch.visible;
        if (ch.color) c.color = ch.color;
        if (ch.fontColor) c.fontColor = ch.fontColor;
        if (ch.align) c.align = ch.align;
        if (ch.width) c.width = ch.width;
    }

    std::string Cell(const std::string& grid, int col, int row) const {
        auto it = cells.find({grid, col, row});
        return it == cells.end() || !it->second.text ? "" : *it->second.text;
    }
    bool CellVisible(const std::string& grid, int col, int row) const {
        auto it = cells.find({grid, col, row});
        return it == cells.end() || !it->second.visible || *it->second.visible;
    }

    std::map<std::string, TState> st;
    std::map<std::tuple<std::string, int, int>, TCellChange> cells;
};

// "##.00 in".
inline std::string SizeName(double size) {
    std::string s = FormatFixed(size, 8, 2);
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return s + " in";
}

// The trim lists as the page keeps them, on the session's tables.
class TFakeTrims : public ITrimLists {
public:
    TFakeTrims(TIWUserSession& us, TFakePage& page, TCvCalc& calc) : us_(us), page_(page), calc_(calc) {}
    std::vector<std::string> populateSize() override {
        table_ = &us_.DataSet(TrimTableName(us_.ValveID, calc_.Style, calc_.linTaper));
        StringList sizes;
        for (int n = table_->RecordCount(); n >= 1; --n) {
            table_->SetRecNo(n);
            sizes.Add(SizeName(table_->FieldAsFloat("SIZE")));
        }
        RemoveDuplicates(sizes);
        return sizes.AsStrings();
    }
    // Set-up fills the size combos itself.
    void FillSizes() {
        std::vector<std::string> sizes = populateSize();
        for (const char* combo : {"Globesizecombo", "SizeCombo"}) {
            TState& s = page_[combo];
            s.items = sizes;
            if (s.itemIndex < 0 || s.itemIndex >= static_cast<int>(s.items.size())) s.itemIndex = 0;
        }
    }
    std::vector<std::string> ValidCvlist(const std::string& sizeText) override {
        std::string s = sizeText;
        for (size_t p; (p = s.find(" in")) != std::string::npos;) s.erase(p, 3);
        size_ = static_cast<float>(std::stod(s));
        table_->SetIndexFieldNames("SIZE;CV");
        if (static_cast<int>(static_cast<double>(size_) * 100.0) == 37) table_->SetRange(0.35, 0.40);
        else table_->SetRange(size_, size_);
        StringList list;
        for (int n = 1; n <= table_->RecordCount(); ++n) {
            table_->SetRecNo(n);
            list.Add(table_->FieldAsString("Cv"));
        }
        table_->CancelRange();
        RemoveDuplicates(list);
        return list.AsStrings();
    }
    plat::table::Table& TrimTable() override { return *table_; }
    float SelectedValveSize() const override { return size_; }
    // As the page: the first pass after set-up keeps the lists' index.
    bool ByIndex() const override { return byIndex_; }
    void Commit() override { byIndex_ = false; }

private:
    TIWUserSession& us_;
    TFakePage& page_;
    TCvCalc& calc_;
    plat::table::Table* table_ = nullptr;
    float size_ = 0;
    bool byIndex_ = true;
};

// A main-brand sizing page after set-up, on the sliding-gate tab.
class RecalcTest : public ::testing::Test {
protected:
    RecalcTest() : trims(us, page, calc) {
        us.FillListedFluids();
        us.Identity = 3;
        us.ValveID = 1;
        us.NonAmbientData.Superheatfactor = 1.0;
        for (int n = 1; n <= us.PressureDataSet.RecordCount(); ++n) {
            us.PressureDataSet.SetRecNo(n);
            units.Pressure.push_back(us.PressureDataSet.FieldAsString("LABEL"));
        }
        for (int n = 1; n <= us.LiqFlowDataSet.RecordCount(); ++n) {
            us.LiqFlowDataSet.SetRecNo(n);
            units.LiquidFlow.push_back(us.LiqFlowDataSet.FieldAsString("LABEL"));
        }
        for (int n = 1; n <= us.GasFlowDataSet.RecordCount(); ++n) {
            us.GasFlowDataSet.SetRecNo(n);
            units.GasFlow.push_back(us.GasFlowDataSet.FieldAsString("LABEL"));
        }
        units.SteamFlow = {"Pounds per Hour", "Kilograms per Hour"};
        for (const char* c : {"MaterialCombo", "GlobeMaterialCombo"}) {
            page[c].items = us.LiqMatData.Name.AsStrings();
            page[c].itemIndex = 0;
        }
        for (const char* c : {"PressUnitCombo", "GlobePressUnitCombo"}) {
            page[c].items = units.Pressure;
            page[c].itemIndex = 0;
        }
        for (const char* c : {"FlowUnitCombo", "GlobeFlowUnitCombo"}) {
            page[c].items = units.LiquidFlow;
            page[c].itemIndex = 0;
        }
        for (const char* c : {"PipeSchedCombo", "GlobePipeSchedCombo"}) {
            page[c].items = {"Sched 40"};
            page[c].itemIndex = 0;
        }
        calc.Style = "Globe";
        calc.CalcforCv = true;
        calc.InTemp = 60;
        calc.PMF = calc.FMF = 1.0;
        calc.linTaper = true;
        // Set-up lists the sizes and the Cvs of the size shown once.
        trims.FillSizes();
        page["CvCombo"].items = trims.ValidCvlist(page.Text("SizeCombo"));
        page["CvCombo"].itemIndex = 0;
    }

    // Switches the tab's fluid radios and material list as the fluid handlers do.
    void Fluid(const std::string& radio) {
        bool globe = radio.rfind("Globe", 0) == 0;
        page.Check(radio);
        std::string combo = globe ? "GlobeMaterialCombo" : "MaterialCombo";
        std::string units = globe ? "GlobeFlowUnitCombo" : "FlowUnitCombo";
        if (radio.find("Gas") != std::string::npos) page[combo].items = us.GasMatData.Name.AsStrings();
        else if (radio.find("Steam") != std::string::npos) {
            page[combo].items = {"Steam"};
            page[units].items = this->units.SteamFlow;
            page[units].itemIndex = 0;
        } else page[combo].items = us.LiqMatData.Name.AsStrings();
        page[combo].itemIndex = 0;
    }

    void Globe(const std::string& style = "Globe") {
        us.ValveID = 2;
        calc.Style = style;
        page["Globesizecombo"].itemIndex = 0;
    }

    // One pass, committed as the page commits it.
    std::vector<std::string> Pass() {
        const TTabControls& tab = us.ValveID == GlobeValve ? GlobeTab : SlidingGateTab;
        calc.linTaper = page.Checked(tab.LinRB);
        return RunSizingPass(tab, page, page, us, trims, units, calc, kept);
    }

    std::string Cell(int col, int row) const {
        return page.Cell(us.ValveID == GlobeValve ? "GlobeResultGrid" : "ResultGrid", col, row);
    }
    bool RowShown(int row) const {
        return page.CellVisible(us.ValveID == GlobeValve ? "GlobeResultGrid" : "ResultGrid", 1, row);
    }

    TIWUserSession us;
    TFakePage page;
    TCvCalc calc;
    TKeptResults kept;
    TUnitLists units;
    TFakeTrims trims;
};

}  // namespace recalc::test
