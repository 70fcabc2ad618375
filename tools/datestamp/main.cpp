// datestamp: writes date.inc with today's date for the compiler's banner.
#include "tools/lib/datestamp.h"

int main() { return DatestampMain(); }
