// Saved sizings: the ";"-separated record of the active tab's inputs, as a file
// the user downloads and uploads again, as the preset sizing of the preference
// cookie, and as the comma-separated "Orvixsave" cookie.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace saved {

// Fields of a record: 0 division, 1 tab, 2..23 the family's inputs, 24 valve
// family, 25 user name, 26 tag.
inline constexpr int kFieldCount = 27;
// A sizing that needs one more input writes it as field 27: the design Cv of
// the plain globe style, the item of the Braxel's outlet list below 1.5 in, or
// the spring range chosen for a regulator of 1.5 in and up (its record number).
inline constexpr int kExtraField = 27;
// Names of saved files and cookie-saved sizings are cut to this many characters.
inline constexpr std::size_t kNameLength = 100;
// Values of a non-ambient material in field 7, joined by "~".
inline constexpr int kMaterialValues = 13;

inline constexpr std::string_view kCookiePrefix = "Orvixsave";
inline constexpr std::string_view kFileExtension = ".qmz";
inline constexpr std::string_view kContentType = "application/qmz";

// A record that cannot be restored, or a sizing that cannot be written as one;
// what() says why in a sentence part ("the flow \"abc\" is not a number"). A
// restore that throws it has changed nothing.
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
// The text of an uploaded file: UTF-8 as is (a byte-order mark dropped),
// anything else read as Windows-1252.
std::string DecodeFileText(std::string_view bytes);

// A user's text inside a record: "%" as "%25", ";" as "%3B" and "~" as "%7E",
// so that it never splits a field or a fluid's values. Decoding undoes exactly
// these three codes; a text without them reads as it stands.
std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);

// A text as an alert quotes it: control characters (a NUL would end the alert)
// shown as "\xNN", long texts cut.
std::string Quoted(std::string_view text);

// The first `kNameLength` characters of a name (UTF-8).
std::string CutName(std::string_view name);
// Whether a name holds nothing but blanks.
bool BlankName(std::string_view name);

// The preset sizing inside the preference cookie protects its ";" as "qqd"
// (a "qq" of the record's own as "qqe", so that it is never read as one).
std::string PresetFromRecord(std::string_view record);
// Undoes it; the cookie layer has decoded everything else already.
std::string RecordFromPreset(std::string_view preset);

// The system's "qq" escapes: every "qq" of the text as "qqe", then each
// character of `codes` (pairs of a character and its code letter) as "qq" and
// the letter. Decoding reads from left to right, so a text the older writer
// wrote (no "qqe") reads as it always did.
std::string QqEscape(std::string_view text, std::string_view codes);
std::string QqUnescape(std::string_view text, std::string_view codes);

}  // namespace saved
