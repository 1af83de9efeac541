// libFuzzer target for the settings-file reader and writer: any bytes must parse, answer
// lookups, take a write and serialise without crashing, hanging or undefined behaviour, and
// a rewrite must be stable and keep what was written.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniDocument.h"
#include "settings/IniLines.h"
#include "settings/ProfileText.h"
#include "settings/TextEncoding.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nebulo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedFileText decoded = DecodeFileBytes(bytes);

    // Entries to look up: the first, the last and two picked by the input's last bytes. Each
    // lookup reads the whole text, so a handful keeps an execution cheap on large inputs.
    struct Entry {
        std::u16string_view section;
        std::u16string_view name;
    };
    std::vector<Entry> entries;
    std::u16string_view section;
    ForEachIniLine(decoded.text, [&](const IniLine& line) {
        if (line.is_header)
            section = line.name;
        else
            entries.push_back({section, line.name});
        return true;
    });
    if (!entries.empty()) {
        const std::size_t last = entries.size() - 1;
        const std::size_t picks[] = {0, last, size > 0 ? data[size - 1] % entries.size() : 0,
                                     size > 1 ? data[size - 2] % entries.size() : last};
        // Buffer sizes taken from the input.
        const std::size_t buffer_chars = size % 64;
        for (const std::size_t pick : picks) {
            // Empty when an earlier section of the same name hides this entry.
            std::optional<std::u16string_view> value =
                FindIniValue(decoded.text, entries[pick].section, entries[pick].name);
            if (value) {
                Check(CopyProfileValue(*value, buffer_chars).size() <
                      std::max<std::size_t>(buffer_chars, 1));
                (void)ParseProfileInteger(CopyProfileValue(*value, kProfileIntBufferChars));
            }
        }
    }
    const std::u16string first_line = FromCodePage1252(bytes.substr(0, bytes.find('\n')));
    (void)FindIniValue(decoded.text, first_line, first_line);
    (void)CopyProfileValue(TrimDefaultText(first_line), kProfileStringBufferChars);
    (void)ParseProfileInteger(first_line);
    (void)ToCodePage1252(first_line);

    // A rewrite is stable: serialising what a serialised file parses to gives the same bytes,
    // unless the rewrite itself starts with a byte-order mark and so changes the encoding.
    std::optional<IniDocument> document = IniDocument::Parse(bytes);
    Check(document.has_value());
    document->SetValue(u"Fuzz", u"Key:", u"v1");
    const std::string written = document->Serialize();
    std::optional<IniDocument> reread = IniDocument::Parse(written);
    Check(reread.has_value());
    if (reread->Encoding() == document->Encoding()) {
        Check(reread->Serialize() == written);
        const DecodedFileText written_text = DecodeFileBytes(written);
        std::optional<std::u16string_view> value =
            FindIniValue(written_text.text, u"Fuzz", u"Key:");
        Check(value && *value == u"v1");
    }

    (void)reread->DeleteKey(first_line, first_line);
    (void)reread->DeleteSection(first_line);
    (void)reread->Serialize();
    return 0;
}
