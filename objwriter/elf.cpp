#include "objwriter/elf.h"

#include <string_view>

namespace {

class Bytes {
 public:
  explicit Bytes(std::vector<uint8_t>& out) : out_(out) {}
  void U8(uint32_t v) { out_.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void Append(const std::vector<uint8_t>& b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void PadTo(uint32_t align) {
    while (out_.size() % align) U8(0);
  }
  uint32_t Size() const { return static_cast<uint32_t>(out_.size()); }

 private:
  std::vector<uint8_t>& out_;
};

// A string table: offset 0 is the empty name.
class StringTable {
 public:
  StringTable() { text_.push_back(0); }
  uint32_t Add(std::string_view s) {
    if (s.empty()) return 0;
    const uint32_t at = static_cast<uint32_t>(text_.size());
    text_.insert(text_.end(), s.begin(), s.end());
    text_.push_back(0);
    return at;
  }
  const std::vector<uint8_t>& Bytes() const { return text_; }

 private:
  std::vector<uint8_t> text_;
};

struct SectionHeader {
  uint32_t Name = 0, Type = 0, Flags = 0, Offset = 0, Size = 0, Link = 0, Info = 0, Align = 1, EntSize = 0;
};

enum : uint32_t {
  ShtProgbits = 1, ShtSymtab = 2, ShtStrtab = 3, ShtNobits = 8, ShtRel = 9,
  ShfWrite = 1, ShfAlloc = 2, ShfExec = 4,
};

}  // namespace

std::vector<uint8_t> WriteElfObject(const ElfObject& object) {
  // Sections: 0 null, 1 .text, 2 .data, 3 .bss, 4 .shstrtab, 5 .symtab,
  // 6 .strtab, 7 .rel.text, 8 .rel.data.
  constexpr uint16_t kShstrtab = 4, kSymtab = 5, kStrtab = 6, kCount = 9;
  StringTable names;
  SectionHeader sh[kCount];
  sh[ElfText].Name = names.Add(".text");
  sh[ElfData].Name = names.Add(".data");
  sh[ElfBss].Name = names.Add(".bss");
  sh[kShstrtab].Name = names.Add(".shstrtab");
  sh[kSymtab].Name = names.Add(".symtab");
  sh[kStrtab].Name = names.Add(".strtab");
  sh[7].Name = names.Add(".rel.text");
  sh[8].Name = names.Add(".rel.data");

  // The symbol table.
  StringTable strings;
  std::vector<uint8_t> symtab;
  Bytes sym(symtab);
  auto symbol = [&](uint32_t name, uint32_t value, uint8_t info, uint16_t section) {
    sym.U32(name);
    sym.U32(value);
    sym.U32(0);  // size
    sym.U8(info);
    sym.U8(0);  // other: default visibility
    sym.U16(section);
  };
  symbol(0, 0, 0, 0);
  for (uint16_t s = ElfText; s <= ElfBss; ++s) symbol(0, 0, 3 /* local section */, s);
  uint32_t firstGlobal = ElfFirstSymbol + static_cast<uint32_t>(object.Symbols.size());
  for (size_t i = 0; i < object.Symbols.size(); ++i) {
    const ElfSymbol& s = object.Symbols[i];
    if (s.Global && firstGlobal > ElfFirstSymbol + i) firstGlobal = ElfFirstSymbol + static_cast<uint32_t>(i);
    symbol(strings.Add(s.Name), s.Value, s.Global ? 0x10 : 0x00, s.Section);
  }

  auto relocations = [](const std::vector<ElfRelocation>& list) {
    std::vector<uint8_t> out;
    Bytes b(out);
    for (const ElfRelocation& r : list) {
      b.U32(r.Offset);
      b.U32(r.Symbol << 8 | r.Type);
    }
    return out;
  };
  const std::vector<uint8_t> relText = relocations(object.TextRelocations);
  const std::vector<uint8_t> relData = relocations(object.DataRelocations);

  std::vector<uint8_t> file;
  Bytes f(file);
  // The ELF header; the section header table's offset is patched below.
  const uint8_t ident[16] = {0x7F, 'E', 'L', 'F', 1 /* 32-bit */, 1 /* little-endian */, 1 /* version */};
  for (uint8_t b : ident) f.U8(b);
  f.U16(1);   // relocatable
  f.U16(3);   // i386
  f.U32(1);   // version
  f.U32(0);   // entry
  f.U32(0);   // program headers
  const uint32_t shoffAt = f.Size();
  f.U32(0);   // section headers (patched)
  f.U32(0);   // flags
  f.U16(52);  // header size
  f.U16(0);   // program header entry size
  f.U16(0);   // program header count
  f.U16(40);  // section header entry size
  f.U16(kCount);
  f.U16(kShstrtab);

  auto place = [&](SectionHeader& h, const std::vector<uint8_t>& bytes, uint32_t align) {
    f.PadTo(align);
    h.Offset = f.Size();
    h.Size = static_cast<uint32_t>(bytes.size());
    f.Append(bytes);
  };
  place(sh[ElfText], object.Text, 16);
  sh[ElfText].Type = ShtProgbits;
  sh[ElfText].Flags = ShfAlloc | ShfExec;
  sh[ElfText].Align = 16;
  place(sh[ElfData], object.Data, 4);
  sh[ElfData].Type = ShtProgbits;
  sh[ElfData].Flags = ShfAlloc | ShfWrite;
  sh[ElfData].Align = 4;
  sh[ElfBss].Type = ShtNobits;
  sh[ElfBss].Flags = ShfAlloc | ShfWrite;
  sh[ElfBss].Offset = f.Size();
  sh[ElfBss].Size = object.BssSize;
  sh[ElfBss].Align = 4;
  place(sh[kShstrtab], names.Bytes(), 1);
  sh[kShstrtab].Type = ShtStrtab;
  place(sh[kSymtab], symtab, 4);
  sh[kSymtab].Type = ShtSymtab;
  sh[kSymtab].Link = kStrtab;
  sh[kSymtab].Info = firstGlobal;
  sh[kSymtab].Align = 4;
  sh[kSymtab].EntSize = 16;
  place(sh[kStrtab], strings.Bytes(), 1);
  sh[kStrtab].Type = ShtStrtab;
  place(sh[7], relText, 4);
  place(sh[8], relData, 4);
  for (uint16_t r = 7; r <= 8; ++r) {
    sh[r].Type = ShtRel;
    sh[r].Link = kSymtab;
    sh[r].Info = r == 7 ? ElfText : ElfData;
    sh[r].Align = 4;
    sh[r].EntSize = 8;
  }

  f.PadTo(4);
  const uint32_t shoff = f.Size();
  for (int k = 0; k < 4; ++k) file[shoffAt + k] = static_cast<uint8_t>(shoff >> (8 * k));
  for (const SectionHeader& h : sh) {
    f.U32(h.Name);
    f.U32(h.Type);
    f.U32(h.Flags);
    f.U32(0);  // address
    f.U32(h.Offset);
    f.U32(h.Size);
    f.U32(h.Link);
    f.U32(h.Info);
    f.U32(h.Type == 0 ? 0 : h.Align);
    f.U32(h.EntSize);
  }
  return file;
}
