// The object module of the internal assembler: the code, data and reserved
// space of one compiled module, its symbols and the references between them,
// written at the end as a 32-bit ELF relocatable object.
//
// Code is kept as runs of encoded bytes, each followed by at most one item
// whose size depends on addresses (a relative jump to a label, an alignment).
// Finish sizes the jumps (short where the distance fits, near otherwise,
// repeated until no jump grows), resolves what it can and leaves every
// reference to another section or module to a relocation.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objwriter/elf.h"
#include "objwriter/encoder.h"
#include "objwriter/state.h"

enum class ObjSection : uint8_t { None = 0, Text = 1, Data = 2, Bss = 3 };

class ObjectModule {
 public:
  // ---- Code ----
  void TextLabel(std::string_view name);
  // Pads with nop to a multiple of n (a power of two).
  void TextAlign(uint32_t n);
  // Encodes one machine instruction (also the data and reserving
  // pseudo-instructions) into the code; false with a reason when it has no
  // encoding.
  bool TextInstruction(const Instruction& p, std::string& why);

  // ---- Initialised data and reserved space ----
  void DataLabel(std::string_view name);
  void DataBytes(const uint8_t* bytes, size_t n);
  void DataZeros(size_t n);
  // A 32-bit address of symbol + addend.
  void DataAddress(std::string_view symbol, int32_t addend);
  void BssLabel(std::string_view name);
  void BssReserve(uint32_t n);

  // ---- Symbols ----
  void Public(std::string_view name);
  void Extern(std::string_view name);

  // Lays out the code and passes the object file's bytes to sink in order
  // (or collects them in file). False with a message, before any byte, when
  // a name was defined twice or a jump that has only a short form cannot
  // reach its label. The module takes no more names afterwards.
  bool Finish(const ElfSink& sink, std::string& error);
  bool Finish(std::vector<uint8_t>& file, std::string& error);

 private:
  struct Symbol {
    const char* NameAt = nullptr;  // in names_
    uint32_t NameLength = 0;
    uint32_t Fragment = 0;  // code: the run the label lies in
    uint32_t Value = 0;     // offset (in the run for code)
    ObjSection Section = ObjSection::None;
    bool Public = false;
    bool Extern = false;
    bool Referenced = false;
    std::string_view Name() const { return {NameAt, NameLength}; }
  };
  enum class Item : uint8_t { None, Jump, Condition, ShortOnly, Align };
  struct Fragment {
    uint32_t Begin = 0, End = 0;  // its bytes in text_
    Item Kind = Item::None;
    uint8_t Condition = 0;
    uint8_t Size = 0;  // current size of the item
    uint16_t Opcode = 0;  // of a jump (for messages)
    uint32_t Target = 0;  // symbol of a jump, alignment of Align
    uint32_t Address = 0;
  };
  struct Fixup {
    uint32_t Fragment = 0;  // code: the run the field lies in
    uint32_t Offset = 0;    // in text_ (code) or data_
    uint32_t Symbol = 0;
    int32_t Addend = 0;
    ObjSection Section = ObjSection::Text;
    FixupKind Kind = FixupKind::Absolute32;
  };

  uint32_t SymbolId(std::string_view name);
  // A copy of name that stays where it is until the module is freed.
  std::string_view KeepName(std::string_view name);
  void Define(std::string_view name, ObjSection section, uint32_t value);
  void EndFragment(Item kind, uint8_t size, uint32_t target, uint8_t condition, uint16_t opcode);
  void Layout();
  uint32_t Address(const Symbol& s) const;

  std::vector<uint8_t> text_;
  std::vector<Fragment> fragments_{Fragment{}};
  std::vector<uint8_t> data_;
  uint32_t bss_ = 0;
  std::vector<Symbol> symbols_;
  // The symbols' names, in blocks that never move (the names are views).
  std::vector<std::unique_ptr<char[]>> names_;
  char* namesNext_ = nullptr;  // the free end of the last block
  size_t namesLeft_ = 0;
  // The names other than numbered labels.
  std::unordered_map<std::string_view, uint32_t> index_;
  // The code generator's numbered labels, most of all names, by their
  // number: at [k][n] the symbol + 1 of label prefix k + n, 0 when none.
  std::vector<uint32_t> numbered_[2];
  std::vector<Fixup> fixups_;
  std::string redefined_;  // the first name defined a second time
};
