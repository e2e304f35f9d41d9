#include "CSoundPlayer.h"

#include "Cp1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <cstdint>
#include <cstring>

namespace
{
// Without a sound device an effect never finishes; beyond this many sounds
// at once the oldest is cut off.
constexpr qsizetype maxLiveEffects = 8;

std::uint32_t Le32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

bool IsWholeWav(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = in.size();
    char header[12];
    if (in.read(header, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;
    bool format = false;
    qint64 at = 12;
    while (at + 8 <= size)
    {
        char chunk[8];
        if (!in.seek(at) || in.read(chunk, 8) != 8)
            return false;
        const qint64 length = Le32(chunk + 4);
        const qint64 body = at + 8;
        if (body + length > size)
            return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
            format = length >= 16;
        else if (std::memcmp(chunk, "data", 4) == 0)
            return format;
        at = body + length + (length & 1);
    }
    return false;
}

// The sounds that may still be playing. Touched only in the application
// object's thread, which owns the effects.
QList<QPointer<QSoundEffect>>& LiveEffects()
{
    static QList<QPointer<QSoundEffect>> effects;
    return effects;
}

void StartEffect(const QString& file, CSoundPlayer::Overlap overlap)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    auto& live = LiveEffects();
    if (overlap == CSoundPlayer::CutOff)
    {
        for (const QPointer<QSoundEffect>& effect : live)
        {
            if (effect)
                effect->stop();
        }
        live.clear();
    }
    live.removeIf([](const QPointer<QSoundEffect>& effect) { return effect.isNull(); });
    while (live.size() >= maxLiveEffects)
    {
        if (QSoundEffect* oldest = live.takeFirst())
            oldest->stop();
    }

    // Parented to the application so that no effect outlives it.
    auto* effect = new QSoundEffect(app);
    // Let go once it has finished, failed, or been stopped; never while its
    // file is still loading, as Qt then loses the loader's buffers.
    auto release = [effect]
    {
        if (effect->status() != QSoundEffect::Loading &&
            (effect->status() == QSoundEffect::Error || !effect->isPlaying()))
            effect->deleteLater();
    };
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, release);
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, release);
    live.append(effect);
    effect->setSource(QUrl::fromLocalFile(file));
    // Starts once the file has loaded; a file that does not load never starts.
    effect->play();
}

class CQtSoundPlayer : public CSoundPlayer
{
public:
    void PlayFile(const std::string& path, Overlap overlap) override
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr || path.empty())
            return;
        const QString file = FromCp1252(path);
        if (!QFileInfo(file).isFile() || !IsWholeWav(file))
            return;
        // Runs at once in the application's thread, else is queued to it.
        QMetaObject::invokeMethod(
            app, [file, overlap] { StartEffect(file, overlap); }, Qt::AutoConnection);
    }
};

std::mutex installMutex;
std::shared_ptr<CSoundPlayer>& Installed()
{
    static std::shared_ptr<CSoundPlayer> player = std::make_shared<CQtSoundPlayer>();
    return player;
}
} // namespace

CSoundPlayer::~CSoundPlayer() = default;

std::shared_ptr<CSoundPlayer> CSoundPlayer::Current()
{
    std::lock_guard lock(installMutex);
    return Installed();
}

void CSoundPlayer::Install(std::shared_ptr<CSoundPlayer> player)
{
    std::lock_guard lock(installMutex);
    Installed() = player ? std::move(player) : std::make_shared<CQtSoundPlayer>();
}

bool CSoundPlayer::IsWholeWavFile(const std::string& path)
{
    const QString file = FromCp1252(path);
    return QFileInfo(file).isFile() && IsWholeWav(file);
}

void CSoundPlayer::Play(const std::string& path, Overlap overlap)
{
    if (path.empty())
        return;
    Current()->PlayFile(path, overlap);
}

void CRecordingSoundPlayer::PlayFile(const std::string& path, Overlap overlap)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back({path, overlap});
}

std::vector<CRecordingSoundPlayer::Request> CRecordingSoundPlayer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> CRecordingSoundPlayer::Paths() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> paths;
    paths.reserve(m_requests.size());
    for (const Request& request : m_requests)
        paths.push_back(request.path);
    return paths;
}

void CRecordingSoundPlayer::Clear()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}
