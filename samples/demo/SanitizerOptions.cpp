// The sanitizer build of the demo: the leak checker's walk at exit reads the dynamic thread-local blocks it
// recorded through __tls_get_addr, and with this C library that record holds stale entries once the loaded
// control's libraries have run (the walk then crashes, depending on the process's memory layout). The demo does
// not record them; their memory is still scanned as part of the threads' own.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
