// The link control, the About box and the quick start dialog.
#include "CAboutDlg.h"
#include "CHyperlink.h"
#include "CQuickStartDlg.h"

#include "CProductTable.h"
#include "CProgramSettings.h"
#include "CScriptedPrompter.h"
#include "CTempHome.h"
#include "PicturePath.h"
#include "SettingsKeyAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

// Takes the URLs the desktop would open, in place of the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Kept in the order of arrival, so a test can compare a series of clicks with one list.
    QList<QUrl> urls;

public Q_SLOTS:
    // QDesktopServices calls this by its name through the meta-object system, so it must remain a
    // slot taking a QUrl, and renaming it means changing the string in CatchUrls as well.
    void Catch(const QUrl& url) { urls.append(url); }
};

namespace
{
// The cast is unchecked, so a CScriptedPrompter must already be the installed prompter when a test
// gets here.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Whether any pixel of the image has exactly this colour.
bool HasColour(const QImage& image, const QColor& colour)
{
    // Alpha plays no part, because a QColor made from a pixel value is opaque. One exact match is
    // enough, so smoothed text still passes as long as some pixel carries the full colour.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (QColor(argb.pixel(x, y)).rgb() == colour.rgb())
                return true;
    return false;
}

void SavePng(QWidget& widget, const char* name)
{
    EXPECT_TRUE(widget.grab().save(PicturePath(QLatin1String(name))));
}

class LinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The prompter is shared by the whole program, so messages left by an earlier test would
        // otherwise count in this one.
        Prompter().Clear();
    }
    // URL handlers belong to the application, not to the test. Left in place, they would point at
    // the m_catcher of a fixture that is already destroyed.
    void TearDown() override
    {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    // The desktop's "open" answers through the catcher for these schemes.
    void CatchUrls()
    {
        // Not part of SetUp, because the test of failed opening needs these schemes without a
        // handler.
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "Catch");
    }

    CTempHome m_home;
    UrlCatcher m_catcher;
};

class HyperlinkTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        m_window.resize(400, 120);
        m_link = new CHyperlink(QStringLiteral("www.marrowfen.example"),
                                QStringLiteral("http://www.marrowfen.example/lotwick/"), &m_window);
        // Leaves room above and to the left, so that the point (5, 5), where tests park the mouse,
        // lies outside the link.
        m_link->move(20, 30);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // Paints the link afresh at each call, so the picture shows its state at that moment.
    QImage Shot() const { return m_link->grab().toImage(); }

    QWidget m_window;
    CHyperlink* m_link = nullptr;
};
} // namespace

TEST_F(HyperlinkTest, StartsAsAnUnvisitedUnderlinedLinkWithHandCursorAndTooltip)
{
    EXPECT_EQ(m_link->LinkColour(), QColor(0, 0, 238));
    EXPECT_EQ(m_link->VisitedColour(), QColor(85, 26, 139));
    // The hover colour comes from the palette, so it is compared with the application's own value
    // and not with fixed numbers.
    EXPECT_EQ(m_link->HoverColour(), QApplication::palette().color(QPalette::Highlight));
    EXPECT_FALSE(m_link->IsOver());
    EXPECT_FALSE(m_link->GetVisited());
    EXPECT_TRUE(m_link->GetUnderline());
    EXPECT_TRUE(m_link->GetAutoSize());
    EXPECT_TRUE(m_link->font().underline());
    EXPECT_EQ(m_link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(m_link->toolTip(), QStringLiteral("http://www.marrowfen.example/lotwick/"));
    EXPECT_EQ(m_link->CurrentColour(), QColor(0, 0, 238));
    EXPECT_TRUE(HasColour(Shot(), QColor(0, 0, 238)));

    m_link->SetUnderline(false);
    EXPECT_FALSE(m_link->font().underline());
    // A font set from outside keeps the underline flag.
    m_link->SetUnderline(true);
    // The copy differs in two ways, no underline and four points more, so the checks below show
    // that the size is taken over while the underline is put back.
    QFont plain = m_link->font();
    plain.setUnderline(false);
    plain.setPointSize(plain.pointSize() + 4);
    m_link->setFont(plain);
    EXPECT_TRUE(m_link->font().underline());
    // Measured with the font the link really uses after setFont; as auto size is on, the link must
    // have followed the larger text.
    const QFontMetrics metrics(m_link->font());
    EXPECT_EQ(m_link->size(), QSize(metrics.horizontalAdvance(m_link->Text()), metrics.height()));
}

TEST_F(HyperlinkTest, UrlAndTextFillEachOther)
{
    // With an empty text or an empty address, the constructor fills the missing one from the
    // other.
    CHyperlink fromText(QStringLiteral("http://a.example/"), QString(), &m_window);
    EXPECT_EQ(fromText.GetURL(), QStringLiteral("http://a.example/"));
    EXPECT_EQ(fromText.toolTip(), QStringLiteral("http://a.example/"));
    CHyperlink fromUrl(QString(), QStringLiteral("mailto:b@a.example"), &m_window);
    EXPECT_EQ(fromUrl.Text(), QStringLiteral("mailto:b@a.example"));

    // That holds at construction only: a later SetURL changes the address and the tooltip but
    // leaves the text as it was.
    fromUrl.SetURL(QStringLiteral("mailto:c@a.example"));
    EXPECT_EQ(fromUrl.toolTip(), QStringLiteral("mailto:c@a.example"));
    EXPECT_EQ(fromUrl.Text(), QStringLiteral("mailto:b@a.example"));
}

TEST_F(HyperlinkTest, HoverColoursTheLinkUntilTheMouseLeaves)
{
    // A green that neither of the other two colours resembles, so a matching pixel can only come
    // from hovering.
    const QColor hover(0, 120, 0);
    m_link->SetColours(QColor(0, 0, 238), QColor(85, 26, 139), hover);

    // geometry() is in the coordinates of the parent window, which is what a move sent to m_window
    // needs; rect() would point elsewhere.
    QTest::mouseMove(&m_window, m_link->geometry().center());
    EXPECT_TRUE(m_link->IsOver());
    EXPECT_EQ(m_link->CurrentColour(), hover);
    EXPECT_TRUE(HasColour(Shot(), hover));
    // The old colour must be gone entirely, which shows that the whole text was repainted.
    EXPECT_FALSE(HasColour(Shot(), QColor(0, 0, 238)));
    SavePng(m_window, "lotwick-hyperlink-hover.png");

    QTest::mouseMove(&m_window, QPoint(5, 5));
    EXPECT_FALSE(m_link->IsOver());
    EXPECT_EQ(m_link->CurrentColour(), QColor(0, 0, 238));
    EXPECT_TRUE(HasColour(Shot(), QColor(0, 0, 238)));
    EXPECT_FALSE(HasColour(Shot(), hover));
}

TEST_F(HyperlinkTest, SuccessfulClickOpensTheUrlAndTurnsItPurple)
{
    // Must come before the click, or the address would go to the desktop.
    CatchUrls();
    QSignalSpy opened(m_link, &CHyperlink::Opened);
    QTest::mouseClick(m_link, Qt::LeftButton, {}, m_link->rect().center());

    // Asserted, since front() on an empty list is undefined.
    ASSERT_EQ(m_catcher.urls.size(), 1);
    EXPECT_EQ(m_catcher.urls.front(),
              QUrl(QStringLiteral("http://www.marrowfen.example/lotwick/")));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(m_link->GetVisited());
    EXPECT_TRUE(Prompter().Texts().empty());

    // Drawn purple once the mouse has gone.
    QTest::mouseMove(&m_window, QPoint(5, 5));
    EXPECT_EQ(m_link->CurrentColour(), QColor(85, 26, 139));
    EXPECT_TRUE(HasColour(Shot(), QColor(85, 26, 139)));
    SavePng(m_window, "lotwick-hyperlink-visited.png");

    // Clearing the flag is enough to bring the first colour back; nothing else remembers the
    // visit.
    m_link->SetVisited(false);
    EXPECT_EQ(m_link->CurrentColour(), QColor(0, 0, 238));
}

TEST_F(HyperlinkTest, FailedOpenSaysWhyAndLeavesTheLinkUnvisited)
{
    // The two cases give different reasons: an address that nothing handles has no associated
    // application, while a blank one counts as a file that was not found.
    struct Case
    {
        QString url;
        std::string message;
    };
    // The offscreen desktop opens nothing that no handler catches.
    const Case cases[] = {
        {QStringLiteral("http://www.marrowfen.example/"),
         "Unable to open hyperlink:\n\nThere is no application associated\nwith the given "
         "filename extension."},
        {QStringLiteral("  "), "Unable to open hyperlink:\n\nThe specified file was not found."},
    };
    for (const Case& c : cases)
    {
        // Cleared on each pass, so the count below covers this click alone.
        Prompter().Clear();
        m_link->SetURL(c.url);
        QTest::mouseClick(m_link, Qt::LeftButton, {}, m_link->rect().center());
        // Asserted, because the lines below read the first message.
        ASSERT_EQ(Prompter().Messages().size(), 1u) << c.url.toStdString();
        EXPECT_EQ(Prompter().Messages()[0].text, c.message);
        EXPECT_EQ(Prompter().Messages()[0].icon, CPrompter::Warning);
        EXPECT_EQ(Prompter().Messages()[0].buttons, CPrompter::Ok);
        // The same link serves both cases, so a visit wrongly recorded by the first would show in
        // the second as well.
        EXPECT_FALSE(m_link->GetVisited());
    }
}

TEST_F(HyperlinkTest, ErrorTextOfEachResult)
{
    // Numbers without a text of their own, here 1, 4 and -7, fall back to a sentence that quotes
    // the number with its sign.
    const std::pair<int, const char*> texts[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred."},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE "
             "transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, "Unknown Error (1) occurred."},
        {4, "Unknown Error (4) occurred."},
        {-7, "Unknown Error (-7) occurred."},
    };
    for (const auto& [result, text] : texts)
        EXPECT_EQ(CHyperlink::ErrorText(result), QString::fromLatin1(text)) << result;
}

TEST_F(HyperlinkTest, AdjustingTheSizeKeepsTheEdgesTheAlignmentNames)
{
    // Measured once up front, since neither the text nor the font changes while the cases run.
    const QSize text(QFontMetrics(m_link->font()).horizontalAdvance(m_link->Text()),
                     QFontMetrics(m_link->font()).height());
    struct Case
    {
        // Flags for both directions are combined, so a case can vary one axis while the other
        // keeps its edge.
        Qt::Alignment alignment;
        int extraWidth, extraHeight; // the control before, beyond its text
        int left, top;               // where it goes, from (100, 40)
        // Differs from 0 only where an odd difference is halved, which leaves one pixel over or
        // short.
        int width, height;           // its size, beyond its text
    };
    // Centred with 31 pixels to spare, both edges move in by 31 / 2 = 15: the left goes from 100
    // to 115 and the width ends one pixel above the text's. With -31 both move out by 15, to 85,
    // and the width ends one pixel short. With 30 the halves are even and nothing remains.
    const Case cases[] = {
        // Left and top edges stay; the control takes the text's size.
        {Qt::AlignLeft | Qt::AlignTop, 31, 11, 0, 0, 0, 0},
        {Qt::AlignLeft | Qt::AlignTop, -31, -11, 0, 0, 0, 0},
        // Right-aligned keeps its right edge.
        {Qt::AlignRight | Qt::AlignTop, 31, 0, 31, 0, 0, 0},
        {Qt::AlignRight | Qt::AlignTop, -31, 0, -31, 0, 0, 0},
        // Centred edges move by half the difference, truncated toward zero.
        {Qt::AlignHCenter | Qt::AlignTop, 31, 0, 15, 0, 1, 0},
        {Qt::AlignHCenter | Qt::AlignTop, -31, 0, -15, 0, -1, 0},
        {Qt::AlignLeft | Qt::AlignVCenter, 0, 11, 0, 5, 0, 1},
        {Qt::AlignLeft | Qt::AlignVCenter, 0, -11, 0, -5, 0, -1},
        {Qt::AlignCenter, 30, 10, 15, 5, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Auto size is off while the alignment and the starting geometry are set, so that the link
        // cannot adjust itself early. Switching it on again is the step under test.
        m_link->SetAutoSize(false);
        m_link->SetAlignment(c.alignment);
        m_link->setGeometry(100, 40, text.width() + c.extraWidth, text.height() + c.extraHeight);
        m_link->SetAutoSize(true);
        EXPECT_EQ(m_link->geometry(),
                  QRect(100 + c.left, 40 + c.top, text.width() + c.width, text.height() + c.height))
            << int(c.alignment) << " " << c.extraWidth << " " << c.extraHeight;
    }

    // Without the flag the control keeps its size, even for a new text.
    m_link->SetAutoSize(false);
    // Much larger than the text, so that any adjustment would show.
    m_link->setGeometry(10, 10, 300, 40);
    m_link->SetText(QStringLiteral("x"));
    m_link->SetURL(QStringLiteral("http://x.example/"));
    EXPECT_EQ(m_link->geometry(), QRect(10, 10, 300, 40));
    // Without auto size the hint repeats the present size, so a layout asking for it would not
    // shrink the control to its text.
    EXPECT_EQ(m_link->sizeHint(), QSize(300, 40));
}

// ---- About box ---------------------------------------------------------------

namespace
{
// Adds nothing to the fixture. Each test builds its own dialog, because one of them has to store
// settings before the dialog is made.
class AboutDlgTest : public LinkTest
{
};
} // namespace

TEST_F(AboutDlgTest, ShowsNameVersionNoticeAndTheTwoLinks)
{
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Lotwick"));
    // The title is checked twice: against fixed text here and against the product table below. A
    // new version number therefore has to be changed in both the table and this line.
    EXPECT_EQ(dialog.TitleLine()->text(), QStringLiteral("Lotwick v5.26"));
    EXPECT_EQ(CAboutDlg::TitleText().toStdString(),
              CProductTable::DisplayName(CProductTable::lotwickIndex) + " v" +
                  CProductTable::VersionText(CProductTable::lotwickIndex));
    EXPECT_FALSE(dialog.Notice()->text().isEmpty());

    // The link shows the bare address, while its URL carries the "mailto:" scheme that makes the
    // desktop open a mail program.
    EXPECT_EQ(dialog.MailLink()->Text(), QStringLiteral("support@marrowfen.example"));
    EXPECT_EQ(dialog.MailLink()->GetURL(), QStringLiteral("mailto:support@marrowfen.example"));
    EXPECT_EQ(dialog.HomeLink()->Text(), QStringLiteral("http://www.marrowfen.example/lotwick/"));
    EXPECT_EQ(dialog.HomeLink()->GetURL(), QStringLiteral("http://www.marrowfen.example/lotwick/"));
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("OK"));

    // The positions compared below are settled by the layout when the dialog is shown, so it has
    // to be on screen first.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Title, notice, support link, web-site link, top to bottom.
    EXPECT_LT(dialog.TitleLine()->y(), dialog.Notice()->y());
    EXPECT_LT(dialog.Notice()->y(), dialog.MailLink()->y());
    EXPECT_LT(dialog.MailLink()->y(), dialog.HomeLink()->y());
    // Each link is as wide as its text.
    EXPECT_EQ(dialog.HomeLink()->width(),
              QFontMetrics(dialog.HomeLink()->font()).horizontalAdvance(dialog.HomeLink()->Text()));
    SavePng(dialog, "lotwick-about.png");

    // OK has to do both: close the window and leave Accepted as the result.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(AboutDlgTest, AddressesComeFromTheHostsSettings)
{
    {
        // The key lives in a block of its own, so it is flushed and released before the dialog
        // looks the addresses up.
        auto key = CreateSettingsKey(CProductTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        key->SetText("Maker.Home", "http://127.0.0.1:8099/home");
        key->SetText("Maker.Mail", "help@127.0.0.1");
        ASSERT_TRUE(key->Flush());
    }
    // Built only after the values are stored, so that its links are made from them.
    CAboutDlg dialog;
    EXPECT_EQ(dialog.HomeLink()->GetURL(), QStringLiteral("http://127.0.0.1:8099/home"));
    EXPECT_EQ(dialog.MailLink()->Text(), QStringLiteral("help@127.0.0.1"));
    // Only the address is stored; the scheme is put in front by the dialog.
    EXPECT_EQ(dialog.MailLink()->GetURL(), QStringLiteral("mailto:help@127.0.0.1"));

    {
        // An empty value leaves the default in force.
        auto key = CreateSettingsKey(CProductTable::hostsKeyPath);
        // Replaces the address stored above, so the check that follows also shows that this
        // earlier value is not remembered.
        key->SetText("Maker.Mail", "");
        ASSERT_TRUE(key->Flush());
    }
    // Asked of the class and not of the dialog above, whose links were made from the earlier
    // value.
    EXPECT_EQ(CAboutDlg::MailAddress(), CAboutDlg::defaultMailAddress);
}

TEST_F(AboutDlgTest, ClickingTheLinksOpensMailAndWebSite)
{
    // Installed before the clicks, for both the mail and the web scheme.
    CatchUrls();
    CAboutDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.MailLink(), Qt::LeftButton, {}, dialog.MailLink()->rect().center());
    QTest::mouseClick(dialog.HomeLink(), Qt::LeftButton, {}, dialog.HomeLink()->rect().center());
    // Comparing the whole list checks the order too, and that each click opened exactly one
    // address.
    EXPECT_EQ(m_catcher.urls,
              (QList<QUrl>{QUrl(QStringLiteral("mailto:support@marrowfen.example")),
                           QUrl(QStringLiteral("http://www.marrowfen.example/lotwick/"))}));
    // Each link keeps its own flag, so both are checked.
    EXPECT_TRUE(dialog.MailLink()->GetVisited());
    EXPECT_TRUE(dialog.HomeLink()->GetVisited());
    SavePng(dialog, "lotwick-about-visited.png");
}

// ---- quick start -------------------------------------------------------------

namespace
{
class QuickStartTest : public ::testing::Test
{
protected:
    // A fresh home means no stored settings, so the quick start flag begins with its default.
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    // Acts on the quick start dialog once it is shown modally: ticks the box
    // when asked, then closes it with Escape.
    static void WhenShown(bool tick, int* shown)
    {
        // The timer fires only once an event loop runs, which is the one of the modal dialog.
        // WhenShown must therefore be called before the call that shows the dialog, since that one
        // blocks until it is closed.
        QTimer::singleShot(0,
                           [tick, shown]
                           {
                               auto* dialog =
                                   qobject_cast<CQuickStartDlg*>(QApplication::activeModalWidget());
                               // A failed assertion leaves only this lambda, and the dialog is
                               // then not counted as shown.
                               ASSERT_NE(dialog, nullptr);
                               // Counted through a pointer because the lambda runs after WhenShown
                               // has returned; the caller's counter must live until the dialog has
                               // closed.
                               ++*shown;
                               // The box comes before Escape, which ends the dialog.
                               if (tick)
                                   QTest::mouseClick(dialog->DontShowBox(), Qt::LeftButton);
                               QTest::keyClick(dialog, Qt::Key_Escape);
                           });
    }

    // One home lasts for the whole test, so settings saved by one simulated start are found by the
    // next.
    CTempHome m_home;
};
} // namespace

TEST_F(QuickStartTest, ShowsTheInstructionsAndTheBoxAndNoButtons)
{
    CQuickStartDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("How to add eBay items to Lotwick"));
    // split keeps empty parts, so the blank line before the last sentence appears as an empty
    // string in the expected list.
    const QStringList lines = dialog.Instructions()->text().split(QLatin1Char('\n'));
    const QStringList expected = {
        QStringLiteral("1) Go to eBay using your internet browsing software."),
        QStringLiteral("2) Bring up a list of auction items."),
        QStringLiteral("3) Right-click on an item link and select \"Copy Shortcut\"."),
        QStringLiteral("4) Run Lotwick."),
        QStringLiteral("5) Press the Clipboard button or select Edit->Paste."),
        QString(),
        QStringLiteral("You can now monitor the selected item."),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(dialog.DontShowBox()->text(), QStringLiteral("Don't show this message on startup."));
    EXPECT_FALSE(dialog.DontShowBox()->isChecked());
    // Without any button, the dialog is left by Escape or by its close box, the two ways tried in
    // the next test.
    EXPECT_TRUE(dialog.findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(dialog.findChildren<QDialogButtonBox*>().isEmpty());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    SavePng(dialog, "lotwick-quickstart.png");
}

TEST_F(QuickStartTest, EscapeAndCloseBoxReadTheBox)
{
    struct Case
    {
        bool tick;
        bool escape; // else the close box
    };
    // All four combinations are run, so that neither way of closing can ignore the box or take it
    // as ticked.
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}})
    {
        // A new dialog for each case, so the box starts clear and one click is enough to tick it.
        CQuickStartDlg dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (c.tick)
            QTest::mouseClick(dialog.DontShowBox(), Qt::LeftButton);
        if (c.escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        // Read after the dialog has closed, so the answer must survive the closing.
        EXPECT_EQ(dialog.DontShowAgain(), c.tick) << c.tick << c.escape;
    }
}

TEST_F(QuickStartTest, TickedBoxKeepsItAwayAtTheNextStart)
{
    // Counts the dialogs really seen by the timer across all three starts, apart from what
    // ShowAtStartup returns.
    int shown = 0;
    {
        // First start: shown, closed with the box clear; shown again next time.
        CProgramSettings settings;
        settings.LoadSettings({});
        ASSERT_EQ(settings.m_bShowQuickstart, 1);
        // Set up before ShowAtStartup, which does not return until the dialog is closed.
        WhenShown(false, &shown);
        // The result tells whether the dialog was shown; the flag passed in is changed only when
        // the box was ticked.
        EXPECT_TRUE(CQuickStartDlg::ShowAtStartup(nullptr, settings.m_bShowQuickstart));
        EXPECT_EQ(settings.m_bShowQuickstart, 1);
        // Each start has its own settings object, so the flag travels from one to the next only
        // through what is saved here.
        ASSERT_TRUE(settings.SaveSettings());
    }
    {
        // Second start: shown, closed with the box ticked.
        CProgramSettings settings;
        settings.LoadSettings({});
        ASSERT_EQ(settings.m_bShowQuickstart, 1);
        WhenShown(true, &shown);
        EXPECT_TRUE(CQuickStartDlg::ShowAtStartup(nullptr, settings.m_bShowQuickstart));
        // The tick turns the flag from 1 to 0 in memory; the save below is what makes it last
        // until the next start.
        EXPECT_EQ(settings.m_bShowQuickstart, 0);
        ASSERT_TRUE(settings.SaveSettings());
    }
    {
        // Third start: not shown.
        CProgramSettings settings;
        settings.LoadSettings({});
        EXPECT_EQ(settings.m_bShowQuickstart, 0);
        // No timer is set for this start, so a dialog that did appear would stay open and hold the
        // test up.
        EXPECT_FALSE(CQuickStartDlg::ShowAtStartup(nullptr, settings.m_bShowQuickstart));
    }
    // Two of the three starts showed the dialog, the clear one and the ticked one.
    EXPECT_EQ(shown, 2);
}

#include "TestAboutQuickStart.moc"
