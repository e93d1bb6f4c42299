#include "platform/table/Table.h"

#include <gtest/gtest.h>

#include <string>

using plat::table::Table;
using plat::table::TableData;
using plat::table::TableError;

namespace {

std::string ErrorOf(std::string_view csv) {
    try {
        TableData::Parse("Fixture", csv, "fixture.csv");
    } catch (const TableError& e) {
        return e.what();
    }
    return "no error";
}

// A small trim table in stored order: descending size, mostly descending Cv.
const char* const kTrims =
    "# comment line\n"
    "SIZE,CV,PRF,NOTE\n"
    "1,11.5,0.75,\"a, b\"\n"
    "1,4.4,0.77,\"say \"\"hi\"\"\"\n"
    "0.38,1.6,0.82,x\n"
    "0.38,0.84,0.85,y\n"
    "0.25,0.84,0.85,z\n"
    "0.25,1.6,0.82,w\n";

}  // namespace

TEST(TableData, ParsesQuotesCommentsAndNumbers) {
    auto d = TableData::Parse("Trims", kTrims);
    ASSERT_EQ(d->RowCount(), 6);
    ASSERT_EQ(d->ColumnCount(), 4);
    EXPECT_EQ(d->Text(0, 3), "a, b");
    EXPECT_EQ(d->Text(1, 3), "say \"hi\"");
    EXPECT_EQ(d->Number(2, 0), 0.38);
    EXPECT_EQ(d->Text(2, 0), "0.38");
    EXPECT_EQ(d->Number(2, 3), 0);  // a text reads as 0
    EXPECT_EQ(d->ColumnIndex("prf"), 2);
    EXPECT_EQ(d->ColumnIndex("none"), -1);
}

TEST(TableData, CrLfAndByteOrderMarkAreAccepted) {
    auto d = TableData::Parse("T", "\xEF\xBB\xBFSIZE,CV\r\n2,3.5\r\n");
    ASSERT_EQ(d->RowCount(), 1);
    EXPECT_EQ(d->Columns()[0], "SIZE");
    EXPECT_EQ(d->Number(0, 1), 3.5);
}

TEST(TableData, MalformedFileNamesFileAndLine) {
    struct Case {
        const char* csv;
        const char* where;
    };
    const Case cases[] = {
        {"A,B\n1,2\n1,2,3\n", "fixture.csv:3:"},          // too many fields
        {"A,B\n# note\n1\n", "fixture.csv:3:"},           // too few
        {"A,B\n1,\"open\n", "fixture.csv:2:"},            // unterminated quote
        {"A,B\n1,\"x\"y\n", "fixture.csv:2:"},            // text after closing quote
        {"A,A\n", "fixture.csv:1:"},                      // column twice
        {"# only a comment\n", "fixture.csv:1:"},          // no header
    };
    for (const Case& c : cases) {
        const std::string msg = ErrorOf(c.csv);
        EXPECT_EQ(msg.rfind(c.where, 0), 0u) << c.csv << " -> " << msg;
    }
}

TEST(Table, FieldsByNameIgnoreCase) {
    Table t(TableData::Parse("Trims", kTrims));
    EXPECT_EQ(t.RecordCount(), 6);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.FieldAsFloat("Cv"), 11.5);
    EXPECT_EQ(t.FieldAsString("note"), "a, b");
    EXPECT_EQ(t.FieldAsString("SIZE"), "1");
    EXPECT_THROW(t.FieldAsFloat("CAPACITY"), TableError);
}

TEST(Table, RecordNumberOutsideThrows) {
    Table t(TableData::Parse("Trims", kTrims));
    for (int bad : {0, -1, 7}) {
        try {
            t.SetRecNo(bad);
            FAIL() << bad;
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find("outside 1..6"), std::string::npos) << e.what();
        }
    }
    t.SetRecNo(6);
    EXPECT_EQ(t.FieldAsFloat("CV"), 1.6);
    Table unbound;
    EXPECT_THROW(unbound.FieldAsFloat("CV"), TableError);
}

TEST(Table, IndexOrdersBySizeThenCvAndStays) {
    Table t(TableData::Parse("Trims", kTrims));
    t.SetRecNo(2);  // stored 1/4.4
    t.SetIndexFieldNames("SIZE;CV");
    // The current record stays the same record at its index position.
    EXPECT_EQ(t.RecNo(), 5);
    EXPECT_EQ(t.FieldAsFloat("CV"), 4.4);
    const double want[][2] = {{0.25, 0.84}, {0.25, 1.6}, {0.38, 0.84}, {0.38, 1.6}, {1, 4.4}, {1, 11.5}};
    for (int r = 1; r <= 6; ++r) {
        t.SetRecNo(r);
        EXPECT_EQ(t.FieldAsFloat("SIZE"), want[r - 1][0]) << r;
        EXPECT_EQ(t.FieldAsFloat("CV"), want[r - 1][1]) << r;
    }
    t.SetRange(1, 1);
    t.CancelRange();
    EXPECT_EQ(t.IndexFieldNames(), "SIZE;CV");
    t.SetRecNo(1);
    EXPECT_EQ(t.FieldAsFloat("SIZE"), 0.25);
}

TEST(Table, IndexIsStableForEqualKeys) {
    Table t(TableData::Parse("T", "SIZE,CV,TAG\n2,5,a\n1,5,b\n2,5,c\n1,5,d\n"));
    t.SetIndexFieldNames("SIZE;CV");
    std::string tags;
    for (int r = 1; r <= t.RecordCount(); ++r) {
        t.SetRecNo(r);
        tags += t.FieldAsString("TAG");
    }
    EXPECT_EQ(tags, "bdac");
}

TEST(Table, RangeMatchesSinglePrecisionSize) {
    Table t(TableData::Parse("Trims", kTrims));
    EXPECT_THROW(t.SetRange(1, 1), TableError);  // no index yet
    t.SetIndexFieldNames("SIZE;CV");
    const float size = 0.38f;
    t.SetRange(size, size);
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.RecNo(), 1);
    t.SetRecNo(1);
    EXPECT_EQ(t.FieldAsFloat("CV"), 0.84);
    t.SetRecNo(2);
    EXPECT_EQ(t.FieldAsFloat("CV"), 1.6);
    EXPECT_THROW(t.SetRecNo(3), TableError);
    // After cancelling, the last record of the range keeps its place in the index order.
    t.CancelRange();
    EXPECT_EQ(t.RecordCount(), 6);
    EXPECT_EQ(t.RecNo(), 4);
    EXPECT_EQ(t.FieldAsFloat("CV"), 1.6);

    t.SetRange(0.3f, 0.5f);
    EXPECT_EQ(t.RecordCount(), 2);
    t.SetRange(5, 6);
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_THROW(t.FieldAsFloat("CV"), TableError);
    EXPECT_THROW(t.SetRecNo(1), TableError);
}

TEST(Table, CursorsOverSharedDataAreIndependent) {
    auto data = TableData::Parse("Trims", kTrims);
    Table a(data), b(data);
    a.SetIndexFieldNames("SIZE;CV");
    a.SetRange(0.38f, 0.38f);
    a.SetRecNo(2);
    b.SetRecNo(3);
    EXPECT_EQ(b.RecordCount(), 6);
    EXPECT_EQ(b.IndexFieldNames(), "");
    EXPECT_EQ(b.FieldAsFloat("CV"), 1.6);  // stored row 3
    b.SetRecNo(1);
    EXPECT_EQ(a.RecNo(), 2);
    EXPECT_EQ(a.FieldAsFloat("CV"), 1.6);
    EXPECT_EQ(a.RecordCount(), 2);
}
