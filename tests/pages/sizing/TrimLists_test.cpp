// Trim-table choice, size lists and Cv lists.
#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <thread>
#include <atomic>

#include "PageFixture.h"

using plat::web::Event;
using Names = std::vector<std::string>;

TEST(TrimTableChoice, ByFamilyStyleAndCharacteristic) {
    struct Case {
        int valveID;
        const char* style;
        const char* lin;
        const char* eq;
    };
    const Case kCases[] = {
        {1, "", "CvDataSet", "EQCvDataSet"},
        {1, "Globe", "CvDataSet", "EQCvDataSet"},
        {1, "Mk Rovak", "CvDataSet", "EQCvDataSet"},
        {2, "Globe", "GlobeDataSet", "GlobeDataSet"},
        {2, "", "GlobeDataSet", "GlobeDataSet"},
        {2, "globe", "GlobeDataSet", "GlobeDataSet"},
        {2, "Mk  Rovak", "GlobeDataSet", "GlobeDataSet"},
        {2, "Plug & Cage Trim", "CavTrimDataSet", "CavTrimDataSet"},
        {2, "Anti-Cavitation", "CvDataSet", "EQCvDataSet"},
        {2, "AnkrelC", "AnkrelCDataSet", "AnkrelCDataSet"},
        {2, "AnkrelS", "AnkrelSDataSet", "AnkrelSDataSet"},
        {2, "Mk Rovak", "MkRovakLinTrimDataSet", "MkRovakEqTrimDataSet"},
        {2, "Mk MondrekG", "MkMondrekLinTrimDataSet", "MkMondrekEqTrimDataSet"},
        {2, "Mk Lurpen", "MkLurpenTrimDataSet", "MkLurpenTrimDataSet"},
        {2, "Mk PavletG", "MkPavletTrimDataSet", "MkPavletTrimDataSet"},
        {2, "Mk Nubrin", "MkNubrinTrimDataSet", "MkNubrinTrimDataSet"},
        {2, "Mk Kelmot", "MkKelmotLinTrimDataSet", "MkKelmotEqTrimDataSet"},
        {2, "Mk Wendra/Yarbin", "MkWendraYarbinTrimDataSet", "MkWendraYarbinTrimDataSet"},
        {3, "Globe", "", ""},
        {4, "Mk Rovak", "", ""},
        {0, "Globe", "", ""},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(TrimTableName(c.valveID, c.style, true), c.lin) << c.valveID << " " << c.style;
        EXPECT_EQ(TrimTableName(c.valveID, c.style, false), c.eq) << c.valveID << " " << c.style;
    }
}

TEST(TrimTableChoice, SizeTexts) {
    const std::pair<double, const char*> kCases[] = {
        {0.75, ".75 in"}, {0.38, ".38 in"}, {2, "2.00 in"}, {1.25, "1.25 in"}, {8, "8.00 in"}, {0.25, ".25 in"},
        {static_cast<double>(0.38f), ".38 in"}};
    for (auto [size, text] : kCases) EXPECT_EQ(SizeText(size), text) << size;
}

namespace {

// Each trim table's rows as the product data gives them: size, then its Cvs in
// stored order.
const std::map<std::string, std::string> kTrimData = {
    {"GlobeDataSet", "6:230|4:130|3:80|2.5:60|2:34|1.5:22|1.25:13|1:11.5|0.75:9.5|0.5:2.5"},
    {"AnkrelCDataSet", "6:400|4:200|3:120|2:60|1.5:34"},
    {"AnkrelSDataSet", "4:200,80|3:120,48"},
    {"CavTrimDataSet", "6:330,240,120|4:120,60|3:60,30|2:35,17|1.5:20,10,5"},
    {"MkNubrinTrimDataSet",
     "2:32.4,24.7,21.7,19,16.9,13.5,7.7,5.6,4.4,2.9,1.6|1.5:24,18.8,17.4,14.2,7.7,5.6,4.4,2.9,1.6|"
     "1.25:22.3,17.6,15.5,13.5,7.7,5.6,4.4,2.5,1.6|1:11.3,8.9,6.8,5.7,4.4,2.9,1.6,0.84,0.42,0.21|"
     "0.75:9.4,7.9,6.5,5.5,4.4,2.9,1.6,0.84,0.42,0.21|0.5:2.6,1.6,0.84,0.42,0.21|0.25:2.6,1.6,0.84,0.42,0.21"},
    {"MkPavletTrimDataSet",
     "2:19,17,13.5,7.7,5.6,4.4,1.6|1.5:16.5,13.5,7.7,5.6,4.4,2.9|1.25:15.5,13.5|1:7.7,5.6,4.4,2.9,1.6,0.84,0.42,0.21|"
     "0.75:7,5.2,4.4,2.9,1.6,0.84,0.42,0.21|0.5:2.9,1.6,0.84,0.42,0.21|0.38:2.6|0.25:2.2,1.6,0.84,0.42,0.21"},
    {"MkLurpenTrimDataSet", "0.75:4,2,1,0.5,0.2|0.5:2,1.25,1,0.5,0.2"},
    {"MkRovakEqTrimDataSet",
     "2:60,50,45,40,35,30,15,11.5|1.5:40,35,30,20,12|1:12.7,11.5,8,4.4,2.5,1.8|0.75:9,8,5,4.6,4.4,2.5|"
     "0.5:4.6,4.4,2.5,1.8"},
    {"MkRovakLinTrimDataSet", "2:45,35,39,11.5|1.5:30,12,11.5,8|1:12.2,8,4.4,2.5,1.8|0.75:8,5,4.4,2.5|0.5:4.4,2.5,1.8"},
    {"MkMondrekEqTrimDataSet",
     "2:17,16,9,6.5,4|1.5:12.5,9,6.5,4|1.25:7.1,6.5,4,2|1:4.3,4,3.5,2,1.5,1,0.5,0.2,0.1|0.75:3,2,1.5,1,0.5,0.2,0.1|"
     "0.5:1.8,1.5,1,0.5,0.2,0.1,0.05"},
    {"MkMondrekLinTrimDataSet",
     "2:17,16,9|1.5:12.5,9,6.5,4|1.25:7.1,6.5,4,2|1:4.3,4,3.5,2,1.5,1,0.5,0.2,0.1|0.75:3,2,1.5,1,0.5,0.2,0.1,0.05|"
     "0.5:1.8,1.5,1,0.5,0.2,0.1,0.05"},
    {"MkWendraYarbinTrimDataSet", "3:28,23,10|2:19,10|1.5:10,4.5|1:6.1,5.5,4.5,2.5,1.5,0.5|0.75:1.5,1.2,0.5|0.5:1.2,0.5,0.3"},
    {"MkKelmotEqTrimDataSet", "3:90,80,60|2:40,30,20,15,10|1.5:30,20,15,10,5|1:15,7.5,5,3.5|0.75:5,3.5,2,1|0.5:1,0.5,0.2"},
    {"MkKelmotLinTrimDataSet",
     "3:100,75|2:60,40,30,20,15,10|1.5:30,20,15,10,5|1:15,7.5,5,3.5|0.75:5,3.5,2,1|0.5:1,0.5,0.2"},
    {"EQCvDataSet",
     "6:230|4:130,115,53|3:80,65,60|2.5:60|2:34,22,13,11.5|1.5:22,13,11.5|1.25:13,11.5,9.6,4.4|1:11.5,4.4,2.5|"
     "0.75:9.5,6.4,4.4|0.5:2.5"},
    {"CvDataSet",
     "8:600|6:400,395,300,200,180|4:200,180,130,115,103,85,76,70,65,55|3:130,115,103,85,76,70,65,55,50,45,35,25|"
     "2.5:85,76,55,50,45,38,35,30,25|2:72,70,65,50,38,35,33,30,25,15,9.5,6.4,4.4,2.5,1.6,0.84,0.42,0.21|"
     "1.5:65,45,35,33,30,25,15,9.5,6.4,4.4,2.5,1.6,0.84,0.42,0.21,0.08|"
     "1.25:30,25,15,9.5,6.4,4.4,2.5,1.6,0.84,0.42,0.21,0.08,0.04,0.02,0.008|"
     "1:15,9.5,6.4,4.4,2.5,1.6,0.84,0.42,0.21,0.08,0.04,0.02,0.008|"
     "0.75:9.5,6.4,4.4,2.5,1.6,0.84,0.42,0.21,0.08,0.04,0.02,0.008,0.004,0.002,0.0008|"
     "0.5:5,4.4,2.5,1.6,0.84,0.42,0.21,0.08,0.04,0.02,0.008,0.004,0.002,0.0008|"
     "0.38:1.6,0.84,0.42,0.21,0.08,0.04,0.02,0.008,0.004,0.002,0.0008|"
     "0.25:1.6,0.84,0.42,0.21,0.08,0.04,0.02,0.008,0.004,0.002,0.0008"},
};

double Num(const std::string& s) {
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

Names Split(const std::string& s, char sep) {
    Names out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) out.push_back(part);
    return out;
}

struct Expected {
    Names sizesAscending;                 // size texts, smallest first
    std::map<std::string, Names> cvs;     // size text -> Cv texts, smallest first
};

Expected ExpectedLists(const std::string& data) {
    Expected e;
    std::vector<std::pair<double, std::string>> sizes;
    for (const std::string& row : Split(data, '|')) {
        auto colon = row.find(':');
        std::string size = row.substr(0, colon);
        Names cvs = Split(row.substr(colon + 1), ',');
        std::sort(cvs.begin(), cvs.end(), [](const std::string& a, const std::string& b) { return Num(a) < Num(b); });
        cvs.erase(std::unique(cvs.begin(), cvs.end()), cvs.end());
        std::string text = SizeText(Num(size));
        sizes.emplace_back(Num(size), text);
        e.cvs[text] = cvs;
    }
    std::sort(sizes.begin(), sizes.end());
    for (auto& s : sizes) e.sizesAscending.push_back(s.second);
    return e;
}

}  // namespace

// Every trim table: the first listing ascending, each Cv list ascending and
// without repeats, every listing after a Cv listing descending.
TEST_F(PageTest, SizeAndCvListsOfEveryTrimTable) {
    Ttalvernform& page = ChooseDivision(3);
    InSession([&] {
        TIWUserSession& us = *GetUserSession();
        for (const auto& [name, data] : kTrimData) {
            SCOPED_TRACE(name);
            Expected e = ExpectedLists(data);
            // A session of its own per table would start from the stored order; here
            // CvDataSet was already listed by the page's set-up.
            plat::table::Table fresh(plat::table::ProductTable(name));
            page.TrimTable = &fresh;
            us.ValveID = 3;  // keeps TrimTable
            page.C("SizeCombo").SetItemIndex(-1);
            page.populateSize();
            EXPECT_EQ(page.SizeList.AsStrings(), e.sizesAscending);
            EXPECT_EQ(page.C("SizeCombo").Items(), e.sizesAscending);
            EXPECT_EQ(page.C("Globesizecombo").Items(), e.sizesAscending);
            EXPECT_EQ(page.C("SizeCombo").ItemIndex(), 0);
            for (const auto& [size, cvs] : e.cvs)
                EXPECT_EQ(page.ValidCvlist(size, fresh).AsStrings(), cvs) << size;
            page.populateSize();
            Names descending(e.sizesAscending.rbegin(), e.sizesAscending.rend());
            EXPECT_EQ(page.SizeList.AsStrings(), descending);
            page.TrimTable = nullptr;
        }
    });
}

TEST_F(PageTest, ValidCvlistEdgeCases) {
    Ttalvernform& page = ChooseDivision(3);
    InSession([&] {
        TIWUserSession& us = *GetUserSession();
        EXPECT_EQ(page.ValidCvlist(".38 in", us.CvDataSet).AsStrings(),
                  (Names{"0.0008", "0.002", "0.004", "0.008", "0.02", "0.04", "0.08", "0.21", "0.42", "0.84", "1.6"}));
        EXPECT_FLOAT_EQ(page.SelectedValveSize, 0.38f);
        EXPECT_EQ(page.ValidCvlist(".38 in", us.MkPavletTrimDataSet).AsStrings(), Names{"2.6"});
        EXPECT_EQ(page.ValidCvlist("8.00 in", us.CvDataSet).AsStrings(), Names{"600"});
        EXPECT_EQ(page.ValidCvlist("1.50 in", us.CavTrimDataSet).AsStrings(), (Names{"5", "10", "20"}));
        // After a listing the table stands on the largest Cv of the size.
        EXPECT_EQ(us.CavTrimDataSet.FieldAsString("CV"), "20");
        // A size the table does not carry: no Cvs.
        EXPECT_TRUE(page.ValidCvlist("5.00 in", us.CvDataSet).AsStrings().empty());
        EXPECT_THROW(page.ValidCvlist("abc in", us.CvDataSet), std::invalid_argument);
        EXPECT_THROW(page.ValidCvlist("", us.CvDataSet), std::invalid_argument);
    });
}

TEST_F(PageTest, FirstResultShowsSizesDescendingWithTheLargestSelected) {
    Ttalvernform& page = ChooseDivision(3);
    EXPECT_EQ(page.C("SizeCombo").Text(), "8.00 in");
    EXPECT_EQ(page.C("SizeCombo").Items().front(), "8.00 in");
    EXPECT_EQ(page.C("SizeCombo").Items().back(), ".25 in");
    EXPECT_EQ(page.C("SizeCombo").Items().size(), 13u);
    EXPECT_EQ(page.C("CvCombo").Items(), Names{"600"});
    EXPECT_EQ(page.C("CvCombo").ItemIndex(), 0);
    EXPECT_FLOAT_EQ(page.SelectedValveSize, 8.0f);
}

TEST_F(PageTest, NewGlobeTypeListsAscendingThenDescending) {
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    InSession([&] { page.CvCalc.Style = "Plug & Cage Trim"; });
    // One pass that lists the sizes of a table not listed before and then its Cvs.
    InSession([&] { page.updatedisplay(); });
    EXPECT_EQ(page.C("Globesizecombo").Text(), "1.50 in");
    EXPECT_EQ(page.C("GlobeCvCombo").Items(), (Names{"5", "10", "20"}));
    // The next pass lists them descending and keeps the size chosen.
    InSession([&] { page.updatedisplay(); });
    EXPECT_EQ(page.C("Globesizecombo").Items().front(), "6.00 in");
    EXPECT_EQ(page.C("Globesizecombo").Text(), "1.50 in");
    EXPECT_EQ(page.C("GlobeCvCombo").Items(), (Names{"5", "10", "20"}));
}

// A size the user chose stays chosen through every pass that refills the lists,
// and the size shown is the size sized.
TEST_F(PageTest, AChosenSizeStaysChosen) {
    struct Step {
        const char* what;
        const char* control;
        Event event;
        std::map<std::string, std::string> values;
    };
    Ttalvernform& page = ChooseDivision(3);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "1"}});
    browser_.Submit("VTcombo", Event::Change, {{"VTcombo", "1"}});  // Plug & Cage Trim
    const Names sizes = page.C("Globesizecombo").Items();
    const int three = static_cast<int>(std::find(sizes.begin(), sizes.end(), "3.00 in") - sizes.begin());
    ASSERT_LT(three, static_cast<int>(sizes.size()));
    const Step steps[] = {
        {"size chosen", "Globesizecombo", Event::Change, {{"Globesizecombo", std::to_string(three)}}},
        {"refresh", "RefreshButton", Event::Click, {}},
        {"refresh again", "RefreshButton", Event::Click, {}},
        {"a Cv chosen", "GlobeCvCombo", Event::Change, {{"GlobeCvCombo", "1"}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        std::map<std::string, std::string> values = s.values;
        if (!values.count("Globesizecombo")) values["Globesizecombo"] = std::to_string(page.C("Globesizecombo").ItemIndex());
        browser_.Submit(s.control, s.event, values);
        EXPECT_EQ(page.C("Globesizecombo").Text(), "3.00 in");
        EXPECT_FLOAT_EQ(page.SelectedValveSize, 3.0f);
        EXPECT_FLOAT_EQ(page.CvCalc.ValveSize, 3.0f);
    }
    EXPECT_EQ(page.C("GlobeCvCombo").ItemIndex(), 1);

    // A new valve type or characteristic goes to the first size: the one shown is sized.
    for (const char* type : {"0", "3", "2"}) {
        browser_.Submit("VTcombo", Event::Change, {{"VTcombo", type}});
        EXPECT_EQ(SizeText(page.SelectedValveSize), page.C("Globesizecombo").Text()) << type;
    }
}

// The size and Cv choices of a pass go through with the rest of it: a pass that
// fails leaves the table, the lists and the size as they were.
// The chosen Cv's own row of the trim table (sliding gate, 3 in.): its recovery
// factor in the FL edit, and its slots in the noise of water. Cv 76 has 3 slots
// of 0.312 x 1.983 in.; its neighbours 70 and 85 have none, which would give the
// liquid curves' 80.1 dB. By hand for 300 gpm, 100 -> 50 psig: Cv 42.43, FL 0.61
// -> 0.718, hydrodynamic level 55.58 dB.
TEST_F(PageTest, EachCvOfASizeTakesItsOwnRow) {
    Ttalvernform& page = ChooseDivision(3);
    auto item = [&](const char* list, const std::string& text) {
        const auto& items = page.C(list).Items();
        auto it = std::find(items.begin(), items.end(), text);
        if (it == items.end()) throw std::runtime_error(text + " not in " + list);
        return std::to_string(it - items.begin());
    };
    auto enter = [&](std::map<std::string, std::string> values) {
        browser_.Async("Flowedit", Event::AsyncKeyDown, values, {{"Which", "13"}});
    };
    enter({{"SizeCombo", item("SizeCombo", "3.00 in")}});
    ASSERT_EQ(page.C("CvCombo").Items(), (Names{"25", "35", "45", "50", "55", "65", "70", "76", "85", "103", "115", "130"}));
    const std::pair<const char*, const char*> fl[] = {{"25", "0.67"}, {"35", "0.65"},  {"45", "0.64"},  {"50", "0.63"},
                                                      {"55", "0.62"}, {"65", "0.61"},  {"85", "0.61"},  {"103", "0.61"},
                                                      {"115", "0.6"}, {"130", "0.6"}};
    for (const auto& [cv, prf] : fl) {
        enter({{"CvCombo", item("CvCombo", cv)}});
        EXPECT_EQ(page.C("FLedit").Text(), prf) << cv;
        EXPECT_EQ(page.CvCalc.ListCv, std::stod(cv));
    }

    enter({{"CvCombo", item("CvCombo", "76")}, {"Flowedit", "300"}, {"InletPressEdit", "100"}, {"OutletPressEdit", "50"}});
    ASSERT_EQ(page.C("ResultGrid").Cell(1, 3), "Water @ Ambient Temp (60-85 Deg. F)");
    ASSERT_EQ(page.C("PipeSchedCombo").Text(), "Sched 40");
    EXPECT_EQ(page.C("FLedit").Text(), "0.61");
    EXPECT_NEAR(Session().Noiselevel[0], 55.58, 0.05);
    EXPECT_EQ(page.C("ResultGrid").Cell(1, 14), "< 75dB");
}

TEST_F(PageTest, AFailedPassKeepsTheTrimLists) {
    Ttalvernform& page = ChooseDivision(3);
    plat::table::Table* table = page.TrimTable;
    const Names sizes = page.C("SizeCombo").Items();
    const Names cvs = page.C("CvCombo").Items();
    const Names sizeList = page.SizeList.AsStrings();
    const std::string order = table->IndexFieldNames();
    const int recNo = InSession([&] { return table->RecNo(); });
    // The characteristic changes the trim table; the pipe size is no number.
    browser_.Submit("EQRB", Event::Click, {{"rg:Vtype", "EQRB"}, {"LinkDiamsCheck", "0"}, {"UpDiamEdit", "x in"}});
    EXPECT_EQ(page.TrimTable, table);
    EXPECT_EQ(page.C("SizeCombo").Items(), sizes);
    EXPECT_EQ(page.C("CvCombo").Items(), cvs);
    EXPECT_EQ(page.SizeList.AsStrings(), sizeList);
    EXPECT_FLOAT_EQ(page.SelectedValveSize, 8.0f);
    EXPECT_EQ(table->IndexFieldNames(), order);
    EXPECT_EQ(InSession([&] { return table->RecNo(); }), recNo);
    EXPECT_EQ(Session().EQCvDataSet.IndexFieldNames(), "");
}

TEST_F(PageTest, SmallFlowAndRegulatorKeepTheTrimTable) {
    Ttalvernform& page = ChooseDivision(3);
    plat::table::Table* before = page.TrimTable;
    ASSERT_NE(before, nullptr);
    browser_.Async("ModelTabs", Event::AsyncChange, {{"ModelTabs", "3"}});
    ASSERT_EQ(Session().ValveID, 4);
    InSession([&] { page.populateSize(); });
    EXPECT_EQ(page.TrimTable, before);
    EXPECT_EQ(page.C("SizeCombo").Items().size(), 13u);
}

TEST_F(PageTest, ShorterListFallsBackToTheFirstItem) {
    Ttalvernform& page = ChooseDivision(3);
    plat::web::Control& size = page.C("SizeCombo");
    size.SetItemIndex(10);
    FillCombo(size, {"a", "b"});
    EXPECT_EQ(size.ItemIndex(), 0);
    size.SetItemIndex(1);
    FillCombo(size, {"x", "y", "z"});
    EXPECT_EQ(size.ItemIndex(), 1);
    FillCombo(size, {});
    EXPECT_EQ(size.ItemIndex(), -1);
}

// Lists are read once per table and order and shared: each cursor still gets
// its own order's list and is left where a walk of the table leaves it.
TEST(TrimTableLists, EveryCursorGetsItsOrdersListsAndPlace) {
    for (const auto& [name, data] : kTrimData) {
        SCOPED_TRACE(name);
        const Expected e = ExpectedLists(data);
        const Names descending(e.sizesAscending.rbegin(), e.sizesAscending.rend());
        for (int round = 0; round < 2; ++round) {  // the second round finds the lists built
            plat::table::Table stored(plat::table::ProductTable(name));
            plat::table::Table indexed(plat::table::ProductTable(name));
            indexed.SetIndexFieldNames("SIZE;CV");
            indexed.SetRecNo(indexed.RecordCount());
            EXPECT_EQ(SizeTexts(stored), e.sizesAscending);
            EXPECT_EQ(SizeTexts(indexed), descending);
            EXPECT_EQ(stored.RecNo(), 1);
            EXPECT_EQ(indexed.RecNo(), 1);
            for (const auto& [size, cvs] : e.cvs) {
                plat::table::Table cursor(plat::table::ProductTable(name));
                EXPECT_EQ(CvTexts(cursor, ReadSizeText(size)), cvs) << size;
                EXPECT_FALSE(cursor.Ranged()) << size;
                // On the row of the size's largest Cv.
                EXPECT_EQ(SizeText(cursor.FieldAsFloat("SIZE")), size);
                EXPECT_DOUBLE_EQ(cursor.FieldAsFloat("CV"), Num(cvs.back())) << size;
            }
        }
    }
}

// A table that is gone can leave its address to another: its lists must not
// become the other's.
TEST(TrimTableLists, ATableGoneLeavesNoListToTheNextAtItsPlace) {
    // As many rows each: nothing but the data tells them apart.
    const std::pair<const char*, Names> kTables[] = {
        {"SIZE,CV\n2,4\n1,2\n", {"1.00 in", "2.00 in"}},
        {"SIZE,CV\n3,9\n3,8\n", {"3.00 in"}},
        {"SIZE,CV\n0.75,3\n0.5,1\n", {".50 in", ".75 in"}},
    };
    for (int round = 0; round < 3; ++round)
        for (const auto& [csv, sizes] : kTables) {
            plat::table::Table table(plat::table::TableData::Parse("Scratch", csv));
            EXPECT_EQ(SizeTexts(table), sizes) << csv;
        }
}

// Sessions on every request thread list the same tables at once.
TEST(TrimTableLists, ThreadsListingAtOnceAllGetTheLists) {
    const Expected e = ExpectedLists(kTrimData.at("MkNubrinTrimDataSet"));
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                plat::table::Table table(plat::table::ProductTable("MkNubrinTrimDataSet"));
                if (SizeTexts(table) != e.sizesAscending) ++wrong;
                for (const auto& [size, cvs] : e.cvs)
                    if (CvTexts(table, ReadSizeText(size)) != cvs) ++wrong;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}
