// The recursive-descent parser: expressions, statements, declarations,
// routines and objects, programs and units. Every function starts with the
// current token of its construct and leaves the first token after it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "symbols/records.h"
#include "tree/tree.h"

struct Compiler;

// ---- Program and unit structure ------------------------------------------------
// Compiles the current file (its first token has been read).
void ParseProgramOrUnit(Compiler& c);
// The part of a unit after UNIT: name, interface, implementation, end.
void UnitBody(Compiler& c, const std::string& name);
// A uses clause: the units it names may be compiled in the middle of this
// file; the declaration state of this file is kept across them.
void UsesClause(Compiler& c);
// Enters the builtin types and routines into CurrentList.
void EnterBuiltins(Compiler& c);

// ---- Expressions (results are optimised trees, owned by the caller) -----------
TreeNode* Expression(Compiler& c);
TreeNode* Relation(Compiler& c);
TreeNode* SimpleExpression(Compiler& c);
TreeNode* Term(Compiler& c);
TreeNode* Factor(Compiler& c);
// The arguments of a call after "(" up to ")" (not consumed), last first.
TreeNode* ActualParameters(Compiler& c);
TreeNode* NewDisposeArguments(Compiler& c);

// ---- Statements -----------------------------------------------------------------
// One statement, or nil for an empty one; a following ";" is not consumed.
TreeNode* Statement(Compiler& c);
// BEGIN ... END as a block node; nil when the token is not BEGIN.
TreeNode* CompoundStatement(Compiler& c);
// ASM ... END as an asm node.
TreeNode* AsmStatement(Compiler& c);

// ---- Declarations ---------------------------------------------------------------
// Declarations up to the compound statement that follows (nil if none).
TreeNode* DeclarationPart(Compiler& c);
std::vector<std::string> IdentList(Compiler& c);
void LabelSection(Compiler& c);
void ConstSection(Compiler& c);
void TypeSection(Compiler& c);
void VarSection(Compiler& c);
// A type expression; name is the internal name of the type being declared.
TypeEntry* TypeSpec(Compiler& c, const std::string& name);
TypeEntry* StringType(Compiler& c);
// The type of a parameter: any type, or ARRAY OF T (an open array); written
// gets the type's name as the routine's signature spells it.
TypeEntry* ParameterType(Compiler& c, std::string& written);
// Fields of a record or object from offset size on; size becomes the end.
void FieldList(Compiler& c, TypeEntry* type, int32_t& size, bool inObject);
// An initial value of the type into the constant pool under label.
void TypedConstValue(Compiler& c, TypeEntry* type, const std::string& label);

// ---- Routines and objects ---------------------------------------------------------
// PROCEDURE/FUNCTION/CONSTRUCTOR/DESTRUCTOR heading, and unless headingOnly
// its directives or body. inObject: a method heading inside an object type.
SymbolEntry* ParseRoutine(Compiler& c, bool headingOnly, bool inObject = false);
// "(" ... ")": fills the routine's ParamList and signature label, pushes the
// list; returns the parameter bytes.
int32_t ParameterList(Compiler& c, SymbolEntry& routine, int32_t extra);
// The stack bytes a value parameter of the type takes (as the caller pushes it).
int32_t ValueParamSize(Compiler& c, const TypeEntry* type);
SymbolEntry* MethodQualification(Compiler& c, const std::string& prefix, bool headingOnly);
// Stops with "Routine without body (name)" when a routine of the list, or
// a method of an object type declared in it, still has only its heading.
void CheckBodies(Compiler& c, const SymbolList* list);
TypeEntry* ObjectType(Compiler& c, const std::string& typeName);
void BuildVmt(Compiler& c, TypeEntry* object, const std::string& label);
TypeEntry* ProceduralType(Compiler& c);
// The rest of a procedural type after PROCEDURE or FUNCTION: the parameter
// list and the result type.
TypeEntry* ProceduralHeading(Compiler& c, bool isFunction);

// The member lists of an object and its ancestors go on the scope stack so
// that the object's own members are found first; PopObjectScopes undoes it.
void PushObjectScopes(Compiler& c, TypeEntry* object);
void PopObjectScopes(Compiler& c, TypeEntry* object);
