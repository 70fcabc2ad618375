// The scanner: characters of the current source to tokens, and the small token
// services of the parser. The current token lives in c.Scanner: CurrentToken
// (scanner/tokens.h), TokenText, TokenTextUpper, TokenValue, TokenReal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "context/compiler.h"
#include "scanner/tokens.h"

// The end marker: CurrentChar once the source is exhausted.
constexpr char EndMarker = 26;

// ---- Starting a file -------------------------------------------------------

// Starts scanning c.Scanner.SourceFile (already opened by the driver) or the
// in-memory text given to OpenStringSource: LineNumber := 1, the character
// window is filled, and the first token is read.
void StartScanner(Compiler& c);
// Makes text the source to scan, under the file name name (used by the
// diagnostics); call StartScanner afterwards. For tests and tools.
void OpenStringSource(Compiler& c, std::string_view name, std::string_view text);
// Turns on the progress display for the file being started: every
// fileSize div 100 + 1 characters the line "NAME  n%" + CR is written.
void StartProgress(Compiler& c, std::string_view name, int64_t fileSize);

// ---- Character layer -------------------------------------------------------

// Refills the buffer and returns the next character, or EndMarker.
char ReadNextFileChar(Compiler& c);
void WriteProgressLine(Compiler& c);

// CurrentChar := LookaheadChar, LookaheadChar := the next character of the
// source (EndMarker when it is exhausted). A line ends at CR, or at an LF that
// does not follow a CR (so CR LF, LF and CR files all count lines right).
inline void NextChar(Compiler& c) {
  ScannerState& s = c.Scanner;
  char prev = s.CurrentChar;
  char cur = s.LookaheadChar;
  s.CurrentChar = cur;
  if (s.Pos < s.Len) {
    s.LookaheadChar = s.Buffer[s.Pos++];
    if (++s.Progress.CharsRead == s.Progress.NextAt) WriteProgressLine(c);
  } else {
    s.LookaheadChar = ReadNextFileChar(c);
  }
  if (static_cast<unsigned char>(cur) <= 13 && (cur == 13 || (cur == 10 && prev != 13))) ++s.LineNumber;
}

// Skips tab, LF, CR and space (only tab and space in asm line mode).
void SkipBlanks(Compiler& c);
// Skips the rest of a comment whose opener has just been read (CurrentChar is
// its last character, CommentCloser is set); handles directives in it.
void SkipComment(Compiler& c);

// ---- Token layer -----------------------------------------------------------

void NextToken(Compiler& c);
// Mixes bytes (and an end mark) into a 64-bit FNV-1a hash, the fingerprint
// of a unit's interface.
void MixFingerprint(uint64_t& hash, std::string_view bytes);
// Requires CurrentToken == code ("<text> expected" otherwise), then NextToken.
void Expect(Compiler& c, uint8_t code);
// Requires an identifier; returns "_" + TokenTextUpper and reads on.
std::string ExpectIdent(Compiler& c);
// An identifier ("_FOO") or an integer constant ("_12"); reads on.
std::string ExpectLabelName(Compiler& c);
// The current integer constant, with a hexadecimal continuation written right
// behind its digits (0FFh is 255, 12h is 18); reads on.
int32_t TakeIntegerConstant(Compiler& c);
// The current real constant; reads on.
double TakeRealConstant(Compiler& c);
// Where a type is expected: when the current token is a control character
// written as ^ and a letter (^T) and no ".." follows, it becomes the token "^"
// followed by the identifier T (a pointer type); returns whether it did.
bool TakeCaretAsPointer(Compiler& c);
inline bool IsIdentOrInteger(uint8_t code) { return code == TokIntConst || code == TokIdent; }

// Inline assembler line mode (on for the duration of an asm block): line ends
// are tokens of code 0 with the text "\r" or "\n", and only tab and space are
// blanks. Set it before reading the first token of the block.
inline void SetAsmLineMode(Compiler& c, bool on) { c.Scanner.AsmLineMode = on; }

// ---- Text helpers ----------------------------------------------------------

std::string UpperCase(std::string_view s);  // a..z -> A..Z, nothing else
std::string LowerCase(std::string_view s);  // A..Z -> a..z, nothing else

// Text to a signed 32-bit integer: an optional sign, then decimal digits or "$"
// and hexadecimal digits (up to 8 significant ones, taken as 32-bit pattern).
// False for an empty text, any other character, and overflow.
bool TextToInt32(std::string_view text, int32_t& value);
// Text to a double ("1.5", "1e3", "2.5E-3"); false when not a number or when
// it overflows.
bool TextToReal(std::string_view text, double& value);
