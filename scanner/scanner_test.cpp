/*
 * Runs short Pascal sources through the scanner and compares the tokens, values, line numbers and
 * messages with expected ones. A test either scans a whole source with Scan and looks at the
 * collected tokens, or calls Start, which leaves the first token current, and then drives the
 * scanner through calls made inside Run. Both ways end in an exit code: 0 for success, 75 when an
 * error stopped the scanner, with the message in out. A ScanRun carries its own compiler state in
 * c, so switches, progress and line mode have to be set on it before the text they should affect
 * is read.
 */
#include "scanner/scanner.h"

#include <gtest/gtest.h>

#include "common/stop.h"

#include <algorithm>

#include "scanner/scan_fixture.h"

namespace {

// One row of the token table. The expected text lists "code:text" pairs parted by blanks, the code
// being a TokenCode number: "81:x 28::= 78:1" is the identifier x, then ":=", then the integer
// constant 1.
struct TokenCase {
  const char* source;
  const char* codes;  // ScanRun::Codes() of the whole source
};

TEST(Scanner, TokenTable) {
  // Several rows pin where one token ends and the next begins. In "1..5" the first dot must not
  // join the number, so 78:1 and 53:.. come out, while "7." with no second dot is the real
  // constant 80:7. in full.
  const TokenCase cases[] = {
      {"x:=1..5", "81:x 28::= 78:1 53:.. 78:5"},
      {"a[1..2]", "81:a 51:[ 78:1 53:.. 78:2 52:]"},
      // "(." and ".)" stand for the brackets, also behind a number.
      {"a(.1..2.) (.x.)", "81:a 51:(. 78:1 53:.. 78:2 52:.) 51:(. 81:x 52:.)"},
      {"f(.5) r.)", "81:f 51:(. 78:5 26:) 81:r 52:.)"},
      {"<= >= <> := .. : = < > ( ) ; , . + - * / ^ @", "32:<= 33:>= 34:<> 28::= 53:.. 35:: 29:= 31:< 30:> 25:( 26:) "
                                                       "27:; 14:, 13:. 15:+ 16:- 17:* 24:/ 21:^ 20:@"},
      {"<<>>=", "31:< 34:<> 33:>="},
      {"...", "53:.. 13:."},
      {"! & % } ?", "0:! 0:& 0:% 0:} 0:?"},
      {"begin Begin BEGIN bEgIn", "5:begin 5:Begin 5:BEGIN 5:bEgIn"},
      {"program unit interface implementation uses absolute label",
       "1:program 67:unit 69:interface 68:implementation 70:uses 81:absolute 74:label"},
      // Directives that are words only where they stand.
      {"virtual absolute", "81:virtual 81:absolute"},
      // Standard names, not reserved words: the statement parser decides.
      {"break continue exit Exit", "81:break 81:continue 81:exit 81:Exit"},
      {"div mod shl shr and or xor not in nil string file",
       "18:div 19:mod 22:shl 23:shr 55:and 56:or 57:xor 59:not 36:in 58:nil 62:string 63:file"},
      {"inline assembler external _x x_1 beginx end_", "81:inline 81:assembler 81:external 81:_x 81:x_1 81:beginx 81:end_"},
      {"end.", "12:end 13:."},
      {"'It''s' 'a' '' ''''", "77:It's 79:a 77: 79:'"},
      {"#65#66 'a'#13#10'b' #$41", "77:AB 77:a\r\nb 79:A"},
      {"'a' #66", "79:a 79:B"},
      {"$FF $0 12 0", "78:$FF 78:$0 78:12 78:0"},
      {"1.5 1e3 2.5E-3 7.", "80:1.5 80:1e3 80:2.5E-3 80:7."},
      {"1..2.", "78:1 53:.. 80:2."},
      // An exponent takes one sign, "+" or "-", right behind the "E".
      {"1.5E+2 123E+2 1e-3 1E5 2.5e+10", "80:1.5E+2 80:123E+2 80:1e-3 80:1E5 80:2.5e+10"},
      {"1e3-2 1.5e+2+3", "80:1e3 16:- 78:2 80:1.5e+2 15:+ 78:3"},
      // ^ and a character is a control character where a constant may
      // stand, also as a part of a string; behind a name, ")", "]" or "^" it
      // follows a pointer, and before a longer name it makes a pointer type.
      {"c := ^M;", "81:c 28::= 79:\r 27:;"},
      {"'abc'^M^J'def' #13^j ^[^G", "77:abc\r\ndef 77:\r\n 77:\x1B\a"},
      {"p^ p^^ a[1]^ f(x)^.y", "81:p 21:^ 81:p 21:^ 21:^ 81:a 51:[ 78:1 52:] 21:^ 81:f 25:( 81:x 26:) 21:^ 13:. 81:y"},
      {"= ^Node; = ^T;", "29:= 21:^ 81:Node 27:; 29:= 79:\x14 27:;"},
      {"^ ^1", "21:^ 21:^ 78:1"},
      // Comments of every kind.
      {"a { b } c", "81:a 81:c"},
      {"a (* b *) c", "81:a 81:c"},
      {"a { b *} c", "81:a 81:c"},
      {"a (* } *) c", "81:a 81:c"},
      {"a (*) b *) c", "81:a 81:c"},
      {"a { b { c } d }", "81:a 81:d 0:}"},
      {"a /* b */ c", "81:a 24:/ 17:* 81:b 17:* 24:/ 81:c"},
      {"a // b } c\r\nd", "81:a 81:d"},
      {"a // b\nd", "81:a 81:d"},
      {"a--b\r\nc", "81:a 81:c"},
      {"a - -b", "81:a 16:- 16:- 81:b"},
      {"a { open", "81:a"},
      {"a (* open *", "81:a"},
      {"", ""},
      {"   \r\n\t  ", ""},
      {"x\x1Ay", "81:x"},  // a Ctrl-Z ends the text
  };
  for (const auto& tc : cases) {
    // A fresh ScanRun for each row keeps line numbers and output of one source out of the next.
    ScanRun r;
    EXPECT_TRUE(r.Scan(tc.source)) << tc.source << "\n" << r.out;
    EXPECT_EQ(r.Codes(), tc.codes) << tc.source;
  }
}

TEST(Scanner, SwitchesChangeComments) {
  struct Case {
    bool nested, cstyle, ada;
    const char* source;
    const char* codes;
  } cases[] = {
      {true, false, true, "a { b { c } d } e", "81:a 81:e"},
      {true, false, true, "a { b {c}} e", "81:a 81:e"},
      {true, false, true, "a (* b (* c *) d *) e", "81:a 81:e"},
      {true, true, true, "a /* b /* c */ d */ e", "81:a 81:e"},
      {false, true, true, "a /* b /* c */ d */ e", "81:a 81:d 17:* 24:/ 81:e"},
      {true, false, true, "a { b (* c } e", "81:a 81:e"},
      {false, false, false, "a--b", "81:a 16:- 16:- 81:b"},
      {false, false, false, "a//b\r\nc", "81:a 81:c"},
  };
  for (const auto& tc : cases) {
    ScanRun r;
    r.c.Switches.NestedComments = tc.nested;
    r.c.Switches.CStyleComments = tc.cstyle;
    r.c.Switches.AdaComments = tc.ada;
    EXPECT_TRUE(r.Scan(tc.source)) << tc.source << "\n" << r.out;
    EXPECT_EQ(r.Codes(), tc.codes) << tc.source;
  }
}

TEST(Scanner, ValuesOfConstants) {
  struct IntCase {
    const char* source;
    // Hexadecimal constants fill all 32 bits, so $FFFFFFFF is -1 and $80000000 is INT32_MIN. A
    // trailing "h" decides between two readings: "1E5h" is the integer 0x1E5, but "1E5" is the
    // real 100000.
    int32_t value;
  } ints[] = {{"$FF", 255},        {"$ff", 255},         {"2147483647", 2147483647}, {"$7FFFFFFF", 2147483647},
              {"$FFFFFFFF", -1},   {"$80000000", INT32_MIN}, {"$000000001", 1},     {"0", 0},
              {"007", 7},          {"1E5h", 0x1E5},      {"1e2H", 0x1E2}, {"0EFh", 0xEF}};
  for (const auto& tc : ints) {
    ScanRun s;
    // Start has to succeed before the token fields mean anything, hence ASSERT rather than EXPECT.
    ASSERT_EQ(s.Start(tc.source), 0) << tc.source << s.out;
    EXPECT_EQ(s.c.Scanner.CurrentToken, TokIntConst) << tc.source;
    EXPECT_EQ(s.c.Scanner.TokenValue, tc.value) << tc.source;
  }
  struct RealCase {
    const char* source;
    // A real too small to represent becomes 0 (1e-400), whereas one too large (1e999) is refused
    // in the next test. Decimal integers above 2147483647 turn into real constants instead of
    // failing.
    double value;
  } reals[] = {{"1.5", 1.5}, {"1e3", 1000}, {"1E-3", 0.001}, {"2.5e-2", 0.025}, {"3.", 3}, {"1e-400", 0},
               {"1.5E+2", 150}, {"123E+2", 12300}, {"2.5E-10", 2.5e-10}, {"1E5", 1e5}, {"7e0", 7},
               // Integers beyond the integer range.
               {"2147483648", 2147483648.0}, {"4294967296", 4294967296.0}, {"99999999999999999999999", 1e23}};
  for (const auto& tc : reals) {
    ScanRun s;
    ASSERT_EQ(s.Start(tc.source), 0) << tc.source << s.out;
    EXPECT_EQ(s.c.Scanner.CurrentToken, TokRealConst) << tc.source;
    // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place, so the conversion
    // need not match the literal bit for bit.
    EXPECT_DOUBLE_EQ(s.c.Scanner.TokenReal, tc.value) << tc.source;
  }
  ScanRun s;
  ASSERT_EQ(s.Start("#65#66 x"), 0);
  EXPECT_EQ(s.c.Scanner.TokenValue, 66);  // the code of the last "#" character
  EXPECT_EQ(s.c.Scanner.TokenTextUpper, "AB");
  ScanRun w;
  ASSERT_EQ(w.Start("#1000"), 0);  // the low 8 bits of the code
  // 1000 is 3 * 256 + 232, so the string is the single byte 232.
  EXPECT_EQ(w.c.Scanner.TokenText, std::string(1, static_cast<char>(1000 & 0xFF)));
}

TEST(Scanner, NumbersThatDoNotConvertStop) {
  // Here "$100000000" fails because its value needs 33 bits; the longer-looking "$000000001" is
  // accepted above. The row of zeros, one literal joined from four pieces, fails although its
  // value is 0, so the length of a decimal number matters too.
  const char* bad[] = {"$100000000", "$", "$$1", "#", "#A",
                       "#99999999999", "1e999", "0000000000000000000000000000000000000000000000000000000000000000"
                       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                       "00000000000000000000000000001", "1e", "1e+", "1.5e", "1e--3", "x := 3 + $G"};
  for (const char* source : bad) {
    ScanRun r;
    EXPECT_FALSE(r.Scan(source)) << source;
    EXPECT_EQ(r.exitCode, 75) << source;
    // The whole output is compared, so the message must appear once and nothing may follow it.
    EXPECT_EQ(r.out, "\nTEST.PAS (Line: 1) - Error: Invalid number.\n") << source;
  }
  // The line is the number's, also when it ends its line.
  ScanRun r;
  EXPECT_FALSE(r.Scan("x :=\r\n  1e\r\n\r\n{ c }\r\ny"));
  EXPECT_EQ(r.out, "\nTEST.PAS (Line: 2) - Error: Invalid number.\n");
}

// Covers hexadecimal numbers without "$", which may begin with a digit and go on with letters. The
// "h" is optional in "0a]", giving 10, but a blank ends the number: "12 h" is 12 followed by an
// identifier. Nine hexadecimal F digits do not fit 32 bits and give 0 without stopping.
TEST(Scanner, TakeIntegerConstantReadsHexadecimalContinuation) {
  struct Case {
    const char* source;
    int32_t value;
    // The token that must be current afterwards, which shows that the whole number, its "h"
    // included, was consumed and nothing more.
    uint8_t next;
  } cases[] = {{"0FFh;", 255, TokSemicolon}, {"12h;", 18, TokSemicolon}, {"12;", 12, TokSemicolon},
               {"0ABCDh,", 0xABCD, TokComma}, {"12 h", 12, TokIdent}, {"0FFFFFFFFh", -1, TokEndOfInput},
               {"0FFFFFFFFFh;", 0, TokSemicolon}, {"$FF;", 255, TokSemicolon}, {"0a]", 10, TokRBracket}};
  for (const auto& tc : cases) {
    ScanRun r;
    int32_t v = 0;
    ASSERT_EQ(r.Run([&] {
      // The source must be open before StartScanner reads the first token, and that token must be
      // current when TakeIntegerConstant is called.
      OpenStringSource(r.c, "T.PAS", tc.source);
      StartScanner(r.c);
      v = TakeIntegerConstant(r.c);
    }), 0) << tc.source << r.out;
    EXPECT_EQ(v, tc.value) << tc.source;
    EXPECT_EQ(r.c.Scanner.CurrentToken, tc.next) << tc.source;
  }
}

TEST(Scanner, LineNumbersForEveryLineEnd) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    std::string src = std::string("a") + eol + "b" + eol + eol + "c { x" + eol + "y } d" + eol + "'s'";
    ScanRun r;
    ASSERT_TRUE(r.Scan(src)) << r.out;
    ASSERT_EQ(r.tokens.size(), 5u);
    EXPECT_EQ(r.tokens[0].Line, 1);
    EXPECT_EQ(r.tokens[1].Line, 2);
    EXPECT_EQ(r.tokens[2].Line, 4);
    EXPECT_EQ(r.tokens[3].Line, 5);
    EXPECT_EQ(r.tokens[4].Line, 6);
  }
}

// Words, blanks and digits are normally taken from the buffer in one step;
// a progress line due after every character forces the character-by-character
// path. Both must give the same tokens, texts, values and lines, whatever the
// mix of line ends.
TEST(Scanner, BufferFastPathsAgreeWithCharacterPath) {
  // Pieces are often joined without a blank, so they can form new tokens or broken numbers across
  // their borders; odd mixes such as "\n\r" and "\r\r\n" test the line counting.
  const char* pieces[] = {" ", "  ", "\t", "\r\n", "\n", "\r", "\n\r", "\r\r\n", "abc", "Begin",
                          "x1_y", "12", "007", "1.5", "1..2", "3E4", "12h", "0FFh", "$1F", ":=", "..",
                          "(", ")", "'s'", "{ c }", "(* d *)", "// e\n", ";", "+", "<>", "<="};
  // A fixed seed makes the same 200 sources on every run, so a failure can be repeated. The
  // unsigned arithmetic wraps by definition.
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so they are dropped.
    return seed >> 8;
  };
  for (int round = 0; round < 200; ++round) {
    std::string src;
    int count = 1 + static_cast<int>(next() % 60);
    for (int i = 0; i < count; ++i) {
      src += pieces[next() % std::size(pieces)];
      if (next() % 3 == 0) src += ' ';
    }
    // A final word behind the last line ends carries their count into a token's line.
    src += " z";
    ScanRun fast, slow;
    // The size 50 is not that of the source; it is chosen because 50 div 100 + 1 is 1. The call
    // must come before Scan.
    StartProgress(slow.c, "P.PAS", 50);  // Step 1: a progress line after every character
    bool okFast = fast.Scan(src);
    slow.Scan(src);
    // Progress lines end in CR, so what follows the last CR is the error message, if there is one.
    // Without a CR, npos + 1 wraps to 0 and the whole output is kept.
    std::string slowErrors = slow.out.substr(slow.out.find_last_of('\r') + 1);
    ASSERT_EQ(fast.exitCode, slow.exitCode) << src;
    EXPECT_EQ(fast.out, slowErrors) << src;
    // For a source that stops with an error, only the exit code and the message are compared.
    if (!okFast) continue;
    ASSERT_EQ(fast.tokens.size(), slow.tokens.size()) << src;
    for (size_t i = 0; i < fast.tokens.size(); ++i) {
      EXPECT_EQ(fast.tokens[i].Code, slow.tokens[i].Code) << src << " token " << i;
      EXPECT_EQ(fast.tokens[i].Text, slow.tokens[i].Text) << src << " token " << i;
      EXPECT_EQ(fast.tokens[i].Line, slow.tokens[i].Line) << src << " token " << i;
    }
    EXPECT_EQ(fast.c.Scanner.LineNumber, slow.c.Scanner.LineNumber) << src;
  }
}

TEST(Scanner, StringExceedsLine) {
  for (const char* src : {"x\r\n'abc\r\ndef'", "x\n'abc\ndef'", "x\n'abc"}) {
    ScanRun r;
    EXPECT_FALSE(r.Scan(src));
    EXPECT_EQ(r.exitCode, 75);
    EXPECT_EQ(r.out, "\nTEST.PAS (Line: 2) - Error: String exceeds line.\n") << src;
  }
}

// Identifiers are cut at 255 characters; a string constant of more than
// 255 characters (a string holds no more) stops with an error.
TEST(Scanner, LongTextsAreCutOrRefused) {
  std::string ident(300, 'q');
  std::string str(257, 's');
  // Putting quotes over the first and last of 257 characters leaves a value of 255, the longest
  // allowed.
  str.front() = str.back() = '\'';
  ScanRun r;
  ASSERT_TRUE(r.Scan(ident + " " + str + " z"));
  // Three tokens, not four: the 45 characters cut from the identifier are dropped and do not start
  // another one.
  ASSERT_EQ(r.tokens.size(), 3u);
  EXPECT_EQ(r.tokens[0].Text, std::string(255, 'q'));
  EXPECT_EQ(r.tokens[1].Text, std::string(255, 's'));
  EXPECT_EQ(r.tokens[2].Text, "z");
  ScanRun longer;
  EXPECT_FALSE(longer.Scan("\n'" + std::string(200, 's') + "'#13'" + std::string(55, 's') + "' z"));
  EXPECT_NE(longer.out.find("(Line: 2) - Error: String constant too long"), std::string::npos) << longer.out;
}

TEST(Scanner, ExpectAndIdentifierServices) {
  ScanRun r;
  std::string a, b, c;
  ASSERT_EQ(r.Run([&] {
    OpenStringSource(r.c, "T.PAS", "foo ; 12 bar : x");
    StartScanner(r.c);
    // ExpectIdent returns the internal name, "_" and upper case, and moves to the next token.
    // ExpectLabelName does the same and also accepts an integer, so label 12 becomes "_12".
    a = ExpectIdent(r.c);
    Expect(r.c, TokSemicolon);
    b = ExpectLabelName(r.c);
    c = ExpectLabelName(r.c);
    Expect(r.c, TokColon);
  }), 0) << r.out;
  EXPECT_EQ(a, "_FOO");
  EXPECT_EQ(b, "_12");
  EXPECT_EQ(c, "_BAR");
  EXPECT_EQ(r.c.Scanner.CurrentToken, TokIdent);

  struct ErrorCase {
    const char* source;
    void (*call)(Compiler&);
    // The text between the line prefix and the final full stop. Expect builds it from
    // KeywordTable: TokIdent has an empty entry, so only " expected" remains, and codes from 82
    // up, TokEndOfInput among them, lie outside the table and get a message of their own.
    const char* message;
  } errors[] = {
      {"x", [](Compiler& c) { Expect(c, TokSemicolon); }, "; expected"},
      {"x", [](Compiler& c) { Expect(c, TokEnd); }, "END expected"},
      {"x", [](Compiler& c) { Expect(c, TokAssign); }, ":= expected"},
      {";", [](Compiler& c) { Expect(c, TokIdent); }, " expected"},
      {"x", [](Compiler& c) { Expect(c, 90); }, "Unknown token, compiler error!"},
      {"x", [](Compiler& c) { Expect(c, TokEndOfInput); }, "Unknown token, compiler error!"},
      {"1", [](Compiler& c) { ExpectIdent(c); }, "identifier expected"},
      {";", [](Compiler& c) { ExpectLabelName(c); }, "identifier or integer constant expected"},
  };
  for (const auto& e : errors) {
    ScanRun s;
    ASSERT_EQ(s.Start(e.source), 0);
    // A second Run on the same ScanRun, after Start has made the first token current; the error
    // must come from the call itself.
    EXPECT_EQ(s.Run([&] { e.call(s.c); }), 75);
    EXPECT_EQ(s.out, std::string("\nTEST.PAS (Line: 1) - Error: ") + e.message + ".\n");
  }
}

// A file that ends in the middle of a construct: the end of input is a token
// that nothing expects, so waiting for END stops at the file's last line.
TEST(Scanner, EndOfInputStopsParsingAtLastLine) {
  for (const char* src : {"begin\r\n  x := 1;\r\n", "begin\n  x := 1;", "begin\n  x := 1;\n\n"}) {
    ScanRun r;
    ASSERT_EQ(r.Start(src), 0);
    int code = r.Run([&] {  // a statement list of assignments
      Expect(r.c, TokBegin);
      for (;;) {
        if (r.c.Scanner.CurrentToken == TokIdent) {
          NextToken(r.c);
          Expect(r.c, TokAssign);
          NextToken(r.c);
        }
        // At the end of input the token is neither an identifier nor a semicolon, so the loop ends
        // here and Expect reports the missing END.
        if (r.c.Scanner.CurrentToken != TokSemicolon) break;
        NextToken(r.c);
      }
      Expect(r.c, TokEnd);
    });
    EXPECT_EQ(code, 75) << src;
    int lastLine = std::string(src).ends_with("\n\n") ? 3 : 2;
    EXPECT_EQ(r.out, "\nTEST.PAS (Line: " + std::to_string(lastLine) + ") - Error: END expected.\n") << src;
  }
  // The end of input stays put when read again.
  ScanRun r;
  ASSERT_EQ(r.Start("x"), 0);
  NextToken(r.c);
  NextToken(r.c);
  EXPECT_EQ(r.c.Scanner.CurrentToken, TokEndOfInput);
  EXPECT_EQ(r.c.Scanner.LineNumber, 1);
}

TEST(Scanner, AsmLineModeMakesLineEndsTokens) {
  ScanRun r;
  ASSERT_EQ(r.Start("asm mov eax, 1 // c\r\n  nop\n\n end x\r\ny"), 0);
  ASSERT_EQ(r.c.Scanner.CurrentToken, TokAsm);
  // Switched on while ASM is still the current token, so that the next token is already read in
  // line mode.
  SetAsmLineMode(r.c, true);
  NextToken(r.c);
  std::string seen;
  // The source must contain END: the end of input is returned again and again, so this loop would
  // not finish without it.
  while (r.c.Scanner.CurrentToken != TokEnd) {
    seen += std::to_string(r.c.Scanner.CurrentToken) + ":" + r.c.Scanner.TokenText + "@" +
            std::to_string(r.c.Scanner.LineNumber) + " ";
    NextToken(r.c);
  }
  SetAsmLineMode(r.c, false);
  EXPECT_EQ(seen, "81:mov@1 81:eax@1 14:,@1 78:1@1 0:\r@2 0:\n@2 81:nop@3 0:\n@4 0:\n@4 ");
  NextToken(r.c);
  NextToken(r.c);
  EXPECT_EQ(r.c.Scanner.TokenText, "y");  // line ends are blanks again
}

TEST(Scanner, ProgressLineEveryStep) {
  // 250 characters: Step 3, so the figure reaches 83 before the driver's 100%.
  std::string src(249, ' ');
  // 250 characters with Step 250 div 100 + 1 = 3 give 250 div 3 = 83 progress lines, the first
  // after 3 characters. The figure counts steps and is not an exact percentage.
  src += 'x';
  ScanRun r;
  StartProgress(r.c, "P.PAS", static_cast<int64_t>(src.size()));
  r.Scan(src);
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.tokens.size(), 1u);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.substr(0, 10), "P.PAS  1%\r");
  EXPECT_TRUE(r.out.ends_with("P.PAS  83%\r")) << r.out.substr(r.out.size() - 30);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\r'), 83);
  // Under 100 characters the line shows the character count after every one.
  ScanRun small;
  StartProgress(small.c, "S.PAS", 3);
  small.Scan("a b");
  EXPECT_EQ(small.out, "S.PAS  1%\rS.PAS  2%\rS.PAS  3%\r");
}

TEST(Scanner, CaseHelpersChangeOnlyAsciiLetters) {
  // 0xE4 and 0xC4 are the small and capital form of one letter in Latin-1 and differ by 0x20 just
  // as "a" and "A" do; bytes above 127 must stay as they are.
  EXPECT_EQ(UpperCase("abz_AZ09\xE4"), "ABZ_AZ09\xE4");
  EXPECT_EQ(LowerCase("ABZ_az09\xC4"), "abz_az09\xC4");
}

TEST(Scanner, TextToInt32) {
  int32_t v = 0;
  EXPECT_TRUE(TextToInt32("-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
  EXPECT_TRUE(TextToInt32("+12", v));
  EXPECT_EQ(v, 12);
  // The sign comes before the "$", so "-$10" is -16.
  EXPECT_TRUE(TextToInt32("-$10", v));
  EXPECT_EQ(v, -16);
  // The whole text must be a number: blanks at either end, a sign or "$" alone, and trailing
  // letters are refused, as are values outside 32 bits such as -2147483649.
  for (const char* bad : {"", "-", "+", "$", "-2147483649", "12a", " 1", "1 ", "$1G", "$123456789"})
    EXPECT_FALSE(TextToInt32(bad, v)) << bad;
}

}  // namespace

namespace {

// CompileFile saves the scanner state around a unit compiled in the middle of
// its user; the outer file goes on where it stopped, at its own line.
TEST(Scanner, SavedStateResumesWhereItStopped) {
  ScanRun r;
  ASSERT_EQ(r.Start("uses u;\r\nbegin x end."), 0);
  NextToken(r.c);  // u
  ScannerState saved = std::move(r.c.Scanner);
  // Moving leaves plain fields such as LineNumber and CurrentToken at their old values, so a new
  // state is assigned before the unit is read. The conditional symbols are not reset by this,
  // since assignment keeps the shared record.
  r.c.Scanner = ScannerState();
  ASSERT_TRUE(r.Scan("unit u;\n\n\ninterface end."));
  EXPECT_EQ(r.c.Scanner.LineNumber, 4);
  r.c.Scanner = std::move(saved);
  EXPECT_EQ(r.c.Scanner.TokenText, "u");
  // Scan has put the unit's tokens in the list; they must go before the outer file's are
  // collected.
  r.tokens.clear();
  // Collecting begins with the current token, so the restored u comes first, followed by the rest
  // of the outer file.
  r.Collect(100);
  EXPECT_EQ(r.Codes(), "81:u 27:; 5:begin 81:x 12:end 13:.");
  EXPECT_EQ(r.tokens.back().Line, 2);
}

}  // namespace
