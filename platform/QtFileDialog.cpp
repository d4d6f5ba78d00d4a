#include "FileDialog.h"

#include "LocalizedFileColumns.h"
#include "ModalDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

// The detail view's size, type and date columns take what their texts need
// and the name column the rest, so that none is cut off at any dialog size.
void fitColumns(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>();  // the dialog's only tree view
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace

std::optional<QString> QtFileDialog::openFile(const OpenFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a typed name need not exist
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(request.filterName, request.filterPattern));
    dialog.setProxyModel(new LocalizedFileColumns(&dialog));
    fitColumns(dialog);
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    if (execReturningFocus(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
