#pragma once
// Colour vision: the three full colour-vision deficiencies as Machado,
// Oliveira and Fernandes (2009) model them, CIELAB and the CIEDE2000
// difference, for measuring how far apart the teams' colours look.
#include <array>
#include <string>

namespace zarnok::vision {

using Rgb = std::array<float, 3>;  // sRGB, 0..1
struct Lab {
    float L = 0, a = 0, b = 0;
};

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions{Vision::Typical, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia};
std::string visionName(Vision v);

float toLinear(float srgb);
float toSrgb(float linear);
/// The colour as a person with the vision sees it (full severity), in sRGB.
Rgb simulate(Vision v, const Rgb& srgb);
/// CIELAB under the D65 white.
Lab toLab(const Rgb& srgb);
/// The CIEDE2000 colour difference (kL = kC = kH = 1).
float ciede2000(const Lab& x, const Lab& y);

}  // namespace zarnok::vision
