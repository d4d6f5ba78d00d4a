/*
 * Switches Qt's own texts and the default locale together, once the catalogue has loaded.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <memory>

bool installQtTranslations(const QString& language, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_") + language, folder))
        return false;
    // The application, as its parent, deletes the translator.
    QCoreApplication::installTranslator(translator.release());
    QLocale::setDefault(QLocale(language));
    return true;
}
