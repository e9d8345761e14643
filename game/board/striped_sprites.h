#pragma once
// The sprite pair a striped piece of one colour shows (rows or columns).
namespace game {
// Striped sprites of one colour.
struct StripedItem {
    const char* horizontal;
    const char* vertical;
};
}  // namespace game
