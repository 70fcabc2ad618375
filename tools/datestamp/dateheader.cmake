# Turns date.inc (compiledate = 'Friday 2-Jul-1999';) into date.h, the C++ form
# of the same text for the compiler's banner:  #define KVR_BUILD_DATE "..."
# Usage: cmake -DIN=date.inc -DOUT=date.h -P dateheader.cmake
file(READ "${IN}" line)
string(REGEX MATCH "'(.*)'" quoted "${line}")
set(text "${CMAKE_MATCH_1}")
string(REPLACE "''" "'" text "${text}")
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
file(WRITE "${OUT}" "// Generated from date.inc by dateheader.cmake.\n#define KVR_BUILD_DATE \"${text}\"\n")
