#include "objwriter/elf.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace {

// The file's bytes in order, passed on to the sink in blocks.
class Bytes {
 public:
  explicit Bytes(const ElfSink& sink) : sink_(sink), buffer_(new uint8_t[Block]) {}
  void U8(uint32_t v) {
    Room(1);
    buffer_[used_++] = static_cast<uint8_t>(v);
  }
  void U16(uint32_t v) {
    Room(2);
    for (int k = 0; k < 2; ++k) buffer_[used_++] = static_cast<uint8_t>(v >> (8 * k));
  }
  void U32(uint32_t v) {
    Room(4);
    for (int k = 0; k < 4; ++k) buffer_[used_++] = static_cast<uint8_t>(v >> (8 * k));
  }
  // Large parts go to the sink as they are, without a copy.
  void Append(const uint8_t* b, size_t n) {
    if (n < Block / 4) {
      Room(n);
      if (n) std::memcpy(buffer_.get() + used_, b, n);
      used_ += n;
      return;
    }
    Flush();
    sink_(b, n);
    written_ += n;
  }
  void Append(std::string_view s) { Append(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
  void PadTo(uint32_t offset) {
    while (Size() < offset) U8(0);
  }
  uint32_t Size() const { return static_cast<uint32_t>(written_ + used_); }
  void Flush() {
    if (used_ == 0) return;
    sink_(buffer_.get(), used_);
    written_ += used_;
    used_ = 0;
  }

 private:
  static constexpr size_t Block = 64 * 1024;
  void Room(size_t n) {
    if (used_ + n > Block) Flush();
  }
  const ElfSink& sink_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t used_ = 0;
  size_t written_ = 0;
};

struct SectionHeader {
  uint32_t Name = 0, Type = 0, Flags = 0, Offset = 0, Size = 0, Link = 0, Info = 0, Align = 1, EntSize = 0;
};

enum : uint32_t {
  ShtProgbits = 1, ShtSymtab = 2, ShtStrtab = 3, ShtNobits = 8, ShtRel = 9,
  ShfWrite = 1, ShfAlloc = 2, ShfExec = 4,
};

// The names of the sections, in the order of their numbers from 1.
constexpr std::string_view SectionNames[] = {".text",   ".data",   ".bss",      ".shstrtab",
                                             ".symtab", ".strtab", ".rel.text", ".rel.data"};

}  // namespace

void WriteElfObject(const ElfObject& object, const ElfSink& sink) {
  // Sections: 0 null, 1 .text, 2 .data, 3 .bss, 4 .shstrtab, 5 .symtab,
  // 6 .strtab, 7 .rel.text, 8 .rel.data.
  constexpr uint16_t kShstrtab = 4, kSymtab = 5, kStrtab = 6, kRelText = 7, kRelData = 8, kCount = 9;
  SectionHeader sh[kCount];
  // String tables: offset 0 is the empty name.
  uint32_t names = 1;
  for (uint16_t k = 1; k < kCount; ++k) {
    sh[k].Name = names;
    names += static_cast<uint32_t>(SectionNames[k - 1].size()) + 1;
  }
  uint32_t strings = 1;
  uint32_t firstGlobal = ElfFirstSymbol + static_cast<uint32_t>(object.Symbols.size());
  for (size_t i = 0; i < object.Symbols.size(); ++i) {
    const ElfSymbol& s = object.Symbols[i];
    if (s.Global && firstGlobal > ElfFirstSymbol + i) firstGlobal = ElfFirstSymbol + static_cast<uint32_t>(i);
    if (!s.Name.empty()) strings += static_cast<uint32_t>(s.Name.size()) + 1;
  }

  // The layout: every section's place and size, so the header can name the
  // place of the section header table before the sections are written.
  auto set = [](SectionHeader& h, uint32_t type, uint32_t flags, size_t size, uint32_t align) {
    h.Type = type;
    h.Flags = flags;
    h.Size = static_cast<uint32_t>(size);
    h.Align = align;
  };
  set(sh[ElfText], ShtProgbits, ShfAlloc | ShfExec, object.Text.size(), 16);
  set(sh[ElfData], ShtProgbits, ShfAlloc | ShfWrite, object.Data.size(), 4);
  set(sh[ElfBss], ShtNobits, ShfAlloc | ShfWrite, object.BssSize, 4);
  set(sh[kShstrtab], ShtStrtab, 0, names, 1);
  set(sh[kSymtab], ShtSymtab, 0, 16 * (ElfFirstSymbol + object.Symbols.size()), 4);
  sh[kSymtab].Link = kStrtab;
  sh[kSymtab].Info = firstGlobal;
  sh[kSymtab].EntSize = 16;
  set(sh[kStrtab], ShtStrtab, 0, strings, 1);
  set(sh[kRelText], ShtRel, 0, 8 * object.TextRelocations.size(), 4);
  set(sh[kRelData], ShtRel, 0, 8 * object.DataRelocations.size(), 4);
  for (uint16_t r = kRelText; r <= kRelData; ++r) {
    sh[r].Link = kSymtab;
    sh[r].Info = r == kRelText ? ElfText : ElfData;
    sh[r].EntSize = 8;
  }
  auto roundUp = [](uint32_t v, uint32_t align) { return (v + align - 1) / align * align; };
  uint32_t at = 52;  // after the ELF header
  for (uint16_t k = 1; k < kCount; ++k) {
    // (.bss takes no room: it gets the place where the file stands.)
    if (sh[k].Type == ShtNobits) {
      sh[k].Offset = at;
      continue;
    }
    at = roundUp(at, sh[k].Align);
    sh[k].Offset = at;
    at += sh[k].Size;
  }
  const uint32_t shoff = roundUp(at, 4);

  Bytes f(sink);
  const uint8_t ident[16] = {0x7F, 'E', 'L', 'F', 1 /* 32-bit */, 1 /* little-endian */, 1 /* version */};
  for (uint8_t b : ident) f.U8(b);
  f.U16(1);   // relocatable
  f.U16(3);   // i386
  f.U32(1);   // version
  f.U32(0);   // entry
  f.U32(0);   // program headers
  f.U32(shoff);
  f.U32(0);   // flags
  f.U16(52);  // header size
  f.U16(0);   // program header entry size
  f.U16(0);   // program header count
  f.U16(40);  // section header entry size
  f.U16(kCount);
  f.U16(kShstrtab);

  f.PadTo(sh[ElfText].Offset);
  f.Append(object.Text.data(), object.Text.size());
  f.PadTo(sh[ElfData].Offset);
  f.Append(object.Data.data(), object.Data.size());
  f.PadTo(sh[kShstrtab].Offset);
  f.U8(0);
  for (std::string_view name : SectionNames) {
    f.Append(name);
    f.U8(0);
  }
  f.PadTo(sh[kSymtab].Offset);
  auto symbol = [&](uint32_t name, uint32_t value, uint8_t info, uint16_t section) {
    f.U32(name);
    f.U32(value);
    f.U32(0);  // size
    f.U8(info);
    f.U8(0);  // other: default visibility
    f.U16(section);
  };
  symbol(0, 0, 0, 0);
  for (uint16_t s = ElfText; s <= ElfBss; ++s) symbol(0, 0, 3 /* local section */, s);
  uint32_t name = 1;
  for (const ElfSymbol& s : object.Symbols) {
    symbol(s.Name.empty() ? 0 : name, s.Value, s.Global ? 0x10 : 0x00, s.Section);
    if (!s.Name.empty()) name += static_cast<uint32_t>(s.Name.size()) + 1;
  }
  f.PadTo(sh[kStrtab].Offset);
  f.U8(0);
  for (const ElfSymbol& s : object.Symbols) {
    if (s.Name.empty()) continue;
    f.Append(s.Name);
    f.U8(0);
  }
  for (uint16_t r = kRelText; r <= kRelData; ++r) {
    f.PadTo(sh[r].Offset);
    for (const ElfRelocation& x : r == kRelText ? object.TextRelocations : object.DataRelocations) {
      f.U32(x.Offset);
      f.U32(x.Symbol << 8 | x.Type);
    }
  }

  f.PadTo(shoff);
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
  f.Flush();
}

std::vector<uint8_t> WriteElfObject(const ElfObject& object) {
  std::vector<uint8_t> file;
  WriteElfObject(object, [&](const uint8_t* bytes, size_t n) { file.insert(file.end(), bytes, bytes + n); });
  return file;
}
