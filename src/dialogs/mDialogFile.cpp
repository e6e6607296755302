/*
 * Wraps Qt's non-native file dialog behind a replaceable function. ShowFileDialog fills a Request
 * and picks a filter index from the path's extension when given 0. It then calls the test
 * function, or RunQtDialog when none is set, and records the chosen pattern in lastPattern. For a
 * save it also adds the pattern's extension. Filter texts are "description|pattern" pairs;
 * Patterns and NameFilters split them into two lists of equal length, so a Qt filter label's
 * position, plus one, is its pattern's index. lastPattern is the one state shared with
 * AppendFilterExtension and LastFilterPattern.
 */
#include "mDialogFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>

namespace mDialogFile {

namespace {

// Empty until SetDialogFunction is given a function; while empty, ShowFileDialog runs RunQtDialog.
DialogFunction dialogFunction;
// Written only when a dialog answers a path, so a cancelled dialog keeps the pattern of the last
// accepted one.
QString lastPattern;

// Indexes from 1; 0 or any index past the end answers an empty pattern. This includes indexOf's -1
// plus one for a label not in the list.
QString PatternAt(const QString& filter, int index) {
    const QStringList patterns = Patterns(filter);
    return index >= 1 && index <= patterns.size() ? patterns[index - 1] : QString();
}

// The remembered pattern: none for a filter of several patterns.
QString Remembered(const QString& pattern) { return pattern.contains(QLatin1Char(';')) ? QString() : pattern; }

// "*.ico" gives ".ico", and callers drop the dot with mid(1) for Qt's default suffix "ico";
// anything not starting "*." gives "".
QString Extension(const QString& pattern) {
    return pattern.size() >= 3 && pattern.startsWith(QLatin1String("*.")) ? pattern.mid(1) : QString();
}

// "icon" has no suffix and "icon.ico" has "ico"; a name ending in a dot also counts as having
// none.
bool HasExtension(const QString& path) { return !QFileInfo(path).suffix().isEmpty(); }

// A small picture of the file under the pointer, in place of a thumbnail view.
void AddPreview(QFileDialog& dialog) {
    // Only the widget-based dialog has a grid layout to extend; without one the dialog goes on
    // without a preview.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    auto* preview = new QLabel(&dialog);
    preview->setFixedSize(160, 160);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // Added in a new column to the right of the existing ones, on row 1.
    grid->addWidget(preview, 1, grid->columnCount(), 1, 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImageReader reader(path);
        // Only a sane size is read, so a huge picture cannot stall the dialog.
        const QSize size = reader.size();
        QImage picture;
        // The product is taken in 64 bits so that two large int sides cannot overflow before the
        // 64-megapixel check.
        if (size.isValid() && qint64(size.width()) * size.height() <= 64LL * 1024 * 1024) {
            // boundedTo keeps small pictures at their own size: 32 x 32 stays 32 x 32, while 512 x
            // 256 is read as 156 x 78.
            reader.setScaledSize(size.scaled(QSize(156, 156).boundedTo(size), Qt::KeepAspectRatio));
            picture = reader.read();
        }
        // An unreadable or oversized file clears the preview instead of leaving the previous
        // picture.
        preview->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    });
}

Answer RunQtDialog(const Request& r) {
    QFileDialog dialog(r.owner, r.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(r.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The name the file is saved under is known only after the extension rule, so the
    // question about replacing a file is asked below, about that name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setViewMode(QFileDialog::List);
    const QStringList filters = NameFilters(r.filter);
    dialog.setNameFilters(filters);
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dialog.selectNameFilter(filters[r.filterIndex - 1]);
    if (!r.open) dialog.setDefaultSuffix(Extension(PatternAt(r.filter, r.filterIndex)).mid(1));
    // Captures the dialog and request by reference, which stays valid because exec runs inside
    // this function; the label list is copied.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &r, filters](const QString& f) {
        const QString pattern = PatternAt(r.filter, int(filters.indexOf(f)) + 1);
        if (!r.open) dialog.setDefaultSuffix(Extension(Remembered(pattern)).mid(1));
    });
    if (r.view == View::Thumbnails) AddPreview(dialog);
    const QFileInfo initial(r.path);
    if (r.path.isEmpty()) {
        // The dialog's own start folder.
    } else if (r.path.endsWith(QLatin1Char('/')) || initial.isDir()) {
        dialog.setDirectory(r.path);
    } else {
        dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    }
    // Declining to replace shows the same dialog again, with the folder and name the user left in
    // it.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        Answer answer;
        answer.pattern = Remembered(PatternAt(r.filter, int(filters.indexOf(dialog.selectedNameFilter())) + 1));
        answer.path = dialog.selectedFiles().constFirst();
        if (r.open) return answer;
        const QString final = FinalSaveName(answer.path, answer.pattern);
        if (!QFileInfo::exists(final)) return answer;
        const auto replace = QMessageBox::warning(
            &dialog, r.title, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(final).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (replace == QMessageBox::Yes) return answer;
    }
}

}  // namespace

void SetDialogFunction(DialogFunction dialog) { dialogFunction = std::move(dialog); }

QString LastFilterPattern() { return lastPattern; }
void SetLastFilterPattern(const QString& pattern) { lastPattern = pattern; }

// "Icon|*.ico|All|*.*" gives {"*.ico", "*.*"}; a trailing description with no pattern is dropped.
QStringList Patterns(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList patterns;
    for (qsizetype i = 1; i < parts.size(); i += 2) patterns.append(parts[i]);
    return patterns;
}

// "Pictures|*.png;*.gif" becomes "Pictures (*.png *.gif)"; the loop bound drops an unpaired
// trailing part exactly as Patterns does.
QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))));
    return filters;
}

// Compares against the whole pattern, so a combined one like "*.png;*.gif" never matches. "x.ICO"
// against "Icon|*.ico" answers 1.
int FilterIndexForFile(const QString& filter, const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty()) return 0;
    const QStringList patterns = Patterns(filter);
    for (qsizetype i = 0; i < patterns.size(); ++i)
        if (patterns[i].compare(QStringLiteral("*.") + suffix, Qt::CaseInsensitive) == 0) return int(i) + 1;
    return 0;
}

// With lastPattern "*.ico": "a" becomes "a.ico" and "a.ICO" is left alone; an empty lastPattern
// adds nothing.
void AppendFilterExtension(QString& name) {
    const QString e = lastPattern.right(4).toLower();
    if (e.size() == 4 && name.right(4).toLower() != e) name += e;
}

// Under "*.ico", "pic" becomes "pic.ico", while "pic.png" keeps its suffix at the first step and
// then gets ".ico" from the second: "pic.png.ico".
QString FinalSaveName(const QString& chosen, const QString& pattern) {
    QString name = chosen;
    if (pattern.size() >= 3 && !HasExtension(name)) name += pattern.mid(1);
    const QString e = pattern.right(4).toLower();
    if (e.size() == 4 && e.startsWith(QLatin1Char('.')) && name.right(4).toLower() != e) name += e;
    return name;
}

QString ShowFileDialog(QWidget* owner, const QString& path, const QString& filter, int filterIndex,
                       const QString& title, bool open, View view) {
    Request r{owner, path, filter, filterIndex, title, open, view};
    // A path whose extension matches no single pattern leaves the index at 0, and no filter is
    // preselected.
    if (r.filterIndex == 0 && !path.isEmpty()) r.filterIndex = FilterIndexForFile(filter, path);
    const Answer answer = dialogFunction ? dialogFunction(r) : RunQtDialog(r);
    if (answer.path.isEmpty()) return QString();
    lastPattern = answer.pattern;
    if (open) return answer.path;
    QString name = answer.path;
    // Only the first step of FinalSaveName: "pic" under "*.ico" returns "pic.ico", and a name that
    // already has a suffix is returned as chosen.
    if (answer.pattern.size() >= 3 && !HasExtension(name)) name += answer.pattern.mid(1);
    return name;
}

}  // namespace mDialogFile
