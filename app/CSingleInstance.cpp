/*
 * Settles whether this copy owns the data folder or must pass its request to the copy that does.
 * Acquire is the asking side; Answer is the owner's side, called by the channel. For addresses,
 * both rely on one answer each, in the order sent.
 */
#include "CSingleInstance.h"

#include <algorithm>

CSingleInstance::CSingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent),
      m_channel(dataFolder, QLatin1String(lockFileName), QLatin1String(channelName))
{
    m_channel.SetHandler([this](const QString& command, const QStringList& arguments)
                         { return Answer(command, arguments); });
}

CSingleInstance::~CSingleInstance() = default;

CSingleInstance::Result CSingleInstance::Acquire(const QStringList& urls)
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
    if (!urls.isEmpty())
    {
        // Three addresses allow 180,000 ms; ten or more get the cap of 600,000. The product is
        // 64-bit so that a long list cannot overflow before the cap applies.
        const int timeout =
            static_cast<int>(std::min<qint64>(qint64(addTimeoutMs) * urls.size(), 600'000));
        const std::optional<QStringList> reply =
            m_channel.Send(QLatin1String(addCommand), urls, timeout);
        // Answers are matched by position alone, so a reply of another length cannot be used.
        if (!reply || reply->size() != urls.size())
            return Unreachable;
        m_urlsTaken.clear();
        for (const QString& answer : *reply)
            m_urlsTaken.push_back(answer == QLatin1String(takenAnswer));
        return HandedOver;
    }
    const std::optional<QStringList> reply = m_channel.Send(QLatin1String(raiseCommand));
    return reply && *reply == QStringList{QLatin1String(raisedAnswer)} ? HandedOver : Unreachable;
}

QStringList CSingleInstance::Answer(const QString& command, const QStringList& arguments)
{
    if (command == QLatin1String(raiseCommand))
    {
        Q_EMIT activationRequested();
        return {QLatin1String(raisedAnswer)};
    }
    if (command == QLatin1String(addCommand))
    {
        QStringList answers;
        // Without a handler each address is refused, which keeps the reply as long as the request.
        for (const QString& url : arguments)
            answers.append(
                QLatin1String(m_urlHandler && m_urlHandler(url) ? takenAnswer : refusedAnswer));
        return answers;
    }
    return {};
}
