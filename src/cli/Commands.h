#pragma once
// One function per command, each in its own CmdName.cpp: it reads the command line into the job
// that does the work (see Prepare in CommandTable.h). No Qt in these declarations, so the
// table that names them is the same for both programs.
#include <string>

#include "CommandTable.h"
#include "image/cIcon.h"  // PngPolicy

namespace cli {

// Run by the static tarnek-cli itself.
Job CmdInfo(const cArgs& args, std::string& error);
Job CmdCopy(const cArgs& args, std::string& error);
Job CmdNew(const cArgs& args, std::string& error);
Job CmdExport(const cArgs& args, std::string& error);
Job CmdExtract(const cArgs& args, std::string& error);
// Animated cursors, which info and copy hand on by the file's contents (CmdAni.cpp).
bool IsAniFile(const std::string& path);
int RunAniInfo(const std::string& path, bool json);
int RunAniCopy(const std::string& in, const std::string& out, PngPolicy policy);

// Run by the static tarnek-cli for PNG, JPEG and BMP pictures, else handed on as their HandsOn
// functions say.
Job CmdPalette(const cArgs& args, std::string& error);
Job CmdReduce(const cArgs& args, std::string& error);
Job CmdFilter(const cArgs& args, std::string& error);
Job CmdImport(const cArgs& args, std::string& error);
bool PaletteNeedsQt(const cArgs& args);
bool ReduceNeedsQt(const cArgs& args);
bool FilterNeedsQt(const cArgs& args);
bool ImportNeedsQt(const cArgs& args);

// Run by tarnek-cli-qt.
Job CmdEffect(const cArgs& args, std::string& error);
Job CmdFixMask(const cArgs& args, std::string& error);
Job CmdPack(const cArgs& args, std::string& error);
Job CmdAddFormat(const cArgs& args, std::string& error);
// Xcursor files and Linux cursor themes: tarnek-cli-qt, so the static program carries no X library.
Job CmdXcursor(const cArgs& args, std::string& error);
Job CmdTheme(const cArgs& args, std::string& error);

}  // namespace cli
