// Conversion between the program's UTF-8 texts and Shift-JIS (code page 932,
// as glibc's iconv "CP932"), for the stored formats that fix Shift-JIS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// nullopt when the text holds a character that the other side lacks, or is
// not valid in its own encoding.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);
