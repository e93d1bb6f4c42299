// Cursors over the shared table data: current record, index and range.
#include "platform/table/Table.h"

#include <algorithm>
#include <cmath>

namespace plat::table {

bool SameValue(double a, double b) {
    if (a == b) return true;
    if (static_cast<float>(a) == static_cast<float>(b)) return true;
    return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

namespace {

const std::string kNoName;

// Orders a against b, treating values that stand for the same number as equal.
int CompareValue(double a, double b) {
    if (SameValue(a, b)) return 0;
    return a < b ? -1 : 1;
}

}  // namespace

Table::Table(std::shared_ptr<const TableData> data) : data_(std::move(data)) {
    pos_ = Checked().RowCount() > 0 ? 0 : -1;
}

const TableData& Table::Checked() const {
    if (!data_) throw TableError("Table is not bound to any data");
    return *data_;
}

const TableData& Table::Data() const { return Checked(); }

const std::string& Table::Name() const { return data_ ? data_->Name() : kNoName; }

int Table::RecordCount() const {
    return rangeCount_ < 0 ? Size() : rangeCount_;
}

void Table::SetRecNo(int recNo) {
    const int count = RecordCount();
    if (recNo < 1 || recNo > count)
        throw TableError("Table " + Name() + ": record number " + std::to_string(recNo) +
                         " is outside 1.." + std::to_string(count));
    pos_ = (rangeCount_ < 0 ? 0 : rangeFirst_) + recNo - 1;
}

int Table::RecNo() const {
    if (pos_ < 0) return 0;
    return pos_ - (rangeCount_ < 0 ? 0 : rangeFirst_) + 1;
}

int Table::StoredRow() const {
    if (pos_ < 0) throw TableError("Table " + Name() + ": no current record");
    return Row(pos_);
}

int Table::FieldIndex(std::string_view column) const {
    const int col = Checked().ColumnIndex(column);
    if (col < 0)
        throw TableError("Table " + Name() + " has no field \"" + std::string(column) + "\"");
    return col;
}

double Table::FieldAsFloat(std::string_view column) const {
    return FieldAsFloat(FieldIndex(column));
}

std::string Table::FieldAsString(std::string_view column) const {
    return FieldAsString(FieldIndex(column));
}

double Table::FieldAsFloat(int col) const {
    const TableData& d = Checked();
    const int row = StoredRow();
    if (col < 0 || col >= d.ColumnCount())
        throw TableError("Table " + Name() + ": no field number " + std::to_string(col));
    return d.Number(row, col);
}

const std::string& Table::FieldAsString(int col) const {
    const TableData& d = Checked();
    const int row = StoredRow();
    if (col < 0 || col >= d.ColumnCount())
        throw TableError("Table " + Name() + ": no field number " + std::to_string(col));
    return d.Text(row, col);
}

void Table::SetIndexFieldNames(std::string_view fields) {
    const TableData& d = Checked();
    std::vector<int> keys;
    size_t at = 0;
    while (at <= fields.size() && !fields.empty()) {
        size_t end = fields.find(';', at);
        if (end == std::string_view::npos) end = fields.size();
        keys.push_back(FieldIndex(fields.substr(at, end - at)));
        at = end + 1;
    }
    if (keys == keys_) {  // same index: order and range stay
        indexFields_ = std::string(fields);
        return;
    }
    const int current = pos_ < 0 ? -1 : Row(pos_);
    order_.resize(Size());
    for (int i = 0; i < static_cast<int>(order_.size()); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        for (int k : keys) {
            const int c = CompareValue(d.Number(a, k), d.Number(b, k));
            if (c != 0) return c < 0;
        }
        return false;
    });
    keys_ = std::move(keys);
    indexFields_ = std::string(fields);
    rangeFirst_ = 0;
    rangeCount_ = -1;
    if (current >= 0) pos_ = static_cast<int>(std::find(order_.begin(), order_.end(), current) - order_.begin());
}

void Table::SetRange(double low, double high) {
    const TableData& d = Checked();
    if (keys_.empty()) throw TableError("Table " + Name() + ": a range needs an index");
    const int key = keys_.front();
    const int n = Size();
    int first = 0;
    while (first < n && CompareValue(d.Number(Row(first), key), low) < 0) ++first;
    int last = first;
    while (last < n && CompareValue(d.Number(Row(last), key), high) <= 0) ++last;
    rangeFirst_ = first;
    rangeCount_ = last - first;
    pos_ = rangeCount_ > 0 ? first : -1;
}

void Table::CancelRange() {
    if (rangeCount_ < 0) return;
    rangeCount_ = -1;
    rangeFirst_ = 0;
    if (pos_ < 0 && Size() > 0) pos_ = 0;
}

}  // namespace plat::table
