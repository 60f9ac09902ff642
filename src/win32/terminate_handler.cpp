// The shipped programs end quietly when an exception escapes: a GUI program
// has no console for the run time's verbose report, and that report would
// link the C++ name demangler and a full printf into every program (about
// 100 KiB). Linked as an object of each program, not from a library, so that
// it takes the place of the run time's own handler.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
