#pragma once
// Which generation a translation unit builds. Sources shared by both generations include this header first,
// open `namespace ZQ {` and spell every class by its current name; the legacy build (ZQ_LEGACY=1) renames the
// namespace to WQ and, through the legacy name table, the classes to the previous generation's names.
#ifndef ZQ_LEGACY
#define ZQ_LEGACY 0
#endif

#if ZQ_LEGACY
#define ZQ WQ
#include "generation/LegacyNames.h"
#include "generation/CurrentTwins.h"
#endif

// Text of a (possibly renamed) name, e.g. for run-time class records and messages.
#define ZQ_STRINGIZE(x) ZQ_STRINGIZE_(x)
#define ZQ_STRINGIZE_(x) #x
