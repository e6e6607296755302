#pragma once
// Shared plumbing of the command-line tool: argument access and uniform failure reporting.
#include <QString>
#include <QStringList>

class cDocument;

namespace cli {

// Prints "tarnek-cli: <message>" on stderr as one line and answers exit status 1.
int Fail(const QString& message);
// The message with its line breaks shown as \n and \r: arguments and file names quoted in a
// message may hold them, and scripts read one line per error.
QString OneLine(QString message);
// Prints a line on stdout.
void Out(const QString& line);

// Removes a flag from args; true when it was present.
bool TakeFlag(QStringList& args, const QString& flag);
// Removes "--name VALUE" (or "--name=VALUE") from args; true when present, value filled.
// A flag without its value sets error.
bool TakeOption(QStringList& args, const QString& name, QString& value, QString& error);
// Parses a whole decimal integer; false for anything else.
bool ParseInt(const QString& text, int& value);

// The message of a document that did not load from path, with the reason it gives.
QString LoadError(const cDocument& document, const QString& path);
// Loads an icon or cursor; on failure prints the loading message and sets the exit status.
bool LoadDocument(cDocument& document, const QString& path, int& status);
// Saves; answers the exit status, with the saving message on failure.
int SaveDocument(cDocument& document, const QString& path);

}  // namespace cli
