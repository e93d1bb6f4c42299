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

void TInterfacedStringList::OwnAll() {
    if (!Shared) return;
    Strings.insert(Strings.end(), Shared->begin(), Shared->end());
    Shared.reset();
}

TInterfacedStringList& StringList::GetList() const {
    if (!data_) data_ = std::make_shared<TInterfacedStringList>();
    return *data_;
}

void StringList::CheckIndex(int index) const {
    if (index < 0 || index >= GetCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void StringList::Add(std::string s) {
    TInterfacedStringList& list = GetList();
    list.OwnAll();
    list.Strings.push_back(std::move(s));
}

void StringList::Assign(const StringList& source) {
    // Copy first: source may share this list. Shared items stay shared.
    const TInterfacedStringList& from = source.GetList();
    std::vector<std::string> copy = from.Strings;
    std::shared_ptr<const std::vector<std::string>> shared = from.Shared;
    TInterfacedStringList& list = GetList();
    list.Strings = std::move(copy);
    list.Shared = std::move(shared);
}

void StringList::Assign(const std::vector<std::string>& source) {
    TInterfacedStringList& list = GetList();
    list.Strings = source;
    list.Shared.reset();
}

void StringList::AssignShared(std::shared_ptr<const std::vector<std::string>> items) {
    TInterfacedStringList& list = GetList();
    list.Strings.clear();
    list.Shared = std::move(items);
}

void StringList::Clear() {
    TInterfacedStringList& list = GetList();
    list.Strings.clear();
    list.Shared.reset();
}

const std::string& StringList::Get(int index) const {
    CheckIndex(index);
    const TInterfacedStringList& list = GetList();
    const size_t own = list.Strings.size();
    const size_t at = static_cast<size_t>(index);
    return at < own ? list.Strings[at] : (*list.Shared)[at - own];
}

int StringList::GetCount() const {
    const TInterfacedStringList& list = GetList();
    return static_cast<int>(list.Strings.size() + (list.Shared ? list.Shared->size() : 0));
}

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
    const TInterfacedStringList& list = GetList();
    const auto& v = list.Strings;
    for (size_t i = 0; i < v.size(); ++i)
        if (SameText(v[i], s)) return static_cast<int>(i);
    if (list.Shared)
        for (size_t i = 0; i < list.Shared->size(); ++i)
            if (SameText((*list.Shared)[i], s)) return static_cast<int>(v.size() + i);
    return -1;
}

void StringList::Insert(int index, std::string s) {
    if (index < 0 || index > GetCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    TInterfacedStringList& list = GetList();
    // In front of the shared items, or at their very start, stays the list's own.
    if (index > static_cast<int>(list.Strings.size())) list.OwnAll();
    list.Strings.insert(list.Strings.begin() + index, std::move(s));
}

void StringList::Delete(int index) {
    CheckIndex(index);
    TInterfacedStringList& list = GetList();
    if (index >= static_cast<int>(list.Strings.size())) list.OwnAll();
    list.Strings.erase(list.Strings.begin() + index);
}

void StringList::Put(int index, std::string s) {
    CheckIndex(index);
    TInterfacedStringList& list = GetList();
    if (index >= static_cast<int>(list.Strings.size())) list.OwnAll();
    list.Strings[static_cast<size_t>(index)] = std::move(s);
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
    list.Shared.reset();
}

void StringList::SetDelimiter(char c) { GetList().Delimiter = c; }

std::vector<std::string>& StringList::AsStrings() {
    TInterfacedStringList& list = GetList();
    list.OwnAll();
    return list.Strings;
}

const std::vector<std::string>& StringList::AsStrings() const {
    TInterfacedStringList& list = GetList();
    list.OwnAll();
    return list.Strings;
}

std::vector<std::string> StringList::Items() const {
    const TInterfacedStringList& list = GetList();
    if (!list.Shared) return list.Strings;
    std::vector<std::string> all;
    all.reserve(list.Strings.size() + list.Shared->size());
    all.insert(all.end(), list.Strings.begin(), list.Strings.end());
    all.insert(all.end(), list.Shared->begin(), list.Shared->end());
    return all;
}
