#pragma once

class CArchive;

// Displays once kept their device mapping in a block of their own, in three
// layouts. It is written empty (layout 3 without entries) for the readers
// that expect it, and read only to be skipped: the input map of the display
// record took its place.
void WriteLegacyHardwareMap(CArchive& ar);
void SkipLegacyHardwareMap(CArchive& ar);
