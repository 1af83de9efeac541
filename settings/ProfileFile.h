#pragma once
// The three profile operations on one settings file path: read a string, read an integer,
// write a string (plus the two deletions). Every call reads the file afresh and keeps
// nothing open. Texts in and out are code page 1252.
//
// Writes: a change rewrites the whole file atomically; a write that changes nothing leaves
// the file's bytes untouched. A file that is there but cannot be read (not a regular file,
// no permission, larger than the size limit) gives the defaults on reading and is never
// replaced, since its contents are unknown; nor is a file of absurdly many lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/AtomicFileWrite.h"
#include "settings/IniDocument.h"
#include "settings/SettingsFileRead.h"

namespace nebulo {

struct ProfileFileOptions {
    std::size_t max_file_bytes = kMaxSettingsFile_bytes;
    std::size_t max_line_ends = kMaxIniLineEnds;  // beyond it a file is read but not rewritten
    AtomicWriteOptions write;
};

class ProfileFile {
public:
    explicit ProfileFile(std::string path, ProfileFileOptions options = {});

    const std::string& Path() const { return path_; }

    // The key's value as the profile functions return it into a buffer of `buffer_chars`
    // characters (quotes stripped, at most buffer_chars - 1 characters); the processed
    // default text when the file, section or key is missing or the key has no '='.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view default_text, std::size_t buffer_chars) const;

    // The key's value as a number (see ParseProfileInteger); the default when the value
    // read through a 30-character buffer is empty.
    std::int32_t GetInt(std::string_view section, std::string_view key,
                        std::int32_t default_value) const;

    // Returns true when the file exists or could be created and now holds the value; false
    // when the folder is missing or the file cannot be read or replaced.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;

    // Remove the first matching key, or the first matching section with all its lines.
    // Removing what is not there changes nothing and creates no file; the result is true
    // whenever the file exists or its folder does.
    bool DeleteKey(std::string_view section, std::string_view key) const;
    bool DeleteSection(std::string_view section) const;

private:
    std::u16string ReadValue(std::string_view section, std::string_view key,
                             std::string_view default_text, std::size_t buffer_chars) const;
    template <typename Change>
    bool ChangeFile(Change change, bool create_when_absent) const;

    std::string path_;
    ProfileFileOptions options_;
};

}  // namespace nebulo
