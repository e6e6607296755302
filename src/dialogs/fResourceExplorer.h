#pragma once
// The resource explorer: the icon and cursor groups inside a Windows program, library or .res
// file, each shown by its largest image with its name or id, language and sizes. "打开" (or a
// double-click) closes the dialog with one group chosen for the main window to open; "保存…"
// writes the selected groups, or all, into a folder.
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "image/FileIO.h"
#include "image/mResourceFile.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class fResourceExplorer : public QDialog {
    Q_OBJECT
public:
    static constexpr int Thumbnail = 48;

    explicit fResourceExplorer(QWidget* owner = nullptr);

    // Lists the groups of the file; false (the reason in the status line) when it cannot.
    bool OpenFile(const QString& path);
    const QString& FilePath() const { return path_; }
    int GroupCount() const { return int(listing_.groups.size()); }
    // The group chosen by "打开" as a whole document, and the name it suggests.
    const std::vector<uint8_t>& ChosenBytes() const { return chosen_; }
    QString ChosenName() const { return chosenName_; }
    // Writes the selected groups (every group when none is selected) into folder; answers the
    // status line's text.
    QString SaveInto(const QString& folder);

    // The file and folder choices, replaceable by tests.
    using ChooseFunction = std::function<QString(QWidget* owner, const QString& start)>;
    static void SetChooseFile(ChooseFunction choose);
    static void SetChooseFolder(ChooseFunction choose);
    // The file filter of the explorer's open dialog.
    static QString FileFilter();

    QListWidget* lstGroups() const { return lstGroups_; }
    QLineEdit* txtFile() const { return txtFile_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QPushButton* cmdBrowse() const { return cmdBrowse_; }
    QPushButton* cmdOpen() const { return cmdOpen_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdClose() const { return cmdClose_; }

private:
    void pvBrowse();
    void pvOpenChosen();
    void pvSave();
    void pvUpdateButtons();
    void pvAddRow(size_t group);

    QString path_;
    std::unique_ptr<cMappedFile> file_;  // one per file opened: a mapping is not reopened
    mResourceFile::Listing listing_;
    std::vector<uint8_t> chosen_;
    QString chosenName_;
    QLineEdit* txtFile_ = nullptr;
    QListWidget* lstGroups_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QPushButton* cmdBrowse_ = nullptr;
    QPushButton* cmdOpen_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};
