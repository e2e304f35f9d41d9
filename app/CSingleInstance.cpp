#include "CSingleInstance.h"

CSingleInstance::CSingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent),
      m_channel(dataFolder, QLatin1String(lockFileName), QLatin1String(channelName))
{
    m_channel.SetHandler([this](const QString& command, const QStringList& arguments)
                         { return Answer(command, arguments); });
}

CSingleInstance::~CSingleInstance() = default;

CSingleInstance::Result CSingleInstance::Acquire()
{
    switch (m_channel.Acquire())
    {
    case CInstanceChannel::Acquired:
        return Acquired;
    case CInstanceChannel::LockFailed:
        return LockFailed;
    case CInstanceChannel::Taken:
        break;
    }
    const std::optional<QStringList> reply = m_channel.Send(QLatin1String(raiseCommand));
    return reply && *reply == QStringList{QLatin1String(raisedAnswer)} ? HandedOver : Unreachable;
}

QStringList CSingleInstance::Answer(const QString& command, const QStringList&)
{
    if (command == QLatin1String(raiseCommand))
    {
        Q_EMIT activationRequested();
        return {QLatin1String(raisedAnswer)};
    }
    return {};
}
