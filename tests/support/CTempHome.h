#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh home for one test: the user's and the machine-wide settings hives
// and the data folder all live in a temporary folder that goes away with it.
// Proxies named by the environment are dropped so loopback is reached directly.
class CTempHome
{
public:
    CTempHome();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    std::string Path() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};
