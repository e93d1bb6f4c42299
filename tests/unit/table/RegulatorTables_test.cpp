// The four regulator capacity tables: shape, row layout and the maker's known figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/table/Table.h"

using plat::table::ProductTable;
using plat::table::Table;

namespace {

const char* const kNames[] = {"GasBraxel_15DataSet", "GasBraxel_20DataSet", "GasCendro_15DataSet",
                              "GasCendro_20DataSet"};

const char* const kRanges[17] = {
    "2.0 - 5.0 in. WC",  "4.0 - 8.0 in. WC",  "4.0 - 8.0 in. WC",  "8.0 - 28.0 in. WC", "8.0 - 28.0 in. WC",
    "10.0 - 17.0 in. W", "10.0 - 17.0 in. W", "14.0 - 28.0 in. W", "14.0 - 28.0 in. W", "0.75 - 1 psi",
    "0.75 - 1 psi",      "1 - 2 psi",         "1 - 2 psi",         "1.5 - 3 psi",       "1.5 - 3 psi",
    "3 - 5 psi",         "3 - 5 psi"};
const double kLow[17] = {0.072, 0.144, 0.144, 0.288, 0.288, 0.36, 0.36, 0.504, 0.504,
                         0.75,  0.75,  1,     1,     1.5,   1.5,  3,    3};
const double kHigh[17] = {0.18,  0.288, 0.288, 1.008, 1.008, 0.612, 0.612, 1.008, 1.008,
                          1,     1,     2,     2,     3,     3,     5,     5};

std::vector<double> Row(Table& t, int rec, const std::vector<const char*>& cols) {
    t.SetRecNo(rec);
    std::vector<double> v;
    for (const char* c : cols) v.push_back(t.FieldAsFloat(c));
    return v;
}

const std::vector<const char*> kBraxelCols = {"P1AT2WC",  "P1AT4WC",  "P1AT8WC", "P1ATHFPSI",
                                              "P1AT1PSI", "P1AT2PSI", "P1AT3PSI"};
const std::vector<const char*> kCendroCols = {"P1AT2",  "P1AT3",  "P1AT5",  "P1AT10", "P1AT15", "P1AT20",
                                              "P1AT25", "P1AT30", "P1AT40", "P1AT50", "P1AT60"};

TEST(RegulatorTables, SeventeenRangeRowsInTheSharedLayout) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        Table t(ProductTable(name));
        ASSERT_EQ(t.RecordCount(), 17);
        const bool braxel = std::string(name).starts_with("GasBraxel");
        const auto& cols = t.Data().Columns();
        const std::vector<std::string> head = {"RANGE", "RANGEINDEX", "RLOW", "RHIGH",
                                               "SETPOINT", "ACCURACY", "P1LOW", "P1HIGH"};
        ASSERT_EQ(cols.size(), head.size() + (braxel ? kBraxelCols : kCendroCols).size());
        for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(cols[i], head[i]);
        for (int r = 1; r <= 17; ++r) {
            t.SetRecNo(r);
            EXPECT_EQ(t.FieldAsString("RANGE"), kRanges[r - 1]) << "row " << r;
            // Row 1 stands alone; then every range is an "l" row followed by its "h" row.
            EXPECT_EQ(t.FieldAsString("RANGEINDEX"), (r == 1 || r % 2 == 0) ? "l" : "h") << "row " << r;
            EXPECT_DOUBLE_EQ(t.FieldAsFloat("RLOW"), kLow[r - 1]) << "row " << r;
            EXPECT_DOUBLE_EQ(t.FieldAsFloat("RHIGH"), kHigh[r - 1]) << "row " << r;
            for (const char* c : braxel ? kBraxelCols : kCendroCols)
                EXPECT_GE(t.FieldAsFloat(c), 0) << "row " << r << " " << c;
        }
    }
}

TEST(RegulatorTables, CarryTheMakersKnownFigures) {
    Table b15(ProductTable("GasBraxel_15DataSet"));
    EXPECT_EQ(Row(b15, 1, {"SETPOINT", "ACCURACY", "P1LOW", "P1HIGH"}),
              (std::vector<double>{0.108, 0.75, 0.072, 3}));
    EXPECT_EQ(Row(b15, 1, kBraxelCols), (std::vector<double>{1496, 2134, 2938, 4034, 6291, 9380, 11980}));
    EXPECT_EQ(Row(b15, 17, {"SETPOINT", "ACCURACY", "P1LOW", "P1HIGH"}),
              (std::vector<double>{5, 0.4, 0.5, 3}));
    EXPECT_EQ(Row(b15, 17, kBraxelCols), (std::vector<double>{0, 0, 0, 5655, 11412, 18093, 20658}));

    Table b20(ProductTable("GasBraxel_20DataSet"));
    EXPECT_EQ(Row(b20, 1, kBraxelCols), (std::vector<double>{1663, 2371, 3264, 4482, 6990, 10422, 13311}));

    Table c15(ProductTable("GasCendro_15DataSet"));
    EXPECT_EQ(Row(c15, 1, {"SETPOINT", "ACCURACY", "P1LOW", "P1HIGH"}),
              (std::vector<double>{0.108, 0.75, 2, 5}));
    EXPECT_EQ(Row(c15, 1, kCendroCols), (std::vector<double>{4853, 5185, 5999, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Row(c15, 4, {"SETPOINT", "P1LOW", "P1HIGH", "P1AT10", "P1AT15"}),
              (std::vector<double>{0.36, 2, 20, 7720, 8468}));
    EXPECT_EQ(Row(c15, 5, {"SETPOINT", "P1AT10", "P1AT15"}), (std::vector<double>{0.9, 4858, 6876}));
    EXPECT_EQ(Row(c15, 10, {"SETPOINT", "ACCURACY", "P1LOW", "P1HIGH"}),
              (std::vector<double>{0.75, 0.25, 2, 60}));
    EXPECT_EQ(Row(c15, 10, kCendroCols),
              (std::vector<double>{4843, 7253, 9628, 11573, 13833, 15278, 17038, 19240, 24148, 29419, 34672}));
}

}  // namespace
