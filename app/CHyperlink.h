#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A line of text that behaves like a link of a web page: underlined, drawn in
// the link colour (the visited colour once opened, the highlight colour while
// the mouse is over it), a pointing-hand cursor and the URL as its tooltip.
// A click opens the URL with the desktop's "open" action; when that fails
// the link beeps and says why.
class CHyperlink : public QWidget
{
    Q_OBJECT

public:
    // Results of an attempt to open, in the system's numbering: above
    // lastFailure is success.
    static constexpr int lastFailure = 32;
    static constexpr int openedResult = 33;
    static constexpr int fileNotFoundResult = 2;
    static constexpr int noAssociationResult = 31;

    static constexpr const char* failurePrefix = "Unable to open hyperlink:\n\n";

    // When the URL is empty it is taken from the text, when the text is empty
    // from the URL.
    explicit CHyperlink(const QString& text, const QString& url = QString(),
                        QWidget* parent = nullptr);
    explicit CHyperlink(QWidget* parent = nullptr);

    void SetURL(const QString& url);
    QString GetURL() const { return m_strURL; }
    void SetText(const QString& text);
    QString Text() const { return m_strText; }

    void SetVisited(bool visited);
    bool GetVisited() const { return m_bVisited; }
    void SetAutoSize(bool autoSize);
    bool GetAutoSize() const { return m_bAdjustToFit; }
    void SetUnderline(bool underline);
    bool GetUnderline() const { return m_bUnderline; }
    void SetColours(const QColor& link, const QColor& visited, const QColor& hover);
    QColor LinkColour() const { return m_crLinkColour; }
    QColor VisitedColour() const { return m_crVisitedColour; }
    QColor HoverColour() const { return m_crHoverColour; }

    // Where the text sits in the control; the size adjustment keeps the
    // edges this implies.
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment Alignment() const { return m_nAlignment; }

    bool IsOver() const { return m_bOverControl; }
    // The colour the text is drawn in now.
    QColor CurrentColour() const;

    // Shrinks or grows the control to its text, when the adjust-size flag is
    // set: centred text keeps its centre, right-aligned text its right edge,
    // other text its left (or top) edge.
    void AdjustSize();

    // The click: opens the URL; marks the link visited on success, else beeps
    // and reports. Returns the result of the attempt.
    int Follow();

    // Asks the desktop to open the URL; the result in the numbering above.
    static int OpenUrl(const QString& url);
    // The text reported for a failed result.
    static QString ErrorText(int result);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Opened(const QString& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetOver(bool over);
    void ApplyFont();
    QSize TextSize() const;

    QColor m_crLinkColour;
    QColor m_crVisitedColour;
    QColor m_crHoverColour;
    bool m_bOverControl = false;
    bool m_bVisited = false;
    bool m_bUnderline = true;
    bool m_bAdjustToFit = true;
    QString m_strURL;
    QString m_strText;
    Qt::Alignment m_nAlignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_bPressed = false;
    bool m_bApplyingFont = false;
};
