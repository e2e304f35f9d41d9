/*
 * Runs CTranslations::Install and Uninstall on compiled .qm catalogues and looks at the language
 * reported and at what QCoreApplication::translate then returns. Some tests use the catalogues of
 * the build folder, another compiles tiny ones with WriteCatalogue so that it controls which
 * folder holds what. Installed translators act on the whole application, which is why the fixture
 * uninstalls after each test. The environment test starts this same program again, since the
 * language has to be set before a process begins.
 */
#include "CTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace
{
const QString buildFolder = QStringLiteral(LOTWICK_TRANSLATIONS_BUILD_DIR);

class TranslationLoader : public ::testing::Test
{
protected:
    void TearDown() override { CTranslations::Uninstall(); }
};

// A compiled catalogue of one message, named as the loader expects.
void WriteCatalogue(const QString& path, const QString& context, const QString& source,
                    const QString& translation)
{
    // Only the .ts file lives in this folder, which is deleted on return. The compiled file goes
    // to the path given by the caller.
    QTemporaryDir work;
    const QString ts = work.filePath(QStringLiteral("one.ts"));
    QFile file(ts);
    // A failed ASSERT leaves this function only; the calling test goes on and fails.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The three texts are put into the XML as they are, so they must hold no markup characters
    // such as "<" or "&".
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<!DOCTYPE TS><TS version=\"2.1\"><context><name>%1</name>"
                              "<message><source>%2</source><translation>%3</translation>"
                              "</message></context></TS>\n")
                   .arg(context, source, translation)
                   .toUtf8());
    // Closing flushes the text to disk before lrelease reads it.
    file.close();
    QProcess lrelease;
    lrelease.start(QStringLiteral(LOTWICK_LRELEASE),
                   {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), path});
    // Also false when lrelease could not be started, so the exit code below is that of a finished
    // run.
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0);
}
} // namespace

TEST_F(TranslationLoader, GermanLoadsTheProgramsCataloguesAndQtsOwn)
{
    // Tells a catalogue that was never built from a loader that does not find it.
    ASSERT_TRUE(QFile::exists(buildFolder + QStringLiteral("/lotwick_de.qm")));
    EXPECT_EQ(CTranslations::Install(CTranslations::LotwickCatalogues(),
                                     QLocale(QStringLiteral("de_DE")), {buildFolder}),
              QStringLiteral("de"));
    // Qt's own texts come from its catalogue of the same language.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // With no translator left, translate() returns the source text again.
    CTranslations::Uninstall();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    EXPECT_EQ(CTranslations::Install(CTranslations::KivoTimerCatalogues(),
                                     QLocale(QStringLiteral("de_DE")), {buildFolder}),
              QStringLiteral("de"));
    EXPECT_EQ(QCoreApplication::translate("CKivoTimerWindow", "E&xit"), QStringLiteral("&Beenden"));
}

TEST_F(TranslationLoader, EnglishAndUnknownLanguagesLoadNothing)
{
    for (const char* name : {"en_US", "en_GB", "C", "fr_FR", "ja_JP"})
    {
        EXPECT_EQ(CTranslations::Install(CTranslations::LotwickCatalogues(),
                                         QLocale(QString::fromLatin1(name)), {buildFolder}),
                  QString())
            << name;
        // Qt's own texts must stay English as well, even for a language that Qt has a catalogue
        // for. Otherwise French buttons would appear in English windows.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"))
            << name;
    }
}

TEST_F(TranslationLoader, ARegionalLanguageFallsBackToTheLanguageAndFoldersAreSearchedInOrder)
{
    // Both folders hold "own" with different translations, and only the second holds "lib".
    // "Beenden" shows that the first folder wins, "Öffnen" that the search goes on to the next
    // folder for a catalogue the first one lacks.
    QTemporaryDir first;
    QTemporaryDir second;
    WriteCatalogue(first.filePath(QStringLiteral("own_de.qm")), QStringLiteral("Ctx"),
                   QStringLiteral("Exit"), QStringLiteral("Beenden"));
    WriteCatalogue(second.filePath(QStringLiteral("own_de.qm")), QStringLiteral("Ctx"),
                   QStringLiteral("Exit"), QStringLiteral("Schluss"));
    WriteCatalogue(second.filePath(QStringLiteral("lib_de.qm")), QStringLiteral("Lib"),
                   QStringLiteral("Open"), QStringLiteral("Öffnen"));
    // No de_AT file exists, so the loader has to fall back to the de files, and it reports "de"
    // and not the locale asked for.
    EXPECT_EQ(CTranslations::Install({QStringLiteral("own"), QStringLiteral("lib")},
                                     QLocale(QStringLiteral("de_AT")),
                                     {first.path(), second.path()}),
              QStringLiteral("de"));
    EXPECT_EQ(QCoreApplication::translate("Ctx", "Exit"), QStringLiteral("Beenden"));
    EXPECT_EQ(QCoreApplication::translate("Lib", "Open"), QStringLiteral("Öffnen"));
}

// The user's language as the programs see it: LANGUAGE first, then LANG. A
// child run of this test program reports what it would load.
TEST_F(TranslationLoader, TheEnvironmentChoosesTheLanguage)
{
    // The child runs this same test. The variable sends it into this branch, where it prints its
    // findings and returns before it could start children of its own.
    if (qEnvironmentVariableIsSet("LOTWICK_TRANSLATION_CHILD"))
    {
        // The brackets make an empty result visible and let the parent match the whole value.
        std::printf("language=[%s]\n",
                    qPrintable(CTranslations::Install(CTranslations::LotwickCatalogues(),
                                                      QLocale::system(), {buildFolder})));
        std::printf("cancel=[%s]\n",
                    QCoreApplication::translate("QPlatformTheme", "Cancel").toUtf8().constData());
        return;
    }
    struct Case
    {
        const char* language;
        const char* lang;
        const char* expected;
    };
    // In "en:de" English comes first and needs no catalogue, so the later de and the German LANG
    // are not used. In "fr:de" French has no catalogue and the next entry is taken. An empty
    // LANGUAGE leaves the choice to LANG.
    const Case cases[] = {
        {"de", "C.UTF-8", "de"},      {"", "de_DE.UTF-8", "de"},  {"de_CH:en", "en_US.UTF-8", "de"},
        {"en:de", "de_DE.UTF-8", ""}, {"fr:de", "C.UTF-8", "de"}, {"", "C.UTF-8", ""},
        {"", "en_GB.UTF-8", ""},
    };
    for (const Case& c : cases)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES take precedence over LANG, so values inherited from the shell
        // would override the case being tested.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LOTWICK_TRANSLATION_CHILD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(c.language));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        QProcess child;
        child.setProcessEnvironment(environment);
        // The filter keeps the child to this one test.
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=TranslationLoader.TheEnvironmentChoosesTheLanguage")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_TRUE(output.contains(QStringLiteral("language=[") + QString::fromLatin1(c.expected) +
                                    QLatin1Char(']')))
            << c.language << " / " << c.lang << ": " << output.toStdString();
        // An expected language that is not empty must also bring Qt's German text, an empty one
        // leaves the English.
        EXPECT_TRUE(output.contains(
            QString::fromLatin1(*c.expected ? "cancel=[Abbrechen]" : "cancel=[Cancel]")))
            << c.language << " / " << c.lang << ": " << output.toStdString();
    }
}
