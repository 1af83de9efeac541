#include "settings/ProfileFile.h"

#include <sys/stat.h>

#include <utility>

#include "settings/IniDocument.h"
#include "settings/IniLines.h"
#include "settings/ProfileText.h"
#include "settings/TextEncoding.h"

namespace nebulo {

namespace {

bool FolderOfExists(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

ProfileFile::ProfileFile(std::string path, ProfileFileOptions options)
    : path_(std::move(path)), options_(std::move(options)) {}

std::u16string ProfileFile::ReadValue(std::string_view section, std::string_view key,
                                      std::string_view default_text,
                                      std::size_t buffer_chars) const {
    std::u16string default_wide = FromCodePage1252(default_text);
    std::u16string_view source = TrimDefaultText(default_wide);
    FileReadResult file = ReadSettingsFile(path_, options_.max_file_bytes);
    DecodedFileText decoded;
    if (file.status == FileReadStatus::Read) {
        decoded = DecodeFileBytes(file.bytes);
        std::optional<std::u16string_view> value =
            FindIniValue(decoded.text, FromCodePage1252(section), FromCodePage1252(key));
        if (value) source = *value;
    }
    return CopyProfileValue(source, buffer_chars);
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view default_text,
                                   std::size_t buffer_chars) const {
    return ToCodePage1252(ReadValue(section, key, default_text, buffer_chars));
}

std::int32_t ProfileFile::GetInt(std::string_view section, std::string_view key,
                                 std::int32_t default_value) const {
    std::u16string text = ReadValue(section, key, "", kProfileIntBufferChars);
    return text.empty() ? default_value : ParseProfileInteger(text);
}

template <typename Change>
bool ProfileFile::ChangeFile(Change change, bool create_when_absent) const {
    FileReadResult file = ReadSettingsFile(path_, options_.max_file_bytes);
    if (file.status == FileReadStatus::Unreadable) return false;
    bool absent = file.status == FileReadStatus::Absent;
    std::optional<IniDocument> parsed =
        absent ? IniDocument{} : IniDocument::Parse(file.bytes, options_.max_line_ends);
    if (!parsed) return false;  // too many lines to take apart: left as it is
    IniDocument& document = *parsed;
    if (!change(document)) {
        return absent ? FolderOfExists(path_) : true;
    }
    if (absent && !create_when_absent) return FolderOfExists(path_);
    return WriteFileAtomically(path_, document.Serialize(), options_.write);
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) const {
    return ChangeFile(
        [&](IniDocument& document) {
            return document.SetValue(FromCodePage1252(section), FromCodePage1252(key),
                                     FromCodePage1252(value));
        },
        true);
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) const {
    return ChangeFile(
        [&](IniDocument& document) {
            return document.DeleteKey(FromCodePage1252(section), FromCodePage1252(key));
        },
        false);
}

bool ProfileFile::DeleteSection(std::string_view section) const {
    return ChangeFile(
        [&](IniDocument& document) { return document.DeleteSection(FromCodePage1252(section)); },
        false);
}

}  // namespace nebulo
