#pragma once
// Command lines read into requests before any file is touched: a request that was read holds
// only values its command can run with. Each Read function lives in its command's CmdName.cpp;
// the argument fuzzer checks what they accept.
#include <QString>

#include <vector>

#include "Arguments.h"
#include "PictureRequests.h"
#include "import/mImport.h"

namespace cli {

struct ImportRequest {
    std::vector<QString> pictures;  // one, or many with --output-dir
    QString out, outputDir;         // one of them
    mImport::Choices choices;       // passes mImport::CheckChoices
    bool hasPick = false;
    int pickX = 0, pickY = 0;  // not negative; checked against the picture when it is read
    // An output named .cur (any case) is a cursor; its hot spot is not negative and only
    // given for a cursor, and is checked against the formats when they are made.
    bool cursor = false;
    int hotSpotX = 0, hotSpotY = 0;
};

// Answers false with a one-line error for arguments the command cannot run with.
bool ReadImport(const cArgs& args, ImportRequest& request, QString& error);

}  // namespace cli
