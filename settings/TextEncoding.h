#pragma once
// Conversions between a settings file's bytes and the UTF-16 text the profile rules work on.
// The first bytes choose the encoding: EF BB BF UTF-8, FF FE UTF-16LE, FE FF UTF-16BE; any
// other file is code page 1252, read byte for byte. Callers hand in and get back code page
// 1252 text.

#include <string>
#include <string_view>

namespace nebulo {

enum class FileEncoding { CodePage1252, Utf8WithMark, Utf16LeWithMark, Utf16BeWithMark };

struct DecodedFileText {
    FileEncoding encoding = FileEncoding::CodePage1252;
    std::u16string text;
};

// Never fails: invalid UTF-8 becomes U+FFFD per bad sequence, an odd trailing byte of a
// UTF-16 file is dropped.
DecodedFileText DecodeFileBytes(std::string_view bytes);

// The file's bytes, mark included. Lone surrogates become U+FFFD in UTF-8; code page 1252
// round-trips every byte it decoded.
std::string EncodeFileText(FileEncoding encoding, std::u16string_view text);

// Code page 1252 in both directions. The five bytes 1252 leaves undefined map to the C1
// controls of the same value, as the platform does, so every byte round-trips. Characters
// without a 1252 form become '?'.
std::u16string FromCodePage1252(std::string_view text);
std::string ToCodePage1252(std::u16string_view text);

}  // namespace nebulo
