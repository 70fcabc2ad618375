// Declarations, routines, objects and units: the symbols and pool items the
// parser enters.
#include <gtest/gtest.h>

#include "parser/parse_fixture.h"

namespace {

// Builds a complete program around the fragments under test: kPrelude comes after the heading and
// before decls, so decls can use what it declares, and body becomes the statements of the main
// block. Tests of units assemble their source by hand, because a unit needs INTERFACE and
// IMPLEMENTATION instead.
std::string Program(const std::string& decls, const std::string& body = "") {
  return std::string("program testprog;\n") + kPrelude + decls + "\nbegin\n" + body + "\nend.\n";
}

// Parses at construction, which suits tests that only look at the result. A test that installs a
// hook or changes a switch has to use ParseRun and call Parse itself, since both must be in place
// before parsing starts.
struct Parsed : ParseRun {
  explicit Parsed(const std::string& src) { Parse(src); }
};

// The pool items under a label, in pool order.
std::vector<const ConstEntry*> Items(Compiler& c, const std::string& label) {
  // The result holds pointers to the compiler's own pool entries, so it must not be used after the
  // Compiler is gone. An unknown label gives an empty vector, which is why callers that index
  // several items assert the size first.
  std::vector<const ConstEntry*> v;
  for (const ConstEntry* e = c.Symbols.Constants.First; e; e = e->Next)
    if (e->Label == label) v.push_back(e);
  return v;
}

TEST(RoutineParser, SignatureLabelsAndParameterOffsets) {
  Parsed r(Program("procedure P(a, b: integer; var c: string); begin end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  SymbolEntry* p = r.Find("_P");
  ASSERT_TRUE(p);
  // The label is the module prefix (empty for a program), then $ and the name, then $$ before the
  // first parameter type and $ before each further one. Parameters sharing one type in the heading
  // are still listed one by one, and VAR leaves no trace in the label.
  EXPECT_EQ(p->AsmName, "$_P$$INTEGER$INTEGER$STRING");
  EXPECT_EQ(p->ParamSize, 12);
  std::vector<int> offsets;
  std::vector<StorageClass> classes;
  for (SymbolEntry* e = p->ParamList->First; e; e = e->Next) {
    offsets.push_back(e->Offset);
    classes.push_back(e->StorageClass);
  }
  // The first parameter lies at offset 8 and each next one follows by the room of the one before:
  // 8, 8 + 4 = 12, 12 + 4 = 16. The VAR string takes just the 4 bytes of its address, hence a
  // ParamSize of 3 * 4 = 12.
  EXPECT_EQ(offsets, (std::vector<int>{8, 12, 16}));
  EXPECT_EQ(classes, (std::vector<StorageClass>{ClassValueParam, ClassValueParam, ClassVarParam}));

  // The same routine in a unit gets the unit's name as prefix and is public through its interface
  // heading. The full heading repeated in the implementation has to be matched with the first one,
  // so that just one body is recorded.
  Parsed u(std::string("unit u;\ninterface\n") + kPrelude +
           "procedure P(a, b: integer; var c: string);\nimplementation\n"
           "procedure P(a, b: integer; var c: string); begin end;\nend.\n");
  ASSERT_EQ(u.code, 0) << u.out;
  EXPECT_EQ(u.Find("_P")->AsmName, "U$_P$$INTEGER$INTEGER$STRING");
  EXPECT_EQ(u.Find("_P")->Flags & FlagPublic, FlagPublic);
  EXPECT_EQ(u.bodies.count("_P"), 1u);
}

TEST(RoutineParser, ValueParametersTakeTheirSize) {
  Parsed r(Program("type rec = record a, b: byte; c: word end;\n"
                   "procedure Q(x: rec; y: char; z: real; const w: rec); begin end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  std::vector<int> offsets;
  for (SymbolEntry* e = r.Find("_Q")->ParamList->First; e; e = e->Next) offsets.push_back(e->Offset);
  // The record is 1 + 1 + 2 = 4 bytes, so y starts at 8 + 4 = 12. The char is widened to 4 and
  // puts z at 16, and the 8-byte real puts w at 24. The sum is 4 + 4 + 8 + 4 = 20.
  EXPECT_EQ(offsets, (std::vector<int>{8, 12, 16, 24}));
  EXPECT_EQ(r.Find("_Q")->ParamSize, 20);
}

// Every value the caller passes as one 32-bit push takes 4 bytes, whatever
// its own size; strings, records, sets and reals keep the room the caller
// reserves for them.
TEST(RoutineParser, ValueParameterSteps) {
  // The step is the room that the parameter a takes, seen from where b lands. Structured values
  // are not rounded up to 4: rec3 takes 2 + 1 = 3 bytes, string[5] takes a length byte and 5
  // characters, and a set of 0..15 takes 16 bits, that is 2 bytes.
  struct Case {
    const char* type;
    int step;
  } cases[] = {
      {"boolean", 4}, {"colour", 4},     {"byte", 4},        {"char", 4},   {"word", 4},
      {"integer", 4}, {"procedure", 4},   {"real", 8},   {"single", 4},
      {"rec3", 3},    {"string[5]", 6},  {"set of 0..15", 2}, {"arr", 5},
  };
  for (const Case& k : cases) {
    Parsed r(Program(std::string("type colour = (red, green); rec3 = record a: word; b: byte end;\n"
                                 "  arr = array[1..5] of byte; single = 1.5e-45..3.4e38;\n"
                                 "procedure Q(a: ") +
                     k.type + "; b: integer); begin end;"));
    ASSERT_EQ(r.code, 0) << k.type << ": " << r.out;
    SymbolEntry* q = r.Find("_Q");
    ASSERT_TRUE(q);
    // For string[5] this puts b at 8 + 6 = 14 and makes ParamSize 6 + 4 = 10, so the parameter
    // after an odd-sized value may be unaligned.
    EXPECT_EQ(q->ParamList->Last->Offset, 8 + k.step) << k.type;
    EXPECT_EQ(q->ParamSize, k.step + 4) << k.type;
  }
}

TEST(RoutineParser, NestedRoutines) {
  ParseRun r;
  std::map<std::string, int> firstOffset;
  r.Parse(Program("procedure P(a: integer);\n"
                  "  var v: integer;\n"
                  "  procedure Q(b: integer); begin v := b end;\n"
                  "  procedure R; begin Q(2) end;\n"
                  "begin Q(a); R end;",
                  "P(1)"));
  ASSERT_EQ(r.code, 0) << r.out;
  // A nested routine is named through its enclosing one, _P_Q for Q inside P, which keeps it apart
  // from a Q declared elsewhere. R may call its sibling Q because Q was declared before it in the
  // same scope.
  EXPECT_EQ(r.bodies["_P"], "(block (call _P_Q _A) (call _P_R))");
  EXPECT_EQ(r.bodies["_P_R"], "(block (call _P_Q 2))");
  // v belongs to P, not to Q: the body of a nested routine sees the locals of the routine around
  // it, while b is Q's own parameter.
  EXPECT_EQ(r.bodies["_P_Q"], "(block (:= _V _B))");
  // Outside P the nested routines are unknown.
  ParseRun s;
  s.Parse(Program("procedure P; procedure Q; begin end; begin end;", "Q"));
  EXPECT_NE(s.out.find("Unknown identifier (_Q)"), std::string::npos) << s.out;
}


TEST(RoutineParser, FunctionResultsAndFrames) {
  Parsed r(Program("type arr = array[1..4] of integer;\n"
                   "function F: string; begin end;\n"
                   "function G: arr; begin end;\n"
                   "function H(x: integer): integer; var a, b: integer; c: byte; begin end;\n"
                   "type small = set of 0..63;\n"
                   "function S(x: integer): small; begin end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  // The two 4-byte parts are the integer x and the hidden address. Since the caller supplies the
  // room for the result, nothing is reserved in the frame. The string and array results of F and G
  // work the same way and have 4 bytes of parameters although they declare none.
  EXPECT_EQ(r.Find("_S")->ParamSize, 8) << "a set result comes back through a hidden address";
  EXPECT_EQ(r.Find("_S")->FrameSize, 0);
  EXPECT_EQ(r.Find("_F")->ParamSize, 4);
  EXPECT_EQ(r.Find("_F")->FrameSize, 0);
  EXPECT_EQ(r.Find("_G")->ParamSize, 4);
  EXPECT_EQ(r.Find("_H")->ParamSize, 4);
  // An integer result, unlike the structured ones, lives in the routine's own frame, so it counts
  // towards FrameSize and adds nothing to ParamSize. The byte c is given a full 4 bytes as a
  // local.
  EXPECT_EQ(r.Find("_H")->FrameSize, 4 + 12);  // result + three locals of 4 bytes each
}

TEST(RoutineParser, Directives) {
  Parsed r(Program("procedure R(a, b, c: integer); register; begin end;\n"
                   "procedure W(x: integer); win32api;\n"
                   "procedure E; external;\n"
                   "procedure N; external 'realname';\n"
                   "function A(x: integer): integer; assembler; asm end;\n"
                   "procedure I; inline; asm end;\n"
                   "procedure L; 'own_label'; begin end;\n"
                   "procedure Later(x: integer); forward;\n"
                   "procedure Later(x: integer); begin end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  SymbolEntry* reg = r.Find("_R");
  EXPECT_EQ(reg->ParamSize, 0);
  // RegParamSet has one bit for each register number used, here 17, 18 and 19, and the parameters
  // take these registers in declaration order. Nothing is passed on the stack, so ParamSize is 0.
  EXPECT_EQ(reg->RegParamSet, (1u << 17) | (1u << 18) | (1u << 19));
  std::vector<int> regs;
  for (SymbolEntry* e = reg->ParamList->First; e; e = e->Next) {
    regs.push_back(e->Register);
    EXPECT_EQ(e->StorageClass, ClassRegisterParam);
  }
  EXPECT_EQ(regs, (std::vector<int>{17, 18, 19}));
  // For WIN32API the label is the name followed by @ and the number of parameter bytes, 4 for the
  // one integer, in place of the usual list of types.
  EXPECT_EQ(r.Find("_W")->AsmName, "_W@4");
  // The whole flag word is compared here, not a single bit, so any further flag set on an imported
  // routine makes this fail.
  EXPECT_EQ(r.Find("_W")->Flags, FlagReferenced | FlagImported);
  EXPECT_EQ(r.Find("_E")->RoutineFlags & RoutineExternal, RoutineExternal);
  EXPECT_EQ(r.Find("_N")->RoutineFlags & RoutineExternal, RoutineExternal);  // declared external under its name
  EXPECT_EQ(r.Find("_N")->AsmName, "realname");
  // A body under a label of its own is public under it (other modules call
  // it through EXTERNAL 'own_label').
  EXPECT_EQ(r.Find("_L")->AsmName, "own_label");
  EXPECT_NE(r.Find("_L")->Flags & FlagPublic, 0);
  EXPECT_EQ(r.Find("_A")->RoutineFlags, RoutineAssembler);
  EXPECT_EQ(r.bodies["_A"], "asm");
  EXPECT_EQ(r.Find("_I")->RoutineFlags, RoutineInline);
  // An INLINE routine hands no body to the hook. The test uses count because indexing the map
  // would insert an empty entry for the missing key.
  EXPECT_EQ(r.bodies.count("_I"), 0u);
  // The forward heading leaves the entry marked as heading only. The later full declaration must
  // clear that mark on the same entry and supply its one body.
  EXPECT_EQ(r.Find("_LATER")->RoutineFlags & RoutineHeadingOnly, 0);
  EXPECT_EQ(r.bodies.count("_LATER"), 1u);
}

// The body of a forward or interface routine may name it alone: it takes
// the earlier heading's parameters and result, and no second entry is made.
TEST(RoutineParser, BodiesWithTheNameAlone) {
  // The bodies use a, s and x although their own headings do not mention them, so the parse can
  // succeed only if the earlier parameters are brought back into scope. P also calls F while F is
  // still just a heading.
  Parsed r(Program("procedure P(a: integer; var s: string); forward;\n"
                   "function F(x: integer): char; forward;\n"
                   "procedure P; begin s[a] := F(a) end;\n"
                   "function F; begin F := 'x' end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  // A null Overload shows that the short heading was joined to the waiting entry. Had it been
  // entered as a new routine, it would hang on this link with a signature without parameters.
  EXPECT_FALSE(r.Find("_P")->Overload);
  EXPECT_EQ(r.Find("_P")->AsmName, "$_P$$INTEGER$STRING");
  EXPECT_FALSE(r.Find("_F")->Overload);
  EXPECT_EQ(r.bodies.count("_P"), 1u);
  EXPECT_EQ(r.bodies.count("_F"), 1u);

  // The same rule for an interface function, a constructor and a method. Inside the methods the
  // names come from two places: a and k from the heading in the object type, x from the object's
  // fields.
  Parsed u(std::string("unit u;\ninterface\n") + kPrelude +
           "type o = object x: integer; constructor Init(a: integer); function Get(k: integer): integer; end;\n"
           "function G(a: integer): integer;\nimplementation\n"
           "function G; begin G := a end;\n"
           "constructor o.Init; begin x := a end;\n"
           "function o.Get; begin Get := x + k end;\nend.\n");
  ASSERT_EQ(u.code, 0) << u.out;
  EXPECT_FALSE(u.Find("_G")->Overload);
  EXPECT_EQ(u.bodies.count("_G"), 1u);

  // Without an earlier heading waiting for its body the short heading
  // declares a routine of its own, without parameters.
  Parsed d(Program("procedure P(a: integer); begin end;\nprocedure P; begin a := 1 end;"));
  // The first P already has its body, so the second heading cannot be a continuation of it. It
  // opens a parameterless P, in whose scope a does not exist.
  EXPECT_NE(d.out.find("Unknown identifier (_A)"), std::string::npos) << d.out;
}

TEST(RoutineParser, Overloads) {
  Parsed r(Program("procedure P(a: integer); begin end;\n"
                   "procedure P(a: char); begin end;",
                   "P(1); P('x')"));
  ASSERT_EQ(r.code, 0) << r.out;
  // Find returns the first routine declared under the name, and later ones hang on its Overload
  // link in order of declaration. The label with its parameter types is what tells them apart, so
  // it is also the key for FindOverload.
  SymbolEntry* p = r.Find("_P");
  ASSERT_TRUE(p->Overload);
  EXPECT_EQ(p->AsmName, "$_P$$INTEGER");
  EXPECT_EQ(p->Overload->AsmName, "$_P$$CHAR");
  EXPECT_EQ(FindOverload(p, "$_P$$CHAR"), p->Overload);
}

// An open array parameter takes 8 bytes in every class (the address, then
// the high bound); its type has no index type, and the signature names the
// element type, so that overloads by element type stay apart.
TEST(RoutineParser, OpenArrayParameters) {
  Parsed r(Program("procedure P(const a: array of integer; var b: array of char; c: array of real; d: integer);\n"
                   "begin d := High(a) + Low(b) + SizeOf(c) + Length(a) end;\n"
                   "procedure S(const a: array of integer); begin end;\n"
                   "procedure S(const a: array of char); begin end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  SymbolEntry* p = r.Find("_P");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->AsmName, "$_P$$ARRAYOFINTEGER$ARRAYOFCHAR$ARRAYOFREAL$INTEGER");
  // Three open arrays of 8 bytes and one integer of 4 give 28. CONST, VAR and value parameters
  // alike advance the offset by 8, and the element size plays no part: the array of real takes no
  // more room than the array of char.
  EXPECT_EQ(p->ParamSize, 28);
  std::vector<int> offsets;
  for (SymbolEntry* e = p->ParamList->First; e; e = e->Next) offsets.push_back(e->Offset);
  EXPECT_EQ(offsets, (std::vector<int>{8, 16, 24, 32}));
  SymbolEntry* a = p->ParamList->First;
  EXPECT_TRUE(IsOpenArray(a->TypeRef));
  // The upper limit of integer shows that ElementType is the declared element type itself.
  EXPECT_EQ(a->TypeRef->ElementType->High, 2147483647);
  EXPECT_FALSE(IsOpenArray(p->ParamList->Last->TypeRef));
  // High reads the hidden slot above the address, Low is 0, SizeOf and
  // Length follow from the high bound.
  ASSERT_TRUE(a->HighBound);
  // The high bound is an entry of its own, 4 bytes above the address at offset 8. It is a value
  // parameter even where the array is passed by address, so its slot holds the bound and not a
  // pointer to it.
  EXPECT_EQ(a->HighBound->Offset, 12);
  EXPECT_EQ(a->HighBound->StorageClass, ClassValueParam);
  // The bound counts from 0, so the number of elements is the bound plus 1. For an actual array of
  // three reals _C$HIGH is 2 and SizeOf gives (2 + 1) * 8 = 24. The constant 0 is Low(b), which
  // needs no access to the parameter.
  EXPECT_EQ(r.bodies["_P"], "(block (:= _D (+ (+ (+ _A$HIGH 0) (* (+ _C$HIGH 1) 8)) (+ _A$HIGH 1))))");

  SymbolEntry* s = r.Find("_S");
  ASSERT_TRUE(s && s->Overload);
  EXPECT_EQ(s->AsmName, "$_S$$ARRAYOFINTEGER");
  EXPECT_EQ(s->Overload->AsmName, "$_S$$ARRAYOFCHAR");
}

TEST(ObjectParser, LayoutVmtAndMethods) {
  ParseRun s;
  int inheritedFlag = -1;
  // The printed tree shows an inherited call as the same mcall as an ordinary one, so the mark has
  // to be read from the node. body->Left->Right is the first statement of the block, here the call
  // of Show.
  s.hook = [&](BodyKind, SymbolEntry* routine, TreeNode* body) {
    // (The call is a statement too, which has a flag of its own.)
    if (routine && routine->AsmName == "_CHILD$_SHOW$") inheritedFlag = body->Left->Right->Flag & 1;
  };
  s.Parse(Program("type base = object f: integer;\n"
                  "    constructor Init; procedure Show; virtual; function Get: integer; end;\n"
                  "  child = object(base) g: byte; procedure Show; virtual; end;\n"
                  "constructor base.Init; begin f := 0 end;\n"
                  "procedure base.Show; begin f := Get end;\n"
                  "function base.Get: integer; begin Get := f end;\n"
                  "procedure child.Show; begin inherited Show; g := f end;\n"
                  "var c: child; x: integer;",
                  "c.Init; c.Show; x := c.Get"));
  ASSERT_EQ(s.code, 0) << s.out;
  Compiler& c = *s.c;
  TypeEntry* base = s.Find("_BASE")->TypeRef;
  TypeEntry* child = s.Find("_CHILD")->TypeRef;
  // The size is the 4-byte integer plus 4 bytes for the VMT pointer. The descendant shares that
  // pointer and adds just its own byte, 8 + 1 = 9, without padding at the end.
  EXPECT_EQ(base->Size, 8);
  EXPECT_EQ(child->Size, 9);
  EXPECT_EQ(child->Ancestor, s.Find("_BASE"));
  SymbolEntry* show = FindInList(base->Fields, "_SHOW");
  SymbolEntry* get = FindInList(base->Fields, "_GET");
  // A slot is a byte offset into the table. Three 4-byte items come first, so the first method is
  // at 3 * 4 = 12 and the next at 16. Divided by 4, the slot is the index of the item: vmt[3] is
  // Show and vmt[4] is Get.
  EXPECT_EQ(show->VmtSlot, 12);
  EXPECT_EQ(get->VmtSlot, 16);
  EXPECT_EQ(FindInList(base->Fields, "_INIT")->RoutineFlags & RoutineConstructor, RoutineConstructor);
  auto vmt = Items(c, "VMT_BASE");
  ASSERT_EQ(vmt.size(), 5u);
  // The table opens with the object's size, then the same size negated, then 0. The method
  // addresses follow as labels, to be resolved when the code is placed.
  EXPECT_EQ(vmt[0]->Value.Int, 8);
  EXPECT_EQ(vmt[1]->Value.Int, -8);
  EXPECT_EQ(vmt[2]->Value.Int, 0);
  EXPECT_EQ(vmt[3]->ConstKind, PoolAddress);
  EXPECT_EQ(vmt[3]->Value.Str, "_BASE$_SHOW$");
  EXPECT_EQ(vmt[4]->Value.Str, "_BASE$_GET$");
  // The descendant's table repeats the ancestor's slots; its override of
  // Show takes Show's slot.
  auto childVmt = Items(c, "VMT_CHILD");
  ASSERT_EQ(childVmt.size(), 5u);
  EXPECT_EQ(childVmt[0]->Value.Int, 9);
  EXPECT_EQ(childVmt[3]->Value.Str, "_CHILD$_SHOW$");
  EXPECT_EQ(childVmt[4]->Value.Str, "_BASE$_GET$");
  EXPECT_EQ(FindInList(child->Fields, "_SHOW")->VmtSlot, 12);
  // Method bodies: labelled by the method, fields of the object visible.
  // A sibling method named alone is called on Self; INHERITED calls the
  // ancestor's method without virtual dispatch.
  EXPECT_EQ(s.bodies["_BASE$_SHOW$"], "(block (:= _F (mcall _GET nil)))");
  EXPECT_EQ(s.bodies["_CHILD"], "(block (mcall _SHOW nil) (:= _G _F))");
  EXPECT_EQ(inheritedFlag & 1, 1);  // IsInheritedCall (a call statement has its own mark too)
  EXPECT_EQ(s.Main(), "(block (mcall _INIT _C) (mcall _SHOW _C) (:= _X (mcall _GET _C)))");
  EXPECT_EQ(show->AsmName, "_BASE$_SHOW$");
}

// Three generations: inherited slots keep their place and their ancestor's
// code, overrides reuse the slot, new virtual methods follow; a descendant
// declared after its ancestor's bodies names the same code.
TEST(ObjectParser, VmtOfDescendants) {
  ParseRun s;
  s.Parse(Program("type a = object procedure p; virtual; procedure q; virtual; procedure s; end;\n"
                  "  b = object(a) procedure q; virtual; procedure r; virtual; end;\n"
                  "procedure a.p; begin end; procedure a.q; begin end; procedure a.s; begin end;\n"
                  "procedure b.q; begin end; procedure b.r; begin end;\n"
                  "type c = object(b) procedure r; virtual; procedure p; virtual; procedure t; virtual; end;\n"
                  "procedure c.r; begin end; procedure c.p; begin end; procedure c.t; begin end;"));
  ASSERT_EQ(s.code, 0) << s.out;
  // Keeps just the address items, dropping the three integers at the head, so each list begins
  // with the method in slot 12 and continues in steps of 4.
  auto labels = [&](const char* name) {
    std::vector<std::string> v;
    for (const ConstEntry* e : Items(*s.c, name))
      if (e->ConstKind == PoolAddress) v.push_back(e->Value.Str);
    return v;
  };
  EXPECT_EQ(labels("VMT_A"), (std::vector<std::string>{"_A$_P$", "_A$_Q$"}));
  EXPECT_EQ(labels("VMT_B"), (std::vector<std::string>{"_A$_P$", "_B$_Q$", "_B$_R$"}));
  // The order is that of the slots, not of the declaration: c names r before p, yet p keeps slot
  // 12 from a and r keeps slot 20 from b. q is not overridden in c, so b's code stays in slot 16,
  // and the new t is appended at 24.
  EXPECT_EQ(labels("VMT_C"), (std::vector<std::string>{"_C$_P$", "_B$_Q$", "_C$_R$", "_C$_T$"}));
  TypeEntry* ct = s.Find("_C")->TypeRef;
  EXPECT_EQ(FindInList(ct->Fields, "_P")->VmtSlot, 12);
  EXPECT_EQ(FindInList(ct->Fields, "_R")->VmtSlot, 20);
  EXPECT_EQ(FindInList(ct->Fields, "_T")->VmtSlot, 24);
  EXPECT_EQ(FindInList(s.Find("_B")->TypeRef->Fields, "_Q")->VmtSlot, 16);
}

// A name used in a method body, or a constructor named in New, is the one
// of the nearest object that declares it.
TEST(ObjectParser, NearestAncestorMemberIsFound) {
  ParseRun s;
  std::vector<const SymbolEntry*> called;
  // Walks the tree in preorder and records the methods called. The called symbol may be in either
  // of two fields, depending on the call node, and IsMethod drops calls of ordinary routines and
  // builtins. It is a std::function because the lambda has to call itself.
  std::function<void(const TreeNode*)> collect = [&](const TreeNode* n) {
    if (!n) return;
    if (n->NodeKind == NodeCall) {
      const SymbolEntry* m = n->Value.Symbol ? n->Value.Symbol : n->Sym;
      if (m && m->IsMethod()) called.push_back(m);
    }
    collect(n->Left);
    collect(n->Right);
    collect(n->Third);
  };
  s.hook = [&](BodyKind, SymbolEntry* routine, TreeNode* body) {
    // A null routine marks the main block. Limiting the walk to c.run and the main block, which
    // are parsed in this order, fixes what called[0] and called[1] are.
    if (!routine || routine->AsmName == "_C$_RUN$") collect(body);
  };
  s.Parse(Program("type pc = ^c; a = object constructor Init; procedure m; end;\n"
                  "  b = object(a) constructor Init; procedure m; end;\n"
                  "  c = object(b) procedure run; end;\n"
                  "constructor a.Init; begin end; procedure a.m; begin end;\n"
                  "constructor b.Init; begin end; procedure b.m; begin end;\n"
                  "procedure c.run; begin m end;\nvar p: pc;",
                  "p := New(pc, Init)"));
  ASSERT_EQ(s.code, 0) << s.out;
  TypeEntry* b = s.Find("_B")->TypeRef;
  ASSERT_EQ(called.size(), 2u);
  // Both a and b declare m and Init, and c declares neither. Entries are compared by address,
  // because the names alone would not show whether b's or a's member was found.
  EXPECT_EQ(called[0], FindInList(b->Fields, "_M"));
  EXPECT_EQ(called[1], FindInList(b->Fields, "_INIT"));
}

// A method carries its code label from its declaration, so a call that
// comes before the method's body names the same label.
TEST(ObjectParser, MethodLabelsBeforeTheirBodies) {
  ParseRun s;
  std::string early;
  s.hook = [&](BodyKind, SymbolEntry* routine, TreeNode* body) {
    // The label is copied while the body of first is being handed over, before the body of later
    // has been parsed. Reading it after Parse would not show whether it had been there in time.
    if (routine && routine->AsmName == "_O$_FIRST$") early = body->Left->Right->Value.Symbol->AsmName;
  };
  s.Parse(Program("type o = object function first: integer; procedure later(a: integer); end;\n"
                  "function o.first: integer; begin later(1); first := 0 end;\n"
                  "procedure o.later(a: integer); begin end;"));
  ASSERT_EQ(s.code, 0) << s.out;
  EXPECT_EQ(early, "_O$_LATER$$INTEGER");
  EXPECT_EQ(FindInList(s.Find("_O")->TypeRef->Fields, "_LATER")->AsmName, "_O$_LATER$$INTEGER");
  Parsed u(std::string("unit u;\ninterface\n") + kPrelude +
           "type o = object procedure m; end;\nimplementation\nprocedure o.m; begin end;\nend.\n");
  ASSERT_EQ(u.code, 0) << u.out;
  // In a unit the unit's name follows the object's name directly, giving _OU, where a program has
  // just _O. The $ and the method's name come after it.
  EXPECT_EQ(FindInList(u.Find("_O")->TypeRef->Fields, "_M")->AsmName, "_OU$_M$");
}

TEST(ObjectParser, ObjectWithoutFieldsHoldsItsVmtPointer) {
  Parsed r(Program("type o = object procedure m; virtual; end;\nprocedure o.m; begin end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  // With no fields to add, the size is that of the pointer alone.
  EXPECT_EQ(r.Find("_O")->TypeRef->Size, 4);
}

TEST(ObjectParser, FieldPointingToItsOwnType) {
  Parsed r(Program("type item = object next: ^item; v: integer; end;\n"
                   "  node = record next: ^node end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  SymbolEntry* next = FindInList(r.Find("_ITEM")->TypeRef->Fields, "_NEXT");
  ASSERT_TRUE(next);
  // A pointer type refers to the symbol of its target, not to the type. The symbol exists while
  // its type is still being read, so the field can be declared at once and reaches the finished
  // type through Target->TypeRef.
  EXPECT_EQ(next->TypeRef->Target, r.Find("_ITEM"));
  EXPECT_EQ(next->TypeRef->Target->TypeRef, r.Find("_ITEM")->TypeRef);
  EXPECT_EQ(r.Find("_NODE")->TypeRef->Fields->First->TypeRef->Target->TypeRef, r.Find("_NODE")->TypeRef);
}

TEST(ObjectParser, NewWithConstructor) {
  Parsed r(Program("type po = ^o; o = object a: integer; constructor Init(x: integer); end;\n"
                   "constructor o.Init(x: integer); begin a := x end;\nvar p: po;",
                   "new(p, Init(5)); dispose(p)"));
  ASSERT_EQ(r.code, 0) << r.out;
  // The constructor call becomes the second argument of New and carries its own argument. It names
  // no object, as there is none until New has allocated it.
  EXPECT_EQ(r.Main(), "(block (call _NEW _P (call _INIT 5)) (call _DISPOSE _P))");
}

TEST(TypeParser, SizesAndKinds) {
  Parsed r(Program(
      "type pt = ^t; t = record a: integer end;\n"
      "  s10 = string[10]; a2 = array[1..10] of word; m = array[1..2, 1..3] of byte;\n"
      "  v = record case integer of 1: (a: byte); 2: (b, c: word) end;\n"
      "  v2 = record tag: byte; case kind: byte of 0: (x: integer); 1: (y, z: integer; w: byte) end;\n"
      "  color = (red, green, blue); cs = set of 0..255; ss = set of 10..20; es = set of color;\n"
      "  single = 1.5e-45..3.4e38; dbl = 5.0e-324..1.7e308; f = file of integer; uf = file;\n"
      "  sub = -1..255; big = 0..70000;"));
  ASSERT_EQ(r.code, 0) << r.out;
  Compiler& c = *r.c;
  auto size = [&](const char* n) { return GetSize(c, r.Find(n)->TypeRef); };
  // pt is declared before t, so the pointer first refers to a forward entry. The declaration of t
  // must complete that very entry and clear IsForward, or pt would point to a symbol without a
  // type.
  EXPECT_EQ(r.Find("_PT")->TypeRef->Target, r.Find("_T"));
  EXPECT_EQ(r.Find("_T")->IsForward, 0);
  EXPECT_EQ(size("_S10"), 11);
  EXPECT_EQ(size("_A2"), 20);
  EXPECT_EQ(size("_M"), 6);
  // Variants overlay each other, so the part takes the size of the largest: max(1, 2 + 2) = 4. The
  // selector has no name here and takes no room. In v2 it is a named field of 1 byte, counted next
  // to tag, and the larger variant is 4 + 4 + 1 = 9.
  EXPECT_EQ(size("_V"), 4);
  EXPECT_EQ(size("_V2"), 1 + 1 + 9);
  EXPECT_EQ(r.Find("_GREEN")->ConstValue.Int, 1);
  EXPECT_EQ(size("_CS"), 32);
  // The map always starts at element 0, so its length follows from the upper bound alone: element
  // 20 is in byte 20 / 8 = 2, which makes three bytes.
  EXPECT_EQ(size("_SS"), 3);  // elements 10..20 keep their bit numbers
  EXPECT_EQ(size("_ES"), 1);
  EXPECT_EQ(size("_SINGLE"), 4);
  EXPECT_EQ(size("_DBL"), 8);
  EXPECT_EQ(r.Find("_F")->TypeRef->FileClass, FileTyped);
  EXPECT_EQ(r.Find("_UF")->TypeRef->FileClass, FileUntyped);
  // The range must hold both a negative number and 255, which does not fit a signed byte, so it
  // goes to signed 16 bits. By the same reasoning 70000 exceeds 65535 and makes big a 4-byte type.
  EXPECT_EQ(r.Find("_SUB")->TypeRef->SizeClass, SizeSigned16);
  EXPECT_EQ(size("_BIG"), 4);
}

// PACKED is accepted before every structured type and changes nothing.
TEST(TypeParser, PackedTypesKeepTheirLayout) {
  Parsed r(Program(
      "type pa = packed array[1..10] of word; pr = packed record a: byte; b: integer end;\n"
      "  ps = packed set of 10..20; pf = packed file of integer; pm = packed array[1..2, 1..3] of char;"));
  ASSERT_EQ(r.code, 0) << r.out;
  Compiler& c = *r.c;
  auto size = [&](const char* n) { return GetSize(c, r.Find(n)->TypeRef); };
  EXPECT_EQ(size("_PA"), 20);
  // The byte and the integer lie next to each other, 1 + 4 = 5, as record fields are not padded.
  EXPECT_EQ(size("_PR"), 5);
  EXPECT_EQ(size("_PS"), 3);
  EXPECT_EQ(size("_PM"), 6);
  EXPECT_EQ(r.Find("_PF")->TypeRef->FileClass, FileTyped);
}

// An array of characters may be given as a string constant: its
// characters, padded with #0 up to the array's length.
TEST(DeclarationParser, CharacterArrayFromString) {
  Parsed r(Program("type r = record n: integer; s: array[1..3] of char end;\n"
                   "const d: array[0..3] of char = '0123'; p: packed array[1..4] of char = 'ab';\n"
                   "  rc: r = (n: 5; s: 'xyz'); m: array[1..2] of array[1..2] of char = ('ab', 'c');"));
  ASSERT_EQ(r.code, 0) << r.out;
  // Joins the one-byte items of a label into a string, checking on the way that each character was
  // entered as an item of size 1.
  auto bytes = [&](const char* label) {
    std::string v;
    for (const ConstEntry* e : Items(*r.c, label)) {
      EXPECT_EQ(e->Size, 1) << label;
      v += static_cast<char>(e->Value.Int);
    }
    return v;
  };
  EXPECT_EQ(bytes("_$_D"), "0123");
  // The explicit length is needed, since a std::string built from the literal alone would stop at
  // the first of the padding zeros.
  EXPECT_EQ(bytes("_$_P"), std::string("ab\0\0", 4));
  EXPECT_EQ(Items(*r.c, "_$_RC")[0]->Value.Int, 5);
  // One item for the integer n and one for each of the three characters of s.
  EXPECT_EQ(Items(*r.c, "_$_RC").size(), 4u);
  // Each inner array is padded on its own: 'ab' fills the first, and 'c' is followed by one #0 in
  // the second.
  EXPECT_EQ(bytes("_$_M"), std::string("abc\0", 4));
}

TEST(DeclarationParser, ConstantsAndTypedConstants) {
  Parsed r(Program("const C = 'a'; S = 'abc'; N = 3 * 4; X = byte(5); R = 2.5; Neg = -N;\n"
                   "  a: array[1..3] of byte = (1, 2, 3);\n"
                   "  rc: record x: integer; y: char end = (y: 'q'; x: 7);\n"
                   "  st: string[5] = 'hi'; d: real = 3;"));
  ASSERT_EQ(r.code, 0) << r.out;
  Compiler& c = *r.c;
  EXPECT_EQ(r.Find("_C")->ConstClass, ConstInteger);
  EXPECT_EQ(r.Find("_C")->ConstValue.Int, 97);
  EXPECT_EQ(r.Find("_S")->ConstValue.Str, "abc");
  EXPECT_EQ(r.Find("_N")->ConstValue.Int, 12);
  // A type cast in a constant declaration gives the constant that type, the very entry that byte
  // refers to and not a copy.
  EXPECT_EQ(r.Find("_X")->TypeRef, r.Find("_BYTE")->TypeRef);
  EXPECT_EQ(r.Find("_R")->ConstClass, ConstReal);
  EXPECT_EQ(r.Find("_NEG")->ConstValue.Int, -12);
  SymbolEntry* a = r.Find("_A");
  EXPECT_EQ(a->IsTypedConst, 1);
  // A typed constant has storage like a variable. Its symbol is labelled $_A, while its values are
  // found in the pool under the same label with an underscore in front.
  EXPECT_EQ(a->AsmName, "$_A");
  auto items = Items(c, "_$_A");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2]->Value.Int, 3);
  EXPECT_EQ(items[0]->Size, 1);
  auto rc = Items(c, "_$_RC");
  ASSERT_EQ(rc.size(), 2u);
  EXPECT_EQ(rc[0]->Value.Int, 'q');
  EXPECT_EQ(rc[1]->Value.Int, 7);
  auto st = Items(c, "_$_ST");
  ASSERT_EQ(st.size(), 1u);
  EXPECT_EQ(st[0]->Value.Str, "hi");
  // The size is the declared maximum length, not the length of the text, so the item reserves room
  // for strings longer than 'hi'.
  EXPECT_EQ(st[0]->Size, 5);
  // The integer 3 is converted to the declared type before it is entered; Value.Int would not hold
  // it for a real item.
  EXPECT_EQ(Items(c, "_$_D")[0]->Value.Real, 3.0);
}

// A set constant, typed or not, is the bit map of its elements in the
// constant pool, as many bytes as its type has (all 32 for an untyped one),
// and is used like a variable of that type.
TEST(DeclarationParser, SetConstantsAreBitMapsInThePool) {
  Parsed r(Program("type color = (red, green, blue);\n"
                   "const s: set of 0..15 = [1, 9..10]; e: set of color = [blue]; u = ['A', 'C'];"));
  ASSERT_EQ(r.code, 0) << r.out;
  Compiler& c = *r.c;
  auto s = Items(c, "_$_S");
  ASSERT_EQ(s.size(), 2u);
  // Element n is bit n mod 8 of byte n div 8. Element 1 gives 0x02 in byte 0. Elements 9 and 10
  // are bits 1 and 2 of byte 1, so 0x02 + 0x04 = 0x06.
  EXPECT_EQ(s[0]->Value.Int, 0x02);
  EXPECT_EQ(s[1]->Value.Int, 0x06);
  auto e = Items(c, "_$_E");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->Value.Int, 0x04);
  SymbolEntry* u = r.Find("_U");
  // Even without a declared type a set constant is entered as a variable marked as a typed
  // constant, since its value is in memory and does not fit the value fields of an ordinary
  // constant.
  EXPECT_EQ(u->Kind, SymVariable);
  EXPECT_EQ(u->IsTypedConst, 1);
  ASSERT_TRUE(u->TypeRef);
  EXPECT_EQ(u->TypeRef->TypeKind, TypeSet);
  auto ub = Items(c, "_$_U");
  ASSERT_EQ(ub.size(), 32u);
  // 'A' is 65 and 'C' is 67, both in byte 8 as bits 1 and 3: 0x02 + 0x08 = 0x0A.
  EXPECT_EQ(ub[8]->Value.Int, 0x0A);
  EXPECT_EQ(ub[0]->Value.Int, 0);
}

// A character constant keeps its code as an integer constant but has a
// character type, so it stands for a character wherever it is used, and
// still for an ordinal in ord, case labels and bounds.
TEST(DeclarationParser, CharacterConstantsAreCharacters) {
  ParseRun r;
  r.Parse(Program("const L = 'Q'; M = L; B = byte(7);\n"
                  "var ch: char; i: integer; arr: array[L..'S'] of byte;",
                  "ch := L; i := ord(M); arr[L] := B; case ch of L: i := 1 end"));
  ASSERT_EQ(r.code, 0) << r.out;
  for (const char* name : {"_L", "_M"}) {
    SymbolEntry* e = r.Find(name);
    EXPECT_EQ(e->ConstClass, ConstInteger) << name;
    EXPECT_EQ(e->ConstValue.Int, 'Q') << name;
    ASSERT_TRUE(e->TypeRef) << name;
    EXPECT_EQ(e->TypeRef->TypeKind, TypeOrdinal) << name;
    EXPECT_EQ(e->TypeRef->SizeClass, SizeChar) << name;
  }
  EXPECT_EQ(r.Find("_B")->TypeRef, r.Find("_BYTE")->TypeRef);
  EXPECT_EQ(r.Find("_ARR")->TypeRef->IndexType->Low, 'Q');
  // The type decides how the value appears: L stays 'Q' in the assignment, the index and the case
  // label, while ord(M) is the plain number 81. M has its character type from L, and B is replaced
  // by its value 7.
  EXPECT_EQ(r.Main(),
            "(block (:= _CH 'Q') (:= _I 81) (:= (index _ARR 'Q') 7) "
            "(case _CH ['Q': (:= _I 1)] else nil))");
}

TEST(DeclarationParser, VariablesAbsoluteExternal) {
  ParseRun r;
  r.Parse(Program("var a: byte; b: integer; screen: byte absolute $B800; e: integer; external;\n"
                  "procedure P; var x: integer; y: byte absolute x; begin end;"));
  ASSERT_EQ(r.code, 0) << r.out;
  // Global offsets start at 4. The byte a is followed by a gap up to 8, because offsets are
  // aligned by default.
  EXPECT_EQ(r.Find("_A")->Offset, 4);
  EXPECT_EQ(r.Find("_B")->Offset, 8);
  EXPECT_EQ(r.Find("_SCREEN")->IsAbsolute, 1);
  EXPECT_EQ(r.Find("_SCREEN")->Offset, 0xB800);
  EXPECT_EQ(r.Find("_E")->Flags & FlagExternal, FlagExternal);
  // The offset continues from b at 8 + 4 = 12, so screen took no room in between: an absolute
  // variable has the given address as its offset and does not advance the counter.
  EXPECT_EQ(r.Find("_E")->Offset, 12);
  // ABSOLUTE on a local overlays that local.
  ParseRun l;
  SymbolEntry* x = nullptr;
  SymbolEntry* y = nullptr;
  // The locals are looked up inside the hook, while the scope of P is still open. The assertion in
  // here leaves just the lambda, so the check of y after Parse is what shows that the hook ran for
  // P.
  l.hook = [&](BodyKind, SymbolEntry* routine, TreeNode*) {
    if (!routine || routine->Name != "_P") return;
    x = Lookup(l.c->Symbols, "_X");
    y = Lookup(l.c->Symbols, "_Y");
    ASSERT_TRUE(x && y);
    // A global x of another type exists too, so this shows that ABSOLUTE takes the innermost x.
    // The byte a in front of x keeps the compared offset from being simply that of the first
    // local.
    EXPECT_EQ(y->AbsoluteOf, x);
    EXPECT_EQ(y->Offset, x->Offset);
    EXPECT_EQ(y->Level, 1);
    EXPECT_EQ(y->Flags & FlagDefined, FlagDefined);
    EXPECT_EQ(x->StorageClass, ClassLocal);
  };
  l.Parse(Program("var x: boolean; procedure P; var a: byte; x: integer; y: byte absolute x; begin end;"));
  ASSERT_EQ(l.code, 0) << l.out;
  EXPECT_TRUE(y);
  ParseRun u;
  // With an alignment of 1 the gap after a disappears and b follows at 4 + 1 = 5. The switch has
  // to be set before Parse, as offsets are assigned while the declarations are read.
  u.c->Switches.DataAlign = 1;
  u.Parse(Program("var a: byte; b: integer;"));
  EXPECT_EQ(u.Find("_B")->Offset, 5);
}

TEST(UnitParser, InterfaceAndImplementation) {
  ParseRun r;
  r.Parse(std::string("unit Lib;\ninterface\n") + kPrelude +
          "var shared: integer;\nfunction Twice(x: integer): integer;\n"
          "implementation\nvar hidden: integer;\n"
          "function Twice(x: integer): integer; begin Twice := x * 2 end;\n"
          "begin shared := Twice(2) end.\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.c->Parser.ModuleName, "LIB");
  EXPECT_EQ(r.Find("_SHARED")->AsmName, "LIB$_SHARED");
  EXPECT_EQ(r.Find("_SHARED")->Flags & FlagPublic, FlagPublic);
  // Names from the implementation part are gone after parsing, while those of the interface stay
  // visible and carry the unit's name in their labels.
  EXPECT_EQ(r.Find("_HIDDEN"), nullptr);
  EXPECT_EQ(r.Find("_LIB")->Kind, SymUnit);
  EXPECT_EQ(r.bodies["init"], "(block (:= _SHARED (call _TWICE 2)))");
  ParseRun n;
  n.Parse("unit empty; interface implementation end.");
  EXPECT_EQ(n.code, 0) << n.out;
  // A unit without a BEGIN part still reports an initialization body, an empty one printed as nil.
  // Had nothing been reported, the map would give an empty string here.
  EXPECT_EQ(n.bodies["init"], "nil");
}

TEST(ProgramParser, Headings) {
  // The heading and its file list are both optional. The sources leave out kPrelude, so the last
  // one relies on boolean being built in, and it also shows that an integer constant is accepted
  // for a boolean variable.
  for (const char* src : {"program p(input, output); begin end.", "program p(output); begin end.",
                          "program p; begin end.", "begin end.", "var x: boolean; begin x := 1 end."}) {
    ParseRun r;
    EXPECT_EQ(r.Parse(src), 0) << src << r.out;
  }
}

TEST(ProgramParser, Builtins) {
  ParseRun r;
  // Without kPrelude the global list begins with the builtins themselves. The loop below compares
  // them in order from the head of the list, so inserting or moving one before _ASSIGNED fails the
  // test, while entries after it are not looked at.
  r.Parse("begin end.");
  Compiler& c = *r.c;
  const char* names[] = {"_POINTER", "_BOOLEAN", "_DWORD", "_DOUBLE", "_TEXT", "_LONGWORD", "_WRITELN", "_WRITE",
                         "_READLN", "_READ", "_INC", "_DEC", "_SUCC", "_PRED", "_ORD", "_CHR",
                         "_SIZEOF", "_NEW", "_DISPOSE", "_LENGTH", "_ASSIGNED"};
  SymbolEntry* e = c.Symbols.GlobalList->First;
  for (const char* n : names) {
    ASSERT_TRUE(e) << n;
    EXPECT_EQ(e->Name, n);
    e = e->Next;
  }
  EXPECT_EQ(r.Find("_ASSIGNED")->BuiltinNo, BuiltinAssigned);
  EXPECT_EQ(r.Find("_DWORD")->TypeRef->SizeClass, SizeDword);
  EXPECT_TRUE(IsUnsigned32(r.Find("_LONGWORD")->TypeRef));
  EXPECT_EQ(r.Find("_BOOLEAN")->TypeRef->TypeKind, TypeBoolean);
}

}  // namespace
