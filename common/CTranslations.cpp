/*
 * Turns a list of preferred languages into translators installed on the running application.
 * Install walks the languages in order and lets the first catalogue in the list decide: once its
 * file is found, the remaining catalogues and Qt's own texts are looked up for that same language.
 * The translators become named children of the application object, and that name is the only
 * record kept, which Uninstall uses to find them again. The application object must therefore
 * exist before either is called.
 */
#include "CTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace
{
// A file named <catalogue>_<language>.qm in one of the folders, trying the
// whole name first ("de_AT"), then the language alone ("de").
QString FindCatalogue(const QString& catalogue, const QString& language, const QStringList& folders)
{
    QStringList names{language};
    const qsizetype cut = language.indexOf(QLatin1Char('_'));
    if (cut > 0)
        names.append(language.left(cut));
    // Names are the outer loop, so a "de_AT" file in the last folder wins over a "de" file in the
    // first.
    for (const QString& name : names)
        for (const QString& folder : folders)
        {
            QString path =
                QDir(folder).filePath(catalogue + QLatin1Char('_') + name + QStringLiteral(".qm"));
            if (QFileInfo(path).isFile())
                return path;
        }
    return QString();
}

// The translators this loader installs carry this name, so that they can be
// told from those of a host program.
constexpr const char* translatorName = "lotwick-translation";

bool InstallFile(const QString& path)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(QLatin1String(translatorName));
    // An empty path is how a failed search arrives here, so a missing catalogue is skipped without
    // stopping the others.
    if (path.isEmpty() || !translator->load(path) ||
        !QCoreApplication::installTranslator(translator))
    {
        delete translator;
        return false;
    }
    return true;
}
} // namespace

QStringList CTranslations::LotwickCatalogues()
{
    return {QStringLiteral("lotwick"), QStringLiteral("kivo5display"),
            QStringLiteral("kivo5controls"), QStringLiteral("lotwickcommon")};
}

QStringList CTranslations::KivoTimerCatalogues()
{
    return {QStringLiteral("kivotimer"), QStringLiteral("kivo5display"),
            QStringLiteral("kivo5controls"), QStringLiteral("lotwickcommon")};
}

QLocale CTranslations::TranslationLocale()
{
    // Each catalogue names its own language, so the answer follows whatever
    // is installed.
    //: The locale name of this translation ("de" for German)
    const QString name = QCoreApplication::translate("CTranslations", "C");
    // Without an installed translation of this entry, translate returns the source text "C"
    // itself.
    return name == QLatin1String("C") ? QLocale::c() : QLocale(name);
}

void CTranslations::Uninstall()
{
    if (!QCoreApplication::instance())
        return;
    // A translator leaves the application's list when it is deleted.
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator*>(
        QLatin1String(translatorName), Qt::FindDirectChildrenOnly);
    // findChildren returned a separate list, so deleting the children does not disturb this loop.
    for (QTranslator* translator : translators)
        delete translator;
}

QStringList CTranslations::Folders()
{
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("LOTWICK_TRANSLATIONS_DIR");
    if (!fromEnvironment.isEmpty())
        folders.append(fromEnvironment);
    const QString programDir = QCoreApplication::applicationDirPath();
    folders.append(programDir + QStringLiteral("/translations"));
    folders.append(QDir::cleanPath(programDir + QStringLiteral("/../share/lotwick/translations")));
    return folders;
}

// Translators from an earlier call stay installed; call Uninstall first when switching languages.
QString CTranslations::Install(const QStringList& catalogues, const QLocale& locale,
                               const QStringList& folders)
{
    if (catalogues.isEmpty() || !QCoreApplication::instance())
        return QString();
    const QStringList searched = folders.isEmpty() ? Folders() : folders;
    for (QString language : locale.uiLanguages())
    {
        // uiLanguages gives names such as "de-AT", while the catalogue files are named with an
        // underscore.
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        // Ends the search, not just this step: with fr, en, de and no French catalogue, German is
        // never tried.
        if (language == QLatin1String("C") || language.startsWith(QLatin1String("en")))
            return QString();
        const QString own = FindCatalogue(catalogues.constFirst(), language, searched);
        if (own.isEmpty())
            continue;
        for (const QString& catalogue : catalogues)
            InstallFile(catalogue == catalogues.constFirst()
                            ? own
                            : FindCatalogue(catalogue, language, searched));
        InstallFile(FindCatalogue(QStringLiteral("qtbase"), language,
                                  {QLibraryInfo::path(QLibraryInfo::TranslationsPath)}));
        const qsizetype cut = language.indexOf(QLatin1Char('_'));
        // The region is dropped even when a regional file was loaded: "de_AT" answers "de".
        return cut > 0 ? language.left(cut) : language;
    }
    return QString();
}
