#include "widgets/GreekQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool GreekQtTexts::install(QCoreApplication &application)
{
    // Qt asks the translators installed last first, so the program's own texts win
    // over the system's and the system's fill what ours leave out.
    auto *system = new QTranslator(&application);
    if (system->load(QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(system);
    else
        delete system;

    auto *own = new QTranslator(&application);
    if (!own->load(QString::fromLatin1(ResourcePath))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    return true;
}
