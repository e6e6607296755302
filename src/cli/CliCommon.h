#pragma once
// The Qt side of the command line's plumbing, over the toolkit-free one in Arguments.h:
// failures reported through the same Fail, documents loaded and saved with one message each.
#include <QString>

#include <string>
#include <vector>

#include "Arguments.h"

class cDocument;
class cIcon;

namespace cli {

// A command-line word as Qt holds file names, and back.
QString Q(const std::string& text);
std::string S(const QString& text);

// Prints "tarnek-cli: <message>" on stderr as one line and answers exit status 1.
int Fail(const QString& message);
// Parses a whole decimal integer; false for anything else.
bool ParseInt(const QString& text, int& value);

// The message of a document that did not load from path, with the reason it gives.
QString LoadError(const cDocument& document, const QString& path);
// Loads an icon or cursor; on failure prints the loading message and sets the exit status.
bool LoadDocument(cDocument& document, const QString& path, int& status);
// Saves; answers the exit status, with the saving message on failure.
int SaveDocument(cDocument& document, const QString& path);

// "format 2 (16x16, 32-bit)", for messages.
QString Describe(const cIcon& icon, int index);
// The formats --index names (indexText), or every format when it is empty; false with error for
// a format the document does not have.
bool SelectFormats(const cIcon& icon, const QString& indexText, std::vector<int>& formats, QString& error);
// Filters and the mask fix need a 32-bit picture: a named format must be one, and without
// --index at least one format of the document must be. Keeps the 32-bit formats of formats.
bool Keep32(const cIcon& icon, const QString& indexText, std::vector<int>& formats, QString& error);

}  // namespace cli
