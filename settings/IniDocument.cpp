#include "settings/IniDocument.h"

#include <algorithm>

#include "settings/IniLines.h"
#include "settings/ProfileText.h"

namespace nebulo {

namespace {

template <typename Entries>
auto FindEntry(Entries& entries, std::u16string_view key) {
    return std::find_if(entries.begin(), entries.end(),
                        [key](const IniEntry& e) { return IniNamesMatch(e.name, key); });
}

}  // namespace

std::optional<IniDocument> IniDocument::Parse(std::string_view file_bytes,
                                              std::size_t max_line_ends) {
    DecodedFileText decoded = DecodeFileBytes(file_bytes);
    auto line_ends = std::count_if(decoded.text.begin(), decoded.text.end(),
                                   [](char16_t c) { return c == u'\r' || c == u'\n'; });
    if (static_cast<std::size_t>(line_ends) > max_line_ends) return std::nullopt;
    IniDocument document;
    document.encoding_ = decoded.encoding;
    ForEachIniLine(decoded.text, [&](const IniLine& line) {
        if (line.is_header) {
            document.sections_.push_back(IniSection{std::u16string(line.name), {}});
        } else {
            IniEntry entry{std::u16string(line.name), std::nullopt};
            if (line.value) entry.value = std::u16string(*line.value);
            document.sections_.back().entries.push_back(std::move(entry));
        }
        return true;
    });
    return document;
}

std::string IniDocument::Serialize() const {
    std::u16string text;
    for (const IniSection& section : sections_) {
        if (!section.name.empty()) {
            text += u'[';
            text += section.name;
            text += u"]\r\n";
        }
        for (const IniEntry& entry : section.entries) {
            text += entry.name;
            if (entry.value) {
                text += u'=';
                text += *entry.value;
            }
            text += u"\r\n";
        }
    }
    return EncodeFileText(encoding_, text);
}

IniSection* IniDocument::FindSection(std::u16string_view section) {
    auto it = std::find_if(sections_.begin(), sections_.end(), [section](const IniSection& s) {
        return IniNamesMatch(s.name, section);
    });
    return it == sections_.end() ? nullptr : &*it;
}

bool IniDocument::SetValue(std::u16string_view section, std::u16string_view key,
                           std::u16string_view value) {
    std::u16string new_value(TrimLeadingProfileBlanks(value));
    IniSection* target = FindSection(section);
    if (target == nullptr) {
        // New names keep their trailing blanks until the next rewrite trims them.
        sections_.push_back(IniSection{std::u16string(TrimLeadingProfileBlanks(section)), {}});
        target = &sections_.back();
    }
    auto it = FindEntry(target->entries, key);
    if (it == target->entries.end()) {
        target->entries.push_back(IniEntry{std::u16string(TrimLeadingProfileBlanks(key)),
                                           std::move(new_value)});
        return true;
    }
    if (it->value && *it->value == new_value) return false;
    it->value = std::move(new_value);
    return true;
}

bool IniDocument::DeleteKey(std::u16string_view section, std::u16string_view key) {
    IniSection* target = FindSection(section);
    if (target == nullptr) return false;
    auto it = FindEntry(target->entries, key);
    if (it == target->entries.end()) return false;
    target->entries.erase(it);
    return true;
}

bool IniDocument::DeleteSection(std::u16string_view section) {
    IniSection* target = FindSection(section);
    if (target == nullptr) return false;
    sections_.erase(sections_.begin() + (target - sections_.data()));
    return true;
}

}  // namespace nebulo
