// Token codes of the scanner. The number of a keyword or operator is its index
// in KeywordTable; the codes are part of the compiler's fixed numbering.
#pragma once
#include <cstdint>
#include <string_view>

enum TokenCode : uint8_t {
  TokUnknown = 0,  // a character that starts no token ("!", "&", a lone "}")
  TokProgram = 1,
  TokVar = 2,
  TokConst = 3,
  TokType = 4,
  TokBegin = 5,
  TokWhile = 6,
  TokDownto = 7,
  TokDo = 8,
  TokRepeat = 9,
  TokUntil = 10,
  TokAsm = 11,
  TokEnd = 12,
  TokDot = 13,          // .
  TokComma = 14,        // ,
  TokPlus = 15,         // +
  TokMinus = 16,        // -
  TokStar = 17,         // *
  TokDiv = 18,
  TokMod = 19,
  TokAt = 20,           // @
  TokCaret = 21,        // ^
  TokShl = 22,
  TokShr = 23,
  TokSlash = 24,        // /
  TokLParen = 25,       // (
  TokRParen = 26,       // )
  TokSemicolon = 27,    // ;
  TokAssign = 28,       // :=
  TokEqual = 29,        // =
  TokGreater = 30,      // >
  TokLess = 31,         // <
  TokLessEqual = 32,    // <=
  TokGreaterEqual = 33, // >=
  TokNotEqual = 34,     // <>
  TokColon = 35,        // :
  TokIn = 36,
  TokIf = 37,
  TokThen = 38,
  TokElse = 39,
  TokFor = 40,
  TokTo = 41,
  TokSet = 42,
  TokProcedure = 43,
  TokFunction = 44,
  TokObject = 45,
  TokConstructor = 46,
  TokDestructor = 47,
  TokVirtual = 48,
  TokDynamic = 49,
  TokInherited = 50,
  TokLBracket = 51,     // [
  TokRBracket = 52,     // ]
  TokDotDot = 53,       // ..
  TokOf = 54,
  TokAnd = 55,
  TokOr = 56,
  TokXor = 57,
  TokNil = 58,
  TokNot = 59,
  TokArray = 60,
  TokRecord = 61,
  TokString = 62,       // the keyword STRING (string constants are TokStringConst)
  TokFile = 63,
  TokGoto = 64,
  TokCase = 65,
  TokWith = 66,
  TokUnit = 67,
  TokImplementation = 68,
  TokInterface = 69,
  TokUses = 70,
  TokBreak = 71,
  TokContinue = 72,
  TokExit = 73,
  TokLabel = 74,
  TokAbsolute = 75,
  TokNone = 76,         // no token
  TokStringConst = 77,  // string constant (length 0 or at least 2)
  TokIntConst = 78,     // integer constant
  TokCharConst = 79,    // string constant of exactly one character
  TokRealConst = 80,    // real constant
  TokIdent = 81,        // identifier
  // End of the source file. No parsing routine expects it, so a file that ends
  // in the middle of a construct stops with "... expected" at its last line.
  TokEndOfInput = 82,
};

constexpr int KeywordTableSize = 82;
// Entry n is the text of token code n; entries 0 and 76 to 81 are empty.
inline constexpr std::string_view KeywordTable[KeywordTableSize] = {
    "",         "PROGRAM",   "VAR",         "CONST",     "TYPE",      "BEGIN",
    "WHILE",    "DOWNTO",    "DO",          "REPEAT",    "UNTIL",     "ASM",
    "END",      ".",         ",",           "+",         "-",         "*",
    "DIV",      "MOD",       "@",           "^",         "SHL",       "SHR",
    "/",        "(",         ")",           ";",         ":=",        "=",
    ">",        "<",         "<=",          ">=",        "<>",        ":",
    "IN",       "IF",        "THEN",        "ELSE",      "FOR",       "TO",
    "SET",      "PROCEDURE", "FUNCTION",    "OBJECT",    "CONSTRUCTOR", "DESTRUCTOR",
    "VIRTUAL",  "DYNAMIC",   "INHERITED",   "[",         "]",         "..",
    "OF",       "AND",       "OR",          "XOR",       "NIL",       "NOT",
    "ARRAY",    "RECORD",    "STRING",      "FILE",      "GOTO",      "CASE",
    "WITH",     "UNIT",      "IMPLEMENTATION", "INTERFACE", "USES",   "BREAK",
    "CONTINUE", "EXIT",      "LABEL",       "ABSOLUTE",  "",          "",
    "",         "",          "",            "",
};
