/*
 * Appends text to the capture string when one is set, otherwise writes it to the file, where a
 * short write throws run-time fault 101.
 */
#include "common/console.h"

#include "common/stop.h"

void Console::Write(std::string_view text) {
  if (sink_) {
    sink_->append(text);
    return;
  }
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out_) != text.size())
    throw RuntimeFault(101);
}

void Console::Flush() {
  if (!sink_) std::fflush(out_);
}
