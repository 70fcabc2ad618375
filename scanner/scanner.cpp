#include "scanner/scanner.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "context/diag.h"
#include "scanner/directives.h"


namespace {

constexpr size_t ReadChunk = size_t(1) << 16;  // bytes per read of the source file
constexpr size_t MaxTextLength = 255;          // longer token texts are cut

// Character classes.
enum : uint8_t { ClLetter = 1, ClDigit = 2, ClHexLetter = 4, ClUnderscore = 8 };
struct CharClasses {
  uint8_t v[256] = {};
  constexpr CharClasses() {
    for (int ch = 'A'; ch <= 'Z'; ++ch) v[ch] = v[ch + 32] = ClLetter;
    for (int ch = 'A'; ch <= 'F'; ++ch) v[ch] = v[ch + 32] = ClLetter | ClHexLetter;
    for (int ch = '0'; ch <= '9'; ++ch) v[ch] = ClDigit;
    v[static_cast<unsigned char>('_')] = ClUnderscore;
  }
};
constexpr CharClasses Classes;
inline uint8_t ClassOf(char ch) { return Classes.v[static_cast<unsigned char>(ch)]; }
inline bool IsDigit(char ch) { return ClassOf(ch) & ClDigit; }
inline bool IsIdentStart(char ch) { return ClassOf(ch) & (ClLetter | ClUnderscore); }
inline bool IsIdentChar(char ch) { return ClassOf(ch) != 0; }
// "$", digits and A..F in either case: the characters of a hexadecimal number.
inline bool IsHexNumberChar(char ch) { return ch == '$' || (ClassOf(ch) & (ClDigit | ClHexLetter)); }
inline char Upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

// Blanks: space and tab always, CR and LF outside asm line mode.
enum : uint8_t { BlankSpace = 1, BlankLineEnd = 2 };
struct BlankClasses {
  uint8_t v[256] = {};
  constexpr BlankClasses() {
    v[static_cast<unsigned char>(' ')] = v[static_cast<unsigned char>('\t')] = BlankSpace;
    v[13] = v[10] = BlankLineEnd;
  }
};
constexpr BlankClasses Blanks;
inline uint8_t BlankMask(const ScannerState& s) {
  return s.AsmLineMode ? BlankSpace : BlankSpace | BlankLineEnd;
}
inline bool IsBlank(char ch, uint8_t mask) { return Blanks.v[static_cast<unsigned char>(ch)] & mask; }

// Keyword lookup: a small open-addressing hash over the word keywords.
struct KeywordHash {
  static constexpr unsigned Size = 256;
  uint8_t slot[Size] = {};
  static constexpr unsigned Hash(std::string_view w) {
    unsigned h = static_cast<unsigned>(w.size()) * 7u;
    h += static_cast<unsigned char>(w[0]) * 31u;
    h += static_cast<unsigned char>(w[1]) * 17u;
    h += static_cast<unsigned char>(w[w.size() - 1]) * 3u;
    return h;
  }
  constexpr KeywordHash() {
    for (int code = 1; code < KeywordTableSize; ++code) {
      std::string_view w = KeywordTable[code];
      if (w.size() < 2 || !(w[0] >= 'A' && w[0] <= 'Z')) continue;
      // BREAK, CONTINUE and EXIT are standard names, not reserved words: a
      // program may declare its own (the statement parser takes them as the
      // jumps where no declaration of the name is visible). VIRTUAL and
      // ABSOLUTE are directives, words only where they stand (behind a
      // method heading, behind a variable's type), and may name variables
      // elsewhere.
      if (code == TokBreak || code == TokContinue || code == TokExit || code == TokVirtual || code == TokAbsolute)
        continue;
      unsigned h = Hash(w) % Size;
      while (slot[h]) h = (h + 1) % Size;
      slot[h] = static_cast<uint8_t>(code);
    }
  }
  uint8_t Find(std::string_view upper) const {
    if (upper.size() < 2 || upper.size() > 14) return TokIdent;
    for (unsigned h = Hash(upper) % Size; slot[h]; h = (h + 1) % Size) {
      std::string_view w = KeywordTable[slot[h]];
      if (w.size() == upper.size() && w[1] == upper[1] && w == upper) return slot[h];
    }
    return TokIdent;
  }
};
const KeywordHash Keywords;

// Operator lookup, built from the operator entries of KeywordTable: codes of
// the one-character operators and of the two-character ones (":=", ".."),
// and "(." and ".)", which stand for "[" and "]".
struct OperatorTable {
  uint8_t one[256] = {};
  struct Pair { char first, second; uint8_t code; };
  Pair pairs[12] = {};
  int pairCount = 0;
  constexpr OperatorTable() {
    pairs[pairCount++] = Pair{'(', '.', TokLBracket};
    pairs[pairCount++] = Pair{'.', ')', TokRBracket};
    startsPair[static_cast<unsigned char>('(')] = true;
    startsPair[static_cast<unsigned char>('.')] = true;
    for (int code = 1; code < KeywordTableSize; ++code) {
      std::string_view w = KeywordTable[code];
      if (w.empty() || (w[0] >= 'A' && w[0] <= 'Z')) continue;
      if (w.size() == 1) one[static_cast<unsigned char>(w[0])] = static_cast<uint8_t>(code);
      else {
        pairs[pairCount++] = Pair{w[0], w[1], static_cast<uint8_t>(code)};
        startsPair[static_cast<unsigned char>(w[0])] = true;
      }
    }
  }
  bool startsPair[256] = {};
  uint8_t Two(char a, char b) const {
    if (!startsPair[static_cast<unsigned char>(a)]) return 0;
    for (int i = 0; i < pairCount; ++i)
      if (pairs[i].first == a && pairs[i].second == b) return pairs[i].code;
    return 0;
  }
};
constexpr OperatorTable Operators;

// TokenTextUpper := TokenText in upper case, reusing the string's storage.
inline void SetUpperText(ScannerState& s) {
  s.TokenTextUpper.assign(s.TokenText);
  for (char& ch : s.TokenTextUpper) ch = Upper(ch);
}

inline void AddChar(std::string& text, char ch) {
  if (text.size() < MaxTextLength) text.push_back(ch);
}
// For the text of a number: a number too long to keep does not convert.
inline void AddDigit(std::string& text, char ch, bool& bad) {
  if (text.size() < MaxTextLength) text.push_back(ch);
  else bad = true;
}

inline ConditionalState& Cond(Compiler& c) { return *c.Scanner.Cond; }

// A line comment after "//" or "--": up to the line end (which stays current,
// so that the asm line mode still sees it) or the end of the source.
void SkipLineComment(Compiler& c) {
  ScannerState& s = c.Scanner;
  const int32_t line = s.LineNumber;
  while (s.LineNumber == line && s.CurrentChar != EndMarker) NextChar(c);
}

// The token for the end of the source. The line number is put back on the
// file's last line when the file ends with a line end.
void SetEndOfInput(Compiler& c) {
  ScannerState& s = c.Scanner;
  s.CurrentToken = TokEndOfInput;
  s.TokenText.clear();
  s.TokenTextUpper.clear();
  s.TokenValue = 0;
  if (!s.EndLineFixed && s.FileDone && s.Pos >= s.Len) {
    s.EndLineFixed = true;
    if ((s.LastFileChar == 13 || s.LastFileChar == 10) && s.LineNumber > 1) --s.LineNumber;
  }
  s.TokenLine = s.LineNumber;
}

// The characters that may follow "^" in a control character: ? @ A..Z [ \ ] ^ _
// and the lower-case letters (^m is ^M).
inline bool IsControlCharLetter(char ch) { return (ch >= '?' && ch <= '_') || (ch >= 'a' && ch <= 'z'); }
inline char ControlChar(char ch) { return static_cast<char>(Upper(ch) ^ 64); }

// "^" starts a control character (^M is #13) where a character constant may
// stand; behind an identifier, ")", "]" or another "^" it follows a pointer.
// A letter with further identifier characters behind it is a pointer type
// (^Node).
inline bool CaretStartsChar(const ScannerState& s, uint8_t previous) {
  if (s.CurrentChar != '^' || s.AsmLineMode || !IsControlCharLetter(s.LookaheadChar)) return false;
  if (previous == TokIdent || previous == TokRParen || previous == TokRBracket || previous == TokCaret) return false;
  if (!IsIdentStart(s.LookaheadChar) || s.Pos > s.Len) return true;
  return !IsIdentChar(s.Pos < s.Len ? s.Buffer[s.Pos] : EndMarker);
}

// A string constant: quoted parts, "#" character codes and "^" control
// characters, written without blanks between them.
void ScanString(Compiler& c, bool& bad) {
  ScannerState& s = c.Scanner;
  std::string& text = s.TokenText;
  s.CaretLetter = 0;
  // A string type holds at most 255 characters: a longer constant is
  // refused rather than cut.
  size_t count = 0;
  auto add = [&](char ch) {
    ++count;
    AddChar(text, ch);
  };
  for (int part = 0;; ++part) {
    if (s.CurrentChar == '^' && IsControlCharLetter(s.LookaheadChar)) {
      const char letter = s.LookaheadChar;
      NextChar(c);
      NextChar(c);
      add(ControlChar(letter));
      s.TokenValue = static_cast<unsigned char>(ControlChar(letter));
      // ^T alone may also be read as a pointer type (TakeCaretAsPointer).
      s.CaretLetter = part == 0 && IsIdentStart(letter) ? letter : 0;
      continue;
    }
    if (s.CurrentChar == '\'' || s.CurrentChar == '#') s.CaretLetter = 0;
    if (s.CurrentChar == '\'') {
      NextChar(c);
      for (;;) {
        char ch = s.CurrentChar;
        if (ch == '\'') {
          if (s.LookaheadChar != '\'') break;
          NextChar(c);
        } else if (ch == 13 || ch == 10 || ch == EndMarker) {
          Error(c, "String exceeds line");  // at the line where the string starts
        }
        add(ch);
        NextChar(c);
      }
      NextChar(c);  // the closing quote
    } else if (s.CurrentChar == '#') {
      NextChar(c);
      std::string digits;
      while (IsHexNumberChar(s.CurrentChar)) {
        AddDigit(digits, s.CurrentChar, bad);
        NextChar(c);
      }
      int32_t v = 0;
      if (TextToInt32(digits, v)) {
        add(static_cast<char>(v & 0xFF));
        s.TokenValue = v & 0xFF;
      } else {
        bad = true;
      }
    } else {
      break;
    }
  }
  if (count > MaxTextLength) Error(c, "String constant too long");
  if (s.CaretLetter && text.size() != 1) s.CaretLetter = 0;
  s.CurrentToken = text.size() == 1 ? TokCharConst : TokStringConst;
}

// The window is Buffer[Pos-2], Buffer[Pos-1] while Pos >= 2. When the
// characters from the current one up to `end` and the two after `end` are
// all in the buffer and no progress line falls due on the way, moves the
// window to Buffer[end] as the same number of NextChar calls would and
// returns true; `lines` is the number of line ends passed over.
inline bool JumpWindow(ScannerState& s, size_t end, int32_t lines = 0) {
  size_t taken = end - (s.Pos - 2);
  if (end + 1 >= s.Len) return false;
  if (s.Progress.NextAt != 0 && s.Progress.CharsRead + static_cast<int64_t>(taken) >= s.Progress.NextAt)
    return false;
  const char* buf = s.Buffer.data();
  s.CurrentChar = buf[end];
  s.LookaheadChar = buf[end + 1];
  s.LineNumber += lines;
  if (buf[end] == 13 || (buf[end] == 10 && buf[end - 1] != 13)) ++s.LineNumber;
  s.Pos = end + 2;
  s.Progress.CharsRead += static_cast<int64_t>(taken);
  return true;
}

void ScanNumber(Compiler& c, bool& bad) {
  ScannerState& s = c.Scanner;
  std::string& text = s.TokenText;
  auto takeDigits = [&] {
    if (s.Pos >= 2 && s.Pos <= s.Len && IsDigit(s.CurrentChar)) {
      // Fast path: the digits and the two characters after them are in the buffer.
      const char* buf = s.Buffer.data();
      size_t start = s.Pos - 2, end = start + 1;
      while (end < s.Len && IsDigit(buf[end])) ++end;
      if (JumpWindow(s, end)) {
        size_t n = end - start, room = MaxTextLength - std::min(text.size(), MaxTextLength);
        if (n > room) bad = true;
        text.append(buf + start, std::min(n, room));
        return;
      }
    }
    while (IsDigit(s.CurrentChar)) {
      AddDigit(text, s.CurrentChar, bad);
      NextChar(c);
    }
  };
  takeDigits();
  char ch = s.CurrentChar;
  // "1..9" is a range and "9.)" a bound before "]" written ".)".
  if ((ch == '.' || ch == 'E' || ch == 'e') && !(ch == '.' && (s.LookaheadChar == '.' || s.LookaheadChar == ')'))) {
    const bool fraction = ch == '.';
    if (fraction) {
      AddChar(text, ch);
      NextChar(c);
      takeDigits();
    }
    if (s.CurrentChar == 'E' || s.CurrentChar == 'e') {
      AddChar(text, s.CurrentChar);
      NextChar(c);
      if (s.CurrentChar == '+' || s.CurrentChar == '-') {
        AddChar(text, s.CurrentChar);
        NextChar(c);
        takeDigits();
      } else if (fraction) {
        takeDigits();
      } else {
        // The exponent's digits, or the further hexadecimal digits of a
        // number that starts like a real (1E5h, 0EFh).
        while (IsHexNumberChar(s.CurrentChar) && s.CurrentChar != '$') {
          AddDigit(text, s.CurrentChar, bad);
          NextChar(c);
        }
        if (s.CurrentChar == 'h' || s.CurrentChar == 'H') {
          std::string hex = "$0" + text;
          AddChar(text, s.CurrentChar);
          NextChar(c);
          s.CurrentToken = TokIntConst;
          if (!TextToInt32(hex, s.TokenValue)) bad = true;
          return;
        }
      }
    }
    s.CurrentToken = TokRealConst;
    if (!TextToReal(text, s.TokenReal)) bad = true;
    return;
  }
  s.CurrentToken = TokIntConst;
  if (TextToInt32(text, s.TokenValue)) return;
  // A decimal integer beyond the integer range is a real constant (the
  // parser takes -2147483648 as the integer it is).
  s.CurrentToken = TokRealConst;
  if (bad || !TextToReal(text, s.TokenReal)) bad = true;
}

}  // namespace

// ---- Starting a file -------------------------------------------------------

void OpenStringSource(Compiler& c, std::string_view name, std::string_view text) {
  ScannerState& s = c.Scanner;
  // A TextFile that is not open but carries the name the diagnostics show.
  s.SourceFile = std::make_unique<TextFile>();
  s.SourceFile->OpenRead("", std::string(name));
  s.Buffer.assign(text.begin(), text.end());
  s.Pos = 0;
  s.Len = s.Buffer.size();
  s.FileDone = true;
}

void StartProgress(Compiler& c, std::string_view name, int64_t fileSize) {
  ScanProgress& p = c.Scanner.Progress;
  p.Name = std::string(name);
  p.FileSize = fileSize < 0 ? 0 : fileSize;
  p.CharsRead = 0;
  p.Step = p.FileSize / 100 + 1;
  p.NextAt = p.Step;
}

void StartScanner(Compiler& c) {
  ScannerState& s = c.Scanner;
  if (s.SourceFile && s.SourceFile->IsOpen()) {
    s.Buffer.resize(ReadChunk);
    s.Len = 0;
    s.FileDone = false;
  }
  s.Pos = 0;
  s.LastFileChar = 0;
  s.EndLineFixed = false;
  s.InSkippedString = false;
  s.IncludePending = false;
  s.IncludeStack.clear();
  s.AsmLineMode = false;
  s.CurrentChar = s.LookaheadChar = 0;
  s.LineNumber = 1;
  NextChar(c);
  NextChar(c);
  NextToken(c);
}

// ---- Character layer -------------------------------------------------------

char ReadNextFileChar(Compiler& c) {
  ScannerState& s = c.Scanner;
  if (s.Pos >= s.Len) {
    if (s.Len > 0) s.LastFileChar = s.Buffer[s.Len - 1];
    if (s.FileDone || !s.SourceFile || !s.SourceFile->IsOpen()) {
      s.FileDone = true;
      return EndMarker;
    }
    if (s.Buffer.size() < ReadChunk) s.Buffer.resize(ReadChunk);
    s.Pos = 0;
    s.Len = s.SourceFile->Read(s.Buffer.data(), s.Buffer.size());
    if (s.Len == 0) {
      s.FileDone = true;
      return EndMarker;
    }
  }
  char ch = s.Buffer[s.Pos++];
  if (++s.Progress.CharsRead == s.Progress.NextAt) WriteProgressLine(c);
  return ch;
}

void WriteProgressLine(Compiler& c) {
  ScanProgress& p = c.Scanner.Progress;
  c.Out.Write(p.Name + "  " + std::to_string(p.CharsRead / p.Step) + "%\r");
  p.NextAt += p.Step;
}


void SkipBlanks(Compiler& c) {
  ScannerState& s = c.Scanner;
  const uint8_t mask = BlankMask(s);
  while (IsBlank(s.CurrentChar, mask)) {
    // A run of blanks is passed over at once, counting its line ends as
    // NextChar does (a CR, or an LF that does not follow a CR); a single
    // blank is one NextChar.
    if (IsBlank(s.LookaheadChar, mask) && s.Pos >= 2 && s.Pos <= s.Len) {
      const char* buf = s.Buffer.data();
      size_t end = s.Pos - 1;
      int32_t lines = 0;
      for (; end < s.Len && IsBlank(buf[end], mask); ++end)
        if (buf[end] == 13 || (buf[end] == 10 && buf[end - 1] != 13)) ++lines;
      if (JumpWindow(s, end, lines)) continue;
    }
    NextChar(c);
  }
}

void SkipComment(Compiler& c) {
  ScannerState& s = c.Scanner;
  const char closer = s.CommentCloser;
  // Nested comments (with {$C+}) are counted, not recursed into, so a source
  // of many openers cannot exhaust the stack.
  int64_t depth = 1;
  auto enter = [&] {
    NextChar(c);
    if (s.CurrentChar == '$') ProcessDirectives(c);
  };
  enter();
  for (;;) {
    char ch = s.CurrentChar;
    bool closed = false;
    if (ch == '}' && closer == '}') {
      closed = true;
    } else if (ch == '*' && s.LookaheadChar == closer) {
      NextChar(c);
      closed = true;
    } else if (c.Switches.NestedComments &&
               ((ch == '{' && closer == '}') || (ch == '(' && closer == ')' && s.LookaheadChar == '*') ||
                (ch == '/' && closer == '/' && s.LookaheadChar == '*'))) {
      if (ch != '{') NextChar(c);
      ++depth;
      enter();
      continue;
    } else if (ch == EndMarker) {
      return;  // a comment left open at the end of the file ends there
    }
    NextChar(c);
    if (closed && --depth == 0) return;
  }
}

// ---- Token layer -----------------------------------------------------------

namespace {

// A word (identifier or keyword) that starts at the current character, with
// the two characters after it, in the buffer: taken at once. False (nothing
// changed) when the window is not in the buffer that far.
inline bool TakeWordFromBuffer(ScannerState& s) {
  if (s.Pos < 2 || s.Pos > s.Len) return false;
  const char* buf = s.Buffer.data();
  size_t start = s.Pos - 2, end = start + 1;
  while (end < s.Len && IsIdentChar(buf[end])) ++end;
  size_t taken = end - start;
  size_t n = taken < MaxTextLength ? taken : MaxTextLength;
  if (!JumpWindow(s, end)) return false;
  s.TokenText.assign(buf + start, n);
  std::string& upper = s.TokenTextUpper;
  upper.resize(n);
  char* u = upper.data();
  for (size_t i = 0; i < n; ++i) u[i] = Upper(buf[start + i]);
  s.CurrentToken = Keywords.Find(upper);
  return true;
}

// An operator (or a character that is no token): the longest text that is
// an entry of the table (the entries have one or two characters). TokenText
// is empty.
void TakeOperator(Compiler& c) {
  ScannerState& s = c.Scanner;
  const char ch = s.CurrentChar;
  std::string& text = s.TokenText;
  text.push_back(ch);
  NextChar(c);
  uint8_t code = Operators.one[static_cast<unsigned char>(ch)];
  if (uint8_t two = Operators.Two(ch, s.CurrentChar)) {
    text.push_back(s.CurrentChar);
    NextChar(c);
    code = two;
  }
  s.CurrentToken = code;
  s.TokenTextUpper.assign(text);
}

// An operator character that does not open a comment here (ScanToken
// handles the openers: "{", "(*", "//", and "/*" and "--" when switched on).
inline bool IsPlainOperator(const Compiler& c, char ch, char la) {
  if (!Operators.one[static_cast<unsigned char>(ch)] || ch == '{') return false;
  if (ch == '(') return la != '*';
  if (ch == '/') return la != '/' && !(la == '*' && c.Switches.CStyleComments);
  if (ch == '-') return !(la == '-' && c.Switches.AdaComments);
  return true;
}

// Everything but the common cases of NextToken: directives, comments,
// skipped text, the end of input and every kind of token.
void ScanToken(Compiler& c);

void ReadToken(Compiler& c) {
  ScannerState& s = c.Scanner;
  s.PrevTokenLine = s.TokenLine;
  if (s.PendingCaretIdent) {
    // The identifier of a ^T read as a pointer type.
    s.PendingCaretIdent = false;
    s.TokenText.assign(1, s.CaretLetter);
    SetUpperText(s);
    s.CaretLetter = 0;
    s.TokenValue = 0;
    s.CurrentToken = TokIdent;
    return;
  }
  if (IsBlank(s.CurrentChar, BlankMask(s))) SkipBlanks(c);
  // The common cases outside skipped text: a word, or an operator that
  // opens no comment.
  if (!s.InSkippedString && !Cond(c).Skipping) {
    const char ch = s.CurrentChar;
    if (IsIdentStart(ch)) {
      s.TokenLine = s.LineNumber;
      s.TokenValue = 0;
      if (TakeWordFromBuffer(s)) return;
    } else if (IsPlainOperator(c, ch, s.LookaheadChar) && !CaretStartsChar(s, s.CurrentToken)) {
      s.TokenLine = s.LineNumber;
      s.TokenValue = 0;
      s.TokenText.clear();
      TakeOperator(c);
      return;
    }
  }
  ScanToken(c);
}

}  // namespace

void MixFingerprint(uint64_t& hash, std::string_view bytes) {
  for (unsigned char ch : bytes) hash = (hash ^ ch) * 0x100000001b3ULL;
  hash = (hash ^ 0xff) * 0x100000001b3ULL;  // ends the item
}

void NextToken(Compiler& c) {
  ReadToken(c);
  ScannerState& s = c.Scanner;
  if (s.Fingerprinting) {
    const char code = static_cast<char>(s.CurrentToken);
    MixFingerprint(s.Fingerprint, std::string_view(&code, 1));
    MixFingerprint(s.Fingerprint, s.TokenText);
    MixFingerprint(s.Fingerprint, std::to_string(s.TokenValue));
  }
}

namespace {

void ScanToken(Compiler& c) {
  ScannerState& s = c.Scanner;
  const uint8_t previous = s.CurrentToken;
  // Blanks have been skipped; they are skipped again after every comment,
  // directive or character of skipped text.
  for (;; SkipBlanks(c)) {
    const char ch = s.CurrentChar;
    if (ch == EndMarker) {
      if (CloseIncludeFile(c)) continue;
      SetEndOfInput(c);
      if (Cond(c).Skipping) Error(c, "$ENDIF directive missing");  // at the file's last line
      return;
    }
    bool look = true;
    if (s.InSkippedString) {
      // Inside a quoted string of discarded text: no comment brackets until
      // the closing quote, or until the line has ended.
      if (ch == '\'') {
        s.InSkippedString = false;
        look = false;
      } else if (s.LineNumber != s.SkippedStringLine) {
        s.InSkippedString = false;
      } else {
        look = false;
      }
    }
    if (look) {
      const char la = s.LookaheadChar;
      bool comment = false;
      if (ch == '{') {
        s.CommentCloser = '}';
        comment = true;
      } else if (ch == '(' && la == '*') {
        NextChar(c);
        s.CommentCloser = ')';
        comment = true;
      } else if (ch == '/' && la == '*' && c.Switches.CStyleComments) {
        NextChar(c);
        s.CommentCloser = '/';
        comment = true;
      } else if ((ch == '/' && la == '/') || (ch == '-' && la == '-' && c.Switches.AdaComments)) {
        SkipLineComment(c);
        continue;
      } else if (ch == '\'' && Cond(c).Skipping) {
        s.InSkippedString = true;
        s.SkippedStringLine = s.LineNumber;
      }
      if (comment) {
        SkipComment(c);
        if (s.IncludePending) OpenPendingInclude(c);
        continue;
      }
    }
    if (!Cond(c).Skipping) break;
    NextChar(c);
  }

  s.CurrentToken = TokNone;
  s.TokenLine = s.LineNumber;
  s.TokenText.clear();
  s.TokenValue = 0;
  bool bad = false;
  const char ch = s.CurrentChar;
  if (ch == '\'' || ch == '#' || CaretStartsChar(s, previous)) {
    ScanString(c, bad);
    SetUpperText(s);
  } else if (ch == '$') {
    std::string& text = s.TokenText;
    AddChar(text, ch);
    NextChar(c);
    while (IsHexNumberChar(s.CurrentChar)) {
      AddDigit(text, s.CurrentChar, bad);
      NextChar(c);
    }
    s.CurrentToken = TokIntConst;
    if (!TextToInt32(text, s.TokenValue)) bad = true;
    SetUpperText(s);
  } else if (IsDigit(ch)) {
    ScanNumber(c, bad);
    SetUpperText(s);
  } else if (IsIdentStart(ch)) {
    if (TakeWordFromBuffer(s)) return;
    std::string& text = s.TokenText;
    std::string& upper = s.TokenTextUpper;
    upper.clear();
    do {
      char cur = s.CurrentChar;
      if (text.size() < MaxTextLength) {
        text.push_back(cur);
        upper.push_back(Upper(cur));
      }
      NextChar(c);
    } while (IsIdentChar(s.CurrentChar));
    s.CurrentToken = Keywords.Find(upper);
  } else {
    TakeOperator(c);
  }
  if (bad) Error(c, "Invalid number");
}

}  // namespace

void Expect(Compiler& c, uint8_t code) {
  if (c.Scanner.CurrentToken != code) {
    if (code > TokIdent) Error(c, "Unknown token, compiler error!");
    Expected(c, KeywordTable[code]);
  }
  NextToken(c);
}

std::string ExpectIdent(Compiler& c) {
  if (c.Scanner.CurrentToken != TokIdent) Expected(c, "identifier");
  const std::string& upper = c.Scanner.TokenTextUpper;
  std::string name;
  name.reserve(upper.size() + 1);
  name += '_';
  name += upper;
  NextToken(c);
  return name;
}

std::string ExpectLabelName(Compiler& c) {
  if (c.Scanner.CurrentToken == TokIdent) return ExpectIdent(c);
  if (c.Scanner.CurrentToken == TokIntConst) {
    std::string name("_");
    name += std::to_string(TakeIntegerConstant(c));
    return name;
  }
  Expected(c, "identifier or integer constant");
}

int32_t TakeIntegerConstant(Compiler& c) {
  ScannerState& s = c.Scanner;
  int32_t value = s.TokenValue;
  // A decimal integer directly followed by A..F or H continues in hexadecimal:
  // its digits are read again as hexadecimal digits (0FFh, 12h).
  bool decimal = s.CurrentToken == TokIntConst && !s.TokenText.empty();
  for (char d : s.TokenText) decimal = decimal && IsDigit(d);
  char ch = Upper(s.CurrentChar);
  if (decimal && ((ch >= 'A' && ch <= 'F') || ch == 'H')) {
    std::string hex = "$" + s.TokenText;
    bool bad = false;
    while (IsHexNumberChar(s.CurrentChar)) {
      AddDigit(hex, s.CurrentChar, bad);
      NextChar(c);
    }
    if (s.CurrentChar == 'h' || s.CurrentChar == 'H') NextChar(c);
    int32_t v = 0;
    if (!bad && TextToInt32(hex, v)) value = v;  // a failed conversion keeps the value
  }
  NextToken(c);
  return value;
}

bool TakeCaretAsPointer(Compiler& c) {
  ScannerState& s = c.Scanner;
  if (s.CurrentToken != TokCharConst || !s.CaretLetter) return false;
  // ^A..^Z is a subrange: look past blanks for "..".
  size_t i = s.Pos >= 2 ? s.Pos - 2 : s.Len;
  while (i < s.Len && (s.Buffer[i] == ' ' || s.Buffer[i] == '\t')) ++i;
  if (i + 1 < s.Len && s.Buffer[i] == '.' && s.Buffer[i + 1] == '.') return false;
  s.CurrentToken = TokCaret;
  s.TokenText = "^";
  s.TokenTextUpper = "^";
  s.PendingCaretIdent = true;
  return true;
}

double TakeRealConstant(Compiler& c) {
  double value = c.Scanner.TokenReal;
  NextToken(c);
  return value;
}

// ---- Text helpers ----------------------------------------------------------

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& ch : r)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& ch : r)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  return r;
}

bool TextToInt32(std::string_view t, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i >= t.size()) return false;
  uint64_t v = 0;
  if (t[i] == '$') {
    if (++i >= t.size()) return false;
    for (; i < t.size(); ++i) {
      char ch = t[i];
      int d;
      if (ch >= '0' && ch <= '9') d = ch - '0';
      else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
      else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
      else return false;
      v = v * 16 + static_cast<uint64_t>(d);
      if (v > 0xFFFFFFFFull) return false;
    }
    // Up to eight hexadecimal digits give the 32-bit pattern ($FFFFFFFF = -1).
    uint32_t u = static_cast<uint32_t>(v);
    value = static_cast<int32_t>(negative ? 0u - u : u);
    return true;
  }
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) return false;
    v = v * 10 + static_cast<uint64_t>(t[i] - '0');
    if (v > 2147483648ull) return false;
  }
  if (!negative && v > 2147483647ull) return false;
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
  return true;
}

bool TextToReal(std::string_view t, double& value) {
  if (t.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (end != t.data() + t.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is no number.
    bool negativeExponent = t.find("e-") != std::string_view::npos || t.find("E-") != std::string_view::npos;
    if (!negativeExponent) return false;
    v = 0;
  } else if (ec != std::errc()) {
    return false;
  }
  value = v;
  return true;
}
