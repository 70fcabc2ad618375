/*
 * Collects code, data, bss sizes and symbols as the caller feeds them in, then lays out the code
 * and hands the result to the ELF writer. The code is a chain of fragments, each a run of finished
 * bytes followed by at most one item whose size is not known yet: a jump, a short displacement or
 * alignment padding. Labels and fixups in the code are kept relative to their fragment, so they
 * stay right when runs move. Finish comes last: it settles the sizes, moves the runs, writes the
 * jumps, and resolves each reference or turns it into a relocation.
 */
#include "objwriter/module.h"

#include <algorithm>
#include <cstring>


namespace {

bool FitsInt8(int64_t v) { return v >= -128 && v <= 127; }

// Little-endian, as x86 wants it: 0x12345678 is stored as 78 56 34 12. The four bytes must already
// exist in b.
void Put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// Bytes reserved by resb, resw, resd, resq and rest per unit.
int ReserveUnit(uint16_t op) {
  switch (op) {
    case OpResb: return 1;
    case OpResw: return 2;
    case OpResd: return 4;
    case OpResq: return 8;
    case OpRest: return 10;
    default: return 0;
  }
}

// The numbered labels of the code generator: "L" and "LN$" (line labels),
// each followed by decimal digits without a leading zero.
constexpr std::string_view NumberedPrefix[2] = {"L", "LN$"};

// The number of a numbered label and its prefix in kind, or 0 for other names.
uint32_t LabelNumber(std::string_view name, int& kind) {
  // "LN$12" gives kind 1 and number 12, "L12" gives kind 0 and number 12.
  kind = name.size() > 3 && name[1] == 'N' && name[2] == '$' ? 1 : 0;
  const size_t from = NumberedPrefix[kind].size();
  // Six digits at most keep the number below 1000000, and with it the table that SymbolId sizes by
  // it. "L07" is refused because it would otherwise share number 7 with "L7"; refused names go
  // through the general index.
  if (name.size() <= from || name.size() > from + 6 || name.substr(0, from) != NumberedPrefix[kind] ||
      name[from] == '0')
    return 0;
  uint32_t n = 0;
  for (size_t i = from; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + static_cast<uint32_t>(name[i] - '0');
  }
  return n;
}

}  // namespace

void ObjectModuleDeleter::operator()(ObjectModule* m) const { delete m; }

// Copies a name into blocks that are never resized, so the returned view stays valid while more
// names are added. Callers may therefore pass views into short-lived text.
std::string_view ObjectModule::KeepName(std::string_view name) {
  constexpr size_t BlockSize = 64 * 1024;
  // What is left of the old block is given up. A name longer than 64 KB gets a block of exactly
  // its own size.
  if (name.size() > namesLeft_) {
    const size_t size = std::max(BlockSize, name.size());
    names_.push_back(std::make_unique<char[]>(size));
    namesNext_ = names_.back().get();
    namesLeft_ = size;
  }
  std::copy(name.begin(), name.end(), namesNext_);
  const std::string_view kept(namesNext_, name.size());
  namesNext_ += name.size();
  namesLeft_ -= name.size();
  return kept;
}

// Finds or creates the symbol of a name; the id is its place in symbols_ and does not change.
// Numbered labels are looked up by plain array access, other names in index_. Creating a symbol
// may move the array, so a Symbol reference must not be held across a call.
uint32_t ObjectModule::SymbolId(std::string_view name) {
  int kind = 0;
  const uint32_t number = LabelNumber(name, kind);
  std::vector<uint32_t>& numbered = numbered_[kind];
  // Entries hold id + 1, so that 0 can mean a number not seen yet; symbol 0 is stored as 1.
  if (number != 0 && number < numbered.size() && numbered[number] != 0) return numbered[number] - 1;
  if (number == 0) {
    auto it = index_.find(name);
    if (it != index_.end()) return it->second;
  }
  const uint32_t id = static_cast<uint32_t>(symbols_.size());
  const std::string_view kept = KeepName(name);
  Symbol& s = symbols_.emplace_back();
  s.NameAt = kept.data();
  s.NameLength = static_cast<uint32_t>(kept.size());
  if (number != 0) {
    // At least doubling keeps the cost low when labels arrive in rising order.
    if (number >= numbered.size()) numbered.resize(std::max<size_t>(number + 1, numbered.size() * 2), 0);
    numbered[number] = id + 1;
  } else {
    index_.emplace(kept, id);
  }
  return id;
}

void ObjectModule::Define(std::string_view name, ObjSection section, uint32_t value) {
  Symbol& s = symbols_[SymbolId(name)];
  // Only the first duplicate is remembered, and the later definition overwrites the earlier one.
  // The failure is reported by Finish, not here.
  if (s.Section != ObjSection::None && redefined_.empty()) redefined_ = name;
  s.Section = section;
  s.Value = value;
  s.Fragment = section == ObjSection::Text ? static_cast<uint32_t>(fragments_.size() - 1) : 0;
}

void ObjectModule::TextLabel(std::string_view name) {
  // The value counts from the start of the open fragment. With Begin 10 and 14 bytes of text it is
  // 4; if Layout puts that fragment at 13, the label ends up at 17.
  Define(name, ObjSection::Text, static_cast<uint32_t>(text_.size()) - fragments_.back().Begin);
}

// Closes the open fragment with an item and opens an empty one behind it, so a label defined next
// lies after the item. Target is a symbol id for jumps, but the alignment itself for Item::Align.
// The item has no bytes in text_ until Finish.
void ObjectModule::EndFragment(Item kind, uint8_t size, uint32_t target, uint8_t condition, uint16_t opcode) {
  Fragment& f = fragments_.back();
  f.End = static_cast<uint32_t>(text_.size());
  f.Kind = kind;
  f.Size = size;
  f.Target = target;
  f.Condition = condition;
  f.Opcode = opcode;
  Fragment next;
  next.Begin = next.End = f.End;
  fragments_.push_back(next);
}

void ObjectModule::TextAlign(uint32_t n) {
  if (n > 1) EndFragment(Item::Align, 0, n, 0, 0);
}

bool ObjectModule::TextInstruction(const Instruction& p, std::string& why) {
  if (const int unit = ReserveUnit(p.Opcode)) {
    if (p.OperandCount() != 1 || p.Operand1.Kind != OperandImmediate || p.Operand1.Imm < 0 ||
        p.Operand1.Imm > (1 << 24)) {
      why = "reserves no constant count";
      return false;
    }
    // Space in the code section must exist as bytes: resq with a count of 3 appends 24 zeros.
    text_.insert(text_.end(), static_cast<size_t>(p.Operand1.Imm) * unit, 0);
    return true;
  }
  if (p.Opcode == OpAlign) {
    const int32_t n = p.OperandCount() == 1 && p.Operand1.Kind == OperandImmediate ? p.Operand1.Imm : 0;
    // A power of two shares no bit with the number below it: 8 & 7 is 0, while 12 & 11 is 8 and is
    // refused.
    if (n <= 0 || (n & (n - 1)) != 0 || n > 4096) {
      why = "alignment is not a power of two";
      return false;
    }
    TextAlign(static_cast<uint32_t>(n));
    return true;
  }
  Encoded e;
  if (!EncodeInstruction(p, e, why)) return false;
  const uint32_t at = static_cast<uint32_t>(text_.size());
  text_.insert(text_.end(), e.Bytes, e.Bytes + e.Length);
  // Fixups are recorded before a branch closes the fragment, so that they name the fragment
  // holding their bytes. The offset is the one in text_ before layout; Finish translates it.
  for (int i = 0; i < e.FixupCount; ++i) {
    const EncodedFixup& f = e.Fixups[i];
    Fixup x;
    x.Section = ObjSection::Text;
    x.Fragment = static_cast<uint32_t>(fragments_.size() - 1);
    x.Offset = at + f.Offset;
    x.Symbol = SymbolId(f.Symbol);
    x.Kind = f.Kind;
    x.Addend = f.Addend;
    symbols_[x.Symbol].Referenced = true;
    fixups_.push_back(x);
  }
  switch (e.Branch) {
    case BranchKind::None:
      break;
    case BranchKind::Jump:
    case BranchKind::Condition:
    case BranchKind::ShortOnly: {
      const uint32_t target = SymbolId(e.Target);
      // Finish leaves out undefined names without this mark, so whatever records a reference has
      // to set it.
      symbols_[target].Referenced = true;
      const Item kind = e.Branch == BranchKind::Jump        ? Item::Jump
                        : e.Branch == BranchKind::Condition ? Item::Condition
                                                            : Item::ShortOnly;
      // ShortOnly reserves just the displacement byte, since its opcode bytes are already in the
      // run. The other two start as two-byte short forms that Layout may enlarge.
      EndFragment(kind, kind == Item::ShortOnly ? 1 : 2, target, e.Condition, p.Opcode);
      break;
    }
  }
  return true;
}

void ObjectModule::DataLabel(std::string_view name) {
  Define(name, ObjSection::Data, static_cast<uint32_t>(data_.size()));
}

void ObjectModule::DataBytes(const uint8_t* bytes, size_t n) { data_.insert(data_.end(), bytes, bytes + n); }

void ObjectModule::DataZeros(size_t n) { data_.insert(data_.end(), n, 0); }

void ObjectModule::DataAddress(std::string_view symbol, int32_t addend) {
  Fixup x;
  x.Section = ObjSection::Data;
  // The offset is taken before the four placeholder bytes are appended; Finish fills them in.
  x.Offset = static_cast<uint32_t>(data_.size());
  x.Symbol = SymbolId(symbol);
  x.Kind = FixupKind::Absolute32;
  x.Addend = addend;
  symbols_[x.Symbol].Referenced = true;
  fixups_.push_back(x);
  data_.insert(data_.end(), 4, 0);
}

void ObjectModule::BssLabel(std::string_view name) { Define(name, ObjSection::Bss, bss_); }

void ObjectModule::BssReserve(uint32_t n) { bss_ += n; }

void ObjectModule::Public(std::string_view name) { symbols_[SymbolId(name)].Public = true; }

void ObjectModule::Extern(std::string_view name) { symbols_[SymbolId(name)].Extern = true; }

// For a code label the result is meaningful only once Layout has set the fragment addresses.
uint32_t ObjectModule::Address(const Symbol& s) const {
  return s.Section == ObjSection::Text ? fragments_[s.Fragment].Address + s.Value : s.Value;
}

void ObjectModule::Layout() {
  // Jumps start short (near for labels outside the code) and only grow, so
  // the sizes settle after a few passes.
  for (Fragment& f : fragments_) {
    if (f.Kind == Item::Jump || f.Kind == Item::Condition) {
      const Symbol& t = symbols_[f.Target];
      const bool local = t.Section == ObjSection::Text;
      // A near jmp is one opcode byte and four of displacement, a near jcc has two opcode bytes.
      f.Size = local ? 2 : f.Kind == Item::Jump ? 5 : 6;
    }
  }
  // Each pass places all fragments with the current sizes, then enlarges the short jumps that do
  // not reach. Every repeated pass has enlarged at least one, so the loop ends, and its last pass
  // changed nothing, so addresses and sizes agree.
  for (bool changed = true; changed;) {
    changed = false;
    uint32_t at = 0;
    for (Fragment& f : fragments_) {
      f.Address = at;
      at += f.End - f.Begin;
      // At address 13 an alignment of 4 gives (4 - 1) % 4 = 3 bytes; at 16 the outer remainder
      // turns 4 into 0. Padding is computed anew in each pass because earlier jumps may have
      // grown.
      if (f.Kind == Item::Align) f.Size = static_cast<uint8_t>((f.Target - at % f.Target) % f.Target);
      at += f.Size;
    }
    for (Fragment& f : fragments_) {
      if ((f.Kind != Item::Jump && f.Kind != Item::Condition) || f.Size != 2) continue;
      const Symbol& t = symbols_[f.Target];
      // The processor counts from the end of the jump. A short jump at 100 ends at 102 and reaches
      // up to 229; a label at 230 is 128 away and makes it grow.
      const int64_t end = static_cast<int64_t>(f.Address) + (f.End - f.Begin) + f.Size;
      if (!FitsInt8(static_cast<int64_t>(Address(t)) - end)) {
        f.Size = f.Kind == Item::Jump ? 5 : 6;
        changed = true;
      }
    }
  }
}

bool ObjectModule::Finish(std::vector<uint8_t>& file, std::string& error) {
  file.clear();
  return Finish([&](const uint8_t* bytes, size_t n) { file.insert(file.end(), bytes, bytes + n); }, error);
}

// Uses the module up: lookup tables, code, data and fixups are released or moved out, so it can
// serve for one file only. Both error returns come before anything reaches the sink.
bool ObjectModule::Finish(const ElfSink& sink, std::string& error) {
  if (!redefined_.empty()) {
    error = "Label defined twice: " + redefined_;
    return false;
  }
  // No name is looked up from here on.
  index_ = {};
  for (std::vector<uint32_t>& numbered : numbered_) numbered = {};
  fragments_.back().End = static_cast<uint32_t>(text_.size());
  Layout();

  for (const Fragment& f : fragments_) {
    // These instructions have no longer form to grow into, so a distant target or one outside the
    // code is an error.
    if (f.Kind != Item::ShortOnly) continue;
    const Symbol& t = symbols_[f.Target];
    const int64_t distance = static_cast<int64_t>(Address(t)) - (f.Address + (f.End - f.Begin) + f.Size);
    if (t.Section != ObjSection::Text || !FitsInt8(distance)) {
      error = "Short jump out of range: " + std::string(MnemonicName(f.Opcode)) + " " + std::string(t.Name());
      return false;
    }
  }

  // The code, with the jumps in their sizes, laid out in place: each run
  // moves up by what the items before it add, so the runs move from the
  // last to the first and none overwrites one still to be moved.
  const Fragment& last = fragments_.back();
  const size_t size = last.Address + (last.End - last.Begin) + last.Size;
  text_.reserve(size);  // (exactly, where the room left does not suffice)
  text_.resize(size);
  const size_t jumpsFrom = fixups_.size();
  for (size_t k = fragments_.size(); k-- > 0;) {
    const Fragment& f = fragments_[k];
    const uint32_t length = f.End - f.Begin;
    // A run may overlap its own old place, for instance 10 bytes moving up by 2, hence memmove.
    // The item is written after the move, as its place may still hold bytes of this run.
    if (f.Address != f.Begin) std::memmove(text_.data() + f.Address, text_.data() + f.Begin, length);
    uint8_t* item = text_.data() + f.Address + length;
    if (f.Kind == Item::None) continue;
    if (f.Kind == Item::Align) {
      std::memset(item, 0x90, f.Size);
      continue;
    }
    const Symbol& t = symbols_[f.Target];
    const uint32_t end = f.Address + length + f.Size;
    const int64_t distance = static_cast<int64_t>(Address(t)) - end;
    if (f.Kind == Item::ShortOnly) {
      item[0] = static_cast<uint8_t>(distance);
      continue;
    }
    if (f.Size == 2) {
      // Condition 4 gives 74 here and 0F 84 in the near form below.
      item[0] = f.Kind == Item::Jump ? 0xEB : static_cast<uint8_t>(0x70 + f.Condition);
      item[1] = static_cast<uint8_t>(distance);
      continue;
    }
    if (f.Kind == Item::Jump) {
      *item++ = 0xE9;
    } else {
      *item++ = 0x0F;
      *item++ = static_cast<uint8_t>(0x80 + f.Condition);
    }
    const uint32_t field = static_cast<uint32_t>(item - text_.data());
    if (t.Section == ObjSection::Text) {
      Put32(text_, field, static_cast<uint32_t>(distance));
    } else {
      // Another module's label (or one no module defines: the linker says so).
      Put32(text_, field, 0);
      Fixup x;
      x.Section = ObjSection::Text;
      x.Fragment = UINT32_MAX;  // offset is final already
      x.Offset = field;
      x.Symbol = f.Target;
      x.Kind = FixupKind::Relative32;
      // The linker subtracts the address of the field, but the processor counts from the field's
      // end, four bytes further on.
      x.Addend = -4;
      fixups_.push_back(x);
    }
  }
  // (Their relocations in the order of the code.)
  std::reverse(fixups_.begin() + static_cast<std::ptrdiff_t>(jumpsFrom), fixups_.end());

  ElfObject obj;
  obj.Text = std::move(text_);
  obj.Data = std::move(data_);
  obj.BssSize = bss_;

  // Symbols: the defined names that are not public first (local), then the
  // public and the external ones.
  std::vector<uint32_t> elfIndex(symbols_.size(), 0);
  obj.Symbols.reserve(symbols_.size());
  auto section = [](ObjSection s) { return static_cast<uint16_t>(s); };
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < symbols_.size(); ++i) {
      const Symbol& s = symbols_[i];
      const bool defined = s.Section != ObjSection::None;
      // An undefined name is global even without a declaration, so that the linker can look for it
      // in other modules.
      const bool global = s.Public || !defined;
      if (global != (pass == 1)) continue;
      if (!defined && !s.Referenced) continue;
      elfIndex[i] = ElfFirstSymbol + static_cast<uint32_t>(obj.Symbols.size());
      obj.Symbols.push_back(ElfSymbol{s.Name(), defined ? Address(s) : 0, section(s.Section), global});
    }
  }

  // References: resolved within the code, else relocations against the
  // section (defined names) or the symbol (other modules').
  size_t inText = 0;
  for (const Fixup& x : fixups_) inText += x.Section == ObjSection::Text;
  obj.TextRelocations.reserve(inText);
  obj.DataRelocations.reserve(fixups_.size() - inText);
  for (const Fixup& x : fixups_) {
    std::vector<uint8_t>& bytes = x.Section == ObjSection::Text ? obj.Text : obj.Data;
    // With a fragment moved from 40 to 43, a field recorded at 45 is now at 48.
    const uint32_t place = x.Section == ObjSection::Text && x.Fragment != UINT32_MAX
                               ? fragments_[x.Fragment].Address + (x.Offset - fragments_[x.Fragment].Begin)
                               : x.Offset;
    const Symbol& s = symbols_[x.Symbol];
    const bool defined = s.Section != ObjSection::None;
    ElfRelocation r;
    r.Offset = place;
    r.Type = x.Kind == FixupKind::Absolute32 ? R386_32 : R386_PC32;
    uint32_t field = static_cast<uint32_t>(x.Addend);
    if (defined) {
      field += Address(s);
      // Both ends move together when the linker places the section, so the distance is final. A
      // symbol at 0x100 and a field at 0x20 with addend -4 store 0xDC.
      if (x.Kind == FixupKind::Relative32 && s.Section == x.Section) {
        Put32(bytes, place, field - place);
        continue;
      }
      r.Symbol = ElfSectionSymbol(section(s.Section));
    } else {
      r.Symbol = elfIndex[x.Symbol];
    }
    // These relocations carry no addend of their own; the linker adds to what the field holds. For
    // a defined name that is its offset in the section plus the addend, for an undefined one the
    // addend alone.
    Put32(bytes, place, field);
    (x.Section == ObjSection::Text ? obj.TextRelocations : obj.DataRelocations).push_back(r);
  }
  std::vector<Fixup>().swap(fixups_);
  WriteElfObject(obj, sink);
  return true;
}
