#pragma once
// A settings file in parsed form, with the lookup and change rules of the profile functions.
//
// Why hand-written: the file must read and write exactly as Windows users' files do under
// the platform's profile functions, and no INI library has those semantics: Ctrl-Z counts as
// a blank, there are no comment lines, only the first of duplicate sections is searched,
// names compare case-blind for ASCII only, lines before the first header form a nameless
// section that hides any later "[]", reads strip quotes (with an off-by-one at the buffer's
// end), the default text is processed too, GetInt reads only 29 characters and takes 0x, 0o
// and 0b prefixes with wrap-around modulo 2^32, byte-order marks select UTF-8 or UTF-16
// while callers speak code page 1252, a write that changes nothing leaves the bytes
// untouched and any change rewrites the whole file from its parsed form with CR LF.
//
// Names and values are held as UTF-16 code units, the unit the reference behaviour counts in.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/TextEncoding.h"

namespace nebulo {

struct IniEntry {
    std::u16string name;
    std::optional<std::u16string> value;  // empty optional: a line without '='
};

struct IniSection {
    std::u16string name;  // empty for the nameless section and for "[]"
    std::vector<IniEntry> entries;
};

// A file with more line-end characters than this (half a million CR LF lines) is not taken
// apart for a rewrite: far beyond any real settings file, and it bounds the memory and time
// a hostile file can make a write use.
inline constexpr std::size_t kMaxIniLineEnds = std::size_t{1} << 20;

class IniDocument {
public:
    // Any bytes give a document; only more than `max_line_ends` CR and LF give none.
    static std::optional<IniDocument> Parse(std::string_view file_bytes,
                                            std::size_t max_line_ends = kMaxIniLineEnds);

    // The file's bytes: "[name]" per named section, "name=value" or "name" per entry, CR LF
    // after every line, in the encoding (and with the mark) the file was read in.
    std::string Serialize() const;

    FileEncoding Encoding() const { return encoding_; }

    // Puts `value` (minus leading blanks, otherwise raw) under the first matching key of the
    // first matching section (see FindIniValue), creating section and key at the end as
    // needed. Returns false when the stored text already equals the value: nothing changed.
    bool SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);

    // Remove the first matching key, or the first matching section with all its lines.
    // Return false when there was nothing to remove.
    bool DeleteKey(std::u16string_view section, std::u16string_view key);
    bool DeleteSection(std::u16string_view section);

private:
    IniSection* FindSection(std::u16string_view section);

    FileEncoding encoding_ = FileEncoding::CodePage1252;
    // The first section is the nameless one: the lines before the first header.
    std::vector<IniSection> sections_{IniSection{}};
};

}  // namespace nebulo
