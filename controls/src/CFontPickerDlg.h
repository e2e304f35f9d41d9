#pragma once

#include "LogFont.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;

// "Select Font Attributes": face, point size, bold, italic, underline and
// strike-out of a font record, with a live sample. Works on its own copy of
// the record and changes only those six fields of it.
class CFontPickerDlg : public QDialog
{
    Q_OBJECT

public:
    CFontPickerDlg(const LogFont& font, int smallestSize = 0, int largestSize = 9999,
                   QWidget* parent = nullptr);

    // Opens the picker on *font over the active window: 1 and the edited
    // record on OK, 0 and *font untouched otherwise.
    static int Browse(LogFont* font, int smallestSize, int largestSize);

    const LogFont& Font() const { return m_lf; }
    int DotsPerInch() const { return m_nDpiY; }
    const QFont& PreviewFont() const { return m_fontPreview; }
    // The four boxes as read when the dialog was closed with OK.
    bool Bold() const { return m_bBold; }
    bool Italic() const { return m_bItalic; }
    bool Underline() const { return m_bUnderline; }
    bool StrikeOut() const { return m_bStrikeOut; }

    // Where the sample goes: from the lower-left corner of "Sample:" to the
    // lower-right corner of the client area.
    QRect SampleRect() const;
    QImage RenderSample() const;

    // The standard sizes from smallest to largest, as the size list shows them.
    static QStringList SizeList(int smallestSize, int largestSize);
    // Every installed typeface once, sorted.
    static QStringList FaceNames();
    // Record height (negative: character pixels) to whole points, and back.
    static int PointSizeFromHeight(int height, int dpiY);
    static int HeightFromPointSize(int size, int dpiY);

public Q_SLOTS:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnFaceChosen(int index);
    void OnSizeChosen(int index);
    void ApplyTypedSize();
    void SetSize(int size);
    void FontChanged();
    int RecordPointSize() const;

    int m_nSmallest;
    int m_nLargest;
    int m_nDpiY = 96;
    QFont m_fontPreview;
    LogFont m_lf;
    QComboBox* m_pFaceList = nullptr;
    QComboBox* m_pSizeList = nullptr;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    bool m_bStrikeOut = false;

    QCheckBox* m_pBold = nullptr;
    QCheckBox* m_pItalic = nullptr;
    QCheckBox* m_pUnderline = nullptr;
    QCheckBox* m_pStrikeOut = nullptr;
    QLabel* m_pSampleLabel = nullptr;
    // Set by typing in the size box, cleared once the text has been applied.
    bool m_bSizeTyped = false;
};
