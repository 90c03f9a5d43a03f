/*
 * Puts casts around an untyped map: keys and values convert on the way in and are cast back on the
 * way out, through locals of the base's types or, for operator[], in the base's slot itself.
 */
#pragma once
// A map over CMapPtrToPtr, CMapPtrToWord or the text-keyed maps that takes and hands out its keys and values
// as KEY and VALUE.
#include <type_traits>

#include "platform/afx/AfxDefs.h"
#include "platform/afx/collections/CPlex.h"

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
    using BASE_KEY = typename BASE_CLASS::BASE_KEY;
    using BASE_ARG_KEY = typename BASE_CLASS::BASE_ARG_KEY;
    using BASE_VALUE = typename BASE_CLASS::BASE_VALUE;
    static_assert(sizeof(VALUE) == sizeof(BASE_VALUE), "values share the base slots");

public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = CPlex::kDefaultBlockSize) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(BASE_ARG_KEY key, VALUE& rValue) const
    {
        // The base fills a variable of its own type and rValue is written after a hit, so a missed
        // lookup leaves the caller's variable as it was.
        BASE_VALUE value;
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](BASE_ARG_KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        // The base's reference parameters need variables of its own types; the results are cast
        // afterwards.
        BASE_KEY key;
        BASE_VALUE value;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
