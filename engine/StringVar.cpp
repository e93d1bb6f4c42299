#include "engine/StringVar.h"

#include <cctype>

namespace {

bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// Reads a quoted string at p (p points at the opening quote); a doubled quote
// stands for one quote; an unterminated string takes the rest.
std::string ExtractQuoted(std::string_view s, size_t& p, char quote) {
    std::string out;
    ++p;
    while (p < s.size()) {
        if (s[p] == quote) {
            if (p + 1 < s.size() && s[p + 1] == quote) {
                out += quote;
                p += 2;
                continue;
            }
            ++p;
            return out;
        }
        out += s[p++];
    }
    return out;
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

TInterfacedStringList& StringList::GetList() const {
    if (!data_) data_ = std::make_shared<TInterfacedStringList>();
    return *data_;
}

void StringList::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(GetList().Strings.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void StringList::Add(std::string s) { GetList().Strings.push_back(std::move(s)); }

void StringList::Assign(const StringList& source) {
    // Copy first: source may share this list.
    std::vector<std::string> copy = source.AsStrings();
    GetList().Strings = std::move(copy);
}

void StringList::Assign(const std::vector<std::string>& source) { GetList().Strings = source; }

void StringList::Clear() { GetList().Strings.clear(); }

const std::string& StringList::Get(int index) const {
    CheckIndex(index);
    return GetList().Strings[static_cast<size_t>(index)];
}

int StringList::GetCount() const { return static_cast<int>(GetList().Strings.size()); }

std::string StringList::GetName(int index) const {
    const std::string& s = Get(index);
    auto eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string StringList::GetValueFromIndex(int index) const {
    const std::string& s = Get(index);
    auto eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

int StringList::IndexOf(std::string_view s) const {
    const auto& v = GetList().Strings;
    for (size_t i = 0; i < v.size(); ++i)
        if (SameText(v[i], s)) return static_cast<int>(i);
    return -1;
}

void StringList::Insert(int index, std::string s) {
    auto& v = GetList().Strings;
    if (index < 0 || index > static_cast<int>(v.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    v.insert(v.begin() + index, std::move(s));
}

void StringList::Put(int index, std::string s) {
    CheckIndex(index);
    GetList().Strings[static_cast<size_t>(index)] = std::move(s);
}

// Splits at the delimiter and, outside quotes, at blanks; quoted items may hold
// both; a trailing delimiter adds an empty item.
void StringList::SetDelimitedText(std::string_view s) {
    TInterfacedStringList& list = GetList();
    const char delim = list.Delimiter, quote = list.QuoteChar;
    std::vector<std::string> out;
    size_t p = 0;
    auto at = [&](size_t i) { return i < s.size() ? s[i] : '\0'; };
    while (IsBlank(at(p))) ++p;
    while (p < s.size() && s[p] != '\0') {
        if (s[p] == quote) {
            out.push_back(ExtractQuoted(s, p, quote));
        } else {
            size_t start = p;
            while (p < s.size() && static_cast<unsigned char>(s[p]) > ' ' && s[p] != delim) ++p;
            out.emplace_back(s.substr(start, p - start));
        }
        while (IsBlank(at(p))) ++p;
        if (at(p) == delim) {
            if (p + 1 >= s.size()) out.emplace_back();
            do {
                ++p;
            } while (IsBlank(at(p)));
        }
    }
    list.Strings = std::move(out);
}

void StringList::SetDelimiter(char c) { GetList().Delimiter = c; }

std::vector<std::string>& StringList::AsStrings() { return GetList().Strings; }
const std::vector<std::string>& StringList::AsStrings() const { return GetList().Strings; }
