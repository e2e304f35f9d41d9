/*
 * Compares the .ts source files with the configured languages and catalogues, reading them as XML
 * without installing a translator. ReadMessages flattens a file into Message records, and small
 * counting helpers then pull the conversions, numbered places and accelerator marks out of the
 * source and each translation so that the two can be compared. Folder and language list come from
 * compile-time macros. The last test runs the helpers on fixed texts, because the comparison is
 * only as good as they are.
 */
#include "CTranslations.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{
// One message element together with the context it stood in. An ordinary message has one entry in
// translations, a numerus message one for each plural form.
struct Message
{
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    // The type attribute of the translation element. It is empty for a finished translation and
    // holds a word such as "unfinished" otherwise.
    QString type;
    QStringList translations;
};

// Every message of a .ts file; an empty list and a failure when it does not read.
std::vector<Message> ReadMessages(const QString& path, QString* error)
{
    std::vector<Message> messages;
    QFile file(path);
    // The empty list returned here looks the same as that of a file without messages, so the
    // caller has to look at error.
    if (!file.open(QIODevice::ReadOnly))
    {
        *error = QStringLiteral("cannot open ") + path;
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A context's name comes before its messages, so the last name read applies to each
        // message until the next one.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
        {
            Message message;
            message.context = context;
            message.numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // Reads on to the closing tag of this message. The atEnd() test also ends the loop on
            // malformed XML, where the closing tag may never come.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("message")) && !xml.atEnd())
            {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("source"))
                    message.source = xml.readElementText();
                else if (xml.name() == QLatin1String("comment"))
                    message.comment = xml.readElementText();
                else if (xml.name() == QLatin1String("translation"))
                {
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    // A numerus translation holds child elements, and readElementText() would
                    // raise an error on them. Its texts are collected from the numerusform
                    // elements instead.
                    if (!message.numerus)
                        message.translations.append(xml.readElementText());
                }
                else if (xml.name() == QLatin1String("numerusform"))
                    message.translations.append(xml.readElementText());
            }
            messages.push_back(message);
        }
    }
    // A parse error also makes atEnd() true, so the loops end quietly and the error has to be
    // asked for here. The messages read before it are still returned.
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return messages;
}

// The printf conversions in order ("%s", "%d", "%.2f"...), which must stay
// in order, and Qt's numbered places ("%1"), which may move.
QStringList PrintfConversions(const QString& text)
{
    // The "%%" alternative comes first so that an escaped percent sign is consumed whole. In "%%d"
    // the match is "%%", and the d is left as plain text.
    static const QRegularExpression conversion(
        QStringLiteral("%%|%[-+ 0#]*[0-9]*(?:\\.[0-9]+)?(?:hh|h|ll|l|I64)?[sdiuxXfgeEcSp]"));
    QStringList found;
    auto it = conversion.globalMatch(text);
    while (it.hasNext())
    {
        const QString match = it.next().captured();
        // Literal percent signs take no argument, so they are left out of the comparison.
        if (match != QLatin1String("%%"))
            found.append(match);
    }
    return found;
}

// A multiset forgets the order but keeps the count: "%1 of %2" equals "%2 von %1", while a text
// that uses "%1" twice differs from one that uses it once.
std::multiset<QString> NumberedPlaces(const QString& text)
{
    static const QRegularExpression place(QStringLiteral("%L?[1-9][0-9]?"));
    std::multiset<QString> found;
    auto it = place.globalMatch(text);
    while (it.hasNext())
        found.insert(it.next().captured());
    return found;
}

// The accelerator marks: "&" before a character, "&&" being a plain "&".
int Accelerators(const QString& text)
{
    int count = 0;
    // Stopping one short keeps text[i + 1] in range, so an ampersand at the very end is not
    // counted.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('&'))
        {
            if (text[i + 1] != QLatin1Char('&') && text[i + 1] != QLatin1Char(' '))
                ++count;
            // Steps over the character after the ampersand as well. Otherwise the second half of
            // "&&" would be taken for a mark of its own, and "S&&P" would count one instead of
            // none.
            ++i;
        }
    return count;
}

// The macro holds the language codes separated by semicolons. Empty parts are dropped, so a
// trailing semicolon adds no language.
QStringList Languages()
{
    return QString::fromLatin1(LOTWICK_LANGUAGES).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// A catalogue used by both programs would appear twice, so duplicates are removed.
QStringList Catalogues()
{
    QStringList all = CTranslations::LotwickCatalogues() + CTranslations::KivoTimerCatalogues();
    all.removeDuplicates();
    return all;
}

std::string Where(const QString& file, const Message& m)
{
    return (file + QStringLiteral(" [") + m.context + QStringLiteral("] \"") + m.source +
            QStringLiteral("\""))
        .toStdString();
}
} // namespace

TEST(TranslationFiles, EveryCatalogueHasAFileForEachLanguage)
{
    for (const QString& language : Languages())
        for (const QString& catalogue : Catalogues())
        {
            const QString path = QStringLiteral(LOTWICK_TRANSLATIONS_SOURCE_DIR "/") + catalogue +
                                 QLatin1Char('_') + language + QStringLiteral(".ts");
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        }
}

TEST(TranslationFiles, EverySourceTextIsTranslatedAndKeepsItsPlacesAndAccelerators)
{
    const QDir folder(QStringLiteral(LOTWICK_TRANSLATIONS_SOURCE_DIR));
    for (const QString& language : Languages())
    {
        // Files are picked by their language suffix and not from Catalogues(), so a file that no
        // program lists is checked as well.
        const QStringList files = folder.entryList(
            {QStringLiteral("*_") + language + QStringLiteral(".ts")}, QDir::Files);
        // Without a file the loop below would have nothing to check and the language would pass.
        ASSERT_FALSE(files.isEmpty()) << language.toStdString();
        for (const QString& name : files)
        {
            QString error;
            const std::vector<Message> messages = ReadMessages(folder.filePath(name), &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            for (const Message& m : messages)
            {
                const std::string where = Where(name, m);
                EXPECT_TRUE(m.type.isEmpty()) << where << " is " << m.type.toStdString();
                // A message without translations would skip the loop below unnoticed. This ends
                // the whole test, while the EXPECT checks go on to the next text.
                ASSERT_FALSE(m.translations.isEmpty()) << where << " has no translation";
                for (const QString& t : m.translations)
                {
                    EXPECT_FALSE(t.isEmpty()) << where << " is not translated";
                    EXPECT_EQ(PrintfConversions(m.source), PrintfConversions(t))
                        << where << " -> \"" << t.toStdString() << "\"";
                    EXPECT_EQ(NumberedPlaces(m.source), NumberedPlaces(t))
                        << where << " -> \"" << t.toStdString() << "\"";
                    // Only the number of marks has to agree, the letter may change: "E&xit" and
                    // "&Beenden" both have one.
                    EXPECT_EQ(Accelerators(m.source), Accelerators(t))
                        << where << " -> \"" << t.toStdString() << "\"";
                    // In a Qt menu text a tab separates the label from the shortcut shown beside
                    // it, so a lost or added tab would spoil that column.
                    EXPECT_EQ(m.source.count(QLatin1Char('\t')), t.count(QLatin1Char('\t')))
                        << where << " -> \"" << t.toStdString() << "\"";
                }
            }
        }
    }
}

// The checks themselves, on texts of the kinds the catalogues hold.
TEST(TranslationFiles, TheChecksCountWhatTheyShould)
{
    EXPECT_EQ(PrintfConversions(QStringLiteral("Item %s ends in %d%% (%.2f)")),
              (QStringList{QStringLiteral("%s"), QStringLiteral("%d"), QStringLiteral("%.2f")}));
    // printf takes its arguments by position, so swapped conversions would read a number as a
    // string pointer.
    EXPECT_NE(PrintfConversions(QStringLiteral("%s of %d")),
              PrintfConversions(QStringLiteral("%d von %s")));
    EXPECT_EQ(NumberedPlaces(QStringLiteral("%1 of %2")),
              NumberedPlaces(QStringLiteral("%2 von %1")));
    EXPECT_EQ(Accelerators(QStringLiteral("&Font && Colors...")), 1);
    EXPECT_EQ(Accelerators(QStringLiteral("Fonts && Colors")), 0);
    // An ampersand before a space is plain text here and marks nothing.
    EXPECT_EQ(Accelerators(QStringLiteral("Tom & Jerry")), 0);
    EXPECT_EQ(Accelerators(QStringLiteral("E&xit")), 1);
}
