#pragma once
// The texts of the switches for players who need them, whole sentences each.
namespace zarnok::access_texts {

inline constexpr const char* kReducedMotionOn = "Reduced motion: on";
inline constexpr const char* kReducedMotionOff = "Reduced motion: off";
inline constexpr const char* kLargerTextOn = "Larger text: on";
inline constexpr const char* kLargerTextOff = "Larger text: off";

}  // namespace zarnok::access_texts
