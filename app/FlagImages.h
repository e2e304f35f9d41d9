#pragma once

#include <QImage>
#include <array>

// The images of the Flags column: one per combination of the three flag
// bits (red 1, white 2, blue 4), each showing its stars side by side, red at
// the left, white in the middle, blue at the right.
namespace FlagImages
{
constexpr int imageWidth = 42;
constexpr int imageHeight = 14;
constexpr int imageCount = 8;
constexpr int starWidth = imageWidth / 3;
// Where the strip is transparent.
constexpr QRgb transparentKey = qRgb(255, 0, 255);

// The strip of all eight images, 336 x 14, magenta where nothing is drawn.
QImage MakeStrip();
// The strip cut into its eight images, magenta turned transparent.
std::array<QImage, imageCount> Load();
} // namespace FlagImages
