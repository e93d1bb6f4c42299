// StringList: a string-list value whose list is made on first use and shared by
// the copies taken after that; the list goes with its last holder.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The list behind a StringList: unsorted, duplicates accepted, case-insensitive
// search, default delimiter ','. Its items are its own Strings followed by the
// Shared ones, which many lists read and none changes.
class TInterfacedStringList {
public:
    std::vector<std::string> Strings;
    std::shared_ptr<const std::vector<std::string>> Shared;
    char Delimiter = ',';
    char QuoteChar = '"';

    // Makes the shared items the list's own, for a change that reaches them.
    void OwnAll();
};

class StringList {
public:
    void Add(std::string s);
    void Assign(const StringList& source);
    void Assign(const std::vector<std::string>& source);
    void Clear();
    const std::string& Get(int index) const;
    int GetCount() const;
    int Count() const { return GetCount(); }
    std::string GetName(int index) const;
    std::string GetValueFromIndex(int index) const;
    int IndexOf(std::string_view s) const;
    void Insert(int index, std::string s);
    void Delete(int index);
    void Put(int index, std::string s);
    void SetDelimitedText(std::string_view s);
    void SetDelimiter(char c);
    // Every item in one vector: shared items become the list's own first.
    std::vector<std::string>& AsStrings();
    const std::vector<std::string>& AsStrings() const;
    // A copy of every item; the list stays as it is.
    std::vector<std::string> Items() const;
    // Items read by many lists and changed by none (listed rows every session
    // shows): the list holds only a handle to them, and the items it inserts
    // in front of them. Replaces every item.
    void AssignShared(std::shared_ptr<const std::vector<std::string>> items);

    const std::string& operator[](int index) const { return Get(index); }

    // Number of records holding the list (0 before first use); for tests.
    long RefCount() const { return data_ ? data_.use_count() : 0; }

private:
    TInterfacedStringList& GetList() const;
    void CheckIndex(int index) const;

    mutable std::shared_ptr<TInterfacedStringList> data_;
};

// Case-insensitive comparison as the list's search uses it.
bool SameText(std::string_view a, std::string_view b);
