#pragma once
// One function per command, each in its own CmdName.cpp: it reads the command line into the job
// that does the work (see Prepare in CommandTable.h). No Qt in these declarations, so the
// table that names them is the same for both programs.
#include <string>

#include "CommandTable.h"

namespace cli {

// Run by the static tarnek-cli itself.
Job CmdInfo(const cArgs& args, std::string& error);
Job CmdCopy(const cArgs& args, std::string& error);
Job CmdNew(const cArgs& args, std::string& error);
Job CmdExport(const cArgs& args, std::string& error);
Job CmdExtract(const cArgs& args, std::string& error);

// Run by tarnek-cli-qt.
Job CmdPalette(const cArgs& args, std::string& error);
Job CmdReduce(const cArgs& args, std::string& error);
Job CmdFilter(const cArgs& args, std::string& error);
Job CmdEffect(const cArgs& args, std::string& error);
Job CmdFixMask(const cArgs& args, std::string& error);
Job CmdImport(const cArgs& args, std::string& error);
Job CmdPack(const cArgs& args, std::string& error);
Job CmdAddFormat(const cArgs& args, std::string& error);

}  // namespace cli
