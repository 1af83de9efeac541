#pragma once
// The text rules of the profile functions, on the UTF-16 code units they work in: which
// characters are blanks, how names and values are trimmed, how a value or default text is
// copied into the caller's buffer (quote stripping, with its off-by-one), and how GetInt
// turns text into a number.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nebulo {

// Space, tab, LF, VT, FF, CR and Ctrl-Z (0x1A). Other control characters, DEL and NBSP
// are ordinary characters.
bool IsProfileBlank(char16_t c);

std::u16string_view TrimProfileBlanks(std::u16string_view text);
std::u16string_view TrimLeadingProfileBlanks(std::u16string_view text);

// What GetString returns for a stored value (or a processed default) with a buffer of
// `buffer_chars` characters: at most buffer_chars - 1 characters; a value of two or more
// characters that starts with " or ' and ends with the same character loses that pair. When
// the value without its opening quote fits the buffer exactly, one more character is dropped,
// as the reference behaviour does.
std::u16string CopyProfileValue(std::u16string_view value, std::size_t buffer_chars);

// A default text loses its trailing spaces (spaces only, never its first character) before
// it is copied like a value.
std::u16string_view TrimDefaultText(std::u16string_view default_text);

// The integer conversion of GetInt: characters up to 0x20 skipped, one optional sign, an
// optional lower-case prefix 0x, 0o or 0b, then digits of that base up to the first other
// character. The number wraps modulo 2^32 and is returned as a signed 32-bit value.
std::int32_t ParseProfileInteger(std::u16string_view text);

// GetInt reads through a buffer of this many characters, so only 29 of them count.
inline constexpr std::size_t kProfileIntBufferChars = 30;

// The buffer that CConfig::GetString passes: values up to 32766 characters.
inline constexpr std::size_t kProfileStringBufferChars = 32767;

}  // namespace nebulo
