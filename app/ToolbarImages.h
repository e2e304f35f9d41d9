#pragma once

#include <QIcon>
#include <QImage>

// The toolbar's pictures: one strip of 16 by 16 pixel images, one per
// toolbar button, in the toolbar's order (CCommandTable::ToolbarLayout).
// Transparent where nothing is drawn.
constexpr int toolbarImageSize = 16;

// scale: 2 gives the 32 by 32 pixel pictures of a screen at 200 %.
QImage ToolbarStrip(int scale = 1);
// One image of the strip; a null icon for an index outside it.
QIcon ToolbarIcon(int index);
