#pragma once
// One function per command; each takes the arguments after the command name and answers the
// process exit status.
#include <QStringList>

namespace cli {

int CmdExport(QStringList args);
int CmdPalette(QStringList args);
int CmdReduce(QStringList args);
int CmdFilter(QStringList args);
int CmdImport(QStringList args);
int CmdPack(QStringList args);
int CmdEffect(QStringList args);
int CmdFixMask(QStringList args);
int CmdAddFormat(QStringList args);

}  // namespace cli
