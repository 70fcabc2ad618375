// Where the code generator keeps the value of a syntax-tree node.
//
// A Location has the shape of a memory reference of the instruction list
// (segment override, kind, base, index, scale, displacement and symbol name),
// so a memory location can be handed to an emit operation as it is. Its Kind
// tells what the other fields mean (see LocationKind).
#pragma once
#include <cstdint>
#include <string>

// Values of Location::Kind (the enumerators are in the global scope too).
enum class LocationKind : uint8_t {
  LocNone = 0,       // no value yet
  LocRegister = 1,   // the value is in the general register Base
  LocMemory = 2,     // [Segment: Name + Base + Index * Scale + Disp]
  LocImmediate = 3,  // a 32-bit signed constant (Value)
  LocFpuStack = 4,   // on top of the FPU stack, st(0)
  LocPort = 5,       // element of _PORT/_PORTW/_PORTL; port number in Disp,
                     // or a register in Base or Index
  LocAbsolute = 6,   // absolute address in Disp, reached through fs
};
using enum LocationKind;

struct Location {
  uint8_t Segment = 0;  // register number of a segment override, 0 = none
  LocationKind Kind = LocNone;
  uint8_t Base = 0;   // base register number, 0 = none
  uint8_t Index = 0;  // index register number, 0 = none
  uint8_t Scale = 1;  // factor of the index; 0 or 1 prints no factor
  int32_t Disp = 0;   // displacement
  std::string Name;   // symbol name (at most 79 characters), empty when none
  // The constant of a LocImmediate location. In the stored record format it
  // occupies the bytes of Base, Index, Scale and the first byte of Disp;
  // here it has a field of its own.
  int32_t Value = 0;
};

// Clears the address part of a location, keeping its kind.
inline void InitMemRef(Location& loc) {
  loc.Segment = 0;
  if (loc.Kind == LocRegister) {
    loc.Base = 0;
  } else if (loc.Kind == LocMemory || loc.Kind == LocPort || loc.Kind == LocAbsolute) {
    loc.Base = 0;
    loc.Index = 0;
    loc.Scale = 1;
    loc.Disp = 0;
    loc.Name.clear();
  }
}
