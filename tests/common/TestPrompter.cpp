#include "CPrompter.h"
#include "CQtPrompter.h"
#include "CScriptedPrompter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace
{
class PrompterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scripted = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(m_scripted);
    }
    // Replaces whatever the test installed, so the Qt prompter from the last test does not stay in
    // place and open real boxes later.
    void TearDown() override { CPrompter::Install(std::make_shared<CScriptedPrompter>()); }

    std::shared_ptr<CScriptedPrompter> m_scripted;
};
} // namespace

TEST_F(PrompterTest, ScriptedRecordsEachMessageAndAnswersFromItsQueue)
{
    m_scripted->QueueAnswer(CPrompter::AnswerNo);
    EXPECT_EQ(Prompt("Delete?", CPrompter::YesNo, CPrompter::Question), CPrompter::AnswerNo);
    // Queue empty: the first button of the set.
    EXPECT_EQ(Prompt("Again?", CPrompter::YesNo, CPrompter::Question), CPrompter::AnswerYes);
    // With no further arguments the call means an Ok button and the Warning icon, as the third
    // recorded message confirms below.
    EXPECT_EQ(Prompt("Saved."), CPrompter::AnswerOk);

    const auto messages = m_scripted->Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Delete?");
    EXPECT_EQ(messages[0].buttons, CPrompter::YesNo);
    EXPECT_EQ(messages[0].icon, CPrompter::Question);
    EXPECT_EQ(messages[0].answer, CPrompter::AnswerNo);
    EXPECT_EQ(messages[2].buttons, CPrompter::Ok);
    EXPECT_EQ(messages[2].icon, CPrompter::Warning);
}

TEST_F(PrompterTest, ScriptedIsCallableFromAnotherThread)
{
    m_scripted->QueueAnswer(CPrompter::AnswerCancel);
    CPrompter::Answer answer = CPrompter::AnswerOk;
    std::thread worker([&] { answer = Prompt("from the worker", CPrompter::OkCancel); });
    worker.join();
    EXPECT_EQ(answer, CPrompter::AnswerCancel);
    EXPECT_EQ(m_scripted->Texts(), std::vector<std::string>{"from the worker"});
}

TEST_F(PrompterTest, DefaultAnswers)
{
    EXPECT_EQ(CPrompter::DefaultAnswer(CPrompter::Ok), CPrompter::AnswerOk);
    EXPECT_EQ(CPrompter::DefaultAnswer(CPrompter::OkCancel), CPrompter::AnswerOk);
    EXPECT_EQ(CPrompter::DefaultAnswer(CPrompter::YesNoCancel), CPrompter::AnswerYes);
    EXPECT_EQ(CPrompter::DefaultAnswer(CPrompter::RetryCancel), CPrompter::AnswerRetry);
    EXPECT_EQ(CPrompter::DefaultAnswer(CPrompter::AbortRetryIgnore), CPrompter::AnswerAbort);
    EXPECT_EQ(CPrompter::DefaultAnswer(CPrompter::NoYes), CPrompter::AnswerNo);
}

// A question whose yes must be chosen on purpose: Enter on its box answers No.
TEST_F(PrompterTest, QtPrompterGivesNoYesQuestionsNoAsTheDefault)
{
    CPrompter::Install(std::make_shared<CQtPrompter>());
    bool defaultIsNo = false;
    int ticks = 0;
    QTimer presser;
    presser.setInterval(10);
    QObject::connect(&presser, &QTimer::timeout,
                     [&]
                     {
                         for (QWidget* w : QApplication::topLevelWidgets())
                         {
                             auto* box = qobject_cast<QMessageBox*>(w);
                             if (!box || !box->isVisible())
                                 continue;
                             defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
                             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                             QApplication::sendEvent(box, &enter);
                             // Never leave the test waiting on a box.
                             if (++ticks > 50 && box->isVisible())
                                 box->button(QMessageBox::No)->click();
                         }
                     });
    presser.start();
    EXPECT_EQ(Prompt("Allow it?", CPrompter::NoYes, CPrompter::Question), CPrompter::AnswerNo);
    EXPECT_TRUE(defaultIsNo);
    EXPECT_LE(ticks, 50);
}

// The Qt prompter called from a worker thread shows its box on the interface
// thread and hands the user's click back to the waiting worker.
TEST_F(PrompterTest, QtPrompterFromWorkerWaitsForTheInterfaceThread)
{
    CPrompter::Install(std::make_shared<CQtPrompter>());

    QString shownText;
    QString shownTitle;
    QTimer clicker;
    clicker.setInterval(10);
    QObject::connect(&clicker, &QTimer::timeout,
                     [&]
                     {
                         for (QWidget* w : QApplication::topLevelWidgets())
                         {
                             auto* box = qobject_cast<QMessageBox*>(w);
                             if (box && box->isVisible())
                             {
                                 shownText = box->text();
                                 shownTitle = box->windowTitle();
                                 box->button(QMessageBox::No)->click();
                             }
                         }
                     });
    clicker.start();

    CPrompter::Answer answer = CPrompter::AnswerOk;
    std::atomic<bool> done = false;
    std::thread worker(
        [&]
        {
            answer = Prompt("Stop the update? \xA3", CPrompter::YesNo, CPrompter::Question);
            done = true;
        });
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    worker.join();

    EXPECT_EQ(answer, CPrompter::AnswerNo);
    EXPECT_EQ(shownText, QString::fromUtf8("Stop the update? \xC2\xA3"));
    EXPECT_EQ(shownTitle, QStringLiteral("Lotwick"));
}
