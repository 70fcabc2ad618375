/*
 * Builds each message as one string, prints it and, for the stopping forms, throws CompilerStop
 * with the exit code. Error and Expected pass through ErrorAtLine, ReportError and ReportErrorAt,
 * each adding one piece: the token line, the closing of files, the file name.
 * HandleCurrentException is the other end of that path: it turns whatever was thrown into an exit
 * code, printing a line only for faults that have not reported themselves.
 */
#include "context/diag.h"

#include <new>

#include "common/stop.h"
#include "context/compiler.h"

namespace {

std::string CurrentFileName(const Compiler& c) {
  const auto& f = c.Scanner.SourceFile;
  return f ? f->Name() : std::string();
}

// Closes the file but keeps the TextFile object, so its name can still be read for the message
// that follows.
void CloseIfOpen(std::unique_ptr<TextFile>& f) {
  if (f && f->IsOpen()) f->Close();
}

}  // namespace

SourcePos PosInSource(const Compiler& c, int32_t line) { return {CurrentFileName(c), line}; }

void ReportErrorAt(Compiler& c, const SourcePos& at, std::string_view message) {
  // The message opens with a line end, so it starts on a fresh line even when the console stands
  // in the middle of one.
  std::string text = Console::Eol.data();
  text += at.File;
  text += " (Line: " + std::to_string(at.Line) + ") - Error: ";
  text += message;
  text += ".";
  c.Out.WriteLn(text);
  c.Out.Flush();
  throw CompilerStop(ExitError);
}

void ReportError(Compiler& c, std::string_view message, int32_t line) {
  ReportErrorAt(c, PosInSource(c, line), message);
}

void ErrorAtLine(Compiler& c, std::string_view message, int32_t line) {
  // The files are closed before the report because ReportError ends in a throw and nothing after
  // it would run.
  CloseIfOpen(c.Codegen.Output.Asm);
  CloseIfOpen(c.Codegen.Output.Asi);
  CloseIfOpen(c.Scanner.SourceFile);
  ReportError(c, message, line);
}

void Error(Compiler& c, std::string_view message) { ErrorAtLine(c, message, c.Scanner.TokenLine); }

void Expected(Compiler& c, std::string_view what) {
  std::string m(what);
  m += " expected";
  Error(c, m);
}

void ReportHint(Compiler& c, std::string_view message, int32_t line) {
  if (!c.Switches.Hints) return;
  std::string text = Console::Eol.data();
  text += CurrentFileName(c);
  text += "(Line: " + std::to_string(line) + ") - Hint: ";
  text += message;
  // This CR and the line end added by WriteLn make the hint end in CR LF, unlike the errors, which
  // end in the line end alone.
  text += ".\r";
  c.Out.WriteLn(text);
}

void Fatal(Compiler& c, std::string_view message) {
  std::string text = Console::Eol.data();
  text += '\xFE';
  text += " Error: ";
  text += message;
  c.Out.WriteLn(text);
  c.Out.Flush();
  throw CompilerStop(ExitFatal);
}

// The texts end in a blank because the caller puts the line number in parentheses directly behind
// them.
std::string_view RuntimeErrorText(int code) {
  switch (code) {
    case 2: return "File not found ";
    case 3: return "Path not found ";
    case 4: return "Too many open files ";
    case 5: return "File access denied ";
    case 6: return "Invalid file handle ";
    case 8: return "Insufficient memory ";
    case 12: return "Invalid file access code ";
    case 15: return "Invalid drive number ";
    case 16: return "Cannot remove current directory ";
    case 17: return "Cannot rename across drives ";
    case 100: return "Disk read error ";
    case 101: return "Disk write error ";
    case 102: return "File not assigned ";
    case 103: return "File not open ";
    case 104: return "File not open for input ";
    case 105: return "File not open for output ";
    case 106: return "Invalid numeric format ";
    case 150: return "Disk is write-protected ";
    case 151: return "Unknown unit ";
    case 152: return "Drive not ready ";
    case 153: return "Unknown command ";
    case 154: return "CRC error in data ";
    case 155: return "Bad drive request structure length ";
    case 156: return "Disk seek error ";
    case 157: return "Unknown media type ";
    case 158: return "Sector not found ";
    case 159: return "Printer out of paper ";
    case 160: return "Device write fault ";
    case 161: return "Device read fault ";
    case 162: return "Hardware failure ";
    case 200: return "Division by zero ";
    case 201: return "Range check error ";
    case 202: return "Stack overflow error ";
    case 203: return "Heap overflow error ";
    case 204: return "Invalid pointer operation ";
    case 205: return "Floating-point overflow ";
    case 206: return "Floating-point underflow ";
    case 207: return "Invalid floating-point operation ";
    case 208: return "Overlay manager not installed ";
    case 209: return "Overlay file read error ";
    case 210: return "Object not initialized ";
    case 211: return "Call to abstract method ";
    case 212: return "Stream register error ";
    case 213: return "Collection index out of range ";
    case 214: return "Collection overflow error ";
    case 216: return "!! GPF !! Contact author ";
    default: return "";
  }
}

int ReportRuntimeError(Compiler& c, int code) {
  std::string text = Console::Eol.data();
  text += '\xFE';
  text += " Runtime error: #" + std::to_string(code) + " ";
  text += RuntimeErrorText(code);
  text += "(" + std::to_string(c.Scanner.LineNumber) + ")";
  // This runs while another exception is being handled, and the fault reported may be the
  // console's own write error. Letting a second one out would lose the exit code.
  try {
    c.Out.WriteLn(text);
    c.Out.Flush();
  } catch (...) {
    // The console itself failed: nothing more can be reported.
  }
  return ExitRuntime;
}

int HandleCurrentException(Compiler& c) {
  try {
    // Rethrows the exception being handled to sort it by type, so this may only be called from
    // inside a catch block; with no active exception, throw ends the program through
    // std::terminate.
    throw;
  } catch (const CompilerStop& s) {
    // The message was printed before the throw, so only the exit code is left to pass on.
    c.Out.Flush();
    return s.ExitCode;
  } catch (const RuntimeFault& f) {
    return ReportRuntimeError(c, f.Code);
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported as heap overflow, code 203.
    return ReportRuntimeError(c, 203);
  } catch (...) {
    return ReportRuntimeError(c, 216);
  }
}
