#include "settings/IniDocument.h"

#include <algorithm>

#include "settings/ProfileText.h"

namespace nebulo {

namespace {

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool NamesMatch(std::u16string_view stored, std::u16string_view requested) {
    return stored.size() == requested.size() &&
           std::equal(stored.begin(), stored.end(), requested.begin(),
                      [](char16_t a, char16_t b) { return AsciiLower(a) == AsciiLower(b); });
}

template <typename Entries>
auto FindEntry(Entries& entries, std::u16string_view key) {
    std::u16string_view wanted = TrimProfileBlanks(key);
    return std::find_if(entries.begin(), entries.end(),
                        [wanted](const IniEntry& e) { return NamesMatch(e.name, wanted); });
}

template <typename Sections>
auto FindSectionIn(Sections& sections, std::u16string_view section) {
    std::u16string_view wanted = TrimProfileBlanks(section);
    return std::find_if(sections.begin(), sections.end(),
                        [wanted](const IniSection& s) { return NamesMatch(s.name, wanted); });
}

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// Adds one trimmed, non-empty line to the document being built.
void AddLine(std::vector<IniSection>& sections, std::u16string_view line) {
    if (line.front() == u'[') {
        std::size_t close = line.rfind(u']');
        if (close != std::u16string_view::npos && close > 0) {
            sections.push_back(
                IniSection{std::u16string(TrimProfileBlanks(line.substr(1, close - 1))), {}});
            return;
        }
    }
    IniEntry entry;
    std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) {
        entry.name = line;
    } else {
        entry.name = TrimProfileBlanks(line.substr(0, equals));
        entry.value = std::u16string(TrimProfileBlanks(line.substr(equals + 1)));
    }
    sections.back().entries.push_back(std::move(entry));
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view file_bytes) {
    DecodedFileText decoded = DecodeFileBytes(file_bytes);
    IniDocument document;
    document.encoding_ = decoded.encoding;
    std::u16string_view text = decoded.text;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !IsLineEnd(text[end])) ++end;
        std::u16string_view line = TrimProfileBlanks(text.substr(pos, end - pos));
        if (!line.empty()) AddLine(document.sections_, line);
        pos = end + 1;
    }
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
    auto it = FindSectionIn(sections_, section);
    return it == sections_.end() ? nullptr : &*it;
}

const IniEntry* IniDocument::Find(std::u16string_view section, std::u16string_view key) const {
    auto found = FindSectionIn(sections_, section);
    if (found == sections_.end()) return nullptr;
    auto it = FindEntry(found->entries, key);
    return it == found->entries.end() ? nullptr : &*it;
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
