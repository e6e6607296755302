/*
 * Lists the icon and cursor groups of a resource file and lets the user open one or save several.
 * OpenFile maps the file into file_, lists it into listing_ and adds one row per group carrying
 * its index, so later Build and SaveGroups calls work on the same data. Opening builds the chosen
 * group, checks that it loads and keeps its bytes and output name before accepting. Saving writes
 * the selected groups, or all, into a folder and reports in the status line. The two chooser
 * hooks, when set, replace the file and folder dialogs.
 */
#include "fResourceExplorer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/mDialogFile.h"
#include "image/cIcon.h"
#include "image/mIconInfo.h"

namespace {

// A function-local static shared by every explorer; it stays empty, so the file dialog is used,
// until SetChooseFile stores one.
fResourceExplorer::ChooseFunction& ChooseFile() {
    static fResourceExplorer::ChooseFunction choose;
    return choose;
}

fResourceExplorer::ChooseFunction& ChooseFolder() {
    static fResourceExplorer::ChooseFunction choose;
    return choose;
}

// Each row keeps its group's index in listing_ under this role, so a row maps back whatever its
// position.
constexpr int kGroupRole = Qt::UserRole;

// The largest image of a document: most pixels, then most bits.
int LargestFormat(const cIcon& icon) {
    // An empty document gives 0. e.g. 48×48×8 beats 32×32×32 (2304 against 1024 pixels), and of
    // two 32×32 images the 32-bit one wins.
    int best = 0;
    for (int i = 1; i < icon.Count(); ++i) {
        const long area = long(icon.Width(i)) * icon.Height(i), bestArea = long(icon.Width(best)) * icon.Height(best);
        if (area > bestArea || (area == bestArea && icon.BPP(i) > icon.BPP(best))) best = i;
    }
    return best;
}

}  // namespace

void fResourceExplorer::SetChooseFile(ChooseFunction choose) { ChooseFile() = std::move(choose); }
void fResourceExplorer::SetChooseFolder(ChooseFunction choose) { ChooseFolder() = std::move(choose); }

QString fResourceExplorer::FileFilter() {
    // Description and semicolon-separated patterns, in pairs split by bars.
    return QStringLiteral("Windows programs and libraries|*.exe;*.dll;*.ocx;*.cpl;*.scr;*.mui;*.sys;*.icl;*.res|All files|*");
}

fResourceExplorer::fResourceExplorer(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("资源管理器"));
    txtFile_ = new QLineEdit(this);
    txtFile_->setReadOnly(true);
    txtFile_->setAccessibleName(tr("File"));
    cmdBrowse_ = new QPushButton(tr("浏览..."), this);
    lstGroups_ = new QListWidget(this);
    lstGroups_->setIconSize(QSize(Thumbnail, Thumbnail));
    lstGroups_->setAccessibleName(tr("Groups"));
    // Extended selection lets several groups be chosen for saving; opening needs exactly one.
    lstGroups_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstGroups_->setSpacing(2);
    lblStatus_ = new QLabel(this);
    lblStatus_->setWordWrap(true);
    cmdOpen_ = new QPushButton(tr("打开"), this);
    cmdOpen_->setDefault(true);
    cmdSave_ = new QPushButton(tr("保存…"), this);
    cmdClose_ = new QPushButton(tr("关闭"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(txtFile_, 1);
    top->addWidget(cmdBrowse_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOpen_);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lstGroups_, 1);
    layout->addWidget(lblStatus_);
    layout->addLayout(buttons);
    resize(520, 440);

    connect(cmdBrowse_, &QPushButton::clicked, this, &fResourceExplorer::pvBrowse);
    connect(cmdOpen_, &QPushButton::clicked, this, &fResourceExplorer::pvOpenChosen);
    connect(cmdSave_, &QPushButton::clicked, this, &fResourceExplorer::pvSave);
    connect(cmdClose_, &QPushButton::clicked, this, &fResourceExplorer::reject);
    connect(lstGroups_, &QListWidget::itemDoubleClicked, this, &fResourceExplorer::pvOpenChosen);
    connect(lstGroups_, &QListWidget::itemSelectionChanged, this, &fResourceExplorer::pvUpdateButtons);
    pvUpdateButtons();
}

bool fResourceExplorer::OpenFile(const QString& path) {
    // Everything from the last file is cleared first, so a failed open leaves an empty list and no
    // choice.
    lstGroups_->clear();
    listing_ = mResourceFile::Listing();
    chosen_.clear();
    path_ = path;
    txtFile_->setText(path);
    std::string error;
    // The new mapping replaces the old one only after the listing that pointed into it was reset.
    file_ = std::make_unique<cMappedFile>();
    bool ok = file_->Open(QFile::encodeName(path).toStdString(), size_t(1) << 32, &error) &&
              mResourceFile::List(file_->Data(), file_->Size(), listing_, error);
    if (ok) {
        for (size_t g = 0; g < listing_.groups.size(); ++g) pvAddRow(g);
        QString status = tr("%1 icon or cursor group(s)").arg(listing_.groups.size());
        // Only the first skipped-entry message is shown.
        if (!listing_.messages.empty())
            status += QStringLiteral("; ") + tr("skipped: %1").arg(QString::fromStdString(listing_.messages.front()));
        lblStatus_->setText(status);
        // The first row is selected so Open works at once.
        if (lstGroups_->count() > 0) lstGroups_->setCurrentRow(0);
    } else {
        lblStatus_->setText(QString::fromStdString(error));
    }
    pvUpdateButtons();
    // False for a file that cannot be listed and also for one with no groups, though the status
    // then reads zero groups.
    return ok && !listing_.groups.empty();
}

void fResourceExplorer::pvAddRow(size_t group) {
    const mResourceFile::Group& g = listing_.groups[group];
    QString text = QString::fromStdString(mResourceFile::DisplayName(g.item));
    text += QStringLiteral("  (%1, %2)").arg(g.cursor ? tr("cursor") : tr("icon")).arg(g.item.language);
    QImage thumb(Thumbnail, Thumbnail, QImage::Format_RGB32);
    thumb.fill(lstGroups_->palette().color(QPalette::Base));
    mResourceFile::Built built;
    std::string error;
    cIcon icon;
    if (mResourceFile::Build(file_->Data(), file_->Size(), listing_, group, built, error) &&
        icon.LoadFromBytes(built.bytes.data(), built.bytes.size(), false)) {
        QStringList sizes;
        for (int i = 0; i < icon.Count(); ++i)
            sizes << QStringLiteral("%1×%2×%3").arg(icon.Width(i)).arg(icon.Height(i)).arg(icon.BPP(i));
        text += QLatin1Char('\n') + tr("%1 image(s): ").arg(icon.Count()) + sizes.join(QStringLiteral(", "));
        // The thumbnail shows the largest image fitted to the square; if the group cannot be built
        // or read it stays the list's base colour.
        icon.DrawIconFit(LargestFormat(icon), thumb, 0, 0, true, Thumbnail, Thumbnail);
    } else {
        // The build error comes first; only when it is empty is the icon's own error shown.
        text += QLatin1Char('\n') + tr("unreadable: %1").arg(QString::fromStdString(error.empty() ? icon.LastError() : error));
    }
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), text, lstGroups_);
    item->setData(kGroupRole, qulonglong(group));
}

void fResourceExplorer::pvUpdateButtons() {
    // Open needs exactly one selected row; Save needs only rows, since saving with nothing
    // selected writes all.
    cmdOpen_->setEnabled(lstGroups_->selectedItems().size() == 1);
    cmdSave_->setEnabled(lstGroups_->count() > 0);
}

void fResourceExplorer::pvBrowse() {
    const QString start = path_.isEmpty() ? QString() : path_;
    const QString path = ChooseFile() ? ChooseFile()(this, start)
                                      : mDialogFile::ShowFileDialog(this, start, FileFilter(), 1, QStringLiteral("Load"),
                                                                    true, mDialogFile::View::List);
    if (!path.isEmpty()) OpenFile(path);
}

void fResourceExplorer::pvOpenChosen() {
    const QList<QListWidgetItem*> selected = lstGroups_->selectedItems();
    // A double-click while several rows are selected does nothing.
    if (selected.size() != 1) return;
    const size_t group = size_t(selected.front()->data(kGroupRole).toULongLong());
    mResourceFile::Built built;
    std::string error;
    cIcon check;
    if (!mResourceFile::Build(file_->Data(), file_->Size(), listing_, group, built, error) ||
        !check.LoadFromBytes(built.bytes.data(), built.bytes.size())) {
        lblStatus_->setText(QString::fromStdString(error.empty() ? check.LastError() : error));
        return;
    }
    chosen_ = std::move(built.bytes);
    chosenName_ = QString::fromStdString(mResourceFile::OutputName(listing_, group));
    // chosen_ and chosenName_ are set before accept, for the caller to read once the dialog
    // closes.
    accept();
}

QString fResourceExplorer::SaveInto(const QString& folder) {
    // Before any file is opened nothing is written and the result is empty.
    if (!file_) return QString();
    std::vector<size_t> groups;
    for (const QListWidgetItem* item : lstGroups_->selectedItems()) groups.push_back(size_t(item->data(kGroupRole).toULongLong()));
    // Sorted so groups are written in listing order, whatever order they were selected in.
    std::sort(groups.begin(), groups.end());
    // With nothing selected every group is saved.
    if (groups.empty())
        for (size_t g = 0; g < listing_.groups.size(); ++g) groups.push_back(g);
    int written = 0;
    QStringList failed;
    for (const mResourceFile::Saved& saved : mResourceFile::SaveGroups(file_->Data(), file_->Size(), listing_, groups,
                                                                       QFile::encodeName(folder).toStdString())) {
        if (saved.ok) ++written;
        else failed << QString::fromStdString(saved.fileName + ": " + saved.error);
    }
    QString status = tr("%1 file(s) written to %2").arg(written).arg(folder);
    if (!failed.isEmpty()) status += QStringLiteral("; ") + tr("not written: %1").arg(failed.join(QStringLiteral("; ")));
    lblStatus_->setText(status);
    // The returned text is the same as the status line.
    return status;
}

void fResourceExplorer::pvSave() {
    // The folder dialog starts in the opened file's folder.
    const QString start = QFileInfo(path_).absolutePath();
    const QString folder = ChooseFolder() ? ChooseFolder()(this, start)
                                          : QFileDialog::getExistingDirectory(this, tr("保存…"), start);
    if (!folder.isEmpty()) SaveInto(folder);
}
