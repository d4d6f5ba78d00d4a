#pragma once

#include <QIdentityProxyModel>

// A file dialog's size, type and date columns in the application's language
// (QLocale()). QFileSystemModel writes sizes and dates in the system's
// language, whatever the application speaks, and asks Qt's catalogue for
// its folder word under a name the catalogue does not hold.
class LocalizedFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};
