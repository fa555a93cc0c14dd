// webmain.cpp -- the game's main as the browser runs it. The game's loops
// give the browser its turns from inside main, so the browser's runtime
// no longer waits for main to return; a real exit with main's status tells
// the page the game has ended (it then shows its thanks for playing). The
// link wraps main's body (__original_main, main without arguments).
#include <cstdlib>

extern "C" int __real___original_main();

extern "C" int __wrap___original_main()
{
    std::exit(__real___original_main());
}
