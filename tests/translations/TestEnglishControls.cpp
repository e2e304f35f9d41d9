// The pickers, the support request and the version check as an English user
// sees them: the same check of accelerators as in German.
#include "CColorPickerDlg.h"
#include "CDateTimeDlg.h"
#include "CFontPickerDlg.h"
#include "CProductTable.h"
#include "CSupportRequestDlg.h"
#include "CTempHome.h"
#include "CTimeEntryDlg.h"
#include "CVersionCheckDlg.h"
#include "TranslatedWindowChecks.h"

#include <gtest/gtest.h>

TEST(EnglishControls, ThePickersAndTheSupportAndVersionDialogsHaveUniqueAccelerators)
{
    CTempHome home;
    ASSERT_TRUE(home.isValid());
    {
        CSupportRequestDlg dialog(ProductDescriptor{CProductTable::lotwickIndex}, 0);
        ExpectUniqueIn(dialog, "en-controls-support");
    }
    {
        CVersionCheckDlg dialog(CProductTable::lotwickIndex, 1, 7);
        ExpectUniqueIn(dialog, "en-controls-version");
    }
    {
        CDateTimeDlg dialog;
        ExpectUniqueIn(dialog, "en-controls-datetime");
    }
    {
        CTimeEntryDlg dialog;
        ExpectUniqueIn(dialog, "en-controls-timeentry");
    }
    {
        CColorPickerDlg dialog(0x336699);
        ExpectUniqueIn(dialog, "en-controls-color");
    }
    {
        CFontPickerDlg dialog(LogFont{});
        ExpectUniqueIn(dialog, "en-controls-font");
    }
}
