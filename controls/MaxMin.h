#pragma once
// The larger and the smaller of two integers, as the drawing code has always named them.
namespace kit {

inline constexpr int Max(int a, int b) { return a > b ? a : b; }
inline constexpr int Min(int a, int b) { return a < b ? a : b; }

}  // namespace kit
