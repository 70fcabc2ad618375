// The version text and description shown in the banner, the info block and
// the head of every .ASM file.
#pragma once
#include <string_view>

inline constexpr std::string_view KvrVersion = "1.0";
inline constexpr std::string_view KvrDescription = "Pascal to x86 assembler compiler";
