// Scanner state of the file being compiled. CompileFile saves and restores the
// whole record around the compilation of a unit in the middle of its user.
//
// Moving a ScannerState moves the per-file reading state (source file, buffer,
// character window, current token, include stack, progress counter). The
// conditional symbols and the conditional-compilation state belong to the whole
// run: they live in one shared record that a ScannerState never gives away, so
// whatever the driver does with moves or swaps, c.Scanner keeps seeing the
// symbols defined so far (a unit's {$DEFINE}s stay visible to later modules).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/stringlist.h"
#include "common/textfile.h"

// Run-wide conditional compilation: the defined symbols and the IFDEF nesting.
struct ConditionalState {
  ConditionalState() {
    AddString(ConditionalSymbols, "KVR");
    AddString(ConditionalSymbols, "KVRV050");
  }
  StringList ConditionalSymbols;  // upper case; "KVR", "KVRV050", the target's name, {$DEFINE}s
  int32_t IfDepth = 0;            // open IFDEF / IFNDEF / IFOPT
  bool Skipping = false;          // source text is being discarded
  int32_t SkipDepth = 0;          // IfDepth at which the discarding began
};

// Holds the one run-wide ConditionalState. Moving from it shares the record;
// moving into it keeps the record the target already has.
class SharedConditionals {
 public:
  SharedConditionals() : p_(std::make_shared<ConditionalState>()) {}
  SharedConditionals(const SharedConditionals&) = default;
  SharedConditionals(SharedConditionals&& o) noexcept : p_(o.p_) {}
  SharedConditionals& operator=(const SharedConditionals&) { return *this; }
  SharedConditionals& operator=(SharedConditionals&&) noexcept { return *this; }
  ConditionalState* operator->() const { return p_.get(); }
  ConditionalState& operator*() const { return *p_; }

 private:
  std::shared_ptr<ConditionalState> p_;
};

// Progress display of one file: CharsRead counts the characters read from the
// file; every Step characters the progress line "NAME  n%" is written.
struct ScanProgress {
  std::string Name;       // the name shown in the progress line
  int64_t FileSize = 0;
  int64_t CharsRead = 0;
  int64_t Step = 0;       // FileSize div 100 + 1; 0 = no progress display
  int64_t NextAt = 0;     // the next CharsRead at which the line is written (0 = never)
};

// One file of the include stack: the reading state of the including file while
// an included one is read.
struct IncludeFrame {
  std::unique_ptr<TextFile> SourceFile;
  std::vector<char> Buffer;
  size_t Pos = 0, Len = 0;
  bool FileDone = false;
  char CurrentChar = 0, LookaheadChar = 0, LastFileChar = 0;
  int32_t LineNumber = 1;
  int64_t CharsRead = 0, NextAt = 0;
};

struct ScannerState {
  std::unique_ptr<TextFile> SourceFile;  // the source being read
  char CurrentChar = 0;                  // 26 once the file is exhausted
  char LookaheadChar = 0;
  uint8_t CurrentToken = 0;
  int32_t LineNumber = 1;

  // Character reader: Buffer[Pos..Len) is what has been read from SourceFile
  // and not yet taken (an in-memory source holds its whole text here).
  std::vector<char> Buffer;
  size_t Pos = 0, Len = 0;
  bool FileDone = true;     // no more characters will come from SourceFile
  char LastFileChar = 0;    // the last character taken from the file
  bool EndLineFixed = false;  // LineNumber set to the file's last line at its end

  // Token layer.
  char CommentCloser = 0;
  std::string TokenText;       // the token as written (strings: their value)
  std::string TokenTextUpper;  // TokenText with a..z upper-cased
  int32_t TokenValue = 0;      // integer constants; last "#" code of a string
  double TokenReal = 0;        // real constants
  // The line of the current token's first character. LineNumber is the line of
  // CurrentChar, which is already past the token (a line counts from the
  // moment its line end becomes the current character).
  int32_t TokenLine = 1;
  // The line of the token before the current one: where an error about a
  // token that has just been taken (a name looked up after reading it) is.
  int32_t PrevTokenLine = 1;
  // A character constant written as ^ and a letter (^T): the letter, else 0.
  // TakeCaretAsPointer turns it into "^" followed by the identifier T.
  char CaretLetter = 0;
  bool PendingCaretIdent = false;
  bool InSkippedString = false;
  int32_t SkippedStringLine = 0;
  // Inline assembler line mode: only tab and space are blanks, and each line
  // end (CR or LF) is a token of its own (code 0, text "\r" or "\n").
  bool AsmLineMode = false;

  // Include files: an {$I name} directive leaves the name here; the scanner
  // opens it when the comment has been skipped.
  bool IncludePending = false;
  std::string IncludeName;
  int32_t IncludeLine = 0;  // the line of the directive, for its errors
  std::vector<IncludeFrame> IncludeStack;

  ScanProgress Progress;

  // While a unit's interface is read, every token is mixed into this hash
  // (its code, text and value): the interface's fingerprint.
  bool Fingerprinting = false;
  uint64_t Fingerprint = 0;

  // Run-wide: ConditionalSymbols, IfDepth, Skipping, SkipDepth.
  SharedConditionals Cond;
};
