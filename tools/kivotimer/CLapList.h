#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTableWidget>

// The stopwatch's laps, one row each: the lap's number, how long the lap
// took and the time on the stopwatch when it ended (the split). It belongs
// to the window, not to the display file. Ctrl+C copies the whole list as
// tab-separated text with a header line; other keys go on to the window,
// so Space, L and R keep working while the list has the focus.
class CLapList : public QTableWidget
{
    Q_DECLARE_TR_FUNCTIONS(CLapList)

public:
    explicit CLapList(QWidget* parent = nullptr);

    // A lap ended with the stopwatch at split; the first lap is counted from
    // the stopwatch's start time.
    void AddLap(double split, double startTime);
    void Clear();
    int LapCount() const { return rowCount(); }

    // The list as tab-separated lines, the header first.
    QString Text() const;
    void CopyToClipboard() const;

    // A lap's times: "m:ss.hh" below an hour, else "h:mm:ss.hh".
    static QString TimeText(double seconds);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    double m_dLastSplit = 0.0;
};
