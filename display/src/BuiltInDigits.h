#pragma once

#include <QImage>
#include <array>

// The library's own digit pictures for the bitmap time bar: red
// seven-segment characters on black, the unlit segments faintly visible,
// all 14 ('0'-'9', ':', '.', '-', ' ') of one cell size.
constexpr int builtInDigitWidth = 24;
constexpr int builtInDigitHeight = 41;
// At the device pixel ratio given (the images' ratio set); their logical
// size is builtInDigitWidth x builtInDigitHeight at every ratio.
std::array<QImage, 14> MakeBuiltInDigits(double ratio = 1.0);
