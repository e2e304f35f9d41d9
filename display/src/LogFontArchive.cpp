/*
 * Writes and reads a font record as a fixed sequence of fields; both functions must name the
 * fields in the same order.
 */
#include "LogFontArchive.h"

#include "CArchive.h"

void WriteLogFont(CArchive& ar, const LogFont& font)
{
    ar << font.height << font.width << font.escapement << font.orientation << font.weight
       << font.italic << font.underline << font.strikeOut << font.charSet << font.outPrecision
       << font.clipPrecision << font.quality << font.pitchAndFamily;
    ar.WriteRaw(font.faceName, sizeof font.faceName);
}

void ReadLogFont(CArchive& ar, LogFont& font)
{
    // Filled completely before it is copied, so the caller's font changes in one step after the
    // last read.
    LogFont read;
    ar >> read.height >> read.width >> read.escapement >> read.orientation >> read.weight >>
        read.italic >> read.underline >> read.strikeOut >> read.charSet >> read.outPrecision >>
        read.clipPrecision >> read.quality >> read.pitchAndFamily;
    ar.ReadRaw(read.faceName, sizeof read.faceName);
    font = read;
}
