#pragma once
// Every file choice of the program goes through here: the open and save dialogs with filters
// written as "description|pattern|description|pattern", the filter that matches a file, and
// the extension a saved name gets from the chosen filter.
#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

namespace mDialogFile {

// How the dialog lists files: documents and palettes as a list, pictures with a preview.
enum class View { List, Thumbnails };

struct Request {
    QWidget* owner = nullptr;
    QString path;         // the initial file, or a folder ending in a separator
    QString filter;       // "description|pattern|..."
    int filterIndex = 0;  // counted from 1
    QString title;
    bool open = true;
    View view = View::List;
};

struct Answer {
    QString path;     // empty when cancelled
    QString pattern;  // the chosen filter's pattern ("*.ico"); empty when it holds ";"
};

using DialogFunction = std::function<Answer(const Request&)>;

// Replaces the platform dialog (tests); an empty function restores it.
void SetDialogFunction(DialogFunction dialog);

// Shows the dialog and answers the chosen path, or "" when cancelled. A filter index of 0
// asks for the filter that matches the path's extension. A save dialog answers the name with
// the chosen filter's extension already added, and asks before replacing that very file.
QString ShowFileDialog(QWidget* owner, const QString& path, const QString& filter, int filterIndex,
                       const QString& title, bool open, View view);

// The pattern of the filter chosen when the last dialog closed.
QString LastFilterPattern();
void SetLastFilterPattern(const QString& pattern);

// Appends the last chosen filter's extension unless the name ends in it (any case).
void AppendFilterExtension(QString& name);

// Position (from 1) of the first filter whose pattern is "*." + the path's extension, any
// case; 0 when none.
int FilterIndexForFile(const QString& filter, const QString& path);

// The patterns of a filter text, in order ("*.png;*.gif" is one pattern).
QStringList Patterns(const QString& filter);
// The same filters as Qt's dialog writes them: "Icon (*.ico)".
QStringList NameFilters(const QString& filter);

// The name a save dialog's choice becomes: without an extension it takes the pattern's
// (for "*.ico": ".ico"), then AppendFilterExtension's rule.
QString FinalSaveName(const QString& chosen, const QString& pattern);

}  // namespace mDialogFile
