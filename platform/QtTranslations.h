#pragma once

#include <QLibraryInfo>
#include <QString>

// Makes the words Qt itself draws (dialog titles, standard buttons, context
// menus, file types) speak the given language, whatever the system's, from
// Qt's own translation catalogue in 'folder', and makes it the default
// locale (QLocale()) for sizes and dates. Without the catalogue Qt stays in
// English: false, and nothing else happens.
bool installQtTranslations(const QString& language,
                           const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
