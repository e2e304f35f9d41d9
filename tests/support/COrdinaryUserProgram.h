#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

// This test program as another user can start it. A checkout in a folder
// that only its owner may enter (a home of mode 0700, a "mktemp -d" folder)
// keeps every other user away from the program and the libraries beside it,
// so the program and those libraries are linked (or, on another file system,
// copied) into a temporary folder that everyone may enter. The folder goes
// away with this object. Path() is empty when no such folder could be made,
// and Reason() then says why.
class COrdinaryUserProgram
{
public:
    COrdinaryUserProgram();
    ~COrdinaryUserProgram();
    COrdinaryUserProgram(const COrdinaryUserProgram&) = delete;
    COrdinaryUserProgram& operator=(const COrdinaryUserProgram&) = delete;

    const QString& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    bool Fail(const std::string& reason);
    bool Make();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::string m_reason;
};
