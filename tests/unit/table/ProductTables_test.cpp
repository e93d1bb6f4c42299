#include "platform/table/EmbeddedTables.h"
#include "platform/table/Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using plat::table::ProductTable;
using plat::table::ProductTableNames;
using plat::table::Table;
using plat::table::TableData;
using plat::table::TableError;

namespace {

struct Count {
    const char* table;
    int rows;
    int columns;
};

const Count kCounts[] = {
    {"GlobeDataSet", 10, 5},
    {"AnkrelCDataSet", 5, 5},
    {"AnkrelSDataSet", 4, 5},
    {"CavTrimDataSet", 12, 5},
    {"MkNubrinTrimDataSet", 59, 5},
    {"MkPavletTrimDataSet", 42, 5},
    {"MkLurpenTrimDataSet", 10, 5},
    {"MkRovakEqTrimDataSet", 29, 5},
    {"MkRovakLinTrimDataSet", 20, 5},
    {"MkMondrekEqTrimDataSet", 36, 5},
    {"MkMondrekLinTrimDataSet", 35, 5},
    {"MkWendraYarbinTrimDataSet", 19, 5},
    {"MkKelmotEqTrimDataSet", 24, 5},
    {"MkKelmotLinTrimDataSet", 24, 5},
    {"EQCvDataSet", 26, 6},
    {"CvDataSet", 150, 6},
    {"SteamDataSet", 67, 3},
    {"WaterPropsDataSet", 33, 4},
    {"AirPropsDataSet", 33, 2},
    {"LiqDataSet", 39, 8},
    {"GasDataSet", 33, 11},
    {"PressureDataSet", 10, 3},
    {"LiqFlowDataSet", 9, 3},
    {"GasFlowDataSet", 24, 3},
};

struct Number {
    const char* table;
    int recNo;
    const char* column;
    double value;
};

// First, last and telling rows, in stored order.
const Number kNumbers[] = {
    {"GlobeDataSet", 1, "SIZE", 6}, {"GlobeDataSet", 1, "CV", 230}, {"GlobeDataSet", 9, "PRF", 0.72},
    {"GlobeDataSet", 10, "PRF", 0.8}, {"GlobeDataSet", 10, "NUMHOLES", 0},
    {"AnkrelCDataSet", 1, "CV", 400}, {"AnkrelCDataSet", 5, "SIZE", 1.5}, {"AnkrelCDataSet", 5, "PRF", 0.9},
    {"AnkrelSDataSet", 2, "CV", 80}, {"AnkrelSDataSet", 4, "SIZE", 3}, {"AnkrelSDataSet", 4, "CV", 48},
    {"CavTrimDataSet", 1, "NUMHOLES", 248}, {"CavTrimDataSet", 1, "HOLESIZE", 0.0063},
    {"CavTrimDataSet", 3, "HOLESIZE", 0.0045}, {"CavTrimDataSet", 12, "CV", 5},
    {"CavTrimDataSet", 12, "HOLESIZE", 0.0027}, {"CavTrimDataSet", 12, "PRF", 0.92},
    {"MkNubrinTrimDataSet", 1, "CV", 32.4}, {"MkNubrinTrimDataSet", 12, "SIZE", 1.5},
    {"MkNubrinTrimDataSet", 12, "CV", 24}, {"MkNubrinTrimDataSet", 59, "SIZE", 0.25},
    {"MkNubrinTrimDataSet", 59, "CV", 0.21},
    {"MkPavletTrimDataSet", 1, "CV", 19}, {"MkPavletTrimDataSet", 37, "SIZE", 0.38},
    {"MkPavletTrimDataSet", 37, "CV", 2.6}, {"MkPavletTrimDataSet", 42, "CV", 0.21},
    {"MkLurpenTrimDataSet", 1, "CV", 4}, {"MkLurpenTrimDataSet", 7, "CV", 1.25},
    {"MkLurpenTrimDataSet", 10, "SIZE", 0.5}, {"MkLurpenTrimDataSet", 10, "CV", 0.2},
    {"MkRovakEqTrimDataSet", 1, "CV", 60}, {"MkRovakEqTrimDataSet", 29, "CV", 1.8},
    {"MkRovakLinTrimDataSet", 3, "CV", 39}, {"MkRovakLinTrimDataSet", 20, "SIZE", 0.5},
    {"MkMondrekEqTrimDataSet", 5, "CV", 4}, {"MkMondrekEqTrimDataSet", 36, "CV", 0.05},
    {"MkMondrekLinTrimDataSet", 3, "CV", 9}, {"MkMondrekLinTrimDataSet", 28, "CV", 0.05},
    {"MkMondrekLinTrimDataSet", 28, "SIZE", 0.75}, {"MkMondrekLinTrimDataSet", 35, "CV", 0.05},
    {"MkWendraYarbinTrimDataSet", 1, "CV", 28}, {"MkWendraYarbinTrimDataSet", 19, "CV", 0.3},
    {"MkKelmotEqTrimDataSet", 1, "CV", 90}, {"MkKelmotEqTrimDataSet", 24, "CV", 0.2},
    {"MkKelmotLinTrimDataSet", 2, "CV", 75}, {"MkKelmotLinTrimDataSet", 24, "SIZE", 0.5},
    {"EQCvDataSet", 1, "CV", 230}, {"EQCvDataSet", 4, "PRF", 0.63}, {"EQCvDataSet", 19, "CV", 4.4},
    {"EQCvDataSet", 19, "PRF", 0.77}, {"EQCvDataSet", 26, "CV", 2.5}, {"EQCvDataSet", 26, "NUMSLOTS", 0},
    // CvDataSet: slot rows, recovery factors by Cv, the 1.5 in. row of 45.
    {"CvDataSet", 1, "SIZE", 8}, {"CvDataSet", 1, "CV", 600}, {"CvDataSet", 1, "NUMSLOTS", 12},
    {"CvDataSet", 1, "SLOT_H", 0.437}, {"CvDataSet", 1, "SLOT_L", 2.794},
    {"CvDataSet", 10, "CV", 115}, {"CvDataSet", 10, "NUMSLOTS", 0}, {"CvDataSet", 10, "PRF", 0.6},
    {"CvDataSet", 11, "SLOT_L", 2.584}, {"CvDataSet", 11, "PRF", 0.61},
    {"CvDataSet", 26, "CV", 45}, {"CvDataSet", 26, "PRF", 0.64},
    {"CvDataSet", 46, "CV", 25}, {"CvDataSet", 46, "SLOT_L", 1.226},
    {"CvDataSet", 57, "SIZE", 1.5}, {"CvDataSet", 57, "CV", 45}, {"CvDataSet", 57, "PRF", 0.65},
    {"CvDataSet", 115, "SIZE", 0.5}, {"CvDataSet", 115, "CV", 5}, {"CvDataSet", 115, "PRF", 0.76},
    {"CvDataSet", 150, "SIZE", 0.25}, {"CvDataSet", 150, "CV", 0.0008}, {"CvDataSet", 150, "PRF", 0.9},
    {"SteamDataSet", 1, "ASTPABS", 15}, {"SteamDataSet", 1, "ASTTEMP", 213.03},
    {"SteamDataSet", 36, "ASTPABS", 650}, {"SteamDataSet", 36, "ASTTEMP", 494.89},
    {"SteamDataSet", 67, "ASTPABS", 3200}, {"SteamDataSet", 67, "ASTPGAUGE", 3185.3},
    {"SteamDataSet", 67, "ASTTEMP", 705.08},
    {"WaterPropsDataSet", 1, "DEGREESF", 32}, {"WaterPropsDataSet", 1, "VP", 0.09},
    {"WaterPropsDataSet", 20, "DEGREESF", 212}, {"WaterPropsDataSet", 20, "VP", 14.7},
    {"WaterPropsDataSet", 20, "SG", 0.96}, {"WaterPropsDataSet", 22, "SG", 0.95},
    {"WaterPropsDataSet", 33, "VP", 3094.3}, {"WaterPropsDataSet", 33, "VISC", 0.071},
    {"WaterPropsDataSet", 33, "SG", 0.44},
    {"AirPropsDataSet", 3, "VISC", 0.017}, {"AirPropsDataSet", 20, "VISC", 0.022},
    {"AirPropsDataSet", 33, "DEGREESF", 700}, {"AirPropsDataSet", 33, "VISC", 0.031},
    {"LiqDataSet", 1, "CRIT_PRES", 3206}, {"LiqDataSet", 1, "VAP_PRES", 0.26},
    {"LiqDataSet", 19, "CRIT_TEMP", 1.161}, {"LiqDataSet", 21, "VISC", 0.0087},
    {"LiqDataSet", 39, "VAP_PRES", 999}, {"LiqDataSet", 39, "AMB_TEMP", 60},
    {"GasDataSet", 2, "AMB_TEMP", 32}, {"GasDataSet", 16, "CRIT_TEMP", 9.36},
    {"GasDataSet", 18, "VISC", 0.01528}, {"GasDataSet", 33, "SG_GAS", 4.553},
    {"GasDataSet", 33, "VAP_PRES", 852}, {"GasDataSet", 33, "COMPRESS", 1}, {"GasDataSet", 33, "MPA_S", 0},
    {"PressureDataSet", 1, "PMF", 1}, {"PressureDataSet", 7, "PMF", 0.000145},
    {"PressureDataSet", 10, "PMF", 0.0145},
    {"LiqFlowDataSet", 6, "FMF", 4.402866}, {"LiqFlowDataSet", 9, "FMF", 0.004405},
    {"GasFlowDataSet", 4, "FMF", 0.0000353}, {"GasFlowDataSet", 24, "FMF", 28.818572},
    // Normal units (0 °C) against the standard ones (60 °F): 1 Nm³/h is 37.31 scfh.
    {"GasFlowDataSet", 9, "FMF", 37.31029}, {"GasFlowDataSet", 14, "FMF", 0.002238617},
};

struct Text {
    const char* table;
    int recNo;
    const char* column;
    const char* text;
};

const Text kTexts[] = {
    {"LiqDataSet", 1, "DISPLAY_NA", "Water @ Ambient Temp (60-85 Deg. F)"},
    {"LiqDataSet", 7, "DISPLAY_NA", "Alochol, Methyl"},
    {"LiqDataSet", 19, "DISPLAY_NA", "Glycol"},
    {"LiqDataSet", 39, "DISPLAY_NA", "Whiskey"},
    {"GasDataSet", 1, "DISPLAY_NA", "Air @ Ambient Temp (40 - 100 deg F)"},
    {"GasDataSet", 33, "DISPLAY_NA", "Xenon"},
    {"PressureDataSet", 1, "LABEL", "psi"},
    {"PressureDataSet", 1, "UNITS", "psig"},
    {"PressureDataSet", 10, "UNITS", "mbar"},
    {"LiqFlowDataSet", 1, "LABEL", "Gallons per Minute"},
    {"LiqFlowDataSet", 6, "SHLABEL", "M³/hr"},
    {"LiqFlowDataSet", 9, "LABEL", "Kilograms per Hour"},
    {"GasFlowDataSet", 1, "LABEL", "Std cubic feet per hr"},
    {"GasFlowDataSet", 1, "SHLABEL", "SCFH"},
    {"GasFlowDataSet", 14, "LABEL", "Normal cubic centimeters per m"},
    {"GasFlowDataSet", 18, "SHLABEL", "Act cm3/hr"},
    {"GasFlowDataSet", 20, "SHLABEL", "Act M³/min"},
    {"GasFlowDataSet", 22, "SHLABEL", "Act cm³/min"},
    {"GasFlowDataSet", 24, "SHLABEL", "kg/hr"},
};

std::vector<double> Cvs(Table& t) {
    std::vector<double> cvs;
    for (int r = 1; r <= t.RecordCount(); ++r) {
        t.SetRecNo(r);
        cvs.push_back(t.FieldAsFloat("CV"));
    }
    return cvs;
}

}  // namespace

TEST(ProductTables, RowAndColumnCounts) {
    const auto& names = ProductTableNames();
    int total = 0;
    for (const Count& c : kCounts) {
        EXPECT_NE(std::find(names.begin(), names.end(), c.table), names.end()) << c.table;
        auto data = ProductTable(c.table);
        EXPECT_EQ(data->RowCount(), c.rows) << c.table;
        EXPECT_EQ(data->ColumnCount(), c.columns) << c.table;
        total += data->RowCount();
    }
    EXPECT_EQ(total, 753);  // 821 less the four regulator tables
}

TEST(ProductTables, SpotValues) {
    for (const Number& n : kNumbers) {
        Table t(ProductTable(n.table));
        t.SetRecNo(n.recNo);
        EXPECT_EQ(t.FieldAsFloat(n.column), n.value) << n.table << " " << n.recNo << " " << n.column;
    }
    for (const Text& x : kTexts) {
        Table t(ProductTable(x.table));
        t.SetRecNo(x.recNo);
        EXPECT_EQ(t.FieldAsString(x.column), x.text) << x.table << " " << x.recNo << " " << x.column;
    }
}

TEST(ProductTables, TrimColumnsAreNamedAsTheCodeReadsThem) {
    for (const char* name : {"CvDataSet", "EQCvDataSet"})
        for (const char* col : {"SIZE", "CV", "PRF", "NUMSLOTS", "SLOT_H", "SLOT_L"})
            EXPECT_GE(ProductTable(name)->ColumnIndex(col), 0) << name << " " << col;
    Table t(ProductTable("CavTrimDataSet"));
    EXPECT_EQ(t.FieldAsFloat("Cv"), 330);  // "Cv" finds CV
    EXPECT_EQ(t.FieldAsFloat("numholes"), 248);
}

TEST(ProductTables, CvListingAtSinglePrecisionSize) {
    Table t(ProductTable("CvDataSet"));
    t.SetIndexFieldNames("SIZE;CV");
    t.SetRecNo(1);
    EXPECT_EQ(t.FieldAsFloat("SIZE"), 0.25);
    EXPECT_EQ(t.FieldAsFloat("CV"), 0.0008);
    t.SetRecNo(150);
    EXPECT_EQ(t.FieldAsFloat("SIZE"), 8);

    const float size = 0.38f;
    t.SetRange(size, size);
    const std::vector<double> want = {0.0008, 0.002, 0.004, 0.008, 0.02, 0.04,
                                      0.08,   0.21,  0.42,  0.84,  1.6};
    EXPECT_EQ(Cvs(t), want);
    // The chosen-trim read continues from the range's last record in the full order.
    t.CancelRange();
    EXPECT_EQ(t.RecNo(), 22);
    EXPECT_EQ(t.FieldAsFloat("PRF"), 0.82);
    t.SetRecNo(t.RecNo() - 1);
    EXPECT_EQ(t.FieldAsFloat("CV"), 0.84);

    // Neighbouring sizes stay apart.
    t.SetRange(0.25f, 0.25f);
    EXPECT_EQ(t.RecordCount(), 11);
    t.SetRange(0.5f, 0.5f);
    EXPECT_EQ(t.RecordCount(), 14);

    Table pavlet(ProductTable("MkPavletTrimDataSet"));
    pavlet.SetIndexFieldNames("SIZE;CV");
    pavlet.SetRange(size, size);
    EXPECT_EQ(Cvs(pavlet), std::vector<double>{2.6});
}

TEST(ProductTables, SessionsDoNotShareCursors) {
    Table a(ProductTable("CvDataSet"));
    Table b(ProductTable("CvDataSet"));
    a.SetIndexFieldNames("SIZE;CV");
    a.SetRange(2, 2);
    b.SetRecNo(150);
    EXPECT_EQ(a.RecordCount(), 18);
    EXPECT_EQ(b.RecordCount(), 150);
    EXPECT_EQ(b.FieldAsFloat("CV"), 0.0008);
    a.SetRecNo(18);
    EXPECT_EQ(a.FieldAsFloat("CV"), 72);
    EXPECT_EQ(b.RecNo(), 150);
}

TEST(ProductTables, UnknownNameThrowsNamingIt) {
    try {
        ProductTable("NoSuchDataSet");
        FAIL();
    } catch (const TableError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchDataSet"), std::string::npos);
    }
    EXPECT_EQ(ProductTable("cvdataset")->Name(), "CvDataSet");
}

TEST(ProductTables, TruncatedTableStopsTheCheck) {
    auto cut = TableData::Parse("SteamDataSet", "ASTPABS,ASTPGAUGE,ASTTEMP\n15,0.3,213.03\n",
                                "data/tables/SteamDataSet.csv");
    try {
        plat::table::detail::CheckRowCount(*cut, "data/tables/SteamDataSet.csv");
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(std::string(e.what()), "data/tables/SteamDataSet.csv:2: 1 rows, expected 67");
    }
    auto stray = TableData::Parse("Extra", "A\n1\n");
    EXPECT_THROW(plat::table::detail::CheckRowCount(*stray, "Extra.csv"), TableError);
}

// Each liquid volume unit in US gallons per minute, converted by hand from
// 1 US gal = 3785.41 cm³ = 0.133681 ft³ and 1 Imp gal = 4.54609 L.
TEST(ProductTables, LiquidVolumeUnitsAgreeWithTheUsGallon) {
    struct Unit {
        int recNo;
        const char* label;
        double gpm;
    } const units[] = {
        {2, "Cubic Centimeters per Minute", 1 / 3785.41},
        {3, "Liters per Minute", 1 / 3.78541},
        {4, "Liters per Hour", 1 / 3.78541 / 60},
        {5, "Cubic Feet per Hour", 1 / 0.133681 / 60},
        {6, "Cubic Meters per Hour", 1000 / 3.78541 / 60},
        {7, "Imperial Gallons per Minute", 4.54609 / 3.78541},
    };
    Table t(ProductTable("LiqFlowDataSet"));
    for (const Unit& u : units) {
        t.SetRecNo(u.recNo);
        EXPECT_EQ(t.FieldAsString("LABEL"), u.label);
        EXPECT_NEAR(t.FieldAsFloat("FMF") / u.gpm, 1, 0.0005) << u.label;
    }
}
