// libFuzzer target for the settings-file reader and writer: any bytes must parse, answer
// lookups, take a write and serialise without crashing, hanging or undefined behaviour, and
// a rewrite must be stable and keep what was written.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/IniDocument.h"
#include "settings/ProfileText.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nebulo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniDocument document = IniDocument::Parse(bytes);

    // Reads, with names and buffer sizes taken from the input.
    const std::u16string first_line = FromCodePage1252(bytes.substr(0, bytes.find('\n')));
    const std::size_t buffer_chars = size % 64;
    for (const IniSection& section : document.Sections()) {
        for (const IniEntry& entry : section.entries) {
            // Null when an earlier section of the same name hides this one.
            const IniEntry* found = document.Find(section.name, entry.name);
            if (found != nullptr && found->value) {
                Check(CopyProfileValue(*found->value, buffer_chars).size() <
                      std::max<std::size_t>(buffer_chars, 1));
                (void)ParseProfileInteger(CopyProfileValue(*found->value, kProfileIntBufferChars));
            }
        }
    }
    (void)document.Find(first_line, first_line);
    (void)CopyProfileValue(TrimDefaultText(first_line), kProfileStringBufferChars);
    (void)ParseProfileInteger(first_line);
    (void)ToCodePage1252(first_line);

    // A rewrite is stable: serialising what a serialised file parses to gives the same bytes,
    // unless the rewrite itself starts with a byte-order mark and so changes the encoding.
    document.SetValue(u"Fuzz", u"Key:", u"v1");
    const std::string written = document.Serialize();
    const IniDocument reread = IniDocument::Parse(written);
    if (reread.Encoding() == document.Encoding()) {
        Check(reread.Serialize() == written);
        const IniEntry* entry = reread.Find(u"Fuzz", u"Key:");
        Check(entry != nullptr && entry->value && *entry->value == u"v1");
    }

    IniDocument pruned = reread;
    (void)pruned.DeleteKey(first_line, first_line);
    (void)pruned.DeleteSection(first_line);
    (void)pruned.Serialize();
    return 0;
}
