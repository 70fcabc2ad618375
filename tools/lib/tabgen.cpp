/*
 * Turns the lines of a .src text into the fields of an assembler definition and writes its encoded
 * image to a .def file. TabgenMain reads the whole input, has ParseDefinitionSource split it, and
 * opens the output last, so a missing input leaves no output behind. Failures after the input is
 * found go through IoFailure, which prints a run-time error line.
 */
#include "tools/lib/tabgen.h"

#include <cerrno>
#include <cstdio>

#include "common/console.h"
#include "context/diag.h"
#include "host/host.h"

namespace {

// The I/O error code of the run-time error table for a failed open/create.
int OpenErrorCode(int error) {
  switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return 5;
    default: return 5;
  }
}

// The code appears just in the message; the exit code is 255 for every such failure.
int IoFailure(Console& out, int code) {
  out.WriteLn();
  out.WriteLn("\xFE Error: #" + std::to_string(code) + " " + std::string(RuntimeErrorText(code)) + "(0)");
  out.Flush();
  return 255;
}

}  // namespace

AsmDefinition ParseDefinitionSource(std::string_view text) {
  AsmDefinition def;
  size_t pos = 0;
  for (int line = 0; line <= AsmShortFieldCount && pos < text.size(); ++line) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view value = text.substr(pos, end - pos);
    if (line == 0)
      def.AssemblerName = std::string(value.substr(0, AsmNameCapacity));
    else
      AsmShortField(def, line - 1) = std::string(value.substr(0, AsmFieldCapacity));
    pos = end;
    // CR is tried before LF so that CR LF counts as one line end; two LFs in a row still give an
    // empty field.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return def;
}

int TabgenMain(Console& out, const std::vector<std::string>& args) {
  if (args.empty()) {
    out.WriteLn("tabgen <name>");
    out.Flush();
    return 1;
  }
  const std::string& name = args[0];
  std::string source = name + ".src";
  std::string text;
  int error = ReadFileText(source, text);
  if (error == 2) {
    out.WriteLn("Error opening: " + source);
    out.Flush();
    return 2;
  }
  if (error != 0) return IoFailure(out, error);

  AsmDefinitionImage image = EncodeAsmDefinition(ParseDefinitionSource(text));
  std::string target = name + ".def";
  std::FILE* f = HostOpen(target, "wb");
  if (!f) return IoFailure(out, OpenErrorCode(errno));
  // Both results are needed: fwrite may succeed into the buffer and the failure show up at fclose.
  bool written = std::fwrite(image.data(), 1, image.size(), f) == image.size();
  bool closed = std::fclose(f) == 0;
  if (!written || !closed) return IoFailure(out, 101);
  return 0;
}
