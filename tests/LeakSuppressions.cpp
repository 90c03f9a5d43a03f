// What LeakSanitizer passes over in every test program. Fontconfig (under the text layout of the GDI layer) keeps
// its caches for the life of the process behind pointers stored as offsets, so the checker sees them as lost.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Expected suppressions are not worth a report at the end of every run.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
