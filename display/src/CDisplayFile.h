#pragma once

class CArchive;
class CDisplayMgr;

// The layout of a display file, in order: the bar count and the bars (each
// an object of its own class), the display's record, the background's
// record, the engine's record, the legacy hardware-map block and the
// threshold list. The three records in the middle are plain fields without
// object tags: their classes are known from their place in the file.
class CDisplayFile
{
public:
    static void Write(CDisplayMgr& manager, CArchive& ar);
    // Appends the bars and thresholds to the manager. A damaged stream
    // throws CArchiveException; the bars read until then stay, initialized.
    static void Read(CDisplayMgr& manager, CArchive& ar);
};
