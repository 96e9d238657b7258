/*
 * Shows the system's file dialog for saving or opening, or calls the class's static ExecuteHook in
 * its place. Both place the dialog over an owning form, stay-on-top, with one name filter per
 * FileTypes entry in the same order, so a filter's index is its type's index. Only the save side
 * then runs Settle, on the hook's answer as on the dialog's.
 */
#include "toolkit/forms/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "toolkit/forms/form.h"

std::function<bool(TSaveDialog&)> TSaveDialog::ExecuteHook;
std::function<bool(TOpenDialog&)> TOpenDialog::ExecuteHook;

namespace {

// A dialog of the system's over the owner's window, and above the
// program's own stay-on-top windows (popups), never under them.
void PlaceDialog(QFileDialog& dialog, TComponent* owner) {
    // Only a TForm owner gives the dialog a parent; the dialog's own flags are passed again so it
    // stays a window of its own.
    auto* form = dynamic_cast<TForm*>(owner);
    if (form) dialog.setParent(form->Widget(), dialog.windowFlags());
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// "PDF document (*.pdf)", one for each type.
QStringList NameFilters(const std::vector<TFileType>& types) {
    QStringList filters;
    for (const TFileType& type : types)
        filters << QString::fromStdString(type.Description + " (*." + type.Extension + ")");
    return filters;
}

}  // namespace

TSaveDialog::TSaveDialog(TComponent* owner) : TComponent(owner) {}

bool TSaveDialog::Execute() {
    if (ExecuteHook) {
        if (!ExecuteHook(*this)) return false;
        // The hook's name goes through Settle too, so tests see the same extension handling as
        // users.
        Settle();
        return true;
    }
    QFileDialog dialog(nullptr, QString::fromStdString(Title));
    PlaceDialog(dialog, Owner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters(FileTypes);
    dialog.setNameFilters(filters);
    // Filters and FileTypes share indexes; a filter not in the list gives an empty suffix.
    auto suffixOf = [this, filters](const QString& filter) {
        const auto index = filters.indexOf(filter);
        return index < 0 ? QString() : QString::fromStdString(FileTypes[std::size_t(index)].Extension);
    };
    // An index out of range leaves Qt's own first filter selected and sets no default suffix.
    if (FileTypeIndex >= 0 && FileTypeIndex < filters.size()) {
        dialog.selectNameFilter(filters[FileTypeIndex]);
        dialog.setDefaultSuffix(suffixOf(filters[FileTypeIndex]));
    }
    // A name typed without an extension takes the type chosen at the time.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (!FileName.empty()) dialog.selectFile(QString::fromStdString(FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().front().toStdString();
    // indexOf gives -1 for an unknown filter; Settle then corrects the index.
    FileTypeIndex = int(filters.indexOf(dialog.selectedNameFilter()));
    Settle();
    return true;
}

// With types pdf and txt: "a.TXT" sets index 1 and keeps the name; "a" with index 5 resets to 0
// and becomes "a.pdf"; "a.md" at index 0 becomes "a.md.pdf". No types leaves the name as it is.
void TSaveDialog::Settle() {
    const QString suffix = QFileInfo(QString::fromStdString(FileName)).suffix().toLower();
    for (std::size_t i = 0; i < FileTypes.size(); ++i)
        if (suffix == QString::fromStdString(FileTypes[i].Extension).toLower()) {
            FileTypeIndex = int(i);
            return;
        }
    if (FileTypeIndex < 0 || FileTypeIndex >= int(FileTypes.size())) FileTypeIndex = 0;
    if (!FileTypes.empty()) FileName += "." + FileTypes[std::size_t(FileTypeIndex)].Extension;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
    if (ExecuteHook) return ExecuteHook(*this);
    QFileDialog dialog(nullptr, QString::fromStdString(Title));
    PlaceDialog(dialog, Owner());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The entry for any file comes last, so the types' indexes still match FileTypes.
    dialog.setNameFilters(NameFilters(FileTypes) << QStringLiteral("All files (*)"));
    if (!FileName.empty()) {
        const QFileInfo proposed(QString::fromStdString(FileName));
        // A folder opens the dialog inside it; any other path is proposed as the file.
        if (proposed.isDir()) dialog.setDirectory(proposed.absoluteFilePath());
        else dialog.selectFile(proposed.absoluteFilePath());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().front().toStdString();
    return true;
}
