// CSV parsing of the in-memory tables.
#include "platform/table/Table.h"

#include <cctype>
#include <charconv>

namespace plat::table {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Fail(std::string_view source, int line, const std::string& what) {
    throw TableError(std::string(source) + ":" + std::to_string(line) + ": " + what);
}

// Splits one line into fields. Quoted fields may hold commas and doubled quotes.
std::vector<std::string> SplitLine(std::string_view line, std::string_view source, int lineNo) {
    std::vector<std::string> fields;
    size_t i = 0;
    for (;;) {
        std::string field;
        // Blanks before an opening quote do not count.
        size_t j = i;
        while (j < line.size() && (line[j] == ' ' || line[j] == '\t')) ++j;
        if (j < line.size() && line[j] == '"') {
            i = j + 1;
            for (;;) {
                if (i >= line.size()) Fail(source, lineNo, "unterminated quoted text");
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i < line.size() && line[i] != ',')
                Fail(source, lineNo, "text after a closing quote");
        } else {
            size_t end = line.find(',', i);
            if (end == std::string_view::npos) end = line.size();
            std::string_view raw = line.substr(i, end - i);
            if (raw.find('"') != std::string_view::npos)
                Fail(source, lineNo, "quote inside an unquoted field");
            field = std::string(TrimBlanks(raw));
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return fields;
}

double ToNumber(const std::string& text) {
    if (text.empty()) return 0;
    double v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return 0;
    return v;
}

}  // namespace

std::shared_ptr<const TableData> TableData::Parse(std::string name, std::string_view csv,
                                                  std::string_view source) {
    auto data = std::make_shared<TableData>();
    data->name_ = std::move(name);
    if (source.empty()) source = data->name_;
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);

    bool haveHeader = false;
    int lineNo = 0;
    size_t at = 0;
    while (at < csv.size()) {
        size_t end = csv.find('\n', at);
        if (end == std::string_view::npos) end = csv.size();
        std::string_view line = csv.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (TrimBlanks(line).empty() || line.front() == '#') continue;

        std::vector<std::string> fields = SplitLine(line, source, lineNo);
        if (!haveHeader) {
            for (size_t c = 0; c < fields.size(); ++c) {
                if (fields[c].empty()) Fail(source, lineNo, "empty column name");
                for (size_t d = 0; d < c; ++d)
                    if (EqualNoCase(fields[c], fields[d]))
                        Fail(source, lineNo, "column " + fields[c] + " named twice");
            }
            data->columns_ = std::move(fields);
            haveHeader = true;
            continue;
        }
        if (fields.size() != data->columns_.size())
            Fail(source, lineNo,
                 std::to_string(fields.size()) + " fields, expected " +
                     std::to_string(data->columns_.size()));
        std::vector<double> numbers;
        numbers.reserve(fields.size());
        for (const std::string& f : fields) numbers.push_back(ToNumber(f));
        data->text_.push_back(std::move(fields));
        data->number_.push_back(std::move(numbers));
    }
    if (!haveHeader) Fail(source, lineNo, "no line of column names");
    data->lastLine_ = lineNo;
    return data;
}

int TableData::ColumnIndex(std::string_view name) const {
    for (size_t c = 0; c < columns_.size(); ++c)
        if (EqualNoCase(columns_[c], name)) return static_cast<int>(c);
    return -1;
}

}  // namespace plat::table
