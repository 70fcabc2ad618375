#include <cstdio>
int main() {
  std::FILE* f = std::fopen("date.inc", "w");
  if (!f) return 1;
  std::fputs("\"unknown\"\n", f);
  std::fclose(f);
  return 0;
}
