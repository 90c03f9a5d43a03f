#pragma once
// The process's font machinery, inside the library: one Pango font map over fontconfig and the font options that
// every text layout uses, so that measuring and drawing give the same glyphs on every kind of context.
//
// Fontconfig keeps its caches for the life of the process and reaches them through pointers stored as offsets,
// which leak checkers cannot follow: test programs tell LeakSanitizer to pass over fontconfig's allocations
// (tests/LeakSuppressions.cpp). Releasing them at unload (FcFini) is not an option: Pango's own fontconfig threads
// may still hold them then.
// Declared as Pango declares it, so that this header needs no Pango include path.
typedef struct _PangoContext PangoContext;

namespace platform {

// A new Pango context on the font map (the caller unreferences it).
PangoContext* NewGdiPangoContext();

}  // namespace platform
