// Random and mutated sources: the parser ends every one of them with a
// message or success; it never crashes, hangs or faults.
#include <gtest/gtest.h>

#include "common/stop.h"

#include <cstdint>
#include <string>
#include <vector>

#include "parser/parse_fixture.h"

namespace {

// Feeds the parser valid, damaged and random sources and checks the exit code of each run. The
// corpus holds one program and one unit that together use a wide range of constructs, so that
// small edits reach many parts of the parser. Mutate edits a copy of a corpus text, RandomTokens
// strings vocabulary words together, and ExpectControlledEnd parses the result. Both random tests
// draw from an Rng with a fixed seed, so a failing case comes up again on the next run.
const char* kCorpus[] = {
    "program demo(output);\n"
    "type integer = -2147483647..2147483647; char = #0..#255;\n"
    "  pnode = ^node; node = record key: integer; next: pnode end;\n"
    "  color = (red, green, blue); cset = set of 0..31;\n"
    "  shape = object x, y: integer; constructor Init(ax, ay: integer); procedure Draw; virtual; end;\n"
    "  circle = object(shape) r: integer; procedure Draw; virtual; function Area: integer; end;\n"
    "  fn = function(a: integer): integer;\n"
    "  v = record case tag: integer of 0: (i: integer); 1: (c: char; b: boolean) end;\n"
    "const limit = 10; name = 'kvr'; table: array[1..3] of integer = (1, 2, 3);\n"
    "  origin: record x, y: integer end = (x: 0; y: 0);\n"
    "label 99;\n"
    "var head: pnode; i, j: integer; s: string[20]; c: circle; f: fn; cs: cset; vv: v;\n"
    "constructor shape.Init(ax, ay: integer); begin x := ax; y := ay end;\n"
    "procedure shape.Draw; begin writeln(x, y) end;\n"
    "procedure circle.Draw; begin inherited Draw; writeln(r) end;\n"
    "function circle.Area: integer; begin Area := r * r * 3 end;\n"
    "function twice(a: integer): integer; begin twice := a + a end;\n"
    "procedure walk(p: pnode; var count: integer);\n"
    "  procedure step; begin count := count + 1; p := p^.next end;\n"
    "begin while p <> nil do step end;\n"
    "begin\n"
    "  f := twice; i := f(3); s := name + '!'; cs := [1, 3..5];\n"
    "  for i := 1 to limit do if i in cs then j := j + table[1] else begin j := j - 1; continue end;\n"
    "  case i of 1, 2: j := 0; 3..5: j := 1 else j := 2 end;\n"
    "  with origin do x := y;\n"
    "  repeat i := i - 1 until i = 0;\n"
    "  c.Init(1, 2); c.Draw; walk(head, i); new(head); dispose(head);\n"
    "  99: vv.c := 'a'; asm mov eax, 1 end;\n"
    "  if i > 0 then goto 99; exit\n"
    "end.\n",
    "unit lib;\ninterface\n"
    "type integer = -2147483647..2147483647; tp = procedure(x: integer);\n"
    "var counter: integer;\nprocedure bump(n: integer);\nfunction get: integer;\n"
    "implementation\nvar hidden: integer;\n"
    "procedure bump(n: integer); begin counter := counter + n end;\n"
    "function get: integer; begin get := counter end;\n"
    "procedure fast(a, b: integer); register; begin hidden := a xor b shl 2 end;\n"
    "procedure ext; external;\n"
    "function asmf: integer; assembler; asm mov eax, 2 end;\n"
    "begin counter := 0 end.\n",
};

// Words are picked uniformly by index, so adding or removing one changes the sources that the
// fixed seeds produce. Besides keywords there are names, operators, literals in several notations
// and a line break.
const char* kVocabulary[] = {
    "begin", "end", "if", "then", "else", "while", "do", "for", "to", "downto", "repeat", "until", "case",
    "of", "with", "goto", "label", "var", "const", "type", "procedure", "function", "object", "record",
    "array", "set", "file", "string", "inherited", "virtual", "constructor", "destructor", "asm", "nil",
    "not", "and", "or", "div", "mod", "in", "unit", "interface", "implementation", "uses", "program",
    "absolute", "external", "register", "forward", "x", "i", "p", "integer", "writeln", "new", ":=", ";",
    ":", ",", ".", "..", "(", ")", "[", "]", "^", "@", "+", "-", "*", "/", "=", "<>", "<", ">=", "1",
    "3.5", "'s'", "'str'", "$FF", "#65", "0FFh", "\n",
};

// A xorshift generator. The state must not start at zero, because shifts and xors of zero give
// zero again and each draw would be the same.
struct Rng {
  uint64_t s;
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s);
  }
  // Gives a value from 0 to n - 1. For n = 0 it returns 0 without a division by zero and without
  // advancing the state.
  size_t Below(size_t n) { return n ? Next() % n : 0; }
};

// Applies one to six edits to its own copy of the text, so the corpus stays intact. The loop also
// ends when an edit leaves the text empty, since no position could be chosen in it any more.
std::string Mutate(Rng& rng, std::string text) {
  int edits = 1 + static_cast<int>(rng.Below(6));
  for (int e = 0; e < edits && !text.empty(); ++e) {
    size_t at = rng.Below(text.size());
    switch (rng.Below(4)) {
      case 0:  // delete a stretch
        // A length that runs past the end is cut off there by erase, so at needs no further check.
        text.erase(at, 1 + rng.Below(30));
        break;
      case 1:  // insert a word of the language
        // The spaces keep the word a token of its own, though it may split the word it lands in:
        // "begin" can become "be  if  gin".
        text.insert(at, std::string(" ") + kVocabulary[rng.Below(std::size(kVocabulary))] + " ");
        break;
      case 2:  // duplicate a stretch
        // The stretch is copied out by substr before the insertion, so source and target may
        // overlap.
        text.insert(at, text.substr(rng.Below(text.size()), 1 + rng.Below(40)));
        break;
      default:  // truncate
        // Position 0 leaves an empty text, which ends the loop and is itself a useful input.
        text.resize(at);
        break;
    }
  }
  return text;
}

// Joins 0 to 119 words, so the result can be empty. The space after each word keeps neighbours
// such as ":" and "=" from merging into ":=".
std::string RandomTokens(Rng& rng) {
  std::string text;
  size_t n = rng.Below(120);
  for (size_t i = 0; i < n; ++i) {
    text += kVocabulary[rng.Below(std::size(kVocabulary))];
    text += ' ';
  }
  return text;
}

// Each source gets a new ParseRun, so no symbols or parser state carry over from the one before.
// The failure text includes the whole source, which is enough to replay the case.
void ExpectControlledEnd(const std::string& src) {
  ParseRun r;
  r.Parse(src);
  // 75: an error with a line; 1: an error without a position; 0: success.
  ASSERT_TRUE(r.code == 0 || r.code == ExitFatal || r.code == 75) << "exit code " << r.code << " for:\n" << src << "\n" << r.out;
}

TEST(ParserRobustness, CorpusParses) {
  for (const char* src : kCorpus) {
    ParseRun r;
    // A corpus text has to parse without an error, otherwise its mutations would mostly repeat
    // that same error. EXPECT lets the loop go on to the next text after a failure.
    EXPECT_EQ(r.Parse(src), 0) << r.out;
  }
}

TEST(ParserRobustness, MutatedSourcesEndInAMessage) {
  Rng rng{0x9E3779B97F4A7C15ull};
  for (int i = 0; i < 2500; ++i) {
    ExpectControlledEnd(Mutate(rng, kCorpus[rng.Below(std::size(kCorpus))]));
    // ASSERT_TRUE leaves only the helper it stands in, so the test has to ask for the failure
    // itself to stop at the first bad source.
    if (HasFatalFailure()) return;
  }
}

TEST(ParserRobustness, RandomTokenStreamsEndInAMessage) {
  Rng rng{12345};
  for (int i = 0; i < 1500; ++i) {
    // About half of the streams get a valid program heading, which takes the parser past its first
    // check and into declarations and statements.
    std::string prefix = rng.Below(2) ? "program p; " : "";
    ExpectControlledEnd(prefix + RandomTokens(rng));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
