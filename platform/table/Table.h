// In-memory read-only tables: shared parsed data, and per-session cursors over it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat::table {

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One parsed table. Immutable after parsing; shared by every session.
class TableData {
public:
    // Parses CSV text: the first line holds the column names, lines starting with '#'
    // and blank lines are skipped, texts in double quotes may hold commas and doubled
    // quotes, numbers are read with a period whatever the locale. Throws TableError
    // naming `source` and the line on a malformed file (a row whose field count differs
    // from the header, an unterminated quote).
    static std::shared_ptr<const TableData> Parse(std::string name, std::string_view csv,
                                                  std::string_view source = {});

    const std::string& Name() const { return name_; }
    int RowCount() const { return static_cast<int>(text_.size()); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const std::vector<std::string>& Columns() const { return columns_; }
    int ColumnIndex(std::string_view name) const;  // ignoring case; -1 when absent
    const std::string& Text(int row, int col) const { return text_[row][col]; }
    double Number(int row, int col) const { return number_[row][col]; }  // 0 for a non-number
    int LastLine() const { return lastLine_; }  // last line number of the parsed text

private:
    std::string name_;
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> text_;
    std::vector<std::vector<double>> number_;
    int lastLine_ = 0;
};

// A cursor over one table: current record, index and range belong to the cursor.
class Table {
public:
    Table() = default;
    explicit Table(std::shared_ptr<const TableData> data);

    const std::string& Name() const;
    const TableData& Data() const;

    // Records of the table, or of the active range.
    int RecordCount() const;
    // Current record by 1-based number in the current order (stored order until an
    // index is set, index order afterwards, within the active range).
    // Throws TableError when the number lies outside 1..RecordCount().
    void SetRecNo(int recNo);
    // Number of the current record in the current order; 0 when there is none.
    int RecNo() const;

    // Fields of the current record by column name, ignoring case. Throw TableError
    // when the column is absent or there is no current record.
    // A number field reads as text as it is written in the table ("0.0000353").
    double FieldAsFloat(std::string_view column) const;
    std::string FieldAsString(std::string_view column) const;
    int FieldIndex(std::string_view column) const;  // throws when absent
    double FieldAsFloat(int col) const;
    const std::string& FieldAsString(int col) const;

    // Only "SIZE;CV" is ever used: ascending first field, then second, numerically;
    // equal keys keep their stored order. Stays in force; an empty text restores the
    // stored order. Setting a different index cancels the range; the current record
    // stays the same record.
    void SetIndexFieldNames(std::string_view fields);
    const std::string& IndexFieldNames() const { return indexFields_; }
    // Inclusive range on the first index field; the values arrive as given (a
    // single-precision size is matched to the stored value it stands for). Moves to
    // the first record of the range. Throws TableError when no index is set.
    void SetRange(double low, double high);
    // Back to the whole table; the current record stays the same record.
    void CancelRange();

    // What the cursor walks: its data, the index's columns (empty: stored order)
    // and the range's slice of that order. Cursors alike in these walk the same
    // records in the same order, whatever their current record.
    const std::shared_ptr<const TableData>& Shared() const { return data_; }
    const std::vector<int>& IndexColumns() const { return keys_; }
    bool Ranged() const { return rangeCount_ >= 0; }
    int RangeFirst() const { return rangeCount_ < 0 ? 0 : rangeFirst_; }

private:
    int StoredRow() const;  // row in TableData of the current record
    int Size() const { return data_ ? data_->RowCount() : 0; }
    // Stored row at a position of the index order; no index: the stored order.
    int Row(int position) const { return order_.empty() ? position : order_[position]; }
    const TableData& Checked() const;

    std::shared_ptr<const TableData> data_;
    std::vector<int> order_;  // stored rows in index order; empty until an index is set
    std::vector<int> keys_;   // columns of the index
    std::string indexFields_;
    int rangeFirst_ = 0, rangeCount_ = -1;  // slice of order_; count -1: no range
    int pos_ = -1;                          // current record as a position in order_; -1: none
};

// The product tables compiled into the program, parsed and checked once.
// Throws TableError naming the table when it is not one of them.
std::shared_ptr<const TableData> ProductTable(std::string_view name);
// Names of all product tables in a fixed order.
const std::vector<std::string>& ProductTableNames();

// True when a and b stand for the same value, one of them possibly held in single
// precision (0.38f against the stored 0.38).
bool SameValue(double a, double b);

}  // namespace plat::table
