#include "platform/table/Table.h"

#include <gtest/gtest.h>

#include <algorithm>

using plat::table::ProductTable;
using plat::table::ProductTableNames;
using plat::table::Table;
using plat::table::TableError;

TEST(ProductTables, SteamTableIsCarried) {
    Table t(ProductTable("SteamDataSet"));
    ASSERT_EQ(t.RecordCount(), 67);
    t.SetRecNo(1);
    EXPECT_EQ(t.FieldAsFloat("ASTPABS"), 15);
    EXPECT_EQ(t.FieldAsFloat("ASTTEMP"), 213.03);
    t.SetRecNo(67);
    EXPECT_EQ(t.FieldAsFloat("ASTPABS"), 3200);
    EXPECT_EQ(t.FieldAsFloat("asttemp"), 705.08);
}

TEST(ProductTables, UnknownNameThrowsNamingIt) {
    try {
        ProductTable("NoSuchDataSet");
        FAIL();
    } catch (const TableError& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchDataSet"), std::string::npos);
    }
    const auto& names = ProductTableNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "SteamDataSet"), names.end());
}
