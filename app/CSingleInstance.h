#pragma once

#include "CInstanceChannel.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One running copy of Lotwick per data folder. The first copy holds a lock
// file in the folder for its whole life and answers on the folder's instance
// channel; a later copy finds the lock taken and asks the first, over that
// channel, to come to the front, or hands it the item addresses it was
// started with, which the first adds as pastes. A lock left by a process
// that is gone is taken over.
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
    static constexpr const char* addCommand = "add";
    static constexpr const char* takenAnswer = "taken";
    static constexpr const char* refusedAnswer = "refused";
    // A paste fetches its page: the first copy may take a while per address.
    static constexpr int addTimeoutMs = 60'000;

    explicit CSingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // With addresses, a later copy hands them over instead of asking the
    // first to come to the front; UrlsTaken then says, address by address,
    // whether the first took it.
    Result Acquire(const QStringList& urls = {});
    bool OwnsFolder() const { return m_channel.OwnsFolder(); }
    const std::vector<bool>& UrlsTaken() const { return m_urlsTaken; }

    // How the owner adds an address handed over: true when it was taken.
    void SetUrlHandler(std::function<bool(const QString&)> handler)
    {
        m_urlHandler = std::move(handler);
    }

Q_SIGNALS:
    // Another copy was started with this data folder.
    void activationRequested();

private:
    QStringList Answer(const QString& command, const QStringList& arguments);

    CInstanceChannel m_channel;
    std::function<bool(const QString&)> m_urlHandler;
    std::vector<bool> m_urlsTaken;
};
