#pragma once
// Bounds-tested access to standard containers that raises the standard out-of-range error with the texts the
// original platform's standard library gave, which callers of the triangulation library rely on: "invalid
// map<K, T> key" for a missing key, "invalid vector subscript" for an index outside a vector. The wording of
// this platform's own at() differs, so code that owes those texts uses these instead.
#include "generation/Generation.h"

#include <cstddef>
#include <stdexcept>

namespace ZQ {

inline constexpr const char* kInvalidMapKey = "invalid map<K, T> key";
inline constexpr const char* kInvalidVectorSubscript = "invalid vector subscript";

// The value stored under the key; std::out_of_range(kInvalidMapKey) when there is none.
template <class Map, class Key>
auto& MapAt(Map& map, const Key& key)
{
    const auto it = map.find(key);
    if (it == map.end())
        throw std::out_of_range(kInvalidMapKey);
    return it->second;
}

// Element i; std::out_of_range(kInvalidVectorSubscript) for an index outside the vector.
template <class Vector>
auto& VectorAt(Vector& vector, std::size_t i)
{
    if (i >= vector.size())
        throw std::out_of_range(kInvalidVectorSubscript);
    return vector[i];
}

}  // namespace ZQ
