#pragma once

#include "LotwickCommonExport.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// Loads the translations of a program at start: for the first of the user's
// languages (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG) that the program
// has a catalogue of, its own catalogue, those of the libraries it uses and
// Qt's own texts. English is the language of the source texts: when the user
// prefers it before any translated language, nothing is loaded.
class LOTWICKCOMMON_EXPORT CTranslations
{
public:
    // The catalogues of Lotwk and of Kivo Timer: the program's own first.
    static QStringList LotwickCatalogues();
    static QStringList KivoTimerCatalogues();

    // Installs the catalogues into the running application and answers the
    // language chosen ("de"), or an empty text when the program stays in
    // English. Folders are searched in order; by default the ones Folders()
    // gives.
    static QString Install(const QStringList& catalogues, const QLocale& locale = QLocale::system(),
                           const QStringList& folders = QStringList());

    // The locale of the translation in use: its dates and numbers read as the
    // texts do. The C locale while the program speaks its source language.
    static QLocale TranslationLocale();

    // Removes every translation Install put in, so texts are English again.
    static void Uninstall();

    // translations/ beside the program (the build tree), then
    // ../share/lotwick/translations (an installed tree); LOTWICK_TRANSLATIONS_DIR
    // names another folder to look in first.
    static QStringList Folders();
};
