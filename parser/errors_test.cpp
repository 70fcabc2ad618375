// Erroneous sources: each stops with its message at its line, exit code 75.
#include <gtest/gtest.h>

#include "parser/parse_fixture.h"

namespace {

// Runs small Pascal sources through the parser and checks how each one ends: exit code 75 with a
// given error text, or exit code 0. Most cases are rows of a table that one loop walks. The other
// tests build sources too long to write out by hand, or change a compiler switch first. A ParseRun
// is made for each source, anything special is set on it, Parse is called once, and only then are
// its code and out read. Failed checks don't end a test, so one run of the suite shows every row
// that went wrong.
struct ErrorCase {
  // The whole text handed to the parser. Where a row spreads it over several literals, C++ joins
  // them with nothing in between, so only a written \n starts a new source line. Adding or
  // removing a \n in front of the fault therefore changes the line number the row must expect.
  const char* src;
  // The text that stands between "Error: " and the closing full stop of the report. The test adds
  // that full stop itself, so it must not be written here. The comparison is case-sensitive:
  // "ordinal type expected" and "Ordinal type expected" are different messages and both occur in
  // the table. Names appear in upper case after an underscore, and a nested routine carries its
  // outer one, as in _P_Q for q inside p. The text isn't looked at when line is 0, so those rows
  // leave it empty.
  const char* message;
  int line;
};

const ErrorCase kErrors[] = {
    {"program p;\nbegin\n  x := 1\nend.", "Unknown identifier (_X)", 3},
    {"program p;\nbegin\n  )\nend.", "Error in expression", 3},
    {"var b: boolean;\nbegin\n  b\nend.", "Error in expression", 3},
    {"var b: boolean;\nbegin\n  b := \n", "Error in expression", 3},
    // A type name is no value: as an operand, negated or assigned.
    {"type c = (r, g);\nvar u: string;\nbegin\n  u := c + u\nend.", "Error in expression", 4},
    {"type c = (r, g);\nvar b: boolean;\nbegin\n  b := not c\nend.", "Error in expression", 4},
    {"type c = (r, g);\nvar u: string;\nbegin\n  u :=\n c\nend.", "Error in expression", 5},
    {"var b: boolean;\nbegin for b do ; end.", "assignment expected", 2},
    {"var b: boolean;\nbegin if b b := 1 end.", "THEN expected", 2},
    {"var b: boolean;\nbegin with b do ; end.", "Error in WITH expression", 2},
    {"label l;\nbegin\n l: l: end.", "Label already defined", 3},
    {"begin\n goto zz\nend.", "unknown label", 2},
    {"begin\n goto ;\nend.", "label identifier expected", 2},
    {"program p begin end.", "; expected", 1},
    {"begin end", ". expected", 1},
    {"begin end;", ". expected", 1},
    {"var b: boolean;\n", "BEGIN expected", 1},
    {"type p = ^t;\nbegin end.", "Undefined type in pointer definition (_T)", 1},
    {"type a = ^b;\n  b = record n: a end;\n  c = ^zz;\n  d = dword;\n\nvar x: a;",
     "Undefined type in pointer definition (_ZZ)", 3},
    {"type s = set of 0..300;", "Set base type out of range", 1},
    // An object type may name itself in its methods and pointers, not hold itself.
    {"type t = object\n  a: dword;\n  b: t;\nend;", "Invalid recursive type", 3},
    {"type t = object\n  b: array[1..2] of record x: t end;\nend;", "Invalid recursive type", 2},
    {"type t = object(t)\n  a: dword;\nend;", "Object type expected", 1},
    {"type a = array[1.5..2.5] of boolean;", "ordinal type expected", 1},
    {"type r = record end;", "Empty records not allowed", 1},
    {"type r = 5..1;", "Lower bound greater than upper bound", 1},
    {"type r = 'a'..1.5;", "Error in expression", 1},
    {"var x: boolean;\nvar y: x;", "type expected", 2},
    {"var x: boolean;\ntype s = string[x];", "ordinal constant expected", 2},
    {"type s = string[300];", "string too long", 1},
    {"var x: boolean;\ntype r = record case x of 1: () end;", "Ordinal type expected", 2},
    {"type r = record case 1 of 1: () end;", "field identifier expected", 1},
    {"type r = record case boolean of 1.5: () end;", "Ordinal constant expected", 1},
    {"var x: boolean absolute zz;", "Unknown identifier referenced", 1},
    {"var x: boolean absolute (1.5);", "Integer constant expected", 1},
    {"var x: boolean absolute 'a';", "Variable or memory address expected", 1},
    {"const r: record a: boolean end = (b: 1);", "Record field not found", 1},
    {"const d: double = 'x';", "floating point constant expected", 1},
    {"const f: text = 1;", "Invalid typed constant", 1},
    {"const d: array[1..2] of #0..#255 =\n 'abc';", "type mismatch", 2},
    {"var i: boolean;\nconst d: array[1..2] of #0..#255 = i;", "Error in expression", 2},
    {"type p = packed integer;", "ARRAY, RECORD, SET or FILE expected", 1},
    {"var a: array[1..2] of #0..#255;\nbegin\n a := 'abc'; a := 'ab'\nend.", "type mismatch", 3},
    {"type r = record a: dword end;\nvar x: r; s: string;\nbegin\n  x := s; s := x\nend.", "type mismatch", 4},
    {"var x: array[1..2] of dword; s: string;\nbegin\n  s := x; x := s\nend.", "type mismatch", 3},
    {"var x: array[1..2] of dword;\nbegin\n  x := 'ab'; x := 'a'\nend.", "type mismatch", 3},
    {"type r = record a: dword end;\nvar x: r; y: array[1..3] of r;\nbegin\n  y[1] := x; x := y[2]; x := y\nend.",
     "type mismatch", 4},
    {"type r = record a: dword end;\nvar x, y: r;\nbegin\n  if x = y then x.a := 1;\nend.", "type mismatch", 4},
    // A record or object parameter takes its own type (an object also a
    // descendant), whatever the size of the argument.
    {"type r = record a, b: dword end; s = record u, w: dword end;\nprocedure p(const x: r); begin end;\n"
     "var y: s;\nbegin\n  p(y)\nend.", "type mismatch", 5},
    {"type r = record a, b: dword end; s = record u, w: dword end;\nprocedure p(x: r); begin end;\n"
     "var y: s;\nbegin\n  p(y)\nend.", "type mismatch", 5},
    {"type r = record a, b: dword end;\nprocedure p(var x: r); begin end;\nvar y: array[1..2] of dword;\n"
     "begin\n  p(y)\nend.", "type mismatch", 5},
    {"type r = record a: dword end;\nprocedure p(const x: r); begin end;\nvar i: dword;\nbegin\n  p(i)\nend.",
     "type mismatch", 5},
    {"type r = record a: dword end;\nprocedure p(const x: r); begin end;\nbegin\n  p(5)\nend.", "type mismatch", 4},
    {"type o = object a: dword end; d = object(o) end;\nprocedure p(var x: o; const y: o); begin end;\n"
     "var z: d;\nbegin\n  p(z, z)\nend.", "", 0},
    {"type o = object a: dword end; d = object(o) end;\nprocedure p(var x: d); begin end;\n"
     "var z: o;\nbegin\n  p(z)\nend.", "type mismatch", 5},
    {"type r = record a: dword end; s = record a: dword end;\nprocedure p(const x: r); begin end;\n"
     "var y: s;\nbegin\n  p(r(y))\nend.", "", 0},
    {"var x, y: array[1..2] of dword;\nbegin\n  if x <> y then x[1] := 1;\nend.", "type mismatch", 3},
    {"type r = record a: dword end;\nvar x, y: r;\nbegin\n  x := x + y\nend.", "type mismatch", 4},
    {"type t = file of dword;\nvar f: file of t;", "Invalid file type", 2},
    {"type r = record a: dword end;\nvar x: r; i: dword;\nbegin\n  i := 2 *\n    x\nend.", "type mismatch", 5},
    {"var x, y: array[1..2] of dword;\nbegin\n  if x < y then x[1] := 1;\nend.", "type mismatch", 3},
    {"var x: array[1..2] of dword; i: dword;\nbegin\n  i := -x; i := x div 2\nend.", "type mismatch", 3},
    {"var f: text; i: dword;\nbegin\n  i := 1;\n  i := f + 1\nend.", "type mismatch", 4},
    {"var f: file of dword;\nbegin\n  if f = f then;\nend.", "type mismatch", 3},
    {"var f: text;\nbegin\n  if not f then;\nend.", "type mismatch", 3},
    // Files are not assigned, nor structures that hold one; nil is no number.
    {"var f, g: file of dword;\nbegin\n  f := g\nend.", "type mismatch", 3},
    {"var f, g: text;\nbegin\n  f := g\nend.", "type mismatch", 3},
    {"type r = record n: dword; f: array[1..2] of file end;\nvar x, y: r;\nbegin\n  x := y\nend.",
     "type mismatch", 4},
    {"var i: dword;\nbegin\n  i := nil\nend.", "type mismatch", 3},
    // A set holds 0..255 (the statements are checked where they are generated).
    {"const s = [1, 256];", "Constant out of range", 1},
    {"const s: set of 0..255 = [1,\n -3];", "Constant out of range", 2},
    {"var f: file;\nvar d: double;\nbegin\n  d := f / 2\nend.", "type mismatch", 4},
    {"var s, t: set of 0..7;\nbegin\n  if s < t then;\nend.", "Invalid set comparison", 3},
    // A CONST parameter, its elements and fields are not changed.
    {"procedure p(const n: dword);\nbegin\n  n := 2\nend;", "Variable expected", 3},
    {"type a = array[0..2] of dword;\nprocedure p(const x: a);\nbegin\n  x[1] := 2\nend;", "Variable expected", 4},
    {"type r = record f: dword end;\nprocedure p(const x: r);\nbegin\n  x.f := 2\nend;", "Variable expected", 4},
    {"procedure p(const x: array of dword);\nbegin\n  x[0] := 2\nend;", "Variable expected", 3},
    {"procedure p(const n: dword);\n procedure q;\n begin\n  n := 1\n end;\nbegin\nend;", "Variable expected", 4},
    {"type bs = set of 0..255;\nvar d: set of 0..9;\nprocedure p(var s: bs); begin end;\nbegin\n  p(d); p(d)\nend.",
     "type mismatch", 5},
    {"var s: set of 0..7;\nbegin\n include(s)\nend.", "Wrong number of parameters", 3},
    {"var r: double; i: dword;\nbegin\n i := high(r)\nend.", "Ordinal type expected", 3},
    {"type t = array[low(double)..3] of boolean;", "Ordinal type expected", 1},
    {"const s: 0..7 = 9;\nbegin end.", "", 0},
    {"const s: set of 0..7 = [1, 3..5];\nbegin end.", "", 0},
    {"var i: boolean;\nconst s: set of 0..7 = [i];", "Error in expression", 2},
    {"const s: set of 0..7 = 1;", "Error in expression", 1},
    {"const c = [1, 5..9];\nbegin end.", "", 0},
    {"var i: boolean;\nconst c = [i];", "Error in expression", 2},
    {"const c = boolean;", "Error in expression", 1},
    {"const c 5;", "= expected", 1},
    {"var x, x: boolean;", "Duplicate identifier (_X)", 1},
    {"procedure p; interrupt; begin end;", "Procedure directive 'INTERRUPT' not supported", 1},
    {"var i: dword;\nbegin\n  if typeof(i) = nil then\nend.", "Object type expected", 3},
    {"type r = record a: dword end;\nbegin\n  if typeof(r) = nil then\nend.", "Object type expected", 3},
    {"procedure p; far; near; begin end;\nbegin end.", "", 0},
    {"procedure p; far\nbegin end;", "; expected", 2},
    {"procedure p; foo; begin end;", "Unknown procedure directive", 1},
    {"procedure r(a, b, c, d: dword); register; begin end;", "Only three parameters allowed!", 1},
    {"type p = boolean;\nprocedure p; begin end;", "Duplicate identifier (_P)", 2},
    {"var p: boolean;\nprocedure p; begin end;", "Duplicate identifier", 2},
    {"procedure p; begin end;\nprocedure p; begin end;", "Duplicate identifier (_P)", 2},
    {"procedure zz.m; begin end;", "Object type expected", 1},
    {"type o = object a: boolean; end;\nprocedure o.m; begin end;", "Method identifier expected", 2},
    {"type o = object(boolean) end;", "Object type expected", 1},
    {"type o = object procedure m(a: boolean); procedure m(b: dword); end;\n"
     "procedure o.m(a: double); begin end;", "Method identifier expected", 2},
    {"type o = object procedure m(a: boolean);\n procedure m(b: boolean); end;", "Duplicate identifier (_M)", 2},
    {"type o = object ; end;", "Field or method declaration expected", 1},
    {"type o = object a: boolean; dynamic; end;", "Field or method declaration expected", 1},
    {"var b: boolean;\nbegin b[1] := 1 end.", "Invalid qualifier", 2},
    {"type r = record a: boolean end; var v: r;\nbegin v.b := 1 end.", "Field expected", 2},
    {"begin\n inherited foo\nend.", "INHERITED outside of a method", 2},
    {"type o = object procedure m; end;\nprocedure o.m; begin inherited m end;", "Object has no ancestor", 2},
    {"type a = object procedure x; end; b = object(a) procedure m; end;\n"
     "procedure a.x; begin end;\nprocedure b.m; begin inherited zz end;",
     "Unknown inherited method (_ZZ)", 3},
    // STRING is a type name: no value.
    {"var f: file;\nbegin f := string end.", "Error in expression", 2},
    {"var f: file;\nbegin f := string[ end.", "Error in expression", 2},
    // A character constant is no number; a character no real.
    {"var i: dword;\nbegin\n  i := 'a'\nend.", "type mismatch", 3},
    {"var d: double;\nbegin\n  d := 'a'\nend.", "type mismatch", 3},
    {"var d: double; c: #0..#255;\nbegin\n  d := c\nend.", "type mismatch", 3},
    // An integer constant outside the ordinal type it is stored into.
    {"type s = 1..10;\nvar x: s;\nbegin\n  x := 10;\n  x := 11\nend.", "Constant out of range", 5},
    {"var b: 0..255;\nbegin\n  b := -1\nend.", "Constant out of range", 3},
    {"var c: #0..#255;\nbegin\n  c := chr(255);\n  c := chr(256)\nend.", "Constant out of range", 4},
    {"procedure p(b: 0..255); begin end;\nbegin\n  p(255);\n  p(256)\nend.", "Constant out of range", 4},
    {"var b: 0..255; x: -128..127; i: dword;\nbegin\n  b := 255; x := -128; i := -1; b := 0\nend.", "", 0},
    // Text beside a number in an operation or a comparison.
    {"var s: string; i: dword;\nbegin\n  if s = 5 then i := 0\nend.", "type mismatch", 3},
    {"var s: string; i: dword;\nbegin\n  i := 1;\n  if i <> s then i := 0\nend.", "type mismatch", 4},
    {"var d: double; c: #0..#255;\nbegin\n  d := d + c\nend.", "type mismatch", 3},
    {"var d: double;\nbegin\n  if d = 'a' then d := 0\nend.", "type mismatch", 3},
    {"procedure p;\nbegin\n", "END expected", 2},
    {"procedure p;\nvar x: boolean;\n", "BEGIN expected", 2},
    {"unit u;\ninterface\nimplementation\n", "END expected", 3},
    {"unit u;\nimplementation end.", "INTERFACE expected", 2},
    {"unit u;\ninterface\nend.", "IMPLEMENTATION expected", 3},
    {"begin\n case 1 of 1: ; 2 end\nend.", ": expected", 2},
    {"begin\n while true do\nend.", "Unknown identifier (_TRUE)", 2},
    {"var b: boolean;\nbegin repeat b := 1\n", "UNTIL expected", 2},
    {"procedure q(x: boolean; x: boolean); begin end;", "Duplicate identifier (_X)", 1},
    // Object.Method names the method for Self, only in methods of Object
    // and its descendants.
    {"type a = object x: boolean; procedure m; end;\nprocedure a.m; begin end;\nbegin\n a.m\nend.",
     "Object variable expected", 4},
    {"type a = object x: boolean; procedure m; end;\nprocedure a.m; begin a.x := 1 end;",
     "Method identifier expected", 2},
    {"type a = object x: boolean; procedure m; end;\nprocedure a.m; begin a.zz end;", "Field expected", 2},
    // The number of arguments of routines, methods and procedural values.
    {"procedure p(a: dword); begin end;\nbegin\n  p(1, 2)\nend.", "Wrong number of parameters", 3},
    {"procedure p; begin end;\nbegin\n  p(1)\nend.", "Wrong number of parameters", 3},
    {"procedure p(a, b: dword); begin end;\nbegin\n  p(1)\nend.", "Wrong number of parameters", 3},
    {"procedure p(a, b: dword); begin end;\nbegin\n  p()\nend.", "Wrong number of parameters", 3},
    {"procedure p(a: dword); begin end;\nbegin\n  p;\nend.", "Wrong number of parameters", 3},
    {"function f(a: dword): dword; begin f := a end;\nvar x: dword;\nbegin\n  x := f(1, 2)\nend.",
     "Wrong number of parameters", 4},
    {"function f(a: dword): dword; begin f := a end;\nvar x: dword;\nbegin\n  x := f;\nend.",
     "Wrong number of parameters", 4},
    {"function f(a: dword): dword; begin f := a end;\nvar x: dword;\nbegin\n  x := f(f(1, 2))\nend.",
     "Wrong number of parameters", 4},
    {"type tp = procedure(a: dword);\nvar v: tp;\nbegin\n  v(1, 2)\nend.", "Wrong number of parameters", 4},
    {"type tp = procedure(a: dword);\nvar v: tp;\nbegin\n  v;\nend.", "Wrong number of parameters", 4},
    {"type tf = function(a: dword): dword;\nvar v: tf; x: dword;\nbegin\n  x := v;\nend.",
     "Wrong number of parameters", 4},
    {"type tp = procedure(a: dword); r = record f: tp end;\nvar x: r;\nbegin\n  x.f(1, 2)\nend.",
     "Wrong number of parameters", 4},
    {"type tp = procedure(a: dword);\nvar v: array[1..2] of tp;\nbegin\n  v[1]()\nend.",
     "Wrong number of parameters", 4},
    {"type o = object procedure m(a: dword); end;\nprocedure o.m(a: dword); begin end;\nvar x: o;\n"
     "begin\n  x.m(1, 2)\nend.", "Wrong number of parameters", 5},
    {"type o = object procedure m(a: dword); end;\nprocedure o.m(a: dword); begin end;\nvar x: o;\n"
     "begin\n  x.m;\nend.", "Wrong number of parameters", 5},
    {"type a = object procedure m(x: dword); end; b = object(a) procedure m(x: dword); end;\n"
     "procedure a.m(x: dword); begin end;\nprocedure b.m(x: dword); begin inherited m end;",
     "Wrong number of parameters", 3},
    {"type tp = procedure(a: dword);\nprocedure q(a: dword); begin end;\nprocedure r(p: tp); begin p(2) end;\n"
     "var v: tp; x: pointer;\nbegin\n  v := q;\n  v(1);\n  r(q);\n  r(v);\n  x := @q\nend.", "", 0},
    // Built-ins take their own numbers of arguments; a procedure gives no value.
    {"var i: dword;\nbegin\n  i := ord()\nend.", "Wrong number of parameters", 3},
    {"var i: dword;\nbegin\n  i := ord;\nend.", "Wrong number of parameters", 3},
    {"var i: dword;\nbegin\n  i := sizeof(i, i)\nend.", "Wrong number of parameters", 3},
    {"var p: ^char; s: string;\nbegin\n  s := p\nend.", "type mismatch", 3},
    {"var b: boolean;\nbegin\n  if b then\nend.", "", 0},
    {"var b: boolean;\nbegin\n  repeat until b;\n  while b do\nend.", "", 0},
    {"var b: boolean;\nbegin\n  repeat if b then end\nend.", "UNTIL expected", 3},
    {"var i: dword;\nbegin\n  inc(i, 1, 2)\nend.", "Wrong number of parameters", 3},
    {"begin\n  inc;\nend.", "Wrong number of parameters", 2},
    {"var p: pointer;\nbegin\n  new(p, p, p)\nend.", ") expected", 3},
    {"var p: pointer;\nbegin\n  if assigned() then\nend.", "Wrong number of parameters", 3},
    {"var i: dword;\nprocedure q; begin end;\nbegin\n  i := q\nend.", "Error in expression", 4},
    {"type tp = procedure;\nvar v: tp; i: dword;\nbegin\n  i := v\nend.", "Error in expression", 4},
    {"var i: dword; p: ^dword;\nbegin\n  inc(i);\n  dec(i, 2);\n  i := sizeof(i);\n  new(p);\n"
     "  if assigned(p) then writeln(ord(i), succ(i), pred(i));\n  writeln;\n  readln\nend.", "", 0},
    // Every heading gets its body.
    {"procedure p; forward;\nbegin\nend.", "Routine without body (_P)", 2},
    {"procedure p;\n  procedure q; forward;\nbegin end;\nbegin\nend.", "Routine without body (_P_Q)", 3},
    {"type o = object procedure m; procedure n; end;\nprocedure o.m; begin end;\nbegin\nend.",
     "Routine without body (_N)", 3},
    {"unit u;\ninterface\nprocedure p;\nimplementation\nend.", "Routine without body (_P)", 5},
    {"procedure p; forward;\nprocedure p; begin end;\n"
     "type o = object procedure m(a: dword); procedure m(b: boolean); end;\n"
     "procedure o.m(b: boolean); begin end;\nprocedure o.m(a: dword); begin end;\nbegin\nend.", "", 0},
    // Assignments between text, numbers and structures.
    {"var i: dword;\nbegin\n  i := 'abc'\nend.", "type mismatch", 3},
    {"var i: dword; s: string;\nbegin\n  s := i\nend.", "type mismatch", 3},
    {"var d: double; i: dword;\nbegin\n  i := d\nend.", "type mismatch", 3},
    {"type r = record a: dword end;\nvar x: r; i: dword;\nbegin\n  x := i\nend.", "type mismatch", 4},
    {"type r = record a: dword end;\nvar x: r; i: dword;\nbegin\n  i := x\nend.", "type mismatch", 4},
    {"type ch = #0..#255;\nvar s: string; c: ch; d: double; i: dword; a: array[1..3] of ch;\n"
     "begin\n  s := c;\n  s := 'x';\n  c := 'x';\n  d := i;\n  i := ord(c);\n  a := 'abc'\nend.", "", 0},
    // A GOTO needs its label placed in the same body.
    {"label 1, 2;\nbegin\n  goto 1;\n  1: goto 2\nend.", "Label not defined (_2)", 4},
    {"procedure p;\nlabel 9;\nbegin\n  goto 9;\nend;\nbegin\nend.", "Label not defined (_P_9)", 4},
    {"label 1, 2;\nprocedure p;\nlabel 9;\nbegin\n  9: goto 9;\nend;\nbegin\n  goto 1;\n  1:\nend.", "", 0},
    // div, mod, shl, shr, and, or, xor and not take no reals (a statement
    // follows on the line: an operator's node takes the scanner's line, which
    // has moved on once the last token of a line is read).
    {"var r: double; i: dword;\nbegin\n  r := 5;\n  r := r div 2; i := 0\nend.", "type mismatch", 4},
    {"var r: double; i: dword;\nbegin\n  i := i mod r; i := 0\nend.", "type mismatch", 3},
    {"var r: double; i: dword;\nbegin\n  i := i and (r > 1.5)\nend.", "", 0},
    {"var r: double; i: dword;\nbegin\n  i := r shl 1; i := 0\nend.", "type mismatch", 3},
    {"var r: double; b: boolean;\nbegin\n  b := not r; b := true\nend.", "type mismatch", 3},
    {"var r: double; b: boolean;\nbegin\n  b := not (r > 1.0);\n  r := r - 1.5 * r\nend.", "", 0},
    // ^ follows pointers only, . records and objects only.
    {"var p: ^dword; i: dword;\nbegin\n  i := p^^\nend.", "Invalid qualifier", 3},
    {"var i: dword;\nbegin\n  i := i^\nend.", "Invalid qualifier", 3},
    {"const c = 5;\nvar i: dword;\nbegin\n  i := c^\nend.", "Invalid qualifier", 4},
    {"var i: dword;\nbegin\n  i := i.x\nend.", "Invalid qualifier", 3},
    {"type r = record a: dword end;\nvar x: ^r;\nbegin\n  x.a := 1\nend.", "Invalid qualifier", 4},
    {"type r = record a: dword end;\nvar x: r;\nbegin\n  x^.a := 1\nend.", "Invalid qualifier", 4},
    {"type tp = procedure;\nvar v: tp;\nbegin\n  v^\nend.", "Invalid qualifier", 4},
    {"type pr = ^r; r = record a: dword; n: pr end; pp = ^pr;\nvar x: pp; q: ^pointer; i: dword;\n"
     "begin\n  i := x^^.n^.a;\n  i := dword(q^^)\nend.", "", 0},
    // Assignments store into variables only.
    {"var i: dword;\nbegin\n  i + 1 := 2\nend.", "Variable expected", 3},
    {"begin\n  dword := 2\nend.", "Variable expected", 2},
    {"var p: pointer;\nbegin\n  @p := nil\nend.", "Variable expected", 3},
    {"function f: dword; begin f := 1 end;\nbegin\n  f := 2\nend.", "Variable expected", 3},
    {"procedure p; begin end;\nbegin\n  p := 2\nend.", "Variable expected", 3},
    {"const c = 1;\nbegin\n  for c := 1 to 2 do\nend.", "Variable expected", 3},
    {"function f: dword; begin f := 1 end;\nvar i: dword; p: ^dword;\n"
     "begin\n  dword(i) := f;\n  p^ := 1\nend.", "", 0},
    // Programs that once reached the assembler or the code generator.
    {"type t = object procedure p; end;\nprocedure t.p; begin end;\nprocedure t.p; begin end;\nbegin end.",
     "Duplicate identifier (_P)", 3},
    {"procedure q(p: ^dword); begin end;\nbegin end.", "Type identifier expected", 1},
    {"type pd = ^dword;\nprocedure q(p: pd; s: string; var f: file); begin end;\nbegin end.", "", 0},
    {"begin\n  case 'ab' of 'a': ; end\nend.", "Ordinal expected", 2},
    {"var r: double;\nbegin\n  case r of 1: ; end\nend.", "Ordinal expected", 3},
    {"type ch = #0..#255;\nvar c: ch; b: boolean;\nbegin\n  case c of 'a': ; end;\n  case b of 1 = 1: ; end\nend.", "", 0},
    {"var b: boolean;\nbegin\n  b := not 'abc'; b := true\nend.", "type mismatch", 3},
    {"var s: string; i: dword;\nbegin\n  i := s and 1; i := 0\nend.", "type mismatch", 3},
    {"var n: dword;\nbegin\n  n := n + writeln; n := 0\nend.", "Error in expression", 3},
    {"procedure p; begin end;\nvar n: dword;\nbegin\n  n := -p; n := 0\nend.", "Error in expression", 4},
    {"type pr = procedure(x: dword);\nvar f: pr;\nbegin\n  f('abc')\nend.", "type mismatch", 4},
    {"var s: set of 0..7; i: dword;\nbegin\n  s := 25;\n  i := 0\nend.", "type mismatch", 3},
    {"var s: set of 0..7; i: dword;\nbegin\n  i := s;\n  i := 0\nend.", "type mismatch", 3},
    {"var s: set of 0..7; i: dword;\nbegin\n  s := [];\n  s := s + [i]\nend.", "", 0},
    {"type pr = procedure(x: dword); fr = function(x: dword): dword;\nvar f: pr; g: fr; n: dword;\n"
     "begin\n  f(1);\n  n := g(2) + g(3)\nend.", "", 0},
    // The line of the token at fault, also when it ends its line and blank
    // lines or comments come before the next token.
    {"var a: dword;\nbegin\n  a := 1;\n  a := y\n\n\n{ c }\n\nend.", "Unknown identifier (_Y)", 4},
    {"var a: dword;\n  b: dword;\n  a: dword;\n\n{ c }\nbegin end.", "Duplicate identifier (_A)", 3},
    {"type r = record a: dword end;\nvar v: r;\nbegin\n  v.b\n\n  := 1\nend.", "Field expected", 4},
    {"var i: dword;\nbegin\n  i := 'abc'\n\n\nend.", "type mismatch", 3},
    {"procedure p(a: dword); begin end;\nbegin\n  p(1, 2)\n  { c }\nend.", "Wrong number of parameters", 3},
    {"var r: double;\nbegin\n  r := r div 2\n\nend.", "type mismatch", 3},
    {"var i: dword;\nbegin\n  i + 1\n  := 2\nend.", "Variable expected", 3},
    {"var b: boolean;\nbegin\n  b\n\n\nend.", "Error in expression", 3},
    {"begin\n goto zz\n\nend.", "unknown label", 2},
    {"const c = 1e\n\n;", "Invalid number", 1},
    {"const c = 'abc\n;", "String exceeds line", 1},
    {"type s = set of 0..300\n\n;", "Set base type out of range", 1},
    {"type t = 5..1\n;", "Lower bound greater than upper bound", 1},
    {"var x: boolean absolute zz\n\n;", "Unknown identifier referenced", 1},
    {"procedure p;\nbegin\n inherited foo\n\nend;", "INHERITED outside of a method", 3},
    // A pointer to characters is no string, and takes no string variable;
    // it moves by integers only (line 0: accepted).
    {"type ch = #0..#255; pc = ^ch;\nvar p, q: pc; s: string; i: dword; a: array[0..9] of ch;\n"
     "begin\n p := 'abc'; p := a; p := p + 1; p := 2 + p; p := p - i; i := p - q\nend.", "", 0},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc; s: string;\nbegin\n s := p\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc; s: string;\nbegin\n p := s\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc; s: string;\nbegin\n s := 'a' + p\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc; s: string;\nbegin\n s := s + p\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p, q: pc;\nbegin\n p := p + q\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc;\nbegin\n p := p + 1.5\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc;\nbegin\n p := p - 'a'\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc;\nbegin\n p := 1 - p\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc; b: boolean;\nbegin\n b := p = 'abc'\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nvar p: pc; s: string;\nbegin\n if s <> p then\nend.", "type mismatch", 4},
    {"type ch = #0..#255; pc = ^ch;\nprocedure f(x: pc); begin end;\nvar s: string;\nbegin\n f(s)\nend.",
     "type mismatch", 5},
    // Procedural values take routines and values of their own signature.
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "type t = function(a: dword): dword;\nfunction k: t;\nbegin\n k := fd; k := fr\nend;",
     "type mismatch", 9},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "type t = procedure(a: dword);\nvar v: t; w: procedure(b: dword);\nbegin\n v := pd; w := v; v := nil; v := @fr\nend.",
     "", 0},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "procedure q(procedure f(a: dword)); begin end;\nbegin\n q(pd)\nend.",
     "", 0},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "type t = function(a: dword): dword;\nvar v: t;\nbegin\n v := fr\nend.",
     "type mismatch", 9},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "type t = function(a: double): dword;\nprocedure q(f: t); begin end;\nbegin\n q(fd)\nend.",
     "type mismatch", 9},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "procedure q(procedure f(a: dword)); begin end;\nbegin\n q(pdd)\nend.",
     "type mismatch", 8},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "type t = procedure(var a: dword);\nvar v: t;\nbegin\n v := pd\nend.",
     "type mismatch", 9},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "type t = procedure(a: dword);\nvar v: t;\nbegin\n v := fd\nend.",
     "type mismatch", 9},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "type t = procedure(a: dword); u = procedure(var a: dword);\nvar v: t; w: u;\nbegin\n v := pd; w := v\nend.",
     "type mismatch", 9},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "type t = procedure(a: dword);\nconst k: t = pv;\nbegin\nend.",
     "type mismatch", 7},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "procedure q(procedure f); begin f(5) end;\nbegin\nend.",
     "Wrong number of parameters", 6},
    {"function fd(x: dword): dword; begin fd := x end;\nfunction fr(x: dword): double; begin fr := x end;\n" \
     "procedure pd(x: dword); begin end;\nprocedure pv(var x: dword); begin end;\nprocedure pdd(x, y: dword); begin end;\n"
     "procedure q(function f(a: dword): double); begin f(1.5) end;\nbegin\nend.",
     "type mismatch", 6},
};

TEST(ParserErrors, EachStopsWithItsMessageAndLine) {
  for (const ErrorCase& k : kErrors) {
    // Made inside the loop, so that every row starts with a new run. If it stood outside, the code
    // and output of an earlier row could satisfy or spoil the checks of a later one.
    ParseRun r;
    // The value returned by Parse is not needed here, because the checks below read the exit code
    // and the collected output from r.
    r.Parse(k.src);
    if (k.line == 0) {
      // The source and the parser's output are printed on failure, since all rows share this one
      // check and the macro's own text would not say which row failed or what was reported.
      EXPECT_EQ(r.code, 0) << k.src << r.out;
      continue;
    }
    std::string want = "TEST.PAS (Line: " + std::to_string(k.line) + ") - Error: " + k.message + ".";
    // The code is checked apart from the text, so a source that prints the right report but ends
    // with another code still fails. EXPECT rather than ASSERT lets the loop go on to the
    // remaining rows.
    EXPECT_EQ(r.code, 75) << k.src;
    // Searches the output instead of comparing all of it, so other text printed around the report
    // does no harm. The wanted and the actual text are both shown, which makes a wrong line number
    // easy to tell from a wrong message.
    EXPECT_NE(r.out.find(want), std::string::npos) << k.src << "\nwanted: " << want << "\ngot: " << r.out;
  }
}

// Tries the limits on recursion and expression size from both sides. Sources far beyond them must
// end with exit code 75, an ordinary compile error, and not by running out of stack. A long but
// reasonable source must still compile. Whoever changes a limit has to keep it between the sizes
// used here.
TEST(ParserErrors, DeepNestingStopsCleanly) {
  // The 5000 parentheses are opened and never closed. The depth limit has to stop the parser on
  // the way down, before it reaches the 1 and could miss a closing parenthesis.
  std::string deep = "var b: boolean;\nbegin b := " + std::string(5000, '(') + "1\nend.";
  ParseRun r;
  r.Parse(deep);
  // Exit code 75 alone would not prove that the depth limit acted, because a missing parenthesis
  // is a compile error as well. The message checked next settles it.
  EXPECT_EQ(r.code, 75);
  // Only the core of the message is searched for, without file name or line, so this test does not
  // fix where in the source the limit strikes.
  EXPECT_NE(r.out.find("Nesting too deep"), std::string::npos) << r.out;
  // A long operator chain is a deep tree too.
  std::string chain = "var x: dword;\nbegin x := 0";
  // Adds 100000 operators without a single parenthesis. Since + groups to the left, 0+x+x is
  // (0+x)+x, and each further +x puts one more level on top of the tree. Both operands are
  // numbers, so no type error can end the parse before the size limit does.
  for (int i = 0; i < 100000; ++i) chain += "+x";
  ParseRun t;
  // The end of the program is appended, so the source is complete and correct apart from its size.
  // Nothing but the limit gives the parser a reason to reject it.
  t.Parse(chain + "\nend.");
  EXPECT_EQ(t.code, 75);
  // This must be a different message from the one for parentheses, which shows that the operator
  // chain is caught by a check of its own. The failure text is cut to 200 characters to keep the
  // log readable.
  EXPECT_NE(t.out.find("Expression too complex"), std::string::npos) << t.out.substr(0, 200);
  // Long, but not pathological, chains and statement lists are fine.
  std::string sum = "var x: dword;\nbegin x := 0";
  // Sets the lower bound for the expression limit: 1900 operators must pass while the 100000 above
  // must not. Lowering the limit below this count makes the check on u fail.
  for (int i = 0; i < 1900; ++i) sum += "+x";
  // Closes the long assignment, so that the statements added next are separate ones and not part
  // of its expression.
  sum += ";\n";
  // These 20000 statements come after the long expression in the same body. They are far more than
  // the 1900 operators and more than the 5000 parentheses that were refused, so a limit must not
  // add up over a statement list: statements in sequence are not nested, and the size of one
  // expression must not count against the next.
  for (int i = 0; i < 20000; ++i) sum += "x := 1;\n";
  ParseRun u;
  // Parse returns the exit code, so the call can stand inside the check. No line break is needed
  // before "end." because the last statement already ends with one.
  EXPECT_EQ(u.Parse(sum + "end."), 0) << u.out.substr(0, 200);
  // Opens the outer block and follows it with 5000 blanks. Together with the blocks added below,
  // this makes a single source line of 23006 characters: 6 for the first begin and its blank, 5000
  // blanks, and 3000 times 6.
  std::string stmts = "begin " + std::string(5000, ' ');
  // Nests statements instead of expressions: with the outer one, 3001 blocks are open at the end
  // of the text and none is closed. This takes the parser down through its statement rules, a
  // different path from the parentheses above.
  for (int i = 0; i < 3000; ++i) stmts += "begin ";
  ParseRun s;
  s.Parse(stmts);
  // Only the exit code is checked. Whether the parser gives up because of the depth or because an
  // END is missing is left open; what matters is that it returns with a normal compile error after
  // going that deep.
  EXPECT_EQ(s.code, 75);
}

// Parses one source twice, with the switch off and with the fixture's own setting. As the text is
// the same both times, the different outcome can only come from the switch.
TEST(ParserErrors, UntypedParameterNeedsSwitchP) {
  ParseRun r;
  // Has to come before Parse, because the parameter list is judged while the source is being read.
  // Set afterwards, it would have no effect on this run.
  r.c->Switches.SwitchP = false;
  r.Parse("procedure p(var x); begin end;\nbegin end.");
  // With the switch off, a var parameter without a type is treated as one whose type was
  // forgotten. Only the message is checked here, neither the line nor the exit code.
  EXPECT_NE(r.out.find("type definition expected"), std::string::npos) << r.out;
  // A second run that leaves the switch as the fixture sets it. The test relies on the change made
  // through r not reaching this one, so the switches must stay separate for each ParseRun.
  ParseRun ok;
  // Acceptance shows that the fixture starts with untyped parameters allowed. If that starting
  // value changed, this check would fail although the parser still worked as before.
  EXPECT_EQ(ok.Parse("procedure p(var x); begin end;\nbegin end."), 0) << ok.out;
}

}  // namespace

namespace {

// A string constant holds at most 255 characters (a constant a unit exports,
// 127): a longer one stops the compilation instead of being cut.
TEST(ParserErrors, OverlongStringConstantsStop) {
  // Exactly at the limit. The two quotes belong to the source text only, so its 257 characters
  // stand for a constant of 255.
  const std::string quoted255 = "'" + std::string(255, 'x') + "'";
  // One character over the limit, made from three parts that Pascal joins into one constant: 128
  // x, then #65, which counts as one character, then 127 y, which gives 256. No part is too long
  // by itself, so the length has to be checked on the joined text and not on each quoted piece.
  const std::string quoted256 = "'" + std::string(128, 'x') + "'#65'" + std::string(127, 'y') + "'";
  ParseRun ok;
  // The longest permitted constant must pass. Together with the 256 characters tried next, this
  // pins the limit to the exact character, so a comparison that is off by one fails on one side or
  // the other.
  EXPECT_EQ(ok.Parse("var s: string;\nbegin\n  s := " + quoted255 + "\nend."), 0) << ok.out;
  ParseRun longer;
  // The assignment stands on the third line, after the var line and begin, and that is the line
  // the report must name.
  longer.Parse("var s: string;\nbegin\n  s := " + quoted256 + "\nend.");
  // Shows that the constant is an error that ends the compilation. A parser that shortened the
  // text to 255 characters and went on would return 0 here.
  EXPECT_EQ(longer.code, 75);
  // The searched text starts at the line number and leaves out the file name and the closing full
  // stop, so it holds the line and the message but not the exact ending of the report.
  EXPECT_NE(longer.out.find("(Line: 3) - Error: String constant too long"), std::string::npos) << longer.out;
  // A length of 200 lies between the two limits, 127 and 255. The same constant can therefore be
  // used for both cases below, and only the place of its declaration decides the outcome.
  const std::string quoted200 = "'" + std::string(200, 'z') + "'";
  ParseRun named;
  // Declared in a program, the constant is not exported and only the limit of 255 applies. It is
  // also assigned to a variable, so using it by name is covered as well as declaring it.
  EXPECT_EQ(named.Parse("const c = " + quoted200 + ";\nvar s: string;\nbegin\n  s := c\nend."), 0)
      << named.out;
  ParseRun exported;
  // The same declaration, now in the interface part of a unit, which is what exports it. The rest
  // of the unit is complete, so the length is the only thing left to object to.
  exported.Parse("unit u;\ninterface\nconst c = " + quoted200 + ";\nimplementation\nend.");
  EXPECT_EQ(exported.code, 75);
  EXPECT_NE(exported.out.find("(Line: 3) - Error: String constant too long"), std::string::npos) << exported.out;
}

}  // namespace
