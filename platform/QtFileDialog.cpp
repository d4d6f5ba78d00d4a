#include "FileDialog.h"

#include "ModalDialog.h"

#include <QApplication>
#include <QFileDialog>

std::optional<QString> QtFileDialog::openFile(const OpenFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a typed name need not exist
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(request.filterName, request.filterPattern));
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    if (execReturningFocus(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
