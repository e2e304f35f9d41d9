#include "AsOrdinaryUser.h"

#include "COrdinaryUserProgram.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace
{
void Skip(const std::string& reason)
{
    GTEST_SKIP() << reason;
}
} // namespace

std::string RunAsOrdinaryUser(const std::string& gtestFilter)
{
    const QString self = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("--gtest_also_run_disabled_tests"),
                          QStringLiteral("--gtest_filter=") + QString::fromStdString(gtestFilter)};
    QString program = self;
    // The child starts from a copy that user may reach: the checkout's own
    // folders may keep it out.
    std::unique_ptr<COrdinaryUserProgram> reachable;
    if (::geteuid() == 0)
    {
        reachable = std::make_unique<COrdinaryUserProgram>();
        if (reachable->Path().isEmpty())
        {
            Skip("cannot run as an ordinary user: " + reachable->Reason());
            return std::string();
        }
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), reachable->Path()} +
                    arguments;
        program = QStringLiteral("setpriv");
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The child makes its own temporary home, where that user may write.
    child.setWorkingDirectory(QStringLiteral("/tmp"));
    child.start(program, arguments);
    if (!child.waitForStarted(30'000))
        return "could not start " + program.toStdString();
    child.waitForFinished(300'000);
    const std::string output = child.readAll().toStdString();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return output.empty() ? std::string("the child failed") : output;
    // A filter that matches nothing passes too: make sure the cases ran.
    if (output.find("[  PASSED  ]") == std::string::npos ||
        output.find("[  PASSED  ] 0 tests") != std::string::npos)
        return "no case ran: " + output;
    return std::string();
}
