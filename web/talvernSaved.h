// Saved sizings: the ";"-separated record of the active tab's inputs, as a file
// the user downloads and uploads again, as the preset sizing of the preference
// cookie, and as the comma-separated "Orvixsave" cookie.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace saved {

// Fields of a record: 0 division, 1 tab, 2..23 the family's inputs, 24 valve
// family, 25 user name, 26 tag.
inline constexpr int kFieldCount = 27;
// Values of a non-ambient material in field 7, joined by "~".
inline constexpr int kMaterialValues = 13;

inline constexpr std::string_view kCookiePrefix = "Orvixsave";
inline constexpr std::string_view kFileExtension = ".qmz";
inline constexpr std::string_view kContentType = "application/qmz";

// A record that cannot be restored, or a sizing that cannot be written as one;
// thrown before anything changes.
class ESavedSizing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Booleans as stored texts write them.
inline std::string BoolText(bool v) { return v ? "-1" : "0"; }

std::string JoinFields(const std::vector<std::string>& fields, std::string_view separator);
// Every piece between separators, empty ones included (a trailing separator
// gives an empty last piece).
std::vector<std::string> SplitFields(std::string_view text, std::string_view separator);

// The bytes of a saved file: Windows-1252 when every character has a code
// there, else UTF-8 (the reader takes either, so nothing is lost).
std::string EncodeFileText(std::string_view utf8);
// The text of an uploaded file: UTF-8 as is, anything else read as Windows-1252.
std::string DecodeFileText(std::string_view bytes);

// The preset sizing inside the preference cookie protects its ";" as "qqd".
std::string PresetFromRecord(std::string_view record);
// Undoes it; the cookie layer has decoded everything else already.
std::string RecordFromPreset(std::string_view preset);

}  // namespace saved
