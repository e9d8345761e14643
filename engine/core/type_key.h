#pragma once
// A per-type key for typed component lookup without RTTI.

namespace engine {

using TypeKey = const void*;

template <typename T>
TypeKey TypeKeyOf() {
    static const char key = 0;
    return &key;
}

}  // namespace engine
