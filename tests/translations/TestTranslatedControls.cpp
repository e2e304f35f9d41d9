// The pickers, the support request and the version check as a German user
// sees them: accelerators unique, pictures when LOTWICK_SCREENSHOT_DIR is set.
#include "CColorPickerDlg.h"
#include "CDateTimeDlg.h"
#include "CFontPickerDlg.h"
#include "CProductTable.h"
#include "CSupportRequestDlg.h"
#include "CTempHome.h"
#include "CTimeEntryDlg.h"
#include "CTranslations.h"
#include "CVersionCheckDlg.h"
#include "TranslatedWindowChecks.h"

namespace
{
// Each case gets a fixture of its own, with the German catalogues installed before its dialogs are
// built.
class TranslatedControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The de_DE locale has to resolve to the catalogue "de"; any other result fails the
        // set-up, and gtest then skips the test body.
        ASSERT_EQ(CTranslations::Install(CTranslations::LotwickCatalogues(),
                                         QLocale(QStringLiteral("de_DE")),
                                         {QStringLiteral(LOTWICK_TRANSLATIONS_BUILD_DIR)}),
                  QStringLiteral("de"));
    }
    // gtest calls this even after a fatal failure in SetUp, so Uninstall can run without a
    // successful Install.
    void TearDown() override { CTranslations::Uninstall(); }

    // Destroyed with the fixture, after TearDown has run.
    CTempHome m_home;
};
} // namespace

// Each dialog has a block of its own, so it is destroyed before the next one is built.
TEST_F(TranslatedControls, ThePickersAndTheSupportAndVersionDialogsHaveUniqueAccelerators)
{
    {
        CSupportRequestDlg dialog(ProductDescriptor{CProductTable::lotwickIndex}, 0);
        ExpectUniqueIn(dialog, "controls-support");
    }
    {
        CVersionCheckDlg dialog(CProductTable::lotwickIndex, 1, 7);
        ExpectUniqueIn(dialog, "controls-version");
    }
    {
        CDateTimeDlg dialog;
        ExpectUniqueIn(dialog, "controls-datetime");
    }
    {
        CTimeEntryDlg dialog;
        ExpectUniqueIn(dialog, "controls-timeentry");
    }
    {
        CColorPickerDlg dialog(0x336699);
        ExpectUniqueIn(dialog, "controls-color");
    }
    {
        CFontPickerDlg dialog(LogFont{});
        ExpectUniqueIn(dialog, "controls-font");
    }
}
