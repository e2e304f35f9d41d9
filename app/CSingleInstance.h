#pragma once

#include "CInstanceChannel.h"

#include <QObject>
#include <QString>

// One running copy of Lotwick per data folder. The first copy holds a lock
// file in the folder for its whole life and answers on the folder's instance
// channel; a later copy finds the lock taken and asks the first, over that
// channel, to come to the front. A lock left by a process that is gone is
// taken over.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum Result
    {
        Acquired,    // this copy owns the folder
        HandedOver,  // another copy owns it and has been brought to the front
        Unreachable, // another copy owns it but did not answer
        LockFailed   // the folder cannot hold a lock file (may not be written, or gone)
    };

    static constexpr const char* lockFileName = "Lotwk.lock";
    static constexpr const char* channelName = "lotwick";
    static constexpr const char* raiseCommand = "raise";
    static constexpr const char* raisedAnswer = "raised";

    explicit CSingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~CSingleInstance() override;

    Result Acquire();
    bool OwnsFolder() const { return m_channel.OwnsFolder(); }

Q_SIGNALS:
    // Another copy was started with this data folder.
    void activationRequested();

private:
    QStringList Answer(const QString& command, const QStringList& arguments);

    CInstanceChannel m_channel;
};
