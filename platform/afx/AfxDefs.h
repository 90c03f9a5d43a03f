#pragma once
// The small vocabulary every MFC-style header shares.
#include <cassert>

#include "platform/win/WinTypes.h"

// A list or map position: an opaque handle to a node. Null means "none".
struct __POSITION {};
using POSITION = __POSITION*;

#define BEFORE_START_POSITION ((POSITION)-1L)

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#else
#define ASSERT(f) assert(f)
#define VERIFY(f) assert(f)
#endif
#define ASSERT_VALID(p) ((void)0)
#define TRACE(...) ((void)0)
#define UNUSED_ALWAYS(x) ((void)(x))

// The schema bit of a class that reads its older schemas too; class declarations state it, archives test it.
#define VERSIONABLE_SCHEMA (0x80000000u)
