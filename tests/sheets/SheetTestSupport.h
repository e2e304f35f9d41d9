#pragma once

#include "CScriptedPrompter.h"
#include "CSheetServices.h"
#include "CTempHome.h"
#include "DisplayTestSupport.h"

#include <QString>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CKivoPropertySheet;
class QWidget;

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Answers the sheets' questions from queues instead of opening pickers and
// file choosers; an empty queue answers like Cancel. Beeps are counted.
class ScriptedServices : public CSheetServices
{
public:
    QString ChooseFile(QWidget* parent, const QString& filter, const QString& current) override;
    int BrowseTime(double* value, int withSeconds, int allowNegative) override;
    int BrowseNumber(double* value, int decimalPlaces, int allowNegative) override;
    int BrowseDateTime(DateTime& when) override;
    int BrowseColor(std::uint32_t* color) override;
    int BrowseFont(LogFont* font, int smallestSize, int largestSize) override;
    void Beep() override { ++beeps; }

    std::deque<QString> files;
    std::deque<double> times;
    std::deque<DateTime> dateTimes;
    std::deque<std::uint32_t> colors;
    std::deque<LogFont> fonts;
    std::vector<QString> filters;
    std::vector<int> negativeAllowed; // of each time asked for
    std::vector<int> fontLimits;      // smallest and largest of each font asked for
    int beeps = 0;
};

// A display of the host profile 10 with its host window, the scripted
// services and prompter, in a temporary home whose settings key the sheets
// use.
class SheetTest : public ::testing::Test
{
protected:
    static constexpr const char* settingsKey = "SOFTWARE\\Marrowfen Software\\Kivo Test";

    void SetUp() override;
    void TearDown() override;

    // The display and its manager initialized for the mode and profile code.
    void Start(int mode, int profileCode = 10);
    // The child widget of that name and type (test failure when missing).
    template <typename T> T* Find(QWidget* parent, const char* name);

    CTempHome home;
    RecordingHost host;
    RecordingDisplayMgr display;
    std::shared_ptr<ScriptedServices> services;
    std::shared_ptr<CScriptedPrompter> prompter;
};

template <typename T> T* SheetTest::Find(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}
