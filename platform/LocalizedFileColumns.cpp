#include "LocalizedFileColumns.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// QFileSystemModel's columns.
enum Column { SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

}  // namespace

QVariant LocalizedFileColumns::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files)
        return QIdentityProxyModel::data(index, role);
    // The model's file information is cached: no file is touched here.
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case SizeColumn:
        return info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
    case TypeColumn:
        // A file's type is its MIME type's comment, already in QLocale()'s language.
        return info.isDir() ? QCoreApplication::translate("QFileDialog", "Folder")
                            : QIdentityProxyModel::data(index, role);
    case DateColumn:
        return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
