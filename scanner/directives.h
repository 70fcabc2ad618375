// Compiler directives ({$...} comments) and conditional symbols.
#pragma once
#include <string>
#include <string_view>

struct Compiler;

// Resets the conditional symbols to the predefined "KVR" and "KVRV050" and the
// conditional-compilation state to "not skipping, depth 0". A fresh Compiler
// already starts in this state.
void InitConditionalSymbols(Compiler& c);
// Appends a conditional symbol (upper-cased), e.g. the selected target's name.
void DefineConditionalSymbol(Compiler& c, std::string_view name);
bool IsConditionalSymbol(Compiler& c, std::string_view name);

// Called by the scanner with CurrentChar on the "$" of a directive comment;
// returns with CurrentChar somewhere inside the comment.
void ProcessDirectives(Compiler& c);
// Skips blanks and line ends, then reads a name (letter or "_", then letters,
// digits and "_"); "compiler directive expected" when there is none.
void ReadDirectiveWord(Compiler& c, std::string& word, std::string& upper);

// Opens the include file named by the last {$I name} directive, if one is
// pending: its text is read in place of the directive. Called by the scanner.
void OpenPendingInclude(Compiler& c);
// At the end of an included file: back to the including one. False when the
// file that ended is the outermost one.
bool CloseIncludeFile(Compiler& c);
constexpr int MaxIncludeDepth = 16;
