// Test helper: a pass of the low-level optimizer run over lists written as
// text (see test_text.h), each compared with the list it should give.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "context/compiler.h"
#include "lowopt/test_text.h"

namespace lowopt_test {

struct PassCase {
  const char* Input;
  const char* Expected;  // nullptr: unchanged
};

using Pass = std::function<void(Compiler&, InstructionList&)>;

// Runs pass on every case, for the target processor given (2: Pentium).
inline void RunPassCases(const Pass& pass, const std::vector<PassCase>& cases, uint8_t target = 2) {
  for (const PassCase& k : cases) {
    SCOPED_TRACE(k.Input);
    Compiler c;
    c.Switches.TargetProcessor = target;
    InstructionList list = Parse(k.Input);
    pass(c, list);
    EXPECT_EQ(Dump(list), k.Expected ? k.Expected : Dump(Parse(k.Input)));
  }
}

}  // namespace lowopt_test
