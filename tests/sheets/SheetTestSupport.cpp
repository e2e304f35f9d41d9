/*
 * Gives the sheet tests scripted answers in place of pickers and choosers. A test fills a queue,
 * the sheet asks through CSheetServices, and the front entry is handed over and removed, so
 * answers must be queued in the order of the questions. SetUp installs the script for the whole
 * process, and a test then calls Start before it adds bars.
 */
#include "SheetTestSupport.h"

QString ScriptedServices::ChooseFile(QWidget*, const QString& filter, const QString&)
{
    filters.push_back(filter);
    if (files.empty())
        return QString();
    QString file = files.front();
    files.pop_front();
    return file;
}

int ScriptedServices::BrowseTime(double* value, int, int allowNegative)
{
    // Recorded before the queue is looked at, so a cancelled request counts too.
    negativeAllowed.push_back(allowNegative);
    if (times.empty())
    {
        *value = 0.0;
        return 0;
    }
    *value = times.front();
    times.pop_front();
    return 1;
}

int ScriptedServices::BrowseNumber(double* value, int, int)
{
    // Numbers come from the times queue as well, and the request is logged as not allowing
    // negatives, whatever the caller passed.
    return BrowseTime(value, 0, 0);
}

int ScriptedServices::BrowseDateTime(DateTime& when)
{
    if (dateTimes.empty())
        return 0;
    when = dateTimes.front();
    dateTimes.pop_front();
    return 1;
}

int ScriptedServices::BrowseColor(std::uint32_t* color)
{
    if (colors.empty())
        return 0;
    *color = colors.front();
    colors.pop_front();
    return 1;
}

int ScriptedServices::BrowseFont(LogFont* font, int smallestSize, int largestSize)
{
    // Two entries per request: the first has indexes 0 and 1, the second 2 and 3.
    fontLimits.push_back(smallestSize);
    fontLimits.push_back(largestSize);
    if (fonts.empty())
        return 0;
    *font = fonts.front();
    fonts.pop_front();
    return 1;
}

void SheetTest::SetUp()
{
    ASSERT_TRUE(home.isValid());
    services = std::make_shared<ScriptedServices>();
    CSheetServices::Install(services);
    prompter = std::make_shared<CScriptedPrompter>();
    CPrompter::Install(prompter);
}

void SheetTest::TearDown()
{
    // The installed objects are global, so they are replaced here to keep this test's answers out
    // of the next one.
    CSheetServices::Install(nullptr);
    CPrompter::Install(std::make_shared<CScriptedPrompter>());
}

void SheetTest::Start(int mode, int profileCode)
{
    display.Initialize(&host, profileCode);
    display.SetMode(mode);
    display.m_strSettingsKey = settingsKey;
}
