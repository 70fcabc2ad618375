#include "driver/config.h"

#include <cstdint>

#include "common/stop.h"
#include "common/stringlist.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "host/host.h"

namespace {

enum IniKind : uint8_t {
  KindWord = 0,
  KindEquals,
  KindOpen,
  KindClose,
  KindTarget,
  KindComment,
  KindSystemUnit,
  KindAssembler,
  KindLinker,
  KindAsmDef,
  KindTool,
  KindDefine,
  KindCompiler,
  KindOptions,
  KindCount
};

constexpr std::string_view KindText[KindCount] = {
    "",          "=",      "[",    "]",    "TARGET", "COMMENT", "SYSTEMUNIT",
    "ASSEMBLER", "LINKER", "ASMDEF", "TOOL", "DEFINE", "COMPILER", "OPTIONS",
};

constexpr size_t MaxTargets = 16;
constexpr size_t MaxTokenText = 255;

// Cuts text to a field's maximum length.
std::string Cut(std::string_view text, size_t max) { return std::string(text.substr(0, max)); }

class IniReader {
 public:
  IniReader(Compiler& c, std::string_view text) : c_(c), text_(text) {}

  void ReadAll() {
    line_ = 1;
    NextChar();
    do {
      NextToken();
      if (kind_ == KindOpen) Expect(KindOpen);
      if (kind_ == KindTarget)
        TargetSection();
      else if (kind_ == KindCompiler)
        CompilerSection();
      // Anything else outside a section is passed over.
    } while (!AtEnd());
  }

 private:
  // The whole text has been read (the current character may still be unused).
  bool AtEnd() const { return pos_ >= text_.size(); }

  // Reads the next character; at the end of the text the current character
  // keeps its value and haveChar_ turns false, so every loop over characters
  // ends there.
  void NextChar() {
    if (pos_ < text_.size()) {
      char prev = haveChar_ ? ch_ : '\0';
      ch_ = text_[pos_++];
      haveChar_ = true;
      // A line ends at CR, or at an LF that does not follow a CR, so that
      // CR LF and LF files count alike.
      if (ch_ == '\r' || (ch_ == '\n' && prev != '\r')) ++line_;
    } else {
      haveChar_ = false;
    }
  }

  static bool IsBlank(char ch) { return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' '; }

  void SkipBlanks() {
    while (haveChar_ && IsBlank(ch_)) NextChar();
  }

  void Add(char ch) {
    if (token_.size() < MaxTokenText) token_ += ch;
  }

  void NextToken() {
    for (;;) {
      token_.clear();
      kind_ = KindWord;
      SkipBlanks();
      if (!haveChar_) return;  // end of the text: an empty word
      if (ch_ != ';') break;
      // A comment runs to the end of its line.
      while (haveChar_ && ch_ != '\n') NextChar();
    }
    if (ch_ == '=' || ch_ == '[' || ch_ == ']') {
      Add(ch_);
      NextChar();
    } else if (ch_ == '\'') {
      QuotedValue();
      return;  // never a keyword, keeps its case
    } else {
      while (haveChar_ && ch_ != '\n' && ch_ != '\r' && ch_ != ' ' && ch_ != '=' && ch_ != '[' && ch_ != ']') {
        Add(ch_ >= 'a' && ch_ <= 'z' ? static_cast<char>(ch_ - 'a' + 'A') : ch_);
        NextChar();
      }
    }
    for (uint8_t k = 0; k < KindCount; ++k)
      if (token_ == KindText[k]) {
        kind_ = static_cast<IniKind>(k);
        break;
      }
  }

  // A quoted value; the opening quote is the current character. A line end or
  // the end of the text inside it is an error.
  void QuotedValue() {
    NextChar();
    for (;;) {
      if (!haveChar_ || ch_ == '\r' || ch_ == '\n') StringExceedsLine();
      if (ch_ == '\'') {
        NextChar();
        if (haveChar_ && ch_ == '\'') {
          Add('\'');
          NextChar();
          continue;
        }
        return;
      }
      Add(ch_);
      NextChar();
    }
  }

  // A source error's form, naming KVR.INI and its line.
  [[noreturn]] void StringExceedsLine() { ReportErrorAt(c_, {"KVR.INI", line_}, "String exceeds line"); }

  [[noreturn]] void Fail(std::string_view what) {
    Fatal(c_, "KVR.INI (" + IntToStr(line_) + ") " + std::string(what));
  }

  void Expect(IniKind kind) {
    if (kind_ != kind) Fail(std::string(KindText[kind]) + "  expected");
    NextToken();
  }

  void TargetSection() {
    NextToken();
    if (c_.Driver.Targets.size() >= MaxTargets) Fail("Too many targets");
    TargetEntry& t = c_.Driver.Targets.emplace_back();
    t.Name = Cut(token_, 15);
    NextToken();
    Expect(KindClose);
    while (kind_ != KindOpen && !(AtEnd() && token_.empty() && kind_ == KindWord)) {
      std::string* field = nullptr;
      size_t max = 63;
      switch (kind_) {
        case KindComment: field = &t.Comment; break;
        case KindSystemUnit: field = &t.SystemUnit; break;
        case KindAssembler: field = &t.Assembler; break;
        case KindLinker: field = &t.Linker; break;
        case KindAsmDef: field = &t.AsmDef; max = 31; break;
        case KindTool: field = &t.Tool; break;
        default:
          // A word, or a token that cannot start an entry ("=", "]", TARGET,
          // DEFINE, COMPILER, OPTIONS): nothing would ever consume it.
          Fail("Entry expected");
      }
      Expect(kind_);
      Expect(KindEquals);
      if (kind_ == KindWord) {
        *field = Cut(token_, max);
        NextToken();
      }
    }
  }

  void CompilerSection() {
    Expect(KindCompiler);
    Expect(KindClose);
    while (kind_ == KindOptions || kind_ == KindTarget) {
      if (kind_ == KindOptions) {
        Expect(KindOptions);
        Expect(KindEquals);
        if (kind_ == KindWord) {
          // A later OPTIONS entry goes in front of an earlier one.
          auto& extra = c_.Driver.ExtraOptions;
          extra.insert(extra.begin(), token_);
          NextToken();
        }
      } else {
        Expect(KindTarget);
        Expect(KindEquals);
        const auto& targets = c_.Driver.Targets;
        const TargetEntry* chosen = targets.empty() ? nullptr : &targets.back();
        for (const auto& t : targets)
          if (t.Name == token_) {
            chosen = &t;
            break;
          }
        if (chosen) c_.Driver.SelectedTarget = *chosen;
        NextToken();
      }
    }
  }

  Compiler& c_;
  std::string_view text_;
  size_t pos_ = 0;
  char ch_ = 0;
  bool haveChar_ = false;
  int32_t line_ = 1;
  std::string token_;
  IniKind kind_ = KindWord;
};

}  // namespace

std::string IntToStr(int32_t value) { return std::to_string(value); }

std::string DefaultKvrDirectory(std::string_view programDir) {
  // A build directory holds KVR.INI beside the compiler; an installed
  // compiler keeps it with the rest of its files in the host's place for them.
  const std::string own(programDir);
  if (FileExists(own + "KVR.INI")) return own;
  const std::string installed = InstalledFilesDirectory(programDir);
  return FileExists(installed + "KVR.INI") ? installed : own;
}

std::string KvrDirectory() {
  std::string kvr = GetEnv("KVR");
  return kvr.empty() ? DefaultKvrDirectory(ExecutableDirectory()) : kvr;
}

bool IsInstalledFile(std::string_view name) {
  const std::string installed = InstalledFilesDirectory(ExecutableDirectory());
  return FileExists(installed + "KVR.INI") && IsInDirectory(name, installed);
}

std::string ConfigSearchList() {
  std::string kvr = KvrDirectory();
  return ".\\;" + kvr + ";" + kvr + "\\BIN\\;" + GetPathSearchList();
}

void ApplyConfiguration(Compiler& c, std::string_view text) {
  IniReader(c, text).ReadAll();
  // Conditional symbols are kept in upper case (a quoted name may not be).
  std::string name = UpperCaseName(c.Driver.SelectedTarget.Name);
  if (!name.empty() && !ContainsString(c.Scanner.Cond->ConditionalSymbols, name))
    AddString(c.Scanner.Cond->ConditionalSymbols, name);
}

void ReadConfiguration(Compiler& c) {
  std::string path = SearchFile("KVR.INI", ConfigSearchList());
  std::string text;
  int error = path.empty() ? 2 : ReadFileText(path, text);
  if (error == 2) Fatal(c, "KVR.INI not found");
  if (error != 0) throw RuntimeFault(error);
  ApplyConfiguration(c, text);
}
